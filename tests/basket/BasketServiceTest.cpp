// The basket page's logic against a real site: totals through the page's refresh, "Tümünü Seç"
// per scope, deleting a line and the basket with their questions, the check before closing,
// moving ticked lines to another customer, the open-basket lookups and the order balance put
// into the basket.
#include "BasketFixture.h"
#include "basket/Basket.h"
#include "basket/BasketTransfer.h"
#include "basket/OpenBaskets.h"
#include "basket/OrderBalanceToBasket.h"
#include "lookup/LookupSearch.h"
#include "support/FixedClock.h"

using namespace trelvanto;
using namespace trelvanto::basket;
using namespace trelvanto::basket_test;

namespace {

// Fixture for the basket tests, run once per backend from testBackends(). It adds helpers to seed
// unticked lines, read back the ticked codes, script the answers to questions, and a
// representative user `rep` who acts in most tests.
class BasketServiceTest : public BasketSiteTest {
protected:
    // Unticked lines of the customer: two by representative P01, one by the customer, one by
    // representative P02; and one of another customer.
    void seedUnticked() {
        // Lines marked "E" with a representative code count as that representative's own lines
        // under BasketScope::User. The "H" line with no code is the customer's, which is why the
        // customer user in the first test ticks only P-200.
        addLine({kCustomer, QStringLiteral("P-100"), 2, QStringLiteral("E"), QStringLiteral("P01"),
                 1, 0});
        addLine({kCustomer, QStringLiteral("P-300"), 4, QStringLiteral("E"), QStringLiteral("P01"),
                 1, 0});
        addLine({kCustomer, QStringLiteral("P-200"), 3, QStringLiteral("H"), QString(), 3, 0});
        addLine({kCustomer, QStringLiteral("P-MIN0"), 5, QStringLiteral("E"), QStringLiteral("P02"),
                 1, 0});
        // This line sits in kOther's basket, so tests can check that acting on kCustomer leaves it
        // alone. It is also the line that P-100 merges into when moved, turning quantity 7 into 9.
        addLine(
            {kOther, QStringLiteral("P-100"), 7, QStringLiteral("E"), QStringLiteral("P01"), 1, 0});
    }

    // Codes of the ticked lines of a customer.
    QStringList ticked(const QString& cari = kCustomer) {
        QStringList out;
        // Ordering by stok_kodu makes the result comparable with the sorted QStringList literals
        // in the tests.
        for (const db::Row row :
             db->query(QStringLiteral("SELECT stok_kodu FROM tb_sepet WHERE cari_kodu = :C AND "
                                      "sp_onay = 1 ORDER BY stok_kodu"),
                       {{QStringLiteral("C"), cari}}))
            out.append(row.text(QStringLiteral("stok_kodu")));
        return out;
    }

    // Queues the answers to the next questions.
    template <class... B> void answer(B... answers) {
        // The pack expands into an initializer list of bool, so each argument must convert to
        // bool. The answers are queued in call order, so the first one answers the next question
        // asked.
        for (bool a : {answers...})
            interaction.answers.enqueue(a);
    }

    // Its restriction is checked as plasiyer_kodu='P01' later, so "P01's lines" in the comments
    // are this user's lines.
    shell::TProgramUser rep = representative();
};

TEST_P(BasketServiceTest, TickAllFollowsTheScopeAndTheTotalsFollowTheTicks) {
    seedUnticked();
    Basket basket(as(rep), rep, interaction);
    // Nothing is ticked yet, so totals are all zero even though four lines are shown: totals count
    // only ticked lines.
    EXPECT_EQ(basket.open(BasketScope::All).totals, BasketTotals{});
    EXPECT_EQ(basket.tickAll(true, BasketScope::User, 0), 0); // nothing shown: nothing happens
    EXPECT_TRUE(ticked().isEmpty());

    // The last argument is how many rows are shown, and the result is how many got ticked. In User
    // scope only rep's two P01 lines qualify.
    EXPECT_EQ(basket.tickAll(true, BasketScope::User, 2), 2);
    EXPECT_EQ(ticked(), (QStringList{"P-100", "P-300"}));
    // P-100: 2 × 100, net 90, VAT 20; P-300: 4 × 50, VAT 10.
    const BasketContents own = basket.open(BasketScope::User);
    EXPECT_EQ(own.rows.size(), 2);
    // Gross is 2×100 + 4×50 = 400. The 20 of discount on P-100 (2×(100−90)) gives araToplam 380.
    // VAT is 20% of 180 = 36 plus 10% of 200 = 20, the 56 that genelToplam adds: 380 + 56 = 436.
    EXPECT_EQ(own.totals, (BasketTotals{400, 20, 20, 56}));
    EXPECT_DOUBLE_EQ(own.totals.araToplam(), 380);
    EXPECT_DOUBLE_EQ(own.totals.genelToplam(), 436);
    // The whole basket shows every line but counts the same two.
    const BasketContents all = basket.open(BasketScope::All);
    EXPECT_EQ(all.rows.size(), 4);
    EXPECT_EQ(all.totals, own.totals);

    basket.tickAll(true, BasketScope::All, 4);
    EXPECT_EQ(ticked(), (QStringList{"P-100", "P-200", "P-300", "P-MIN0"}));
    EXPECT_TRUE(ticked(kOther).isEmpty()); // another customer's basket is never touched
    // Unticking in User scope clears only P01's lines. P-200 (the customer's) and P-MIN0 (P02's)
    // stay ticked from the whole-basket tick.
    basket.tickAll(false, BasketScope::User, 4);
    EXPECT_EQ(ticked(), (QStringList{"P-200", "P-MIN0"}));

    // One tick posted by key.
    const int key = db->scalar(QStringLiteral("SELECT inckeyno FROM tb_sepet WHERE cari_kodu = "
                                              ":C AND stok_kodu = 'P-300'"),
                               {{QStringLiteral("C"), kCustomer}})
                        .toInt();
    // postTick works on one row key regardless of scope.
    basket.postTick(key, true);
    EXPECT_EQ(ticked(), (QStringList{"P-200", "P-300", "P-MIN0"}));
    // The customer's own basket: the line he wrote from his terminal.
    const shell::TProgramUser customer = customerUser();
    Basket byCustomer(as(customer), customer, interaction);
    // Clearing first means the following count shows only what the customer's User scope ticks:
    // the single "H" line.
    byCustomer.tickAll(false, BasketScope::All, 4);
    EXPECT_EQ(byCustomer.tickAll(true, BasketScope::User, 4), 1);
    EXPECT_EQ(ticked(), QStringList{QStringLiteral("P-200")});

    EXPECT_EQ(tickAllCaption(true), QStringLiteral("Tümünü Seç"));
    EXPECT_EQ(tickAllCaption(false), QStringLiteral("Tümünü Boşalt"));
}

TEST_P(BasketServiceTest, DeletingAsksAndHonoursTheScope) {
    seedUnticked();
    Basket basket(as(rep), rep, interaction);
    const int key = db->scalar(QStringLiteral("SELECT inckeyno FROM tb_sepet WHERE cari_kodu = "
                                              ":C AND stok_kodu = 'P-100'"),
                               {{QStringLiteral("C"), kCustomer}})
                        .toInt();
    // The first answer refuses and the second confirms. Both calls ask the same question, and only
    // the confirmed one removes P-100.
    answer(false, true);
    EXPECT_FALSE(basket.satirSil(key));
    EXPECT_TRUE(basket.satirSil(key));
    EXPECT_EQ(interaction.questions,
              (QStringList{"Satır silinecek eminmisiniz...", "Satır silinecek eminmisiniz..."}));
    EXPECT_EQ(basketOf(kCustomer), (QStringList{"P-200:3", "P-300:4", "P-MIN0:5"}));

    // A fresh interaction empties the recorded questions, so the next check can see that no
    // question was asked.
    interaction = ScriptedInteraction{};
    EXPECT_FALSE(basket.tumSepetiSil(BasketScope::User, 0)); // empty: no question
    EXPECT_TRUE(interaction.questions.isEmpty());
    answer(false, true);
    // Refusing keeps all three lines. After confirming, the User scope deletes only rep's P-300.
    EXPECT_FALSE(basket.tumSepetiSil(BasketScope::User, 3));
    EXPECT_EQ(basketOf(kCustomer).size(), 3);
    EXPECT_TRUE(basket.tumSepetiSil(BasketScope::User, 3));
    EXPECT_EQ(interaction.questions.last(), QStringLiteral("Sepet silinecektir,Eminmisiniz?"));
    // Only P01's own line went; the customer's and P02's lines stay, unticked as they were.
    EXPECT_EQ(basketOf(kCustomer), (QStringList{"P-200:3", "P-MIN0:5"}));

    answer(true);
    // The whole-basket delete takes the customer's remaining lines, ticked or not, while kOther's
    // basket stays as it was.
    EXPECT_TRUE(basket.tumSepetiSil(BasketScope::All, 2));
    EXPECT_TRUE(basketOf(kCustomer).isEmpty());
    EXPECT_EQ(basketOf(kOther), QStringList{QStringLiteral("P-100:7")});
}

TEST_P(BasketServiceTest, CloseCheckLooksAtTheWholeBasket) {
    Basket basket(as(rep), rep, interaction);
    EXPECT_FALSE(basket.hasItems());
    // A line by someone else is an item too: the check looks at the whole basket.
    addLine({kCustomer, QStringLiteral("P-200"), 3, QStringLiteral("H"), QString(), 3, 0});
    // The User view for rep is empty because the line was written by the customer, yet hasItems()
    // still reports it.
    EXPECT_TRUE(basket.open(BasketScope::User).rows.isEmpty());
    EXPECT_TRUE(basket.hasItems());
}

// One transfer attempt: a trace name, the target code, the answers queued for its question, and
// the expected end.
struct TransferCase {
    const char* name;
    QString code;
    QList<bool> answers;
    BasketTransfer::End end;
};

TEST_P(BasketServiceTest, MovingTickedLinesToAnotherCustomer) {
    seedUnticked();
    // Ticks every seeded line except P-300, including kOther's P-100, so the tests can check that
    // only the current customer's ticked lines move.
    db->exec(QStringLiteral("UPDATE tb_sepet SET sp_onay = 1 WHERE stok_kodu <> 'P-300'"));
    BasketTransfer transfer(as(rep), rep, interaction, BasketScope::User);
    EXPECT_EQ(transfer.currentCode(), kCustomer);
    EXPECT_EQ(transfer.currentName(), QStringLiteral("Ünlü Oto"));
    EXPECT_EQ(transfer.customerName(kOther), QStringLiteral("Kara Ticaret"));
    EXPECT_EQ(transfer.customerName(kThird), std::nullopt); // another representative's customer
    EXPECT_EQ(transfer.customerName(QStringLiteral("  ")), std::nullopt);
    EXPECT_EQ(transfer.lookupRestrictions(), rep.PlasiyerCariKisit);

    const QString refused = QStringLiteral("Yeni cari Kod girmelisiniz.");
    // The four refusals queue no answers and all end with the same message. The declined case
    // answers false, ends NotConfirmed, and leaves no message.
    const TransferCase cases[] = {
        {"empty code", QString(), {}, BasketTransfer::End::Refused},
        {"same customer", kCustomer, {}, BasketTransfer::End::Refused},
        {"no such customer", QStringLiteral("999"), {}, BasketTransfer::End::Refused},
        {"not his customer", kThird, {}, BasketTransfer::End::Refused},
        {"Hayır", kOther, {false}, BasketTransfer::End::NotConfirmed},
    };
    for (const TransferCase& c : cases) {
        SCOPED_TRACE(c.name);
        interaction = ScriptedInteraction{};
        for (bool answer : c.answers)
            interaction.answers.enqueue(answer);
        EXPECT_EQ(transfer.degistir(c.code), c.end);
        EXPECT_EQ(interaction.lastMessage(),
                  c.end == BasketTransfer::End::Refused ? refused : QString());
        // Whatever the end, the target basket still holds only its own P-100 with quantity 7.
        EXPECT_EQ(basketOf(kOther), QStringList{QStringLiteral("P-100:7")});
    }

    interaction = ScriptedInteraction{};
    answer(true);
    EXPECT_EQ(transfer.degistir(kOther), BasketTransfer::End::Moved);
    EXPECT_EQ(interaction.questions,
              QStringList{QStringLiteral("Seçili ürünleri seçilen Cariye aktarılacak eminmisiniz "
                                         "!!...")});
    // P01's ticked P-100 merged into the other customer's line; his unticked P-300, the
    // customer's own and P02's ticked lines stay where they were.
    EXPECT_EQ(basketOf(kOther), QStringList{QStringLiteral("P-100:9")});
    EXPECT_EQ(basketOf(kCustomer), (QStringList{"P-200:3", "P-300:4", "P-MIN0:5"}));

    // In All scope every ticked line of kCustomer moves, so P-200 and P-MIN0 join kOther. The
    // unticked P-300 stays behind.
    BasketTransfer whole(as(rep), rep, interaction, BasketScope::All);
    answer(true);
    EXPECT_EQ(whole.degistir(kOther), BasketTransfer::End::Moved);
    EXPECT_EQ(basketOf(kOther), (QStringList{"P-100:9", "P-200:3", "P-MIN0:5"}));
    EXPECT_EQ(basketOf(kCustomer), QStringList{QStringLiteral("P-300:4")});
}

TEST_P(BasketServiceTest, OpenBasketLookupsAndTheCustomerChosen) {
    // These lines omit the last seeding field that seedUnticked passes as 0.
    addLine({kCustomer, QStringLiteral("P-100"), 2, QStringLiteral("E"), QStringLiteral("P01"), 1});
    addLine({kOther, QStringLiteral("P-100"), 1, QStringLiteral("H"), QString(), 2});
    addLine({kThird, QStringLiteral("P-200"), 3, QStringLiteral("E"), QStringLiteral("P02"), 1});
    // Builds the lookup spec for a command and user, runs a search of that kind with the spec's
    // restrictions, and returns the cari_kodu of each row found.
    const auto listed = [this](OpenBasketCommand command, const shell::TProgramUser& user) {
        const OpenBasketLookup spec = openBasketLookup(command, user);
        lookup::RehberSearch search(lookup::lookupKind(spec.kind));
        search.addRestrictions(spec.restrictions);
        QStringList codes;
        for (const db::Row row : search.RunSearch(as(user), {}))
            codes.append(row.text(QStringLiteral("cari_kodu")));
        return codes;
    };
    // An office user is made from a representative with its type changed and its customer
    // restrictions cleared.
    shell::TProgramUser office = representative(QStringLiteral("OFIS"));
    office.KullaniciTipi = shell::kOfficeUser;
    office.PlasiyerCariKisit.clear();

    // Mine: the customers in whose baskets P01 wrote lines.
    EXPECT_EQ(openBasketLookup(OpenBasketCommand::Mine, rep).restrictions,
              QStringList{QStringLiteral("and plasiyer_kodu='P01'")});
    EXPECT_EQ(listed(OpenBasketCommand::Mine, rep), QStringList{kCustomer});
    // Permitted: every open basket of P01's customers, whoever wrote the lines.
    EXPECT_EQ(listed(OpenBasketCommand::Permitted, rep), (QStringList{kCustomer, kOther}));
    // All: every representative's open basket, for office users.
    EXPECT_EQ(listed(OpenBasketCommand::All, office), (QStringList{kCustomer, kThird}));

    EXPECT_TRUE(openBasketAllowed(OpenBasketCommand::Mine, rep));
    EXPECT_FALSE(openBasketAllowed(OpenBasketCommand::All, rep));
    EXPECT_TRUE(openBasketAllowed(OpenBasketCommand::All, office));
    EXPECT_FALSE(openBasketAllowed(OpenBasketCommand::Mine, customerUser()));

    // `asked` records the kind each lookup call used, and `answer` is the code the lookup returns;
    // clearing it simulates choosing nothing.
    QList<lookup::TRehberListType> asked;
    QString answer = kOther;
    const customer::CustomerLookup lookup = [&](lookup::TRehberListType kind, const QStringList&) {
        asked.append(kind);
        return answer;
    };
    // rep is passed by reference, and a successful choice writes the chosen customer's code and
    // name into it.
    EXPECT_TRUE(chooseOpenBasket(OpenBasketCommand::Permitted, as(rep), rep, lookup));
    EXPECT_EQ(rep.CariKodu, kOther);
    EXPECT_EQ(rep.Cariisim, QStringLiteral("Kara Ticaret"));
    answer.clear();
    EXPECT_FALSE(chooseOpenBasket(OpenBasketCommand::Mine, as(rep), rep, lookup));
    EXPECT_EQ(rep.CariKodu, kOther); // nothing chosen: the customer stays
    // The command is not allowed for rep, so the lookup is never called. That is why `asked` holds
    // only two kinds: Permitted's, then Mine's.
    EXPECT_FALSE(chooseOpenBasket(OpenBasketCommand::All, as(rep), rep, lookup)); // not his command
    EXPECT_EQ(asked,
              (QList<lookup::TRehberListType>{lookup::rbMusteriAcikSepet, lookup::rbPlsAcikSepet}));
}

// One balance attempt: whether the product is already in the basket, whether a balance row is
// passed, the answers to queue, and the expected end.
struct BalanceCase {
    const char* name;
    bool inBasket;
    bool withRow;
    QList<bool> answers;
    BalanceToBasketEnd end;
};

TEST_P(BasketServiceTest, OrderBalanceIntoTheBasket) {
    // A fixed clock makes the request date checked after the loop equal to the clock's day.
    const FixedClock clock(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
    const OrderBalanceRow row{QStringLiteral("P-200"), QStringLiteral("A00000000000001"), 6};
    // Evet must stay last. TB_SIPARISBAKIYEISLEM is not cleared between cases, so the request
    // count of 0 before it and 1 after only holds in this order. The checks after the loop also
    // read what this case wrote.
    const BalanceCase cases[] = {
        {"already in the basket", true, true, {true}, BalanceToBasketEnd::AlreadyInBasket},
        {"Hayır", false, true, {false}, BalanceToBasketEnd::NotConfirmed},
        {"empty list", false, false, {true}, BalanceToBasketEnd::NotConfirmed},
        {"Evet", false, true, {true}, BalanceToBasketEnd::Added},
    };
    for (const BalanceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the basket is emptied per case, so only the inBasket case starts with a P-200 line.
        db->exec(QStringLiteral("DELETE FROM tb_sepet"));
        if (c.inBasket)
            addLine({kCustomer, QStringLiteral("P-200"), 3, QStringLiteral("H"), QString(), 3});
        interaction = ScriptedInteraction{};
        for (bool answer : c.answers)
            interaction.answers.enqueue(answer);
        // Without a row the result is NotConfirmed even though yes was answered. The question is
        // still asked, as the else branch below checks.
        const BalanceToBasketEnd end = orderBalanceToBasket(
            as(rep), rep, interaction, clock, c.withRow ? std::optional(row) : std::nullopt);
        EXPECT_EQ(end, c.end);
        const int requests =
            db->scalar(QStringLiteral("SELECT COUNT(*) FROM TB_SIPARISBAKIYEISLEM")).toInt();
        EXPECT_EQ(requests, c.end == BalanceToBasketEnd::Added ? 1 : 0);
        // With the product already present, the call answers with a message and asks nothing, so
        // the queued yes goes unused.
        if (c.inBasket) {
            EXPECT_TRUE(interaction.questions.isEmpty());
            EXPECT_EQ(interaction.lastMessage(),
                      QStringLiteral("Bu ürün daha önce sepete eklenmiş.."));
        } else {
            EXPECT_EQ(
                interaction.questions,
                QStringList{QStringLiteral("Sipariş bakiyesi sepete eklenecek onaylıyormusunuz")});
        }
    }
    // After the loop these checks see the Evet case: a positive message naming the product and the
    // 6 from the balance row.
    EXPECT_EQ(interaction.messages.last(),
              (ScriptedInteraction::Message{
                  MessageKind::Positive,
                  QStringLiteral("Sipariş Bakiyesi P-200 Kodlu stok 6 adet olarak eklendi")}));
    const db::Row request = db->query(QStringLiteral("SELECT * FROM TB_SIPARISBAKIYEISLEM")).row(0);
    EXPECT_EQ(request.text(QStringLiteral("cari_kod")), kCustomer);
    EXPECT_EQ(request.date(QStringLiteral("islem_tarih")), QDate(2026, 3, 14));
    EXPECT_EQ(request.text(QStringLiteral("siparis_no")), QStringLiteral("A00000000000001"));
    EXPECT_DOUBLE_EQ(request.toDouble(QStringLiteral("kalan_miktar")), 6);
    EXPECT_EQ(request.text(QStringLiteral("islem")), QStringLiteral("IPTAL"));
    EXPECT_EQ(request.text(QStringLiteral("durum")), QStringLiteral("A"));
    EXPECT_EQ(request.text(QStringLiteral("ACIKLAMA")), QStringLiteral("Sepete eklendi."));
    EXPECT_EQ(request.text(QStringLiteral("KAYITID")), QStringLiteral("P01"));
    EXPECT_EQ(request.toInt(QStringLiteral("TERMINALNO")), 1);
    // The basket line takes the balance's 6 as its quantity and is written as rep's own "E" line
    // under P01.
    const db::Row line = db->query(QStringLiteral("SELECT * FROM tb_sepet")).row(0);
    EXPECT_DOUBLE_EQ(line.toDouble(QStringLiteral("miktar")), 6);
    EXPECT_EQ(line.text(QStringLiteral("sp_not")), QStringLiteral("Sipariş Bakiyeden"));
    EXPECT_EQ(line.text(QStringLiteral("kayit_id")), QStringLiteral("P01"));
    EXPECT_EQ(line.text(QStringLiteral("plasiyermi")), QStringLiteral("E"));
    EXPECT_DOUBLE_EQ(line.toDouble(QStringLiteral("cep_isk")), 0);
}

// Each test runs once per backend, with names taken from BackendParamName.
INSTANTIATE_TEST_SUITE_P(Backends, BasketServiceTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
