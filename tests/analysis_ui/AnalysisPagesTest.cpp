// The analysis pages and the stock movement windows as a user sees them on a demo site dated
// today: "Bugün Giren Ürünler" refuses eleven days with its caution, the stock tab's brand
// analysis leaves its detail closed for an empty master, the representative pick lists, and the
// stock movement windows' previous-code button, account choice and detail (representatives only).
// Each page is saved as a picture to /tmp/shots/23 for a look.
#include "signin/SignInFixture.h"

#include "analysis/AnalysisPages.h"
#include "analysis/ui/StockMovementWindows.h"
#include "catalogue/ui/CatalogueIcons.h"
#include "db/Procedures.h"
#include "grid/XlsxReader.h"
#include "grid/ui/GridView.h"
#include "pages/ui/DeclaredPage.h"
#include "site/demo/DemoSeeder.h"
#include "support/ScriptedInteraction.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace trelvanto::analysis_ui_test {
namespace {

using namespace trelvanto::signin_test;

// Decodes a UTF-8 literal into a QString, so object names, captions and messages holding Turkish
// letters such as "Ü" and "ğ" compare equal to the widgets' own texts.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Runs once per backend from testBackends(). Each SetUp seeds a fresh demo site dated today and
// starts as the demo customer, and the tests switch `user` between customer and representative as
// they go.
class AnalysisPagesTest : public SignInSiteTest {
protected:
    // The site's procedures, the brand detail counted.
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        // Copies the site's registry, so the counting wrapper registered below stays within the
        // registry this fixture hands out.
        auto registry = std::make_shared<db::ProcedureRegistry>(*site::siteProcedures());
        // Takes the real detail procedure before it is replaced. The wrapper holds this copy, so
        // calling detail inside it reaches the real procedure rather than the wrapper itself.
        const db::ProcedureFn detail = *registry->find(u("ap_CariMarkaAnalizDetay"));
        // procedures() is const, so the counter is reached through a pointer to the mutable
        // member. Each call of the wrapper raises detailCalls_ by one before delegating, so a
        // failing call still counts.
        int* calls = &detailCalls_;
        registry->add(u("ap_CariMarkaAnalizDetay"),
                      [detail, calls](db::Database& db, const db::Params& params) {
                          ++*calls;
                          return detail(db, params);
                      });
        return registry;
    }

    void SetUp() override {
        SignInSiteTest::SetUp();
        // A failed sign-in set-up leaves nothing to seed, so the rest is skipped.
        if (HasFatalFailure())
            return;
        site::demo::DemoOptions options;
        options.products = 120;
        options.customers = 10;
        // Dating the demo today puts its movements inside the short windows that the tests count
        // back from today.
        options.baseDate = QDate::currentDate();
        site::demo::seedDemoSite(*db, options);
        // Every test starts as customer 120.01.001 with Plasiyermi "H", not a representative. A
        // test that needs a representative sets "E" itself.
        user.CariKodu = u("120.01.001");
        user.Cariisim = u("Demo Bayi");
        user.Plasiyermi = u("H");
    }

    // The workstation of whoever `user` is at the moment of the call: the office for a
    // representative's sign-in (the demo's office user signs in as one), else the customer.
    db::Database& site() {
        // Reads `user` at each call rather than once, and pages and windows reach it through a
        // lambda. A test that changes CariKodu or Plasiyermi after building a page therefore has
        // its next query run at the other workstation.
        if (user.Plasiyermi == u("E"))
            return clientAs({ClientIdentity::Office, u("OFIS")});
        return clientAs({ClientIdentity::Customer, user.CariKodu});
    }

    std::unique_ptr<pages::ui::DeclaredPage> makePage(pages::PageSpec spec) {
        // Icons are resolved into the column specs before the spec is moved into the page.
        icons.resolve(spec.columns);
        // The database is looked up on each use through site(). Each reported exception's text is
        // appended to `errors`, which several tests require to be empty. Today is the page's date,
        // and the scripted interaction records messages and answers questions.
        pages::ui::DeclaredPageServices services{
            [this]() { return &site(); }, user,
            [this](const std::exception& error) { errors << QString::fromUtf8(error.what()); },
            QDate::currentDate(), &interaction};
        auto page = std::make_unique<pages::ui::DeclaredPage>(std::move(spec), std::move(services));
        // A fixed size gives each saved picture the same extent.
        page->resize(1200, 520);
        page->show();
        return page;
    }

    std::unique_ptr<analysis::ui::StockMovementWindow> makeWindow(analysis::MovementScope scope,
                                                                  const QString& code) {
        // Uses the same error sink as the pages, and the database is again chosen per call through
        // site().
        analysis::ui::StockMovementServices services{
            [this]() { return &site(); }, user, QString(),
            [this](const std::exception& error) { errors << QString::fromUtf8(error.what()); }};
        auto window = std::make_unique<analysis::ui::StockMovementWindow>(scope, code, u("Ürün"),
                                                                          std::move(services));
        window->show();
        return window;
    }

    static void shoot(QWidget& widget, const char* name) {
        // mkpath also succeeds when the folder already exists. The result of save is not checked,
        // so a picture that cannot be written does not fail a test.
        QDir().mkpath(u("/tmp/shots/23"));
        widget.grab().save(u("/tmp/shots/23/") + u(name) + u(".png"));
    }

    // A product the demo customer bought, with its name.
    QString boughtProduct() {
        // Takes the demo customer's newest movement with STHAR_GCKOD 'C'. INCKEYNO breaks ties
        // between rows of the same date, so each run picks the same row.
        const db::RecordSet rows =
            db->query(u("SELECT h.STOK_KODU FROM TBLSTHAR h WHERE h.STHAR_CARIKOD = :C AND "
                        "h.STHAR_GCKOD = 'C' ORDER BY h.STHAR_TARIH DESC, h.INCKEYNO"),
                      {{u("C"), user.CariKodu}});
        // Returns an empty QString when the customer has no such movement.
        return rows.isEmpty() ? QString() : rows.row(0).text(u("STOK_KODU"));
    }

    catalogue::ui::CatalogueIcons icons;
    shell::TProgramUser user;
    ScriptedInteraction interaction;
    QStringList errors;
    // Mutable because it is raised from inside the const procedures() override. The brand test
    // reads it to tell a skipped detail query from one that ran and returned nothing.
    mutable int detailCalls_ = 0;
};

TEST_P(AnalysisPagesTest, IncomingProductsRefuseElevenDaysAndAcceptTen) {
    auto page = makePage(analysis::bugunGirenPage());
    auto* from = page->findChild<QDateEdit*>(u("dtBugunGirenBas"));
    auto* to = page->findChild<QDateEdit*>(u("dtBugunGirenBit"));
    ASSERT_TRUE(from && to);
    // The start date opens at today.
    EXPECT_EQ(from->date(), QDate::currentDate());
    auto* getir = page->findChild<QPushButton*>(u("btnBugunGirenGetir"));
    // Today minus 11 to today is an 11-day span, one over the limit of 10 named in the caution.
    // The fetch is refused and the grid stays empty.
    from->setDate(QDate::currentDate().addDays(-11));
    QTest::mouseClick(getir, Qt::LeftButton);
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_EQ(interaction.messages.first().kind, MessageKind::Caution);
    EXPECT_EQ(interaction.lastMessage(), u("En Fazla 10 Gün aralık sorgulayabilirsiniz..."));
    EXPECT_EQ(page->grid()->rowCount(), 0);

    // Today minus 10 is exactly at the limit. The fetch runs, no second message appears, and the
    // demo dated today yields rows.
    from->setDate(QDate::currentDate().addDays(-10));
    QTest::mouseClick(getir, Qt::LeftButton);
    EXPECT_EQ(interaction.messages.size(), 1);
    EXPECT_GT(page->grid()->rowCount(), 0);
    // Any exception text the page reported is printed with the failure.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u("\n")).toStdString();
    shoot(*page, "bugun-giren");
}

TEST_P(AnalysisPagesTest, BrandAnalysisLeavesTheDetailClosedForAnEmptyMaster) {
    user.CariKodu = u("120.99.999"); // bought nothing
    auto page = makePage(analysis::markaSatisPage());
    QTest::mouseClick(page->findChild<QPushButton*>(u("btnMarkaSatisGetir")), Qt::LeftButton);
    EXPECT_EQ(page->grid()->rowCount(), 0);
    EXPECT_EQ(page->detailGrid()->rowCount(), 0);
    // Zero calls shows that the detail procedure was never run for the empty master, not merely
    // run and returned empty.
    EXPECT_EQ(detailCalls_, 0);

    // The same page now queries as the demo customer, because site() picks the workstation from
    // `user` at query time.
    user.CariKodu = u("120.01.001");
    QTest::mouseClick(page->findChild<QPushButton*>(u("btnMarkaSatisGetir")), Qt::LeftButton);
    ASSERT_GT(page->grid()->rowCount(), 0);
    // Exactly one call: the fetched master's current row loads its detail once.
    EXPECT_EQ(detailCalls_, 1);
    ASSERT_GT(page->detailGrid()->rowCount(), 0);
    // Every detail row must carry the brand of the master row that is current.
    const QString brand = page->grid()->currentValue(u("MARKA")).toString();
    for (const db::Row row : page->detailGrid()->recordSet())
        EXPECT_EQ(row.text(u("MARKA")), brand);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u("\n")).toStdString();
    shoot(*page, "marka-satis");
}

TEST_P(AnalysisPagesTest, RepresentativePickListMustBeChosen) {
    user.Plasiyermi = u("E");
    auto page = makePage(analysis::tumPlasiyerPrimPage());
    // Two codes are fed in by hand. The combo lists both and starts with no selection, at index
    // -1.
    page->setRepresentativeCodes({u("P01"), u("P02")});
    auto* combo = page->findChild<QComboBox*>(u("cmbPlsPrim"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentIndex(), -1);
    auto* getir = page->findChild<QPushButton*>(u("btnTumPlasiyerPrimGetir"));
    QTest::mouseClick(getir, Qt::LeftButton);
    // With index -1 the fetch leaves the grid empty.
    EXPECT_EQ(page->grid()->rowCount(), 0); // nothing happens without a representative
    combo->setCurrentIndex(0);
    QTest::mouseClick(getir, Qt::LeftButton);
    ASSERT_GT(page->grid()->rowCount(), 0);
    // Choosing index 0 picks P01, so every returned row must carry that representative code.
    for (const db::Row row : page->grid()->recordSet())
        EXPECT_EQ(row.text(u("PLASIYER_KODU")), u("P01"));
    // The PRIM column's footer must show text once rows are present.
    EXPECT_FALSE(page->grid()->footerText(u("PRIM")).isEmpty());
    shoot(*page, "tum-plasiyer-prim");
}

TEST_P(AnalysisPagesTest, EveryPageShowsItsRows) {
    // Plasiyermi "E" makes site() use the office workstation for every page below.
    user.Plasiyermi = u("E");
    // Each entry is a function returning a page spec. Every page is built fresh, run directly
    // rather than through its button, and must show at least one row.
    for (pages::PageSpec (*make)() :
         {analysis::alinanUrunlerPage, analysis::enCokSatanPage, analysis::evrakListesiPage,
          analysis::kazanilanPuanlarPage, analysis::hareketsizStokPage, analysis::fiyatDegisenPage,
          analysis::plasiyerPrimPage, analysis::plsMarkaSatisPage, analysis::sevkeHazirPage,
          analysis::sevkEdilemeyenPage, analysis::siparisAnalizPage}) {
        auto page = makePage(make());
        // The order analysis window starts 30 days back, so that the demo's orders fall inside it.
        if (page->spec().page == u("tabPlsSiparisAnaliz"))
            page->findChild<QDateEdit*>(u("dtSiparisAnalizBas"))
                ->setDate(QDate::currentDate().addDays(-30));
        if (page->spec().page == u("tabFiyatDegisen")) // the small demo changes few prices
            page->findChild<QSpinBox*>(u("edtFiyatDegisenGun"))->setValue(120);
        page->run();
        // The caption in the failure message names the page that came up empty.
        EXPECT_GT(page->grid()->rowCount(), 0) << page->spec().caption.toStdString();
        // The picture is named after the page's object name.
        shoot(*page, page->spec().page.toLatin1().constData());
    }
    // Errors from all eleven pages are checked once, after the loop.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u("\n")).toStdString();
}

TEST_P(AnalysisPagesTest, CustomerWindowShowsOnlyHisAccountAndNoDetail) {
    const QString code = boughtProduct();
    ASSERT_FALSE(code.isEmpty());
    // Opens the customer-scoped window for the newest product the demo customer moved.
    auto window = makeWindow(analysis::MovementScope::Customer, code);
    auto* accounts = window->findChild<QComboBox*>(u("cmbCari"));
    ASSERT_NE(accounts, nullptr);
    // A customer sees a single account, his own.
    EXPECT_EQ(accounts->count(), 1);
    EXPECT_EQ(accounts->currentText(), user.CariKodu);
    ASSERT_GT(window->grid()->rowCount(), 0);
    // The tutar column must show footer text once rows are present.
    EXPECT_FALSE(window->grid()->footerText(u("tutar")).isEmpty());
    int details = 0;
    // Counts each detail about to open and queues its reject. The modal detail then closes as soon
    // as its event loop starts instead of blocking the test.
    QObject::connect(window.get(), &analysis::ui::StockMovementWindow::detailOpening,
                     [&details](QDialog* detail) {
                         ++details;
                         // With the dialog as context, the queued reject is dropped if the dialog
                         // is destroyed first.
                         QTimer::singleShot(0, detail, &QDialog::reject);
                     });
    window->openDetail(); // a customer's double-click
    // As a customer, no detail opens.
    EXPECT_EQ(details, 0);
    shoot(*window, "cari-stok-hareket");

    // Only the representative flag changes, and the same window's next openDetail must open
    // exactly one detail.
    user.Plasiyermi = u("E");
    window->openDetail();
    EXPECT_EQ(details, 1);
}

TEST_P(AnalysisPagesTest, PreviousCodeButtonTogglesAndColoursFollowTheInOutCode) {
    const QString code = boughtProduct();
    // Gives the product a previous code. The test expects no movements under that code, so the
    // grid must empty when it is queried.
    db->exec(u("UPDATE TB_STOKSABIT SET ONCEKI_KOD = 'ESKI-1' WHERE STOK_KODU = :K"),
             {{u("K"), code}});
    auto window = makeWindow(analysis::MovementScope::All, code);
    EXPECT_EQ(window->findChild<QLineEdit*>(u("edtOncekiKod"))->text(), u("ESKI-1"));
    const int current = window->grid()->rowCount();
    ASSERT_GT(current, 0);
    auto* button = window->findChild<QPushButton*>(u("btnOncekiKod"));
    // The first press queries the previous code and the grid empties. The second press returns to
    // the product's own code with the same row count as before.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(window->query().queriedCode(), u("ESKI-1"));
    EXPECT_EQ(window->grid()->rowCount(), 0);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(window->query().queriedCode(), code);
    EXPECT_EQ(window->grid()->rowCount(), current);
    // Takes the first row as shown. rowsInViewOrder().front() maps that same shown row back to the
    // record set, so colour and in/out code come from one row even if the view is sorted.
    const QModelIndex first = window->grid()->tableView()->model()->index(0, 0);
    const QColor colour = first.data(Qt::BackgroundRole).value<QColor>();
    const bool incoming = window->grid()
                              ->recordSet()
                              .row(window->grid()->rowsInViewOrder().front())
                              .text(u("STHAR_GCKOD")) == u("G");
    // A 'G' row must have the first background, and any other code the second.
    EXPECT_EQ(colour, incoming ? QColor(255, 191, 191) : QColor(193, 255, 193));
    shoot(*window, "tum-stok-hareket");
}

// "Plasiyer Sipariş Analiz" exports the level the menu was opened on with every field of its data
// (the order number the detail does not show included), as .xlsx whatever ending was chosen.
TEST_P(AnalysisPagesTest, OrderAnalysisExportsALevelWithEveryField) {
    auto page = makePage(analysis::siparisAnalizPage());
    // The window goes 30 days back, so the demo's orders fill the detail.
    page->findChild<QDateEdit*>(u("dtSiparisAnalizBas"))
        ->setDate(QDate::currentDate().addDays(-30));
    page->run();
    ASSERT_GT(page->detailGrid()->rowCount(), 0);
    const QString file = QDir(folder.path()).filePath(u("detay.xls"));
    // The file chooser is replaced by a function that returns a path ending in .xls.
    page->chooseExcelFile = [&](QWidget*, const QString&) { return file; };
    QAction* excel = nullptr;
    // The export action is found by object name in the detail's context menu; the last match wins.
    for (QAction* entry : page->detailMenu()->actions())
        if (entry->objectName() == u("mmSiparisAnalizDetayExcel"))
            excel = entry;
    ASSERT_NE(excel, nullptr);
    excel->trigger();
    const auto cells = testing::readXlsx(QDir(folder.path()).filePath(u("detay.xlsx")));
    const db::RecordSet shown = page->detailGrid()->recordSet();
    // The detail's data has 17 columns, A to Q in the sheet.
    EXPECT_EQ(shown.columnCount(), 17);
    EXPECT_EQ(cells.value(u("A1")).value, u("siparis_no"));
    EXPECT_EQ(cells.value(u("B1")).value, u("Stok Kodu"));
    // The trailing space in this heading is part of the expected text.
    EXPECT_EQ(cells.value(u("Q1")).value, u("Kdv Dahil Net Tutar "));
    // The first data row must hold the order number of the first row in view order.
    EXPECT_EQ(cells.value(u("A2")).value.toLongLong(),
              shown.row(page->detailGrid()->rowsInViewOrder().front()).toLongLong(u("siparis_no")));
    // No R1 means the sheet has no 18th column.
    EXPECT_FALSE(cells.contains(u("R1")));
}

// Each test runs once per backend listed by testBackends().
INSTANTIATE_TEST_SUITE_P(Backends, AnalysisPagesTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::analysis_ui_test
