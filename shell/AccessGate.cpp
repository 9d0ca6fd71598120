#include "shell/AccessGate.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QLockFile>

#include <algorithm>
#include <climits>

#include "common/AtomicFile.h"
#include "common/SettingFiles.h"
#include "platform/Translate.h"

namespace {

constexpr const char* kGateFile = "access_gate.ccz";
constexpr const char* kGateLock = "access_gate.lock";
constexpr int kGateFileMaxRead = 64;
constexpr int kDefaultDelayUnitMs = 1000;
constexpr int kMaxDelayDoublings = 5;  // 1, 2, 4, 8, 16, 32 units
constexpr int kMaxCountedRefusals = 1000000;
constexpr int kMsPerSecond = 1000;
constexpr const char* kBusyText = "另一个程序正在检查密码，请 %1 秒后再试。";

qint64 WallClockMs() { return QDateTime::currentMSecsSinceEpoch(); }

QString GateFile() { return QString::fromLatin1(kGateFile); }

std::optional<QByteArray> ReadSmallFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(kGateFileMaxRead);
}

std::optional<int> Count(const QByteArray& field)
{
    bool ok = false;
    const int count = field.toInt(&ok);
    if (!ok || count < 0 || count > kMaxCountedRefusals)
        return std::nullopt;
    return count;
}

int Doublings(int refusals) { return std::min(refusals, kMaxDelayDoublings); }

}  // namespace

QString AccessGateFallbackPath()
{
    QString state = QString::fromLocal8Bit(qgetenv("XDG_STATE_HOME"));
    if (state.isEmpty())
        state = QDir::homePath() + QStringLiteral("/.local/state");
    const QByteArray folder = QFileInfo(SettingFolder()).absoluteFilePath().toUtf8();
    const QByteArray name = QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16);
    return state + QStringLiteral("/ZOL/access_gate-") + QString::fromLatin1(name) + QStringLiteral(".ccz");
}

SharedAccessGate::SharedAccessGate() : m_now(WallClockMs), m_unitMs(kDefaultDelayUnitMs) {}

qint64 SharedAccessGate::LongestWaitMs() const { return static_cast<qint64>(m_unitMs) << kMaxDelayDoublings; }

std::optional<SharedAccessGate::Record> SharedAccessGate::ReadRecordAt(const QString& path) const
{
    if (!QFileInfo::exists(path))
        return Record{};  // no refusal counted there yet
    const std::optional<QByteArray> text = ReadSmallFile(path);
    if (!text)
        return std::nullopt;
    // "<password refusals> <reopens at>", and " <factory code refusals>" since the two are
    // counted apart.
    const QList<QByteArray> fields = text->trimmed().split(' ');
    if (fields.size() != 2 && fields.size() != 3)
        return std::nullopt;
    bool timeOk = false;
    const std::optional<int> refusals = Count(fields[0]);
    const qint64 reopensAt = fields[1].toLongLong(&timeOk);
    const std::optional<int> codeRefusals = fields.size() == 3 ? Count(fields[2]) : std::optional<int>(0);
    if (!refusals || !codeRefusals || !timeOk || reopensAt < 0)
        return std::nullopt;
    return Record{*refusals, reopensAt, *codeRefusals};
}

// A record no gate wrote closes the gate for the longest wait from when this program first
// found it so: one dated further ahead than that (the clock was set back, or the file was
// replaced) keeps its counts; a damaged one gives no count to trust, so every further refusal
// waits the longest too. Neither makes a fresh start of the count.
SharedAccessGate::Record SharedAccessGate::Settled(const std::optional<Record>& read, bool& doubted) const
{
    if (read && read->reopensAtMs - m_now() <= LongestWaitMs())
        return *read;
    doubted = true;
    if (!m_doubtedSince)
        m_doubtedSince = m_now();
    const qint64 reopensAt = *m_doubtedSince + LongestWaitMs();
    if (read)
        return Record{read->refusals, reopensAt, read->codeRefusals};
    return Record{kMaxDelayDoublings, reopensAt, kMaxDelayDoublings};
}

std::optional<SharedAccessGate::Record> SharedAccessGate::ReadRecord() const
{
    return ReadRecordAt(SettingPath(GateFile()));
}

namespace {

void Raise(SharedAccessGate::Record& record, const SharedAccessGate::Record& other)
{
    record.refusals = std::max(record.refusals, other.refusals);
    record.reopensAtMs = std::max(record.reopensAtMs, other.reopensAtMs);
    record.codeRefusals = std::max(record.codeRefusals, other.codeRefusals);
}

}  // namespace

// The settings folder's gate, the one kept for it where that folder could not be written and
// the refusal this program could write nowhere: the later and higher of them holds.
SharedAccessGate::Record SharedAccessGate::Current() const
{
    bool doubted = false;
    Record record = Settled(ReadRecord(), doubted);
    if (const std::optional<Record> kept = ReadRecordAt(AccessGateFallbackPath()))
        Raise(record, Settled(kept, doubted));
    if (!doubted)
        m_doubtedSince.reset();
    if (m_unsaved)
        Raise(record, *m_unsaved);
    return record;
}

int SharedAccessGate::RemainingMs() const
{
    const qint64 reopensAt = std::max(Current().reopensAtMs, m_busyUntilMs);
    return static_cast<int>(std::clamp<qint64>(reopensAt - m_now(), 0, INT_MAX));
}

int SharedAccessGate::LockWaitMs() const
{
    if (!m_lockHeldSince)
        return 0;
    return static_cast<int>(std::clamp<qint64>(*m_lockHeldSince + LongestWaitMs() - m_now(), 0, INT_MAX));
}

void SharedAccessGate::Save(const Record& record, bool refusal)
{
    const QByteArray text = QByteArray::number(record.refusals) + ' ' + QByteArray::number(record.reopensAtMs)
                            + ' ' + QByteArray::number(record.codeRefusals);
    bool saved = WriteOwnSettingText(GateFile(), text);
    const QString fallback = AccessGateFallbackPath();
    if (saved) {
        QFile::remove(fallback);  // the folder holds the gate again
    } else {
        QDir().mkpath(QFileInfo(fallback).path());
        QFile::setPermissions(QFileInfo(fallback).path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                              | QFileDevice::ExeOwner);
        saved = WriteFileReplacing(fallback, text, FileReaders::OwnerOnly);
    }
    if (saved)
        m_doubtedSince.reset();
    m_unsaved = saved || !refusal ? std::nullopt : std::optional<Record>(record);
}

// Another program's lock holds a try back for the longest wait at most: a program that hangs
// in its check, or a lock that cannot be removed, must not shut every login out for ever.
bool SharedAccessGate::LockHeldTooLong()
{
    if (!m_lockHeldSince)
        m_lockHeldSince = m_now();
    const qint64 heldMs = m_now() - *m_lockHeldSince;
    if (heldMs >= LongestWaitMs())
        return true;
    m_busyUntilMs = m_now() + std::min<qint64>(m_unitMs, LongestWaitMs() - heldMs);
    return false;
}

SharedAccessGate::Try SharedAccessGate::Take(Secret secret, const std::function<bool()>& check)
{
    Record record = Current();
    if (record.reopensAtMs > m_now())
        return Try::Closed;
    QLockFile lock(SettingPath(QString::fromLatin1(kGateLock)));
    // A lock that cannot be made at all (a folder that cannot be written) locks nobody out.
    if (!lock.tryLock(0) && lock.error() == QLockFile::LockFailedError) {
        if (!LockHeldTooLong())
            return Try::Busy;
    } else {
        m_lockHeldSince.reset();
    }
    m_busyUntilMs = 0;
    record = Current();
    if (record.reopensAtMs > m_now())
        return Try::Closed;
    int& refusals = secret == Secret::Password ? record.refusals : record.codeRefusals;
    if (check()) {
        refusals = 0;
        Save(record, false);
        return Try::Accepted;
    }
    const int doublings = Doublings(refusals);
    refusals = std::min(refusals + 1, kMaxCountedRefusals);
    record.reopensAtMs = m_now() + (static_cast<qint64>(m_unitMs) << doublings);
    Save(record, true);
    return Try::Refused;
}

void SharedAccessGate::SetDelayUnitMs(int ms) { m_unitMs = std::max(ms, 0); }

void SharedAccessGate::SetClock(Clock nowMs) { m_now = nowMs ? std::move(nowMs) : Clock(WallClockMs); }

namespace AccessGate {
namespace {

SharedAccessGate& ProgramGate()
{
    static SharedAccessGate gate;
    return gate;
}

}  // namespace

bool Closed() { return ProgramGate().Closed(); }

int RemainingMs() { return ProgramGate().RemainingMs(); }

int LockWaitMs() { return ProgramGate().LockWaitMs(); }

Try Take(const std::function<bool()>& check) { return ProgramGate().Take(Secret::Password, check); }

Try Take(Secret secret, const std::function<bool()>& check) { return ProgramGate().Take(secret, check); }

void SetDelayUnitMs(int ms) { ProgramGate().SetDelayUnitMs(ms); }

void SetClock(Clock nowMs) { ProgramGate().SetClock(std::move(nowMs)); }

void Reset() { ProgramGate() = SharedAccessGate(); }

QString BusyText(int remainingMs)
{
    const int seconds = std::max(1, (remainingMs + kMsPerSecond - 1) / kMsPerSecond);
    return Tr(kBusyText).arg(seconds);
}

}  // namespace AccessGate
