// The factory tools' commands that count only when the analyzer echoes them: the power
// calibration's point writes, the detector calibration's writes, the EEPROM byte and every
// command of the hardware initialisation. The reply must repeat the command as it went out
// (page, address and data bytes of a memory command, the byte a read returns after them); a
// refusal, another reply or none at all stops what the command belongs to at once: nothing
// more of it is written, and the technician is told which command failed and what came back.
#include <QString>
#include <QTimer>

#include <algorithm>

#include "common/Calibration.h"
#include "common/DeviceCommandQueue.h"
#include "common/FactorySequence.h"
#include "common/InstrumentLinkState.h"
#include "common/RunResults.h"
#include "common/SettingFiles.h"
#include "link/LinkView.h"
#include "link/Protocol.h"
#include "measure/CKesmarFormView.h"
#include "platform/MessageBoxes.h"
#include "platform/Translate.h"

namespace {

using namespace Protocol;

constexpr char kRxCalDoneMessage[] = "Calibration finished. \r\nRe-power your equipment.";
constexpr char kSilentReason[] = "分析仪没有应答";
constexpr char kReplyReason[] = "分析仪应答“%1”，不是该命令的回显";
constexpr char kWriteNamed[] = "页 %1、地址 %2 写入 %3";
constexpr char kReadNamed[] = "页 %1、地址 %2 的读取";
constexpr char kCommandNamed[] = "命令 %1";
constexpr char kEepromFailed[] = "EEPROM 访问失败：%1：%2。";
constexpr char kDetectorFailed[] = "接收机校准已停止：%1：%2。\r\n之后没有再写入任何值，请重新写入。";
constexpr char kFailureLine[] = "%1：%2";
constexpr char kReadingLost[] = "接收机校准：%1 的读数没有完成，分析仪不再应答。\r\n请检查连接后重新读数。";
constexpr char kReadingOfRefusedTones[] = "接收机校准：%1 的读数无效，分析仪没有接受 f1 和 f2 的频率。\r\n请检查后重新读数。";
constexpr char kReadingGarbled[] = "接收机校准：%1 的读数无效，分析仪应答“%2”。\r\n请检查后重新读数。";
constexpr int kAdcDigits = 5;

constexpr int kPageIndex = 5;     // of an echo: "RBSxE" + page + address + data
constexpr int kAddressIndex = 6;
constexpr int kValueIndex = 7;
constexpr int kShownReplyChars = 40;
constexpr unsigned char kOptionNoPaCheck = 0x10;
constexpr unsigned char kOptionLevelDetector = 0x20;
constexpr unsigned char kOptionSwitchMatrix = 0x40;
constexpr char kOptionTable = '_';

QByteArray g_reply;  // what arrived for the command in flight
QByteArray g_sent;   // the command in flight as it went out, its data bytes included

bool IsDetectorWrite(int code) { return code >= Step::kRxCalHigh && code <= Step::kRxCalC; }
bool IsPointWrite(int code) { return code == Step::kCalWriteX || code == Step::kCalWriteY; }

QString Number(char byte) { return QString::number(static_cast<unsigned char>(byte)); }

// The command as the technician reads it: the page, address and value of a memory command,
// the text of any other.
QString CommandName()
{
    const QByteArray echo = TagCurrentCommand;
    const bool write = echo.startsWith(kWriteName) && echo.size() > kValueIndex;
    if ((write || echo.startsWith(kReadName)) && g_sent.startsWith('$') && echo.size() > kAddressIndex) {
        const QString page = Number(echo[kPageIndex]);
        const QString address = Number(echo[kAddressIndex]);
        if (write)
            return Tr(kWriteNamed).arg(page, address, Number(echo[kValueIndex]));
        return Tr(kReadNamed).arg(page, address);
    }
    QString text = QString::fromLatin1(g_sent);
    text.remove(QLatin1Char(char(kCommandEnd)));
    return Tr(kCommandNamed).arg(text);
}

// A reply as the technician reads it: its printable characters, the others as hex codes, no
// line ends.
QString ShownReply(const QByteArray& reply)
{
    QString shown;
    for (char c : reply.left(kShownReplyChars)) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7f)
            shown += QLatin1Char(c);
        else if (u != '\r' && u != '\n')
            shown += QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0'));
    }
    return shown;
}

QString Reason(const QByteArray& reply)
{
    if (reply.isEmpty())
        return Tr(kSilentReason);
    return Tr(kReplyReason).arg(ShownReply(reply));
}

bool FiveDigits(const QByteArray& text)
{
    return text.size() == kAdcDigits
           && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

unsigned char MergedOptionByte(const HwInitOptions& options, unsigned char byte)
{
    const auto set = [&byte](unsigned char bit, bool on) {
        byte = on ? (byte | bit) : (byte & static_cast<unsigned char>(~bit));
    };
    set(kOptionNoPaCheck, !options.paErrorCheck);
    set(kOptionLevelDetector, options.levelDetector);
    set(kOptionSwitchMatrix, options.switchMatrix);
    return byte;
}

// The option byte the hardware initialisation read back: merged with the check boxes as they
// stood at its start and written back before anything else still queued (the sequence's
// "#NULL" would otherwise end it first).
void TakeOptionByte(std::uint8_t read)
{
    const QByteArray echo = TagCurrentCommand;
    if (!echo.startsWith(kReadName) || echo.size() <= kAddressIndex || echo[kAddressIndex] != kOptionTable)
        return;
    if (g_byCalTable[0] != 0)
        return;
    g_byCalTable[0] = MergedOptionByte(g_hwInitOptions, read);
    PushCommandFront(QByteArray(kMemoryWrite) + echo[kPageIndex] + kOptionTable);
}

// The detector's writes still queued behind the failed one, with the port switches between them.
void DropDetectorWrites()
{
    while (CommSendPoint > 0 && (IsDetectorWrite(tagSend[0]) || PseudoCommand(CommSendCmd[0]) == Pseudo::SwitchBinary
                                 || PseudoCommand(CommSendCmd[0]) == Pseudo::SwitchText
                                 || PseudoCommand(CommSendCmd[0]) == Pseudo::Empty))
        RemoveHead();
}

void Answered(CKesmarFormView& view, int code, std::uint8_t after)
{
    if (g_bHwInitRunning) {
        TakeOptionByte(after);
        return;
    }
    if (code == Step::kCalWriteY || code == Step::kEepromByte)
        LinkView::ReopenPortIfOpen(view, CMSComm::kInputModeText);
    if (code == Step::kEepromByte) {
        const bool read = TagCurrentCommand.startsWith(kReadName);
        view.m_eepromValue = read ? after : static_cast<std::uint8_t>(TagCurrentCommand[kValueIndex]);
    } else if (code == Step::kRxCalLow) {
        view.UpdateData(false);
        AfxMessageBox(QString::fromLatin1(kRxCalDoneMessage));
    }
}

void Failed(CKesmarFormView& view, int code)
{
    const QString name = CommandName();
    const QString reason = Reason(g_reply);
    const bool silent = g_reply.isEmpty();
    if (g_bHwInitRunning || IsPointWrite(code)) {
        // The sequence ends itself at its next step and names what failed.
        if (silent) {
            LinkView::DropSequenceOfLostAnalyzer();
        } else if (NoteSequenceCommandFailed(Tr(kFailureLine).arg(name, reason))) {
            ClearQueuedCommands();
            if (g_bHwInitRunning)
                PushCommand(kEndMarker);
        }
        if (IsPointWrite(code))
            LinkView::ReopenPortIfOpen(view, CMSComm::kInputModeText);
        return;
    }
    LinkView::ReopenPortIfOpen(view, CMSComm::kInputModeText);
    if (IsDetectorWrite(code)) {
        DropDetectorWrites();
        view.UpdateData(false);
        AfxMessageBox(Tr(kDetectorFailed).arg(name, reason));
    } else {
        view.UpdateData(false);
        AfxMessageBox(Tr(kEepromFailed).arg(name, reason));
    }
}

// The exchange is over, answered or not; what it belonged to goes on or stops.
void Judge(CKesmarFormView& view, bool final)
{
    const int code = tagSend[kInFlightCodeSlot];
    const std::optional<std::uint8_t> after = ByteAfterEcho(g_reply, TagCurrentCommand);
    if (!after && !final && ErrorReplyStatus(g_reply) == 0)
        return;  // the echo may still be on its way
    LinkView::EndReplyWait(view);
    view.m_revdatastr.clear();
    if (after)
        Answered(view, code, *after);
    else
        Failed(view, code);
    g_reply.clear();
    view.UpdateData(false);
}

}  // namespace

namespace LinkView {

bool FactoryEchoAwaited(int inFlightCode)
{
    return g_bHwInitRunning || IsPointWrite(inFlightCode) || IsDetectorWrite(inFlightCode)
           || inFlightCode == Step::kEepromByte;
}

void BeginFactoryReply(const QByteArray& sent)
{
    g_sent = sent;
    g_reply.clear();
}

void TakeFactoryReplyPiece(CKesmarFormView& view)
{
    const QByteArray bytes = view.m_MSComm.GetInput();
    if (g_bShowRawReply)
        view.m_consoleReply += QString::fromLatin1(bytes);
    if (view.tagCommPend == 0)
        return;  // the rest of a reply already judged
    g_reply += bytes;
    Judge(view, false);
}

void EndDetectorReadingsOnLoss()
{
    for (auto [reading, level] : {std::pair{&g_nAdcVolt50, "-50dBm"}, std::pair{&g_nAdcVolt80, "-80dBm"}}) {
        if (*reading != -1)
            continue;
        *reading = 0;  // no reading is on its way any more
        AfxMessageBox(Tr(kReadingLost).arg(QString::fromLatin1(level)));
    }
}

void JudgeCalibrationReply(const QByteArray& reply)
{
    if (ActiveFactorySequence() != FactorySequence::PowerCalibration || reply.contains(TagCurrentCommand))
        return;
    const QString name = Tr(kCommandNamed).arg(QLatin1Char('#') + QString::fromLatin1(TagCurrentCommand));
    NoteCalibrationSettingFailed(Tr(kFailureLine).arg(name, Reason(reply)));
}

bool DetectorReadingInFlight()
{
    const int code = tagSend[kInFlightCodeSlot];
    return code == Step::kAdcVolt50 || code == Step::kAdcVolt80;
}

void TakeDetectorReading(CKesmarFormView& view, const QByteArray& reply, const QByteArray& digits)
{
    const int code = tagSend[kInFlightCodeSlot];
    const bool volt80 = code == Step::kAdcVolt80 || (code != Step::kAdcVolt50 && g_nAdcVolt50 != -1);
    int& reading = volt80 ? g_nAdcVolt80 : g_nAdcVolt50;
    // A reading taken while the analyzer stands refused on a tone frequency is not at the
    // frequency the generator feeds; a reply cut short or garbled is no reading at all.
    // Either would be written into the table as the detector's slope and intercept.
    const bool tonesRefused = ToneFrequencyRefused();
    if (!tonesRefused && FiveDigits(digits)) {
        reading = LeadingInt(digits);
        return;
    }
    reading = 0;
    const QString level = QString::fromLatin1(volt80 ? "-80dBm" : "-50dBm");
    const QString message = tonesRefused ? Tr(kReadingOfRefusedTones).arg(level)
                                         : Tr(kReadingGarbled).arg(level, ShownReply(reply));
    // Told once the reply's handling is over: a box opened inside it would wait with the
    // reply still pending.
    QTimer::singleShot(0, &view, [message] { AfxMessageBox(message); });
}

void EndFactoryReplyWait(CKesmarFormView& view)
{
    g_reply += view.m_MSComm.GetInput();
    Judge(view, true);
}

}  // namespace LinkView
