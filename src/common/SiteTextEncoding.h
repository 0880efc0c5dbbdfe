#pragma once
// The site's reversible text encoding, used for the remembered sign-in password, the ERP password
// column, the ERP database password of the site settings and the error-report mail password.
// It hides a text from a casual look; it is not encryption.
#include <QString>

namespace trelvanto {

// The 64 symbols of the encoding, in the order of their 6-bit values. Every stored value of every
// installation depends on it: never change it. The order is that of RFC 4648 Base64, so an encoded
// text equals the unpadded Base64 of the Windows-1254 bytes and can be checked with common tools.
inline constexpr char16_t kSiteTextAlphabet[] =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The characters as Windows-1254 bytes, their bits cut into 6-bit groups from the most significant
// end, the last partial group filled with zero bits, one symbol per group, no padding.
QString encodeSiteText(const QString& plain);

// The reverse: whole bytes only (left-over bits are dropped); reading stops at the first character
// that is not a symbol of the alphabet.
QString decodeSiteText(const QString& encoded);

} // namespace trelvanto
