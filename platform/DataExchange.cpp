/*
 * Moves values between a dialog's members and its widgets, in one direction per DataExchange
 * object. When saving, a field method finds its widget through the lookup, reads and checks the
 * content, and assigns the member after the checks pass; when showing, it writes the member to the
 * widget. The first failure sets a flag that turns the field methods called after it into no-ops,
 * so the order of calls decides which field is reported and which members are already updated. A
 * missing or unsuitable widget is no failure: its member stays as it was and the exchange goes on.
 */
#include "platform/DataExchange.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>

#include <climits>
#include <cmath>
#include <limits>
#include <type_traits>

#include "common/CodePage.h"
#include "common/TraceOut.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"

namespace {

// The standard prompts are program texts like any other: the translations give each
// edition its own; the numbers are put in after the translation.
const char* const kIntegerPrompt = "请输入一个整数。";
const char* const kNumberPrompt = "请输入一个数字。";
const char* const kIntegerRangePrompt = "请输入一个介于 %1 和 %2 之间的整数。";
const char* const kNumberRangePrompt = "请输入一个介于 %1 和 %2 之间的数字。";
const char* const kUnsignedPrompt = "请输入一个正整数。";
const char* const kLengthPrompt = "请输入不超过 %1 个字符。";

// These match the digits FloatFieldText and DoubleFieldText show, so a bound in a prompt reads as
// it would in the field.
constexpr int kFloatPromptDigits = 6;
constexpr int kDoublePromptDigits = 15;
constexpr long long kByteMax = 255;

// An empty optional means the widget is of no text-holding kind, which callers must keep apart
// from an empty text.
std::optional<QString> ReadText(QWidget* widget)
{
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        return edit->toPlainText();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        return edit->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    return std::nullopt;
}

// A combo that is not editable is matched on the whole item text; without a match findText gives
// -1, which clears the selection. Returns false for a widget of no text-holding kind.
bool WriteText(QWidget* widget, const QString& text)
{
    const QSignalBlocker quiet(widget);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(text);
    else if (auto* edit = qobject_cast<QTextEdit*>(widget))
        edit->setPlainText(text);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        edit->setPlainText(text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->isEditable() ? combo->setEditText(text) : combo->setCurrentIndex(combo->findText(text));
    else
        return false;
    return true;
}

// The failing field gets the focus with its whole text selected, ready to be typed over.
void FocusField(QWidget* widget)
{
    widget->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->selectAll();
    else if (auto* edit = qobject_cast<QTextEdit*>(widget))
        edit->selectAll();
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget))
        edit->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

// Qt refuses to uncheck the checked button of an exclusive or auto-exclusive set, so both kinds of
// exclusivity are lifted while clearing and restored after setChecked. Without this a radio value
// of -1 could not empty a group.
void SetChecked(QAbstractButton* button, bool checked)
{
    const QSignalBlocker quiet(button);
    // An exclusive group keeps one button checked; clearing a group needs it released.
    QButtonGroup* group = button->group();
    const bool wasExclusive = group && group->exclusive();
    const bool wasAutoExclusive = button->autoExclusive();
    if (!checked) {
        if (wasExclusive)
            group->setExclusive(false);
        button->setAutoExclusive(false);
    }
    button->setChecked(checked);
    button->setAutoExclusive(wasAutoExclusive);
    if (wasExclusive)
        group->setExclusive(true);
}

// The buttons of the group that starts at `first`: its button group when it has one, else
// the auto-exclusive buttons of the same parent from `first` on.
std::vector<QWidget*> GroupFrom(QAbstractButton* first)
{
    std::vector<QWidget*> buttons;
    // Here the radio index follows the order of the group's own list, wherever `first` stands in
    // it.
    if (QButtonGroup* group = first->group()) {
        for (QAbstractButton* button : group->buttons())
            buttons.push_back(button);
        return buttons;
    }
    QWidget* parent = first->parentWidget();
    if (!parent)
        return {first};
    bool started = false;
    // Direct children come in the parent's child order, which therefore sets the radio index.
    // Buttons before `first` are skipped, and so are later ones that are not auto-exclusive, such
    // as plain check boxes; `first` itself is taken in either case.
    for (auto* button : parent->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        started = started || button == first;
        if (started && (button == first || button->autoExclusive()))
            buttons.push_back(button);
    }
    return buttons;
}

}  // namespace

QString NumberPrompt() { return Tr(kNumberPrompt); }

QString NumberRangePrompt(const QString& min, const QString& max) { return Tr(kNumberRangePrompt).arg(min, max); }

QString IntegerPrompt() { return Tr(kIntegerPrompt); }

QString IntegerRangePrompt(long long low, long long high) { return Tr(kIntegerRangePrompt).arg(low).arg(high); }

DataExchange::DataExchange(ControlLookup lookup, bool saveAndValidate, bool prompt)
    : m_lookup(std::move(lookup)), m_save(saveAndValidate), m_prompt(prompt)
{
}

QWidget* DataExchange::control(int id) const
{
    QWidget* widget = m_lookup ? m_lookup(id) : nullptr;
    if (!widget)
        TraceOut("data exchange: no control %d\n", id);
    return widget;
}

// Callers return right after this without assigning, so the member keeps its previous value. The
// failure is recorded even when prompting is off; only the message and the focus change are left
// out.
void DataExchange::fail(int id, const QString& prompt)
{
    m_failed = true;
    m_failedId = id;
    if (!m_prompt)
        return;
    AfxMessageBox(prompt, MB_ICONEXCLAMATION);
    if (QWidget* widget = control(id))
        FocusField(widget);
}

// Callers treat an empty result as "skip this field", not as a failure, so a missing control
// leaves the member alone and does not stop the exchange.
std::optional<QString> DataExchange::takeText(int id) const
{
    QWidget* widget = control(id);
    if (!widget)
        return std::nullopt;
    std::optional<QString> text = ReadText(widget);
    if (!text)
        TraceOut("data exchange: control %d holds no text\n", id);
    return text;
}

void DataExchange::showText(int id, const QString& text) const
{
    // Consulted only here, so a hold covers fields shown as text; check boxes, radio buttons,
    // ComboIndex and ComboText are written regardless.
    if (m_held && m_held(id))
        return;
    if (QWidget* widget = control(id); widget && !WriteText(widget, text))
        TraceOut("data exchange: control %d takes no text\n", id);
}

// Checks in two stages with different prompts. For an Int limited to 1..100, "abc" and
// "3000000000" both get the parse prompt, while "150" gets the range prompt with 1 and 100.
template <typename Member>
void DataExchange::integerField(int id, Member& value, long long lowest, long long highest,
                                const char* parsePrompt, std::optional<long long> min,
                                std::optional<long long> max)
{
    if (!begin())
        return;
    if (!m_save)
        return showText(id, QString::number(value));
    const std::optional<QString> text = takeText(id);
    if (!text)
        return;
    const std::optional<long long> taken = ParseIntegerField(*text);
    if (!taken || *taken < lowest || *taken > highest)
        return fail(id, parsePrompt ? Tr(parsePrompt) : Tr(kIntegerRangePrompt).arg(lowest).arg(highest));
    // A bound that was not given falls back to the type's limit, so a prompt with one bound still
    // names two numbers.
    const long long low = min.value_or(lowest);
    const long long high = max.value_or(highest);
    if (*taken < low || *taken > high)
        return fail(id, Tr(kIntegerRangePrompt).arg(low).arg(high));
    // The cast cannot lose anything, because the value has already been checked against
    // lowest..highest of the member's type.
    value = static_cast<Member>(*taken);
}

template <typename Member>
void DataExchange::numberField(int id, Member& value, std::optional<double> min, std::optional<double> max)
{
    constexpr bool single = std::is_same_v<Member, float>;
    if (!begin())
        return;
    if (!m_save)
        return showText(id, single ? FloatFieldText(value) : DoubleFieldText(value));
    const std::optional<QString> text = takeText(id);
    if (!text)
        return;
    const std::optional<double> taken = ParseNumberField(*text);
    // Tested before the cast below: "1e39" reads as a valid double but exceeds what a float holds,
    // so a float field refuses it here.
    if (!taken || std::fabs(*taken) > std::numeric_limits<Member>::max())
        return fail(id, NumberPrompt());
    // Value and bounds are compared after the same rounding. As a float 0.1 becomes about
    // 0.10000000149, so with a maximum of 0.1 an entry of "0.1" would be refused if the bound
    // stayed a double.
    const Member stored = static_cast<Member>(*taken);
    const Member low = static_cast<Member>(min.value_or(std::numeric_limits<Member>::lowest()));
    const Member high = static_cast<Member>(max.value_or(std::numeric_limits<Member>::max()));
    if ((min || max) && (stored < low || stored > high)) {
        const int digits = single ? kFloatPromptDigits : kDoublePromptDigits;
        return fail(id, NumberRangePrompt(SignificantText(low, digits), SignificantText(high, digits)));
    }
    value = stored;
}

void DataExchange::Int(int id, int& value, std::optional<int> min, std::optional<int> max)
{
    integerField(id, value, INT_MIN, INT_MAX, kIntegerPrompt, min, max);
}

void DataExchange::Byte(int id, unsigned char& value, std::optional<int> min, std::optional<int> max)
{
    // With no parse prompt, integerField reports the type's own range: "300" gets 0 to 255 even
    // when narrower bounds were passed.
    integerField(id, value, 0, kByteMax, nullptr, min, max);  // "between 0 and 255"
}

void DataExchange::Unsigned(int id, unsigned& value, std::optional<unsigned> min,
                            std::optional<unsigned> max)
{
    // A minus sign is refused rather than wrapped round to a huge value.
    integerField(id, value, 0, UINT_MAX, kUnsignedPrompt, min, max);
}

void DataExchange::Float(int id, float& value, std::optional<double> min, std::optional<double> max)
{
    numberField(id, value, min, max);
}

void DataExchange::Double(int id, double& value, std::optional<double> min, std::optional<double> max)
{
    numberField(id, value, min, max);
}

void DataExchange::Text(int id, QString& value, int maxChars)
{
    if (!begin())
        return;
    if (!m_save) {
        showText(id, value);
        // Other kinds of widget get no typing limit, so for them the length is checked on saving
        // alone.
        if (auto* edit = qobject_cast<QLineEdit*>(control(id)); edit && maxChars > 0)
            edit->setMaxLength(maxChars);
        return;
    }
    const std::optional<QString> text = takeText(id);
    if (!text)
        return;
    // The limit counts the characters of the edition's code page, as the fixed-width
    // setting fields do.
    if (maxChars > 0 && CodePageLength(*text) > maxChars)
        return fail(id, Tr(kLengthPrompt).arg(maxChars));
    value = *text;
}

// The member takes 0, 1, or 2 for a partially checked box. When shown on a button without a third
// state, 2 counts as checked; values other than 1 and 2 clear the button.
void DataExchange::Check(int id, int& value)
{
    if (!begin())
        return;
    auto* button = qobject_cast<QAbstractButton*>(control(id));
    if (!button)
        return;
    auto* box = qobject_cast<QCheckBox*>(button);
    if (m_save) {
        value = box && box->checkState() == Qt::PartiallyChecked ? 2 : (button->isChecked() ? 1 : 0);
        return;
    }
    if (box && box->isTristate() && value == 2) {
        const QSignalBlocker quiet(box);
        box->setCheckState(Qt::PartiallyChecked);
        return;
    }
    SetChecked(button, value == 1 || value == 2);
}

// The value is a position in `buttons`, not a control id. When showing, a value that matches no
// position, such as -1, leaves the whole group unchecked.
void DataExchange::radio(const std::vector<QWidget*>& buttons, int& value)
{
    if (m_save) {
        value = -1;
        for (size_t i = 0; i < buttons.size(); ++i)
            if (auto* button = qobject_cast<QAbstractButton*>(buttons[i]); button && button->isChecked())
                value = static_cast<int>(i);
        return;
    }
    for (size_t i = 0; i < buttons.size(); ++i)
        if (auto* button = qobject_cast<QAbstractButton*>(buttons[i]))
            SetChecked(button, static_cast<int>(i) == value);
}

void DataExchange::Radio(int firstId, int& value)
{
    if (!begin())
        return;
    if (auto* first = qobject_cast<QAbstractButton*>(control(firstId)))
        radio(GroupFrom(first), value);
}

void DataExchange::RadioGroup(std::initializer_list<int> ids, int& value)
{
    if (!begin())
        return;
    std::vector<QWidget*> buttons;
    // A missing control is kept as a null entry so that later positions still match `ids`: with
    // the second of three missing, the third still reads as 2. The loops in radio skip nulls.
    for (int id : ids)
        buttons.push_back(control(id));
    radio(buttons, value);
}

// Null covers an exchange that has already failed, a missing control and one that is not a combo
// box; callers just return.
QComboBox* DataExchange::combo(int id) const
{
    return begin() ? qobject_cast<QComboBox*>(control(id)) : nullptr;
}

void DataExchange::ComboIndex(int id, int& index)
{
    QComboBox* box = combo(id);
    if (!box)
        return;
    if (m_save) {
        index = box->currentIndex();
        return;
    }
    // An index of -1 clears the selection, the same value that saving reads back when nothing is
    // selected.
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(index);
}

void DataExchange::ComboText(int id, QString& text)
{
    QComboBox* box = combo(id);
    if (!box)
        return;
    if (m_save) {
        text = box->currentText();
        return;
    }
    // The first item that begins with the text, in any case, as the Windows combo selected it;
    // an editable combo without such an item shows the text itself.
    const QSignalBlocker quiet(box);
    // The first match wins even over a later exact one: with the items "COM10" and "COM1", the
    // text "com1" selects "COM10". Without a match a combo that is not editable keeps its present
    // selection.
    const int found = box->findText(text, Qt::MatchStartsWith);
    if (found >= 0)
        box->setCurrentIndex(found);
    else if (box->isEditable())
        box->setEditText(text);
}

// Fields fail only while saving, so a showing pass returns true even if controls were missing.
// Anything the callback sets with HoldWhere must come before the fields it should affect.
bool UpdateData(const DataExchange::ControlLookup& lookup, bool saveAndValidate,
                const std::function<void(DataExchange&)>& exchange)
{
    DataExchange dx(lookup, saveAndValidate);
    exchange(dx);
    return !dx.Failed();
}

// On false, the fields before the failing one have already been stored in their members; the
// failing one and those after it are unchanged.
bool TakeQuietly(const DataExchange::ControlLookup& lookup, const std::function<void(DataExchange&)>& exchange)
{
    DataExchange dx(lookup, true, false);
    exchange(dx);
    return !dx.Failed();
}
