/*
 * Turns an amount into the Turkish words printed on invoices. The amount is first made into plain
 * text with a "." separator. That text is padded to 18 integer digits, which are read as six
 * groups of hundreds, tens and units, each followed by its group word. The first two fraction
 * digits then become the kuruş.
 */
#include "invoices/AmountInWords.h"

#include <QStringList>
#include <cmath>

namespace trelvanto::invoices {

namespace {

const char* const kUnits[] = {"",    "BİR",  "İKİ",  "ÜÇ",    "DÖRT",
                              "BEŞ", "ALTI", "YEDİ", "SEKİZ", "DOKUZ"};
const char* const kTens[] = {"",     "ON",     "YİRMİ",  "OTUZ",   "KIRK",
                             "ELLİ", "ALTMIŞ", "YETMİŞ", "SEKSEN", "DOKSAN"};
const char* const kGroups[] = {"KATRİLYON", "TRİLYON", "MİLYAR", "MİLYON", "BİN", ""};

// Maps a digit 0..9 to its unit word; 0 gives the empty entry, so a zero digit adds nothing.
QString unit(int digit) {
    return QString::fromUtf8(kUnits[digit]);
}

QString ten(int digit) {
    return QString::fromUtf8(kTens[digit]);
}

// Any character that is not a digit, such as a sign or a blank, counts as 0.
int digitAt(const QString& text, int index) {
    const int d = text.at(index).digitValue();
    return d < 0 ? 0 : d;
}

} // namespace

QString amountTextInWords(const QString& amountText) {
    QString text = amountText.trimmed();
    const QChar separator = QLatin1Char('.');
    // An amount without a separator gets ".00", so the split below always finds one.
    if (!text.contains(separator))
        text += QStringLiteral(".00");
    const int at = text.indexOf(separator);
    // Left-padding to 18 digits puts every digit in a fixed group: "1234" becomes sixteen zeros
    // then "1234", so group 4 reads "001" and group 5 reads "234".
    const QString integer = text.left(at).trimmed().rightJustified(18, QLatin1Char('0'), true);
    // Only the first two fraction digits are taken, never rounded: "345" gives "34", and "5" is
    // padded to "50".
    const QString fraction = text.mid(at + 1, 2).trimmed().leftJustified(2, QLatin1Char('0'));

    QString lira;
    for (int group = 0; group < 6; ++group) {
        const int h = digitAt(integer, group * 3);
        const int t = digitAt(integer, group * 3 + 1);
        const int u = digitAt(integer, group * 3 + 2);
        QString words;
        if (h == 1)
            words += QStringLiteral("YÜZ");
        else if (h >= 2)
            words += unit(h) + QStringLiteral("YÜZ");
        if (t > 0)
            words += ten(t);
        if (u > 0)
            words += unit(u);
        if (!words.isEmpty())
            words += QString::fromUtf8(kGroups[group]);
        // In the thousands group a lone one is written without its unit: 1234 gives
        // "BİNİKİYÜZOTUZDÖRT", not "BİRBİN...".
        if (group == 4 && words == QStringLiteral("BİRBİN"))
            words = QStringLiteral("BİN");
        lira += words;
    }
    QString kurus;
    const int k1 = digitAt(fraction, 0);
    const int k2 = digitAt(fraction, 1);
    if (k1 > 0)
        kurus += ten(k1);
    if (k2 > 0)
        kurus += unit(k2);
    return lira + QStringLiteral(".TL / ") + kurus + QStringLiteral(".KR ");
}

QString amountInWords(double amount) {
    amount = std::fabs(amount);
    // The general float-to-text conversion with 15 significant digits, independent of the
    // machine's locale ("C": "." as the separator, no group separators).
    QString text = QString::number(amount, 'g', 15);
    // For example, 1e15 in the general form gives "1e+15".
    if (text.contains(QLatin1Char('e'))) {
        // Beyond 15 integer digits the general form turns to an exponent; write the digits out.
        text = QString::number(amount, 'f', 2);
    }
    return amountTextInWords(text);
}

} // namespace trelvanto::invoices
