// The engine against the plain reading of the rules (ReferenceMatcher) on a generated catalogue
// of tens of thousands of products, for several hundred generated searches, on each server;
// and a sample of them against the site's own SQL matching as well.
#include "GeneratedCatalogue.h"
#include "ReferenceMatcher.h"

#include "common/TurkishText.h"
#include "search/CatalogueEngine.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "support/TestBackends.h"

#include <QRegularExpression>

using namespace trelvanto;
using namespace trelvanto::search_test;

namespace {

// Number of products generateCatalogue returns. Twins count toward it, because its loop stops on
// the size of the output.
constexpr int kProducts = 24000;
// One fixed day used both as criteria.today and as the campaign window in insertCatalogue. This
// keeps "running today" the same on every run and every server.
const QDate kToday(2026, 3, 15);

QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Draws a uniform index in [0, size-1], so the vector must not be empty.
template <class T> const T& pick(const std::vector<T>& from, std::mt19937& r) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(r)];
}

// Draws 1..100, so chance(30) is true for draws 1 to 30. chance(0) is never true and chance(100)
// always is.
bool chance(int percent, std::mt19937& r) {
    return std::uniform_int_distribution<int>(1, 100)(r) <= percent;
}

// A quoted code list as the complementary search sends it, now and then with a hostile code.
QString codeList(const std::vector<GeneratedProduct>& products, std::mt19937& r) {
    QStringList quoted;
    for (int k = 0; k < 3; ++k) {
        // The code is turned into its legacy-letter form first, and then every single quote is
        // doubled. For example AB'C becomes 'AB''C', the form EngineRulesTest uses.
        QString code = text::ToLegacyTurkish(pick(products, r).code);
        quoted.append(u("'") + code.replace(u("'"), u("''")) + u("'"));
    }
    if (chance(30, r)) {
        // Added as a fourth, well-formed quoted item in 30% of the lists. Matching must read it as
        // one literal code.
        quoted.append(u("'X'') OR 1=1 --'"));
    }
    return u(" (") + quoted.join(QChar(u',')) + u(")");
}

// Each call consumes a varying number of draws from r, so every later search depends on all
// earlier ones. *portable is cleared only for the lowercase category pattern "ag%" and the
// lowercase prefix "ag". Such searches are then compared with the engine only, never with the
// site's SQL.
site::MatchCriteria randomCriteria(const std::vector<GeneratedProduct>& products, std::mt19937& r,
                                   bool* portable) {
    site::MatchCriteria c;
    c.today = kToday;
    *portable = true; // the site's SQL gives the same answer on both servers
    // kind splits the draws: 0-59 gives words typed for products, 60-69 a short word, 70-74 a
    // misspelling, and 75-99 a typed variant half the time, otherwise no text at all.
    const int kind = std::uniform_int_distribution<int>(0, 99)(r);
    if (kind < 60) {
        // Mostly words about one product; now and then about several (usually no match).
        QStringList words;
        const GeneratedProduct& about = pick(products, r);
        // One to three words. Each comes from the same product 85% of the time, so multi-word
        // searches mostly describe a single product.
        for (int n = std::uniform_int_distribution<int>(1, 3)(r); n > 0; --n) {
            const QStringList variants =
                typedVariants(chance(85, r) ? about : pick(products, r), r);
            // typedVariants always returns at least three entries (the code, the bare code and a
            // piece of it), so this index range is never empty.
            words.append(variants.at(
                std::uniform_int_distribution<int>(0, static_cast<int>(variants.size()) - 1)(r)));
        }
        c.metin = words.join(u' ');
    } else if (kind < 70) {
        // Single letters, digits, Turkish letters, the LIKE wildcards and punctuation. These
        // search texts are too short to be typed variants.
        static const std::vector<QString> shortWords{u("a"),   u("1"),   u("ş"), u("-"),
                                                     u("9 A"), u("%"),   u("_"), u("ı"),
                                                     u("TK"),  u("0 4"), u("Ö"), u("é")};
        c.metin = pick(shortWords, r);
    } else if (kind < 75) {
        // The wrong spellings stored by generatedCorrections, so these searches go through the
        // correction table. "AMORTOSÖR balta" needs two corrections at once.
        static const std::vector<QString> misspelt{u("filitre"), u("blata"), u("AMORTOSÖR balta"),
                                                   u("şavt"), u("fltre hava")};
        c.metin = pick(misspelt, r);
    } else if (chance(50, r)) {
        // Every generated name has at least one word, so first() is always the retyped piece of a
        // name word.
        c.metin = typedVariants(pick(products, r), r).first();
    }
    // Other criteria, alone or together with the text.
    static const std::vector<QString> brands{u("BOSCH"), u("ÖZPAR"),  u("ışıkoto"),
                                             u("bosch"), u(" BOSCH"), u("NONE")};
    static const std::vector<QString> patterns{u("10%"), u("1_1%"), u("%0"),  u("AG%"),
                                               u("1%0"), u("A_1"),  u("ag%"), u("%")};
    static const std::vector<QString> prefixes{u("10"), u("A_"), u("1%"), u("ag"), u("2")};
    static const std::vector<QString> groups{u("5"),  u(" 7 "), u("x"),
                                             u("-1"), u("0"),   u("12 OR 1=1")};
    static const std::vector<QString> states{u("S6"), u("S7"), u("S5"), u("S4"), u(" "), u("s6")};
    // Each criterion is drawn independently of the text and of the others, so any combination can
    // occur.
    if (chance(12, r)) {
        c.marka = pick(brands, r);
    }
    if (chance(10, r)) {
        c.anaGrup = pick(patterns, r);
        *portable = *portable && c.anaGrup != u("ag%");
    }
    if (chance(8, r)) {
        c.altGrup1 = pick(prefixes, r);
        *portable = *portable && c.altGrup1 != u("ag");
    }
    if (chance(8, r)) {
        c.altGrup2 = chance(80, r) ? u("AG2") : u("ag2");
    }
    if (chance(8, r)) {
        c.aracMarka = chance(70, r) ? u("FORD") : u("FİAT");
    }
    if (chance(8, r)) {
        c.aracModel = chance(70, r) ? u("FOCUS") : u("CLIO");
    }
    if (chance(5, r)) {
        // Sixty percent take a real product's equivalence number, which is 0 for products in no
        // group. The rest take a padded, invalid or condition-like group text.
        c.muadil = chance(60, r) ? QString::number(pick(products, r).equivalence) : pick(groups, r);
    }
    if (chance(5, r)) {
        c.tamamlayici = codeList(products, r);
    }
    if (chance(6, r)) {
        c.stokDurum = pick(states, r);
    }
    // Always drawn, so each flag is true in about 8% of searches.
    c.kampanya = chance(8, r);
    c.yeni = chance(8, r);
    return c;
}

QString describe(const site::MatchCriteria& c) {
    // The first arg call fills %1 to %9 from nine strings. The next three calls each fill the
    // lowest placeholder left, which is %10, then %11, then %12.
    return QStringLiteral("METIN[%1] MARKA[%2] ANAGRUP[%3] ALTGRUP1[%4] ALTGRUP2[%5] ARAC[%6/%7] "
                          "MUADIL[%8] TAMAMLAYICI[%9] STOKDURUM[%10] KMP %11 YENI %12")
        .arg(c.metin, c.marka, c.anaGrup, c.altGrup1, c.altGrup2, c.aracMarka, c.aracModel,
             c.muadil, c.tamamlayici)
        .arg(c.stokDurum)
        .arg(c.kampanya)
        .arg(c.yeni);
}

// The codes the site's own SQL matching finds, in ap_Liste's order.
QStringList sqlSearch(db::Database& db, const site::MatchCriteria& c) {
    // filter holds the site's WHERE text together with its bound parameters. The join to
    // TB_STOKSABIT supplies STOK_KODU for each view row.
    const site::MatchFilter filter = site::CatalogueMatcher::filter(db, c);
    QStringList codes;
    for (const db::Row row :
         db.query(QStringLiteral("SELECT s.STOK_KODU FROM VW_LISTE v INNER JOIN TB_STOKSABIT s "
                                 "ON s.STOK_KODU = v.STOK_KODU WHERE ") +
                      filter.where,
                  filter.params)) {
        codes.append(row.text(QStringLiteral("STOK_KODU")));
    }
    // Ties on the folded text fall back to the raw code. Twin codes that fold to the same text
    // (see generateCatalogue) therefore still get a fixed order, and the comparison stays a strict
    // weak ordering.
    std::sort(codes.begin(), codes.end(), [](const QString& a, const QString& b) {
        const int folded = text::searchFold(a).compare(text::searchFold(b));
        return folded != 0 ? folded < 0 : a < b;
    });
    return codes;
}

class EngineReferenceTest : public BackendTest {};

TEST_P(EngineReferenceTest, EngineFindsWhatTheRulesFindOnAGeneratedCatalogue) {
    // The schema and site functions must exist before insertCatalogue writes the rows and before
    // any search runs.
    site::migrate(*db);
    site::registerSiteFunctions(*db);
    const std::vector<GeneratedProduct> products = generateCatalogue(kProducts, 20260315);
    insertCatalogue(*db, products, kToday);

    // Built from the in-memory product list, not from the database, so it stays independent of
    // both search paths.
    const ReferenceCatalogue reference(products);
    search::CatalogueEngine engine;
    // A fixed seed gives the same 400 searches on every server.
    std::mt19937 r(7);
    int nonEmpty = 0;
    int sqlCompared = 0;
    for (int q = 0; q < 400; ++q) {
        bool portable = true;
        const site::MatchCriteria c = randomCriteria(products, r, &portable);
        const QStringList expected = reference.search(c);
        const QStringList found = engine.search(clientAs(), c).allCodes();
        // ASSERT stops at the first mismatch. The message gives the search number and every
        // criterion needed to repeat it.
        ASSERT_EQ(found, expected) << q << ": " << describe(c).toStdString();
        nonEmpty += expected.isEmpty() ? 0 : 1;
        // q % 16 == 0 selects 25 of the 400 searches. The minimum of 20 compared searches
        // therefore allows at most five of those to be non-portable.
        if (portable && q % 16 == 0) {
            EXPECT_EQ(sqlSearch(*db, c), expected) << q << ": " << describe(c).toStdString();
            ++sqlCompared;
        }
    }
    // The generated searches are worth something only when most of them find products.
    EXPECT_GT(nonEmpty, 250);
    EXPECT_GE(sqlCompared, 20);
}

INSTANTIATE_TEST_SUITE_P(Backends, EngineReferenceTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
