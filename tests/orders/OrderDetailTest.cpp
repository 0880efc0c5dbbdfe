// The approval list's procedures, the order detail's load, figures and commands.
#include "orders/OrderDetail.h"
#include "orders/ApprovalList.h"
#include "orders/OrderFigures.h"
#include "orders/OrderMessages.h"
#include "orders/OrderRecord.h"
#include "orders/OrderTotals.h"
#include "orders/OrdersFixture.h"

#include <QLocale>

namespace trelvanto::orders_test {
namespace {

using namespace orders;

class OrderDetailTest : public OrdersSiteTest {
protected:
    // Builds a new OrderDetail on each call from the fixture's office connection, props, user,
    // scripted ui and clock, so any props set earlier in a test are picked up by the next call.
    OrderDetail detail() { return OrderDetail(office(), props, user, ui, clock); }
};

// Orders are seeded in five states: a plain waiting one, a locked one, one marked "X", one marked
// "E" and one marked "S". Only the first three belong in the approval queue, and the locked one
// drops out when locked rows are asked to be hidden.
TEST_P(OrderDetailTest, ApprovalListShowsTheQueueAndLeavesLockedOrdersOutOnRequest) {
    const int waiting = addOrder({});
    const int locked = addOrder({.kilitli = QStringLiteral("E")});
    const int failed = addOrder({.onaylanmis = QStringLiteral("X")});
    addOrder({.onaylanmis = QStringLiteral("E")});
    addOrder({.onaylanmis = QStringLiteral("S")});
    // Gives the locked order a reason and a password, so the test can check that the reason
    // reaches the list and the password never does.
    db->exec(QStringLiteral("UPDATE tb_siparis SET kilit_aciklama = 'Fiyat onayı', "
                            "kilit_sifre = 'gizli' WHERE siparis_no = :N"),
             {{QStringLiteral("N"), locked}});

    // Collects siparis_no in row order, so each EXPECT_EQ below also checks the list's ordering,
    // not only which orders it holds.
    auto numbers = [](const db::RecordSet& rows) {
        QList<int> out;
        for (const db::Row row : rows)
            out << row.toInt(QStringLiteral("siparis_no"));
        return out;
    };
    const db::RecordSet all = loadApprovalList(office(), false);
    EXPECT_EQ(numbers(all), (QList<int>{waiting, locked, failed}));
    EXPECT_EQ(numbers(loadApprovalList(office(), true)), (QList<int>{waiting, failed}));

    // Each column the approval grid shows must be present in the loaded set, or the grid would
    // look up a missing field.
    for (const grid::ColumnSpec& column : approvalColumns())
        EXPECT_GE(all.columnIndex(column.field), 0) << column.field.toStdString();
    // -1 means absent: the list's query must not select the stored lock password.
    EXPECT_EQ(all.columnIndex(QStringLiteral("kilit_sifre")), -1);
    // Row 1 is the locked order, because the list keeps the order in which the orders were added.
    const db::Row row = all.row(1);
    EXPECT_EQ(row.text(QStringLiteral("KILIT_ACIKLAMA")), QStringLiteral("Fiyat onayı"));
    EXPECT_EQ(lockHint(row), QStringLiteral("Fiyat onayı"));
    // An unlocked order shows no reason, even one left behind in its row.
    db::RecordSet unlocked({QStringLiteral("kilitli"), QStringLiteral("KILIT_SEBEP")});
    unlocked.appendRow({QStringLiteral("H"), QStringLiteral("eski sebep")});
    EXPECT_EQ(lockHint(unlocked.row(0)), QString());
    // These come from joins: the branch name, the customer's name and the count of lines, which is
    // 1 for a default order.
    EXPECT_EQ(row.text(QStringLiteral("SUBEADI")), QStringLiteral("Merkez"));
    EXPECT_EQ(row.text(QStringLiteral("cari_isim")), QStringLiteral("Yıldız Oto"));
    EXPECT_EQ(row.toInt(QStringLiteral("KALEMADEDI")), 1);
}

// orderToOpen returns the order number for an unlocked row. For a locked row it returns nullopt
// and raises one caution; an empty set with the same columns gives nullopt without any message.
TEST_P(OrderDetailTest, OpeningFromTheListRefusesLockedRowsAndIgnoresAnEmptyList) {
    addOrder({});
    addOrder({.kilitli = QStringLiteral("E")});
    const db::RecordSet rows = loadApprovalList(office(), false);
    EXPECT_EQ(orderToOpen(rows, 0, ui), rows.row(0).toInt(QStringLiteral("siparis_no")));
    EXPECT_EQ(orderToOpen(rows, 1, ui), std::nullopt);
    EXPECT_EQ(ui.messages,
              (QList<ScriptedInteraction::Message>{{MessageKind::Caution, text::orderLocked()}}));
    EXPECT_EQ(orderToOpen(db::RecordSet(rows.columns()), 0, ui), std::nullopt);
    // Still one message: the empty list added none.
    EXPECT_EQ(ui.messages.size(), 1);
}

// The first line's figures follow from 3 units at a gross 100 and a net 90 under a general
// discount of 10 and VAT of 20: tutar 3 * 100 = 300, nettoplam 3 * 90 = 270, after the general
// discount 270 * 0.9 = 243, and VAT 243 * 0.2 = 48.6.
TEST_P(OrderDetailTest, LinesCarryTheDetailAndTransferColumns) {
    const int no = addOrder({.lines = {{.stok = QStringLiteral("FRN-100"),
                                        .miktar = 3,
                                        .brut = 100,
                                        .isk = {10, 0, 0, 0, 0, 0},
                                        .kdv = 20,
                                        .net = 90,
                                        .note = QStringLiteral("acil")},
                                       {.stok = QStringLiteral("YAG-200"),
                                        .miktar = 2,
                                        .brut = 50,
                                        .kdv = 10,
                                        .net = 50,
                                        .depo = 2}},
                             .genel = {10, 0, 0}});
    const db::RecordSet lines = readOrderLines(office(), no);
    ASSERT_EQ(lines.size(), 2);
    const db::Row first = lines.row(0);
    EXPECT_EQ(first.text(QStringLiteral("stok_adi")), QStringLiteral("Fren Balatası Ön"));
    EXPECT_EQ(first.text(QStringLiteral("marka")), QStringLiteral("BOSCH"));
    EXPECT_EQ(first.text(QStringLiteral("RAF_KODU")), QStringLiteral("A-1"));
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("br1_payda")), 10);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("tutar")), 300);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("nettoplam")), 270);
    EXPECT_NEAR(first.toDouble(QStringLiteral("iskonto_yapilmis_tutar")), 243, 1e-9);
    EXPECT_NEAR(first.toDouble(QStringLiteral("kdv_tutar")), 48.6, 1e-9);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("stok_bakiye")), 90); // 100 in, 10 out
    EXPECT_EQ(first.toInt(QStringLiteral("DEPO_KODU")), 1);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("KDV_ORANI")), 20);
    EXPECT_EQ(first.text(QStringLiteral("sp_not")), QStringLiteral("acil"));
    EXPECT_DOUBLE_EQ(lines.row(1).toDouble(QStringLiteral("stok_bakiye")), 0); // warehouse 2

    // The representatives' procedure is called directly and returns the two seeded representatives
    // in code order.
    const db::RecordSet reps = office().call(QStringLiteral("ap_GetPlasiyer")).rows;
    ASSERT_EQ(reps.size(), 2);
    EXPECT_EQ(reps.row(0).text(QStringLiteral("PLASIYER_KODU")), QStringLiteral("P01"));
    EXPECT_EQ(reps.row(1).text(QStringLiteral("PLASIYER_ACIKLAMA")), QStringLiteral("Mehmet"));
}

// With no lines, open() returns false, but the header is still loaded. There is no balance or
// grade, and neither button shows even with MuhasebeOnay on. No message is raised either, so a
// caller can tell an empty order from one that failed to load.
TEST_P(OrderDetailTest, OrderWithoutLinesOpensWithItsHeaderOnly) {
    const int no = addOrder({.lines = {}});
    props.MuhasebeOnay = true;
    OrderDetail d = detail();
    EXPECT_FALSE(d.open(no));
    ASSERT_TRUE(d.order().has_value());
    EXPECT_EQ(d.order()->text(QStringLiteral("cari_kodu")), kCustomer);
    EXPECT_TRUE(d.lines().isEmpty());
    EXPECT_FALSE(d.balance().has_value());
    EXPECT_TRUE(d.grade().isEmpty());
    EXPECT_FALSE(d.showApprovalButton());
    EXPECT_FALSE(d.showDeleteButton());
    EXPECT_TRUE(ui.messages.isEmpty());
    // The transfer boxes take the order's date when the order is opened.
    EXPECT_EQ(d.transferBoxes().siparisTarihi, QDate(2026, 3, 2));
}

TEST_P(OrderDetailTest, OpenedOrderShowsBalanceGradeAndItsSetUp) {
    const int no = addOrder({.lines = {{.miktar = 2, .net = 100}}, .sube = 1});
    // Two ledger rows for the order's customer: 50 debit and 200 credit, which the balance below
    // sums per side.
    db->exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BORC, ALACAK) VALUES "
                            "('120.01.001', '2026-01-05', 50, 0), ('120.01.001', '2026-01-06', "
                            "0, 200)"));
    props.MuhasebeOnay = true;
    props.CompanyBr = QStringLiteral("Zorvi");
    OrderDetail d = detail();
    ASSERT_TRUE(d.open(no));
    EXPECT_EQ(d.branch(), 1);
    ASSERT_TRUE(d.balance().has_value());
    EXPECT_DOUBLE_EQ(d.balance()->borc, 50);
    EXPECT_DOUBLE_EQ(d.balance()->alacak, 200);
    EXPECT_DOUBLE_EQ(d.balance()->bakiye, 150);
    EXPECT_EQ(d.grade(), QStringLiteral("D")); // (200 - 160) * 100 / 200 = 20
    EXPECT_FALSE(d.showDeleteButton());
    EXPECT_TRUE(d.showApprovalButton());
    // With CompanyBr set to this brand, the representative picker stays hidden.
    EXPECT_FALSE(d.showRepresentatives());
    // A customer with no ledger rows gets a balance of 0 instead of an error.
    EXPECT_DOUBLE_EQ(readCustomerBalance(office(), QStringLiteral("yok")).bakiye, 0);
}

// Customer A owes 200 - 50 = 150 and B has 50 - 200 = -150. Both report 150, so bakiye never keeps
// the sign.
TEST_P(OrderDetailTest, BalanceIsTheAbsoluteDifference) {
    db->exec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BORC, ALACAK) VALUES "
                            "('A', '2026-01-05', 200, 50), ('B', '2026-01-05', 50, 200)"));
    EXPECT_DOUBLE_EQ(readCustomerBalance(office(), QStringLiteral("A")).bakiye, 150);
    EXPECT_DOUBLE_EQ(readCustomerBalance(office(), QStringLiteral("B")).bakiye, 150);
}

// Each cutoff goes to the lower grade: 0 and below are H, up to 5 is G, up to 10 is F, up to 15 is
// E, up to 20 is D, up to 25 is C, up to 30 is B, and anything above 30 is A.
TEST(MarginGrade, UpperBoundsAreInclusive) {
    const std::vector<std::pair<double, const char*>> cases{
        {-3, "H"},   {0, "H"},  {0.01, "G"}, {5, "G"},  {5.01, "F"},  {10, "F"}, {15, "E"},
        {15.5, "D"}, {20, "D"}, {25, "C"},   {30, "B"}, {30.01, "A"}, {99, "A"}};
    for (const auto& [margin, grade] : cases)
        EXPECT_EQ(gradeForMargin(margin), QString::fromLatin1(grade)) << margin;
}

TEST_P(OrderDetailTest, GradeOfAnOrderFollowsItsMarginAndIsHWithoutNetTotal) {
    // FRN-100 costs 80: a net price of 100 is a margin of 20 ("D"), of 80 a margin of 0 ("H").
    EXPECT_EQ(readMarginGrade(office(), addOrder({.lines = {{.net = 100}}})), QStringLiteral("D"));
    EXPECT_EQ(readMarginGrade(office(), addOrder({.lines = {{.net = 80}}})), QStringLiteral("H"));
    // A zero net price and an order with no lines both grade H, with no division by a zero net
    // total.
    EXPECT_EQ(readMarginGrade(office(), addOrder({.lines = {{.net = 0}}})), QStringLiteral("H"));
    EXPECT_EQ(readMarginGrade(office(), addOrder({.lines = {}})), QStringLiteral("H"));
}

// The default locale is process-wide, so the test keeps it before the change and restores it
// after; EXPECT does not abort, so the restore always runs.
TEST(GeneralFactor, IsWrittenWithAPointWhateverTheLocale) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    // (1 - 0.10) * (1 - 0.05) * (1 - 0) = 0.855. The text uses a point even under the Turkish
    // locale, and an exact 1 is written without decimals.
    EXPECT_EQ(generalFactorText(generalFactor(10, 5, 0)), QStringLiteral("0.855"));
    EXPECT_EQ(generalFactorText(generalFactor(0, 0, 0)), QStringLiteral("1"));
    QLocale::setDefault(before);
}

TEST_P(OrderDetailTest, DeletingLinesRecomputesTotalsDownToZero) {
    const int no = addOrder(
        {.lines = {{.miktar = 2, .brut = 100, .isk = {10, 0, 0, 0, 0, 0}, .kdv = 20},
                   {.stok = QStringLiteral("YAG-200"), .miktar = 1, .brut = 50, .kdv = 10}},
         .genel = {10, 5, 0}});
    OrderDetail d = detail();
    ASSERT_TRUE(d.open(no));
    const int firstLine = d.lines().row(0).toInt(QStringLiteral("inckeyno"));
    // Two confirmations are queued, one for each deleteLine below, which both ask
    // confirmLineDelete.
    answer({true, true});
    EXPECT_EQ(d.deleteLine(firstLine), CommandResult::Done);
    // Left: 1 x 50, no line discount, G = 0.855: iskonto 50 * 0.145, kdv 50 * 0.855 * 10%.
    ASSERT_EQ(d.lines().size(), 1);
    EXPECT_NEAR(d.order()->toDouble(QStringLiteral("brut_toplam")), 50, 1e-4);
    EXPECT_NEAR(d.order()->toDouble(QStringLiteral("iskonto")), 7.25, 1e-4);
    EXPECT_NEAR(d.order()->toDouble(QStringLiteral("kdv")), 4.275, 1e-4);
    EXPECT_NEAR(d.order()->toDouble(QStringLiteral("genel_toplam")), 47.025, 1e-4);
    // With G = 0.855, the general discounts cascade on the remaining gross of 50: the first is 50
    // * 10% = 5, the second (50 - 5) * 5% = 2.25, and aratoplam is 50 * 0.855 = 42.75.
    EXPECT_NEAR(d.order()->toDouble(QStringLiteral("genel_isk1t")), 5, 1e-4);
    EXPECT_NEAR(d.order()->toDouble(QStringLiteral("genel_isk2t")), 2.25, 1e-4);
    EXPECT_NEAR(d.order()->toDouble(QStringLiteral("aratoplam")), 42.75, 1e-4);

    // Removing the last line zeroes every header total and drops the grade to H, the same result
    // as an order with no net total.
    EXPECT_EQ(d.deleteLine(d.lines().row(0).toInt(QStringLiteral("inckeyno"))),
              CommandResult::Done);
    EXPECT_TRUE(d.lines().isEmpty());
    for (const char* total : {"brut_toplam", "iskonto", "kdv", "genel_toplam", "genel_isk1t",
                              "genel_isk2t", "genel_isk3t"})
        EXPECT_DOUBLE_EQ(d.order()->toDouble(QString::fromLatin1(total)), 0) << total;
    EXPECT_EQ(d.grade(), QStringLiteral("H"));
    EXPECT_EQ(ui.questions, (QStringList{text::confirmLineDelete(), text::confirmLineDelete()}));
}

TEST_P(OrderDetailTest, LinesOfATransferredOrderStayAsTheyAre) {
    const int no = addOrder({});
    OrderDetail d = detail();
    ASSERT_TRUE(d.open(no));
    // The order is marked transferred after the detail was opened, so deleteLine must check the
    // stored state and not the state it loaded.
    db->exec(QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'E'"));
    answer({true});
    EXPECT_EQ(d.deleteLine(d.lines().row(0).toInt(QStringLiteral("inckeyno"))),
              CommandResult::Refused);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay")), 1);
    EXPECT_EQ(ui.lastMessage(), text::notWaitingNoChange());
    // The fixture's stored brut_toplam of 999 is left untouched: a refused delete neither removes
    // the line nor recomputes the totals.
    EXPECT_DOUBLE_EQ(orderValue(no, QStringLiteral("brut_toplam")).toDouble(), 999);
}

// Only isk4 above zero colours the row. A zero isk4 gives no style, and so does a row without an
// isk4 column, even with another discount.
TEST(DetailLineStyle, OnlyAPositiveFourthDiscountTurnsTheLineLightRed) {
    db::RecordSet lines({QStringLiteral("isk4")});
    lines.appendRow({0.0});
    lines.appendRow({0.01});
    EXPECT_TRUE(detailLineStyle(lines.row(0)).isEmpty());
    EXPECT_EQ(detailLineStyle(lines.row(1)).background, kFourthDiscountColour);
    EXPECT_EQ(kFourthDiscountColour, (grid::Colour{255, 138, 138}));
    db::RecordSet without({QStringLiteral("isk1")});
    without.appendRow({5.0});
    EXPECT_TRUE(detailLineStyle(without.row(0)).isEmpty());
}

TEST_P(OrderDetailTest, ApprovalRunsOnceAndAsksNothingTheSecondTime) {
    const int no = addOrder({});
    // With Yaslandirma on, approving calls the aging callback passed to approve().
    props.Yaslandirma = true;
    int agingShown = 0;
    OrderDetail d = detail();
    ASSERT_TRUE(d.open(no));
    answer({true});
    EXPECT_EQ(d.approve([&] { ++agingShown; }), CommandResult::Done);
    EXPECT_EQ(orderValue(no, QStringLiteral("muhasebe_onay")).toString(), QStringLiteral("E"));
    EXPECT_EQ(orderValue(no, QStringLiteral("onaylayan")).toString(), QStringLiteral("OFIS1"));

    // A fresh detail reads muhasebe_onay as already set, so approve() returns Nothing without
    // asking or calling the aging callback again.
    OrderDetail again = detail();
    ASSERT_TRUE(again.open(no));
    EXPECT_EQ(again.approve([&] { ++agingShown; }), CommandResult::Nothing);
    EXPECT_EQ(agingShown, 1);
    EXPECT_EQ(ui.questions, QStringList{text::confirmApproval()});
}

TEST_P(OrderDetailTest, DeletionMarksTheOrderButNeverATransferredOne) {
    const int waiting = addOrder({});
    const int transferred = addOrder({});
    OrderDetail d = detail();
    ASSERT_TRUE(d.open(waiting));
    // The first answer declines the delete and leaves onaylanmis at H. The second confirms it,
    // which sets S and stamps onay_tarih.
    answer({false, true});
    EXPECT_EQ(d.deleteOrder(), CommandResult::Declined);
    EXPECT_EQ(orderValue(waiting, QStringLiteral("onaylanmis")).toString(), QStringLiteral("H"));
    EXPECT_EQ(d.deleteOrder(), CommandResult::Done);
    EXPECT_EQ(orderValue(waiting, QStringLiteral("onaylanmis")).toString(), QStringLiteral("S"));
    EXPECT_FALSE(orderValue(waiting, QStringLiteral("onay_tarih")).isNull());

    OrderDetail other = detail();
    ASSERT_TRUE(other.open(transferred));
    // The transfer happens behind the opened detail, so deleteOrder has to re-read the order and
    // refuse it.
    db->exec(QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'E' WHERE siparis_no = :N"),
             {{QStringLiteral("N"), transferred}});
    answer({true});
    EXPECT_EQ(other.deleteOrder(), CommandResult::Refused);
    EXPECT_EQ(orderValue(transferred, QStringLiteral("onaylanmis")).toString(),
              QStringLiteral("E"));
    EXPECT_EQ(ui.lastMessage(), text::transferredNotDeleted());
}

// Every parameterised test here runs once per backend from testBackends().
INSTANTIATE_TEST_SUITE_P(Backends, OrderDetailTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::orders_test
