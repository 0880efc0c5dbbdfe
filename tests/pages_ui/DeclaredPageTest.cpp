// The declared list page over the search log ("Arama Sorgulama"): the two date boxes go to the
// site procedure as bound dates, the representative's code narrows the rows, a failure is
// reported and leaves the grid as it was, and "Excel'e Aktar" writes the grid into a real XLSX.
#include "signin/SignInFixture.h"

#include "catalogue/SearchLogPage.h"
#include "db/Procedures.h"
#include "grid/XlsxReader.h"
#include "grid/ui/GridView.h"
#include "grid/ui/RecordSetModel.h"
#include "pages/ui/DeclaredPage.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace trelvanto::pages_test {
namespace {

using namespace trelvanto::signin_test;

// A fixed day handed to the page as its today, so both date boxes start there and the log rows
// placed relative to it give the same results whatever the clock says.
const QDate kToday(2026, 3, 16);

// Runs once for each backend from testBackends(). Each test builds its own page through makePage,
// and `errors` gathers every exception the page reports through its services.
class DeclaredPageTest : public SignInSiteTest {
protected:
    // The site's procedures and one for a detail grid: the card of the customer KOD.
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        // The test procedure is added to a new registry built from the site's procedures, so the
        // detail test can call it next to the site's own.
        auto registry = std::make_shared<db::ProcedureRegistry>(*site::siteProcedures());
        // KOD goes in as a bound parameter rather than as text in the query, which is why the
        // quote-laden KULLID in the master/detail test matches no customer card.
        registry->add(QStringLiteral("ap_TestCariKart"), [](db::Database& db,
                                                            const db::Params& params) {
            db::ProcResult result;
            result.rows = db.query(QStringLiteral("SELECT CARI_KOD, CARI_ISIM FROM TB_CARISABIT "
                                                  "WHERE CARI_KOD = :KOD"),
                                   {{QStringLiteral("KOD"), params.value(QStringLiteral("KOD"))}});
            return result;
        });
        return registry;
    }

    void SetUp() override {
        SignInSiteTest::SetUp();
        // If the base setup failed fatally, there may be no database to insert into, so the log
        // rows are skipped.
        if (HasFatalFailure())
            return;
        addCustomer({}); // 120.01.005 of representative P07
        // Writes one search-log row. KULLID holds a customer code and SONUC a found count, and the
        // tests use that count to tell the rows apart.
        const auto log = [this](const char* who, const QDateTime& at, int found) {
            db->exec(QStringLiteral("INSERT INTO TB_ARAMA (ZAMANI, KULLID, TERMINALNO, KISIT1, "
                                    "SONUC, AKTIFSURE) VALUES (:Z, :K, 2, :T, :S, 3)"),
                     {{QStringLiteral("Z"), at},
                      {QStringLiteral("K"), QString::fromUtf8(who)},
                      {QStringLiteral("T"), QStringLiteral("[Hızlı Arama]->{FREN} ")},
                      {QStringLiteral("S"), found}});
        };
        // Rows 11 (today, 120.01.005), 12 (yesterday, 120.09.001) and 13 (three days back,
        // 120.01.005). Newest first, they read {11, 12, 13}.
        log("120.01.005", QDateTime(kToday, QTime(9, 30)), 11);
        log("120.09.001", QDateTime(kToday.addDays(-1), QTime(17, 5)), 12);
        log("120.01.005", QDateTime(kToday.addDays(-3), QTime(8, 0)), 13);
    }

    // The first test changes `user` after the page exists and expects the narrowing to follow it.
    // The error callback turns each reported exception into one entry of `errors`, which the tests
    // count.
    std::unique_ptr<pages::ui::DeclaredPage>
    makePage(pages::PageSpec spec = catalogue::searchLogPage()) {
        pages::ui::DeclaredPageServices services{
            [this]() { return &clientAs(); }, user, // the office's workstation
            [this](const std::exception& error) { errors << QString::fromUtf8(error.what()); },
            kToday};
        auto page = std::make_unique<pages::ui::DeclaredPage>(std::move(spec), std::move(services));
        page->resize(900, 400);
        page->show();
        return page;
    }

    // Reads SONUC from each row in grid order, so a single list checks both which rows are shown
    // and their order.
    QList<int> shownResults(const pages::ui::DeclaredPage& page) const {
        QList<int> found;
        for (const db::Row row : page.grid()->recordSet())
            found << row.toInt(QStringLiteral("SONUC"));
        return found;
    }

    shell::TProgramUser user;
    QStringList errors;
};

TEST_P(DeclaredPageTest, TheDatesAndTheRepresentativeGoToTheProcedure) {
    auto page = makePage();
    auto* from = page->findChild<QDateEdit*>(QStringLiteral("dtSorguBas"));
    auto* to = page->findChild<QDateEdit*>(QStringLiteral("dtSorguBit"));
    auto* getir = page->findChild<QPushButton*>(QStringLiteral("btnGetir"));
    ASSERT_TRUE(from && to && getir);
    EXPECT_EQ(getir->text(), QStringLiteral("Getir"));
    EXPECT_EQ(from->date(), kToday) << "both boxes start at today";
    EXPECT_EQ(to->date(), kToday);

    // Each case sets the representative and both dates, then presses Getir. With "from" after "to"
    // nothing matches, and this is not an error. P07 keeps 11 and 13 because only 120.01.005 is
    // its customer, so 12 (120.09.001) drops out.
    const struct {
        const char* name;
        QDate from, to;
        QString representative;
        QList<int> expected; // newest first
    } cases[] = {
        {"today", kToday, kToday, {}, {11}},
        {"three days", kToday.addDays(-3), kToday, {}, {11, 12, 13}},
        {"yesterday only", kToday.addDays(-1), kToday.addDays(-1), {}, {12}},
        {"the representative's customers",
         kToday.addDays(-3),
         kToday,
         QStringLiteral("P07"),
         {11, 13}},
        {"an empty range", kToday, kToday.addDays(-1), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Changed before each click: the page reads the representative from `user` when it runs,
        // not when it is built.
        user.CariPlasiyerKodu = c.representative;
        from->setDate(c.from);
        to->setDate(c.to);
        QTest::mouseClick(getir, Qt::LeftButton);
        EXPECT_EQ(shownResults(*page), c.expected);
    }
    // No case reports a failure, not even the empty range.
    EXPECT_TRUE(errors.isEmpty());

    // Captions and the row count in the footer.
    user.CariPlasiyerKodu.clear();
    from->setDate(kToday.addDays(-3));
    to->setDate(kToday);
    QTest::mouseClick(getir, Qt::LeftButton);
    QStringList captions;
    for (const grid::ColumnSpec& column : page->grid()->columns())
        captions << column.caption;
    EXPECT_EQ(captions,
              (QStringList{"Cari Kodu", "Cari İsim", "Arama Zamanı", "Arama Kısıtı", "Sonuç"}));
    // The KULLID footer shows the row count, 3, not a value taken from the rows.
    EXPECT_EQ(page->grid()->footerText(QStringLiteral("KULLID")), QStringLiteral("3"));
    // Column 2 is "Arama Zamanı" in dd.MM.yyyy HH:mm form. Row 0 is 11, the newest row, logged at
    // 09:30 today.
    EXPECT_EQ(page->grid()->model()->index(0, 2).data().toString(),
              QStringLiteral("16.03.2026 09:30"));
}

TEST_P(DeclaredPageTest, AFailureIsReportedAndTheGridKeepsItsRows) {
    auto page = makePage();
    page->findChild<QDateEdit*>(QStringLiteral("dtSorguBas"))->setDate(kToday.addDays(-3));
    // run() queries without a click, here over the three-day range.
    page->run();
    ASSERT_EQ(shownResults(*page).size(), 3);
    // With the table gone the procedure fails. The page must report exactly one error and leave
    // the three earlier rows in the grid.
    db->exec(QStringLiteral("DROP TABLE TB_ARAMA"));
    page->run();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(shownResults(*page).size(), 3);
}

TEST_P(DeclaredPageTest, ExcelExportWritesTheGridIntoAWorkbook) {
    auto page = makePage();
    page->findChild<QDateEdit*>(QStringLiteral("dtSorguBas"))->setDate(kToday.addDays(-3));
    page->run();
    // The chooser answers with an .xls name, yet the workbook is read back from arama.xlsx, so the
    // export is expected to write under the .xlsx extension.
    const QString file = QDir(folder.path()).filePath(QStringLiteral("arama.xls"));
    int offered = 0;
    // Stands in for the file dialog, and `offered` proves the page asks for a file exactly once.
    page->chooseExcelFile = [&](QWidget*, const QString&) {
        ++offered;
        return file;
    };
    // The export entry is found by its object name among the context menu's actions.
    QAction* excel = nullptr;
    for (QAction* entry : page->contextMenu()->actions())
        if (entry->objectName() == QLatin1String("mmAramaSorgulamaExcel"))
            excel = entry;
    ASSERT_NE(excel, nullptr);
    EXPECT_EQ(excel->text(), QStringLiteral("Excel'e Aktar"));
    excel->trigger();
    EXPECT_EQ(offered, 1);

    const auto cells =
        testing::readXlsx(QDir(folder.path()).filePath(QStringLiteral("arama.xlsx")));
    EXPECT_EQ(cells.value(QStringLiteral("A1")).value, QStringLiteral("Cari Kodu"));
    EXPECT_EQ(cells.value(QStringLiteral("E1")).value, QStringLiteral("Sonuç"));
    EXPECT_EQ(cells.value(QStringLiteral("A2")).value, QStringLiteral("120.01.005"));
    EXPECT_EQ(cells.value(QStringLiteral("E2")).value.toDouble(), 11);
    EXPECT_EQ(cells.value(QStringLiteral("E4")).value.toDouble(), 13);
}

// A master/detail page: the detail grid follows the focused master row, its key bound from the
// row (a hostile value in the row finds nothing).
TEST_P(DeclaredPageTest, TheDetailFollowsTheFocusedMasterRow) {
    // Row 14, two days back, whose KULLID is a quoted SQL fragment. Newest first it falls between
    // 12 and 13, giving {11, 12, 14, 13}.
    db->exec(QStringLiteral("INSERT INTO TB_ARAMA (ZAMANI, KULLID, TERMINALNO, KISIT1, SONUC, "
                            "AKTIFSURE) VALUES (:Z, :K, 2, '', 14, 3)"),
             {{QStringLiteral("Z"), QDateTime(kToday.addDays(-2), QTime(12, 0))},
              {QStringLiteral("K"), QStringLiteral("x' OR '1'='1")}});
    pages::PageSpec spec = catalogue::searchLogPage();
    pages::DetailSpec detail;
    detail.grid = QStringLiteral("grdKart");
    detail.procedure = QStringLiteral("ap_TestCariKart");
    // Maps the detail procedure's KOD parameter to the master row's KULLID column.
    detail.keys = {{QStringLiteral("KOD"), QStringLiteral("KULLID")}};
    detail.columns = {{QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kodu")},
                      {QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim")}};
    spec.detail = detail;
    auto page = makePage(std::move(spec));
    ASSERT_NE(page->detailGrid(), nullptr);
    page->findChild<QDateEdit*>(QStringLiteral("dtSorguBas"))->setDate(kToday.addDays(-3));
    page->run();
    ASSERT_EQ(shownResults(*page), (QList<int>{11, 12, 14, 13}));

    const auto detailNames = [&page] {
        QStringList names;
        for (const db::Row row : page->detailGrid()->recordSet())
            names << row.text(QStringLiteral("CARI_ISIM"));
        return names;
    };
    EXPECT_EQ(detailNames(), QStringList{QStringLiteral("Ünlü Oto Yedek Parça")})
        << "the first row's detail right after the run";
    // One entry per master row. 11 and 13 carry 120.01.005 and find its card. 12's code finds no
    // card, and 14's hostile value is matched literally and finds nothing.
    const QList<QStringList> expected{
        {QStringLiteral("Ünlü Oto Yedek Parça")}, {}, {}, {QStringLiteral("Ünlü Oto Yedek Parça")}};
    for (int row = 0; row < 4; ++row) {
        page->grid()->setCurrentRow(row);
        EXPECT_EQ(detailNames(), expected[row]) << row;
    }
    EXPECT_TRUE(errors.isEmpty());
}

// Each backend becomes its own instance, named by BackendParamName.
INSTANTIATE_TEST_SUITE_P(Backends, DeclaredPageTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::pages_test
