#pragma once
#include <QByteArray>
#include <QString>

// The administrator password as pin.ccz keeps it: "pbkdf2-sha256$<iterations>$<salt>$<key>"
// (salt and key in hexadecimal), a salted one-way digest. Earlier installations wrote the
// password's characters as they are (at most six printable ones and nothing else); such a file
// still logs in with them and is replaced by the digest form at that login. Any other content
// is a damaged file, whatever its first characters: the default password holds.

inline constexpr int kPasswordMaxChars = 6;

// The stored form of a password, with a fresh random salt.
QByteArray DigestPassword(const QString& password);

bool IsDigestForm(const QByteArray& stored);

enum class PasswordCheck {
    Refused,
    Accepted,        // by the digest, or by the default password while none is stored
    AcceptedLegacy,  // by a plain pin.ccz of an earlier installation: rewrite it
};

// A secret of the installation (the default password, the factory code) as its setting holds
// it: the salted digest the installation writes, or, from installations before it, the
// characters themselves. Neither set: nothing matches.
struct InstalledSecret {
    QString clear;
    QByteArray digest;
};
bool MatchesSecret(const InstalledSecret& secret, const QString& entry);

// Checks an entry against pin.ccz's content; an empty content means the default password
// applies (a default password that is not set accepts nothing), and so does a damaged file
// (StoredFormDamaged). Comparisons take the same time wherever the texts differ.
PasswordCheck CheckPassword(const QByteArray& stored, const QString& entry, const InstalledSecret& defaultPassword);

// A pin.ccz that no program wrote: neither empty, nor a plain password of an earlier
// installation, nor a whole digest form (a digest with fields missing or malformed, or an
// iteration count beyond a little more than the program writes, one that would hold the window
// for long, is damaged too).
bool StoredFormDamaged(const QByteArray& stored);

// Equal texts, compared in a time that does not depend on where they differ.
bool ConstantTimeEqual(const QByteArray& a, const QByteArray& b);
