/*
 * Character mappings for Turkish text: mapChars applies a per-character table, giving the legacy
 * Windows-1254 look-alikes, the stored-word folding and the search folding. The search pair of
 * strings mirrors searchFold for SQL translate, and the case functions handle the dotted and
 * dotless i before Qt's own case mapping.
 */
#include "common/TurkishText.h"

namespace trelvanto::text {

namespace {

// Applies a one-character mapping to every character of s.
template <typename Map> QString mapChars(const QString& s, Map map) {
    QString out = s;
    // Each UTF-16 unit is mapped alone; surrogate halves match no case and pass through unchanged.
    for (QChar& c : out)
        c = QChar(map(c.unicode()));
    return out;
}

} // namespace

QString ToLegacyTurkish(const QString& s) {
    return mapChars(s, [](char16_t c) -> char16_t {
        switch (c) {
        case u'Ş':
            return u'Þ';
        case u'ş':
            return u'þ';
        case u'İ':
            return u'Ý';
        case u'ı':
            return u'ý';
        case u'Ğ':
            return u'Ð';
        case u'ğ':
            return u'ð';
        default:
            return c;
        }
    });
}

QString foldForStorage(const QString& s) {
    return mapChars(s, [](char16_t c) -> char16_t {
        switch (c) {
        case u'İ':
            return u'I';
        case u'Ğ':
            return u'G';
        case u'Ş':
            return u'S';
        // Only lower-case ı is folded; other lower-case letters keep their form.
        case u'ı':
            return u'I';
        case u'Ç':
            return u'C';
        case u'Ö':
            return u'O';
        case u'Ü':
            return u'U';
        default:
            return c;
        }
    });
}

QString searchFold(const QString& s) {
    return mapChars(s, [](char16_t c) -> char16_t {
        // ASCII a-z are handled first; ı (U+0131) lies outside that range and reaches the switch.
        if (c >= u'a' && c <= u'z')
            return char16_t(c - u'a' + u'A');
        switch (c) {
        case u'ç':
        case u'Ç':
            return u'C';
        case u'ğ':
        case u'Ğ':
        case u'ð':
        case u'Ð':
            return u'G';
        case u'ı':
        case u'İ':
        case u'ý':
        case u'Ý':
            return u'I';
        case u'ö':
        case u'Ö':
            return u'O';
        case u'ş':
        case u'Ş':
        case u'þ':
        case u'Þ':
            return u'S';
        case u'ü':
        case u'Ü':
            return u'U';
        default:
            return c;
        }
    });
}

QString searchFoldFrom() {
    // Position i here maps to position i of searchFoldTo; both hold 44 characters and must stay
    // aligned with the switch in searchFold.
    return QStringLiteral("abcdefghijklmnopqrstuvwxyzçÇğĞðÐıİýÝöÖşŞþÞüÜ");
}

QString searchFoldTo() {
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZCCGGGGIIIIOOSSSSUU");
}

QString turkishUpper(const QString& s) {
    QString out = s;
    // i and ı are replaced first so that toUpper does not turn i into I: "iş" becomes "İş" and
    // then "İŞ".
    out.replace(u'i', u'İ').replace(u'ı', u'I');
    return out.toUpper();
}

QString turkishLower(const QString& s) {
    QString out = s;
    // "IŞIK" becomes "ıŞıK" and then "ışık".
    out.replace(u'İ', u'i').replace(u'I', u'ı');
    return out.toLower();
}

} // namespace trelvanto::text
