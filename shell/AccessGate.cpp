#include "shell/AccessGate.h"

#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QLockFile>

#include <algorithm>
#include <climits>

#include "common/SettingFiles.h"

namespace {

constexpr const char* kGateFile = "access_gate.ccz";
constexpr const char* kGateLock = "access_gate.lock";
constexpr int kGateFileMaxRead = 64;
constexpr int kDefaultDelayUnitMs = 1000;
constexpr int kMaxDelayDoublings = 5;  // 1, 2, 4, 8, 16, 32 units
constexpr int kMaxCountedRefusals = 1000000;

qint64 WallClockMs() { return QDateTime::currentMSecsSinceEpoch(); }

QString GateFile() { return QString::fromLatin1(kGateFile); }

}  // namespace

SharedAccessGate::SharedAccessGate() : m_now(WallClockMs), m_unitMs(kDefaultDelayUnitMs) {}

qint64 SharedAccessGate::LongestWaitMs() const { return static_cast<qint64>(m_unitMs) << kMaxDelayDoublings; }

std::optional<SharedAccessGate::Record> SharedAccessGate::ReadRecord() const
{
    if (!QFileInfo::exists(SettingPath(GateFile())))
        return Record{};  // no refusal counted yet
    const std::optional<QByteArray> text = ReadExistingSettingFile(GateFile(), kGateFileMaxRead);
    if (!text)
        return std::nullopt;
    const QList<QByteArray> fields = text->trimmed().split(' ');
    if (fields.size() != 2)
        return std::nullopt;
    bool countOk = false;
    bool timeOk = false;
    Record record{fields[0].toInt(&countOk), fields[1].toLongLong(&timeOk)};
    if (!countOk || !timeOk || record.refusals < 0 || record.refusals > kMaxCountedRefusals
        || record.reopensAtMs < 0)
        return std::nullopt;
    if (record.reopensAtMs - m_now() > LongestWaitMs())
        return std::nullopt;
    return record;
}

SharedAccessGate::Record SharedAccessGate::Current() const
{
    std::optional<Record> record = ReadRecord();
    if (record) {
        m_unreadableSince.reset();
    } else {
        if (!m_unreadableSince)
            m_unreadableSince = m_now();
        record = Record{1, *m_unreadableSince + m_unitMs};
    }
    if (m_unsaved) {
        record->refusals = std::max(record->refusals, m_unsaved->refusals);
        record->reopensAtMs = std::max(record->reopensAtMs, m_unsaved->reopensAtMs);
    }
    return *record;
}

int SharedAccessGate::RemainingMs() const
{
    return static_cast<int>(std::clamp<qint64>(Current().reopensAtMs - m_now(), 0, INT_MAX));
}

void SharedAccessGate::Save(const Record& record, bool refusal)
{
    const QByteArray text =
        QByteArray::number(record.refusals) + ' ' + QByteArray::number(record.reopensAtMs);
    const bool saved = ReplaceSettingText(GateFile(), text);
    if (saved)
        m_unreadableSince.reset();
    m_unsaved = saved || !refusal ? std::nullopt : std::optional<Record>(record);
}

SharedAccessGate::Try SharedAccessGate::Take(const std::function<bool()>& check)
{
    QLockFile lock(SettingPath(QString::fromLatin1(kGateLock)));
    // Held by another program that checks a password this moment: its try is this one's wait.
    // A lock that cannot be made at all (a folder that cannot be written) locks nobody out.
    if (!lock.tryLock(0) && lock.error() == QLockFile::LockFailedError)
        return Try::Closed;
    Record record = Current();
    if (record.reopensAtMs > m_now())
        return Try::Closed;
    if (check()) {
        Save(Record{}, false);
        return Try::Accepted;
    }
    const int doublings = std::min(record.refusals, kMaxDelayDoublings);
    record.refusals = std::min(record.refusals + 1, kMaxCountedRefusals);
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

Try Take(const std::function<bool()>& check) { return ProgramGate().Take(check); }

void SetDelayUnitMs(int ms) { ProgramGate().SetDelayUnitMs(ms); }

void SetClock(Clock nowMs) { ProgramGate().SetClock(std::move(nowMs)); }

void Reset() { ProgramGate() = SharedAccessGate(); }

}  // namespace AccessGate
