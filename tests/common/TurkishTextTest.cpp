// Turkish letters: the legacy stand-ins for the ERP's non-Unicode columns, the folding of stored
// search words, the search folding shared by both databases, and Turkish upper/lower case.
#include "common/TurkishText.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace trelvanto::text;

namespace {

// Every Turkish letter, upper and lower case, and the letters around them.
const QString kTurkishLetters = QStringLiteral("ÇçĞğIıİiÖöŞşÜü");

TEST(ToLegacyTurkish, ReplacesExactlyTheSixLettersOutsideLatin1) {
    EXPECT_EQ(ToLegacyTurkish(kTurkishLetters), QStringLiteral("ÇçÐðIýÝiÖöÞþÜü"));
    EXPECT_EQ(ToLegacyTurkish(QStringLiteral("BAŞLIK 'ığ' 123 %_")),
              QStringLiteral("BAÞLIK 'ýð' 123 %_"));
    EXPECT_EQ(ToLegacyTurkish(QString()), QString());
}

TEST(FoldForStorage, FoldsTheSevenCapitalsAndDotlessI) {
    EXPECT_EQ(foldForStorage(kTurkishLetters), QStringLiteral("CçGğIIIiOöSşUü"));
    EXPECT_EQ(foldForStorage(QStringLiteral("DİŞLİ ÇARK ÖN ÜST 4x4")),
              QStringLiteral("DISLI CARK ON UST 4x4"));
}

TEST(SearchFold, FoldsEveryTurkishLetterAndItsLegacyStandIn) {
    EXPECT_EQ(searchFold(kTurkishLetters), QStringLiteral("CCGGIIIIOOSSUU"));
    EXPECT_EQ(searchFold(QStringLiteral("ÐðÝýÞþ")), QStringLiteral("GGIISS"));
    EXPECT_EQ(searchFold(QStringLiteral("abc XYZ 1%_'é")), QStringLiteral("ABC XYZ 1%_'é"));
}

TEST(SearchFold, MatchesWhateverCaseAndSpellingAUserTypes) {
    // The lookup filters compare the folded column with the folded, legacy-converted pattern.
    const QString stored = QStringLiteral("ŞANZIMAN DİŞLİSİ");
    for (const QString& typed :
         {QStringLiteral("şanzıman dişlisi"), QStringLiteral("sanziman disli"),
          QStringLiteral("ŞANZİMAN DIŞLISI")}) {
        EXPECT_TRUE(searchFold(stored).startsWith(searchFold(ToLegacyTurkish(typed))))
            << typed.toStdString();
    }
}

TEST(SearchFold, TranslatePairsGiveTheSameFoldingForEveryCharacter) {
    const QString from = searchFoldFrom();
    const QString to = searchFoldTo();
    ASSERT_EQ(from.size(), to.size());
    ASSERT_EQ(QSet<QChar>(from.begin(), from.end()).size(), from.size())
        << "translate() uses the first occurrence of a repeated character";

    QString all;
    for (char32_t u = 0; u <= 0xFFFF; ++u)
        all.append(QChar(char16_t(u)));
    QString translated = all;
    for (QChar& c : translated) {
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            c = to.at(at);
    }
    const QString folded = searchFold(all);
    ASSERT_EQ(folded.size(), all.size());
    for (qsizetype i = 0; i < all.size(); ++i)
        ASSERT_EQ(folded.at(i), translated.at(i)) << "U+" << std::hex << i;
}

TEST(TurkishCase, UsesDottedAndDotlessI) {
    EXPECT_EQ(turkishUpper(QStringLiteral("istanbul ılık")), QStringLiteral("İSTANBUL ILIK"));
    EXPECT_EQ(turkishLower(QStringLiteral("İSTANBUL ILIK")), QStringLiteral("istanbul ılık"));
    const QString lower = QStringLiteral("abcçdefgğhıijklmnoöprsştuüvyz");
    const QString upper = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
    EXPECT_EQ(turkishUpper(lower), upper);
    EXPECT_EQ(turkishLower(upper), lower);
    EXPECT_EQ(turkishUpper(QStringLiteral("120.01-b x")), QStringLiteral("120.01-B X"));
}

} // namespace
