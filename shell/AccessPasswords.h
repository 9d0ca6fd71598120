#pragma once
#include <QByteArray>
#include <QString>

#include <functional>

// The administrator password as pin.ccz keeps it: "pbkdf2-sha256$<iterations>$<salt>$<key>"
// (salt and key in hexadecimal), a salted one-way digest. Earlier installations wrote the
// password's characters as they are; such a file still logs in with its first six characters
// and is replaced by the digest form at that login.

inline constexpr int kPasswordMaxChars = 6;

// The stored form of a password, with a fresh random salt.
QByteArray DigestPassword(const QString& password);

bool IsDigestForm(const QByteArray& stored);

enum class PasswordCheck {
    Refused,
    Accepted,        // by the digest, or by the default password while none is stored
    AcceptedLegacy,  // by a plain pin.ccz of an earlier installation: rewrite it
};

// Checks an entry against pin.ccz's content; an empty content means the default password
// applies (an empty default password accepts nothing). Comparisons take the same time wherever the texts differ.
PasswordCheck CheckPassword(const QByteArray& stored, const QString& entry, const QString& defaultPassword);

// Equal texts, compared in a time that does not depend on where they differ.
bool ConstantTimeEqual(const QByteArray& a, const QByteArray& b);

// One rule for every password and code check of the program (the administrator login, the
// old password of the password change, the factory access code): refused tries are counted
// together, whichever dialog they come through, and after each refusal every check is closed
// for a wait that doubles with each further refusal (one unit, then 2, 4 ... at most 32
// units). An accepted try clears the count. Tests shorten the unit, or give the gate a clock
// of their own.
namespace AccessGate {
using Clock = std::function<qint64()>;  // milliseconds, never going back
bool Closed();
int RemainingMs();  // 0 while open
void Refused();
void Accepted();
void SetDelayUnitMs(int ms);
void SetClock(Clock nowMs);  // an empty one: the steady clock again; the gate opens
void Reset();  // open, no refusals counted, the unit of one second, the steady clock
}  // namespace AccessGate
