// The search service on a small catalogue: the right and criterion checks, the not-found
// message, the log rows, the history, the key searches (equivalent, complementary,
// opportunity), the view toggle and the row actions.
#include "CatalogueTestSite.h"

#include "catalogue/CatalogueSearch.h"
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

// One row of the TB_ARAMA search log, holding only the columns the tests compare; the defaulted
// equality lets EXPECT_EQ compare whole lists of rows.
struct LogRow {
    QString kullId;
    int terminal;
    QString kisit;
    int sonuc;
    double aktifSure;
    bool operator==(const LogRow&) const = default;
};

// GoogleTest uses this to print a LogRow when a comparison fails, so a mismatch shows the fields
// instead of raw bytes.
void PrintTo(const LogRow& r, std::ostream* os) {
    *os << "{" << r.kullId.toStdString() << ", " << r.terminal << ", \"" << r.kisit.toStdString()
        << "\", " << r.sonuc << ", " << r.aktifSure << "}";
}

class CatalogueSearchTest : public CatalogueSiteTest {
protected:
    // Each test starts as a customer who holds the search right, on terminal 3. The log rows in
    // the tests carry that terminal number back.
    void SetUp() override {
        CatalogueSiteTest::SetUp();
        settings =
            std::make_unique<shell::LocalSettings>(dir.filePath(QStringLiteral("Ayarlar.ini")));
        properties = std::make_unique<shell::TProperties>(*settings);
        properties->CompanyBr = QStringLiteral("Kolvex");
        user.KullaniciTipi = shell::kCustomerUser;
        user.Plasiyermi = QStringLiteral("H");
        user.CariKodu = kCustomer;
        user.TerninalNo = 3;
        user.Aramayapsin = true;
        openSearch(customerSite());
    }

    // The search page's logic on the signed-in user's connection, its hooks and seams recorded.
    void openSearch(db::Database& site) {
        // A new page replaces the old one, but the recorded lists are members of the fixture, so
        // entries from an earlier page stay in them.
        search = std::make_unique<CatalogueSearch>(site, user, *properties, interaction, clock);
        search->hooks().busyChanged = [this](bool busy) { busyCalls.append(busy); };
        search->hooks().resultChanged = [this](const db::RecordSet* rows) {
            // A null record set means the result was closed; it is recorded as "<closed>" so that
            // clearing can be told apart from an empty result.
            shown.append(rows ? codesOf(*rows).join(u',') : QStringLiteral("<closed>"));
        };
        search->seams().siparisEkle = [this](const QString& code, const QString& from) {
            calls.append(QStringLiteral("SiparisEkle ") + code + u' ' + from);
        };
        search->seams().openPictures = [this](const db::Row& row) {
            calls.append(QStringLiteral("Resim ") + row.text(QStringLiteral("stok_kodu")));
        };
        search->seams().openComplementary = [this](const QString& code) {
            calls.append(QStringLiteral("Tamamlayici ") + code);
        };
        search->seams().openEquivalents = [this](const QString& key) {
            calls.append(QStringLiteral("Muadil ") + key);
        };
    }

    // Rows are ordered by ID, so the list follows the order in which the searches were logged.
    QList<LogRow> logRows() {
        QList<LogRow> rows;
        for (const db::Row row :
             db->query(QStringLiteral("SELECT KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE FROM "
                                      "TB_ARAMA ORDER BY ID"))) {
            rows.append({row.text(QStringLiteral("KULLID")),
                         row.toInt(QStringLiteral("TERMINALNO")),
                         row.text(QStringLiteral("KISIT1")), row.toInt(QStringLiteral("SONUC")),
                         row.toDouble(QStringLiteral("AKTIFSURE"))});
        }
        return rows;
    }

    // Representative P01 signs in instead (a new search page on his connection).
    void signInRepresentative() {
        // The representative keeps the customer's CariKodu and Aramayapsin, which lets the refusal
        // test show that the search right is checked only for customers.
        user.KullaniciTipi = shell::kRepresentativeUser;
        user.Plasiyermi = QStringLiteral("E");
        user.PlasiyerKodu = QStringLiteral("P01");
        user.KullaniciKodu = kRepresentative;
        openSearch(representativeSite());
    }

    // Needs a current result that contains the code; the row is found by the code's position in
    // codesOf.
    db::Row resultRow(const QString& code) {
        const db::RecordSet& rows = *search->result();
        return rows.row(static_cast<int>(codesOf(rows).indexOf(code)));
    }

    QTemporaryDir dir;
    std::unique_ptr<shell::LocalSettings> settings;
    std::unique_ptr<shell::TProperties> properties;
    shell::TProgramUser user;
    ScriptedInteraction interaction;
    // The fixed clock makes the logged active time depend only on advanceSeconds.
    FixedClock clock{QDateTime(QDate(2024, 3, 1), QTime(9, 0))};
    std::unique_ptr<CatalogueSearch> search;
    QList<bool> busyCalls;
    QStringList shown;
    QStringList calls;
};

TEST_P(CatalogueSearchTest, CustomerWithoutTheSearchRightIsRefusedRepresentativesNever) {
    user.Aramayapsin = false;
    search->criteria().hizliArama = QStringLiteral("filtre");
    // The refusal comes before the busy hook fires and before anything is logged or stored as a
    // result, as the next checks show.
    EXPECT_EQ(search->bul().status, SearchStatus::Refused);
    EXPECT_EQ(interaction.messages,
              (QList<ScriptedInteraction::Message>{
                  {MessageKind::Caution, QStringLiteral("Arama yapma yetkiniz bulunmamaktadır")}}));
    EXPECT_TRUE(busyCalls.isEmpty());
    EXPECT_TRUE(logRows().isEmpty());
    EXPECT_FALSE(search->result().has_value());

    signInRepresentative();
    search->criteria().hizliArama = QStringLiteral("filtre");
    // With the same criterion the representative gets both filters, even though Aramayapsin is
    // still false.
    EXPECT_EQ(search->bul().status, SearchStatus::Done);
    EXPECT_EQ(codesOf(*search->result()), (QStringList{kAbc, kFlt}));
}

TEST_P(CatalogueSearchTest, NoCriterionQueriesAndLogsNothingAndKeepsTheResult) {
    search->criteria().hizliArama = QStringLiteral("filtre");
    search->bul();
    search->criteria().hizliArama.clear();
    // Busy calls are cleared so that only the empty search's own toggling is checked.
    busyCalls.clear();
    const SearchOutcome outcome = search->bul();
    EXPECT_EQ(outcome.status, SearchStatus::NoCriterion);
    EXPECT_EQ(interaction.lastMessage(), QStringLiteral("En az bir kriter seçmelisiniz..."));
    // The single row is the earlier "filtre" search. The search without a criterion adds none and
    // keeps that search's result.
    EXPECT_EQ(logRows().size(), 1);
    EXPECT_EQ(codesOf(*search->result()), (QStringList{kAbc, kFlt}));
    EXPECT_EQ(busyCalls, (QList<bool>{true, false})); // "Bul" is enabled again
}

TEST_P(CatalogueSearchTest, EverySearchIsLoggedAlsoWhenNothingIsFound) {
    search->activeTime().resume();
    // 3600 + 300 + 59 = 3959 seconds of active time, which is 65.98 minutes; every log row below
    // records 65, so the minutes are cut down, not rounded.
    clock.advanceSeconds(3600 + 5 * 60 + 59);
    search->criteria().kampanya = true;
    search->criteria().durumIndex = 1; // "Var": ABC-123.45 is in stock, but its campaign ended
    const SearchOutcome none = search->bul();
    EXPECT_TRUE(none.done());
    EXPECT_TRUE(none.rows.isEmpty());
    // Only the campaign criterion appears in the message, with its spacing as the service builds
    // it; the stock-state criterion adds nothing to the text.
    EXPECT_EQ(none.notFoundMessage, QStringLiteral(" Kampanyalı  ürün bulunamadı.. "));
    EXPECT_EQ(interaction.messages.last(),
              (ScriptedInteraction::Message{MessageKind::Caution, none.notFoundMessage}));

    search->criteria() = SearchCriteria{};
    search->criteria().aracMarka = QStringLiteral("RENAULT");
    search->criteria().aracModel = QStringLiteral("MEGANE");
    const int messagesBefore = static_cast<int>(interaction.messages.size());
    // No product fits a RENAULT MEGANE, yet the search is still logged with SONUC 0.
    EXPECT_TRUE(search->bul().rows.isEmpty());
    EXPECT_EQ(interaction.messages.size(), messagesBefore); // nothing built: no message

    search->criteria() = SearchCriteria{};
    search->criteria().hizliArama = QStringLiteral("filtre");
    search->bul();
    // SONUC is the number of rows found: 0 for both empty searches and 2 for "filtre", which
    // matches ABC-123.45 and FLT-900, while the inactive PAS-1 stays out.
    EXPECT_EQ(logRows(),
              (QList<LogRow>{
                  {kCustomer, 3, QStringLiteral("[Stok Durumu]->{Var} [Kampanya]->{x} "), 0, 65},
                  {kCustomer, 3, QStringLiteral("[Araç Marka]->{RENAULT} [Araç Model]->{MEGANE} "),
                   0, 65},
                  {kCustomer, 3, QStringLiteral("[Hızlı Arama]->{filtre} "), 2, 65}}));
}

TEST_P(CatalogueSearchTest, EquivalentSearchIsLoggedButNotPushedIntoTheHistory) {
    QList<SearchCriteria> pageCriteria;
    search->hooks().criteriaChanged = [&](const SearchCriteria& c) { pageCriteria.append(c); };
    search->criteria().hizliArama = QStringLiteral("filtre");
    search->bul();
    // ABC-123.45 is in group 7, so a double-click on its MUADIL cell searches for equivalents with
    // key 7 and finds both members of that group.
    search->cellDoubleClicked(QStringLiteral("MUADIL"), resultRow(kAbc));

    EXPECT_EQ(codesOf(*search->result()), (QStringList{kAbc, kFlt}));
    EXPECT_EQ(search->criteria().muadil, QString());     // emptied again
    EXPECT_EQ(search->criteria().hizliArama, QString()); // cleared before the search
    ASSERT_FALSE(pageCriteria.isEmpty());
    // The criteria hook must have shown the key 7 at some point during the search, even though the
    // criteria end up empty.
    EXPECT_TRUE(std::any_of(pageCriteria.begin(), pageCriteria.end(), [](const SearchCriteria& c) {
        return c.muadil == QLatin1String("7");
    }));
    EXPECT_EQ(pageCriteria.last(), SearchCriteria{});
    // Slot 20 holds the newest entry in the history.
    EXPECT_EQ(search->history().slot(20).hizliArama, QStringLiteral("filtre"));
    EXPECT_EQ(search->history().slot(19), HistorySlot{}); // only one push
    EXPECT_EQ(logRows().last().kisit, QStringLiteral("[Muadil]->{7} "));
    EXPECT_EQ(logRows().last().sonuc, 2);

    // A row without equivalents does nothing; with the separate window the dialog opens.
    const qsizetype searches = logRows().size();
    search->criteria().hizliArama = QStringLiteral("balata");
    search->bul();
    // BLT-77 is alone in group 9. The log grows only by the "balata" search, so showEquivalents
    // searched nothing for it.
    search->showEquivalents(resultRow(QStringLiteral("BLT-77")));
    EXPECT_EQ(logRows().size(), searches + 1);
    // With this property the double-click hands the key to openEquivalents instead of searching.
    // The column name matches in lower case too.
    properties->MuadilUygulama = true;
    search->criteria().hizliArama = QStringLiteral("filtre");
    search->bul();
    search->cellDoubleClicked(QStringLiteral("muadil"), resultRow(kFlt));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("Muadil 7")}));
    // The two new rows are the "balata" and "filtre" searches; opening the separate window logs
    // nothing.
    EXPECT_EQ(logRows().size(), searches + 2);
}

TEST_P(CatalogueSearchTest, ComplementarySearchCarriesTheGroupAsAQuotedList) {
    // Each code is single-quoted and separated by a comma, an apostrophe inside a code is doubled,
    // and the list starts with a space. The expected string also shows the first code's letters
    // converted.
    EXPECT_EQ(
        CatalogueSearch::complementaryList({QStringLiteral("ŞFT-01"), QStringLiteral("AB'C")}),
        QStringLiteral(" ('ÞFT-01','AB''C')"));
    // An empty group runs no search and writes no log row.
    EXPECT_FALSE(search->complementarySearch({}).has_value());
    EXPECT_TRUE(logRows().isEmpty());

    search->criteria().marka = QStringLiteral("BOSCH"); // cleared first
    // Had the BOSCH brand been kept, AB'C (ELRING) could not appear; the result lists both codes,
    // in the order AB'C then ABC-123.45.
    const std::optional<SearchOutcome> group =
        search->complementarySearch({kAbc, QStringLiteral("AB'C")});
    ASSERT_TRUE(group.has_value());
    EXPECT_EQ(codesOf(group->rows), (QStringList{QStringLiteral("AB'C"), kAbc}));
    EXPECT_EQ(search->criteria().tamamlayici, QString());
    EXPECT_EQ(codesOf(search->complementarySearch({QStringLiteral("ŞFT-01")})->rows),
              (QStringList{QStringLiteral("ŞFT-01")}));
    // Pushed as a slot with empty criteria; logged without a description.
    HistorySlot emptyCriteria;
    emptyCriteria.durumIndex = -1; // nothing selected
    EXPECT_EQ(search->history().slot(20), emptyCriteria);
    EXPECT_EQ(logRows().last().kisit, QString());
}

// Two searches fill history slots 19 and 20. Each press of onceki moves one slot back and puts
// that slot's criteria on the page.
TEST_P(CatalogueSearchTest, StepBackRestoresEarlierSearchesAndClearingResets) {
    search->criteria().hizliArama = QStringLiteral("filtre");
    search->criteria().marka = QStringLiteral("MANN");
    search->bul();
    search->criteria() = SearchCriteria{};
    search->criteria().hizliArama = QStringLiteral("balata");
    search->criteria().kampanya = true;
    search->bul();

    search->onceki();
    EXPECT_EQ(search->criteria().hizliArama, QStringLiteral("balata"));
    EXPECT_TRUE(search->criteria().kampanya);
    search->onceki();
    EXPECT_EQ(search->criteria().hizliArama, QStringLiteral("filtre"));
    EXPECT_EQ(search->criteria().marka, QStringLiteral("MANN"));
    EXPECT_FALSE(search->criteria().kampanya);
    // The cursor is at 19 after two presses: the first showed slot 20 ("balata") and the second
    // slot 19 ("filtre").
    EXPECT_EQ(search->history().cursor(), 19);

    search->temizle();
    EXPECT_EQ(search->criteria(), SearchCriteria{});
    // temizle resets the cursor to 0 but keeps the stored slots, which the next press reads.
    EXPECT_EQ(search->history().cursor(), 0);
    EXPECT_FALSE(search->result().has_value());
    EXPECT_EQ(shown.last(), QStringLiteral("<closed>"));
    search->onceki(); // the first press after clearing shows the newest search again
    EXPECT_EQ(search->criteria().hizliArama, QStringLiteral("balata"));
}

TEST_P(CatalogueSearchTest, ViewToggleNeedsACriterionThenSearchesWithTheOtherProcedure) {
    QList<ViewSettings> views;
    search->hooks().viewChanged = [&](const ViewSettings& v) { views.append(v); };
    // With no criterion the toggle neither switches the view nor logs anything.
    EXPECT_EQ(search->toggleView().status, SearchStatus::NoCriterion);
    EXPECT_EQ(interaction.lastMessage(), QStringLiteral("En az bir kriter seçmelisiniz..."));
    EXPECT_EQ(search->view(), SearchView::List);
    EXPECT_TRUE(logRows().isEmpty());

    search->criteria().hizliArama = QStringLiteral("filtre");
    const SearchOutcome pictures = search->toggleView();
    EXPECT_EQ(search->view(), SearchView::Catalogue);
    ASSERT_EQ(views.size(), 1);
    EXPECT_EQ(views.first().buttonCaption, QStringLiteral("Liste Görünüm"));
    // The catalogue view's procedure returns STOK_IMG as its second column, which the list view's
    // result lacks.
    EXPECT_EQ(pictures.rows.columns().at(1), QStringLiteral("STOK_IMG"));
    search->toggleView();
    EXPECT_EQ(search->view(), SearchView::List);
    EXPECT_FALSE(search->result()->columns().contains(QStringLiteral("STOK_IMG")));
}

TEST_P(CatalogueSearchTest, OpportunityButtonSearchesWithGroupCodeE) {
    search->criteria().hizliArama = QStringLiteral("eski arama");
    const SearchOutcome outcome = search->firsat();
    EXPECT_TRUE(outcome.done());
    // firsat first clears the page's own criteria (the old "eski arama" text is gone), searches
    // with group code E and then empties the code again. The history slot keeps the E.
    EXPECT_EQ(search->criteria(), SearchCriteria{}); // cleared, and the group code emptied again
    EXPECT_EQ(logRows().last().kisit, QStringLiteral("[Grup Kodu]->{E} "));
    EXPECT_EQ(search->history().slot(20).grupKodu, QStringLiteral("E"));
}

// What a double-click does depends on the column and the row: a picture needs a picture on record,
// the complementary window needs a group, and any other column adds the product to the order from
// the list.
TEST_P(CatalogueSearchTest, RowActionsByColumn) {
    search->criteria().hizliArama = QStringLiteral("filtre");
    search->bul();
    const db::Row abc = resultRow(kAbc); // has a picture and a complementary group
    const db::Row flt = resultRow(kFlt); // neither
    search->cellDoubleClicked(QStringLiteral("IMG"), abc);
    // FLT-900 has no picture and no complementary group, so this call and the one for its
    // tamamlayici cell leave no entry in calls.
    search->cellDoubleClicked(QStringLiteral("IMG"), flt);
    search->cellDoubleClicked(QStringLiteral("tamamlayici"), abc);
    search->cellDoubleClicked(QStringLiteral("tamamlayici"), flt);
    search->cellDoubleClicked(QStringLiteral("stok_adi"), flt);
    search->enterPressed(abc);
    search->setView(SearchView::Catalogue);
    // In the catalogue view IMG is an ordinary column, so the double-click adds to the order.
    search->cellDoubleClicked(QStringLiteral("IMG"), abc); // no longer the picture column
    EXPECT_EQ(calls, (QStringList{QStringLiteral("Resim ABC-123.45"),
                                  QStringLiteral("Tamamlayici ABC-123.45"),
                                  QStringLiteral("SiparisEkle FLT-900 liste"),
                                  QStringLiteral("SiparisEkle ABC-123.45 liste"),
                                  QStringLiteral("SiparisEkle ABC-123.45 liste")}));
    // ABC-123.45 has no TBLSTOKBIL text; only ŞFT-01 has one in the fixture.
    EXPECT_EQ(search->productInfo(abc), QString());
}

TEST_P(CatalogueSearchTest, ConnectionCheckOnlyAwayFromTheMakersHostAndCustomerChange) {
    signInRepresentative(); // he changes the customer he acts for
    int checks = 0;
    search->seams().baglantiKontrol = [&] {
        ++checks;
        return false; // the answer does not stop the search
    };
    search->criteria().hizliArama = QStringLiteral("filtre");
    search->bul();
    // No check runs while the program is on the maker's host.
    EXPECT_EQ(checks, 0);
    properties->MakerHost = false;
    // The check answers false, yet the search still completes.
    EXPECT_TRUE(search->bul().done());
    EXPECT_EQ(checks, 1);

    // A new customer: search again while a criterion is given, else clear the page.
    user.CariKodu = kPlainCustomer;
    const std::optional<SearchOutcome> again = search->customerChanged();
    ASSERT_TRUE(again.has_value());
    // The first row comes back with no STOKICON text for 120.01.002, who has no sales or basket
    // rows in the fixture.
    EXPECT_EQ(again->rows.row(0).text(QStringLiteral("STOKICON")), QString());
    search->criteria() = SearchCriteria{};
    // Without a criterion, changing the customer searches nothing and closes the result.
    EXPECT_FALSE(search->customerChanged().has_value());
    EXPECT_FALSE(search->result().has_value());
}

// Every test runs once for each backend that testBackends() lists, and BackendParamName names each
// run.
INSTANTIATE_TEST_SUITE_P(Backends, CatalogueSearchTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
