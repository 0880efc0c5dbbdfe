// The basket's site procedures on SQLite and PostgreSQL: ap_Sepet's lines, prices and totals of
// the ticked lines per scope, deleting per scope, moving ticked lines to another customer with
// merging, the product facts of ap_StokBilgiGetir and the open quantity of
// ap_BekleyenSiparisMiktar.
#include "BasketFixture.h"

#include <cmath>
#include <string_view>

using namespace trelvanto;
using namespace trelvanto::basket_test;

namespace {

// Adds to BasketSiteTest a way to call ap_Sepet from the right workstation and a standard basket.
// Each case that needs lines calls seedLines itself, so a test that doesn't starts from an empty
// tb_sepet.
class BasketProceduresTest : public BasketSiteTest {
protected:
    // The basket as the writer of the scope sees it: a representative's scope from his
    // workstation, the customer's own from the customer's.
    db::ProcResult sepet(const QString& plasiyermi, const QString& plasiyerKodu, int terminal,
                         bool tumu, const QString& cari = kCustomer) {
        // The connection follows the writer: "E" signs in as the representative named by
        // plasiyerKodu, anything else as the customer whose basket is asked for. So the procedure
        // always runs under the role that owns the scope being read.
        db::Database& client =
            plasiyermi == QLatin1String("E") ? asRepresentative(plasiyerKodu) : asCustomer(cari);
        // TUMU true asks for the customer's whole basket. False narrows it to the lines of this
        // writer on this terminal, as the scope cases below show.
        return client.call(QStringLiteral("ap_Sepet"),
                           {{QStringLiteral("CARIKOD"), cari},
                            {QStringLiteral("PLASIYERMI"), plasiyermi},
                            {QStringLiteral("PLASIYERKODU"), plasiyerKodu},
                            {QStringLiteral("TERMINALNO"), terminal},
                            {QStringLiteral("TUMU"), tumu}});
    }

    // The basket used by most cases: lines by representative P01 (one unticked, with a special
    // price), by the customer himself, by representative P02 (with a pocket discount), and a
    // line of another customer.
    void seedLines() {
        // Representative P01, terminal 1, ticked by Line's default onay of 1, at list price less
        // K1's BOSCH rate.
        addLine(
            {kCustomer, QStringLiteral("P-100"), 2, QStringLiteral("E"), QStringLiteral("P01"), 1});
        // The key of this unticked line is kept so that a test can tick it later. Its special
        // price of 45 replaces the list price of 50.
        p300 = addLine({kCustomer, QStringLiteral("P-300"), 4, QStringLiteral("E"),
                        QStringLiteral("P01"), 1, 0, 0, 45});
        // The customer's own line: "H" with a null code, which addLine stores as an empty string
        // while kayit_id takes the customer code.
        addLine({kCustomer, QStringLiteral("P-200"), 3, QStringLiteral("H"), QString(), 3});
        // P02's ticked line with a pocket discount of 10, read as a percentage: 10 less 10 % gives
        // the net 9 used below.
        addLine({kCustomer, QStringLiteral("P-MIN0"), 5, QStringLiteral("E"), QStringLiteral("P02"),
                 1, 1, 10});
        // Same writer and terminal as the first line but another account, so no scope of kCustomer
        // may show, total or delete it.
        addLine(
            {kOther, QStringLiteral("P-100"), 7, QStringLiteral("E"), QStringLiteral("P01"), 1});
    }

    // Keeps the rows' order, so comparing with an expected list also checks the order in which
    // ap_Sepet returns its lines.
    static QStringList codes(const db::RecordSet& rows) {
        QStringList out;
        for (const db::Row row : rows)
            out.append(row.text(QStringLiteral("stok_kodu")));
        return out;
    }

    // inckeyno of the unticked P-300 line, set by seedLines and still 0 before it runs.
    int p300 = 0;
};

// One call of ap_Sepet with the lines it should list and the four totals it should report.
struct ScopeCase {
    const char* name;
    const char* plasiyermi;
    const char* plasiyerKodu;
    int terminal;
    bool tumu;
    QStringList lines;
    // In the order of the outputs BRUTTUTAR, SATIRISK, TOPLAMISK and KDV. The whole-basket numbers
    // show the split: SATIRISK 20 is only K1's discount on P-100 (200 − 180), while TOPLAMISK 25
    // also holds P-MIN0's pocket discount of 5.
    double brut, satirIsk, toplamIsk, kdv;
};

// The listed lines include unticked ones such as P-300, but only ticked lines reach the totals.
// The expected line order follows the order in which seedLines wrote them.
TEST_P(BasketProceduresTest, TotalsCountTickedLinesOfTheScopeOnly) {
    seedLines();
    // Ticked: P-100 2 × list 100, net 90 (K1: BOSCH 10 off), VAT 20 -> gross 200, net 180,
    // VAT 36. P-200 3 × 200, no rate -> 600, 600, 120. P-MIN0 5 × 10 less the pocket discount
    // 10 % -> net 9 each: gross 50, net 45, VAT 9. P-300 is not ticked.
    const ScopeCase cases[] = {
        {"whole basket",
         "E",
         "P01",
         1,
         true,
         {"P-100", "P-300", "P-200", "P-MIN0"},
         850,
         20,
         25,
         165},
        {"P01's own", "E", "P01", 1, false, {"P-100", "P-300"}, 200, 20, 20, 36},
        {"the customer's own", "H", "", 3, false, {"P-200"}, 600, 0, 0, 120},
        {"P02's own", "E", "P02", 1, false, {"P-MIN0"}, 50, 0, 5, 9},
        {"P01 on another terminal", "E", "P01", 2, false, {}, 0, 0, 0, 0},
    };
    // SCOPED_TRACE adds the case name to every failure inside the loop, so a wrong total points at
    // its scope.
    for (const ScopeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const db::ProcResult result =
            sepet(QString::fromLatin1(c.plasiyermi), QString::fromLatin1(c.plasiyerKodu),
                  c.terminal, c.tumu);
        EXPECT_EQ(codes(result.rows), c.lines);
        EXPECT_DOUBLE_EQ(result.outValue(QStringLiteral("BRUTTUTAR")).toDouble(), c.brut);
        EXPECT_DOUBLE_EQ(result.outValue(QStringLiteral("SATIRISK")).toDouble(), c.satirIsk);
        EXPECT_DOUBLE_EQ(result.outValue(QStringLiteral("TOPLAMISK")).toDouble(), c.toplamIsk);
        EXPECT_DOUBLE_EQ(result.outValue(QStringLiteral("KDV")).toDouble(), c.kdv);
    }

    // Ticking P-300 (special price 45, VAT 10) adds its 4 lines: gross 200, net 180, VAT 18.
    db->exec(QStringLiteral("UPDATE tb_sepet SET sp_onay = 1 WHERE inckeyno = :K"),
             {{QStringLiteral("K"), p300}});
    // The whole basket now also totals P-300: 850 + 200 = 1050 gross. Its special-price saving of
    // 20 (4 × (50 − 45)) lifts TOPLAMISK from 25 to 45 but leaves SATIRISK at 20. Its VAT of 18
    // (10 % of 180) lifts KDV from 165 to 183.
    const db::ProcResult ticked = sepet(QStringLiteral("E"), QStringLiteral("P01"), 1, true);
    EXPECT_DOUBLE_EQ(ticked.outValue(QStringLiteral("BRUTTUTAR")).toDouble(), 1050);
    EXPECT_DOUBLE_EQ(ticked.outValue(QStringLiteral("SATIRISK")).toDouble(), 20);
    EXPECT_DOUBLE_EQ(ticked.outValue(QStringLiteral("TOPLAMISK")).toDouble(), 45);
    EXPECT_DOUBLE_EQ(ticked.outValue(QStringLiteral("KDV")).toDouble(), 183);
}

// Per-line values are worked from the net price. With VAT: 90 × 1.2 = 108 and 45 × 1.1 = 49.5.
// Line totals: 90 × 2 = 180 and 9 × 5 = 45. An unticked line still carries its own amounts.
TEST_P(BasketProceduresTest, LinesCarryPricesStockAndWriter) {
    seedLines();
    const db::RecordSet rows = sepet(QStringLiteral("E"), QStringLiteral("P01"), 1, true).rows;
    // ASSERT stops the test here, so the loop never reads past the four entries of expected.
    ASSERT_EQ(rows.size(), 4);
    struct Expected {
        const char* code;
        double net, vatNet, netTotal, vatNetTotal;
        int onay;
        const char* writer;
    };
    // sepet_kayit is the writer that addLine stored in kayit_id: the representative's code for his
    // lines and the customer code for the customer's own.
    const Expected expected[] = {
        {"P-100", 90, 108, 180, 216, 1, "P01"},
        {"P-300", 45, 49.5, 180, 198, 0, "P01"}, // the special price wins
        {"P-200", 200, 240, 600, 720, 1, "120.01.001"},
        {"P-MIN0", 9, 10.8, 45, 54, 1, "P02"}, // 10 less 10 %
    };
    for (int i = 0; i < rows.size(); ++i) {
        const db::Row row = rows.row(i);
        SCOPED_TRACE(expected[i].code);
        EXPECT_EQ(row.text(QStringLiteral("stok_kodu")), QString::fromLatin1(expected[i].code));
        EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("NETMALIYET")), expected[i].net);
        EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("KDVNETMALIYET")), expected[i].vatNet);
        EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("NETTOPLAM")), expected[i].netTotal);
        EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("KDVLINETTOPLAM")), expected[i].vatNetTotal);
        EXPECT_EQ(row.toInt(QStringLiteral("sp_onay")), expected[i].onay);
        EXPECT_EQ(row.text(QStringLiteral("sepet_kayit")), QString::fromLatin1(expected[i].writer));
    }
    // P-100 also carries its product and stock facts. STOK_BAKIYE 8 is the seeded 10 in less 2 out
    // in warehouse 1.
    const db::Row first = rows.row(0);
    EXPECT_EQ(first.text(QStringLiteral("STOK_ADI")), QStringLiteral("YAĞ FİLTRESİ"));
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("ORAN1")), 10);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("Liste_fiat")), 100);
    EXPECT_DOUBLE_EQ(first.toDouble(QStringLiteral("STOK_BAKIYE")), 8);
    EXPECT_EQ(first.text(QStringLiteral("stok_durum")), QStringLiteral("1VAR"));
    // addLine writes neither a key nor kayit_zamani, so both come from the database side.
    EXPECT_GT(first.toInt(QStringLiteral("INCKEYNO")), 0);
    EXPECT_TRUE(first.dateTime(QStringLiteral("kayit_zamani")).isValid());
}

// Three ticked lines of 0.055 with VAT each: rounded one by one they would show 0.18 under a
// "Genel Toplam" of 0.17 (net 0.15, VAT 0.015 → 0.02). The kuruş are shared out so that the
// column adds up to the total; an unticked line shows its own amount.
TEST_P(BasketProceduresTest, VatInclusiveLineTotalsAddUpToTheGrandTotal) {
    // Each product costs 0.05 with 10 % VAT, so each line is 0.055 with VAT. The three ticked
    // lines give net 0.15 and VAT 0.015, which rounds to 0.02, for a total of 0.17.
    for (const char* code : {"K-1", "K-2", "K-3", "K-4"}) {
        db->exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, "
                                "SATIS_FIAT1, KDV_ORANI) VALUES (:S, 'PUL', 'MANN', 0.05, 10)"),
                 {{QStringLiteral("S"), QString::fromLatin1(code)}});
        // Comparing with a string_view compares the text, so only K-3 is written unticked (onay
        // 0).
        addLine({kOther, QString::fromLatin1(code), 1, QStringLiteral("H"), QString(), 3,
                 code == std::string_view("K-3") ? 0 : 1});
    }
    // The customer's own scope on terminal 3, read from kOther's workstation.
    const db::ProcResult result = sepet(QStringLiteral("H"), QString(), 3, true, kOther);
    // The grand total as the screen derives it: gross less all discounts plus VAT, 0.15 − 0 + 0.02
    // = 0.17.
    const double genel = result.outValue(QStringLiteral("BRUTTUTAR")).toDouble() -
                         result.outValue(QStringLiteral("TOPLAMISK")).toDouble() +
                         result.outValue(QStringLiteral("KDV")).toDouble();
    EXPECT_DOUBLE_EQ(genel, 0.17);
    QList<double> column;
    qint64 tickedKurus = 0;
    for (const db::Row row : result.rows) {
        const double amount = row.toDouble(QStringLiteral("KDVLINETTOPLAM"));
        column << amount;
        if (row.toInt(QStringLiteral("sp_onay")) == 1)
            tickedKurus += std::llround(amount * 100);
    }
    // K-3, unticked, shows its own 0.055 as 0.06. The ticked K-1, K-2 and K-4 show 0.06, 0.06 and
    // 0.05, which add up to the 17 kuruş of the total.
    EXPECT_EQ(column, (QList<double>{0.06, 0.06, 0.06, 0.05}));
    EXPECT_EQ(tickedKurus, std::llround(genel * 100));
}

// No seedLines here, so kCustomer has no lines at all. The streamed name says which output failed.
TEST_P(BasketProceduresTest, EmptyBasketHasNoRowsAndZeroTotals) {
    const db::ProcResult result = sepet(QStringLiteral("H"), QString(), 3, true);
    EXPECT_TRUE(result.rows.isEmpty());
    for (const char* out : {"BRUTTUTAR", "SATIRISK", "TOPLAMISK", "KDV"})
        EXPECT_DOUBLE_EQ(result.outValue(QString::fromLatin1(out)).toDouble(), 0) << out;
}

// Deleting follows the same scopes as reading: TUMU false removes this writer's lines on this
// terminal, and TUMU true removes the whole basket of CARIKOD.
TEST_P(BasketProceduresTest, DeletingTheBasketHonoursTheScope) {
    seedLines();
    asRepresentative().call(QStringLiteral("ap_SepetDelete"),
                            {{QStringLiteral("CARIKOD"), kCustomer},
                             {QStringLiteral("PLASIYERMI"), QStringLiteral("E")},
                             {QStringLiteral("PLASIYERKODU"), QStringLiteral("P01")},
                             {QStringLiteral("TERMINALNO"), 1},
                             {QStringLiteral("TUMU"), false}});
    // P01's own lines go, ticked or not; the customer's, P02's and the other customer's stay.
    EXPECT_EQ(basketOf(kCustomer), (QStringList{"P-200:3", "P-MIN0:5"}));
    // kOther's line has the same writer and terminal, yet it survives because CARIKOD limits the
    // delete to kCustomer.
    EXPECT_EQ(basketOf(kOther), QStringList{"P-100:7"});

    asRepresentative().call(QStringLiteral("ap_SepetDelete"),
                            {{QStringLiteral("CARIKOD"), kCustomer},
                             {QStringLiteral("PLASIYERMI"), QStringLiteral("E")},
                             {QStringLiteral("PLASIYERKODU"), QStringLiteral("P01")},
                             {QStringLiteral("TERMINALNO"), 1},
                             {QStringLiteral("TUMU"), true}});
    // TUMU true also removes lines of other writers, such as the customer's own and P02's.
    EXPECT_TRUE(basketOf(kCustomer).isEmpty());
    EXPECT_EQ(basketOf(kOther), QStringList{"P-100:7"});

    // Only kOther's line is left by now, so the unfiltered query yields its key.
    const int key = db->scalar(QStringLiteral("SELECT inckeyno FROM tb_sepet")).toInt();
    const db::ProcResult one =
        asRepresentative().call(QStringLiteral("ap_SepetDeleteID"), {{QStringLiteral("KEY"), key}});
    // ADET reports how many lines went: one line for one existing key.
    EXPECT_EQ(one.outValue(QStringLiteral("ADET")).toInt(), 1);
    EXPECT_TRUE(basketOf(kOther).isEmpty());
}

// On the server a customer's workstation reaches only his own basket, whatever account or key
// its calls name.
TEST_P(BasketProceduresTest, ACustomerCannotSeeOrDeleteAnotherCustomersLines) {
    // The check depends on database roles per connection, which only the server backend has.
    if (GetParam() == db::Backend::SQLite)
        GTEST_SKIP() << "SQLite has no roles: the file is the boundary";
    seedLines();
    // Signed in as 120.01.001 but naming kOther's account, the call gets no lines and zero totals.
    const db::ProcResult shown = asCustomer().call(
        QStringLiteral("ap_Sepet"), {{QStringLiteral("CARIKOD"), kOther},
                                     {QStringLiteral("PLASIYERMI"), QStringLiteral("H")},
                                     {QStringLiteral("PLASIYERKODU"), QStringLiteral("")},
                                     {QStringLiteral("TERMINALNO"), 2},
                                     {QStringLiteral("TUMU"), true}});
    EXPECT_TRUE(shown.rows.isEmpty());
    EXPECT_DOUBLE_EQ(shown.outValue(QStringLiteral("BRUTTUTAR")).toDouble(), 0);

    const int key = db->scalar(QStringLiteral("SELECT inckeyno FROM tb_sepet WHERE cari_kodu = :C"),
                               {{QStringLiteral("C"), kOther}})
                        .toInt();
    // A key that belongs to another account deletes nothing and reports 0.
    EXPECT_EQ(asCustomer()
                  .call(QStringLiteral("ap_SepetDeleteID"), {{QStringLiteral("KEY"), key}})
                  .outValue(QStringLiteral("ADET"))
                  .toInt(),
              0);
    // A representative's scope named from a customer's workstation doesn't reach kOther's basket
    // either.
    asCustomer().call(QStringLiteral("ap_SepetDelete"),
                      {{QStringLiteral("CARIKOD"), kOther},
                       {QStringLiteral("PLASIYERMI"), QStringLiteral("E")},
                       {QStringLiteral("PLASIYERKODU"), QStringLiteral("P01")},
                       {QStringLiteral("TERMINALNO"), 1},
                       {QStringLiteral("TUMU"), true}});
    EXPECT_EQ(basketOf(kOther), QStringList{QStringLiteral("P-100:7")});
    // His own lines are his to delete.
    asCustomer().call(QStringLiteral("ap_SepetDelete"),
                      {{QStringLiteral("CARIKOD"), kCustomer},
                       {QStringLiteral("PLASIYERMI"), QStringLiteral("H")},
                       {QStringLiteral("PLASIYERKODU"), QStringLiteral("")},
                       {QStringLiteral("TERMINALNO"), 3},
                       {QStringLiteral("TUMU"), true}});
    // Under the customer's own sign-in, TUMU true clears every line of his account, including
    // those written by P01 and P02.
    EXPECT_TRUE(basketOf(kCustomer).isEmpty());
}

// ap_SepetCariDegisim moves ticked lines to another account. A moved product that the target
// already holds is added into that line, and ADET counts the lines moved, merged ones included.
TEST_P(BasketProceduresTest, MovingTicksMergesAndLeavesTheRest) {
    struct MoveCase {
        const char* name;
        bool tumSepet;
        QStringList from, to;
        int moved;
    };
    const MoveCase cases[] = {
        // P01's ticked P-100 merges into the other customer's P-100 (7 + 2); P01's unticked
        // P-300, the customer's own and P02's lines stay.
        {"user scope", false, {"P-200:3", "P-300:4", "P-MIN0:5"}, {"P-100:9"}, 1},
        // Every ticked line moves; the unticked one stays.
        {"whole basket", true, {"P-300:4"}, {"P-100:9", "P-200:3", "P-MIN0:5"}, 3},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs seedLines' basket again. Without the delete, the second seed would also
        // duplicate rows, and addLine's lookup by account and product would no longer find a
        // single key.
        db->exec(QStringLiteral("DELETE FROM tb_sepet"));
        seedLines();
        // TumSepet false moves only P01's ticked lines (P-100). True moves every ticked line of
        // the old account whoever wrote it.
        const db::ProcResult result =
            asRepresentative().call(QStringLiteral("ap_SepetCariDegisim"),
                                    {{QStringLiteral("EskiCariKod"), kCustomer},
                                     {QStringLiteral("YeniCariKod"), kOther},
                                     {QStringLiteral("PLASIYERKODU"), QStringLiteral("P01")},
                                     {QStringLiteral("TumSepet"), c.tumSepet}});
        EXPECT_EQ(basketOf(kCustomer), c.from);
        EXPECT_EQ(basketOf(kOther), c.to);
        // The user scope moves 1 line (P-100, merged into 7 + 2 = 9). The whole basket moves 3.
        EXPECT_EQ(result.outValue(QStringLiteral("ADET")).toInt(), c.moved);
    }
    // A moved line keeps its writer.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT kayit_id FROM tb_sepet WHERE cari_kodu = :C AND "
                                        "stok_kodu = 'P-MIN0'"),
                         {{QStringLiteral("C"), kOther}})
                  .toString(),
              QStringLiteral("P02"));

    // The same customer, or none, moves nothing.
    for (const QString& target : {kOther, QString()}) {
        // A move onto the same account, or onto no account, leaves the basket that the
        // whole-basket case left in kOther untouched.
        asRepresentative().call(QStringLiteral("ap_SepetCariDegisim"),
                                {{QStringLiteral("EskiCariKod"), kOther},
                                 {QStringLiteral("YeniCariKod"), target},
                                 {QStringLiteral("PLASIYERKODU"), QStringLiteral("P01")},
                                 {QStringLiteral("TumSepet"), true}});
        EXPECT_EQ(basketOf(kOther), (QStringList{"P-100:9", "P-200:3", "P-MIN0:5"}));
    }
}

// Each call comes from the workstation of the account that it prices for.
TEST_P(BasketProceduresTest, ProductFactsArePricedForTheCustomer) {
    const auto facts = [this](const QString& code, const QString& cari) {
        return asCustomer(cari)
            .call(QStringLiteral("ap_StokBilgiGetir"),
                  {{QStringLiteral("STOK_KODU"), code}, {QStringLiteral("CARIKOD"), cari}})
            .rows;
    };
    // K1 prices P-100 for kCustomer at 90 net and 108 with 20 % VAT.
    const db::RecordSet k1 = facts(QStringLiteral("P-100"), kCustomer);
    ASSERT_EQ(k1.size(), 1);
    const db::Row row = k1.row(0);
    EXPECT_EQ(row.text(QStringLiteral("STOK_ADI")), QStringLiteral("YAĞ FİLTRESİ"));
    EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("LISTE_FIAT")), 100);
    EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("NETMALIYET")), 90);
    EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("KDVNETMALIYET")), 108);
    EXPECT_EQ(row.text(QStringLiteral("STOK_DURUM")), QStringLiteral("1VAR"));
    // BR2_PAYDA is the seeded box of 12, and KISIT the seeded ISKONTO_KISIT of 10.
    EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("BR2_PAYDA")), 12);
    EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("KISIT")), 10);
    EXPECT_EQ(row.text(QStringLiteral("OLCU_BR1")), QStringLiteral("ADET"));

    // Without a condition the net price is the list price: 100, and 120 with VAT.
    const db::Row plain = facts(QStringLiteral("P-100"), kOther).row(0);
    EXPECT_DOUBLE_EQ(plain.toDouble(QStringLiteral("NETMALIYET")), 100);
    EXPECT_DOUBLE_EQ(plain.toDouble(QStringLiteral("KDVNETMALIYET")), 120);
    EXPECT_EQ(facts(QStringLiteral("P-300"), kOther).row(0).text(QStringLiteral("UYARI")),
              QStringLiteral("Kırılgan ürün"));
    // An unknown product code yields no row rather than an empty one.
    EXPECT_TRUE(facts(QStringLiteral("YOK-1"), kCustomer).isEmpty());
}

// Open quantity sums not-yet-transferred site orders and still-open ERP order lines of the product
// for the account. A cancellation entry takes its balance back out.
TEST_P(BasketProceduresTest, OpenQuantityOfEarlierOrders) {
    db->exec(QStringLiteral("INSERT INTO tb_siparis (cari_kodu, onaylanmis) VALUES (:C, 'H')"),
             {{QStringLiteral("C"), kCustomer}});
    db->exec(QStringLiteral("INSERT INTO tb_siparis (cari_kodu, onaylanmis) VALUES (:C, 'E')"),
             {{QStringLiteral("C"), kCustomer}});
    // siparis_no is set by the database. The test treats the smaller number as the 'H' order and
    // the larger as the 'E' one.
    const QVariant waiting = db->scalar(QStringLiteral("SELECT MIN(siparis_no) FROM tb_siparis"));
    const QVariant transferred =
        db->scalar(QStringLiteral("SELECT MAX(siparis_no) FROM tb_siparis"));
    // Only the 'H' order's 4 count toward the open quantity; the 50 on the 'E' order don't.
    for (const auto& [order, qty] : {std::pair{waiting, 4}, std::pair{transferred, 50}})
        db->exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar, "
                                "cari_kodu) VALUES (:N, 'P-100', :M, :C)"),
                 {{QStringLiteral("N"), order},
                  {QStringLiteral("M"), qty},
                  {QStringLiteral("C"), kCustomer}});
    // Writes a P-100 ERP order line. The ordered amount goes to STHAR_GCMIK and the delivered
    // amount to FIRMA_DOVTUT, so the line is open for the difference. The account fills both
    // STHAR_ACIKLAMA and STHAR_CARIKOD.
    const auto erpLine = [this](const char* fisNo, const QString& cari, double ordered,
                                double delivered, const char* state) {
        db->exec(
            QStringLiteral("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, "
                           "STHAR_HTUR, STHAR_GCMIK, FIRMA_DOVTUT, STHAR_ACIKLAMA, STHAR_CARIKOD) "
                           "VALUES ('P-100', :F, '6', 'C', :H, :M, :D, :C, :C)"),
            {{QStringLiteral("F"), QString::fromLatin1(fisNo)},
             {QStringLiteral("H"), QString::fromLatin1(state)},
             {QStringLiteral("M"), ordered},
             {QStringLiteral("D"), delivered},
             {QStringLiteral("C"), cari}});
    };
    // Open: 10 ordered less 3 delivered is 7.
    erpLine("A00000000000001", kCustomer, 10, 3, "H"); // 7 open
    // Still 8 undelivered, but the "K" state keeps it out of the sum.
    erpLine("A00000000000002", kCustomer, 10, 2, "K"); // closed in the ERP
    // Fully open, but for kOther, so it doesn't count for kCustomer.
    erpLine("A00000000000003", kOther, 10, 0, "H");    // another customer's
    // Reads the first column of the first returned row as the open quantity.
    const auto open = [this] {
        return asCustomer()
            .call(QStringLiteral("ap_BekleyenSiparisMiktar"),
                  {{QStringLiteral("STOKKODU"), QStringLiteral("P-100")},
                   {QStringLiteral("CARIKODU"), kCustomer}})
            .rows.at(0, 0)
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(open(), 11); // the waiting order's 4 and the ERP line's 7
    // A cancellation of 7 on the ERP line's FISNO leaves only the waiting order's 4.
    db->exec(QStringLiteral("INSERT INTO TB_SIPARISBAKIYEISLEM (cari_kod, islem_tarih, stok_kodu, "
                            "siparis_no, kalan_miktar, islem, durum) VALUES (:C, :T, 'P-100', "
                            "'A00000000000001', 7, 'IPTAL', 'A')"),
             {{QStringLiteral("C"), kCustomer}, {QStringLiteral("T"), QDate(2026, 1, 5)}});
    EXPECT_DOUBLE_EQ(open(), 4); // a balance being cancelled is no longer open
}

// Every TEST_P above runs once per backend from testBackends(), named by BackendParamName.
INSTANTIATE_TEST_SUITE_P(Backends, BasketProceduresTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
