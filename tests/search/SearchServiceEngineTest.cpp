// The search service with the engine: the same outcome as with the site's procedure (rows,
// not-found message, log), and a result that can be held as its first screen plus pages.
#include "catalogue/CatalogueTestSite.h"

#include "catalogue/CatalogueSearch.h"
#include "search/ResultPages.h"
#include "shell/LocalSettings.h"
#include "shell/ProgramUser.h"
#include "shell/Properties.h"
#include "support/FixedClock.h"
#include "support/ScriptedInteraction.h"

#include <QTemporaryDir>

using namespace trelvanto;
using namespace trelvanto::catalogue;
using namespace trelvanto::catalogue_test;

namespace {

// Each test searches as one customer on the customer site. Its settings file lives in a temporary
// directory, its messages go to a scripted interaction, and its clock is fixed.
class SearchServiceEngineTest : public CatalogueSiteTest {
protected:
    // settings must exist before properties, which reads from it; user fields are set before any
    // search is made, since makeSearch passes the user in.
    void SetUp() override {
        CatalogueSiteTest::SetUp();
        settings =
            std::make_unique<shell::LocalSettings>(dir.filePath(QStringLiteral("Ayarlar.ini")));
        properties = std::make_unique<shell::TProperties>(*settings);
        user.KullaniciTipi = shell::kCustomerUser;
        user.Plasiyermi = QStringLiteral("H");
        user.CariKodu = kCustomer;
        user.Aramayapsin = true;
    }
    // Searches made in one test share the user, properties, interaction and clock, so their
    // messages and times can be compared.
    std::unique_ptr<CatalogueSearch> makeSearch() {
        return std::make_unique<CatalogueSearch>(customerSite(), user, *properties, interaction,
                                                 clock);
    }
    // Reads the search log through the owner's connection, oldest first by ID; column 1 holds the
    // count found.
    QList<QVariantList> logged() {
        QList<QVariantList> rows;
        for (const db::Row row :
             db->query(QStringLiteral("SELECT KISIT1, SONUC FROM TB_ARAMA ORDER BY ID"))) {
            rows.append(row.values());
        }
        return rows;
    }

    // Declared before settings, so the directory is removed only after the settings writing into
    // it are destroyed.
    QTemporaryDir dir;
    std::unique_ptr<shell::LocalSettings> settings;
    std::unique_ptr<shell::TProperties> properties;
    shell::TProgramUser user;
    ScriptedInteraction interaction;
    FixedClock clock{QDateTime(QDate(2024, 3, 1), QTime(9, 0))};
};

// Two searches on the same site, one with its engine removed, run four criteria in both views.
// Rows, count and message must agree, and only the engine's outcome carries pages.
TEST_P(SearchServiceEngineTest, SameOutcomeAsTheProcedure) {
    auto withEngine = makeSearch();
    auto withProcedure = makeSearch();
    withProcedure->setEngine(nullptr);
    const std::function<void(SearchCriteria&)> searches[] = {
        [](SearchCriteria& c) { c.hizliArama = QStringLiteral("filtre"); },
        [](SearchCriteria& c) { c.hizliArama = QStringLiteral("yok böyle"); },
        [](SearchCriteria& c) { c.kampanya = true; },
        [](SearchCriteria& c) {
            c.marka = QStringLiteral("BOSCH");
            c.durumIndex = 1;
        },
    };
    for (bool catalogueView : {false, true}) {
        withEngine->setView(catalogueView ? SearchView::Catalogue : SearchView::List);
        withProcedure->setView(catalogueView ? SearchView::Catalogue : SearchView::List);
        for (const auto& set : searches) {
            for (CatalogueSearch* search : {withEngine.get(), withProcedure.get()}) {
                // Criteria are reset before each setter runs, so values from the previous case do
                // not carry over.
                search->criteria() = SearchCriteria{};
                set(search->criteria());
            }
            const SearchOutcome a = withEngine->bul();
            const SearchOutcome b = withProcedure->bul();
            ASSERT_EQ(a.rows.columns(), b.rows.columns());
            ASSERT_EQ(a.rows.size(), b.rows.size());
            for (int r = 0; r < a.rows.size(); ++r) {
                EXPECT_EQ(a.rows.row(r).values(), b.rows.row(r).values());
            }
            EXPECT_EQ(a.found, b.found);
            EXPECT_EQ(a.notFoundMessage, b.notFoundMessage);
            ASSERT_TRUE(a.pages);
            EXPECT_FALSE(b.pages);
        }
    }
    const QList<QVariantList> log = logged();
    // Four criteria, two views and two searches give 16 rows, logged in pairs: engine search
    // first, procedure search second.
    ASSERT_EQ(log.size(), 16);
    for (qsizetype i = 0; i < log.size(); i += 2) {
        EXPECT_EQ(log[i], log[i + 1]); // each search logged alike, with the same count
    }
}

// With a first screen of two, bul returns two rows while the pages hold all five; rows(2, 10)
// returns only the three left.
TEST_P(SearchServiceEngineTest, FirstScreenNowTheRestOnDemand) {
    auto search = makeSearch();
    search->setFirstScreen(2);
    // A lone space still counts as a criterion; with the blank stock-status item every product is
    // found.
    search->criteria().hizliArama = QStringLiteral(" ");
    search->criteria().kampanya = false;
    search->criteria().durumIndex = 0; // the blank stock-status item: every product
    const SearchOutcome outcome = search->bul();
    EXPECT_EQ(outcome.found, 5);
    EXPECT_EQ(codesOf(outcome.rows),
              (QStringList{QStringLiteral("AB'C"), QStringLiteral("ABC-123.45")}));
    ASSERT_TRUE(outcome.pages);
    EXPECT_EQ(outcome.pages->count(), 5U);
    EXPECT_EQ(codesOf(outcome.pages->rows(2, 10)),
              (QStringList{QStringLiteral("BLT-77"), QStringLiteral("FLT-900"),
                           QStringLiteral("ŞFT-01")}));
    EXPECT_EQ(search->resultPages(), outcome.pages);
    EXPECT_EQ(logged().last().at(1).toInt(), 5); // the log counts every product found

    // Clearing the search drops the pages held from the last result.
    search->temizle();
    EXPECT_FALSE(search->resultPages());
}

TEST_P(SearchServiceEngineTest, TypingSearchesShowQuietlyAndOnlyTheOneStoppedAtIsLogged) {
    auto search = makeSearch();
    search->criteria().hizliArama = QStringLiteral("yok böyle");
    // A typing search finding nothing gives no caution; the empty messages check below covers it.
    EXPECT_EQ(search->typingSearch(2).found, 0);
    search->criteria().hizliArama = QStringLiteral(" ");
    search->criteria().durumIndex = 0;
    const SearchOutcome shown = search->typingSearch(2);
    EXPECT_EQ(shown.found, 5);
    EXPECT_EQ(shown.rows.size(), 2); // the first rows only
    EXPECT_TRUE(interaction.messages.isEmpty()) << "no caution while typing";
    EXPECT_TRUE(logged().isEmpty());
    EXPECT_TRUE(search->typingPending());

    // Stopping there: logged once, into the history, and the grid gets every row.
    EXPECT_TRUE(search->settleTyping());
    // Nothing is pending after the first settle, so the second returns false and logs nothing.
    EXPECT_FALSE(search->settleTyping());
    ASSERT_EQ(logged().size(), 1);
    EXPECT_EQ(logged().first().at(1).toInt(), 5);
    ASSERT_TRUE(search->result());
    EXPECT_EQ(search->result()->size(), 5);
    EXPECT_EQ(search->history().slot(SearchHistory::kNewest).hizliArama, QStringLiteral(" "));

    // A result larger than the grid completes at a pause keeps its first rows.
    search->typingSearch(2);
    EXPECT_TRUE(search->settleTyping(4));
    EXPECT_EQ(search->result()->size(), 2);

    // "Bul" replaces a typing search instead of adding to it; no criterion leaves all as it is.
    search->criteria().hizliArama = QStringLiteral("filtre");
    search->typingSearch(2);
    search->bul();
    EXPECT_FALSE(search->typingPending());
    // One log row each for the first settle, the settle at four, and bul; the typing search that
    // bul replaced adds none.
    EXPECT_EQ(logged().size(), 3);
    search->criteria() = SearchCriteria{};
    // With no criterion nothing runs, nothing is left pending, and no message is shown.
    EXPECT_EQ(search->typingSearch(2).status, SearchStatus::NoCriterion);
    EXPECT_FALSE(search->typingPending());
    EXPECT_TRUE(interaction.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Backends, SearchServiceEngineTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
