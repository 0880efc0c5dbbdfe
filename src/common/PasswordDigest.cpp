/*
 * Makes and checks the stored password forms: bcrypt through libxcrypt for new passwords, and the
 * upper-case hexadecimal MD5 of the Windows-1254 bytes for old ones. passwordMatches picks the
 * check from the stored text: a "$2" prefix means bcrypt, 32 hexadecimal digits mean the MD5
 * digest, and anything else never matches.
 */
#include "common/PasswordDigest.h"

#include "common/Windows1254.h"

#include <QCryptographicHash>
#include <crypt.h>
#include <memory>
#include <stdexcept>

namespace trelvanto {

namespace {

// bcrypt cost 10, i.e. 2^10 rounds; it is written into each new setting string.
constexpr int kBcryptCost = 10;

bool equalInConstantTime(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    // Every byte pair is XORed into one accumulator, so the loop runs the full length wherever the
    // first difference is; only a length mismatch returns early.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

// crypt(3) of libxcrypt, thread-safe through its own work area.
QByteArray cryptWith(const QByteArray& password, const QByteArray& setting) {
    auto data = std::make_unique<crypt_data>();
    const char* out = crypt_rn(password.constData(), setting.constData(), data.get(),
                               static_cast<int>(sizeof(crypt_data)));
    // libxcrypt reports failure with null or a string starting with '*'; both become an empty
    // array, which no stored hash equals.
    if (out == nullptr || out[0] == '*')
        return {};
    return QByteArray(out);
}

} // namespace

QString passwordDigest(const QString& password) {
    const QByteArray hash =
        QCryptographicHash::hash(text::toWindows1254(password), QCryptographicHash::Md5);
    return QString::fromLatin1(hash.toHex()).toUpper();
}

QString passwordHash(const QString& password) {
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // A null random source with length 0 lets libxcrypt draw the salt bytes itself.
    if (crypt_gensalt_rn("$2a$", kBcryptCost, nullptr, 0, setting, sizeof setting) == nullptr)
        throw std::runtime_error("no random salt for a password");
    const QByteArray hash = cryptWith(password.toUtf8(), QByteArray(setting));
    if (hash.isEmpty())
        throw std::runtime_error("the password could not be hashed");
    return QString::fromLatin1(hash);
}

bool isLegacyDigest(const QString& stored) {
    const QString text = stored.trimmed();
    if (text.size() != 32)
        return false;
    for (const QChar c : text) {
        if (!c.isDigit() && !(c.toUpper() >= u'A' && c.toUpper() <= u'F'))
            return false;
    }
    return true;
}

bool passwordMatches(const QString& stored, const QString& password) {
    const QString text = stored.trimmed();
    if (text.isEmpty() || password.isEmpty())
        return false;
    if (text.startsWith(QLatin1String("$2"))) {
        const QByteArray expected = text.toLatin1();
        // The stored value serves as the setting, carrying cost and salt, so the right password
        // reproduces exactly the stored 60 characters.
        return equalInConstantTime(cryptWith(password.toUtf8(), expected), expected);
    }
    if (isLegacyDigest(text))
        return equalInConstantTime(text.toUpper().toLatin1(), passwordDigest(password).toLatin1());
    return false;
}

} // namespace trelvanto
