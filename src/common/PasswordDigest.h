#pragma once
// The digest under which the site database keeps and checks passwords.
#include <QString>

namespace trelvanto {

// MD5 of the password's Windows-1254 bytes, as 32 upper-case hexadecimal digits.
QString passwordDigest(const QString& password);

} // namespace trelvanto
