// The reply parser: collects the pieces of a reply, decides when it is complete and hands it
// to the dispatch; group 1 (identity and the memory reads of the start-up) lives here too.
#include <QString>

#include "common/Calibration.h"
#include "common/DeviceCommandQueue.h"
#include "common/InstrumentIdentity.h"
#include "common/InstrumentLinkState.h"
#include "common/NumberFormat.h"
#include "common/RunResults.h"
#include "common/TraceOut.h"
#include "link/LinkView.h"
#include "link/Protocol.h"
#include "link/ReplyDispatch.h"
#include "measure/CKesmarFormView.h"

namespace {

constexpr int kReceiveTimeExtraMs = 10;
constexpr char kSrEcho[] = "SR";
constexpr char kIdentityEcho[] = "IDN";
constexpr char kMultiplexerMark[] = "MPX";
constexpr double kStageAdvanceFirmware = 1.0;
constexpr double kModelTypeAdvanceAbove = 5.98;
constexpr double kModelTypeAdvanceAtMost = 6.19;
constexpr double kTableReadsBelow = 6.0;
constexpr double kSerialTablesAbove = 4.0;  // firmware that keeps its serial number in tables
constexpr double kSerialTablesAtMost = 6.0;
constexpr qsizetype kSerialLength = 11;     // the serial field and the result header hold 11
constexpr int kFirstCharCode = 1;    // characters 1..127 of a memory read are taken
constexpr int kLastCharCode = 127;

QByteArray ReplyBytes(const CKesmarFormView& view) { return view.m_revdatastr.toLatin1(); }

bool InFlight(int first, int last)
{
    const int code = tagSend[kInFlightCodeSlot];
    return code >= first && code <= last;
}

// The character a numeric memory read reports after its last comma, or none.
std::optional<QChar> ReadCharacter(const QByteArray& reply)
{
    if (reply.isEmpty())
        return std::nullopt;
    const int n = Protocol::NumberAfterLastComma(reply);
    if (n < kFirstCharCode || n > kLastCharCode)
        return std::nullopt;
    return QChar(n);
}

// A set-up command the analyzer refused stands until it takes the same command again; the
// error's stamp is shown on the curve at once, also between runs. A whole answer that holds
// neither the echo nor an error (garbled on the line) does not say the analyzer took the
// setting: it stands the same way, without an error to show.
void NoteSetupReply(CKesmarFormView& view, const QByteArray& reply)
{
    const std::optional<QByteArray> name = Protocol::SetupCommandName(TagCurrentCommand);
    if (!name)
        return;
    if (const int status = Protocol::ErrorReplyStatus(reply)) {
        NoteSetupRefused(*name, status);
        g_nResultStatus = status;
        LinkView::SettleSetup(view, SetupAnswer::Refused);
        view.m_graph.update();
    } else if (reply.contains(TagCurrentCommand)) {
        NoteSetupTaken(*name);
        LinkView::SettleSetup(view, SetupAnswer::Taken);
    } else {
        TraceOut("set-up %s not confirmed: %s\n", TagCurrentCommand.constData(), reply.constData());
        NoteSetupUnconfirmed(*name);
        LinkView::SettleSetup(view, SetupAnswer::Unconfirmed);
    }
}

void AdvanceStage(CKesmarFormView& view)
{
    ++g_init;
    view.DoInitPA();
}

void TakeIdentity(CKesmarFormView& view, const QByteArray& reply)
{
    if (reply.contains(kMultiplexerMark))
        return;
    if (const std::optional<float> version = Protocol::FindFirmVersion(reply))
        FirmVersion = *version;
    if (const std::optional<QByteArray> model = Protocol::FindModelCode(reply)) {
        view.m_devType.clear();
        g_strModelDesc = QString::fromLatin1(*model);
        view.m_revdatastr_name = g_strModelDesc;
        view.m_devType = g_strModelDesc;
        view.UpdateData(false);
    }
}

void HandleIdentity(CKesmarFormView& view)
{
    TakeIdentity(view, ReplyBytes(view));
    if (!(FirmVersion > kStageAdvanceFirmware))
        return;  // no version yet: the next reply is searched again
    view.m_revdatastr.clear();
    ++g_init;
    if (TagCurrentCommand != kIdentityEcho)
        view.Timers().SetTimer(TimerId::commsendTimer, LinkView::kSenderPeriodMs);
    view.DoInitPA();
    tagtemp = 0;
    view.tagCommPend = 0;
}

void HandleStageOneRead(CKesmarFormView& view, const QByteArray& reply)
{
    const int code = tagSend[kInFlightCodeSlot];
    if (InFlight(Protocol::Step::kDescriptionFirst, Protocol::Step::kDescriptionLast)) {
        if (const std::optional<QChar> c = ReadCharacter(reply))
            EqName += *c;
        if (code == Protocol::Step::kDescriptionLast) {
            g_strModelDesc = EqName;
            view.m_revdatastr_name = EqName;
            view.UpdateData(false);
            AdvanceStage(view);
        }
    } else if (code == Protocol::Step::kModelType) {
        if (!reply.isEmpty()) {
            const int typeByte = Protocol::NumberAfterLastComma(reply);
            if (const std::optional<QByteArray> model = Protocol::ModelCodeFromTypeByte(typeByte))
                IMType = QString::fromLatin1(*model);
        }
        view.m_devType = IMType;
        view.m_revdatastr.clear();
        if (FirmVersion > kModelTypeAdvanceAbove && !(FirmVersion > kModelTypeAdvanceAtMost))
            AdvanceStage(view);
    } else if (FirmVersion < kTableReadsBelow) {
        AdvanceStage(view);
    }
}

// Analyzers whose serial number sits in tables x and y have given it as five digits before
// the serial characters are read; the characters would extend that number past the field, so
// the tables' number stands. Other analyzers, or a table read that gave nothing, take the
// characters, at most the eleven the field holds.
bool SerialCharactersWanted(const CKesmarFormView& view)
{
    const bool fromTables = FirmVersion > kSerialTablesAbove && !(FirmVersion > kSerialTablesAtMost);
    if (fromTables && !view.m_devSN.isEmpty())
        return false;
    return view.m_devSN.size() < kSerialLength;
}

void HandleSerialRead(CKesmarFormView& view, const QByteArray& reply)
{
    const std::optional<QChar> c = ReadCharacter(reply);
    if (c && SerialCharactersWanted(view)) {
        view.m_devSN += *c;
        DeviceSN = view.m_devSN;
    }
    if (tagSend[kInFlightCodeSlot] == Protocol::Step::kSerialLast) {
        g_init = 6;
        g_isSWStart = 0;
    }
}

void HandleMemoryRead(CKesmarFormView& view, bool byLineEnd)
{
    const QByteArray reply = ReplyBytes(view);
    if (g_init == 1)
        HandleStageOneRead(view, reply);
    else if (g_init == 5 && g_isSWStart &&
             InFlight(Protocol::Step::kSerialFirst, Protocol::Step::kSerialLast))
        HandleSerialRead(view, reply);
    if (byLineEnd) {
        view.m_revdatastr.clear();
        tagtemp = 0;
        view.tagCommPend = 0;
    }
}

void ShowWorstPoint(CKesmarFormView& view)
{
    if (!(g_fWorstFreq > 0.0f))
        return;
    view.m_worstFreqText = QString::fromLatin1(CFormatBytes("%.1f", double(g_fWorstFreq)));
    view.m_worstLevelText = QString::fromLatin1(CFormatBytes("%.1f", double(g_fWorstLevel)));
}

// A completed reply ends the wait: the reply timer, which kept running after the echo as a
// guard against a reply that never completes, stops with it.
void EndReply(CKesmarFormView& view)
{
    LinkView::EndLevelWait(view);
    if (RealReceiveTime == 0 && g_nSendTick > 1)
        RealReceiveTime = static_cast<int>(LinkView::TickCount() - g_nSendTick + kReceiveTimeExtraMs);
    view.m_revdatastr.clear();
    tagtemp = 0;
    view.tagCommPend = 0;
    CommPendCt = 0;
    view.Timers().KillTimer(TimerId::WaitCommTimer);
    TagWaitTimerIsKilled = 1;
}

}  // namespace

namespace ReplyDispatch {

void IdentityAndMemory(CKesmarFormView& view, bool byLineEnd)
{
    if (view.m_revdatastr != QLatin1String(kSrEcho) && g_init == 0 && !g_bHwInitRunning)
        HandleIdentity(view);
    else if (view.m_revdatastr.contains(QLatin1String(Protocol::kWriteName)))
        HandleMemoryRead(view, byLineEnd);
}

}  // namespace ReplyDispatch

void CKesmarFormView::OnComm()
{
    if (m_MSComm.GetCommEvent() != CMSComm::kEventReceive)
        return;
    const int code = tagSend[kInFlightCodeSlot];
    if (LinkView::FactoryEchoAwaited(code)) {
        LinkView::TakeFactoryReplyPiece(*this);
        return;
    }
    if (Protocol::CollectedByReplyTimer(code))
        return;  // binary replies stay in the port's buffer for the reply timer

    const QByteArray bytes = m_MSComm.GetInput();
    const QString piece = QString::fromLatin1(bytes);
    if (g_bShowRawReply)
        m_consoleReply += piece;
    // A reply that no command awaits (one that came after its wait had ended) belongs to no
    // command: taken as the answer of what is in flight now, it would move what is shown.
    if (tagCommPend == 0) {
        TraceOut("reply no command awaits dropped: %s\n", bytes.constData());
        return;
    }
    m_revdatastr += piece;
    tagtemp += static_cast<int>(bytes.size());

    const QByteArray reply = m_revdatastr.toLatin1();
    if ((TagWaitTimerIsKilled == 0 && reply.contains(TagCurrentCommand)) ||
        TagCurrentCommand == kIdentityEcho) {
        CommPendCt = 0;
        TagWaitTimerIsKilled = 1;
        LinkView::NoteToneAnswered(TagCurrentCommand);
        NoteFatigueEcho(TagCurrentCommand);
    }

    // An error reply may be shorter than the reply expected; it completes it all the same.
    const bool error = Protocol::ErrorReplyStatus(reply) != 0;
    const bool byLineEnd = Protocol::EndsWithLineEnd(bytes) && tagCommPend == Protocol::kUntilLineEnd;
    if (tagtemp < tagCommPend && !byLineEnd && !error)
        return;

    NoteSetupReply(*this, reply);
    ReplyDispatch::IdentityAndMemory(*this, byLineEnd);
    if (ReplyDispatch::StatusReplies(*this) == ReplyDispatch::StatusResult::Other)
        ReplyDispatch::ValueReplies(*this);
    ShowWorstPoint(*this);
    // A line-end reply that no handler consumed stays open for the next pieces; the reply
    // timer ends it if nothing completes it.
    if (tagtemp >= tagCommPend || error) {
        LinkView::JudgeCalibrationReply(reply);
        EndReply(*this);
    }
    UpdateData(false);
}
