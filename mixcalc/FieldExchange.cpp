/*
 * Moves values between members and widgets in the direction fixed at construction. Each call finds
 * its control by id and either writes the member's text or reads the control's. The first failure
 * goes through fail, after which Float, FloatRange and Text return at once, so a whole dialog can
 * be exchanged without testing after each field.
 */
#include "mixcalc/FieldExchange.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <cfloat>
#include <cmath>

#include "platform/DataExchange.h"
#include "platform/MessageBoxes.h"

namespace {

constexpr int kFieldChars = 31;  // the exchange read a field into 32 characters

bool IsBlankOrTab(QChar c) { return c == u' ' || c == u'\t'; }

}  // namespace

int MixCalcMessage(QWidget* parent, const QString& text)
{
    return MessageBoxWithCaption(parent, text, QString::fromLatin1(kMixCalcTitle), MB_OK);
}

std::optional<float> ParseFloatField(const QString& text)
{
    // The cut comes before the trimming, so leading blanks use up some of the characters.
    QString field = text.left(kFieldChars);
    qsizetype begin = 0;
    qsizetype end = field.size();
    while (begin < end && IsBlankOrTab(field[begin]))
        ++begin;
    while (end > begin && IsBlankOrTab(field[end - 1]))
        --end;
    field = field.mid(begin, end - begin);
    // Other white space is no blank here.
    if (field.isEmpty() || field.front().isSpace() || field.back().isSpace())
        return std::nullopt;
    const std::optional<double> number = ParseNumberField(field);
    // A zero has to begin with the digit itself: "0.0" is taken, while "-0" and ".0" are refused.
    if (!number || (*number == 0 && field.front() != u'0'))
        return std::nullopt;
    // Casting a double outside float's range is undefined, so 1e39 becomes infinity with its sign,
    // which a later check against finite bounds turns down.
    if (std::fabs(*number) > FLT_MAX)
        return std::copysign(INFINITY, *number);
    return static_cast<float>(*number);
}

QString ControlText(const QWidget* control)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    // The box separates lines with "\n" alone; SetControlText does the reverse conversion.
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(control))
        return box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    // A null control or another kind of widget reads as empty text, which Float then reports as no
    // number.
    return {};
}

void SetControlText(QWidget* control, const QString& text)
{
    if (!control)
        return;
    // Lasts until the function returns and then restores the earlier blocking state, so nested use
    // is possible.
    const QSignalBlocker blocker(control);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* box = qobject_cast<QPlainTextEdit*>(control))
        box->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
}

FieldExchange::FieldExchange(Lookup lookup, bool save, QWidget* boxParent)
    : m_lookup(std::move(lookup)), m_save(save), m_boxParent(boxParent)
{
}

void FieldExchange::fail(int id, const QString& notice)
{
    MixCalcMessage(m_boxParent, notice);
    m_failed = true;
    m_failedId = id;
    // Without a control the failure is still recorded. In a line edit the text is selected so that
    // typing replaces it.
    if (QWidget* control = m_lookup(id)) {
        control->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->selectAll();
    }
}

void FieldExchange::Float(int id, float& value)
{
    if (m_failed)
        return;
    QWidget* control = m_lookup(id);
    if (!m_save) {
        SetControlText(control, FloatFieldText(value));
        return;
    }
    const std::optional<float> number = ParseFloatField(ControlText(control));
    if (!number) {
        fail(id, NumberPrompt());  // the framework's notices speak the edition's language
        return;
    }
    value = *number;
}

void FieldExchange::FloatRange(int id, float value, float min, float max)
{
    // Nothing is checked while writing: a member outside its range is still shown.
    if (m_failed || !m_save)
        return;
    // Both bounds are allowed values. The check uses the value passed in and not the control, so
    // it belongs right after the Float call of the same field.
    if (value < min || value > max)
        fail(id, NumberRangePrompt(FloatFieldText(min), FloatFieldText(max)));
}

void FieldExchange::Text(int id, QString& value)
{
    if (m_failed)
        return;
    QWidget* control = m_lookup(id);
    // Saving cannot fail here, as any text is accepted.
    if (m_save)
        value = ControlText(control);
    else
        SetControlText(control, value);
}
