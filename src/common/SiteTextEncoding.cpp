/*
 * Converts text to and from the site encoding: encodeSiteText feeds Windows-1254 bytes into a bit
 * buffer and emits one symbol per 6 bits, and decodeSiteText maps symbols back through
 * kSymbolValues and emits a byte per 8 bits.
 */
#include "common/SiteTextEncoding.h"

#include "common/Windows1254.h"

#include <array>
#include <iterator>

namespace trelvanto {

namespace {

constexpr int kSymbolCount = 64;
static_assert(std::size(kSiteTextAlphabet) == kSymbolCount + 1, "the alphabet has 64 symbols");

// The 6-bit value of each ASCII symbol, -1 for characters outside the alphabet.
constexpr std::array<int, 128> kSymbolValues = [] {
    std::array<int, 128> values{};
    values.fill(-1);
    for (int i = 0; i < kSymbolCount; ++i)
        values[kSiteTextAlphabet[i]] = i;
    return values;
}();

} // namespace

QString encodeSiteText(const QString& plain) {
    const QByteArray bytes = text::toWindows1254(plain);
    QString out;
    // One symbol per started 6 bits: 2 bytes give (16 + 5) / 6 = 3.
    out.reserve((bytes.size() * 8 + 5) / 6);
    unsigned bits = 0; // pending bits, right-aligned
    int pending = 0;   // how many of them
    for (const char b : bytes) {
        bits = (bits << 8) | static_cast<unsigned char>(b);
        pending += 8;
        while (pending >= 6) {
            pending -= 6;
            out.append(QChar(kSiteTextAlphabet[(bits >> pending) & 0x3F]));
        }
        // Only the unsent bits are kept, so the buffer stays below 14 bits. Example: "Ab" (0x41
        // 0x62) gives Q (16), W (22), then the final 4 bits 0010 padded to 001000, I, giving
        // "QWI".
        bits &= (1u << pending) - 1;
    }
    if (pending > 0)
        out.append(QChar(kSiteTextAlphabet[(bits << (6 - pending)) & 0x3F]));
    return out;
}

QString decodeSiteText(const QString& encoded) {
    QByteArray bytes;
    bytes.reserve(encoded.size() * 6 / 8);
    unsigned bits = 0;
    int pending = 0;
    for (const QChar c : encoded) {
        const char16_t u = c.unicode();
        // Characters at or above 128 are outside the table and count as non-symbols.
        const int value = u < kSymbolValues.size() ? kSymbolValues[u] : -1;
        if (value < 0)
            break;
        bits = (bits << 6) | unsigned(value);
        pending += 6;
        if (pending >= 8) {
            pending -= 8;
            bytes.append(static_cast<char>((bits >> pending) & 0xFF));
            // Decoding "QWI" yields 0x41 after 12 bits and 0x62 after 18; the last 2 zero bits are
            // dropped.
            bits &= (1u << pending) - 1;
        }
    }
    return text::fromWindows1254(bytes);
}

} // namespace trelvanto
