/*
 * Makes the salted digest under which a password is stored, and judges an entry against stored
 * content. CheckPassword sorts that content first: empty or damaged content hands the entry to
 * MatchesSecret with the default password, a digest goes to MatchesDigest, and the rest is
 * compared as plain characters. Each digest check parses the text again and derives a key from the
 * entry with the salt and count found in it. No state is kept between calls, and reading or
 * writing the stored text is left to the callers.
 */
#include "shell/AccessPasswords.h"

#include <QCryptographicHash>
#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <algorithm>
#include <optional>

namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
// Each digest carries its own count, so a new value here affects new digests only. It also moves
// kMaxIterations: at 40000 the limit would be 80000, and digests already stored with 100000 would
// count as damaged.
constexpr int kIterations = 100000;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// A stored count above this is not one we wrote: a damaged file rather than seconds of a
// frozen window at every try.
constexpr int kMaxIterations = 2 * kIterations;

QByteArray DeriveKey(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kKeyBytes);
}

}  // namespace

bool ConstantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    // Missing bytes are read as 0 below, so without this start value "a" would equal "a" followed
    // by a zero byte.
    unsigned char difference = a.size() == b.size() ? 0 : 1;
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char x = i < a.size() ? a.at(i) : 0;
        const char y = i < b.size() ? b.at(i) : 0;
        difference |= static_cast<unsigned char>(x ^ y);
    }
    return difference == 0;
}

QByteArray DigestPassword(const QString& password)
{
    QByteArray salt(kSaltBytes, '\0');
    for (char& byte : salt)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return QByteArray(kScheme) + '$' + QByteArray::number(kIterations) + '$' + salt.toHex() + '$'
           + DeriveKey(password, salt, kIterations).toHex();
}

bool IsDigestForm(const QByteArray& stored) { return stored.startsWith(QByteArray(kScheme) + '$'); }

namespace {

struct DigestFields {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

std::optional<DigestFields> ParseDigest(const QByteArray& stored)
{
    const QList<QByteArray> parts = stored.trimmed().split('$');
    if (parts.size() != 4 || parts[0] != kScheme)
        return std::nullopt;
    bool ok = false;
    DigestFields fields{parts[1].toInt(&ok), QByteArray::fromHex(parts[2]), QByteArray::fromHex(parts[3])};
    // A count that is no number, or a key that does not decode to 32 bytes (64 hexadecimal
    // digits), rejects the whole text.
    if (!ok || fields.iterations < 1 || fields.iterations > kMaxIterations || fields.salt.isEmpty()
        || fields.key.size() != kKeyBytes)
        return std::nullopt;
    return fields;
}

bool MatchesDigest(const QByteArray& stored, const QString& entry)
{
    const std::optional<DigestFields> fields = ParseDigest(stored);
    return fields && ConstantTimeEqual(DeriveKey(entry, fields->salt, fields->iterations), fields->key);
}

}  // namespace

namespace {

// What an earlier installation wrote: the password's characters and nothing else.
bool IsPlainPassword(const QByteArray& stored)
{
    constexpr char kFirstPrintable = ' ';
    constexpr char kLastPrintable = '~';
    return !stored.isEmpty() && stored.size() <= kPasswordMaxChars
           && std::all_of(stored.begin(), stored.end(),
                          [](char c) { return c >= kFirstPrintable && c <= kLastPrintable; });
}

}  // namespace

bool StoredFormDamaged(const QByteArray& stored)
{
    return !stored.isEmpty() && !ParseDigest(stored) && !IsPlainPassword(stored);
}

bool MatchesSecret(const InstalledSecret& secret, const QString& entry)
{
    // A digest that is set decides alone: if it is malformed the entry is refused, with no fall
    // back to the clear text.
    if (!secret.digest.isEmpty())
        return MatchesDigest(secret.digest, entry);
    return !secret.clear.isEmpty() && ConstantTimeEqual(entry.toUtf8(), secret.clear.toUtf8());
}

PasswordCheck CheckPassword(const QByteArray& stored, const QString& entry, const InstalledSecret& defaultPassword)
{
    // Without a default password setting nothing logs in until a password is stored.
    if (stored.isEmpty() || StoredFormDamaged(stored))
        return MatchesSecret(defaultPassword, entry) ? PasswordCheck::Accepted : PasswordCheck::Refused;
    // The prefix is enough here, since malformed digests were already sent to the default password
    // above.
    if (IsDigestForm(stored))
        return MatchesDigest(stored, entry) ? PasswordCheck::Accepted : PasswordCheck::Refused;
    // An earlier installation's plain file: its characters as they stand.
    return ConstantTimeEqual(entry.toLocal8Bit(), stored)
               ? PasswordCheck::AcceptedLegacy
               : PasswordCheck::Refused;
}
