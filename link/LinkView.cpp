/*
 * Helpers that the link's sender, reply timer and scan call on the measurement form, from lamps
 * and button faces to the bookkeeping of a command in flight. Two file-local marks follow a level
 * query from its sending to the end of its wait; the wait counters and the command queue are
 * globals that the sender and the reply timer change as well. AwaitLevel therefore belongs to the
 * moment a command goes out, and EndLevelWait to each way its wait can end. Message boxes run a
 * nested event loop, so the one about put-back values is postponed until the current handler has
 * returned.
 */
#include "link/LinkView.h"

#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <utility>

#include "common/DeviceCommandQueue.h"
#include "common/FactorySequence.h"
#include "common/FrameSeam.h"
#include "common/InstrumentLinkState.h"
#include "common/MeasModeTexts.h"
#include "common/PanelTexts.h"
#include "common/RunResults.h"
#include "common/RunSettings.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "measure/FormPictures.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"

namespace LinkView {
namespace {

struct ButtonFace {
    ConnectState state;
    const char* text;
    int picture;
};
// SetConnectButton acts only on a matching row, so a ConnectState added without one would leave
// the button's old text and picture standing.
constexpr ButtonFace kButtonFaces[] = {
    {ConnectState::Scan, kScanText, 213},
    {ConnectState::Connect, kConnectText, 214},
    {ConnectState::Disconnect, kDisconnectText, 215},
};

// An id without a control is skipped, so callers need no check of their own.
void SetShown(CKesmarFormView& view, int id, bool shown)
{
    if (QWidget* control = view.Control(id))
        control->setHidden(!shown);
}

}  // namespace

// Only the difference of two calls means anything: the steady clock starts at an unspecified point
// and does not follow changes of the system time.
qint64 TickCount()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void ShowLampsNotConnected(CKesmarFormView& view)
{
    SetShown(view, IDC_LAMP_RED, false);
    SetShown(view, IDC_LAMP_UNLIT, true);
    SetShown(view, IDC_LAMP_GREEN, false);
}

void ShowGreenLamp(CKesmarFormView& view)
{
    SetShown(view, IDC_LAMP_RED, false);
    SetShown(view, IDC_LAMP_UNLIT, false);
    SetShown(view, IDC_LAMP_GREEN, true);
}

void SetConnectButton(CKesmarFormView& view, ConnectState state)
{
    if (!view.m_btnScan)
        return;
    for (const ButtonFace& face : kButtonFaces) {
        if (face.state != state)
            continue;
        view.m_btnScan->setText(QString::fromUtf8(face.text));
        // A button of another class takes the text alone.
        if (auto* pictured = dynamic_cast<PictureButton*>(view.m_btnScan))
            pictured->SetPicture(face.picture);
    }
}

QString ConnectButtonText(const CKesmarFormView& view)
{
    return view.m_btnScan ? view.m_btnScan->text() : QString();
}

void SetConnectButtonShown(CKesmarFormView& view, bool shown) { SetShown(view, IDC_SCAN, shown); }

void ShowPortList(CKesmarFormView& view, bool shown)
{
    for (int id : {IDC_PORT_LIST, IDC_PORT_LABEL}) {
        if (QWidget* control = view.Control(id)) {
            control->setEnabled(shown);
            control->setHidden(!shown);
        }
    }
}

namespace {
bool g_levelAwaited = false;
int g_sweepPointAwaited = 0;  // the step code of the sweep point whose level query is in flight

// Asked when the query is sent and again when its wait ends, because the flag can change in
// between.
bool TakesLevels(const CKesmarFormView& view) { return view.m_replyFlag == QLatin1String("0"); }

bool SweepPointCode(int code)
{
    return code == Protocol::Step::kSweepUpLevel || code == Protocol::Step::kSweepDownLevel;
}
}  // namespace

void AwaitLevel(const CKesmarFormView& view, int inFlightCode)
{
    // Both marks are written anew for each command sent, so one left by an earlier query cannot be
    // charged to this one. A fixed level sets the first mark only, a sweep point sets both.
    g_levelAwaited = TakesLevels(view) && (inFlightCode == Protocol::Step::kFixedLevel || SweepPointCode(inFlightCode));
    g_sweepPointAwaited = TakesLevels(view) && SweepPointCode(inFlightCode) ? inFlightCode : 0;
}

void LevelArrived() { g_levelAwaited = false; }

void EndLevelWait(CKesmarFormView& view)
{
    // This stands before the early return because the read-out moves on even when the level did
    // arrive. The exchange clears the mark before the call, so a second end of the same wait does
    // not move it twice.
    if (const int point = std::exchange(g_sweepPointAwaited, 0))
        view.FollowSweepReadout(point == Protocol::Step::kSweepUpLevel);
    if (!std::exchange(g_levelAwaited, false))
        return;
    if (TakesLevels(view))
        RecordLostReading();
}

bool DialogueStatusAwaited(const CKesmarFormView& view)
{
    return g_bResetOnSst != 0 && view.m_MSComm.GetPortOpen();
}

bool RefuseUntilDialogueEnds(const CKesmarFormView& view)
{
    if (!DialogueStatusAwaited(view))
        return false;
    AfxMessageBox(QString::fromUtf8(kInitialisingText));
    return true;
}

void ForceIm3Fixed(FrameChoice* choice, CKesmarFormView& view)
{
    if (choice)
        choice->m_imType = IMTYPE_IM3;
    view.m_imText = QStringLiteral("IM3");
    g_nMeasMode = MEAS_FIXED;
    view.m_modeText = MeasModeText(MEAS_FIXED);
    view.m_repeatText = RepeatText(MEAS_FIXED);
}

void DropWaitingStart(CKesmarFormView& view)
{
    g_bStartAfterConnect = 0;
    view.Timers().KillTimer(TimerId::WaitQueueTimer);
}

bool RunGoing(const CKesmarFormView& view)
{
    // The caption itself is the state: whatever differs from the idle text, an empty caption
    // included, counts as a run.
    return view.ControlCaption(IDC_START_STOP) != QString::fromUtf8(kIdleStartText);
}

void ReopenPortIfOpen(CKesmarFormView& view, long inputMode)
{
    CMSComm& comm = view.m_MSComm;
    // Read before closing, since afterwards the port can no longer tell whether it has to be
    // opened again.
    const bool wasOpen = comm.GetPortOpen();
    if (wasOpen)
        comm.SetPortOpen(false);
    comm.SetInputMode(inputMode);
    if (wasOpen)
        comm.SetPortOpen(true);
}

void EndReplyWait(CKesmarFormView& view)
{
    // Zeroed here, while the reply timer's own stop leaves the count standing for the port scan to
    // read. The pending length of 0 below is what lets the pump send the next command.
    CommPendCt = 0;
    view.Timers().KillTimer(TimerId::WaitCommTimer);
    TagWaitTimerIsKilled = 1;
    view.tagCommPend = 0;
    tagtemp = 0;
}

void DropSequenceOfLostAnalyzer()
{
    if (!NoteAnalyzerLost())
        return;
    // Clearing comes first, or the end marker pushed below would be lost with the rest.
    ClearQueuedCommands();
    if (ActiveFactorySequence() == FactorySequence::HardwareInit)
        PushCommand(Protocol::kEndMarker);
}

void SettleSetup(CKesmarFormView& view, SetupAnswer answer)
{
    SettleSetupCommand(TagCurrentCommand, answer);
    if (!PutBackMessageOwed())
        return;
    // Several replies can each queue this call before the event loop runs; the first takes the
    // message and the later ones find it empty. The QPointer covers a view destroyed in the
    // meantime.
    QTimer::singleShot(0, &view, [guarded = QPointer<CKesmarFormView>(&view)] {
        const QString message = TakePutBackMessage([](const char* text) { return Tr(text); });
        if (message.isEmpty() || !guarded)
            return;  // told already, by the call queued first
        guarded->ShowToneReadouts();  // the tones in force again
        guarded->UpdateData(false);
        guarded->m_graph.update();
        AfxMessageBox(message);
    });
}

}  // namespace LinkView
