#pragma once
#include <QtGlobal>

#include <functional>
#include <optional>

// One rule for every password and code check (the administrator login, the old password of
// the password change, the factory access code): refused tries are counted together, whichever
// dialog they come through, and after each refusal every check is closed for a wait that
// doubles with each further refusal (one unit, then 2, 4 ... at most 32 units). An accepted try
// clears the count.
//
// The count and the time the gate opens again are kept in the settings folder
// ("access_gate.ccz": the count and the time in milliseconds of the wall clock), read at every
// check and replaced whole at every try, so that every program running on the installation and
// the next start see the same gate: a restart or a second program opens no fresh one. A try is
// taken under a lock file beside it: a try while another program checks one finds the gate closed.
// A gate file that cannot be read, or holds what no gate wrote (a time further ahead than the
// longest wait: the clock was set back), counts as closed for the first wait from when this
// program found it so. A refusal that cannot be written is kept by the program, which goes on
// counting it.
class SharedAccessGate {
public:
    using Clock = std::function<qint64()>;  // milliseconds; the wall clock unless a test gives one
    enum class Try { Closed, Refused, Accepted };

    SharedAccessGate();

    bool Closed() const { return RemainingMs() > 0; }
    int RemainingMs() const;  // 0 while open

    // One try: Closed (and `check` is not called) while the gate is closed; otherwise
    // `check`'s verdict, counted.
    Try Take(const std::function<bool()>& check);

    void SetDelayUnitMs(int ms);
    void SetClock(Clock nowMs);  // an empty one: the wall clock

private:
    struct Record {
        int refusals = 0;
        qint64 reopensAtMs = 0;
    };
    Record Current() const;
    std::optional<Record> ReadRecord() const;  // nullopt: the file could not be read
    void Save(const Record& record, bool refusal);
    qint64 LongestWaitMs() const;

    Clock m_now;
    int m_unitMs;
    std::optional<Record> m_unsaved;             // a refusal that could not be written
    mutable std::optional<qint64> m_unreadableSince;  // when the file was first found unreadable
};

// The program's gate: what the dialogs use. Tests shorten the unit or give it a clock.
namespace AccessGate {
using Clock = SharedAccessGate::Clock;
using Try = SharedAccessGate::Try;
bool Closed();
int RemainingMs();
Try Take(const std::function<bool()>& check);
void SetDelayUnitMs(int ms);
void SetClock(Clock nowMs);
void Reset();  // as a fresh start: the unit of one second, the wall clock, nothing kept in memory
}  // namespace AccessGate
