// The program's exit: refused while a run or a calibration shows, confirmed by the operator,
// then the shut-down timer switches the tones off through the queue, waits (a bounded time)
// for the analyzer to take the commands, closes the port and quits with code 16.
#include <QString>

#include "common/DeviceCommandQueue.h"
#include "common/FrameSeam.h"
#include "common/InstrumentLinkState.h"
#include "common/PanelTexts.h"
#include "common/TraceOut.h"
#include "measure/CKesmarFormView.h"
#include "measure/RunSteps.h"
#include "platform/MessageBoxes.h"
#include "platform/Skin.h"

namespace {

using namespace RunSteps;

constexpr char kExitQuestion[] = "你想退出 ZOL 吗？";
constexpr char kExitDisconnectQuestion[] = "你想退出 ZOL 并断开与所有设备的连接吗？";
constexpr char kExitCaption[] = "退出系统";
constexpr char kCannotClose[] = "不能关闭设备，请检查设备是否在工作！";
// The analyzer gets ten seconds to take the last commands: its own reply time-out gives it up
// after five, so only a link that keeps finding new work is cut short.
constexpr int kMaxDrainTicks = 50;

// Confirmed: the first tick of the shut-down queues the tones off; Draining: it waits.
enum class ShutDown { Confirmed, Draining };
ShutDown g_shutDown = ShutDown::Confirmed;
int g_drainTicks = 0;

bool StartUpFinished(const CKesmarFormView& view)
{
    const QWidget* unlit = view.Control(IDC_LAMP_UNLIT);
    return !unlit || unlit->isHidden();
}

bool CalibrationShown(const CKesmarFormView& view)
{
    return view.ControlCaption(IDC_CAL_START) != QString::fromUtf8(kCalibrationIdleText);
}

// True while the shut-down still waits for the analyzer.
bool StillDraining(CKesmarFormView& view)
{
    if (!StartUpFinished(view) || !view.m_MSComm.GetPortOpen())
        return false;
    if (g_shutDown == ShutDown::Confirmed) {
        Queue("#SPB0");
        Queue("#SPA0");
        g_shutDown = ShutDown::Draining;
        g_drainTicks = 0;
        return true;
    }
    // The last command's reply is awaited too, so that the tones are off before the port goes.
    if (CommSendPoint == 0 && view.tagCommPend == 0)
        return false;
    if (++g_drainTicks <= kMaxDrainTicks)
        return true;
    TraceOut("shut-down: %d commands still queued, the port closes all the same\n", CommSendPoint);
    return false;
}

}  // namespace

void CKesmarFormView::OnExit()
{
    if (Timers().IsRunning(TimerId::CloseZOL))
        return;  // the shut-down is under way
    const QString question = QString::fromUtf8(StartUpFinished(*this) ? kExitDisconnectQuestion : kExitQuestion);
    if (RunShown() || CalibrationShown(*this)) {
        AfxMessageBox(QString::fromUtf8(kExitDisconnectQuestion) + QString::fromUtf8(kStopFirstText));
        return;
    }
    if (MessageBoxWithCaption(this, question, QString::fromUtf8(kExitCaption), MB_YESNO) != IDYES)
        return;
    TagSettingcheck = 0;
    Timers().KillTimer(TimerId::SettingCheck);
    // Nothing may start a run while the program goes.
    KillPendingStartTimers(*this);
    g_bStartAfterConnect = 0;
    if (FrameSeam* frame = Frame())
        frame->CloseCalculators();
    CloseReceiverSessions();
    g_shutDown = ShutDown::Confirmed;
    Timers().SetTimer(TimerId::CloseZOL, kCloseZolPeriodMs);
}

void CKesmarFormView::OnCloseZolTimer()
{
    if (StillDraining(*this))
        return;
    Timers().KillTimer(TimerId::CloseZOL);
    if (!m_MSComm.GetPortOpen())
        AfxMessageBox(QString::fromUtf8(kCannotClose));
    Timers().KillTimer(TimerId::commsendTimer);
    if (m_MSComm.GetPortOpen())
        m_MSComm.SetPortOpen(false);
    ExitSkin();
    QuitProgram();
    if (FrameSeam* frame = Frame())
        frame->DeleteCalculatorCopy();
}
