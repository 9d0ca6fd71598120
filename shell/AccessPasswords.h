#pragma once
#include <QByteArray>
#include <QString>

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
