/*
 * Checks how amounts become words: the lira words run together with no spaces, then ".TL / ", then
 * the kuruş words, then ".KR " with its trailing space. A zero part leaves its words empty, as 0 →
 * ".TL / .KR " shows.
 */
#include "invoices/AmountInWords.h"

#include <QLocale>
#include <gtest/gtest.h>

using trelvanto::invoices::amountInWords;
using trelvanto::invoices::amountTextInWords;

namespace {

struct WordsCase {
    double amount;
    const char* words;
};

class AmountInWordsTable : public ::testing::TestWithParam<WordsCase> {};

// Kuruş are cut, not rounded. 12.345 gives 34 kuruş, not 35, and 999999999999.99 keeps its 99.
TEST_P(AmountInWordsTable, writesTheLiraAndTheCutKurus) {
    EXPECT_EQ(amountInWords(GetParam().amount), QString::fromUtf8(GetParam().words));
}

// Each power group writes its own words before its group name. 2000 gives "İKİBİN" and 1000 plain
// "BİN", while 101101101101101 repeats "YÜZBİR" once for each of five groups.
INSTANTIATE_TEST_SUITE_P(
    Amounts, AmountInWordsTable,
    ::testing::Values(WordsCase{0, ".TL / .KR "}, WordsCase{1, "BİR.TL / .KR "},
                      WordsCase{10, "ON.TL / .KR "}, WordsCase{11, "ONBİR.TL / .KR "},
                      WordsCase{100, "YÜZ.TL / .KR "}, WordsCase{101, "YÜZBİR.TL / .KR "},
                      WordsCase{1000, "BİN.TL / .KR "}, WordsCase{1001, "BİNBİR.TL / .KR "},
                      WordsCase{2000, "İKİBİN.TL / .KR "},
                      WordsCase{1234.5, "BİNİKİYÜZOTUZDÖRT.TL / ELLİ.KR "},
                      WordsCase{1000000, "BİRMİLYON.TL / .KR "},
                      WordsCase{12.345, "ONİKİ.TL / OTUZDÖRT.KR "},
                      WordsCase{0.07, ".TL / YEDİ.KR "},
                      WordsCase{101101101101101, "YÜZBİRTRİLYONYÜZBİRMİLYARYÜZBİRMİLYONYÜZBİRBİN"
                                                 "YÜZBİR.TL / .KR "},
                      WordsCase{999999999999.99, "DOKUZYÜZDOKSANDOKUZMİLYARDOKUZYÜZDOKSANDOKUZ"
                                                 "MİLYONDOKUZYÜZDOKSANDOKUZBİNDOKUZYÜZDOKSAN"
                                                 "DOKUZ.TL / DOKSANDOKUZ.KR "}));

// The amount comes in as text, so all 18 integer digits, more than a double holds exactly, still
// reach every group.
TEST(AmountInWords, everyGroupFilledFromTheText) {
    EXPECT_EQ(amountTextInWords(QStringLiteral("123456789012345678.91")),
              QString::fromUtf8("YÜZYİRMİÜÇKATRİLYONDÖRTYÜZELLİALTITRİLYONYEDİYÜZSEKSENDOKUZ"
                                "MİLYARONİKİMİLYONÜÇYÜZKIRKBEŞBİNALTIYÜZYETMİŞSEKİZ.TL / "
                                "DOKSANBİR.KR "));
}

// The default locale is set to Turkish and put back before asserting, so a failing check cannot
// leave it changed for later tests.
TEST(AmountInWords, doesNotDependOnTheMachinesLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    const QString words = amountInWords(1234.5);
    QLocale::setDefault(before);
    EXPECT_EQ(words, QString::fromUtf8("BİNİKİYÜZOTUZDÖRT.TL / ELLİ.KR "));
}

} // namespace
