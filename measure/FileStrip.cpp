// The saved-data file strip below the curve: seven name fields and five buttons that page
// through the names of the loaded (or series-saved) result files and show one of them.
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "common/DisplaySettings.h"
#include "common/FilesAndPaths.h"
#include "common/FrameSeam.h"
#include "common/RunResults.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunSteps.h"
#include "platform/TimerHub.h"

namespace {

constexpr int kStripSlots = 7;
constexpr int kLastSlot = kStripSlots - 1;
constexpr int kStripLastAtLeast = 6;  // the list's last index never counts below one page
constexpr int kStripHeightPx = 20;
constexpr const char* kRunningCaption = "停止测量";

// Slot 0 at the left.
constexpr int kSlotEditIds[kStripSlots] = {IDC_FILE1, IDC_FILE2, IDC_FILE3, IDC_FILE4,
                                           IDC_FILE5, IDC_FILE6, IDC_FILE7};
constexpr int kStripButtonIds[] = {IDC_STRIP_FIRST, IDC_STRIP_REMOVE, IDC_STRIP_PREV,
                                   IDC_STRIP_NEXT, IDC_STRIP_LAST};

// The operator chose a name field: a click or the tab key brought the focus to it. The focus
// also comes back to the field when the window is activated again, a menu closes or a box
// ends; that is no choice, and showing the file then would put its comment back over the one
// the operator saved since.
bool OperatorChoseField(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

// While the strip hides, the focus of a name field passes on through the fields being hidden
// as Tab would pass it: that is no choice.
bool g_bStripHiding = false;

// A name field the operator chooses selects its slot. A click on a field of the inactive
// window gives it the focus only with the window's activation, so that focus arrives as the
// focus coming back does; it is the operator's choice all the same, unless the field held the
// focus when the window was left: the same click in the active window changes no focus and
// shows nothing.
class StripFocusFilter : public QObject {
public:
    StripFocusFilter(CKesmarFormView* view, QWidget* field, int slot)
        : QObject(view), m_view(view), m_field(field), m_slot(slot)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::WindowDeactivate:
            m_heldFocus = m_field->window()->focusWidget() == m_field;
            m_clickedInactive = false;
            break;
        case QEvent::MouseButtonPress:
            if (!m_field->isActiveWindow())
                m_clickedInactive = true;
            break;
        case QEvent::FocusIn:
            if (Chosen(static_cast<const QFocusEvent*>(event)->reason()))
                m_view->OnSetfocusFile(m_slot);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool Chosen(Qt::FocusReason reason)
    {
        if (g_bStripHiding)
            return false;
        const bool clickActivated = reason == Qt::ActiveWindowFocusReason && m_clickedInactive && !m_heldFocus;
        m_clickedInactive = false;
        return OperatorChoseField(reason) || clickActivated;
    }

    CKesmarFormView* m_view;
    QWidget* m_field;
    int m_slot;
    bool m_heldFocus = false;        // the field had the window's focus when it was left
    bool m_clickedInactive = false;  // pressed since, while the window was not active
};

// A show from the strip can open message boxes, after which the focus comes back to a field.
bool g_bStripShowing = false;

QString LoadedName(int index)
{
    return index >= 0 && index < kLoadedFileCount ? g_strLoadedFiles[index] : QString();
}

// Folder of LastLoadPath followed by the slot's name; empty for an empty slot.
QString StripSlotPath(const CKesmarFormView& view, int slot)
{
    const QString name = slot >= 0 && slot < kStripSlots ? view.m_fileName[slot] : QString();
    if (name.isEmpty())
        return QString();
    // A name that is a whole path (the list can hold them) opens as it stands.
    if (QDir::isAbsolutePath(name))
        return name;
    QString folder = LastLoadPath;
    while (!folder.isEmpty() && !folder.endsWith(QLatin1Char('\\')) && !folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder + name;
}

// While a run goes, or a batch report shows the loaded files in turn, the strip keeps still.
bool RunGoing(const CKesmarFormView& view)
{
    return (view.m_btnStartStop && view.m_btnStartStop->text() == QString::fromUtf8(kRunningCaption))
           || view.BatchReportRunning();
}

void FillFileStrip(CKesmarFormView& view)
{
    for (int slot = 0; slot < kStripSlots; ++slot)
        view.m_fileName[slot] = LoadedName(g_nStripTop + slot);
}

// The highlight of the selected slot's text; a name scrolled out of the strip has none.
void SelectStripSlot(CKesmarFormView& view)
{
    if (g_nStripSelected >= 0 && g_nStripSelected <= kLastSlot) {
        if (auto* edit = qobject_cast<QLineEdit*>(view.Control(kSlotEditIds[g_nStripSelected])))
            edit->selectAll();
    } else if (auto* edit = qobject_cast<QLineEdit*>(view.Control(IDC_FILE7))) {
        edit->deselect();
    }
}

void ShowStripSlot(const CKesmarFormView& view, int slot)
{
    FrameSeam* frame = Frame();
    if (!frame)
        return;
    ReentryGuard guard(g_bStripShowing);
    if (guard)
        frame->ShowSavedResult(StripSlotPath(view, slot));
}

// Not while a run goes, not past either end.
bool StripCanPage(const CKesmarFormView& view, bool forward)
{
    if (RunGoing(view))
        return false;
    return forward ? g_nStripTop + kLastSlot < g_nStripLast : g_nStripTop > 0;
}

// A new page: its first slot is selected and its file shown.
void ShowStripPage(CKesmarFormView& view, int top)
{
    g_nStripTop = top;
    FillFileStrip(view);
    view.UpdateData(false);
    g_nStripSelected = 0;
    SelectStripSlot(view);
    ShowStripSlot(view, 0);
}

// One name on or back: the selection follows its name; no file is shown.
void ScrollFileStrip(CKesmarFormView& view, int by)
{
    g_nStripTop += by;
    FillFileStrip(view);
    g_nStripSelected -= by;
    view.UpdateData(false);
    SelectStripSlot(view);
}

}  // namespace

void CKesmarFormView::ConnectFileStrip()
{
    for (int slot = 0; slot < kStripSlots; ++slot)
        if (QWidget* edit = Control(kSlotEditIds[slot]))
            edit->installEventFilter(new StripFocusFilter(this, edit, slot));
    const auto button = [this](int id, void (CKesmarFormView::*handler)()) {
        if (auto* b = qobject_cast<QPushButton*>(Control(id)))
            connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    button(IDC_STRIP_FIRST, &CKesmarFormView::OnFirstFilePage);
    button(IDC_STRIP_PREV, &CKesmarFormView::OnPrevFilePage);
    button(IDC_STRIP_NEXT, &CKesmarFormView::OnNextFilePage);
    button(IDC_STRIP_LAST, &CKesmarFormView::OnLastFilePage);
    button(IDC_STRIP_REMOVE, &CKesmarFormView::OnRemoveStripFile);
}

void CKesmarFormView::ToggleFileStrip()
{
    const bool hide = g_bFileStripShown == 1;
    QRect curve = m_graph.geometry();
    curve.setHeight(curve.height() + (hide ? kStripHeightPx : -kStripHeightPx));
    m_graph.setGeometry(curve);
    g_bFileStripShown = hide ? 0 : 1;
    ReentryGuard hiding(g_bStripHiding);
    for (int id : kStripButtonIds)
        if (QWidget* control = Control(id))
            control->setHidden(hide);
    for (int id : kSlotEditIds)
        if (QWidget* control = Control(id))
            control->setHidden(hide);
}

void CKesmarFormView::OnSetfocusFile(int slot)
{
    if (RunGoing(*this) || slot < 0 || slot > kLastSlot)
        return;
    g_nStripSelected = slot;
    if (auto* edit = qobject_cast<QLineEdit*>(Control(kSlotEditIds[slot])))
        edit->selectAll();
    ShowStripSlot(*this, slot);
}

void CKesmarFormView::OnFirstFilePage()
{
    if (StripCanPage(*this, false))
        ShowStripPage(*this, 0);
}

void CKesmarFormView::OnLastFilePage()
{
    if (StripCanPage(*this, true))
        ShowStripPage(*this, g_nStripLast - kLastSlot);
}

void CKesmarFormView::OnPrevFilePage()
{
    if (StripCanPage(*this, false))
        ScrollFileStrip(*this, -1);
}

void CKesmarFormView::OnNextFilePage()
{
    if (StripCanPage(*this, true))
        ScrollFileStrip(*this, 1);
}

void CKesmarFormView::OnRemoveStripFile()
{
    if (RunGoing(*this) || g_nStripSelected < 0 || g_nStripSelected > kLastSlot || !Frame())
        return;
    const int removed = g_nStripTop + g_nStripSelected;
    if (removed >= 0 && removed < kLoadedFileCount) {
        std::move(g_strLoadedFiles + removed + 1, g_strLoadedFiles + kLoadedFileCount,
                  g_strLoadedFiles + removed);
        g_strLoadedFiles[kLoadedFileCount - 1].clear();
    }
    g_nStripLast = std::max(g_nStripLast - 1, kStripLastAtLeast);
    FillFileStrip(*this);
    UpdateData(false);
    ShowStripSlot(*this, g_nStripSelected);
}

// After a load the curve control finds the file's worst point at its next load; until then
// the level is not below 0 and the tick waits. The blank after the level keeps the read-out
// as it is against later level replies.
void CKesmarFormView::OnShowValuesTimer()
{
    constexpr int kMaxWaitTicks = 20;  // about six seconds: a file without a worst point
    if (!(g_fWorstLevel < 0.0f)) {
        if (++m_showValuesTicks < kMaxWaitTicks)
            return;
        Timers().KillTimer(TimerId::ShowValuesTimer);
        m_showValuesTicks = 0;
        return;
    }
    Timers().KillTimer(TimerId::ShowValuesTimer);
    m_showValuesTicks = 0;
    if (m_worstFreqText.isEmpty())
        m_worstFreqText = RunSteps::OneDecimal(g_fWorstFreq);
    m_worstLevelText = RunSteps::OneDecimal(g_fWorstLevel);
    m_resultText = m_worstLevelText + QLatin1Char(' ');
    m_fimText = m_worstFreqText;
}
