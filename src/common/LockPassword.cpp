/*
 * Turns a lock password into a salted PBKDF2-SHA256 digest string and checks a typed password
 * against a stored one. Both paths go through derive and the same constants, so changing them
 * stops older digests from matching.
 */
#include "common/LockPassword.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace trelvanto {

namespace {

constexpr int kIterations = 20000;
// 9 salt bytes and 18 key bytes base64-encode to 12 and 24 characters without padding, so the
// stored form is 3+12+1+24 = 40 characters.
constexpr int kSaltBytes = 9;
constexpr int kKeyBytes = 18;
const QLatin1String kScheme("p1$");

QByteArray derive(const QString& password, const QByteArray& salt) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              kIterations, kKeyBytes);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    // OR-ing every byte difference makes the loop run the same length wherever the first
    // difference is.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString hashLockPassword(const QString& password) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // Each salt byte comes from the system random source, so two hashes of one password differ.
    for (char& byte : salt)
        byte = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return hashLockPassword(password, salt);
}

QString hashLockPassword(const QString& password, const QByteArray& salt) {
    return kScheme + QString::fromLatin1(salt.toBase64()) + u'$' +
           QString::fromLatin1(derive(password, salt).toBase64());
}

bool lockPasswordMatches(const QString& password, const QString& stored) {
    // A value without the scheme prefix is compared as plain text, and an empty stored value never
    // matches.
    if (!stored.startsWith(kScheme))
        return !stored.isEmpty() && sameBytes(password.toUtf8(), stored.toUtf8());
    const QStringList parts = stored.mid(kScheme.size()).split(u'$');
    // Anything other than exactly a salt and a key after the prefix is rejected.
    if (parts.size() != 2)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[0].toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts[1].toLatin1());
    return sameBytes(derive(password, salt), key);
}

} // namespace trelvanto
