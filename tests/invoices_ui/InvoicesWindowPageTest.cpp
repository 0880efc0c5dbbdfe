// The invoices part of the main window on the demo site: the virtual-POS area (its receipts,
// the payment request of "Sanal Pos İşlem" and order placement's mark), the lists that read
// themselves when they come into view, the documents behind the account and the office's
// payment notifications.
#include "invoices/ui/InvoicesWindowPage.h"
#include "basket/ui/BasketWindowPage.h"
#include "grid/ui/GridView.h"
#include "invoices/ui/TFrmFaturaDetay.h"
#include "pages/ui/DeclaredPage.h"
#include "shell/ui/MainPages.h"
#include "shell/ui/MainTimers.h"
#include "shell/ui/MainToolbar.h"
#include "signin_ui/DemoWindowFixture.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace trelvanto::invoices_test {
namespace {

using namespace trelvanto::shell;

// Takes the addresses the program opens in the system's browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Registering for the https scheme sends every https address the program opens through
    // QDesktopServices to open; the destructor removes the handler again.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;
public Q_SLOTS:
    // The url handler calls this by name, so it has to stay a slot, and the moc include at the end
    // of the file is needed for it.
    void open(const QUrl& url) { opened << url; }
};

class InvoicesWindowPageTest : public signin_test::DemoWindowTest {
protected:
    // chooseCustomer is set after signing in but before FormShow, so startup picks 120.01.001. A
    // failed ASSERT here only leaves this helper, which is why each test checks HasFatalFailure
    // next.
    void signIn(const QString& code, const QString& password, int mode) {
        signInWith(code, password, mode);
        window->startupHooks().chooseCustomer = [](const QStringList&) {
            return QStringLiteral("120.01.001");
        };
        window->resize(1400, 800);
        window->show();
        ASSERT_EQ(window->FormShow(), StartupEnd::Completed)
            << interaction.lastMessage().toStdString();
        part = window->page<invoices::ui::InvoicesWindowPage>();
        ASSERT_NE(part, nullptr);
    }
    // Counts the DIREK POS payment requests recorded so far; tests compare the count before and
    // after an action.
    int paymentRequests() {
        return db
            ->query(QStringLiteral("SELECT COUNT(*) AS N FROM TB_ODEMEISTEK "
                                   "WHERE SIPARIS_NOT = 'DIREK POS'"))
            .row(0)
            .toInt(QStringLiteral("N"));
    }
    // Saves a picture of the whole main window under /tmp/shots/22, for viewing only.
    void shoot(const char* name) {
        window->grab().save(QStringLiteral("/tmp/shots/22/") + QString::fromLatin1(name) +
                            QStringLiteral(".png"));
    }

    invoices::ui::InvoicesWindowPage* part = nullptr;
    UrlCatcher urls;
};

// The POS button opens the area on its receipts page, which holds only the signed-in customer's
// receipts and, if there are any, has the last one current.
TEST_P(InvoicesWindowPageTest, sanalPosOpensOnTheReceiptsAndThePaymentPageRequestsOnShow) {
    signIn(QStringLiteral("120.01.001"), QStringLiteral("bayi1"), kCustomerSignIn);
    if (HasFatalFailure())
        return;
    MainPages& pages = window->pages();
    ASSERT_TRUE(window->toolbar().isButtonVisible(QStringLiteral("btnSanalPos")));
    window->toolbar().press(QStringLiteral("btnSanalPos"));
    EXPECT_EQ(pages.currentInnerPageName(QStringLiteral("tabSanalPOS")),
              QStringLiteral("tabPosMakbuz"));
    grid::ui::GridView* receipts = part->posReceipts().grid();
    for (const db::Row row : receipts->recordSet())
        EXPECT_EQ(row.text(QStringLiteral("CARI_KOD")), QStringLiteral("120.01.001"));
    if (receipts->rowCount() > 0)
        EXPECT_EQ(receipts->currentRow(), receipts->rowCount() - 1) << "on the last receipt";
    shoot("sanal-pos-makbuzlar-pencere");

    // The button passes through the area's last inner page without a request.
    window->showPage(QStringLiteral("tabSanalPOS"), QStringLiteral("tabPos"), {});
    QTest::qWait(0);
    window->showPage(QStringLiteral("tabArama"), {}, QStringLiteral("btnArama"));
    urls.opened.clear();
    // The count is taken after the earlier showings, so only what the button press does is
    // measured.
    const int before = paymentRequests();
    window->toolbar().press(QStringLiteral("btnSanalPos"));
    QTest::qWait(0);
    EXPECT_EQ(paymentRequests(), before);
    EXPECT_TRUE(urls.opened.isEmpty());

    // Showing the payment page itself records exactly one request and opens one address whose
    // SiparisOnNo carries the new request number.
    window->showPage(QStringLiteral("tabSanalPOS"), QStringLiteral("tabPos"), {});
    QTest::qWait(0);
    EXPECT_EQ(paymentRequests(), before + 1);
    ASSERT_EQ(urls.opened.size(), 1);
    const QString address = urls.opened.at(0).toString();
    EXPECT_TRUE(address.contains(QStringLiteral("Home/IndexNewLite?SiparisOnNo=")))
        << address.toStdString();
    EXPECT_FALSE(address.endsWith(QStringLiteral("="))) << "the request number follows";
    shoot("sanal-pos-islem");

    // Order placement's redirection: its own request was recorded; the page adds none.
    window->showPage(QStringLiteral("tabArama"), {}, QStringLiteral("btnArama"));
    part->showPaymentPage(
        QUrl(QStringLiteral("https://pos.example.com/odemeHome/IndexNewLite?SiparisOnNo=5")));
    QTest::qWait(0);
    // showPaymentPage switches the area to tabPos but records no request of its own.
    EXPECT_EQ(pages.currentInnerPageName(QStringLiteral("tabSanalPOS")), QStringLiteral("tabPos"));
    EXPECT_EQ(paymentRequests(), before + 1);
    // Then the placement's payment address opens through the POS page, not beside it.
    auto* basketPart = window->page<basket::ui::BasketWindowPage>();
    ASSERT_NE(basketPart, nullptr);
    // paymentPageOpened carries the very address given by the basket's paymentAddressReady signal,
    // and still no request is added.
    QSignalSpy opened(part, &invoices::ui::InvoicesWindowPage::paymentPageOpened);
    const QUrl placementAddress(
        QStringLiteral("https://pos.example.com/odemeHome/IndexNewLite?SiparisOnNo=5"));
    Q_EMIT basketPart->paymentAddressReady(placementAddress);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).at(0).toUrl(), placementAddress);
    EXPECT_EQ(paymentRequests(), before + 1);
    // The mark holds for that one showing only.
    window->showPage(QStringLiteral("tabArama"), {}, QStringLiteral("btnArama"));
    window->showPage(QStringLiteral("tabSanalPOS"), QStringLiteral("tabPos"), {});
    QTest::qWait(0);
    // The next ordinary showing records a request again.
    EXPECT_EQ(paymentRequests(), before + 2);
    // "Sayfayı Yenile" asks again.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnPos")), Qt::LeftButton);
    // The click records its request at once, without waiting for queued events.
    EXPECT_EQ(paymentRequests(), before + 3);
}

// Each finance inner page fills its list when shown, without a button press. The BA/BS list first
// holds only the customer's rows, and btnBaBsYenile then asks for every customer.
TEST_P(InvoicesWindowPageTest, financeListsReadThemselvesWhenShown) {
    signIn(QStringLiteral("120.01.001"), QStringLiteral("bayi1"), kCustomerSignIn);
    if (HasFatalFailure())
        return;
    window->showPage(QStringLiteral("tabFinans"), QStringLiteral("tabBankaHesaplari"),
                     QStringLiteral("btnFinans"));
    EXPECT_GT(part->bankAccounts().grid()->rowCount(), 0);
    shoot("banka-hesaplari-pencere");
    window->showPage(QStringLiteral("tabFinans"), QStringLiteral("tabBaBs"),
                     QStringLiteral("btnFinans"));
    grid::ui::GridView* babs = part->baBs().grid();
    ASSERT_GT(babs->rowCount(), 0);
    for (const db::Row row : babs->recordSet())
        EXPECT_EQ(row.text(QStringLiteral("CARI_KOD")), QStringLiteral("120.01.001"));
    shoot("ba-bs-pencere");
    // "Yenile": every customer.
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("btnBaBsYenile")),
                      Qt::LeftButton);
    QStringList customers;
    for (const db::Row row : babs->recordSet())
        customers << row.text(QStringLiteral("CARI_KOD"));
    customers.removeDuplicates();
    if (GetParam() == db::Backend::PostgreSQL)
        // Row security: a customer's connection sees its own account group only.
        EXPECT_EQ(customers, QStringList{QStringLiteral("120.01.001")});
    else
        EXPECT_GT(customers.size(), 1);
}

// Takes the customer's newest sale invoice straight from the ERP table and opens it through the
// page's factory. The detail must have loaded a header and at least one line.
TEST_P(InvoicesWindowPageTest, anInvoiceOfTheAccountOpensWithItsLines) {
    signIn(QStringLiteral("120.01.001"), QStringLiteral("bayi1"), kCustomerSignIn);
    if (HasFatalFailure())
        return;
    const db::RecordSet invoices = db->query(QStringLiteral(
        "SELECT FATIRS_NO, TARIH FROM TBLFATUIRS WHERE CARI_KODU = '120.01.001' AND FTIRSIP = '1' "
        "ORDER BY TARIH DESC, FATIRS_NO DESC"));
    ASSERT_GT(invoices.size(), 0);
    const db::Row invoice = invoices.row(0);
    auto detail = part->createInvoiceDetail({invoice.text(QStringLiteral("FATIRS_NO")),
                                             QStringLiteral("120.01.001"),
                                             invoice.date(QStringLiteral("TARIH"))},
                                            user.Cariisim);
    ASSERT_NE(detail, nullptr);
    EXPECT_TRUE(detail->document().header.has_value());
    EXPECT_GT(detail->lines()->rowCount(), 0);
    detail->resize(1150, 640);
    detail->show();
    QTest::qWait(20);
    detail->grab().save(QStringLiteral("/tmp/shots/22/fatura-detay-demo.png"));
}

// The demo office gets POS messages and has TimerPos running. Marking all earlier payments as told
// and adding one untold 1500.25 payment leaves exactly one notice. It is raised once as a signal
// and returned by checkPaymentNotices, and a second check finds nothing.
TEST_P(InvoicesWindowPageTest, theOfficeIsToldOfNewPaymentsOnce) {
    signIn(QStringLiteral("OFIS"), QStringLiteral("ofis1"), kRepresentativeSignIn);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(user.PosMessage) << "the demo office receives POS messages";
    EXPECT_TRUE(window->findChild<QTimer*>(QStringLiteral("TimerPos"))->isActive());
    QStringList raised;
    QObject::connect(part, &invoices::ui::InvoicesWindowPage::paymentNoticeRaised,
                     [&raised](const QString& message, const QString& count) {
                         raised << message + QLatin1Char('|') + count;
                     });
    db->exec(QStringLiteral("UPDATE TB_SANALPOSODEME SET BILDIRILDI = 1"));
    db->exec(QStringLiteral("INSERT INTO TB_SANALPOSODEME (CARI_KOD, ISLEMTARIHI, TUTAR, "
                            "KOMISYONLUTUTAR, BILDIRILDI) VALUES ('120.01.001', :T, 1500.25, "
                            "1500.25, 0)"),
             {{QStringLiteral("T"), QDateTime::currentDateTime()}});
    const std::optional<invoices::PaymentNotice> notice = part->checkPaymentNotices();
    ASSERT_TRUE(notice.has_value());
    EXPECT_TRUE(notice->message.startsWith(QStringLiteral("120.01.001 ")));
    EXPECT_EQ(notice->count, QStringLiteral("1.500,25 TL Ödeme"));
    EXPECT_EQ(raised.size(), 1);
    EXPECT_FALSE(part->checkPaymentNotices().has_value()) << "each payment is told once";
    QTest::qWait(50);
}

// Runs every TEST_P of InvoicesWindowPageTest once for each backend that testBackends returns.
INSTANTIATE_TEST_SUITE_P(Backends, InvoicesWindowPageTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::invoices_test

#include "InvoicesWindowPageTest.moc"
