// The open ERP order lines the waybill and closing windows list: which listing the boxes
// choose, the computed columns (what a waybill would carry, the first discount as a rate), and
// the look-ups around them.
#include "erp/TableObjects.h"
#include "waybills/OpenOrderLines.h"
#include "waybills/WaybillsFixture.h"

namespace trelvanto::waybills_test {
namespace {

using namespace waybills;

// Adds nothing to WaybillsSiteTest; the separate name lets INSTANTIATE_TEST_SUITE_P at the end of
// the file run every TEST_P below once per backend.
class WaybillListingTest : public WaybillsSiteTest {};

// Traces the precedence chooseListing keeps. Any order number gives ByOrder, whatever the customer
// or check box. With neither box filled there is no listing. With only a customer, the requests
// box picks ShipRequests or CancelRequests by the shipping flag, and ByCustomer when the box is
// off.
TEST(WaybillListingChoice, TheOrderNumberWinsThenTheCustomerThenTheCheckBox) {
    const struct {
        const char* order;
        const char* customer;
        bool requests;
        bool shipping;
        std::optional<Listing> listing;
    } cases[] = {
        {"A0000000000001", "120.01.001", false, true, Listing::ByOrder},
        {"A0000000000001", "", true, true, Listing::ByOrder},
        {"", "", false, true, std::nullopt},
        {"", "120.01.001", false, true, Listing::ByCustomer},
        {"", "120.01.001", true, true, Listing::ShipRequests},
        {"", "120.01.001", true, false, Listing::CancelRequests},
    };
    // Streaming the order and customer names the failing row, since all six cases share one
    // assertion.
    for (const auto& c : cases)
        EXPECT_EQ(chooseListing(QString::fromLatin1(c.order), QString::fromLatin1(c.customer),
                                c.requests, c.shipping),
                  c.listing)
            << c.order << " / " << c.customer;
}

// companyStatement prefixes the bare ERP table names with TBL and swaps GETDATE() for the
// dialect's clock, so SIPATRA becomes TBLSIPATRA. The expected text is built from dialect.now()
// because the clock expression differs per backend.
TEST(ErpStatements, TheErpsTableNamesAndClockAreTheCompanyTables) {
    const db::Dialect& dialect = db::Dialect::forBackend(db::Backend::SQLite);
    EXPECT_EQ(erp::companyStatement(
                  QStringLiteral("UPDATE SIPATRA SET YEDEK17 = GETDATE() WHERE STHAR_HTUR = 'H'"),
                  dialect),
              QStringLiteral("UPDATE TBLSIPATRA SET YEDEK17 = ") + dialect.now() +
                  QStringLiteral(" WHERE STHAR_HTUR = 'H'"));
    EXPECT_EQ(
        erp::companyStatement(QStringLiteral("UPDATE STHAR SET STHAR_SIP_TURU = 'K'"), dialect),
        QStringLiteral("UPDATE TBLSTHAR SET STHAR_SIP_TURU = 'K'"));
    // Names that already carry the prefix, and a bound parameter, pass through unchanged, so
    // TBLSTHAR is not turned into TBLTBLSTHAR.
    const QString plain = QStringLiteral("SELECT FISNO FROM TBLSTHAR WHERE STHAR_SIPNUM = :X");
    EXPECT_EQ(erp::companyStatement(plain, dialect), plain);
}

TEST_P(WaybillListingTest, TheCustomersOpenLinesNewestFirstWithWhatAWaybillWouldCarry) {
    // Stock below the 10 ordered makes the carried quantity come from stock rather than from the
    // remainder.
    setStock(QStringLiteral("AMR-300"), 4);
    // Of this order only AMR-300 (10 open) and YAG-200 (5 ordered, 2 delivered, 3 open) stay
    // listed. The FRN-100 line delivered 3 of 3, and the last line carries the K type that the
    // assertion below counts as closed.
    addErpOrder(
        QStringLiteral("A00000000000001"), kCustomer, QDate(2026, 2, 1),
        {ErpLine{QStringLiteral("AMR-300"), 10, 0, 40, 0.0001, 5, 34.2},
         ErpLine{QStringLiteral("YAG-200"), 5, 2, 80},
         ErpLine{QStringLiteral("FRN-100"), 3, 3, 100},
         ErpLine{.stok = QStringLiteral("FRN-100"), .ordered = 2, .htur = QStringLiteral("K")}});
    addErpOrder(QStringLiteral("A00000000000002"), kCustomer, QDate(2026, 2, 20),
                {ErpLine{QStringLiteral("FRN-100"), 3, 0, 100}});
    // Belongs to kPlainCustomer, so a ByCustomer listing for kCustomer leaves it out.
    addErpOrder(QStringLiteral("A00000000000003"), kPlainCustomer, QDate(2026, 2, 21),
                {ErpLine{QStringLiteral("FRN-100"), 7}});

    // The fourth field is the branch, as the branch-1 case in the next test shows; these orders
    // are listed under 0.
    const db::RecordSet rows =
        waybillLines(office(), office(), {Listing::ByCustomer, kCustomer, QString(), 0});
    ASSERT_EQ(rows.size(), 3) << "delivered, closed and other customers' lines are not listed";
    // Newest first: order A00000000000002, dated 20 February, comes before the 1 February order.
    EXPECT_EQ(rows.row(0).text(QStringLiteral("FISNO")), QStringLiteral("A00000000000002"));

    // KALANMIK is ordered minus delivered, BAKIYE the stock, and KESILECEKMIK the smaller of the
    // two. For YAG-200, 5 − 2 = 3 are open against 50 in stock, so 3 is carried.
    const struct {
        const char* stok;
        double remaining, stock, carried, rate1;
    } expected[] = {
        {"AMR-300", 10, 4, 4, 10}, // remaining 10, stock 4: carries 4; 0.0001 reads as 10
        {"YAG-200", 3, 50, 3, 0},  // remaining 3, stock 50: carries 3
    };
    for (const auto& e : expected) {
        // rowOf gives -1 for a stock code that is not listed, so the assertion stops before
        // rows.row is asked for a missing row.
        const int r = rowOf(rows, QString::fromLatin1(e.stok));
        ASSERT_GE(r, 0) << e.stok;
        const db::Row row = rows.row(r);
        EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("KALANMIK")), e.remaining) << e.stok;
        EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("BAKIYE")), e.stock) << e.stok;
        EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("KESILECEKMIK")), e.carried) << e.stok;
        EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("STHAR_SATISK1")), e.rate1) << e.stok;
        EXPECT_EQ(row.text(QStringLiteral("CARI_KODU")), kCustomer);
    }
    const db::Row amr = rows.row(rowOf(rows, QStringLiteral("AMR-300")));
    // NETTUTAR is the net unit price times the quantity: 34.2 × 10 = 342, compared with a
    // tolerance because of the floating product.
    EXPECT_NEAR(amr.toDouble(QStringLiteral("NETTUTAR")), 342, 1e-9);
    EXPECT_EQ(amr.text(QStringLiteral("STOK_ADI")), QStringLiteral("Amortisör Arka"));

    // The header explanations of the newest listed order.
    const auto acik = headerExplanations(office(), rows.row(0).text(QStringLiteral("FATIRS_NO")),
                                         rows.row(0).text(QStringLiteral("CARI_KODU")));
    // The look-up uses the FATIRS_NO and CARI_KODU of row 0, the newest order, and its result is
    // checked before its fields are read.
    ASSERT_TRUE(acik);
    EXPECT_EQ(acik->text(QStringLiteral("ACIK14")), QStringLiteral("02 açıklama 14"));
}

TEST_P(WaybillListingTest, ByOrderIgnoresTheCustomerAndRequestsListOnlyTheirOwnLines) {
    addErpOrder(QStringLiteral("A00000000000001"), kCustomer, QDate(2026, 2, 1),
                {ErpLine{QStringLiteral("FRN-100"), 4}, ErpLine{QStringLiteral("YAG-200"), 6}});
    addErpOrder(QStringLiteral("A00000000000002"), kCustomer, QDate(2026, 2, 2),
                {ErpLine{QStringLiteral("FRN-100"), 3}});

    // The customer field holds junk to show that ByOrder lists by the order number alone; both
    // lines of A00000000000001 come back.
    const db::RecordSet byOrder = waybillLines(
        office(), office(),
        {Listing::ByOrder, QStringLiteral("ignored"), QStringLiteral("A00000000000001"), 0});
    EXPECT_EQ(byOrder.size(), 2);

    // addRequest returns the request's key. The SEVK request is the one the shipping listing
    // shows, and the IPTAL request the one the cancel listing shows.
    const qlonglong ship = addRequest(kCustomer, QStringLiteral("A00000000000001"),
                                      QStringLiteral("YAG-200"), QStringLiteral("SEVK"));
    addRequest(kCustomer, QStringLiteral("A00000000000002"), QStringLiteral("FRN-100"),
               QStringLiteral("IPTAL"));
    // Only the line with a SEVK request is listed, and its INC_KEY_NO carries that request's key.
    const db::RecordSet shipping =
        waybillLines(office(), office(), {Listing::ShipRequests, kCustomer, QString(), 0});
    ASSERT_EQ(shipping.size(), 1);
    EXPECT_EQ(shipping.row(0).text(QStringLiteral("STOK_KODU")), QStringLiteral("YAG-200"));
    EXPECT_EQ(shipping.row(0).toLongLong(QStringLiteral("INC_KEY_NO")), ship);

    // The closing window's cancel listing shows only the IPTAL line, of order A00000000000002,
    // still reported as open in SIPDURUM.
    const db::RecordSet cancelling =
        closingLines(office(), {Listing::CancelRequests, kCustomer, QString(), 0});
    ASSERT_EQ(cancelling.size(), 1);
    EXPECT_EQ(cancelling.row(0).text(QStringLiteral("FISNO")), QStringLiteral("A00000000000002"));
    EXPECT_EQ(cancelling.row(0).text(QStringLiteral("SIPDURUM")), QStringLiteral("Açık"));

    // All three open lines of the customer are listed in branch 0, and none in branch 1.
    EXPECT_EQ(closingLines(office(), {Listing::ByCustomer, kCustomer, QString(), 0}).size(), 3);
    EXPECT_EQ(closingLines(office(), {Listing::ByCustomer, kCustomer, QString(), 1}).size(), 0)
        << "another branch";
    // Of the three open lines only YAG-200 is missing, so the two BOSCH lines are the FRN-100
    // lines of both orders.
    const db::RecordSet bosch = brandClosingLines(office(), QStringLiteral("BOSCH"), 0);
    EXPECT_EQ(bosch.size(), 2);
    EXPECT_EQ(rowOf(bosch, QStringLiteral("YAG-200")), -1);
}

TEST_P(WaybillListingTest, LookUpsOfTheBoxes) {
    // A default line is enough, since only the order header's customer is read back.
    addErpOrder(QStringLiteral("A00000000000001"), kPlainCustomer, QDate(2026, 2, 1), {ErpLine{}});
    EXPECT_EQ(orderCustomer(office(), QStringLiteral("A00000000000001")), kPlainCustomer);
    // An unknown order number yields an empty string rather than an error.
    EXPECT_EQ(orderCustomer(office(), QStringLiteral("B00000000000001")), QString());

    const auto card = customerCard(office(), kCustomer);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->toBool(QStringLiteral("ISKOSUL")));
    EXPECT_EQ(card->text(QStringLiteral("PLASIYER_KODU")), QStringLiteral("P01"));
    // The plain customer has a card, but without the condition flag.
    EXPECT_FALSE(customerCard(office(), kPlainCustomer)->toBool(QStringLiteral("ISKOSUL")));
    // An unknown code gives an empty card.
    EXPECT_FALSE(customerCard(office(), QStringLiteral("120.99")));
    EXPECT_TRUE(customerExists(office(), kCustomer));
    // A code holding quotes and an OR clause finds no customer, so the code is matched as a value
    // rather than spliced into the statement text.
    EXPECT_FALSE(customerExists(office(), QStringLiteral("X' OR '1'='1")));

    EXPECT_TRUE(brandExists(office(), QStringLiteral("MANN")));
    // MAN is a prefix of MANN yet is not found, so brands match whole.
    EXPECT_FALSE(brandExists(office(), QStringLiteral("MAN")));
    // With the flag true, only branch 0 is offered.
    EXPECT_EQ(branchChoices(office(), true), QStringList{QStringLiteral("0")});
}

// testBackends supplies one parameter per database backend, and BackendParamName turns each into
// the test name's suffix.
INSTANTIATE_TEST_SUITE_P(Backends, WaybillListingTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::waybills_test
