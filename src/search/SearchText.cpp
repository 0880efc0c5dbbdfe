/*
 * Turns catalogue text into the folded UTF-8 bytes the index stores, strips code punctuation, and
 * orders and matches texts the way QString order and SQL LIKE would. appendFolded folds UTF-8
 * bytes directly into a std::string without building a QString, while foldedBytes goes through
 * searchFold. The punctuation table is built once from CatalogueMatcher's code punctuation and
 * shared by hasCodePunctuation and both stripping functions. compareUtf16 finds the first
 * character that differs and decides by its first UTF-16 unit, so characters outside the BMP sort
 * as QString sorts them.
 */
#include "search/SearchText.h"

#include "common/TurkishText.h"
#include "site/procedures/CatalogueMatcher.h"

#include <algorithm>
#include <array>

namespace trelvanto::search {

namespace {

// Built once, on first use, by a function-local static initializer. The header states these
// characters are all ASCII, so each is one byte in UTF-8 and can be looked up byte by byte.
const std::array<bool, 256>& punctuationTable() {
    static const std::array<bool, 256> table = [] {
        std::array<bool, 256> t{};
        for (QChar ch : site::CatalogueMatcher::codePunctuation()) {
            t[static_cast<unsigned char>(ch.toLatin1())] = true;
        }
        return t;
    }();
    return table;
}

// The code point starting at p (valid UTF-8).
char32_t decode(const unsigned char* p) {
    // The length of the sequence is chosen from the lead byte alone; continuation bytes keep their
    // six low bits. Example: C3 A7 gives (0x03 << 6) | 0x27 = 0xE7.
    if (p[0] < 0x80) {
        return p[0];
    }
    if (p[0] < 0xE0) {
        return (char32_t{p[0] & 0x1FU} << 6) | (p[1] & 0x3FU);
    }
    if (p[0] < 0xF0) {
        return (char32_t{p[0] & 0x0FU} << 12) | (char32_t{p[1] & 0x3FU} << 6) | (p[2] & 0x3FU);
    }
    return (char32_t{p[0] & 0x07U} << 18) | (char32_t{p[1] & 0x3FU} << 12) |
           (char32_t{p[2] & 0x3FU} << 6) | (p[3] & 0x3FU);
}

// The first UTF-16 code unit of a code point.
char32_t leadUnit(char32_t cp) {
    // Above the BMP the lead unit is 0xD800 plus the top ten bits of cp - 0x10000. Example:
    // U+1F600 gives 0xD800 + (0xF600 >> 10) = 0xD83D, which is below U+E000..U+FFFF.
    return cp < 0x10000 ? cp : 0xD800 + ((cp - 0x10000) >> 10);
}

// Only a-z are raised, so the LIKE functions ignore case for ASCII letters alone.
char32_t asciiUpper(char32_t c) {
    return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c;
}

} // namespace

QByteArray foldedBytes(const QString& text) {
    return text::searchFold(text).toUtf8();
}

void appendFolded(std::string& out, std::string_view utf8) {
    // Folding never lengthens a text: room for all of it, then written byte by byte.
    const std::size_t from = out.size();
    out.resize(from + utf8.size());
    char* to = out.data() + from;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* end = p + utf8.size();
    while (p < end) {
        const unsigned char c = *p;
        // ASCII: small letters become capitals and every other byte is copied.
        if (c < 0x80) {
            *to++ = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
            ++p;
            continue;
        }
        // The Turkish letters and the legacy stand-ins are all two bytes long: C3, C4 or C5 xx.
        if (p + 1 < end) {
            // Example: ç arrives as C3 A7, giving pair 0xC3A7 and the single byte 'C', so two
            // input bytes become one output byte.
            const unsigned pair = (unsigned{c} << 8) | p[1];
            char plain = 0;
            switch (pair) {
            case 0xC3A7: // ç
            case 0xC387: // Ç
                plain = 'C';
                break;
            case 0xC49F: // ğ
            case 0xC49E: // Ğ
            case 0xC3B0: // ð
            case 0xC390: // Ð
                plain = 'G';
                break;
            case 0xC4B1: // ı
            case 0xC4B0: // İ
            case 0xC3BD: // ý
            case 0xC39D: // Ý
                plain = 'I';
                break;
            case 0xC3B6: // ö
            case 0xC396: // Ö
                plain = 'O';
                break;
            case 0xC59F: // ş
            case 0xC59E: // Ş
            case 0xC3BE: // þ
            case 0xC39E: // Þ
                plain = 'S';
                break;
            case 0xC3BC: // ü
            case 0xC39C: // Ü
                plain = 'U';
                break;
            default:
                break;
            }
            // Continuation bytes (0x80-0xBF) can never start one of the listed pairs, so the other
            // bytes of an unlisted character are copied one per turn as well.
            if (plain != 0) {
                *to++ = plain;
                p += 2;
                continue;
            }
        }
        *to++ = static_cast<char>(c);
        ++p;
    }
    // Trims the room reserved above to the bytes actually written.
    out.resize(static_cast<std::size_t>(to - out.data()));
}

bool hasCodePunctuation(std::string_view text) {
    const auto& table = punctuationTable();
    // Non-ASCII characters are all bytes of 0x80 or above, which the all-ASCII table never marks.
    return std::any_of(text.begin(), text.end(),
                       [&](char c) { return table[static_cast<unsigned char>(c)]; });
}

void appendWithoutCodePunctuation(std::string& out, std::string_view text) {
    const auto& table = punctuationTable();
    for (char c : text) {
        // Removing single bytes keeps multi-byte characters whole, since none of their bytes is in
        // the table.
        if (!table[static_cast<unsigned char>(c)]) {
            out.push_back(c);
        }
    }
}

std::string withoutCodePunctuation(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    appendWithoutCodePunctuation(out, text);
    return out;
}

int compareUtf16(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i < common && a[i] == b[i]) {
        ++i;
    }
    // Equal up to the shorter length: the shorter text is a prefix of the other and orders first.
    if (i == common) {
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    // Back to the start of the character that differs (the bytes before i are shared).
    while (i > 0 && (static_cast<unsigned char>(a[i]) & 0xC0U) == 0x80U) {
        --i;
    }
    // The bytes before i are the same in both texts, so i is the start of a character in b too.
    const char32_t ca = decode(reinterpret_cast<const unsigned char*>(a.data() + i));
    const char32_t cb = decode(reinterpret_cast<const unsigned char*>(b.data() + i));
    // Example: U+FF01 against U+1F600: their lead units are FF01 and D83D, so UTF-16 puts U+1F600
    // first although its code point is higher.
    const char32_t ua = leadUnit(ca);
    const char32_t ub = leadUnit(cb);
    if (ua != ub) {
        return ua < ub ? -1 : 1;
    }
    // Equal lead units mean both are the same BMP character, or both lie outside the BMP with the
    // same high half, where code point order equals trail unit order.
    return ca < cb ? -1 : (ca > cb ? 1 : 0);
}

// Greedy matching with one backtrack point: starP is the last '%' seen and starT the text position
// it has absorbed up to; on a mismatch that '%' takes one more character and the pattern resumes
// after it. Example: text ABXC, pattern A%C: after A the '%' is recorded, C fails on B and on X,
// each time absorbing one more, then matches the final C.
bool likeMatches(const QString& text, const QString& pattern) {
    // Works on code points, so '_' takes one whole character even outside the BMP.
    const QList<uint> t = text.toUcs4();
    const QList<uint> p = pattern.toUcs4();
    qsizetype ti = 0;
    qsizetype pi = 0;
    qsizetype starP = -1;
    qsizetype starT = 0;
    while (ti < t.size()) {
        if (pi < p.size() && p[pi] == U'%') {
            starP = pi++;
            starT = ti;
        } else if (pi < p.size() && (p[pi] == U'_' || asciiUpper(p[pi]) == asciiUpper(t[ti]))) {
            ++pi;
            ++ti;
        } else if (starP >= 0) {
            pi = starP + 1;
            ti = ++starT;
        } else {
            return false;
        }
    }
    // Text used up: only trailing '%' may remain, each matching an empty run.
    while (pi < p.size() && p[pi] == U'%') {
        ++pi;
    }
    return pi == p.size();
}

// Code point by code point, with '%', '_' and '\' in prefix taken as themselves.
bool startsWithLike(const QString& text, const QString& prefix) {
    const QList<uint> t = text.toUcs4();
    const QList<uint> p = prefix.toUcs4();
    if (p.size() > t.size()) {
        return false;
    }
    for (qsizetype i = 0; i < p.size(); ++i) {
        if (asciiUpper(p[i]) != asciiUpper(t[i])) {
            return false;
        }
    }
    return true;
}

} // namespace trelvanto::search
