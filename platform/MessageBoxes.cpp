#include "platform/MessageBoxes.h"
#include "platform/ScriptedAnswers.h"

#include "platform/Translate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <deque>
#include <utility>

namespace {

constexpr unsigned kTypeMask = 0x0F;
constexpr unsigned kIconMask = 0xF0;
constexpr unsigned kDefaultMask = 0xF00;

// The buttons of each box type, in the order the Windows box showed them; the default
// button styles count in this order.
struct ButtonSet {
    unsigned type;
    std::vector<int> results;
};

const std::vector<ButtonSet>& ButtonSets()
{
    static const std::vector<ButtonSet> sets = {
        {MB_OK, {IDOK}},
        {MB_OKCANCEL, {IDOK, IDCANCEL}},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
        {MB_YESNO, {IDYES, IDNO}},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
    };
    return sets;
}

std::vector<int> ButtonsOf(unsigned style)
{
    for (const ButtonSet& set : ButtonSets())
        if (set.type == (style & kTypeMask))
            return set.results;
    return {IDOK};  // an unknown type shows a plain OK box
}

int DefaultAnswer(unsigned style)
{
    const std::vector<int> buttons = ButtonsOf(style);
    size_t index = 0;
    if ((style & kDefaultMask) == MB_DEFBUTTON2)
        index = 1;
    else if ((style & kDefaultMask) == MB_DEFBUTTON3)
        index = 2;
    return buttons[index < buttons.size() ? index : 0];
}

// What Escape (and the window's close button) answers: Cancel where the box has one, OK on
// a lone OK box, No on a Yes/No box; an Abort/Retry/Ignore box has no such answer.
int EscapeAnswer(unsigned style)
{
    const std::vector<int> buttons = ButtonsOf(style);
    for (int wanted : {IDCANCEL, IDNO, IDOK})
        for (int result : buttons)
            if (result == wanted && (wanted != IDOK || buttons.size() == 1))
                return result;
    return 0;
}

QMessageBox::StandardButton StandardButtonFor(int result)
{
    switch (result) {
    case IDOK: return QMessageBox::Ok;
    case IDCANCEL: return QMessageBox::Cancel;
    case IDABORT: return QMessageBox::Abort;
    case IDRETRY: return QMessageBox::Retry;
    case IDIGNORE: return QMessageBox::Ignore;
    case IDYES: return QMessageBox::Yes;
    case IDNO: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon IconFor(unsigned style)
{
    switch (style & kIconMask) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// A box whose type has no escape answer ignores Escape and the close button, as the
// Windows box did; Qt would otherwise pick a button for them.
class ServiceBox : public QMessageBox {
public:
    ServiceBox(QWidget* parent, bool escapable) : QMessageBox(parent), m_escapable(escapable) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!m_escapable && event->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (!m_escapable) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool m_escapable;
};

int ShowBox(QWidget* parent, const QString& text, const QString& caption, unsigned style)
{
    const int escape = EscapeAnswer(style);
    ServiceBox box(parent, escape != 0);
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText);  // texts with "<" must not turn into markup
    box.setText(text);
    box.setIcon(IconFor(style));
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (int result : ButtonsOf(style))
        buttons.emplace_back(box.addButton(StandardButtonFor(result)), result);
    box.setDefaultButton(StandardButtonFor(DefaultAnswer(style)));
    if (escape != 0)
        box.setEscapeButton(StandardButtonFor(escape));
    box.exec();  // the nested loop keeps timers and port events arriving
    for (const auto& [button, result] : buttons)
        if (button == box.clickedButton())
            return result;
    return escape;
}

struct ScriptState {
    bool active = false;
    std::deque<int> answers;
    std::vector<ShownMessage> shown;
    std::function<void(const ShownMessage&)> whileShown;
    std::function<int(const ShownMessage&)> chooser;
};

ScriptState& Script()
{
    static ScriptState state;
    return state;
}

}  // namespace

int AfxMessageBox(const QString& text, unsigned style)
{
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    return MessageBoxWithCaption(parent, text, QString(), style);
}

int MessageBoxWithCaption(QWidget* parent, const QString& text, const QString& caption,
                          unsigned style)
{
    const QString title = caption.isEmpty() ? QString::fromLatin1(kAppTitle) : caption;
    if (MessageBoxScript::Active())
        return MessageBoxScript::Take({text, title, style, 0});
    // Tests record the program's own text; the screen shows it in the edition's language.
    return ShowBox(parent, Tr(text), Tr(title), style);
}

void MessageBoxScript::Begin()
{
    Script() = ScriptState{};
    Script().active = true;
}

void MessageBoxScript::End() { Script() = ScriptState{}; }

bool MessageBoxScript::Active() { return Script().active; }

void MessageBoxScript::Answer(int result) { Script().answers.push_back(result); }

const std::vector<ShownMessage>& MessageBoxScript::Shown() { return Script().shown; }

QString MessageBoxScript::LastText()
{
    return Script().shown.empty() ? QString() : Script().shown.back().text;
}

void MessageBoxScript::Clear() { Script().shown.clear(); }

void MessageBoxScript::WhileShown(std::function<void(const ShownMessage&)> hook) { Script().whileShown = std::move(hook); }

void AnswerMessageBoxesWith(std::function<int(const ShownMessage&)> chooser) { Script().chooser = std::move(chooser); }

int MessageBoxScript::Take(const ShownMessage& shown)
{
    ScriptState& state = Script();
    ShownMessage record = shown;
    if (state.answers.empty()) {
        record.answer = state.chooser ? state.chooser(shown) : DefaultAnswer(shown.style);
    } else {
        record.answer = state.answers.front();
        state.answers.pop_front();
    }
    if (state.whileShown) {
        // A box shown from inside the hook answers without running it again.
        const auto hook = std::exchange(state.whileShown, {});
        hook(record);
        state.whileShown = hook;
    }
    state.shown.push_back(record);
    return record.answer;
}
