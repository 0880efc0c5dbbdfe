/*
 * Tests the virtual-POS helpers in two layers. Plain functions that build payment page addresses,
 * the office's notice and the card receipt are checked with hand-made values. The stored
 * procedures behind them run once per backend from testBackends through the InvoicesSiteTest
 * writers. Procedure tests seed payments or documents, call a procedure from the office, a
 * representative or a customer workstation, and pass the returned rows to the same helpers a page
 * would use.
 */
#include "invoices/PosPayments.h"
#include "invoices/InvoicesFixture.h"

namespace trelvanto::invoices_test {
namespace {

// Zero is still a valid request number and yields a query item of its own; the path follows the
// base address's trailing slash directly.
TEST(PaymentPage, opensForEveryNumberZeroIncluded) {
    EXPECT_EQ(
        invoices::paymentPageAddress(QStringLiteral("https://pos.example.com/"), 0).toString(),
        QStringLiteral("https://pos.example.com/Home/IndexNewLite?SiparisOnNo=0"));
    EXPECT_EQ(
        invoices::paymentPageAddress(QStringLiteral("https://pos.example.com/"), 4711).toString(),
        QStringLiteral("https://pos.example.com/Home/IndexNewLite?SiparisOnNo=4711"));
}

// KullId is the customer code when Plasiyermi is H and the representative code when it is E, while
// CariKod stays the customer's code in both cases. Tutar and SiparisNo are fixed at 0 and
// SabitTutar at false.
TEST(PaymentPage, secondPageNamesThePayer) {
    shell::TProgramUser user;
    user.CariKodu = QStringLiteral("120.01.001");
    user.Plasiyermi = QStringLiteral("H");
    const QString base = QStringLiteral("https://ikinci.example.com/");
    EXPECT_EQ(invoices::secondPaymentPageAddress(base, user).toString(),
              QStringLiteral("https://ikinci.example.com/sanalpos3?Tutar=0&SabitTutar=false"
                             "&KullId=120.01.001&CariKod=120.01.001&SiparisNo=0"));
    user.Plasiyermi = QStringLiteral("E");
    user.PlasiyerKodu = QStringLiteral("P01");
    EXPECT_TRUE(invoices::secondPaymentPageAddress(base, user)
                    .toString()
                    .contains(QStringLiteral("KullId=P01&CariKod=120.01.001")));
}

TEST(PaymentNotice, textAndCountFormat) {
    db::RecordSet rows(
        {QStringLiteral("CARI_KOD"), QStringLiteral("CARI_ISIM"), QStringLiteral("TUTAR")});
    // An empty row set gives no notice at all.
    EXPECT_FALSE(invoices::paymentNotice(rows));
    rows.appendRow({QStringLiteral("120.01.001"), QStringLiteral("Yıldız Oto"), 1234567.5});
    rows.appendRow({QStringLiteral("120.01.002"), QStringLiteral("Kuzey Motor"), 1.0});
    // Only the first row counts: the message joins its code and name with a space, and count shows
    // its amount with dot grouping, two decimals after a comma and the words TL Ödeme, so
    // 1234567.5 becomes 1.234.567,50.
    const auto notice = invoices::paymentNotice(rows);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->message, QStringLiteral("120.01.001 Yıldız Oto"));
    EXPECT_EQ(notice->count, QStringLiteral("1.234.567,50 TL Ödeme"));
    // Columns A, B and C still work, so the notice reads the first three columns by position, not
    // by name; 0.5 is shown as 0,50.
    db::RecordSet small({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    small.appendRow({QStringLiteral("x"), QStringLiteral("y"), 0.5});
    EXPECT_EQ(invoices::paymentNotice(small)->count, QStringLiteral("0,50 TL Ödeme"));
}

// Each TEST_P below runs once per backend through the instantiation at the end of the file.
class PosProceduresTest : public InvoicesSiteTest {};

// Two requests from the same customer get consecutive numbers, and each leaves a TB_ODEMEISTEK row
// marked DIREK POS with the customer code as sender.
TEST_P(PosProceduresTest, paymentRequestReturnsItsNumber) {
    user.CariKodu = kCustomer;
    user.Plasiyermi = QStringLiteral("H");
    const int first = invoices::requestPayment(customerSite(), user);
    const int second = invoices::requestPayment(customerSite(), user);
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1);
    const db::RecordSet rows = db->query(QStringLiteral(
        "SELECT SIPARIS_NOT, GONDEREN_ID, TUTAR FROM TB_ODEMEISTEK ORDER BY ODEME_NO"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.row(0).text(QStringLiteral("SIPARIS_NOT")), QStringLiteral("DIREK POS"));
    EXPECT_EQ(rows.row(0).text(QStringLiteral("GONDEREN_ID")), kCustomer);
}

// Of three payments, one is stored as already told. The office's first call returns the other two
// with the plain customer's 9:00 payment first, so the notice names that customer and 99,90. A
// second call returns nothing, so each payment is returned by the notifier only once.
TEST_P(PosProceduresTest, aPaymentIsNotifiedOnce) {
    addPayment(kCustomer, QDateTime(QDate(2026, 3, 1), QTime(10, 0)), 250.0);
    addPayment(kPlainCustomer, QDateTime(QDate(2026, 3, 1), QTime(9, 0)), 99.9);
    addPayment(kPlainCustomer, QDateTime(QDate(2026, 2, 1), QTime(9, 0)), 5.0, true);
    // The office's notifier.
    const db::RecordSet first = office().call(QStringLiteral("ap_PosMessage")).rows;
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first.row(0).text(QStringLiteral("CARI_KOD")), kPlainCustomer);
    EXPECT_EQ(invoices::paymentNotice(first)->message, QStringLiteral("120.01.002 Kuzey Motor"));
    EXPECT_EQ(invoices::paymentNotice(first)->count, QStringLiteral("99,90 TL Ödeme"));
    EXPECT_EQ(office().call(QStringLiteral("ap_PosMessage")).rows.size(), 0);
}

TEST_P(PosProceduresTest, receiptsOfTheCustomerOldestFirst) {
    addPayment(kCustomer, QDateTime(QDate(2026, 3, 2), QTime(10, 0)), 300.0);
    addPayment(kCustomer, QDateTime(QDate(2026, 3, 1), QTime(10, 0)), 1234.5);
    addPayment(kPlainCustomer, QDateTime(QDate(2026, 3, 1), QTime(10, 0)), 7.0);
    const db::RecordSet rows =
        customerSite()
            .call(QStringLiteral("ap_BankaMakbuz"), {{QStringLiteral("KOD"), kCustomer}})
            .rows;
    ASSERT_EQ(rows.size(), 2);
    EXPECT_DOUBLE_EQ(rows.row(0).toDouble(QStringLiteral("TUTAR")), 1234.5);
    const invoices::CardReceipt receipt = invoices::cardReceipt(
        rows.row(0), QStringLiteral("Örnek Dağıtım A.Ş."), {QStringLiteral("Adres")});
    EXPECT_EQ(receipt.title, QStringLiteral("Kredi Kartı Makbuzu"));
    EXPECT_EQ(receipt.tarih, QStringLiteral("01.03.2026 10:00"));
    EXPECT_EQ(receipt.lines.at(1).second, QStringLiteral("Yıldız Oto"));
    EXPECT_EQ(receipt.lines.at(4).first, QStringLiteral("TUTAR "));
    EXPECT_EQ(receipt.lines.at(4).second, QStringLiteral("1.234,50 TL"));
    EXPECT_TRUE(receipt.sentence.startsWith(
        QStringLiteral("Bu işlem ile 1.234,50 TL lik tutar 3 Taksit ile ilgili cari tarafından "
                       "192.0.2.7 Ip Adresinden Bağlanılarak ")));
}

TEST_P(PosProceduresTest, virtualPosReportOfTheDaysAndTheRepresentative) {
    // A payment at 23:59 on 1 March and one at midnight on 2 March sit on either side of the end
    // of a one-day range, so the range from 1 March to 1 March takes only the first.
    addPayment(kCustomer, QDateTime(QDate(2026, 3, 1), QTime(23, 59)), 10.0);
    addPayment(kCustomer, QDateTime(QDate(2026, 3, 2), QTime(0, 0)), 20.0);
    addPayment(kPlainCustomer, QDateTime(QDate(2026, 3, 1), QTime(12, 0)), 30.0);
    // The office asks for every representative, representative P01 (sign-in p01) for his own.
    const auto run = [&](const QVariant& rep) {
        // A null code runs on the office connection; any other code signs in as p01, whatever code
        // is passed in PLASIYERKODU.
        db::Database& site = rep.isNull() ? office() : representative(QStringLiteral("p01"));
        return site
            .call(QStringLiteral("ap_SanalPOSOdeme"),
                  {{QStringLiteral("PLASIYERKODU"), rep},
                   {QStringLiteral("BASLAMA"), QDate(2026, 3, 1)},
                   {QStringLiteral("BITIS"), QDate(2026, 3, 1)}})
            .rows;
    };
    // The office sees both 1 March payments. P01 gets only the customer's 10.0 one, although
    // addPayment stores P01 on every payment.
    EXPECT_EQ(run(QVariant()).size(), 2);
    const db::RecordSet mine = run(QStringLiteral("P01"));
    ASSERT_EQ(mine.size(), 1);
    EXPECT_DOUBLE_EQ(mine.row(0).toDouble(QStringLiteral("TUTAR")), 10.0);
    EXPECT_EQ(mine.row(0).text(QStringLiteral("cari_isim")), QStringLiteral("Yıldız Oto"));
}

// Three waybill headers of kind 3, and a line of invoice FAT1 that names IRS1. The list for every
// representative keeps IRS2 and IRS3, with IRS2 and its 500 total and NORMAL explanation first,
// and P02 gets one of the two.
TEST_P(PosProceduresTest, pendingWaybillsLeaveOutInvoicedOnes) {
    const QDate day(2026, 3, 5);
    addHeader(QStringLiteral("3"), QStringLiteral("IRS1"), kCustomer, day);
    addHeader(QStringLiteral("3"), QStringLiteral("IRS2"), kCustomer, day.addDays(1), 500, 80);
    addHeader(QStringLiteral("3"), QStringLiteral("IRS3"), kPlainCustomer, day);
    MovementSpec billed;
    billed.irsaliyeNo = QStringLiteral("IRS1");
    addMovement(QStringLiteral("FAT1"), kCustomer, day, billed);
    // The office asks for every representative, representative P02 (sign-in p02) for his own.
    const auto run = [&](const QVariant& rep) {
        db::Database& site = rep.isNull() ? office() : representative(QStringLiteral("p02"));
        return site.call(QStringLiteral("ap_PlsIrsaliye"), {{QStringLiteral("PLASIYERKODU"), rep}})
            .rows;
    };
    const db::RecordSet all = run(QVariant());
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.row(0).text(QStringLiteral("FATIRS_NO")), QStringLiteral("IRS2"));
    EXPECT_EQ(all.row(0).text(QStringLiteral("ACIK4")), QStringLiteral("NORMAL"));
    EXPECT_DOUBLE_EQ(all.row(0).toDouble(QStringLiteral("GENELTOPLAM")), 500.0);
    EXPECT_EQ(run(QStringLiteral("P02")).size(), 1);
}

// For the customer, the kind 2 header A1 gives the March BA row, kind 1 headers F1 and F2 give the
// March BS row with two documents and NETTOPLAM 100 + 200 = 300 (totals minus VAT), and F3 gives a
// February BS row. The kind 3 waybill is left out, and March rows come before February ones. With
// a null CARIKOD the office also gets the plain customer's March BS row, four rows in all.
TEST_P(PosProceduresTest, baBsSumsInvoicesPerCustomerMonthAndKind) {
    addHeader(QStringLiteral("1"), QStringLiteral("F1"), kCustomer, QDate(2026, 3, 1), 120, 20);
    addHeader(QStringLiteral("1"), QStringLiteral("F2"), kCustomer, QDate(2026, 3, 9), 240, 40);
    addHeader(QStringLiteral("1"), QStringLiteral("F3"), kCustomer, QDate(2026, 2, 9), 12, 2);
    addHeader(QStringLiteral("2"), QStringLiteral("A1"), kCustomer, QDate(2026, 3, 9), 60, 10);
    addHeader(QStringLiteral("3"), QStringLiteral("I1"), kCustomer, QDate(2026, 3, 9), 60, 10);
    addHeader(QStringLiteral("1"), QStringLiteral("F4"), kPlainCustomer, QDate(2026, 3, 9));
    const db::RecordSet mine =
        customerSite()
            .call(QStringLiteral("ap_BABS"), {{QStringLiteral("CARIKOD"), kCustomer}})
            .rows;
    ASSERT_EQ(mine.size(), 3);
    EXPECT_EQ(mine.row(0).text(QStringLiteral("AY")), QStringLiteral("2026/03"));
    EXPECT_EQ(mine.row(0).text(QStringLiteral("TIP")), QStringLiteral("BA"));
    EXPECT_EQ(mine.row(1).text(QStringLiteral("TIP")), QStringLiteral("BS"));
    EXPECT_EQ(mine.row(1).toInt(QStringLiteral("BELGE_ADEDI")), 2);
    EXPECT_DOUBLE_EQ(mine.row(1).toDouble(QStringLiteral("NETTOPLAM")), 300.0);
    EXPECT_EQ(mine.row(2).text(QStringLiteral("AY")), QStringLiteral("2026/02"));
    // The sales support's page of every customer.
    EXPECT_EQ(office()
                  .call(QStringLiteral("ap_BABS"), {{QStringLiteral("CARIKOD"), QVariant()}})
                  .rows.size(),
              4);
}

// Runs every TEST_P of PosProceduresTest once for each backend that testBackends returns, with
// test names taken from BackendParamName.
INSTANTIATE_TEST_SUITE_P(Backends, PosProceduresTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::invoices_test
