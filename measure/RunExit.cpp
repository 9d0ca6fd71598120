// Letting go of the analyzer, and the program's exit. Every release (the exit, a hand-over to
// another program, a lost link) first refuses every run start, then the shut-down timer
// switches the tones off through the queue and waits (a bounded time) for the analyzer to
// answer them; only then is the analyzer let go. The exit is refused while a run or a
// calibration shows and is confirmed by the operator; it closes the port and quits with 16.
// A request to end from outside (a termination signal, the main window destroyed) takes the
// same road without asking: the run stops, the tones go off, the program quits.
#include <QString>

#include <functional>
#include <utility>

#include "common/Calibration.h"
#include "common/DeviceCommandQueue.h"
#include "common/FactorySequence.h"
#include "common/FrameSeam.h"
#include "common/InstrumentLinkState.h"
#include "common/PanelTexts.h"
#include "common/TraceOut.h"
#include "link/LinkView.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunSteps.h"
#include "platform/LastChance.h"
#include "platform/MessageBoxes.h"
#include "platform/Skin.h"

namespace {

using namespace RunSteps;

constexpr char kExitQuestion[] = "你想退出 ZOL 吗？";
constexpr char kExitDisconnectQuestion[] = "你想退出 ZOL 并断开与所有设备的连接吗？";
constexpr char kExitCaption[] = "退出系统";
constexpr char kCannotClose[] = "不能关闭设备，请检查设备是否在工作！";
// The analyzer gets ten seconds to take the last commands: its own reply time-out gives it up
// after five, so only a link that keeps finding new work is cut short. What the wait could not
// send then goes to the port at once, unanswered.
constexpr int kMaxDrainTicks = 50;

// Confirmed: the first tick queues the tones off; Draining: it waits; Released: `released` ran.
enum Release { None = 0, Confirmed = 1, Draining = 2, Released = 3 };

bool StartUpFinished(const CKesmarFormView& view)
{
    const QWidget* unlit = view.Control(IDC_LAMP_UNLIT);
    return !unlit || unlit->isHidden();
}

bool CalibrationShown(const CKesmarFormView& view)
{
    return view.ControlCaption(IDC_CAL_START) != QString::fromUtf8(kCalibrationIdleText);
}

// An analyzer that finished its start-up gets both tones off, as one whose start-up did not
// finish does when a tone went on; "#M2T0" first while a two-tone run may still go on.
bool TonesOffWanted(const CKesmarFormView& view)
{
    return view.m_MSComm.GetPortOpen() && (StartUpFinished(view) || g_byTonesOnWire != 0);
}

// A port lost while a tone was on leaves the analyzer transmitting: the loss closed the port,
// the analyzer did not hear the tones-off. When it is back on the same port (the scan has not
// found it yet), the release opens the port once more to switch them off; a port that does not
// open is given up at once, so the way out never waits for an analyzer that stays away.
// True when the port was opened again.
bool ReachLostAnalyzer(CKesmarFormView& view)
{
    if (view.m_MSComm.GetPortOpen() || g_byTonesOnWire == 0)
        return false;
    view.m_MSComm.SetInputMode(CMSComm::kInputModeText);
    if (!view.m_MSComm.SetPortOpen(true)) {
        // The port layer may refuse for want of its lock file (a full disk), while the analyzer
        // is back on the device: the refused open wrote the tones-off to the device itself.
        TraceOut("release: the lost analyzer's port does not open (%s)\n", qPrintable(view.m_MSComm.LastError()));
        return false;
    }
    // Nothing is awaited from the lost link; what the loss kept queued (a stop's tones-off)
    // goes out first, by the pump the loss stopped.
    view.tagCommPend = 0;
    view.Timers().KillTimer(TimerId::WaitCommTimer);
    if (CommSendPoint > 0 && !view.Timers().IsRunning(TimerId::commsendTimer))
        view.Timers().SetTimer(TimerId::commsendTimer, kSendTimerPeriodMs);
    return true;
}

// A port found lost while the release waits (its descriptor had gone stale before anything
// noticed, and the release's own write told it) is opened again once per release: the analyzer
// may already be back on it.
bool g_releaseReopened = false;

void QueueTonesOff(CKesmarFormView& view)
{
    LinkView::QueueTonesOff();
    // A link that was given up has no pump: the tones must go out all the same.
    if (!view.Timers().IsRunning(TimerId::commsendTimer))
        view.Timers().SetTimer(TimerId::commsendTimer, kSendTimerPeriodMs);
}

// True while the release still waits for the analyzer.
bool StillDraining(CKesmarFormView& view)
{
    CKesmarFormView::ReleaseState& release = view.m_release;
    if (!view.m_MSComm.GetPortOpen() || release.waitEnded)
        return false;
    if (release.stage == Confirmed) {
        release.stage = Draining;
        release.drainTicks = 0;
        if (!TonesOffWanted(view))
            return false;
        QueueTonesOff(view);
        return true;
    }
    if (++release.drainTicks > kMaxDrainTicks) {
        TraceOut("release: %d commands still queued, the analyzer is let go all the same\n", CommSendPoint);
        LastChance::WriteTonesOff();  // the tones not heard off yet, without their replies
        return false;
    }
    // The last command's reply is awaited too, so that the tones are off before the port goes.
    if (CommSendPoint > 0 || view.tagCommPend != 0)
        return true;
    if (g_byTonesOnWire == 0)
        return false;
    QueueTonesOff(view);  // a tone went on again after they were switched off
    return true;
}

void FinishRelease(CKesmarFormView& view)
{
    view.m_release.stage = Released;
    std::function<void()> released = std::exchange(view.m_release.released, {});
    if (released)
        released();
}

void CloseForExit(CKesmarFormView& view, bool asked)
{
    if (asked && !view.m_MSComm.GetPortOpen())
        AfxMessageBox(QString::fromUtf8(kCannotClose));
    view.Timers().KillTimer(TimerId::commsendTimer);
    if (view.m_MSComm.GetPortOpen())
        view.m_MSComm.SetPortOpen(false);
    ExitSkin();
    QuitProgram();
    if (FrameSeam* frame = Frame())
        frame->DeleteCalculatorCopy();
}

}  // namespace

bool CKesmarFormView::ReleaseAnalyzer(std::function<void()> released, bool linkLoss)
{
    if (ReleaseUnderWay() && !(m_release.forLinkLoss && !linkLoss))
        return false;
    const bool under = m_release.stage == Confirmed || m_release.stage == Draining;
    m_release.forLinkLoss = linkLoss;
    m_release.released = std::move(released);
    if (under)
        return true;  // the lost link's tones are on their way: the new release waits for them
    // Nothing may start a run, look for the analyzer or ask it for its settings meanwhile.
    TagSettingcheck = 0;
    Timers().KillTimer(TimerId::SettingCheck);
    KillPendingStartTimers(*this);
    g_bStartAfterConnect = 0;
    Timers().KillTimer(TimerId::scanCommtimer);
    m_release.waitEnded = false;
    m_release.stage = Confirmed;
    g_releaseReopened = false;
    ReachLostAnalyzer(*this);
    if (!TonesOffWanted(*this)) {
        FinishRelease(*this);
        return true;
    }
    Timers().SetTimer(TimerId::CloseZOL, kCloseZolPeriodMs);
    return true;
}

bool CKesmarFormView::LettingGo() const { return m_release.stage != None; }

bool CKesmarFormView::ReleaseUnderWay() const
{
    return m_release.stage == Confirmed || m_release.stage == Draining;
}

void CKesmarFormView::EndRelease()
{
    Timers().KillTimer(TimerId::CloseZOL);
    m_release = ReleaseState{};
}

void CKesmarFormView::EndReleaseWait()
{
    if (m_release.stage != Confirmed && m_release.stage != Draining)
        return;
    if (!g_releaseReopened && ReachLostAnalyzer(*this)) {
        g_releaseReopened = true;
        if (m_release.stage == Draining)
            QueueTonesOff(*this);  // what the lost port took counts for nothing
        return;
    }
    m_release.waitEnded = true;
}

void CKesmarFormView::OnExit()
{
    if (ReleaseUnderWay() && !m_release.forLinkLoss)
        return;  // the shut-down or a hand-over is under way
    const QString question = QString::fromUtf8(StartUpFinished(*this) ? kExitDisconnectQuestion : kExitQuestion);
    if (RunShown() || CalibrationShown(*this)) {
        // The refusal names what runs: a calibration is no measurement.
        const QString stop = QString::fromUtf8(FactorySequenceActive() ? FactorySequenceRefusal() : kStopFirstText);
        AfxMessageBox(QString::fromUtf8(kExitDisconnectQuestion) + (stop.startsWith(QLatin1Char('\n')) ? stop : QLatin1Char('\n') + stop));
        return;
    }
    if (MessageBoxWithCaption(this, question, QString::fromUtf8(kExitCaption), MB_YESNO) != IDYES)
        return;
    if (FrameSeam* frame = Frame())
        frame->CloseCalculators();
    CloseReceiverSessions();
    ReleaseAnalyzer([this] { CloseForExit(*this, true); });
}

void CKesmarFormView::ExitWithoutAsking()
{
    if (ReleaseUnderWay() && !m_release.forLinkLoss)
        return;  // the shut-down or a hand-over is under way and ends the program
    m_exitingUnasked = true;
    if (RunShown() || TagCalf1f2)
        StopMeas();
    StopFatigueTest();
    if (FrameSeam* frame = Frame())
        frame->CloseCalculators();
    CloseReceiverSessions();
    ReleaseAnalyzer([this] { CloseForExit(*this, false); });
}

void CKesmarFormView::OnCloseZolTimer()
{
    if (StillDraining(*this))
        return;
    Timers().KillTimer(TimerId::CloseZOL);
    FinishRelease(*this);
}
