// The waybill, closing, balance-request and order-balance windows as the office uses them: the
// lines listed and selected, the waybill made and its control sheet printed as a PDF (read back
// as text), lines closed, requests saved.
#include "grid/ui/GridView.h"
#include "pages/ui/DeclaredPage.h"
#include "waybills/ErpConnection.h"
#include "waybills/OpenOrderLines.h"
#include "waybills/WaybillPages.h"
#include "waybills/WaybillsFixture.h"
#include "waybills/ui/BalanceRequestDialog.h"
#include "waybills/ui/ClosingDialog.h"
#include "waybills/ui/ControlSheetPrinter.h"
#include "waybills/ui/OrderBalanceDialogs.h"
#include "waybills/ui/WaybillDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace trelvanto::waybills_test {
namespace {

using namespace waybills;
using namespace waybills::ui;

// Writes the sheet, never shows the preview.
class QuietSheetPrinter final : public ControlSheetPrinter {
public:
    using ControlSheetPrinter::ControlSheetPrinter;
    // Counts preview calls; the print test expects exactly one per waybill.
    int previews = 0;

protected:
    // Records the call instead of showing the document, so no window blocks the test.
    void preview(const accounts::ReportDocument&) override { ++previews; }
};

// Saves a PNG of the widget under a fixed folder, creating the folder if needed.
void shoot(QWidget& widget, const char* name) {
    QDir().mkpath(QStringLiteral("/tmp/shots/20"));
    QCoreApplication::processEvents(); // the layout takes the texts set last
    widget.grab().save(QStringLiteral("/tmp/shots/20/") + QString::fromLatin1(name) +
                       QStringLiteral(".png"));
}

// Runs pdftotext with layout kept, writing to standard output; an empty result means it failed to
// start or did not finish within 20 seconds, which the caller reports as the tool missing.
QString pdfText(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Selects the grid's rows of these stock codes, in this order, and no other.
void select(grid::ui::GridView& grid, const QStringList& stocks) {
    // Clearing first means an empty list leaves nothing selected.
    QTableView* table = grid.tableView();
    table->clearSelection();
    const db::RecordSet rows = grid.recordSet();
    // Maps view positions to record indexes; the selection model works on view rows, so the record
    // is looked up through this order.
    const std::vector<int> order = grid.rowsInViewOrder();
    // Every row with a matching code is selected, so a code listed under several orders selects
    // each of its rows.
    for (const QString& stok : stocks) {
        for (int view = 0; view < static_cast<int>(order.size()); ++view) {
            if (rows.row(order[static_cast<std::size_t>(view)]).text(QStringLiteral("STOK_KODU")) ==
                stok)
                table->selectionModel()->select(table->model()->index(view, 0),
                                                QItemSelectionModel::Select |
                                                    QItemSelectionModel::Rows);
        }
    }
}

class WaybillWindowsTest : public WaybillsSiteTest {
protected:
    void SetUp() override {
        WaybillsSiteTest::SetUp();
        // AMR-300 gets 4 in stock; the first order has AMR-300 (10 ordered, none delivered, net
        // 34.2) and YAG-200 (5 ordered, 2 delivered, net 80) with own order 4711, and the second
        // order has FRN-100 with 3 ordered.
        setStock(QStringLiteral("AMR-300"), 4);
        addErpOrder(QStringLiteral("A00000000000001"), kCustomer, QDate(2026, 2, 1),
                    {ErpLine{QStringLiteral("AMR-300"), 10, 0, 40, 0.0001, 5, 34.2},
                     ErpLine{QStringLiteral("YAG-200"), 5, 2, 80, 0, 0, 80}},
                    QStringLiteral("4711"));
        addErpOrder(QStringLiteral("A00000000000002"), kCustomer, QDate(2026, 2, 20),
                    {ErpLine{QStringLiteral("FRN-100"), 3, 0, 100}});
        // The ERP connection is built from the properties and the empty erpSlot.
        connection = std::make_unique<ErpConnection>(props, erpSlot);
        // The printer asks for the office connection through the lambda on each call and writes
        // into the temporary folder.
        printer = std::make_unique<QuietSheetPrinter>([this] { return &office(); }, *connection, ui,
                                                      clock, folder.path(), nullptr);
    }
    // Every window gets the same services; the error handler appends each exception text to
    // `errors`, so tests can assert none occurred.
    WaybillServices services() {
        return {office(),
                *connection,
                *erp,
                props,
                user,
                ui,
                clock,
                *printer,
                [this](const std::exception& e) { errors << QString::fromUtf8(e.what()); }};
    }
    // EXPECT_NE does not stop the test, so a missing child fails the test but still hands nullptr
    // back to the caller.
    template <typename T> T* child(QWidget& parent, const char* name) {
        T* found = parent.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Declared before the printer and erpSlot before the connection, so the printer and the
    // connection are destroyed before what they use.
    QTemporaryDir folder;
    std::unique_ptr<db::Database> erpSlot;
    std::unique_ptr<ErpConnection> connection;
    std::unique_ptr<QuietSheetPrinter> printer;
    QStringList errors;
};

TEST_P(WaybillWindowsTest, AnOfficeUserTurnsDeliveredLinesIntoAPrintedWaybill) {
    // Automatic series I, special printing and the print check are on; with these the print box is
    // expected to be checked.
    props.SeriOtomatik = true;
    props.SeriNo = QStringLiteral("I");
    props.IrsaliyeOzelBasim = true;
    props.IsPrintCheck = true;
    TfrmSiparisBirlestirme window(services());
    window.show();
    window.setCustomer(kCustomer);
    QTest::mouseClick(child<QPushButton>(window, "btnStoklariGetir"), Qt::LeftButton);
    grid::ui::GridView& grid = *window.grid();
    // Three rows: AMR-300 and YAG-200 from the first order, FRN-100 from the second.
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_TRUE(child<QCheckBox>(window, "chkBasim")->isChecked());

    // The remaining amount is ordered minus delivered: AMR-300 gives 10 − 0 = 10, YAG-200 gives 5
    // − 2 = 3, and 342 + 240 = 582,00.
    select(grid, {QStringLiteral("AMR-300"), QStringLiteral("YAG-200")});
    // The remaining amounts of the two rows: 10 × 34,20 and 3 × 80.
    EXPECT_EQ(child<QLabel>(window, "lblSecilenTutar")->text(),
              QStringLiteral("Seçilenlerin Tutarı : 582,00"));
    shoot(window, "SiparisBirlestirme");

    // Queues one yes for the question the waybill button asks.
    answer({true});
    QTest::mouseClick(child<QPushButton>(window, "btnIrsaliyeOlustur"), Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(ui.messages.first().text,
              QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."));
    // One TBLSTHAR row with FTIRSIP '3' for each of the two selected lines.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR WHERE STHAR_FTIRSIP = '3'")), 2);
    // The window is reset.
    EXPECT_EQ(grid.rowCount(), 0);
    EXPECT_TRUE(child<QLineEdit>(window, "edtCariKodu")->text().isEmpty());

    // The control sheet is a real A4 PDF; its text reads back.
    ASSERT_FALSE(printer->lastPdf().isEmpty());
    EXPECT_EQ(printer->previews, 1);
    const QString text = pdfText(printer->lastPdf());
    ASSERT_FALSE(text.isEmpty()) << "pdftotext (poppler-utils) is needed";
    // The text as read back loses the letter spacing of the title and the runs of blanks.
    const auto squeezed = [](QString t) {
        return t.remove(QRegularExpression(QStringLiteral("\\s")));
    };
    for (const char* expected :
         {"S İ P A R İ Ş  K O N T R O L  F İ Ş İ", "Yıldız Oto Yedek Parça", "Yenimahalle / Ankara",
          "PLASİYER   :  P01", "A00000000000001", "AMR-300", "Amortisör Arka", "YAG-200", "R-01",
          "NOTLAR:", "02 açıklama 4", "Sayfa 1 / 1"})
        EXPECT_TRUE(squeezed(text).contains(squeezed(QString::fromUtf8(expected))))
            << expected << "\n"
            << text.toStdString();
    // FRN-100 was not selected, so it must not be on the sheet.
    EXPECT_FALSE(text.contains(QStringLiteral("FRN-100"))) << "only the waybill's lines";
}

TEST_P(WaybillWindowsTest, TheOrderNumberWinsAndFillsTheCustomer) {
    TfrmSiparisBirlestirme window(services());
    window.show();
    auto* order = child<QLineEdit>(window, "edtSiparisNo");
    order->setText(QStringLiteral("A00000000000002"));
    // Leaving the order box with a known number fills the customer from that order, and the
    // listing then shows only that order's line.
    window.orderBoxLeft();
    EXPECT_EQ(child<QLineEdit>(window, "edtCariKodu")->text(), kCustomer);
    window.stoklariGetir();
    ASSERT_EQ(window.grid()->rowCount(), 1);
    EXPECT_EQ(window.grid()->recordSet().row(0).text(QStringLiteral("STOK_KODU")),
              QStringLiteral("FRN-100"));

    // Typing in a box empties the grid.
    QTest::keyClicks(order, QStringLiteral("9"));
    EXPECT_EQ(window.grid()->rowCount(), 0);
    // Nothing selected: the caution, no question.
    window.stoklariGetir();
    // With the order box empty the listing goes by customer again, and the empty selection below
    // makes the button find nothing to convert.
    order->clear();
    window.stoklariGetir();
    select(*window.grid(), {});
    window.irsaliyeOlustur();
    EXPECT_EQ(ui.lastMessage(),
              QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."));
    EXPECT_TRUE(ui.questions.isEmpty());
}

TEST_P(WaybillWindowsTest, ClosingWindowsCloseTheSelectedLines) {
    TfrmSiparisKapatma window(services());
    window.show();
    window.setCustomer(kCustomer);
    window.stoklariGetir();
    ASSERT_EQ(window.grid()->rowCount(), 3);
    // Only YAG-200 is closed; the other two lines of the customer stay open.
    select(*window.grid(), {QStringLiteral("YAG-200")});
    shoot(window, "SiparisKapatma");
    answer({true});
    QTest::mouseClick(child<QPushButton>(window, "btnSiparisleriKapat"), Qt::LeftButton);
    EXPECT_EQ(ui.lastMessage(), QStringLiteral("Siparişler Kapatıldı"));
    EXPECT_EQ(window.grid()->rowCount(), 0);
    // Two closing lines remain for the customer after one of three was closed.
    EXPECT_EQ(closingLines(office(), {Listing::ByCustomer, kCustomer, {}, 0}).size(), 2);

    TfrmMarkaSiparisKapatma brand(services());
    brand.show();
    auto* marka = child<QLineEdit>(brand, "edtMarka");
    // Filtering by brand BOSCH lists one line; the brand window uses the same title as the closing
    // window.
    marka->setText(QStringLiteral("BOSCH"));
    brand.stoklariGetir();
    EXPECT_EQ(brand.grid()->rowCount(), 1);
    EXPECT_EQ(brand.windowTitle(), QStringLiteral("Sipariş Kapatma"));
    shoot(brand, "MarkaSiparisKapatma");
}

TEST_P(WaybillWindowsTest, RequestsAreMarkedAndSaved) {
    user.CariKodu = kCustomer;
    // The customer's balances over the whole year; one row per open line of the three.
    const db::RecordSet balances = office()
                                       .call(QStringLiteral("ap_MSiparisBak"),
                                             {{QStringLiteral("CARKODS"), kCustomer},
                                              {QStringLiteral("ILKTARIH"), QDate(2026, 1, 1)},
                                              {QStringLiteral("SONTARIH"), QDate(2026, 12, 31)}})
                                       .rows;
    ASSERT_EQ(balances.size(), 3);
    TfrmSiparisBakiyeIslem dialog(office(), user, ui, clock, balances, false, {});
    dialog.show();
    EXPECT_TRUE(dialog.table()->isColumnHidden(7)) << "Bakiye as the list shows it";
    dialog.setOperation(0, QStringLiteral("SEVK"), QStringLiteral("hemen gönderin"));
    // Row 0 asks for dispatch with a note and row 2 for cancellation, so two requests are saved
    // with durum 'A'.
    dialog.setOperation(2, QStringLiteral("IPTAL"), QString());
    // Row 0 is AMR-300's 10 × 34,20; the cancelled row does not count.
    EXPECT_EQ(child<QLabel>(dialog, "lblSecilenTutar")->text(),
              QStringLiteral("Seçilenlerin Tutarı : 342,00"));
    shoot(dialog, "SiparisBakiyeIslem");
    answer({true});
    dialog.kaydet();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TB_SIPARISBAKIYEISLEM WHERE durum = 'A'")),
              2);

    TfrmMusteriSiparis byStock(office(), QStringLiteral("FRN-100"));
    // Only the FRN-100 line is listed by stock.
    EXPECT_EQ(byStock.grid()->rowCount(), 1);
    shoot(byStock, "MusteriSiparis");
    TfrmMusteriSiparisCari byCustomer(office(), kCustomer);
    EXPECT_EQ(byCustomer.grid()->rowCount(), 2) << "the line whose cancellation is asked is out";
    shoot(byCustomer, "MusteriSiparisCari");
}

TEST_P(WaybillWindowsTest, TheOfficeTabsListRequestsAndBalances) {
    // One dispatch request for YAG-200, which the requests page must list.
    addRequest(kCustomer, QStringLiteral("A00000000000001"), QStringLiteral("YAG-200"),
               QStringLiteral("SEVK"));
    QStringList actions;
    const auto services = [this] {
        return pages::ui::DeclaredPageServices{
            [this] { return &office(); }, user,
            [this](const std::exception& e) { errors << QString::fromUtf8(e.what()); },
            clock.today(), &ui};
    };
    pages::ui::DeclaredPage requests(balanceRequestsPage(), services());
    requests.resize(1200, 400);
    requests.show();
    // Each row action is recorded as its name and the row's islem, so the double click can be
    // checked.
    QObject::connect(&requests, &pages::ui::DeclaredPage::rowAction,
                     [&actions](const QString& name, const db::Row& row) {
                         actions << name + u':' + row.text(QStringLiteral("islem"));
                     });
    requests.run();
    ASSERT_EQ(requests.grid()->rowCount(), 1);
    Q_EMIT requests.grid()->rowDoubleClicked(0);
    EXPECT_EQ(actions, QStringList{QStringLiteral("mmBakiyeIslemAc:SEVK")});
    shoot(requests, "SiparisBakiyeIslemleri");

    // The plasiyer code is set before the balances page runs, which then lists all three lines.
    user.CariPlasiyerKodu = QStringLiteral("P01");
    pages::ui::DeclaredPage balances(customerOrderBalancesPage(), services());
    balances.resize(1400, 400);
    balances.show();
    balances.run();
    EXPECT_EQ(balances.grid()->rowCount(), 3);
    shoot(balances, "MusteriSiparisBakiyeleri");
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Each test runs once per backend from testBackends, named by BackendParamName.
INSTANTIATE_TEST_SUITE_P(Backends, WaybillWindowsTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::waybills_test
