// The reply handling: a command sent (the port closed, so it only counts as sent), then the
// pieces of its reply as the port reports them to OnComm, with reply-timer ticks between and
// after them, for text and binary replies, at any stage of the start-up dialogue.
#include "fuzz/FrameForFuzz.h"
#include "fuzz/FuzzSupport.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"
#include "platform/TimerHub.h"
#include "shell/CMainFrame.h"
#include "tests/support/LinkRecords.h"

#include <iterator>

namespace {

struct Sent {
    QByteArray command;
    int code;
};

const Sent kCommands[] = {
    {"#IDN?", 0},
    {"#SR", 0},
    {"#RBSRE,125,0,095", Protocol::Step::kModelType},
    {"#RBSRE,125,0,200", Protocol::Step::kSerialFirst},
    {"#RBSRE,125,0,210", Protocol::Step::kSerialLast},
    {"#RBSRE,125,0,221", Protocol::Step::kDescriptionLast},
    {"$RBSREdx0", Protocol::Step::kTableX},
    {"$RBSREdy0", Protocol::Step::kTableY},
    {"$RBSREdt0", Protocol::Step::kTableT},
    {Protocol::MemoryReadCommand('d', 0x41), Protocol::Step::kEepromByte},
    {"#IMP?", Protocol::Step::kShownLevel},
    {"#IMP?", Protocol::Step::kFixedLevel},
    {"#IMP?", Protocol::Step::kSweepUpLevel},
    {"#SST?", 0},
    {"#SAB?", 0},
    {"#SPWA00430", 0},
    {"#SFA08690", 0},
    {"#M2T1", 0},
    {"#RECUT1", 0},
    {"#WBSRE", Protocol::Step::kCalWriteX},
    {"#RXCAL", Protocol::Step::kRxCalLow},
};

const float kFirmware[] = {0.0f, 1.0f, 4.0f, 4.5f, 5.6f, 6.0f, 6.1f, 6.2f};


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMainFrame& frame = FuzzSupport::Frame();
    CKesmarFormView& view = *frame.GetActiveView();
    if (size < 3)
        return 0;
    ResetLinkRecords();
    MessageBoxScript::Clear();
    view.m_revdatastr.clear();
    view.m_devSN.clear();

    // Byte 0: the command; byte 1: dialogue stage and flags; byte 2: firmware and tick plan.
    const Sent& sent = kCommands[data[0] % std::size(kCommands)];
    g_init = data[1] & 0x07;
    g_bHwInitRunning = (data[1] >> 3) & 1;
    TagSettingcheck = (data[1] >> 4) & 1;
    g_isSWStart = (data[1] >> 5) & 1;
    TagCalf1f2 = (data[1] >> 6) & 1;
    FirmVersion = kFirmware[data[2] % std::size(kFirmware)];
    const unsigned ticksBetween = (data[2] >> 3) & 0x03;
    const unsigned ticksAfter = (data[2] >> 5) & 0x07;

    view.m_MSComm.SetInputMode(Protocol::CollectedByReplyTimer(sent.code) ? CMSComm::kInputModeBinary
                                                                          : CMSComm::kInputModeText);
    PushCommand(sent.command, sent.code);
    view.CommSend();

    // The rest: pieces, each led by its length (1 to 32 bytes).
    for (std::size_t at = 3; at < size;) {
        const std::size_t length = std::min<std::size_t>(data[at] % 32 + 1, size - at - 1);
        ++at;
        view.m_MSComm.ReceiveForTest(FuzzSupport::Bytes(data + at, length));
        view.OnComm();
        at += length;
        for (unsigned t = 0; t < ticksBetween; ++t)
            view.OnTimer(TimerId::WaitCommTimer);
    }
    for (unsigned t = 0; t < ticksAfter; ++t)
        view.OnTimer(TimerId::WaitCommTimer);
    view.m_MSComm.GetInput();  // nothing left for the next input
    EmptyCommandQueue();
    return 0;
}
