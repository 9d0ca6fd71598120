// The keys of the view and its children, looked at before they are dispatched (start/stop,
// stop, console send, factory mode), whichever of them has the focus, and the repaint of the coloured edits, which re-decides
// their colours as each one is drawn.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <map>

#include "common/Calibration.h"
#include "factory/FactoryView.h"
#include "measure/CKesmarFormView.h"
#include "measure/PanelState.h"
#include "measure/StartPress.h"
#include "platform/MessageBoxes.h"

namespace {

const QString kRunningCaption = QStringLiteral("停止测量");

void OnHomeKey(CKesmarFormView& view)
{
    if (!view.FactoryModeOn()) {
        if (view.RunFactoryAccessDialog() == 0)
            AfxMessageBox(QStringLiteral("不能设置"));
        return;
    }
    if (MessageBoxWithCaption(&view, QStringLiteral("你想退出工厂模式吗？"),
                              QStringLiteral("工厂模式"), MB_YESNO) != IDYES)
        return;
    if (!view.EndFactoryTools())
        return;
    view.LeaveFactoryMode();
    // A command left in the console must not go out from outside the factory mode.
    view.m_consoleCmd.clear();
    view.m_consoleReply.clear();
    view.UpdateData(false);
    for (int id : {IDC_CAL_PANEL, IDC_FATIGUE_PANEL}) {
        if (QWidget* button = view.Control(id))
            button->hide();
    }
}

// A text field of a factory panel: the console's command, the memory fields, any edit there.
bool FactoryTextField(const CKesmarFormView& view, const QWidget* target)
{
    if (!qobject_cast<const QLineEdit*>(target) && !qobject_cast<const QPlainTextEdit*>(target))
        return false;
    for (const auto& ids : {FactoryView::TestPanelIds(), FactoryView::CalibrationPanelIds()}) {
        for (int id : ids) {
            if (view.Control(id) == target)
                return true;
        }
    }
    return false;
}

// Installed on the application, so that it sees a key before the focused control does (a
// focused button would take Space for itself), and the coloured edits' paints.
class PanelEventFilter : public QObject {
public:
    // The start button is kept from the start: the filter sees events while the view is
    // being destroyed, when its members are no longer there to read.
    PanelEventFilter(CKesmarFormView& view, std::map<const QObject*, int> coloured)
        : QObject(&view), m_view(view), m_startButton(view.m_btnStartStop), m_coloured(std::move(coloured))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        StartPress::NoteEvent(watched, *event, m_startButton);
        if (event->type() == QEvent::Paint) {
            const auto found = m_coloured.find(watched);
            if (found != m_coloured.end())
                m_view.OnCtlColor(found->second);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* target = qobject_cast<QWidget*>(watched);
        if (!target || !(target == &m_view || m_view.isAncestorOf(target)))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsPropagated(key, target))
            return false;
        m_lastKey = key;
        m_lastTarget = target;
        return m_view.PreTranslateMessage(target, key);
    }

private:
    // A key its first receiver left unused travels on to the parents; it was looked at once.
    // A key goes first to the focus widget, so with a focus the first receiver is known. Without
    // one (a window never shown) the event is told by its address and a strictly lower first
    // receiver: a later key may reuse the address of an earlier one, and a control is no
    // parent of itself, so the same control must never count as a parent.
    bool IsPropagated(const QKeyEvent* key, const QWidget* target) const
    {
        if (const QWidget* focus = QApplication::focusWidget())
            return target != focus;
        return key == m_lastKey && m_lastTarget && m_lastTarget != target && target->isAncestorOf(m_lastTarget);
    }

    CKesmarFormView& m_view;
    const QObject* m_startButton;  // compared with, never read through
    std::map<const QObject*, int> m_coloured;
    const QKeyEvent* m_lastKey = nullptr;
    QPointer<QWidget> m_lastTarget;
};

}  // namespace

void CKesmarFormView::InstallPanelEventFilter()
{
    std::map<const QObject*, int> coloured;
    for (int id : ColouredEditIds()) {
        QWidget* control = Control(id);
        if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
            coloured[edit->viewport()] = id;  // a multi-line edit draws its text there
        else if (control)
            coloured[control] = id;
    }
    qApp->installEventFilter(new PanelEventFilter(*this, std::move(coloured)));
}

bool CKesmarFormView::PreTranslateMessage(QWidget* target, QKeyEvent* event)
{
    // Space and F4 start or stop a run wherever the focus is, except in a factory panel's text
    // field: a command typed into the console goes out with its blanks, and the memory fields
    // take what is typed.
    const bool factoryText = FactoryTextField(*this, target);
    switch (event->key()) {
    case Qt::Key_Space:
        if (factoryText)
            return false;
        // Whatever other control has the focus: a blank typed into the DUT serial would go into
        // the names of the saved files.
        OnStartStopPressed(event->timestamp());
        return true;
    case Qt::Key_F4:
        if (factoryText)
            return false;
        break;
    case Qt::Key_Home:
        OnHomeKey(*this);
        return true;
    default:
        break;
    }
    OnKeyDown(event->key(), target, event->timestamp());
    return false;  // the control and the panel's own navigation go on with the key
}

void CKesmarFormView::OnKeyDown(int key, QWidget* source, std::uint64_t pressStamp)
{
    // What is typed into a factory panel's field belongs to that field: the run behind the
    // panel is neither started, stopped nor changed by it (the DUT serial's Return is the
    // measurement panel's).
    const bool factoryText = FactoryTextField(*this, source);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (FactoryModeOn() && source && source == Control(IDC_CONSOLE_CMD))
            OnConsoleSend();
        if (g_bDutSerialEntered && !factoryText)
            OnStartStopPressed(pressStamp);
        break;
    case Qt::Key_Escape:
        if (!factoryText && ControlCaption(IDC_START_STOP) == kRunningCaption)
            StopMeas();
        break;
    case Qt::Key_F4:
        if (!factoryText)
            OnStartStopPressed(pressStamp);
        break;
    default:
        break;
    }
}
