#pragma once
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// One rule for every password and code check (the administrator login, the old password of
// the password change, the factory access code): after each refusal every check is closed for
// a wait that doubles with each further refusal of the same secret (one unit, then 2, 4 ... at
// most 32 units). The administrator password and the factory code are counted apart: an
// accepted try clears the count of its own secret only, so knowing one keeps no wait of the
// other short.
//
// The counts and the time the gate opens again are kept in the settings folder
// ("access_gate.ccz": the password's count, the time in milliseconds of the wall clock and the
// factory code's count), read at every check and replaced whole at every try, so that every
// program running on the installation and the next start see the same gate: a restart or a
// second program opens no fresh one. Where the settings folder cannot be written, the gate is
// kept in the account's state folder (one file per settings folder), where a restart finds it.
// A try is taken under a lock file beside it: a try while another program checks one is told
// the gate is busy; a lock that stays taken (a program that hangs, a lock nobody can remove)
// holds the tries back for the longest wait at most, then they go on without it.
// A gate file that holds a time further ahead than the longest wait (the clock was set back, or
// the file replaced) keeps its counts and is closed for the longest wait from when this program
// found it so; one that cannot be read or is damaged is closed as long and counts as the longest
// wait's, so that nothing makes a fresh count. A refusal that cannot be written anywhere is kept
// by the program, which goes on counting it.
class SharedAccessGate {
public:
    using Clock = std::function<qint64()>;  // milliseconds; the wall clock unless a test gives one
    enum class Try { Closed, Busy, Refused, Accepted };
    enum class Secret { Password, FactoryCode };

    SharedAccessGate();

    bool Closed() const { return RemainingMs() > 0; }
    int RemainingMs() const;  // 0 while open
    // How long another program's lock may still hold the tries back; 0 while none was met.
    int LockWaitMs() const;

    // One try: Closed or Busy (and `check` is not called) while the gate is closed or another
    // program holds its lock; otherwise `check`'s verdict, counted for `secret`.
    Try Take(Secret secret, const std::function<bool()>& check);
    Try Take(const std::function<bool()>& check) { return Take(Secret::Password, check); }

    void SetDelayUnitMs(int ms);
    void SetClock(Clock nowMs);  // an empty one: the wall clock

    struct Record {
        int refusals = 0;  // of the administrator password
        qint64 reopensAtMs = 0;
        int codeRefusals = 0;  // of the factory code
    };

private:
    Record Current() const;
    std::optional<Record> ReadRecord() const;  // the settings folder's; nullopt: unreadable
    std::optional<Record> ReadRecordAt(const QString& path) const;
    Record Settled(const std::optional<Record>& read, bool& doubted) const;
    void Save(const Record& record, bool refusal);
    qint64 LongestWaitMs() const;
    bool LockHeldTooLong();

    Clock m_now;
    int m_unitMs;
    std::optional<Record> m_unsaved;             // a refusal that could not be written
    mutable std::optional<qint64> m_doubtedSince;  // when a record no gate wrote was first found
    std::optional<qint64> m_lockHeldSince;       // when another program's lock was first met
    qint64 m_busyUntilMs = 0;                     // the wait a held lock gives the dialogs
};

// Where the gate is kept when the settings folder cannot be written: a file of the account's
// state folder ($XDG_STATE_HOME, else ~/.local/state, then "ZOL/"), named by the settings folder.
QString AccessGateFallbackPath();

// The program's gate: what the dialogs use. Tests shorten the unit or give it a clock.
namespace AccessGate {
using Clock = SharedAccessGate::Clock;
using Try = SharedAccessGate::Try;
using Secret = SharedAccessGate::Secret;
bool Closed();
int RemainingMs();
int LockWaitMs();
Try Take(const std::function<bool()>& check);  // the administrator password
Try Take(Secret secret, const std::function<bool()>& check);
void SetDelayUnitMs(int ms);
void SetClock(Clock nowMs);
void Reset();  // as a fresh start: the unit of one second, the wall clock, nothing kept in memory
// The message for a try that found the gate busy (the time another program's lock may still
// hold it), in the edition's language.
QString BusyText(int remainingMs);
}  // namespace AccessGate
