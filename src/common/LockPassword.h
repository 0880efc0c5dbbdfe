#pragma once
// The lock password of an order is a secret: tb_siparis.kilit_sifre keeps only a salted
// PBKDF2-SHA256 digest of it, in a form that fits the column (VARCHAR(50)):
//   "p1$" + base64(9-byte salt) + "$" + base64(18-byte key)   (40 characters)
// The password is compared exactly (letter case counts) and never read back or shown.
#include <QByteArray>
#include <QString>

namespace trelvanto {

// The stored form of a password under a fresh random salt.
QString hashLockPassword(const QString& password);
// The stored form under the given 9-byte salt (reproducible demo data).
QString hashLockPassword(const QString& password, const QByteArray& salt);

// True when `password` is the one `stored` was made from. A stored value that is not in the
// digest form is a password written in the clear by an older version of the site: it is
// compared as it is, so that such an order can still be unlocked (which clears it).
bool lockPasswordMatches(const QString& password, const QString& stored);

} // namespace trelvanto
