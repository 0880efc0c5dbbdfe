#pragma once
// The text forms the catalogue index keeps and compares.
//
// Folded bytes: searchFold (the af_EngChange folding) as UTF-8. Folding maps character to
// character, and UTF-8 keeps "is a part of" exactly, so a word is found in the folded bytes of
// a field exactly when its folded text is found in the field's folded text.
//
// Order: ap_Liste orders products by the folded stock code, then by the code itself, comparing
// UTF-16 code units (QString's order). compareUtf16 gives that order for UTF-8 bytes.
#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace trelvanto::search {

// searchFold(text) as UTF-8.
QByteArray foldedBytes(const QString& text);
// The same for text given as UTF-8, appended to out (no QString made).
void appendFolded(std::string& out, std::string_view utf8);

// True when the text holds one of the characters codes are compared without (all ASCII).
bool hasCodePunctuation(std::string_view text);
// The text without those characters.
std::string withoutCodePunctuation(std::string_view text);
// The same, appended to out.
void appendWithoutCodePunctuation(std::string& out, std::string_view text);

// <0, 0, >0 as QString::compare would order the texts these UTF-8 bytes encode.
int compareUtf16(std::string_view a, std::string_view b);

// SQL LIKE without an escape character: '%' any run of characters, '_' exactly one; ASCII
// letters match either case, every other character only itself.
bool likeMatches(const QString& text, const QString& pattern);
// True when text starts with prefix, ASCII letters in either case (LIKE 'prefix%' with the
// prefix's own '%', '_' and '\' escaped).
bool startsWithLike(const QString& text, const QString& prefix);

} // namespace trelvanto::search
