// The follow list and the order lists on SQLite and PostgreSQL: which followed products count as
// back, adding a product once, ticks that stay, moving ticked arrivals into the basket in one
// step, "Satır Sil", the representative's view of every list; the order lists with their lines
// (and no lines query without orders), copying an order into the basket, and the open balances
// of the customer's ERP order lines.
#include "BasketFixture.h"
#include "basket/FollowList.h"
#include "basket/OrderLists.h"
#include "basket/TrackingMessages.h"

#include <atomic>

using namespace trelvanto;
using namespace trelvanto::basket;
using namespace trelvanto::basket_test;

namespace {

// Tests the follow list, the order lists, copying orders and the open ERP order balances on each
// backend from testBackends(). The fixture fixes four stock states, inserts follow rows and orders
// straight into the tables, and swaps in a procedure registry whose ap_SiparisDetay counts its
// calls, so a test can prove the lines query ran once or not at all. Each test drives the basket
// functions through asCustomer() or asRepresentative() and then reads the tables back directly.
// Answers queued on the ScriptedInteraction before a call decide each confirmation, and its
// recorded questions and messages are compared afterwards. The call counter is global and is
// zeroed in every SetUp.
QString s(const char* text) {
    return QString::fromUtf8(text);
}

// Counts the calls of the lines procedure, which otherwise runs as the site's.
std::atomic<int> detailCalls{0};

// Builds the registry once, in a function-local static initialised by an immediately called
// lambda, as a copy of the site's procedures. Only ap_SiparisDetay is replaced: the wrapper adds
// one to detailCalls and then runs the original with the same database and parameters. Every test
// and backend shares this one registry, so the counter carries over between tests unless it is
// reset.
std::shared_ptr<const db::ProcedureRegistry> countingProcedures() {
    static const auto registry = [] {
        auto built = std::make_shared<db::ProcedureRegistry>(*site::siteProcedures());
        // The site's procedure is taken out and captured by value before add() replaces the name,
        // so the wrapper calls the real lines query rather than itself.
        const db::ProcedureFn detail = *built->find(s("ap_SiparisDetay"));
        built->add(s("ap_SiparisDetay"), [detail](db::Database& db, const db::Params& params) {
            ++detailCalls;
            return detail(db, params);
        });
        return built;
    }();
    return registry;
}

class TrackingTest : public BasketSiteTest {
protected:
    // Overriding the fixture's registry makes every call made through this fixture's connections
    // go through the counting wrapper.
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return countingProcedures();
    }

    void SetUp() override {
        BasketSiteTest::SetUp();
        // Fixed stock states: two products back, two still awaited.
        db->execScript(
            s("UPDATE TB_STOKSABIT SET DURUM_KODU = '1VAR' WHERE STOK_KODU = 'P-100';"
              "UPDATE TB_STOKSABIT SET DURUM_KODU = '2KRT' WHERE STOK_KODU = 'P-200';"
              "UPDATE TB_STOKSABIT SET DURUM_KODU = '3YOL' WHERE STOK_KODU = 'P-300';"
              "UPDATE TB_STOKSABIT SET DURUM_KODU = '5YOK' WHERE STOK_KODU = 'P-MIN0';"));
        // Reset after the base SetUp and the seeding script, because the counter is a global that
        // outlives each test; a test that loads order lists twice resets it again by hand.
        detailCalls = 0;
    }

    // Inserts one follow row and returns its INCKEYNO, found again by customer and product. That
    // key is what postFollowTick and deleteFollowRow take, so tests can aim them at their own row
    // or at another customer's. onay defaults to 0, unticked.
    int follow(const QString& cari, const char* stok, double miktar, int onay = 0) {
        db->exec(s("INSERT INTO TB_STOKTAKIPLISTESI (CARI_KODU, STOK_KODU, MIKTAR, onay) "
                   "VALUES (:C, :S, :M, :O)"),
                 {{s("C"), cari}, {s("S"), s(stok)}, {s("M"), miktar}, {s("O"), onay}});
        return db
            ->scalar(s("SELECT INCKEYNO FROM TB_STOKTAKIPLISTESI WHERE CARI_KODU = :C AND "
                       "STOK_KODU = :S"),
                     {{s("C"), cari}, {s("S"), s(stok)}})
            .toInt();
    }

    // Renders the customer's follow rows as "STOK:MIKTAR/onay", ordered by stock code; for
    // example, P-300 followed with 5 and unticked gives "P-300:5/0".
    QStringList followed(const QString& cari) {
        QStringList out;
        for (const db::Row row : db->query(s("SELECT STOK_KODU, MIKTAR, onay FROM "
                                             "TB_STOKTAKIPLISTESI WHERE CARI_KODU = :C ORDER BY "
                                             "STOK_KODU"),
                                           {{s("C"), cari}}))
            out.append(row.text(s("STOK_KODU")) + u':' +
                       QString::number(row.toDouble(s("MIKTAR"))) + u'/' +
                       QString::number(row.toInt(s("onay"))));
        return out;
    }

    // Collects one field of every row as text, in the order the record set returned them.
    static QStringList column(const db::RecordSet& rows, const char* field) {
        QStringList out;
        for (const db::Row row : rows)
            out.append(row.text(s(field)));
        return out;
    }

    // An order of the customer with its lines (code, quantity, unit net price, VAT rate).
    struct OrderLine {
        const char* stok;
        double miktar;
        double net;
        double kdv;
    };
    // Inserts an order header with a fixed grand total of 100 and takes its number from RETURNING.
    // entegre_no gets a value only when onay is "E", so approved orders look transferred. Lines
    // are numbered from 1 in the given order and all carry kayit_id and gonderen_id P01 and the
    // note 'acil', which the copy tests then expect to see or not see in the basket.
    int order(const QString& cari, const char* onay, const std::vector<OrderLine>& lines,
              const char* note = "") {
        const db::RecordSet made = db->query(
            s("INSERT INTO tb_siparis (cari_kodu, onaylanmis, genel_toplam, siparis_not, "
              "entegre_no) VALUES (:C, :O, 100, :N, :E) RETURNING siparis_no"),
            {{s("C"), cari},
             {s("O"), s(onay)},
             {s("N"), s(note)},
             {s("E"),
              QString::fromLatin1(onay) == QLatin1String("E") ? s("SIP000000000001") : QString()}});
        const int no = made.row(0).toInt(s("siparis_no"));
        int sira = 0;
        for (const OrderLine& line : lines)
            db->exec(s("INSERT INTO tb_siparisdetay (siparis_no, sira, cari_kodu, stok_kodu, "
                       "miktar, netfiyat, kdv_orani, kayit_id, gonderen_id, sp_not) VALUES "
                       "(:NO, :SIRA, :C, :S, :M, :NET, :KDV, 'P01', 'P01', 'acil')"),
                     {{s("NO"), no},
                      {s("SIRA"), ++sira},
                      {s("C"), cari},
                      {s("S"), s(line.stok)},
                      {s("M"), line.miktar},
                      {s("NET"), line.net},
                      {s("KDV"), line.kdv}});
        return no;
    }
};

// Of the four followed products only 1VAR and 2KRT come back as arrivals, in that order, while
// 3YOL and 5YOK stay awaited. kOther's follow of P-100 must not show up among kCustomer's
// arrivals.
TEST_P(TrackingTest, OnlyProductsInStockOrCriticalCountAsBack) {
    for (const char* stok : {"P-100", "P-200", "P-300", "P-MIN0"})
        follow(kCustomer, stok, 4);
    follow(kOther, "P-100", 1);

    const db::RecordSet back = followArrivals(asCustomer(), kCustomer);
    EXPECT_EQ(column(back, "stok_kodu"), (QStringList{s("P-100"), s("P-200")}));
    EXPECT_EQ(column(back, "stok_durum"), (QStringList{s("1VAR"), s("2KRT")}));
    EXPECT_EQ(column(back, "stok_adi").first(), s("YAĞ FİLTRESİ"));
    // The page's list shows every followed product, awaited ones too.
    EXPECT_EQ(column(followList(asCustomer(), kCustomer), "STOK_DURUM"),
              (QStringList{s("1VAR"), s("2KRT"), s("3YOL"), s("5YOK")}));
}

// The first add writes the row and shows no message. The second add of the same product reports
// AlreadyFollowed with one caution message, and the stored quantity stays 5, not 9. A quantity of
// 0 writes nothing at all, and kOther's follow of the same product is a separate row.
TEST_P(TrackingTest, AProductIsFollowedOnceAndAQuantityOfZeroWritesNothing) {
    EXPECT_EQ(addToFollowList(asCustomer(), interaction, kCustomer, s("P-300"), 5),
              FollowAddEnd::Added);
    EXPECT_TRUE(interaction.messages.isEmpty());
    EXPECT_EQ(addToFollowList(asCustomer(), interaction, kCustomer, s("P-300"), 9),
              FollowAddEnd::AlreadyFollowed);
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_EQ(interaction.messages[0],
              (ScriptedInteraction::Message{MessageKind::Caution, text::followAlreadyAdded()}));
    EXPECT_EQ(s("Daha önce Takip listesine eklemişsiniz."), text::followAlreadyAdded());

    EXPECT_EQ(addToFollowList(asCustomer(), interaction, kCustomer, s("P-200"), 0),
              FollowAddEnd::NothingWritten);
    // Another customer follows the same product on his own.
    EXPECT_EQ(addToFollowList(asCustomer(kOther), interaction, kOther, s("P-300"), 2),
              FollowAddEnd::Added);
    EXPECT_EQ(followed(kCustomer), QStringList{s("P-300:5/0")});
    EXPECT_EQ(followed(kOther), QStringList{s("P-300:2/0")});
}

// With no row ticked the move returns NothingTicked, shows its message, and leaves both follow
// rows and the basket as they were.
TEST_P(TrackingTest, NothingTickedMovesNothingAndAPostedTickStays) {
    const int p100 = follow(kCustomer, "P-100", 12);
    follow(kCustomer, "P-200", 6);
    const int others = follow(kOther, "P-100", 1);

    EXPECT_EQ(moveArrivalsToBasket(asCustomer(), customerUser(), interaction,
                                   followArrivals(asCustomer(), kCustomer)),
              FollowMoveEnd::NothingTicked);
    EXPECT_EQ(interaction.lastMessage(),
              s("Sepete ekleme istediğiniz satırları Onaylamalısınız..."));
    EXPECT_EQ(followed(kCustomer).size(), 2);
    EXPECT_TRUE(basketOf(kCustomer).isEmpty());

    // A tick posted and the dialog left with "Vazgeç": ticked the next time.
    postFollowTick(asCustomer(), kCustomer, p100, true);
    // Another customer's key is not this customer's to tick.
    postFollowTick(asCustomer(), kCustomer, others, true);
    // Arrivals come back in stock-code order, P-100 then P-200, so "1","0" shows only the
    // customer's own posted tick took hold; the tick aimed at kOther's key left that row at onay
    // 0.
    const db::RecordSet again = followArrivals(asCustomer(), kCustomer);
    EXPECT_EQ(column(again, "onay"), (QStringList{s("1"), s("0")}));
    EXPECT_EQ(followed(kOther), QStringList{s("P-100:1/0")});
}

// The representative ticks only P-100, which the basket already holds with 3 units and a pocket
// discount of 5. The move adds the followed 12 on top of that line instead of making a second
// line. It also rewrites the owner columns to the mover, zeroes the discount, note and special
// price, and deletes only the moved follow row.
TEST_P(TrackingTest, TickedArrivalsMoveIntoTheBasketAndUntickedOnesStay) {
    const int p100 = follow(kCustomer, "P-100", 12);
    follow(kCustomer, "P-200", 6);
    follow(kCustomer, "P-300", 2);
    postFollowTick(asRepresentative(), kCustomer, p100, true);
    // The customer's basket holds P-100 already, with a pocket discount of his representative.
    addLine({kCustomer, s("P-100"), 3, s("E"), s("P02"), 1, 1, 5});

    const shell::TProgramUser rep = representative();
    EXPECT_EQ(moveArrivalsToBasket(asRepresentative(), rep, interaction,
                                   followArrivals(asRepresentative(), kCustomer)),
              FollowMoveEnd::Moved);
    EXPECT_EQ(interaction.messages.last(),
              (ScriptedInteraction::Message{MessageKind::Positive,
                                            s("Takip listesindeki ürünler sepete eklendi...")}));

    // One line per product: the followed quantity on top, the line passes to this writer.
    EXPECT_EQ(basketOf(kCustomer), QStringList{s("P-100:15")});
    const db::Row line =
        db->query(s("SELECT plasiyermi, plasiyer_kodu, terminal_no, kayit_id, cep_isk, sp_not, "
                    "OZELFIYAT FROM tb_sepet WHERE cari_kodu = :C"),
                  {{s("C"), kCustomer}})
            .row(0);
    EXPECT_EQ(line.text(s("plasiyermi")), s("E"));
    EXPECT_EQ(line.text(s("plasiyer_kodu")), s("P01"));
    EXPECT_EQ(line.toInt(s("terminal_no")), 1);
    EXPECT_EQ(line.text(s("kayit_id")), s("P01"));
    EXPECT_EQ(line.toDouble(s("cep_isk")), 0.0);
    EXPECT_EQ(line.text(s("sp_not")), QString());
    EXPECT_EQ(line.toDouble(s("OZELFIYAT")), 0.0);
    EXPECT_EQ(followed(kCustomer), (QStringList{s("P-200:6/0"), s("P-300:2/0")}));
}

// The same displayed arrivals are passed to the move twice, as if a second workstation still
// showed them. The second call still returns Moved, but the basket keeps a single line of 4,
// because the follow row was already gone after the first move.
TEST_P(TrackingTest, ARowMovedMeanwhileIsNotAddedTwice) {
    const int p100 = follow(kCustomer, "P-100", 4);
    postFollowTick(asCustomer(), kCustomer, p100, true);
    const db::RecordSet shown = followArrivals(asCustomer(), kCustomer);
    // Another workstation of the customer moves it first.
    ASSERT_EQ(moveArrivalsToBasket(asCustomer(), customerUser(), interaction, shown),
              FollowMoveEnd::Moved);
    ASSERT_EQ(moveArrivalsToBasket(asCustomer(), customerUser(), interaction, shown),
              FollowMoveEnd::Moved);
    EXPECT_EQ(basketOf(kCustomer), QStringList{s("P-100:4")});
    EXPECT_EQ(db->scalar(s("SELECT kayit_id FROM tb_sepet")).toString(), kCustomer);
}

// With no answer queued the confirmation counts as a no: the call returns false, asks its question
// once and keeps the row.
TEST_P(TrackingTest, SatirSilDeletesOnlyOnEvet) {
    const int p300 = follow(kCustomer, "P-300", 2);
    EXPECT_FALSE(deleteFollowRow(asCustomer(), interaction, kCustomer, p300));
    EXPECT_EQ(interaction.questions, QStringList{s("Satır silinecek eminmisiniz...")});
    EXPECT_EQ(followed(kCustomer).size(), 1);

    interaction.answers.enqueue(true);
    const int others = follow(kOther, "P-300", 1);
    // Given kOther's key the call still returns true after the yes, but that row survives, since
    // only the customer's own rows are deleted.
    EXPECT_TRUE(deleteFollowRow(asCustomer(), interaction, kCustomer, others));
    EXPECT_EQ(followed(kOther).size(), 1); // not the customer's row
    interaction.answers.enqueue(true);
    EXPECT_TRUE(deleteFollowRow(asCustomer(), interaction, kCustomer, p300));
    EXPECT_TRUE(followed(kCustomer).isEmpty());
}

// The lambda runs ap_TakipListesiTum with the parameters built for each user. Representative P01
// sees exactly his two customers' lists, with the stock balance and list price joined in. An
// office user whose own representative code is cleared sees every list, P02's included.
TEST_P(TrackingTest, TheRepresentativeSeesTheListsOfHisCustomers) {
    follow(kCustomer, "P-100", 1); // representative P01
    follow(kOther, "P-200", 2);    // P01
    follow(kThird, "P-300", 3);    // P02
    const auto lists = [this](const shell::TProgramUser& user) {
        return as(user).call(s("ap_TakipListesiTum"), allFollowListsParams(user)).rows;
    };
    const db::RecordSet p01 = lists(representative(s("P01")));
    EXPECT_EQ(column(p01, "CARI_KODU"), (QStringList{kCustomer, kOther}));
    EXPECT_EQ(column(p01, "CARI_ISIM"), (QStringList{s("Ünlü Oto"), s("Kara Ticaret")}));
    EXPECT_EQ(p01.row(0).toDouble(s("STOK_BAKIYE")), 8.0);
    EXPECT_EQ(p01.row(0).toDouble(s("LISTE_FIAT")), 100.0);

    shell::TProgramUser office = representative(s("OFIS"));
    office.KullaniciTipi = shell::kOfficeUser;
    office.CariPlasiyerKodu.clear(); // no representative of his own: every list
    EXPECT_EQ(column(lists(office), "PLASIYER_KODU"), (QStringList{s("P01"), s("P01"), s("P02")}));
}

// Two waiting orders of kCustomer, one approved order and one order of kOther. Loading the waiting
// list must call the lines procedure exactly once for both orders together, and return their three
// lines, which linesOfOrder then splits by order number.
TEST_P(TrackingTest, OrderListsRunTheLinesQueryOnlyWhenOrdersExist) {
    const int first =
        order(kCustomer, "H", {{"P-100", 3, 90, 20}, {"P-300", 1, 45.5, 10}}, "Kargo ile");
    const int second = order(kCustomer, "H", {{"P-200", 2, 200, 20}});
    const int sent = order(kCustomer, "E", {{"P-100", 1, 90, 20}});
    order(kOther, "H", {{"P-100", 9, 100, 20}});

    const OrderListData waiting = loadOrderList(asCustomer(), kCustomer, OrderListKind::Waiting);
    EXPECT_EQ(detailCalls, 1);
    EXPECT_TRUE(waiting.linesLoaded);
    // Newest first; the lines of every listed order.
    EXPECT_EQ(column(waiting.orders, "siparis_no"),
              (QStringList{QString::number(second), QString::number(first)}));
    EXPECT_EQ(column(waiting.orders, "siparis_not").last(), s("Kargo ile"));
    EXPECT_EQ(waiting.lines.size(), 3);
    const db::RecordSet lines = linesOfOrder(waiting.lines, first);
    ASSERT_EQ(lines.size(), 2);
    // 3 × 90 = 270, with VAT 20: 3 × 108 = 324; 1 × 45.50, with VAT 10: 50.05.
    EXPECT_EQ(lines.row(0).toDouble(s("nettutar")), 270.0);
    EXPECT_EQ(lines.row(0).toDouble(s("kdvnettutar")), 324.0);
    EXPECT_EQ(lines.row(1).toDouble(s("net_fiat")), 45.5);
    EXPECT_DOUBLE_EQ(lines.row(1).toDouble(s("kdvnettutar")), 50.05);
    EXPECT_EQ(lines.row(0).text(s("stok_adi")), s("YAĞ FİLTRESİ"));

    // The transferred list holds only the "E" order, and its line keeps the kayit_id P01 that the
    // order helper wrote.
    const OrderListData transferred =
        loadOrderList(asCustomer(), kCustomer, OrderListKind::Transferred);
    EXPECT_EQ(column(transferred.orders, "siparis_no"), QStringList{QString::number(sent)});
    EXPECT_EQ(column(transferred.lines, "KAYIT_ID"), QStringList{s("P01")});

    // A customer with no waiting orders: an empty list and no lines query.
    detailCalls = 0;
    const OrderListData none = loadOrderList(asCustomer(kThird), kThird, OrderListKind::Waiting);
    EXPECT_TRUE(none.orders.isEmpty());
    EXPECT_FALSE(none.linesLoaded);
    EXPECT_EQ(detailCalls, 0);
}

// With no answer queued, copying asks its question once, reports NotConfirmed, shows no message
// and leaves the basket empty.
TEST_P(TrackingTest, CopyingAnOrderAsksFirstAndAlwaysConfirmsOnEvet) {
    const int no = order(kCustomer, "E", {{"P-100", 3, 90, 20}, {"P-200", 6, 200, 20}});
    // "Hayır": nothing.
    EXPECT_EQ(copyOrderToBasket(asCustomer(), customerUser(), interaction, no),
              CopyOrderEnd::NotConfirmed);
    EXPECT_EQ(interaction.questions,
              QStringList{s("Siparişin içeriğini sepete tekrar eklensin mi?")});
    EXPECT_TRUE(interaction.messages.isEmpty());
    EXPECT_TRUE(basketOf(kCustomer).isEmpty());

    // "Evet" on an empty list still tells the lines were added.
    interaction.answers.enqueue(true);
    // With no order number but a yes, the call still returns Copied and shows the success message
    // while adding nothing.
    EXPECT_EQ(copyOrderToBasket(asCustomer(), customerUser(), interaction, std::nullopt),
              CopyOrderEnd::Copied);
    EXPECT_EQ(interaction.messages.last(),
              (ScriptedInteraction::Message{MessageKind::Positive,
                                            s("Siparişin tüm kalemleri sepete eklendi")}));
    EXPECT_TRUE(basketOf(kCustomer).isEmpty());

    // "Evet" on an order: its lines with the owner columns; a product in the basket merges.
    addLine({kCustomer, s("P-200"), 1, s("H"), QString(), 3});
    interaction.answers.enqueue(true);
    EXPECT_EQ(copyOrderToBasket(asRepresentative(), representative(), interaction, no),
              CopyOrderEnd::Copied);
    EXPECT_EQ(basketOf(kCustomer), (QStringList{s("P-100:3"), s("P-200:7")}));
    for (const db::Row line :
         db->query(s("SELECT plasiyermi, plasiyer_kodu, terminal_no, kayit_id, cep_isk, "
                     "OZELFIYAT FROM tb_sepet WHERE cari_kodu = :C"),
                   {{s("C"), kCustomer}})) {
        EXPECT_EQ(line.text(s("plasiyermi")), s("E"));
        EXPECT_EQ(line.text(s("plasiyer_kodu")), s("P01"));
        EXPECT_EQ(line.toInt(s("terminal_no")), 1);
        EXPECT_EQ(line.text(s("kayit_id")), s("P01"));
        EXPECT_EQ(line.toDouble(s("cep_isk")), 0.0);
        EXPECT_EQ(line.toDouble(s("OZELFIYAT")), 0.0);
    }
}

// Calls the procedure directly with explicit owner columns; ADET reports how many lines were
// written. The note 'acil' comes from the order line, and the owner values are the ones passed in,
// not the order's own P01.
TEST_P(TrackingTest, SiparisToSepetWritesTheGivenOwnerColumns) {
    const int no = order(kOther, "H", {{"P-300", 2, 45.5, 10}});
    const db::ProcResult r =
        asCustomer(kOther).call(s("ap_SiparisToSepet"), {{s("SIPNO"), no},
                                                         {s("PLASIYERMI"), s("H")},
                                                         {s("PLASIYERKODU"), QString()},
                                                         {s("TERMINALNO"), 4},
                                                         {s("KAYITID"), kOther}});
    EXPECT_EQ(r.outValue(s("ADET")).toInt(), 1);
    const db::Row line = db->query(s("SELECT cari_kodu, stok_kodu, miktar, plasiyermi, "
                                     "plasiyer_kodu, terminal_no, kayit_id, sp_not FROM tb_sepet"))
                             .row(0);
    EXPECT_EQ(line.text(s("cari_kodu")), kOther);
    EXPECT_EQ(line.toDouble(s("miktar")), 2.0);
    EXPECT_EQ(line.text(s("plasiyermi")), s("H"));
    EXPECT_EQ(line.text(s("plasiyer_kodu")), QString());
    EXPECT_EQ(line.toInt(s("terminal_no")), 4);
    EXPECT_EQ(line.text(s("kayit_id")), kOther);
    EXPECT_EQ(line.text(s("sp_not")), s("acil"));
    // An unknown order writes nothing.
    EXPECT_EQ(asCustomer(kOther)
                  .call(s("ap_SiparisToSepet"), {{s("SIPNO"), no + 100},
                                                 {s("PLASIYERMI"), s("H")},
                                                 {s("PLASIYERKODU"), QString()},
                                                 {s("TERMINALNO"), 4},
                                                 {s("KAYITID"), kOther}})
                  .outValue(s("ADET"))
                  .toInt(),
              0);
}

// Each line inserts one ERP order row. STHAR_GCMIK holds the ordered quantity and FIRMA_DOVTUT the
// delivered one, and the customer code goes into both STHAR_ACIKLAMA and STHAR_CARIKOD.
// STRA_SIPKONT increases with every call, so each row gets its own number.
TEST_P(TrackingTest, BalancesAreTheOpenRestOfTheCustomersErpOrderLinesInTheRange) {
    int sipkont = 0;
    const auto line = [this, &sipkont](const char* fisno, const char* stok, const char* cari,
                                       double ordered, double delivered, const char* state,
                                       const QDate& date, double net = 10) {
        db->exec(s("INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STRA_SIPKONT, "
                   "STHAR_GCKOD, STHAR_HTUR, STHAR_TARIH, STHAR_GCMIK, FIRMA_DOVTUT, STHAR_NF, "
                   "STHAR_ACIKLAMA, STHAR_CARIKOD) VALUES (:S, :F, '6', :K, 'C', :H, :D, :G, :T, "
                   ":N, :C, :C)"),
                 {{s("S"), s(stok)},
                  {s("K"), ++sipkont},
                  {s("F"), s(fisno)},
                  {s("H"), s(state)},
                  {s("D"), date},
                  {s("G"), ordered},
                  {s("T"), delivered},
                  {s("N"), net},
                  {s("C"), s(cari)}});
    };
    const QDate day(2024, 5, 10);
    line("SIP1", "P-100", "120.01.001", 10, 4, "H", day, 12.345);     // open 6
    line("SIP1", "P-200", "120.01.001", 5, 5, "H", day);              // delivered
    line("SIP2", "P-300", "120.01.001", 3, 0, "K", day);              // closed
    line("SIP3", "P-300", "120.01.001", 8, 1, "H", day.addYears(-3)); // before the range
    line("SIP4", "P-100", "120.01.002", 9, 0, "H", day);              // another customer
    line("SIP5", "P-200", "120.01.001", 7, 2, "H", day.addDays(1));   // cancellation requested
    line("SIP6", "P-300", "120.01.001", 2, 0, "H", day.addDays(2));   // open 2
    // An 'IPTAL' request in state 'A' for SIP5's P-200 keeps that line out of the balances, even
    // though 5 of it is still open.
    db->exec(s("INSERT INTO TB_SIPARISBAKIYEISLEM (cari_kod, islem_tarih, stok_kodu, siparis_no, "
               "kalan_miktar, islem, durum) VALUES (:C, :D, 'P-200', 'SIP5', 5, 'IPTAL', 'A')"),
             {{s("C"), kCustomer}, {s("D"), day}});

    const QDate today(2024, 7, 1);
    // The default range runs from the first day of the previous year to the last day of the
    // current year. SIP3, dated three years back, therefore falls outside it, while SIP1 and SIP6
    // fall inside.
    EXPECT_EQ(defaultBalanceStart(today), QDate(2023, 1, 1));
    EXPECT_EQ(defaultBalanceEnd(today), QDate(2024, 12, 31));
    const db::RecordSet rows = loadOrderBalances(
        asCustomer(), kCustomer, defaultBalanceStart(today), defaultBalanceEnd(today));
    // Of the seven lines only the partly delivered SIP1 and the undelivered SIP6 stay. Fully
    // delivered, closed ("K"), out-of-range, other-customer and cancellation-requested lines are
    // all dropped.
    ASSERT_EQ(column(rows, "FISNO"), (QStringList{s("SIP1"), s("SIP6")}));
    const db::Row first = rows.row(0);
    EXPECT_EQ(first.date(s("sthar_tarih")), day);
    EXPECT_EQ(first.toDouble(s("STHAR_GCMIK")), 10.0);
    EXPECT_EQ(first.toDouble(s("TESLIMMIK")), 4.0);
    EXPECT_EQ(first.toDouble(s("KALANMIK")), 6.0);
    EXPECT_DOUBLE_EQ(first.toDouble(s("NETTUTAR")), 74.07); // 6 × 12.345 to the kuruş
    EXPECT_EQ(first.text(s("stok_durum")), s("1VAR"));
    EXPECT_EQ(first.text(s("stok_adi")), s("YAĞ FİLTRESİ"));
    // P-100 belongs to no equivalence group in this fixture, so it has no equivalent flag and no
    // equivalent code.
    EXPECT_EQ(first.toInt(s("muadil")), 0);
    EXPECT_EQ(first.text(s("muadil_kod")), QString());
}

INSTANTIATE_TEST_SUITE_P(Backends, TrackingTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
