// The analyzer's start-up dialogue: each stage queues its commands; the reply parser, the
// reply timer and the band set-up advance the stage and call DoInitPA again.
#include <QString>

#include "common/Calibration.h"
#include "common/DeviceCommandQueue.h"
#include "common/ExternalReceiver.h"
#include "common/FactorySequence.h"
#include "common/FrameSeam.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/ShellTypes.h"
#include "link/LinkView.h"
#include "link/Protocol.h"
#include "common/PanelTexts.h"
#include "measure/BandPlan.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"
#include "common/TextLookup.h"

namespace {

constexpr double kTableReadsAbove = 4.0;   // firmware with memory reads at stage 1
constexpr double kModelTypeAbove = 6.0;    // the model-type byte instead of the tables
constexpr double kDescriptionAbove = 6.19; // also the eleven description characters
constexpr int kDefaultImOrder = 3;
// Ticks of timer 24 (10 ms) that the dialogue waits for a band: the band-path reply has come
// before the wait begins, so a band that is not there after five seconds will not come.
constexpr int kBandWaitTicks = 500;
int g_bandWaitTicks = 0;
// The analyzer answered, but with a band path that no band of the program sets up (an unknown
// model, or a path without a set-up row): it stays usable for the bands any model may choose.
constexpr char kNoBandSetUpText[] = "分析仪 %1 的频带没有设置：请选择频带。";

using namespace Protocol;

// The part both dialogues share: the queue emptied, the band unknown, the pump running and
// "#SR" first, after the tones off when a tone may still be on from before a loss (what "#SR"
// does to the tones is not known).
void BeginDialogue(CKesmarFormView& view)
{
    g_bResetOnSst = 1;
    tagtemp = 0;
    view.tagCommPend = 0;
    ResetQueueKeepingStops();  // a stop's tones-off go out before the dialogue
    if (g_byTonesOnWire != 0)
        LinkView::QueueTonesOff();  // tones a lost run may have left on, before "#SR"
    // An initialisation still queued lost its end marker with the queue: it can no longer end
    // by itself, and the dialogue must not wait for its replies.
    g_bHwInitRunning = 0;
    EndFactorySequence(FactorySequence::HardwareInit);
    // The analyzer is found again: the wait for it to be powered again is over.
    g_bAwaitingRepower = 0;
    view.m_Band_sel = QString::fromUtf8(LinkView::kNoBandText);
    g_nSendTick = 1;
    view.Timers().SetTimer(TimerId::commsendTimer, LinkView::kSenderPeriodMs);
    view.m_replyFlag.clear();
}

// The port mode the frame holds (reflection while there is none): the dialogue puts the
// analyzer in it and says so in the settings status, so a start with the mode kept from an
// earlier run measures in the mode it shows.
bool FrameInTransmission()
{
    FrameSeam* frame = Frame();
    return frame && frame->Choice().m_reflTrans == PORT_TRANSMISSION;
}

void PushReads(int firstAddress, int lastAddress)
{
    for (int address = firstAddress; address <= lastAddress; ++address)
        PushCommand(PageByteReadCommand(address), address);
}

void QueueIdentity(CKesmarFormView& view)
{
    BeginDialogue(view);
    EqName.clear();
    PushCommand(kReset);
    DeviceSN = QString::fromLatin1(kInitialDeviceSN);
    PushCommand(kIdentity);
    FirmVersion = 0.0f;
}

// Returns false when nothing was queued.
bool QueueIdentityReads()
{
    if (!(FirmVersion > kTableReadsAbove))
        return false;
    if (FirmVersion > kModelTypeAbove) {
        PushCommand(PageByteReadCommand(kModelTypeAddress), Step::kModelType);
        if (FirmVersion > kDescriptionAbove)
            PushReads(kDescriptionFirstAddress, kDescriptionLastAddress);
    } else {
        PushCommand(TableReadCommand(kPageD, 'x'), Step::kTableX);
        PushCommand(TableReadCommand(kPageD, 'y'), Step::kTableY);
        PushCommand(TableReadCommand(kPageD, 't'), Step::kTableT);
    }
    return true;
}

void QueueReceiver(CKesmarFormView& view)
{
    if (g_nReceiverPort == RECEIVER_INTERNAL) {
        FrameSeam* frame = Frame();
        const int imType = frame ? frame->Choice().m_imType : IMTYPE_NONE;
        const bool order = imType >= IMTYPE_IM3 && imType <= IMTYPE_IM11;
        PushCommand(UseIdCommand(order ? 2 * imType + 1 : kDefaultImOrder));
    }
    g_bandWaitTicks = 0;
    view.Timers().SetTimer(TimerId::HardBandInitOn, LinkView::kBandInitPeriodMs);
}

void QueueStatus(CKesmarFormView& view)
{
    if (g_nInitialization > 0)
        LinkView::ShowGreenLamp(view);
    view.m_replyFlag.clear();
    if (g_isSWStart)
        PushReads(kSerialFirstAddress, kSerialLastAddress);
    g_bySstStatus = SstStatusForPortMode(kSstStartStatus, FrameInTransmission());
    PushCommand(StatusCommand(g_bySstStatus));
    ++g_init;
}

}  // namespace

void CKesmarFormView::DoInitPA()
{
    switch (g_init) {
    case 0:
        QueueIdentity(*this);
        break;
    case 1:
        // An analyzer whose firmware has nothing to read here goes on at once; the table
        // reads of firmware up to 6.0 advance when the reply timer has collected the last.
        if (!QueueIdentityReads()) {
            g_init = 2;
            DoInitPA();
        }
        break;
    case 2:
        // The analyzer is identified: whatever another program run left on (one that ended
        // while it could not reach the analyzer, or was killed) goes off before anything is set
        // up, since this run has not heard the analyzer switch its tones off.
        LinkView::QueueAllTonesOff();
        PushCommand(PortModeCommand(FrameInTransmission()));
        PushCommand(kBandPathQuery);
        break;
    case 3:
        QueueReceiver(*this);
        break;
    case 4:
        QueueStatus(*this);
        break;
    default:
        break;  // 5 waits for the last serial character; later stages belong to band set-ups
    }
}

int CKesmarFormView::InitPA()
{
    BeginDialogue(*this);
    PushCommand(kReset);
    g_init = 2;
    DoInitPA();
    return 1;
}

// The dialogue goes on to its status stage without a band set up, and says so; a start that
// waited for the band goes, since it has none to measure in.
void CKesmarFormView::EndDialogueWithoutBand()
{
    EndDialogueUnset();
    // Type bits that name no model leave the code empty: the description the panel shows names it.
    const QString known = !m_devType.isEmpty() ? m_devType : m_revdatastr_name.trimmed();
    const QString model = known.isEmpty() ? QStringLiteral("?") : known;
    AfxMessageBox(LookUpText(kNoBandSetUpText).arg(model));
}

void CKesmarFormView::OnHardBandInitTimer()
{
    if (m_Band_sel == QString::fromUtf8(LinkView::kNoBandText)) {
        if (++g_bandWaitTicks <= kBandWaitTicks)
            return;
        // No band the model table knows for the path: there will not be one.
        Timers().KillTimer(TimerId::HardBandInitOn);
        EndDialogueWithoutBand();
        return;
    }
    Timers().KillTimer(TimerId::HardBandInitOn);
    const int stage = g_init;
    HardBandInit();
    if (g_init != stage)
        return;
    // The set-up ended early: the dialogue would wait for ever. A band with a set-up row said
    // itself why (a tone power beyond its bound); only a band without one is told here.
    FrameSeam* frame = Frame();
    if (frame && FindBandSetup(frame->Choice().m_bandIndex))
        EndDialogueUnset();
    else
        EndDialogueWithoutBand();
}

void CKesmarFormView::EndDialogueUnset()
{
    LinkView::DropWaitingStart(*this);
    ++g_init;
    DoInitPA();
}
