#include "common/PasswordDigest.h"

#include "common/Windows1254.h"

#include <QCryptographicHash>

namespace trelvanto {

QString passwordDigest(const QString& password) {
    const QByteArray hash =
        QCryptographicHash::hash(text::toWindows1254(password), QCryptographicHash::Md5);
    return QString::fromLatin1(hash.toHex()).toUpper();
}

} // namespace trelvanto
