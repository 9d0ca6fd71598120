// The command pump and the sender: the one place where queued commands reach the port.
#include <QString>

#include "common/Calibration.h"
#include "common/DeviceCommandQueue.h"
#include "common/ExternalReceiver.h"
#include "common/FactorySequence.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/PanelTexts.h"
#include "common/ReportTexts.h"
#include "common/RunClock.h"
#include "common/TraceOut.h"
#include "link/LinkView.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"

namespace {

constexpr int kReportBandModelEntry = 12;  // report text holding the band and the model
constexpr char kInitFinishedLog[] = "Initialize finished.";
constexpr char kInitFailedLog[] = "初始化已停止：%1。\r\n之后没有再写入任何值，请检查后重新初始化。";
constexpr char kInitLostLog[] = "初始化已停止：分析仪不再应答。\r\n请检查连接后重新初始化。";
constexpr char kByteArrayCaption[] = "提示";
constexpr char kByteArrayMessage[] = "erro";
constexpr char kRunStartTwoTone[] = "#M2T1";
constexpr char kRunStartToneA[] = "#SPA1";

// "#WAITE0" and "#WAITE1" switch the input mode, the plain "#WAITE" is an empty step;
// none of them is written or awaited, and the in-flight slots stay as they are.
bool HandleWaitStep(CKesmarFormView& view, Protocol::Pseudo pseudo)
{
    switch (pseudo) {
    case Protocol::Pseudo::SwitchBinary:
        LinkView::ReopenPortIfOpen(view, CMSComm::kInputModeBinary);
        break;
    case Protocol::Pseudo::SwitchText:
        LinkView::ReopenPortIfOpen(view, CMSComm::kInputModeText);
        break;
    case Protocol::Pseudo::Empty:
        break;
    default:
        return false;
    }
    RemoveHead();
    return true;
}

void AddSerialToReport()
{
    QString& text = g_strReport[kReportBandModelEntry];
    if (!text.contains(DeviceSN))
        text += DeviceSN;
}

// "#NULL" ends a sequence. At the end of the hardware initialisation the analyzer must be
// powered again: the queue and the pump stop before the message is shown, so that nothing
// is sent from the nested loop of the box.
void HandleEndMarker(CKesmarFormView& view)
{
    TakeHead();
    LinkView::EndReplyWait(view);
    if (!g_bHwInitRunning)
        return;
    g_bHwInitRunning = 0;
    const bool lost = FactorySequenceLostAnalyzer();
    EndFactorySequence(FactorySequence::HardwareInit);
    if (lost) {
        // Nothing was sent after the loss; the port is looked for again.
        view.m_hwInitLog = Tr(kInitLostLog);
        view.UpdateData(false);
        AfxMessageBox(view.m_hwInitLog);
        view.Timers().SetTimer(TimerId::scanCommtimer, LinkView::kScanPeriodMs);
        return;
    }
    if (const QString failure = FactorySequenceFailure(); !failure.isEmpty()) {
        // Part of the table may not have been written: no restart is asked for.
        view.m_hwInitLog = Tr(kInitFailedLog).arg(failure);
        view.UpdateData(false);  // the log shows the end before the box asks for anything
        AfxMessageBox(view.m_hwInitLog);
        return;
    }
    view.m_hwInitLog = QString::fromLatin1(kInitFinishedLog);
    view.UpdateData(false);
    EmptyCommandQueue();
    view.Timers().KillTimer(TimerId::commsendTimer);
    g_bAwaitingRepower = 1;
    AfxMessageBox(QString::fromUtf8(kRepowerFirstText));
    view.m_revdatastr.clear();
    LinkView::EndReplyWait(view);
    view.Timers().SetTimer(TimerId::Repowertimer, LinkView::kRepowerPeriodMs);
}

// The data bytes the sender puts behind a memory write, and what they add to its reply.
QByteArray MemoryWriteData(CKesmarFormView& view, const QByteArray& sent, int code, int& addedLength)
{
    const std::optional<Protocol::WriteDataRule> rule = Protocol::MemoryWriteRule(sent, code);
    if (!rule)
        return {};
    const QByteArray bytes = Protocol::MemoryWriteBytes(
        *rule, std::span<const std::uint8_t>(g_byCalTable, kCalTableBytes),
        std::span<const std::uint8_t>(g_byRxCal, kRxCalBytes), view.m_eepromValue);
    if (bytes.size() != rule->count)
        MessageBoxWithCaption(&view, QString::fromLatin1(kByteArrayMessage),
                              QString::fromUtf8(kByteArrayCaption));
    addedLength = rule->addedLength;
    return bytes;
}

void SendCommand(CKesmarFormView& view)
{
    QByteArray text = CommSendCmd[0];
    const bool raw = CommSendRaw[0] != 0;
    if (g_nSendTick == 1)
        g_nSendTick = LinkView::TickCount();

    const int code = Protocol::InFlightStepCode(tagSend[0]);
    tagSend[0] = code;
    if (!raw)
        text = Protocol::WithTablePage(text, FirmVersion);
    int addedLength = 0;
    const QByteArray data = !raw && text.contains(Protocol::kMemoryWrite) ? MemoryWriteData(view, text, code, addedLength)
                                                                         : QByteArray();
    // A memory command's reply repeats it whole, its data bytes included.
    const QByteArray memoryEcho = Protocol::MemoryEcho(text + data);
    TagCurrentCommand = memoryEcho.isEmpty() ? Protocol::ExpectedEcho(text) : memoryEcho;
    view.tagCommPend = Protocol::ExpectedReplyLength(text, code, g_bHwInitRunning != 0) + addedLength;
    if (LinkView::FactoryEchoAwaited(code))
        LinkView::BeginFactoryReply(text + data);

    // A piece of an earlier reply that came after its time-out would be taken as this read's
    // answer: the buffer starts empty, as the port's mode switch leaves it.
    if (Protocol::CollectedByReplyTimer(code))
        view.m_MSComm.SetInBufferCount(0);

    TakeHead();
    LinkView::AwaitLevel(view, code);
    TagWaitTimerIsKilled = 0;
    view.Timers().SetTimer(TimerId::WaitCommTimer, LinkView::kReplyTimerMs);

    // A closed port writes nothing; the command still counts as sent, so that the reply
    // time-out decides what happens next instead of a wait without end.
    if (view.m_MSComm.Output(text)) {
        LinkView::NoteToneWritten(text);
        if (TagCalf1f2 || g_bHwInitRunning)
            g_bTonePowersDue = 1;
    } else {
        TraceOut("port closed: %s counts as sent\n", text.constData());
        LinkView::DropSequenceOfLostAnalyzer();
    }
    if (!data.isEmpty())
        view.m_MSComm.Output(data);
    view.m_MSComm.Output(QByteArray(1, Protocol::kCommandEnd));
}

struct ToneSwitch {
    const char* on;
    const char* off;
    unsigned char bit;
};
constexpr ToneSwitch kToneSwitches[] = {
    {"#M2T1", "#M2T0", kToneTwoTone},
    {"#SPA1", "#SPA0", kToneA},
    {"#SPB1", "#SPB0", kToneB},
};

}  // namespace

void LinkView::NoteToneWritten(const QByteArray& text)
{
    for (const ToneSwitch& tone : kToneSwitches)
        if (text == tone.on)
            g_byTonesOnWire |= tone.bit;
    // Whoever wrote it (a band set-up, a dialog, the service console), the power command is the
    // one the tone last had; the run start compares it with the band's.
    const char* const powers[kTonePowerSlots] = {Protocol::kPowerA, Protocol::kPowerB};
    for (int tone = 0; tone < kTonePowerSlots; ++tone)
        if (text.startsWith(powers[tone]) && !text.endsWith('?'))
            g_strTonePowerWritten[tone] = text;
    if (text == kRunStartTwoTone)
        RunClock::Restart();  // a run's time is the time its tones are on
}

void LinkView::NoteToneAnswered(const QByteArray& echo)
{
    for (const ToneSwitch& tone : kToneSwitches)
        if (echo == Protocol::ExpectedEcho(tone.off))
            g_byTonesOnWire &= static_cast<unsigned char>(~tone.bit);
}

void LinkView::QueueTonesOff()
{
    if (g_byTonesOnWire & kToneTwoTone)
        PushCommand("#M2T0");
    PushCommand("#SPA0");
    PushCommand("#SPB0");
}

void LinkView::QueueAllTonesOff()
{
    PushCommand("#M2T0");
    PushCommand("#SPA0");
    PushCommand("#SPB0");
}

void CKesmarFormView::CommandPumpTick()
{
    // The calibration read-back holds commands that carry a point while it probes the power
    // sensor.
    if (fim[kInFlightFimSlot] > 0.0f && SensorProbing())
        return;
    if (tagCommPend != 0 || CommSendPoint <= 0)
        return;
    m_consoleReply.clear();
    CommSend();
}

void CKesmarFormView::CommSend()
{
    if (CommSendPoint <= 0)
        return;
    if (g_bHwInitRunning)
        m_hwInitLog += QLatin1Char('.');

    const QByteArray head = CommSendCmd[0];
    const bool raw = CommSendRaw[0] != 0;
    const Protocol::Pseudo pseudo = raw ? Protocol::Pseudo::None : Protocol::PseudoCommand(head);
    if (HandleWaitStep(*this, pseudo))
        return;
    if (head == kRunStartTwoTone || head == kRunStartToneA)
        AddSerialToReport();
    if (tagSend[0] == Protocol::Step::kTableX && !g_bHwInitRunning)
        LinkView::ReopenPortIfOpen(*this, CMSComm::kInputModeBinary);
    if (pseudo == Protocol::Pseudo::EndMarker) {
        HandleEndMarker(*this);
        return;
    }
    SendCommand(*this);
}
