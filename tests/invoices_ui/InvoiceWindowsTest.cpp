// The invoice detail window, its printout and the card receipt as PDF files (read back as
// text), and the declared lists of invoices, bank accounts and POS payments over a site.
#include "accounts/ui/ReportPrinter.h"
#include "grid/ui/GridView.h"
#include "invoices/InvoicePages.h"
#include "invoices/InvoicesFixture.h"
#include "invoices/PosPayments.h"
#include "invoices/ui/LinkOpener.h"
#include "invoices/ui/ReceiptPrinter.h"
#include "invoices/ui/TFrmFaturaDetay.h"
#include "pages/ui/DeclaredPage.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace trelvanto::invoices_test {
namespace {

using namespace invoices;
using namespace invoices::ui;

// The single date on which this file's documents and most of its payments are written; the detail
// window shows it as 10.03.2026.
const QDate kDay(2026, 3, 10);

// Keeps each address the detail window asks to open instead of opening it, so a test can compare
// the e-document link.
class RecordingOpener final : public LinkOpener {
public:
    void openExternal(const QUrl& address) override { opened << address; }
    QList<QUrl> opened;
};

// Saves a picture of the widget under /tmp/shots/22 and creates the folder first. Nothing in these
// tests compares the picture.
void shoot(QWidget& widget, const char* name) {
    QDir().mkpath(QStringLiteral("/tmp/shots/22"));
    widget.grab().save(QStringLiteral("/tmp/shots/22/") + QString::fromLatin1(name) +
                       QStringLiteral(".png"));
}

// Runs pdftotext with the layout kept and reads the text from standard output. If the tool has not
// finished within 20 seconds the result is empty, so every contains check on it fails instead of
// waiting forever.
QString pdfText(const QString& file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!process.waitForFinished(20000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

class InvoiceWindowsTest : public InvoicesSiteTest {
protected:
    // Each test starts with a kind 1 sale of two lines with an EARSIV record and a kind 2 purchase
    // with an EFATURA record, both for the customer on kDay. The sale's total of 1234.5 with VAT
    // 205.75 gives a gross of 1028.75.
    void SetUp() override {
        InvoicesSiteTest::SetUp();
        addHeader(QStringLiteral("1"), kSale, kCustomer, kDay, 1234.5, 205.75, 2);
        MovementSpec first;
        // In the ERP's form 0.0001 is a 10 per cent rate (0.0001 x 100000), and the window reads
        // it back as ISK1 10.0 on the first line.
        first.satisk = 0.0001;
        addMovement(kSale, kCustomer, kDay, first);
        MovementSpec second;
        second.stok = QStringLiteral("YAG-200");
        second.sira = 2;
        second.miktar = 1.5;
        addMovement(kSale, kCustomer, kDay, second);
        db->exec(QStringLiteral("INSERT INTO TB_EBELGE (BELGE_NO, CARI_KOD, UUID, TIP) VALUES "
                                "(:NO, :C, 'U-1', 'EARSIV')"),
                 {{QStringLiteral("NO"), kSale}, {QStringLiteral("C"), kCustomer}});
        addHeader(QStringLiteral("2"), kPurchase, kCustomer, kDay);
        db->exec(QStringLiteral("INSERT INTO TB_EBELGE (BELGE_NO, CARI_KOD, UUID, TIP) VALUES "
                                "(:NO, :C, 'U-2', 'EFATURA')"),
                 {{QStringLiteral("NO"), kPurchase}, {QStringLiteral("C"), kCustomer}});
        // FirmaUnvan heads the receipt, and MusteriID becomes the MusteriId item of the e-document
        // address.
        props.FirmaUnvan = QStringLiteral("Örnek Oto Parça Dağıtım A.Ş.");
        props.MusteriID = QStringLiteral("M-7");
    }

    // Builds the detail window of one of the customer's documents on kDay over the customer's
    // workstation. The three texts are the e-document address, the cargo-tracking address and a
    // code, and opener receives every address the window opens.
    std::unique_ptr<TFrmFaturaDetay> open(const QString& no) {
        InvoiceDetailServices services{customerSite(),
                                       props,
                                       ui,
                                       opener,
                                       {QStringLiteral("https://ebelge.example.com"),
                                        QStringLiteral("https://kargo.example.com"),
                                        QStringLiteral("112233")}};
        return std::make_unique<TFrmFaturaDetay>(services, DocumentKey{no, kCustomer, kDay},
                                                 QStringLiteral("Yıldız Oto"));
    }

    // Finds a child of type T by its object name and returns its text.
    template <typename T> static QString text(QWidget& w, const char* name) {
        return w.findChild<T*>(QString::fromLatin1(name))->text();
    }

    // Services for a DeclaredPage: queries go to the customer's workstation, and every exception
    // the page reports is added to errors instead of shown, so a test can require that none
    // occurred.
    pages::ui::DeclaredPageServices services() {
        return pages::ui::DeclaredPageServices{
            [this] { return &customerSite(); }, user,
            [this](const std::exception& e) { errors << QString::fromUtf8(e.what()); },
            clock.today(), &ui};
    }

    const QString kSale = QStringLiteral("FAT000000000042");
    const QString kPurchase = QStringLiteral("ALI000000000007");
    RecordingOpener opener;
    QStringList errors;
};

// The subtotal 1.028,75 is 1234.5 - 205.75, TIPI 2 shows as Açık and ACIK4 as the requested
// shipment. Without a brand only the e-document button is visible. Clicking it opens one address
// built from MusteriID and the record's UUID and TIP.
TEST_P(InvoiceWindowsTest, detailShowsHeaderLinesAndTotals) {
    auto window = open(kSale);
    window->resize(1150, 640);
    window->show();
    QTest::qWait(20);
    shoot(*window, "fatura-detay");
    EXPECT_EQ(text<QLineEdit>(*window, "edtNumara"), kSale);
    EXPECT_EQ(text<QLineEdit>(*window, "edtTarih"), QStringLiteral("10.03.2026"));
    EXPECT_EQ(text<QLineEdit>(*window, "edtCariIsim"), QStringLiteral("Yıldız Oto"));
    EXPECT_EQ(text<QLineEdit>(*window, "edtTipi"), QStringLiteral("Açık"));
    EXPECT_EQ(text<QLineEdit>(*window, "edtIstenenSevk"), QStringLiteral("NORMAL"));
    EXPECT_EQ(text<QLabel>(*window, "lblGenelToplam"), QStringLiteral("1.234,50"));
    EXPECT_EQ(text<QLineEdit>(*window, "edtAraToplam"), QStringLiteral("1.028,75"));
    EXPECT_EQ(text<QLineEdit>(*window, "edtToplamKdv"), QStringLiteral("205,75"));
    ASSERT_EQ(window->lines()->rowCount(), 2);
    EXPECT_EQ(window->lines()->recordSet().row(0).toDouble(QStringLiteral("ISK1")), 10.0);
    EXPECT_TRUE(window->findChild<QPushButton*>(QStringLiteral("btnEBelgeGetir"))->isVisible());
    EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("btnKargomNerede"))->isVisible());
    window->findChild<QTabWidget*>(QStringLiteral("pgcFaturaDetay"))->setCurrentIndex(1);
    QTest::qWait(20);
    shoot(*window, "fatura-detay-toplam");

    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnEBelgeGetir")),
                      Qt::LeftButton);
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.at(0).toString(),
              QStringLiteral("https://ebelge.example.com/home/index?MusteriId=M-7&uuid=U-1"
                             "&Tip=EARSIV"));
}

// Making row 1, column 0 current and triggering the copy action puts the second line's stock code
// on the clipboard. The clipboard is set to a dash first so that an old value cannot pass.
TEST_P(InvoiceWindowsTest, linesMenuCopiesTheFocusedCell) {
    auto window = open(kSale);
    window->show();
    QTableView* table = window->lines()->tableView();
    table->setCurrentIndex(table->model()->index(1, 0));
    QApplication::clipboard()->setText(QStringLiteral("-"));
    window->linesMenu()->findChild<QAction*>(QStringLiteral("mmKopyala"))->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("YAG-200"));
}

// The purchase has an EFATURA record, yet asking for its e-document opens no address and shows no
// message.
TEST_P(InvoiceWindowsTest, eDocumentOfAPurchaseInvoiceDoesNothing) {
    auto window = open(kPurchase);
    window->openEDocument();
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_TRUE(ui.messages.isEmpty());
}

// With CompanyBr set to Velsor before the window is built, the cargo-tracking button is shown,
// unlike in the default case above.
TEST_P(InvoiceWindowsTest, kargomNeredeShowsForTheBrandVelsorOnly) {
    props.CompanyBr = QStringLiteral("Velsor");
    auto window = open(kSale);
    window->show();
    EXPECT_TRUE(window->findChild<QPushButton*>(QStringLiteral("btnKargomNerede"))->isVisible());
}

// The printout is written as a PDF and read back as text. It must hold the amount in words with
// lira and kuruş apart, the grand total label, the second line's stock code and the customer's
// name. pdftoppm then renders a 60 dpi picture for viewing only.
TEST_P(InvoiceWindowsTest, printoutIsAPdfWithTheAmountInWords) {
    auto window = open(kSale);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fatura.pdf"));
    ASSERT_TRUE(accounts::ui::writeReportPdf(window->printout(), file));
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QStringLiteral("YALNIZ : BİNİKİYÜZOTUZDÖRT.TL / ELLİ.KR")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("P09-FROI")));
    EXPECT_TRUE(text.contains(QStringLiteral("GENEL TOPLAM")));
    EXPECT_TRUE(text.contains(QStringLiteral("YAG-200")));
    EXPECT_TRUE(text.contains(QStringLiteral("Yıldız Oto")));
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                       QStringLiteral("-singlefile"), file,
                       QStringLiteral("/tmp/shots/22/fatura-basim")});
}

// A 14:05 payment, read back over the customer's workstation, becomes a receipt with the company
// title and two address lines. The PDF must contain the labels, the amount, the IP address and the
// first address line, and pdfinfo must report exactly one page of 595 x 420 points.
TEST_P(InvoiceWindowsTest, receiptIsAnA5LandscapePdf) {
    addPayment(kCustomer, QDateTime(kDay, QTime(14, 5)), 1234.5);
    const db::RecordSet rows =
        customerSite()
            .call(QStringLiteral("ap_BankaMakbuz"), {{QStringLiteral("KOD"), kCustomer}})
            .rows;
    ASSERT_EQ(rows.size(), 1);
    const CardReceipt receipt =
        cardReceipt(rows.row(0), props.FirmaUnvan,
                    {QStringLiteral("Atatürk Cad. No: 1 Ankara"),
                     QStringLiteral("Tel: 0312 000 00 00   Faks: 0312 000 00 01")});
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("makbuz.pdf"));
    ASSERT_TRUE(writeReceiptPdf(receipt, file));
    const QString text = pdfText(file);
    for (const char* expected :
         {"Kredi Kartı Makbuzu", "TARİH", "İŞLEM NO", "CARİ ÜNVAN", "K.KART SAHİBİ", "PROVİZYON NO",
          "1.234,50 TL", "192.0.2.7", "Ip Adresinden Bağlanılarak", "Atatürk Cad. No: 1 Ankara"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString pages = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(pages.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\n"))))
        << pages.toStdString();
    // A5 landscape: 595 x 420 points.
    EXPECT_TRUE(pages.contains(QStringLiteral("595 x 420 pts"))) << pages.toStdString();
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                       QStringLiteral("-singlefile"), file,
                       QStringLiteral("/tmp/shots/22/kredi-karti-makbuzu")});
}

// A card receipt is printed from the rows the workstation may read: asked for another account's
// code, a customer's workstation finds none (SQLite has no row security).
TEST_P(InvoiceWindowsTest, aCustomerFindsNoReceiptOfAnotherAccount) {
    addPayment(kPlainCustomer, QDateTime(kDay, QTime(11, 0)), 99.9);
    const auto receipts = [](db::Database& site) {
        return site
            .call(QStringLiteral("ap_BankaMakbuz"), {{QStringLiteral("KOD"), kPlainCustomer}})
            .rows.size();
    };
    EXPECT_EQ(receipts(customerSite(kPlainCustomer)), 1);
    // Every backend except SQLite must hide the plain customer's receipt from the first customer's
    // workstation.
    EXPECT_EQ(receipts(customerSite()), GetParam() == db::Backend::SQLite ? 1 : 0);
}

// Five declared pages run over the customer's workstation. There is one open waybill, no POS
// report rows, two BA/BS rows from the March sale and purchase, one bank account and the
// customer's two payments.
TEST_P(InvoiceWindowsTest, declaredListsShowTheirRows) {
    addHeader(QStringLiteral("3"), QStringLiteral("IRS000000000001"), kCustomer, kDay, 500, 80);
    addPayment(kCustomer, QDateTime(kDay, QTime(9, 0)), 250);
    addPayment(kCustomer, QDateTime(kDay.addDays(-1), QTime(9, 0)), 100);
    db->exec(QStringLiteral("INSERT INTO TB_BANKAHESAP (banka_adi, subesi, hesap_no, iban_no, "
                            "aciklama, SIRA) VALUES ('Örnek Bankası', 'Merkez', '123', "
                            "'TR000000000000000000000001', 'TL hesabı', 1)"));
    user.CariKodu = kCustomer;
    // Shared state handed to baBsPage, left false in this test.
    auto all = std::make_shared<bool>(false);
    struct Case {
        pages::PageSpec spec;
        int rows;
        const char* shot;
    };
    std::vector<Case> cases;
    cases.push_back({pendingWaybillsPage(), 1, "bekleyen-irsaliyeler"});
    pages::PageSpec report = virtualPosReportPage();
    cases.push_back({report, 0, "sanal-pos-raporu"});
    cases.push_back({baBsPage(all), 2, "ba-bs"});
    cases.push_back({bankAccountsPage(), 1, "banka-hesaplari"});
    cases.push_back({posReceiptsPage(), 2, "pos-makbuzlari"});
    // Each case builds a fresh page, shows it and runs it. It must report no error and show
    // exactly its number of grid rows, and SCOPED_TRACE names a failing case by its shot name.
    for (Case& c : cases) {
        SCOPED_TRACE(c.shot);
        pages::ui::DeclaredPage page(c.spec, services());
        page.resize(1000, 360);
        page.show();
        page.run();
        QTest::qWait(20);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        EXPECT_EQ(page.grid()->rowCount(), c.rows);
        shoot(page, c.shot);
    }
}

// Runs every TEST_P of InvoiceWindowsTest once for each backend that testBackends returns.
INSTANTIATE_TEST_SUITE_P(Backends, InvoiceWindowsTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::invoices_test
