// The reply timer (timer 10) and the re-power question (timer 31). No command is ever sent
// twice: a reply that does not come either ends quietly or leads to a new port scan.
#include <QString>

#include <algorithm>

#include "common/Calibration.h"
#include "common/DeviceCommandQueue.h"
#include "common/FactorySequence.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/RunResults.h"
#include "common/SettingFiles.h"
#include "common/TraceOut.h"
#include "link/LinkView.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"

namespace {

using namespace Protocol;

constexpr int kCollectTick = 2;    // line-end and binary replies are collected at this tick
constexpr int kSerialDigits = 5;
constexpr char kReadBackLost[] = "读出已停止：分析仪不再应答。\r\n请检查连接后重新读出。";
constexpr char kRepowerQuestion[] = "设备已经重启？";
constexpr char kRepowerCaption[] = "重启设备";

bool g_inWaitCommTimer = false;  // a message box of the branch must not let it run again
bool g_inRepowerTimer = false;

void StopReplyTimer(CKesmarFormView& view)
{
    view.Timers().KillTimer(TimerId::WaitCommTimer);
    TagWaitTimerIsKilled = 1;
    view.tagCommPend = 0;
    tagtemp = 0;
}

void StopLinkForScan(CKesmarFormView& view)
{
    EmptyCommandQueue();
    view.Timers().KillTimer(TimerId::commsendTimer);
    view.Timers().SetTimer(TimerId::scanCommtimer, LinkView::kScanPeriodMs);
}

// The analyzer is lost: the link stops and the port is scanned again every two seconds.
// CommPendCt keeps its count for the scan. While a tone may still be on and the port is open,
// the analyzer is let go first: what is queued (a stopped run's end commands) and the tones
// off go out, each given its whole reply time, and the scan follows. A command that gets no
// reply while the analyzer is let go only ends its own wait: the next one still goes out,
// within the release's bound.
void GiveUp(CKesmarFormView& view)
{
    view.Timers().KillTimer(TimerId::SettingCheck);
    TagSettingcheck = 0;
    g_bySstStatus &= static_cast<unsigned char>(~kSstSelfSweep);
    if (view.LettingGo()) {
        CommPendCt = 0;
        return;
    }
    if (g_byTonesOnWire != 0 && view.m_MSComm.GetPortOpen()) {
        const int silentTicks = CommPendCt;
        CommPendCt = 0;
        const bool released = view.ReleaseAnalyzer([&view, silentTicks] {
            view.EndRelease();
            CommPendCt = std::max(CommPendCt, silentTicks);
            StopLinkForScan(view);
        }, true);
        if (released)
            return;
        CommPendCt = silentTicks;
    }
    StopLinkForScan(view);
}

std::optional<std::uint8_t> FirstDataByte(CKesmarFormView& view)
{
    const QByteArray reply = view.m_MSComm.GetInput();
    // The byte counts only after the echo of the read that asked for it.
    const std::optional<std::uint8_t> byte = ByteAfterEcho(reply, TagCurrentCommand);
    if (!byte)
        TraceOut("binary reply of %d bytes has no data byte\n", static_cast<int>(reply.size()));
    return byte;
}

void TakeTableX(std::uint8_t b) { DeviceSN = QString::number(int(b) * 256); }

void TakeTableY(CKesmarFormView& view, std::uint8_t b)
{
    DeviceSN = QString::number(LeadingInt(DeviceSN.toLatin1()) + int(b))
                   .rightJustified(kSerialDigits, QLatin1Char('0'));
    view.m_devSN = DeviceSN;
}

// Returns false when the analyzer was given up.
bool CollectReply(CKesmarFormView& view, int code)
{
    switch (code) {
    case Step::kTableX:
        if (const auto b = FirstDataByte(view))
            TakeTableX(*b);
        break;
    case Step::kTableY:
        if (const auto b = FirstDataByte(view))
            TakeTableY(view, *b);
        break;
    case Step::kTableT:
        if (const auto b = FirstDataByte(view))
            g_hwVariant = *b & 1;
        LinkView::ReopenPortIfOpen(view, CMSComm::kInputModeText);
        // The last table read of the start-up moves the dialogue on.
        if (g_init == 1) {
            ++g_init;
            view.DoInitPA();
        }
        break;
    default:
        if (code == Step::kModelType || (code >= Step::kSerialFirst && code <= Step::kDescriptionLast))
            break;
        if (TagSettingcheck && !TagCalf1f2) {
            StopReplyTimer(view);
            view.m_revdatastr.clear();
            GiveUp(view);
            return false;
        }
        break;
    }
    return true;
}

void CollectAtSecondTick(CKesmarFormView& view)
{
    if (view.m_MSComm.GetPortOpen() && !CollectReply(view, tagSend[kInFlightCodeSlot]))
        return;
    CommPendCt = 0;
    StopReplyTimer(view);
    view.UpdateData(false);
}

void GiveUpAfterSilence(CKesmarFormView& view)
{
    LinkView::EndLevelWait(view);
    view.m_revdatastr.clear();
    StopReplyTimer(view);
    LinkView::SettleSetup(view, SetupAnswer::Silent);
    LinkView::DropSequenceOfLostAnalyzer();
    // A power calibration goes on with its next command, which finds the loss noted; a
    // read-back ends as a run does, and says so.
    const bool readBack = ActiveFactorySequence() == FactorySequence::ReadBack;
    if (TagCalf1f2 && !readBack) {
        CommPendCt = 0;
        return;
    }
    if (LinkView::RunGoing(view))
        view.StopMeasOnLinkLoss(RunBreak::AnalyzerSilent);
    GiveUp(view);
    view.EndFatigueTestOnLoss();
    LinkView::EndDetectorReadingsOnLoss();
    if (readBack)
        AfxMessageBox(Tr(kReadBackLost));
}

// The echo came but the reply never reached its length: the analyzer answered, so the
// wait ends quietly and the next command goes out.
void EndIncompleteReply(CKesmarFormView& view)
{
    TraceOut("incomplete reply dropped: %s\n", view.m_revdatastr.toLatin1().constData());
    LinkView::EndLevelWait(view);
    view.m_revdatastr.clear();
    CommPendCt = 0;
    StopReplyTimer(view);
    view.UpdateData(false);
}

}  // namespace

void CKesmarFormView::OnWaitCommTimer()
{
    ReentryGuard guard(g_inWaitCommTimer);
    if (!guard)
        return;
    ++CommPendCt;
    if (CommPendCt == kCollectTick && LinkView::FactoryEchoAwaited(tagSend[kInFlightCodeSlot]))
        LinkView::EndFactoryReplyWait(*this);
    else if (CommPendCt == kCollectTick && tagCommPend >= kUntilLineEnd)
        CollectAtSecondTick(*this);
    else if (CommPendCt > LinkView::kSilentTicks)
        GiveUpAfterSilence(*this);
    else if (TagWaitTimerIsKilled && tagCommPend > 0 && CommPendCt >= kCollectTick)
        EndIncompleteReply(*this);
}

void CKesmarFormView::OnRepowerTimer()
{
    ReentryGuard guard(g_inRepowerTimer);
    if (!guard)
        return;
    Timers().KillTimer(TimerId::Repowertimer);
    const int answer = MessageBoxWithCaption(this, QString::fromUtf8(kRepowerQuestion),
                                             QString::fromUtf8(kRepowerCaption), MB_YESNO);
    if (answer != IDYES) {
        Timers().SetTimer(TimerId::Repowertimer, LinkView::kRepowerPeriodMs);
        return;
    }
    m_hwInitLog.clear();
    Timers().KillTimer(TimerId::WaitCommTimer);
    Timers().KillTimer(TimerId::commsendTimer);
    Timers().KillTimer(TimerId::SettingCheck);
    TagSettingcheck = 0;
    // The re-powered analyzer carries what the initialisation wrote: the connection found
    // next reads its identity and serial number again, as a first connection does.
    g_isSWStart = 1;
    m_devSN.clear();
    UpdateData(false);
    Timers().SetTimer(TimerId::scanCommtimer, LinkView::kScanPeriodMs);
}
