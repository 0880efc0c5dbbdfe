// Windows-1254 bytes, the password digest over them and the site's reversible text encoding.
#include "common/PasswordDigest.h"
#include "common/SiteTextEncoding.h"
#include "common/Windows1254.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace trelvanto;
using namespace trelvanto::text;

namespace {

// Builds the 256 byte values 0 through 255 in order, so each byte's index equals its value and
// mid(0x80) or left(0x80) splits the upper and lower halves exactly.
QByteArray allBytes() {
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    return bytes;
}

TEST(Windows1254, UpperHalfIsTheCodePage) {
    // Bytes 0x80..0xFF as the code page defines them; unassigned bytes as the C1 control of the
    // same value.
    const QString expected =
        QString::fromUtf16(u"\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160"
                           u"\u2039\u0152\u008D\u008E\u008F"
                           u"\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161"
                           u"\u203A\u0153\u009D\u009E\u0178"
                           u"\u00A0\u00A1\u00A2\u00A3\u00A4\u00A5\u00A6\u00A7\u00A8\u00A9\u00AA"
                           u"\u00AB\u00AC\u00AD\u00AE\u00AF"
                           u"\u00B0\u00B1\u00B2\u00B3\u00B4\u00B5\u00B6\u00B7\u00B8\u00B9\u00BA"
                           u"\u00BB\u00BC\u00BD\u00BE\u00BF"
                           u"\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u00C6\u00C7\u00C8\u00C9\u00CA"
                           u"\u00CB\u00CC\u00CD\u00CE\u00CF"
                           u"\u011E\u00D1\u00D2\u00D3\u00D4\u00D5\u00D6\u00D7\u00D8\u00D9\u00DA"
                           u"\u00DB\u00DC\u0130\u015E\u00DF"
                           u"\u00E0\u00E1\u00E2\u00E3\u00E4\u00E5\u00E6\u00E7\u00E8\u00E9\u00EA"
                           u"\u00EB\u00EC\u00ED\u00EE\u00EF"
                           u"\u011F\u00F1\u00F2\u00F3\u00F4\u00F5\u00F6\u00F7\u00F8\u00F9\u00FA"
                           u"\u00FB\u00FC\u0131\u015F\u00FF");
    // The upper half is compared against the full table above, character for character, so a
    // single wrong mapping in any position fails the whole string.
    EXPECT_EQ(fromWindows1254(allBytes().mid(0x80)), expected);
    // The lower half must decode like Latin-1, each byte to the character of the same value.
    EXPECT_EQ(fromWindows1254(allBytes().left(0x80)), QString::fromLatin1(allBytes().left(0x80)));
}

TEST(Windows1254, EveryByteComesBackUnchanged) {
    const QString text = fromWindows1254(allBytes());
    // 256 distinct characters from 256 bytes proves no two bytes share a character, which is what
    // lets toWindows1254 invert the decoding without loss.
    EXPECT_EQ(QSet<QChar>(text.begin(), text.end()).size(), 256);
    EXPECT_EQ(toWindows1254(text), allBytes());
}

TEST(Windows1254, UnrepresentableCharactersBecomeQuestionMarks) {
    // Þ is a Latin-1 letter the code page gave up for Ş; the emoji is one character of two units.
    EXPECT_EQ(toWindows1254(QStringLiteral("aÞbЖc😀dş")), QByteArray("a?b?c?d\xFE"));
    // A lone surrogate unit is not a character the code page has, so it also becomes '?'.
    EXPECT_EQ(toWindows1254(QString(QChar(0xD800))), QByteArray("?"));
}

TEST(PasswordDigest, IsUpperCaseMd5OfTheWindows1254Bytes) {
    // Expected values from md5sum, the Turkish ones over `iconv -t WINDOWS-1254`.
    const struct {
        QString password;
        const char* digest;
    } cases[] = {
        {QStringLiteral("wub"), "C7A7863EAC4A09C89E4D05FD46632D36"},
        {QString(), "D41D8CD98F00B204E9800998ECF8427E"},
        {QStringLiteral("Abc123"), "61BD60C60D9FB60CC8FC7767669D40A1"},
        {QStringLiteral("şifre"), "D4DD79D98929717F0907E7057938D6B8"},
        {QStringLiteral("İĞÜŞÖÇığüşöç"), "ED619A39A2F557F69EBA9EE83B05679F"},
        {QStringLiteral("€’"), "CA91FDEDF23DD508B47C5B5474D6CEC7"},
    };
    // On failure the password is streamed with the message, so the failing case is named rather
    // than only its index.
    for (const auto& c : cases)
        EXPECT_EQ(passwordDigest(c.password), QLatin1String(c.digest)) << c.password.toStdString();
}

// The encoding is unpadded Base64 over the Windows-1254 bytes: one byte gives two symbols, two
// bytes three, four bytes six, and an empty string stays empty.
TEST(SiteTextEncoding, KnownVectors) {
    EXPECT_EQ(encodeSiteText(QString()), QString());
    EXPECT_EQ(encodeSiteText(QStringLiteral("A")), QStringLiteral("QQ"));
    EXPECT_EQ(encodeSiteText(QStringLiteral("Ab")), QStringLiteral("QWI"));
    EXPECT_EQ(encodeSiteText(QStringLiteral("wub1")), QStringLiteral("d3ViMQ"));
    EXPECT_EQ(encodeSiteText(QStringLiteral("şifre")), QStringLiteral("/mlmcmU"));
}

TEST(SiteTextEncoding, EveryByteValueRoundTrips) {
    const QByteArray bytes = allBytes();
    for (const char b : bytes) {
        const QString one = fromWindows1254(QByteArray(1, b));
        const QString encoded = encodeSiteText(one);
        // Eight bits need a six-bit symbol plus two more bits, so every single byte encodes to
        // exactly two symbols.
        EXPECT_EQ(encoded.size(), 2);
        EXPECT_EQ(decodeSiteText(encoded), one) << int(static_cast<unsigned char>(b));
    }
    const QString all = fromWindows1254(bytes);
    EXPECT_EQ(decodeSiteText(encodeSiteText(all)), all);
}

TEST(SiteTextEncoding, EveryPartialGroupLength) {
    // Lengths 0..5 cover a full last group and last groups of 2 and 4 bits. The alphabet is in
    // Base64 order, so unpadded Base64 is an independent reference.
    const QString source = QStringLiteral("şİ~\x7F\xFFz");
    // Lengths are ceil(8n/6): n=2 gives 16 bits and 3 symbols, n=4 gives 32 bits and 6 symbols,
    // n=5 gives 40 bits and 7 symbols.
    const int expectedLengths[] = {0, 2, 3, 4, 6, 7};
    for (int n = 0; n <= 5; ++n) {
        const QString plain = source.left(n);
        const QString encoded = encodeSiteText(plain);
        EXPECT_EQ(encoded.size(), expectedLengths[n]) << n;
        // Qt's Base64 with trailing '=' omitted serves as the reference output for the same bytes.
        EXPECT_EQ(encoded, QString::fromLatin1(toWindows1254(plain).toBase64(
                               QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals)))
            << n;
        EXPECT_EQ(decodeSiteText(encoded), plain) << n;
    }
}

TEST(SiteTextEncoding, DecodingStopsAtTheFirstForeignSymbolAndDropsLeftOverBits) {
    // '=', a space, 'é' and '-' are all outside the alphabet; decoding keeps what came before the
    // first of them and ignores the rest, so a leading one gives an empty result.
    EXPECT_EQ(decodeSiteText(QStringLiteral("QWI=QWI")), QStringLiteral("Ab"));
    EXPECT_EQ(decodeSiteText(QStringLiteral("d3ViMQ d3Vi")), QStringLiteral("wub1"));
    EXPECT_EQ(decodeSiteText(QStringLiteral("QWIéQQ")), QStringLiteral("Ab"));
    EXPECT_EQ(decodeSiteText(QStringLiteral("-QWI")), QString());
    // Bits that do not fill a byte are dropped, whatever they are.
    EXPECT_EQ(decodeSiteText(QStringLiteral("QWJ")), QStringLiteral("Ab"));
    // A single symbol carries six bits, too few for one byte, so nothing is decoded.
    EXPECT_EQ(decodeSiteText(QStringLiteral("Q")), QString());
}

} // namespace
