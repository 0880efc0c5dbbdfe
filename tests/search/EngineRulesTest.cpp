// The matching rules on a small catalogue, through the engine and through the site's own
// ap_Liste, on each server: both must give the expected products in the expected order.
#include "catalogue/CatalogueTestSite.h"

#include "search/CatalogueEngine.h"
#include "site/procedures/CatalogueProceduresListe.h"

using namespace trelvanto;
using namespace trelvanto::catalogue_test;

namespace {

// One named search. params are ap_Liste's parameters, and expected lists the codes in the order
// both paths must return them. An empty list means nothing may be found.
struct Case {
    const char* name;
    db::Params params;
    QStringList expected;
};

class EngineRulesTest : public CatalogueSiteTest {
protected:
    // Both paths are checked against the same expected list, order included. EXPECT lets the
    // second path and later cases still be reported after a failure.
    void check(const Case& k) {
        db::Database& site = searchSite(k.params);
        // The criteria take today from the database itself, so the engine's campaign check uses
        // the same day as ap_Liste.
        const site::MatchCriteria criteria =
            site::MatchCriteria::fromParams(k.params, site::databaseToday(site));
        EXPECT_EQ(engine.search(site, criteria).allCodes(), k.expected) << "engine: " << k.name;
        EXPECT_EQ(codesOf(db->call(QStringLiteral("ap_Liste"), k.params).rows), k.expected)
            << "ap_Liste: " << k.name;
    }

    // Google Test creates a fresh fixture for each test, so each TEST_P starts with its own
    // engine.
    search::CatalogueEngine engine;
};

TEST_P(EngineRulesTest, QuickTextWordsCodesLettersAndCorrections) {
    // Every case sets only METIN through with(). The cases contrast pairs of inputs: "1444tk"
    // finds a card by its OEM number while "-TK" finds nothing, because punctuation counts in
    // words without digits. Wrong spellings such as "filitre" find what the correct word finds.
    // "AB_C" and "A%C" find nothing, so '_' and '%' match only themselves. A text of blanks only
    // finds every active card (kAll), and an inactive card is never found.
    const Case cases[] = {
        {"one word in two names", with({{"METIN", QStringLiteral("filtre")}}), {kAbc, kFlt}},
        {"every word must be found", with({{"METIN", QStringLiteral("yağ filtresi")}}), {kAbc}},
        {"plain letters find Turkish ones",
         with({{"METIN", QStringLiteral("YAG FILTRESI")}}),
         {kAbc}},
        {"Turkish letters find plain ones", with({{"METIN", QStringLiteral("cönta")}}), {kQuote}},
        {"dotted and dotless i", with({{"METIN", QStringLiteral("fıltre hava")}}), {kFlt}},
        {"Turkish letters in codes", with({{"METIN", QStringLiteral("sft-01")}}), {kSft}},
        {"the brand counts as text", with({{"METIN", QStringLiteral("filtre bosch")}}), {kAbc}},
        {"a code with its punctuation", with({{"METIN", QStringLiteral("ABC-123.45")}}), {kAbc}},
        {"a code in parts", with({{"METIN", QStringLiteral("ABC 12345")}}), {kAbc}},
        {"a code without punctuation", with({{"METIN", QStringLiteral("abc12345")}}), {kAbc}},
        {"other punctuation", with({{"METIN", QStringLiteral("abc/123 45")}}), {kAbc}},
        {"the manufacturer code without blanks",
         with({{"METIN", QStringLiteral("0451103316")}}),
         {kAbc}},
        {"an OEM number", with({{"METIN", QStringLiteral("1444tk")}}), {kFlt}},
        {"punctuation counts in words without digits",
         with({{"METIN", QStringLiteral("-TK")}}),
         {}},
        {"a wrong spelling reads as the right word",
         with({{"METIN", QStringLiteral("filitre")}}),
         {kAbc, kFlt}},
        {"with another word", with({{"METIN", QStringLiteral("fltre hava")}}), {kFlt}},
        {"'_' is no wildcard", with({{"METIN", QStringLiteral("AB_C")}}), {}},
        {"'%' is no wildcard", with({{"METIN", QStringLiteral("A%C")}}), {}},
        {"an inactive card is never found", with({{"METIN", QStringLiteral("ESKİ")}}), {}},
        {"one character", with({{"METIN", QStringLiteral("ğ")}}), {kQuote, kAbc}},
        {"blanks only", with({{"METIN", QStringLiteral("   ")}}), kAll},
    };
    // The cases run one after another on the same fixture. Each is checked on both paths, whatever
    // happened to the earlier cases.
    for (const Case& k : cases) {
        check(k);
    }
}

TEST_P(EngineRulesTest, EachOtherCriterionAloneAndCombined) {
    // Each criterion is matched in its own way. MARKA must match exactly, so "bosch" finds
    // nothing. ANAGRUP is a pattern in which '_' is a wildcard, so "20_0" finds two cards.
    // ALTGRUP1 matches a prefix. MUADIL accepts a number padded with blanks (" 7 ") but nothing
    // else ("7 OR 1=1" finds nothing). A blank STOKDURUM filters nothing and returns kAll. The
    // last cases show that combined criteria must all hold.
    const Case cases[] = {
        {"brand", with({{"MARKA", QStringLiteral("BOSCH")}}), {kAbc, kBlt}},
        {"brand as typed only", with({{"MARKA", QStringLiteral("bosch")}}), {}},
        {"main category pattern", with({{"ANAGRUP", QStringLiteral("10%")}}), {kAbc, kFlt}},
        {"main category with '_'", with({{"ANAGRUP", QStringLiteral("20_0")}}), {kQuote, kSft}},
        {"sub-category prefix", with({{"ALTGRUP1", QStringLiteral("101")}}), {kAbc, kFlt}},
        {"second sub-group", with({{"ALTGRUP2", QStringLiteral("AG1")}}), {kAbc}},
        {"make", with({{"ARACMARKA", QStringLiteral("FORD")}}), {kAbc, kFlt}},
        {"make and model",
         with({{"ARACMARKA", QStringLiteral("FORD")}, {"ARACMODEL", QStringLiteral("FIESTA")}}),
         {kFlt}},
        {"model alone", with({{"ARACMODEL", QStringLiteral("CLIO")}}), {kSft}},
        {"stock state S1", with({{"STOKDURUM", QStringLiteral("S1")}}), {kAbc}},
        {"stock state S5", with({{"STOKDURUM", QStringLiteral("S5")}}), {kQuote, kBlt, kFlt, kSft}},
        {"blank stock state", with({{"STOKDURUM", QStringLiteral(" ")}}), kAll},
        {"campaign running today", with({{"KMP", true}}), {kBlt, kFlt}},
        {"new", with({{"YENI", true}}), {kAbc}},
        {"equivalence group", with({{"MUADIL", QStringLiteral(" 7 ")}}), {kAbc, kFlt}},
        {"not a group", with({{"MUADIL", QStringLiteral("7 OR 1=1")}}), {}},
        {"text and brand",
         with({{"METIN", QStringLiteral("filtre")}, {"MARKA", QStringLiteral("MANN")}}),
         {kFlt}},
        {"campaign and brand", with({{"KMP", true}, {"MARKA", QStringLiteral("BOSCH")}}), {kBlt}},
        {"text, make and state",
         with({{"METIN", QStringLiteral("filtre")},
               {"ARACMARKA", QStringLiteral("FORD")},
               {"STOKDURUM", QStringLiteral("S5")}}),
         {kFlt}},
    };
    for (const Case& k : cases) {
        check(k);
    }
}

TEST_P(EngineRulesTest, ComplementaryListIsReadAsDataNeverAsSql) {
    // The list has the same shape codeList builds: a blank, then parentheses around quoted codes,
    // with quotes inside a code doubled. Only well-formed quoted items count, and each is taken as
    // one literal code. Unquoted codes, text after the closing parenthesis and an empty group find
    // nothing. In the hostile cases, only the real code next to the hostile one is found. A legacy
    // letter in a code finds the card whose code has the Turkish letter.
    const Case cases[] = {
        {"two codes, one with a quote",
         with({{"TAMAMLAYICI", QStringLiteral(" ('ABC-123.45','AB''C')")}}),
         {kQuote, kAbc}},
        {"an odd code, not a condition",
         with({{"TAMAMLAYICI", QStringLiteral(" ('X'') OR 1=1 --')")}}),
         {}},
        {"a real code next to a hostile one",
         with({{"TAMAMLAYICI", QStringLiteral(" ('AB''C','X'') OR STOK_KODU LIKE ''%')")}}),
         {kQuote}},
        {"text after the list", with({{"TAMAMLAYICI", QStringLiteral(" ('ZZZ') OR 1=1 --")}}), {}},
        {"unquoted codes", with({{"TAMAMLAYICI", QStringLiteral(" (ABC-123.45)")}}), {}},
        {"the ERP's legacy letters",
         with({{"TAMAMLAYICI", QStringLiteral(" ('ÞFT-01')")}}),
         {kSft}},
        {"an empty group", with({{"TAMAMLAYICI", QStringLiteral(" ()")}}), {}},
        {"with text",
         with({{"TAMAMLAYICI", QStringLiteral(" ('ABC-123.45','AB''C')")},
               {"METIN", QStringLiteral("conta")}}),
         {kQuote}},
    };
    for (const Case& k : cases) {
        check(k);
    }
}

// Texts with tabs, backslashes, line breaks and what looks like a NULL marker or an escape come
// into the index whole when it reads the catalogue.
TEST_P(EngineRulesTest, AwkwardTextsAreReadWholeFromTheCatalogue) {
    // In C++ source "\\" is one backslash, so the stored code is TST, a backslash and 1.
    const QString backslashCode = QStringLiteral("TST\\1");
    // Inserts a minimal card with all five values bound as parameters. Columns not named are left
    // to the table's own defaults.
    const auto card = [this](const QString& code, const QString& name, const QVariant& maker,
                             const QVariant& brand, const QVariant& category) {
        db->exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, URETICI_KODU, "
                                "MARKA, KATEGORI_KODU) VALUES (:K, :A, :U, :M, :C)"),
                 {{QStringLiteral("K"), code},
                  {QStringLiteral("A"), name},
                  {QStringLiteral("U"), maker},
                  {QStringLiteral("M"), brand},
                  {QStringLiteral("C"), category}});
    };
    // null stands for a missing value. TST-2's category is given as QString() instead, so the last
    // case covers both a missing and an empty category.
    const QVariant null(QMetaType::fromType<QString>());
    // The tab sits between two name words. The case "sekmeli parça", typed with a blank, expects
    // the tab to separate words just as a blank does.
    card(backslashCode, QStringLiteral("Sekmeli\tparça"), null, QStringLiteral("BACK\\SLASH"),
         null);
    card(QStringLiteral("TST-4"), QStringLiteral("çok\nsatırlı\r"), null, null, null);
    // Both texts contain literal backslashes, not C++ escapes. The cases search them lowercased
    // and expect TST-2 back.
    card(QStringLiteral("TST-2"), QStringLiteral("\\N"), QStringLiteral("M\\x41\\101"), null,
         QString());
    // Right after a card whose maker code had to be unescaped, one without a maker code.
    card(QStringLiteral("TST-3"), QStringLiteral("düz ad"), null, null, QStringLiteral("K1"));
    // The OEM and vehicle rows are written as SQL literals, not bound values. The cases expect the
    // backslash to survive, so that searches for oe\77 and DOBLO\2 find the card.
    db->exec(QStringLiteral("INSERT INTO TB_STOKOEM (STOK_KODU, OEM_KODU) VALUES (:K, 'OE\\77.1')"),
             {{QStringLiteral("K"), backslashCode}});
    db->exec(QStringLiteral("INSERT INTO TB_STOKARAC (STOK_KODU, ARAC_MARKA, ARAC_MODEL) "
                            "VALUES (:K, 'FİAT', 'DOBLO\\2')"),
             {{QStringLiteral("K"), backslashCode}});

    // Each case names one of the awkward texts above and expects only the card that holds it.
    // Lowercase searches find uppercase codes and names.
    const Case cases[] = {
        {"a code with a backslash", with({{"METIN", QStringLiteral("tst\\1")}}), {backslashCode}},
        {"a name with a tab", with({{"METIN", QStringLiteral("sekmeli parça")}}), {backslashCode}},
        {"an OEM number with a backslash",
         with({{"METIN", QStringLiteral("oe\\77")}}),
         {backslashCode}},
        {"a vehicle model with a backslash",
         with({{"ARACMARKA", QStringLiteral("FİAT")}, {"ARACMODEL", QStringLiteral("DOBLO\\2")}}),
         {backslashCode}},
        {"a brand with a backslash",
         with({{"MARKA", QStringLiteral("BACK\\SLASH")}}),
         {backslashCode}},
        {"a name that reads like a NULL marker",
         with({{"METIN", QStringLiteral("\\n")}}),
         {QStringLiteral("TST-2")}},
        {"a code that reads like escapes, and the NULL after it borrows nothing",
         with({{"METIN", QStringLiteral("m\\x41\\101")}}),
         {QStringLiteral("TST-2")}},
        {"a name over two lines",
         with({{"METIN", QStringLiteral("satırlı")}}),
         {QStringLiteral("TST-4")}},
        {"neither an empty nor a missing category is in a main group",
         with({{"METIN", QStringLiteral("tst")}, {"ANAGRUP", QStringLiteral("%")}}),
         {QStringLiteral("TST-3")}},
    };
    // Every case uses the cards inserted above, so those inserts must run before this loop.
    for (const Case& k : cases) {
        check(k);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, EngineRulesTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
