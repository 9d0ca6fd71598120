#pragma once
// Whether the texts a window shows fit their controls: every label, button, check box, radio
// button and group title, measured in the edition's
// language (the texts translated as they are drawn) with its control's font, against the room
// the control's style leaves for the text.
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/Translate.h"

namespace textfit {

inline QString Shown(const QString& text)
{
    QString shown = Tr(text);
    shown.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));  // the mnemonic marks
    return shown.replace(QLatin1String("&&"), QLatin1String("&"));
}

inline QRect ButtonRoom(const QPushButton& button)
{
    QStyleOptionButton opt;
    opt.initFrom(&button);
    opt.text = button.text();
    opt.features = button.autoDefault() ? QStyleOptionButton::AutoDefaultButton : QStyleOptionButton::None;
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &opt, &button);
}

inline QRect CheckRoom(const QAbstractButton& box, QStyle::SubElement element)
{
    QStyleOptionButton opt;
    opt.initFrom(&box);
    opt.text = box.text();
    return box.style()->subElementRect(element, &opt, &box);
}

// The room of a group's title: the label sub-control must lie inside the group and be as wide
// as the translated title.
inline std::optional<QString> GroupFault(const QGroupBox& box)
{
    QStyleOptionGroupBox opt;
    opt.initFrom(&box);
    opt.text = Tr(box.title());
    opt.lineWidth = 1;
    opt.textAlignment = box.alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, &box);
    const int wide = QFontMetrics(box.font()).horizontalAdvance(Shown(box.title()));
    if (box.title().isEmpty() || (box.rect().contains(label) && label.width() >= wide))
        return std::nullopt;
    return QStringLiteral("group \"%1\": %2 wide, title room %3 in a %4 wide group")
        .arg(Shown(box.title()))
        .arg(wide)
        .arg(label.width())
        .arg(box.width());
}

struct Subject {
    QString text;
    QRect room;
    bool found = false;
};

inline Subject SubjectOf(QWidget* control)
{
    if (auto* button = qobject_cast<QPushButton*>(control))
        return {button->text(), ButtonRoom(*button), true};
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return {box->text(), CheckRoom(*box, QStyle::SE_CheckBoxContents), true};
    if (auto* radio = qobject_cast<QRadioButton*>(control))
        return {radio->text(), CheckRoom(*radio, QStyle::SE_RadioButtonContents), true};
    if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->pixmap().isNull() && !label->wordWrap() && label->textFormat() != Qt::RichText
            && !label->text().startsWith(QLatin1Char('<')))
            return {label->text(), label->contentsRect().marginsRemoved(QMargins(label->margin(), 0, label->margin(), 0)),
                    true};
        return {};
    }
    return {};  // an edit draws a translated program text in the font that fits it
}

// A text of several lines is as wide as its widest line.
inline int WidestLine(const QFontMetrics& metrics, const QString& text)
{
    int wide = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        wide = std::max(wide, metrics.horizontalAdvance(line));
    return wide;
}

// Every text of `window` that does not fit, one line each, named by `where`. Controls hidden,
// or out of sight of their window, are not shown and not measured.
inline std::vector<QString> Faults(QWidget& window, const QString& where)
{
    std::vector<QString> faults;
    const QRect sight = window.rect();
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window))
            continue;
        const QRect place(control->mapTo(&window, QPoint(0, 0)), control->size());
        if (!sight.intersects(place))
            continue;
        control->ensurePolished();
        if (auto* box = qobject_cast<QGroupBox*>(control)) {
            if (const std::optional<QString> fault = GroupFault(*box))
                faults.push_back(where + QStringLiteral(": ") + *fault);
            continue;
        }
        const Subject subject = SubjectOf(control);
        if (!subject.found || subject.text.trimmed().isEmpty())
            continue;
        const QString shown = Shown(subject.text);
        const int wide = WidestLine(QFontMetrics(control->font()), shown);
        if (wide > subject.room.width())
            faults.push_back(QStringLiteral("%1: %2 \"%3\" is %4 wide in %5")
                                 .arg(where, QString::fromLatin1(control->metaObject()->className()), shown)
                                 .arg(wide)
                                 .arg(subject.room.width()));
    }
    return faults;
}


// Whether `value` shows whole in `edit`: its width in the edit's font, with the cursor after
// it, within the room the style leaves for the text (an edit scrolls a wider text, showing
// only its end).
inline std::optional<QString> EntryFault(QLineEdit& edit, const QString& value, const QString& where)
{
    edit.ensurePolished();
    QStyleOptionFrame opt;
    opt.initFrom(&edit);
    opt.rect = edit.rect();
    opt.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &edit) : 0;
    constexpr int kInnerMargin = 2;  // QLineEdit's own, each side
    const int room = edit.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &edit)
                         .marginsRemoved(edit.textMargins())
                         .width()
                     - 2 * kInnerMargin;
    const int wide = QFontMetrics(edit.font()).horizontalAdvance(value) + 1;
    if (wide <= room)
        return std::nullopt;
    return QStringLiteral("%1: \"%2\" is %3 wide in an entry with room %4").arg(where, value).arg(wide).arg(room);
}

}  // namespace textfit
