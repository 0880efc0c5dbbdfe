// Equivalence groups on the small catalogue: the equivalents dialog's list (ap_MuadilStok) and its
// add path into the basket, the in-stock equivalents of a product, the maintenance list
// (ap_HizliStok) and the group changes, also with two office users creating groups at once.
#include "catalogue/CatalogueTestSite.h"

#include "equivalents/EquivalenceGroups.h"
#include "equivalents/Equivalents.h"
#include "shell/ProgramUser.h"
#include "site/schema/ClientAccess.h"
#include "support/ScriptedInteraction.h"

#include <QSet>
#include <thread>

using namespace trelvanto;
using namespace trelvanto::equivalents;
using namespace trelvanto::catalogue_test;

namespace {

// Each test starts as a non-representative customer user on terminal 3, signed to kCustomer.
class EquivalentsTest : public CatalogueSiteTest {
protected:
    void SetUp() override {
        CatalogueSiteTest::SetUp();
        user.KullaniciTipi = shell::kCustomerUser;
        user.Plasiyermi = QStringLiteral("H");
        user.CariKodu = kCustomer;
        user.TerninalNo = 3;
    }

    // Reads a card's MUADILID, its equivalence group number. 0 means the card is in no group, as
    // the removal checks show.
    int groupOf(const QString& code) {
        return db
            ->scalar(QStringLiteral("SELECT MUADILID FROM TB_STOKSABIT WHERE STOK_KODU = :K"),
                     {{QStringLiteral("K"), code}})
            .toInt();
    }

    // Adds a card with price 40 and BR1_PAYDA 4, in the given group (0 for none). BR1_PAYDA is the
    // minimum whose multiples the basket expects.
    void addCard(const QString& code, int group, const QString& brand = QStringLiteral("MANN")) {
        db->exec(QStringLiteral("INSERT INTO TB_STOKSABIT (STOK_KODU, STOK_ADI, MARKA, "
                                "SATIS_FIAT1, MUADILID, BR1_PAYDA) VALUES (:K, 'YEDEK FİLTRE', "
                                ":M, 40, :G, 4)"),
                 {{QStringLiteral("K"), code},
                  {QStringLiteral("M"), brand},
                  {QStringLiteral("G"), group}});
    }

    // The basket columns that the tests compare. The defaulted == compares all five fields.
    struct BasketRow {
        double miktar;
        double cepIsk;
        QString spNot;
        double ozelFiyat;
        QString kayitId;
        bool operator==(const BasketRow&) const = default;
    };
    // Returns every basket row of kCustomer for one code, so a duplicate line would show up as two
    // entries.
    QList<BasketRow> basketOf(const QString& code) {
        QList<BasketRow> rows;
        for (const db::Row r :
             db->query(QStringLiteral("SELECT miktar, cep_isk, sp_not, OZELFIYAT, kayit_id FROM "
                                      "tb_sepet WHERE cari_kodu = :C AND stok_kodu = :K"),
                       {{QStringLiteral("C"), kCustomer}, {QStringLiteral("K"), code}}))
            rows.append({r.toDouble(QStringLiteral("miktar")),
                         r.toDouble(QStringLiteral("cep_isk")), r.text(QStringLiteral("sp_not")),
                         r.toDouble(QStringLiteral("OZELFIYAT")),
                         r.text(QStringLiteral("kayit_id"))});
        return rows;
    }

    shell::TProgramUser user;
    ScriptedInteraction interaction;
};

// Collects STOK_KODU from each row, in row order.
QStringList codes(const db::RecordSet& rows) {
    QStringList out;
    for (const db::Row row : rows)
        out.append(row.text(QStringLiteral("STOK_KODU")));
    return out;
}

TEST_P(EquivalentsTest, TheGroupIsListedWithTheCustomersPricesAndStates) {
    const db::RecordSet group =
        equivalentStocks(customerSite(), kCustomer, QStringLiteral("7"), false);
    // The column list and its order are checked exactly, so the dialog's grid can rely on these
    // names.
    EXPECT_EQ(group.columns(),
              QStringLiteral("IMG STOK_KODU STOK_ADI MARKA URETICI_KODU br1_payda br2_payda "
                             "STOKICON STOK_DURUM STOK_DURUM1 STOK_DURUM2 STOK_BAKIYE "
                             "STOK_BAKIYE1 STOK_BAKIYE2 NETMALIYET KDVNETMALIYET")
                  .split(u' '));
    // Group 7 holds kAbc and kFlt, in that order.
    ASSERT_EQ(codes(group), (QStringList{kAbc, kFlt}));
    // The same prices and states as the catalogue search gives the customer.
    const db::RecordSet liste =
        customerSite()
            .call(QStringLiteral("ap_Liste"), with({{"MUADIL", QStringLiteral("7")}}))
            .rows;
    for (int r = 0; r < 2; ++r) {
        const db::Row mine = group.row(r);
        const db::Row theirs = liste.row(r);
        EXPECT_EQ(mine.toDouble(QStringLiteral("NETMALIYET")),
                  theirs.toDouble(QStringLiteral("netmaliyet")));
        EXPECT_EQ(mine.toDouble(QStringLiteral("KDVNETMALIYET")),
                  theirs.toDouble(QStringLiteral("KDVNETMALIYET")));
        EXPECT_EQ(mine.text(QStringLiteral("STOK_DURUM")),
                  theirs.text(QStringLiteral("stok_durum")));
        EXPECT_EQ(mine.text(QStringLiteral("STOKICON")), theirs.text(QStringLiteral("STOKICON")));
    }
    // The first row (kAbc) has IMG 1, a second-unit divisor of 10, a balance of 8 and its own
    // brand.
    const db::Row abc = group.row(0);
    EXPECT_EQ(abc.value(QStringLiteral("IMG")), QVariant(1));
    EXPECT_EQ(abc.value(QStringLiteral("br2_payda")), QVariant(10));
    EXPECT_EQ(abc.toDouble(QStringLiteral("STOK_BAKIYE")), 8);
    EXPECT_EQ(abc.text(QStringLiteral("MARKA")), QStringLiteral("BOSCH"));

    // A key that names no group lists nothing (never the whole catalogue).
    for (const QString& key :
         {QString(), QStringLiteral("0"), QStringLiteral("7 OR 1=1"), QStringLiteral("99")})
        EXPECT_TRUE(equivalentStocks(customerSite(), kCustomer, key, false).isEmpty())
            << key.toStdString();
}

TEST_P(EquivalentsTest, InStockEquivalentsLeaveOutTheProductAndWhatIsNotInStock) {
    // FLT-901 joins group 7 with 3 received and none issued in warehouse 1, so it has stock.
    addCard(QStringLiteral("FLT-901"), 7);
    db->exec(QStringLiteral("INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK, "
                            "TOP_CIKIS_MIK) VALUES ('FLT-901', 1, 3, 0)"));
    const struct {
        QString product;
        QStringList expected;
    } cases[] = {
        {kFlt, {kAbc, QStringLiteral("FLT-901")}},
        {kAbc, {QStringLiteral("FLT-901")}}, // FLT-900 has no stock
        {QStringLiteral("BLT-77"), {}},      // alone in its group
        {kSft, {}},                          // in no group
        {QStringLiteral("YOK-1"), {}},       // unknown
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(inStockEquivalents(customerSite(), c.product, kCustomer, false)),
                  c.expected)
            << c.product.toStdString();
}

// The cases set these rules. A minimum of zero or below accepts any quantity. A quantity of 0 is
// accepted. 6 against a minimum of 4 is refused while 8 is accepted. With a fractional minimum of
// 1.5, 3 is refused while 4 is accepted, and 2.5 against 3 is accepted.
TEST_P(EquivalentsTest, TheQuantityMustBeAMultipleOfTheMinimum) {
    const struct {
        double quantity;
        double minimum;
        bool accepted;
    } cases[] = {{6, 4, false}, {8, 4, true},    {0, 4, true},   {4, 4, true},  {7, 0, true},
                 {7, -1, true}, {3, 1.5, false}, {4, 1.5, true}, {2.5, 3, true}};
    for (const auto& c : cases)
        EXPECT_EQ(isMultipleOfMinimum(c.quantity, c.minimum), c.accepted)
            << c.quantity << " / " << c.minimum;
}

TEST_P(EquivalentsTest, AddingRefusesOffMultiplesAndNothingBelowOne) {
    const QString code = QStringLiteral("FLT-901");
    addCard(code, 7);
    // 6 is not a multiple of 4, so the add stops with exactly this caution message.
    EXPECT_EQ(addToBasket(customerSite(), user, interaction, code, 6, 4), AddEnd::NotMultiple);
    EXPECT_EQ(interaction.messages,
              (QList<ScriptedInteraction::Message>{
                  {MessageKind::Caution,
                   QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda")}}));
    // isMultipleOfMinimum accepts 0, but adding 0 still stops with BelowOne. No message is added,
    // and the basket stays empty.
    EXPECT_EQ(addToBasket(customerSite(), user, interaction, code, 0, 4), AddEnd::BelowOne);
    EXPECT_EQ(interaction.messages.size(), 1) << "below one stops without a message";
    EXPECT_TRUE(basketOf(code).isEmpty());

    // A valid quantity inserts one line with no discount, no note and no special price. Its record
    // id is the customer code.
    EXPECT_EQ(addToBasket(customerSite(), user, interaction, code, 8, 4), AddEnd::Inserted);
    EXPECT_EQ(basketOf(code), (QList<BasketRow>{{8, 0, QString(), 0, kCustomer}}));
}

TEST_P(EquivalentsTest, AnEquivalentInTheBasketTakesTheNewQuantityAndKeepsItsTerms) {
    // The existing kAbc line is given its own discount, note, special price, record id and
    // representative flag. The add below must keep the first three.
    db->exec(QStringLiteral("UPDATE tb_sepet SET miktar = 5, cep_isk = 3, sp_not = 'acil', "
                            "OZELFIYAT = 12.5, kayit_id = 'P09', plasiyermi = 'E' WHERE "
                            "stok_kodu = :K"),
             {{QStringLiteral("K"), kAbc}});
    // A representative enters 8 for the customer: 8, not 13; the line passes to him.
    user.Plasiyermi = QStringLiteral("E");
    user.PlasiyerKodu = QStringLiteral("P01");
    // The add goes through the representative site with a minimum of 1 and updates the line
    // instead of inserting a second one.
    EXPECT_EQ(addToBasket(representativeSite(), user, interaction, kAbc, 8, 1), AddEnd::Updated);
    // Only the quantity and the record id change: 8 replaces 5, and the record id becomes the
    // representative's code "P01".
    EXPECT_EQ(basketOf(kAbc),
              (QList<BasketRow>{{8, 3, QStringLiteral("acil"), 12.5, QStringLiteral("P01")}}));
}

TEST_P(EquivalentsTest, TheMaintenanceListFindsByTextBrandAndGroup) {
    // Extra card fields from TBLSTSABITEK are joined into the maintenance list by stock code.
    db->exec(QStringLiteral("INSERT INTO TBLSTSABITEK (STOK_KODU, KULL1S, KULL8S) VALUES "
                            "('FLT-900', 'RAF-9', 'K8')"));
    const db::RecordSet group = hizliStok(officeSite(), QString(), QString(), QStringLiteral("7"));
    ASSERT_EQ(codes(group), (QStringList{kAbc, kFlt}));
    const db::Row flt = group.row(1);
    // The second row (kFlt) shows its group as MUADIL_KOD, its first sales price as SATIS1, the
    // joined extra fields and its manufacturer code.
    EXPECT_EQ(flt.value(QStringLiteral("MUADIL_KOD")), QVariant(7));
    EXPECT_EQ(flt.toDouble(QStringLiteral("SATIS1")), 200);
    EXPECT_EQ(flt.text(QStringLiteral("KULL1S")), QStringLiteral("RAF-9"));
    EXPECT_EQ(flt.text(QStringLiteral("KULL8S")), QStringLiteral("K8"));
    EXPECT_EQ(flt.text(QStringLiteral("URETICI_KODU")), QStringLiteral("C 2433"));

    // The cases set these rules. No filter lists every card. Text matching ignores letter case
    // ("filtre" and "FILTRE"). The brand and text filters combine. A group number narrows the list
    // to that group. A group key that is not a number, here one containing a quote, lists nothing.
    const struct {
        QString metin, marka, muadil;
        QStringList expected;
    } cases[] = {
        {QString(), QString(), QString(), kAll},
        {QStringLiteral("filtre"), QString(), QString(), {kAbc, kFlt}},
        {QString(), QStringLiteral("BOSCH"), QString(), {kAbc, QStringLiteral("BLT-77")}},
        {QStringLiteral("FILTRE"), QStringLiteral("MANN"), QString(), {kFlt}},
        {QString(), QString(), QStringLiteral("9"), {QStringLiteral("BLT-77")}},
        {QString(), QString(), QStringLiteral("X'"), {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(hizliStok(officeSite(), c.metin, c.marka, c.muadil)), c.expected)
            << c.metin.toStdString() << "|" << c.marka.toStdString() << "|"
            << c.muadil.toStdString();
}

TEST_P(EquivalentsTest, ChosenCardsMoveIntoANewGroupAndTheOldGroupKeepsItsOthers) {
    addCard(QStringLiteral("FLT-901"), 7);
    // Two of the three share group 7; the highest group is 9.
    EXPECT_EQ(makeEquivalent(officeSite(), {kAbc, kFlt, kSft}), 10);
    EXPECT_EQ(groupOf(kAbc), 10);
    EXPECT_EQ(groupOf(kFlt), 10);
    EXPECT_EQ(groupOf(kSft), 10);
    // FLT-901 was not chosen, so it stays in group 7. Moving two of group 7's cards does not touch
    // it.
    EXPECT_EQ(groupOf(QStringLiteral("FLT-901")), 7);
    EXPECT_EQ(groupOf(QStringLiteral("BLT-77")), 9);
    // An empty selection returns 0 and changes no card.
    EXPECT_EQ(makeEquivalent(officeSite(), {}), 0);
    EXPECT_EQ(codes(equivalentStocks(customerSite(), kCustomer, QStringLiteral("10"), false)),
              (QStringList{kAbc, kFlt, kSft}));

    // Removed cards go back to group 0. The card that was not chosen (kAbc) stays in group 10.
    removeFromEquivalents(officeSite(), {kFlt, kSft});
    EXPECT_EQ(groupOf(kFlt), 0);
    EXPECT_EQ(groupOf(kSft), 0);
    EXPECT_EQ(groupOf(kAbc), 10);
    // The highest number is reused only when it was left empty.
    removeFromEquivalents(officeSite(), {kAbc});
    // Once kAbc leaves, no card uses 10, so the highest number in use is 9 again and the next
    // group is 10.
    EXPECT_EQ(makeEquivalent(officeSite(), {kFlt}), 10);
}

TEST_P(EquivalentsTest, TwoUsersCreatingGroupsAtOnceGetDifferentNumbers) {
    constexpr int kUsers = 3;
    constexpr int kCards = 60;
    // Sixty cards start in no group, so each makeEquivalent call below creates one new group.
    for (int i = 0; i < kCards; ++i)
        addCard(QStringLiteral("C-%1").arg(i), 0);
    // The office's sign-in: each user's thread opens its own connection under the workstations'
    // role and takes over the sign-in's session.
    db::Database& office = officeSite();
    // attachClientAs returns the office sign-in's session. Each thread attaches its own connection
    // to that same session.
    const QString session = attachClientAs(*db, office, {ClientIdentity::Office, QString()});
    const db::ConnectionSettings settings = office.settings();
    // Each thread writes only its own slot in `numbers` and `failures`, so the shared vectors need
    // no lock. Both are sized before the threads start, so they never reallocate.
    std::vector<std::vector<int>> numbers(kUsers);
    std::vector<std::string> failures(kUsers);
    std::vector<std::thread> users;
    for (int u = 0; u < kUsers; ++u) {
        // The thread index `u` is captured by value so each thread keeps its own. Everything else
        // is captured by reference and outlives the threads, because they are joined below.
        users.emplace_back([&, u] {
            try {
                auto conn = db::Database::open(settings, site::siteProcedures());
                // A failed attach is thrown as a DbError, so it is recorded in `failures` like any
                // other error.
                if (!site::attachSession(*conn, session))
                    throw db::DbError(QStringLiteral("oturum bağlanamadı"));
                // Thread u takes cards u, u+3, u+6, and so on. With 3 threads and 60 cards each
                // thread makes 20 groups, and no card is taken twice.
                for (int i = u; i < kCards; i += kUsers)
                    numbers[u].push_back(makeEquivalent(*conn, {QStringLiteral("C-%1").arg(i)}));
            } catch (const std::exception& e) {
                failures[u] = e.what();
            }
        });
    }
    for (std::thread& t : users)
        t.join();
    // Every failure string must still be empty, which means no thread threw.
    EXPECT_EQ(failures, (std::vector<std::string>(kUsers)));
    QSet<int> distinct;
    for (const auto& list : numbers)
        for (int n : list)
            distinct.insert(n);
    // Sixty calls must give sixty different numbers. A number handed to two threads would leave
    // fewer than 60 in the set.
    EXPECT_EQ(distinct.size(), kCards);
    // Every card ended in a group of its own.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(DISTINCT MUADILID) FROM TB_STOKSABIT "
                                        "WHERE STOK_KODU LIKE 'C-%'"))
                  .toInt(),
              kCards);
}

// The suite runs once for each backend returned by testBackends().
INSTANTIATE_TEST_SUITE_P(Backends, EquivalentsTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
