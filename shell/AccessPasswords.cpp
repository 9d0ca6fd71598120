#include "shell/AccessPasswords.h"

#include <QCryptographicHash>
#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <algorithm>

namespace {

constexpr const char* kScheme = "pbkdf2-sha256";
constexpr int kIterations = 100000;
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;
// A stored count above this is not one we wrote: refuse it rather than spend minutes on it.
constexpr int kMaxIterations = 10000000;

QByteArray DeriveKey(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kKeyBytes);
}

}  // namespace

bool ConstantTimeEqual(const QByteArray& a, const QByteArray& b)
{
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

PasswordCheck CheckPassword(const QByteArray& stored, const QString& entry, const QString& defaultPassword)
{
    // Without a default password setting nothing logs in until a password is stored.
    if (stored.isEmpty())
        return !defaultPassword.isEmpty() && ConstantTimeEqual(entry.toUtf8(), defaultPassword.toUtf8())
                   ? PasswordCheck::Accepted
                   : PasswordCheck::Refused;
    if (IsDigestForm(stored)) {
        const QList<QByteArray> parts = stored.trimmed().split('$');
        if (parts.size() != 4)
            return PasswordCheck::Refused;
        bool ok = false;
        const int iterations = parts[1].toInt(&ok);
        const QByteArray salt = QByteArray::fromHex(parts[2]);
        const QByteArray key = QByteArray::fromHex(parts[3]);
        if (!ok || iterations < 1 || iterations > kMaxIterations || salt.isEmpty() || key.size() != kKeyBytes)
            return PasswordCheck::Refused;
        return ConstantTimeEqual(DeriveKey(entry, salt, iterations), key) ? PasswordCheck::Accepted
                                                                           : PasswordCheck::Refused;
    }
    // An earlier installation's plain file: its first six characters as they stand.
    return ConstantTimeEqual(entry.toLocal8Bit(), stored.left(kPasswordMaxChars))
               ? PasswordCheck::AcceptedLegacy
               : PasswordCheck::Refused;
}
