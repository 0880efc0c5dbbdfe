#pragma once
// How the site database keeps and checks passwords.
//
// New passwords are stored salted and slow: bcrypt ("$2a$10$" + salt and hash, 60 characters)
// of the password's UTF-8 bytes. Older sites hold the unsalted MD5 digest; such a password still
// signs in, and the sign-in replaces it by the new form. The client sends the password itself to
// the site's check, never a digest, so nothing read from the table signs in.
#include <QString>

namespace trelvanto {

// The older stored form: MD5 of the password's Windows-1254 bytes, as 32 upper-case
// hexadecimal digits. Kept to recognise and upgrade old rows.
QString passwordDigest(const QString& password);

// The stored form of a new password (a fresh random salt every time).
QString passwordHash(const QString& password);

// Whether `password` is the one `stored` was made from, in either form; compared in constant
// time. An empty stored value or an empty password never matches.
bool passwordMatches(const QString& stored, const QString& password);

// Whether `stored` is the older MD5 form (to be replaced at the next successful check).
bool isLegacyDigest(const QString& stored);

} // namespace trelvanto
