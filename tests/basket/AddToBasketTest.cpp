// The add-to-basket rules on the dialog's form, against a real site: every check with its
// message, the box question, the pocket discount and price kept in step (also for a net price of
// 0), who owns the line, the set-up for new and existing lines, and the entry SiparisEkle.
#include "BasketFixture.h"
#include "basket/AddToBasketForm.h"
#include "basket/AddToBasketRules.h"
#include "basket/SiparisEkle.h"
#include "catalogue/layout/ResultColumns.h"

using namespace trelvanto;
using namespace trelvanto::basket;
using namespace trelvanto::basket_test;

namespace {

// Runs against a real basket site. form() builds the dialog's form the way the dialog does,
// reusing the one info record between calls.
class AddToBasketTest : public BasketSiteTest {
protected:
    // A form over `code` for `user`, set up as the dialog does it.
    std::unique_ptr<AddToBasketForm> form(const QString& code, const shell::TProgramUser& user,
                                          const QString& from = QString::fromLatin1(kFromList)) {
        // info is shared by every form in a test. Code, origin and facts are reset before
        // BilgiGetir loads the product for the user's account, so a product the site lacks cannot
        // show the previous product's facts.
        info.StokKodu = code;
        info.GonderimYeri = from;
        info.clearProductFacts();
        info.BilgiGetir(as(user), user.CariKodu);
        // The form gets the user's database through as(user), the user, the fixture's settings in
        // props and the scripted interaction. setUp with the default CatalogueColumnsShown fills
        // its view and starting values.
        auto f = std::make_unique<AddToBasketForm>(info, as(user), user, props, interaction);
        f->setUp(CatalogueColumnsShown{});
        return f;
    }

    // Reads the demo customer's basket line for one product with every column the tests check.
    // inckeyno tells an updated line from a new one.
    db::RecordSet line(const QString& code) {
        return db->query(QStringLiteral("SELECT miktar, cep_isk, kayit_id, plasiyermi, "
                                        "plasiyer_kodu, terminal_no, sp_not, OZELFIYAT, inckeyno "
                                        "FROM tb_sepet WHERE cari_kodu = :C AND stok_kodu = :S"),
                         {{QStringLiteral("C"), kCustomer}, {QStringLiteral("S"), code}});
    }

    // Each form() call and each BilgiGetir rebinds it to a new product, so later forms overwrite
    // what earlier ones loaded.
    TStokBilgi info;
};

// LimitedRep is a representative with CepIskKisit set; FreeRep is one with it cleared.
enum class Who { Customer, LimitedRep, FreeRep };

struct RuleCase {
    const char* name;
    Who who;
    const char* product;
    // The quantity typed into the form before confirm.
    double quantity;
    // The pocket discount typed, in percent.
    double cepIsk;
    QList<bool> answers; // to the box question
    QString message;     // the caution shown; empty: none
    bool boxQuestion;    // whether the box question was asked
    // The field the form sends focus to when it refuses; empty when it accepts.
    std::optional<FormField> focus;
    // Otherwise, the quantity the line must hold after any box completion.
    double stored; // 0: nothing written
};

// The case names give the products' facts: P-200 has a minimum of 3 and a box of 1, P-100 has a
// box of 12 and a discount limit of 10, and P-MIN0 has a minimum and box of 0.
TEST_P(AddToBasketTest, EveryRuleWithItsMessage) {
    const QString minimum = QStringLiteral("Sipariş miktarı minimum adedin katları olmak zorunda");
    const QString limit = QStringLiteral("En Fazla Yapabileceğiniz iskonto 10 dır.");
    // A quantity of 7 against a minimum of 3 is refused, since 7 is no multiple of 3, while 9
    // passes. The "refused before the box question" case queues an Evet that is never used, which
    // shows the discount check comes first. 13 in boxes of 12 becomes 24 with Evet and stays 13
    // with Hayır.
    const RuleCase cases[] = {
        {"quantity 0", Who::Customer, "P-200", 0, 0, {}, {}, false, FormField::Quantity, 0},
        {"minimum 3, quantity 7",
         Who::Customer,
         "P-200",
         7,
         0,
         {},
         minimum,
         false,
         FormField::Quantity,
         0},
        {"minimum 3, quantity 9", Who::Customer, "P-200", 9, 0, {}, {}, false, {}, 9},
        {"minimum 0 counts as 1", Who::Customer, "P-MIN0", 7, 0, {}, {}, false, {}, 7},
        {"limit 10, discount 12",
         Who::LimitedRep,
         "P-100",
         12,
         12,
         {},
         limit,
         false,
         FormField::Discount,
         0},
        {"limit 10, discount 10", Who::LimitedRep, "P-100", 12, 10, {}, {}, false, {}, 12},
        {"unlimited right, discount 50", Who::FreeRep, "P-100", 12, 50, {}, {}, false, {}, 12},
        {"refused before the box question",
         Who::LimitedRep,
         "P-100",
         13,
         12,
         {true},
         limit,
         false,
         FormField::Discount,
         0},
        {"box 12, quantity 5", Who::Customer, "P-100", 5, 0, {}, {}, false, {}, 5},
        {"box 12, quantity 6, Evet", Who::Customer, "P-100", 6, 0, {true}, {}, true, {}, 12},
        {"box 12, quantity 13, Evet", Who::Customer, "P-100", 13, 0, {true}, {}, true, {}, 24},
        {"box 12, quantity 13, Hayır", Who::Customer, "P-100", 13, 0, {false}, {}, true, {}, 13},
        {"box 12, quantity 24", Who::Customer, "P-100", 24, 0, {}, {}, false, {}, 24},
        {"box 1", Who::Customer, "P-200", 9, 0, {}, {}, false, {}, 9},
        {"box 0", Who::Customer, "P-MIN0", 1, 0, {}, {}, false, {}, 1},
    };
    // Each case is traced by name and starts from an empty tb_sepet and a fresh interaction, so
    // the messages and questions seen belong to this case only.
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        db->exec(QStringLiteral("DELETE FROM tb_sepet"));
        interaction = ScriptedInteraction{};
        // Answers are queued in order for the box question. Unused answers are dropped when the
        // next case gets a fresh interaction.
        for (bool answer : c.answers)
            interaction.answers.enqueue(answer);
        shell::TProgramUser user = c.who == Who::Customer ? customerUser() : representative();
        // Set in every case, so FreeRep is unrestricted whatever representative() starts with.
        user.CepIskKisit = c.who == Who::LimitedRep;

        auto f = form(QString::fromLatin1(c.product), user);
        f->values.miktar = c.quantity;
        f->values.cepIsk = c.cepIsk;
        // confirm runs the checks, may ask the box question, and writes the line only when all
        // checks pass.
        const AddToBasketForm::Outcome outcome = f->confirm();

        if (c.message.isEmpty()) {
            EXPECT_TRUE(interaction.messages.isEmpty()) << interaction.lastMessage().toStdString();
        } else {
            ASSERT_EQ(interaction.messages.size(), 1);
            // There must be exactly one message: a caution with the expected text.
            EXPECT_EQ(interaction.messages[0],
                      (ScriptedInteraction::Message{MessageKind::Caution, c.message}));
        }
        // The box question names the box size. It is asked only for 6 or 13 in boxes of 12, the
        // Evet and Hayır cases.
        EXPECT_EQ(interaction.questions,
                  c.boxQuestion
                      ? QStringList{QStringLiteral("Ürünün Kolisi 12 ADET Koliye tamamlamak "
                                                   "istermisiniz..")}
                      : QStringList{});
        EXPECT_EQ(outcome.focus, c.focus);
        // written must agree with whether a line was expected.
        EXPECT_EQ(outcome.written, c.stored > 0);
        const db::RecordSet written = line(QString::fromLatin1(c.product));
        if (c.stored > 0) {
            ASSERT_EQ(written.size(), 1);
            EXPECT_DOUBLE_EQ(written.row(0).toDouble(QStringLiteral("miktar")), c.stored);
            // The stored discount is the typed one, unchanged by box completion.
            EXPECT_DOUBLE_EQ(written.row(0).toDouble(QStringLiteral("cep_isk")), c.cepIsk);
        } else {
            // A refused confirm leaves no line at all.
            EXPECT_TRUE(written.isEmpty());
        }
    }
}

TEST_P(AddToBasketTest, DiscountAndPriceKeptInStep) {
    const shell::TProgramUser rep = representative(); // the form keeps a reference to it
    auto f = form(QStringLiteral("P-100"), rep);      // net price 90
    f->values.cepIsk = 10;
    // 90 less 10 % gives 81.
    f->discountEdited();
    EXPECT_DOUBLE_EQ(f->values.fiyat, 81);
    f->values.fiyat = 72;
    // 72 of 90 is 80 %, so the discount becomes 100 − 80 = 20.
    f->priceEdited();
    EXPECT_DOUBLE_EQ(f->values.cepIsk, 20);
    f->values.fiyat = 80;
    f->priceEdited();
    EXPECT_DOUBLE_EQ(f->values.cepIsk, 11.11); // 100 - 80 × 100 / 90, to 2 decimals

    // A net price of 0: the price is 0 whatever the discount, and a typed price changes no
    // discount; the line can still be written.
    shell::TProgramUser unlimited = representative();
    unlimited.CepIskKisit = false;
    auto free = form(QStringLiteral("P-NET0"), unlimited);
    // Checks that the record really loaded a net price of 0 before the edits below rely on it.
    ASSERT_DOUBLE_EQ(info.NetFiat, 0);
    free->values.cepIsk = 5;
    free->discountEdited();
    EXPECT_DOUBLE_EQ(free->values.fiyat, 0);
    free->values.fiyat = 12;
    // With a net price of 0 no discount can be derived, so the discount stays at 5 and the price
    // goes back to 0.
    free->priceEdited();
    EXPECT_DOUBLE_EQ(free->values.cepIsk, 5);
    EXPECT_DOUBLE_EQ(free->values.fiyat, 0);
    free->values.miktar = 2;
    // A quantity of 2 is enough; the zero price does not stop the write.
    EXPECT_TRUE(free->confirm().written);
    EXPECT_EQ(line(QStringLiteral("P-NET0")).size(), 1);
}

TEST_P(AddToBasketTest, TheLastWriterOwnsTheLine) {
    auto byCustomer = form(QStringLiteral("P-200"), customerUser());
    byCustomer->values.miktar = 3;
    // A 40-character note; the stored note must have kNoteLength characters.
    byCustomer->values.note = QString(40, u'x');
    ASSERT_TRUE(byCustomer->confirm().written);
    db::Row row = line(QStringLiteral("P-200")).row(0);
    EXPECT_EQ(row.text(QStringLiteral("kayit_id")), kCustomer);
    EXPECT_EQ(row.text(QStringLiteral("plasiyermi")), QStringLiteral("H"));
    EXPECT_FALSE(row.isNull(QStringLiteral("plasiyer_kodu"))); // "", which the scope compares
    EXPECT_EQ(row.text(QStringLiteral("plasiyer_kodu")), QString());
    // The customer's line records terminal 3; the representative's line below records terminal 1.
    EXPECT_EQ(row.toInt(QStringLiteral("terminal_no")), 3);
    EXPECT_EQ(row.text(QStringLiteral("sp_not")).size(), kNoteLength);
    // Kept to prove that the representative's change updates this same line.
    const int key = row.toInt(QStringLiteral("inckeyno"));

    // The representative changes it from the basket: the quantity is replaced, the line passes
    // to him, and it stays the same line.
    const shell::TProgramUser rep = representative(); // the form keeps a reference to it
    auto byRep = form(QStringLiteral("P-200"), rep, QString::fromLatin1(kFromBasket));
    // Opened from the basket, the form finds the existing line. info.Yeni is therefore false and
    // the form starts with its quantity of 3.
    EXPECT_FALSE(info.Yeni);
    EXPECT_DOUBLE_EQ(byRep->values.miktar, 3);
    byRep->values.miktar = 6;
    // The special price is set only in the representative's change and is checked as 150 below.
    byRep->values.ozelFiyat = 150;
    ASSERT_TRUE(byRep->confirm().written);
    const db::RecordSet after = line(QStringLiteral("P-200"));
    ASSERT_EQ(after.size(), 1);
    row = after.row(0);
    EXPECT_EQ(row.toInt(QStringLiteral("inckeyno")), key);
    EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("miktar")), 6);
    EXPECT_EQ(row.text(QStringLiteral("kayit_id")), QStringLiteral("P01"));
    EXPECT_EQ(row.text(QStringLiteral("plasiyermi")), QStringLiteral("E"));
    EXPECT_EQ(row.text(QStringLiteral("plasiyer_kodu")), QStringLiteral("P01"));
    EXPECT_EQ(row.toInt(QStringLiteral("terminal_no")), 1);
    EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("OZELFIYAT")), 150);

    // A line deleted while the dialog was open is written again, not lost.
    auto stale = form(QStringLiteral("P-200"), customerUser(), QString::fromLatin1(kFromBasket));
    // The line is deleted after the form was set up from it. confirm then writes a new line of 9
    // instead of updating nothing.
    db->exec(QStringLiteral("DELETE FROM tb_sepet"));
    stale->values.miktar = 9;
    ASSERT_TRUE(stale->confirm().written);
    // Only the rewritten line is left in the customer's basket.
    EXPECT_EQ(basketOf(kCustomer), QStringList{QStringLiteral("P-200:9")});
}

TEST_P(AddToBasketTest, SetUpFollowsLineRightsAndSettings) {
    // A new product for a customer: add mode, no discount, no note, no special price.
    auto fresh = form(QStringLiteral("P-100"), customerUser());
    // A product not yet in the basket opens in add mode with these captions.
    EXPECT_EQ(fresh->view().heading, QStringLiteral("Sepete Ürün Ekleme"));
    EXPECT_EQ(fresh->view().confirmCaption, QStringLiteral("Sepete Ekle"));
    EXPECT_EQ(fresh->view().stockCodeLabel, QStringLiteral("Stok Kodu  :"));
    EXPECT_FALSE(fresh->view().discountVisible);
    EXPECT_FALSE(fresh->view().noteVisible);
    EXPECT_FALSE(fresh->view().ozelFiyatVisible);
    EXPECT_FALSE(fresh->view().quantityRed);
    // P-100's box of 12 shows the box panel. The quantity starts at 0 and the price at the net
    // price of 90.
    EXPECT_TRUE(fresh->view().boxPanelVisible); // box of 12
    EXPECT_DOUBLE_EQ(fresh->values.miktar, 0);
    EXPECT_DOUBLE_EQ(fresh->values.fiyat, 90);

    // The representative with the right, on a product with a limit; the minimum proposed.
    props.MinSiparisGelsin = true;
    auto rep = form(QStringLiteral("P-200"), representative());
    // The minimum of 3 is proposed as the quantity.
    EXPECT_DOUBLE_EQ(rep->values.miktar, 3);
    EXPECT_FALSE(rep->view().discountVisible); // P-200 has no limit
    EXPECT_TRUE(rep->view().noteVisible);
    EXPECT_TRUE(rep->view().ozelFiyatVisible);
    EXPECT_TRUE(rep->view().mainStateRed); // nothing in stock: "5YOK"
    // P-200 shows no box panel.
    EXPECT_FALSE(rep->view().boxPanelVisible);
    auto limited = form(QStringLiteral("P-100"), representative());
    // P-100 has a limit of 10 and the representative has the discount right, so the discount shows
    // and the limit appears in the stock code label.
    EXPECT_TRUE(limited->view().discountVisible);
    EXPECT_EQ(limited->view().stockCodeLabel, QStringLiteral("Stok Kodu  : (10)"));
    shell::TProgramUser withoutRight = representative();
    withoutRight.CepIsk = false;
    // Without CepIsk, the discount stays hidden even on a product with a limit.
    EXPECT_FALSE(form(QStringLiteral("P-100"), withoutRight)->view().discountVisible);
    props.KalemNot = true;
    // With KalemNot set, even a customer gets the note field.
    EXPECT_TRUE(form(QStringLiteral("P-100"), customerUser())->view().noteVisible);

    // A product in the basket: the notice from a list, none from the basket grid; update mode
    // with the basket's values.
    addLine({kCustomer, QStringLiteral("P-100"), 5, QStringLiteral("E"), QStringLiteral("P01"), 1,
             1, 4});
    // Reset, so only the notice from the next set-up is seen.
    interaction = ScriptedInteraction{};
    auto fromList = form(QStringLiteral("P-100"), customerUser());
    EXPECT_EQ(interaction.messages,
              (QList<ScriptedInteraction::Message>{
                  {MessageKind::Caution, QStringLiteral("Bu ürün P01 kullanıcı tarafından 5 adet "
                                                        "eklenmiş değiştirmek üzeresiniz..")}}));
    EXPECT_EQ(fromList->view().heading, QStringLiteral("Siparişi Güncelle"));
    EXPECT_EQ(fromList->view().confirmCaption, QStringLiteral("Sepeti Güncelle"));
    // Update mode marks the quantity and loads the basket's quantity and discount.
    EXPECT_TRUE(fromList->view().quantityRed);
    EXPECT_DOUBLE_EQ(fromList->values.miktar, 5);
    EXPECT_DOUBLE_EQ(fromList->values.cepIsk, 4);
    EXPECT_DOUBLE_EQ(fromList->values.fiyat, 86.4); // 90 less 4 %
    // Opened from the basket grid, the same line gives no notice.
    interaction = ScriptedInteraction{};
    form(QStringLiteral("P-100"), customerUser(), QString::fromLatin1(kFromBasket));
    EXPECT_TRUE(interaction.messages.isEmpty());
}

TEST_P(AddToBasketTest, DialogFollowsTheCatalogueColumns) {
    // Shows the list price, the first store balance and TStokDurum, and renames StokDurum1 to
    // "Ankara"; the dialog must mirror this layout.
    catalogue::layout::ResultGridLayout grid;
    namespace key = catalogue::layout::key;
    grid.columns().setVisible(QString::fromLatin1(key::ListeFiat), true);
    grid.columns().setVisible(QString::fromLatin1(key::StokBakiye1), true);
    grid.columns().setCaption(QString::fromLatin1(key::StokDurum1), QStringLiteral("Ankara"));
    grid.columns().setVisible(QString::fromLatin1(key::TStokDurum), true);
    // from() reads which columns are visible and their captions.
    const CatalogueColumnsShown shown = CatalogueColumnsShown::from(grid);
    EXPECT_TRUE(shown.listPrice);
    EXPECT_FALSE(shown.netPrice);
    EXPECT_EQ(shown.stores, (std::array<bool, 3>{true, true, false}));
    EXPECT_EQ(shown.storeCaptions[1], QStringLiteral("Ankara"));

    // The expectations below tie this supplier stock row for P-100 to the factory stock being
    // shown and selected.
    db->exec(QStringLiteral("INSERT INTO TB_TEDARIKCISTOK (STOK_KODU, DURUM) VALUES ('P-100', 1)"));
    info.StokKodu = QStringLiteral("P-100");
    const shell::TProgramUser customer = customerUser(); // the form keeps a reference to it
    info.BilgiGetir(as(customer), kCustomer);
    // Built directly so that setUp gets these columns instead of the defaults that form() passes.
    AddToBasketForm f(info, as(customer), customer, props, interaction);
    const AddToBasketView& view = f.setUp(shown);
    EXPECT_TRUE(view.listPriceVisible);
    EXPECT_FALSE(view.vatNetPriceVisible);
    EXPECT_EQ(view.storeVisible, (std::array<bool, 3>{true, true, false}));
    EXPECT_TRUE(view.factorySelected);
    EXPECT_TRUE(view.factoryVisible);
    EXPECT_EQ(view.factoryCaption, QStringLiteral("Fabrika Stok"));
    // The first store state of the record shows as "Var"; an unknown state gives an empty caption.
    EXPECT_EQ(stockStateCaption(view.stockStates[0]), QStringLiteral("Var"));
    EXPECT_EQ(stockStateCaption(QStringLiteral("XXXX")), QString());
}

struct EntryCase {
    const char* name;
    const char* code;
    bool siparisUyarisi;
    // Answers to the questions, in the order they are asked.
    QList<bool> answers;
    QStringList questions;
    // The expected last message; empty when none is shown.
    QString message;
    SiparisEkleEnd end;
};

TEST_P(AddToBasketTest, EntryChecksBeforeTheDialog) {
    // An open quantity of 4 on a waiting order of P-200.
    db->exec(QStringLiteral("INSERT INTO tb_siparis (cari_kodu, onaylanmis) VALUES (:C, 'H')"),
             {{QStringLiteral("C"), kCustomer}});
    db->exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar, "
                            "cari_kodu) VALUES ((SELECT MAX(siparis_no) FROM tb_siparis), "
                            "'P-200', 4, :C)"),
             {{QStringLiteral("C"), kCustomer}});
    const QString zero = QStringLiteral(
        "Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız.");
    const QString open = QStringLiteral("Bu stok daha önce sipariş geçilmiş ve bakiyede 4 adet "
                                        "bulunmakta. Tekrar sipariş geçmek istiyormusunuz...");
    // Zero-priced and unknown products end in ZeroPrice with the caution, while a negative list
    // price passes on to the dialog. P-300 asks its product warning, and Hayır ends in Declined.
    // P-200's open-orders question is asked only with SiparisUyarisi on, and P-100 has nothing
    // open.
    const EntryCase cases[] = {
        {"zero list price", "P-000", false, {}, {}, zero, SiparisEkleEnd::ZeroPrice},
        {"unknown product", "YOK-1", false, {}, {}, zero, SiparisEkleEnd::ZeroPrice},
        {"negative list price", "P-NEG", false, {}, {}, {}, SiparisEkleEnd::NotWritten},
        {"warning declined",
         "P-300",
         false,
         {false},
         {"Kırılgan ürün"},
         {},
         SiparisEkleEnd::Declined},
        {"warning accepted",
         "P-300",
         false,
         {true},
         {"Kırılgan ürün"},
         {},
         SiparisEkleEnd::NotWritten},
        {"open orders declined", "P-200", true, {false}, {open}, {}, SiparisEkleEnd::Declined},
        {"open orders accepted", "P-200", true, {true}, {open}, {}, SiparisEkleEnd::NotWritten},
        {"open orders not asked", "P-200", false, {}, {}, {}, SiparisEkleEnd::NotWritten},
        {"nothing open", "P-100", true, {}, {}, {}, SiparisEkleEnd::NotWritten},
    };
    const shell::TProgramUser user = customerUser();
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        interaction = ScriptedInteraction{};
        for (bool answer : c.answers)
            interaction.answers.enqueue(answer);
        // This setting turns the open-orders question on or off for the case.
        props.SiparisUyarisi = c.siparisUyarisi;
        // The record still holds the previous product: an unknown one must not show its facts.
        info.StokKodu = QStringLiteral("P-100");
        info.BilgiGetir(as(user), kCustomer);
        int shown = 0;
        SiparisEkleSeams seams;
        // Counts the dialogs opened. It never confirms, so an entry that reaches it ends in
        // NotWritten.
        seams.showDialog = [&shown](AddToBasketForm&) { ++shown; };
        const SiparisEkleEnd end =
            SiparisEkle(info, QString::fromUtf8(c.code), QString::fromLatin1(kFromList),
                        {as(user), user, props, interaction}, seams);
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(interaction.questions, c.questions);
        EXPECT_EQ(interaction.lastMessage(), c.message);
        // The dialog opens exactly when no check stopped the entry.
        EXPECT_EQ(shown, c.end == SiparisEkleEnd::NotWritten ? 1 : 0);
    }

    // The dialog writes through the form; the entry reports it.
    SiparisEkleSeams writing;
    // This dialog seam types 12 and confirms, so the entry reports Written and the basket holds
    // the line.
    writing.showDialog = [](AddToBasketForm& f) {
        f.values.miktar = 12;
        f.confirm();
    };
    interaction = ScriptedInteraction{};
    EXPECT_EQ(SiparisEkle(info, QStringLiteral("P-100"), QString::fromLatin1(kFromList),
                          {as(user), user, props, interaction}, writing),
              SiparisEkleEnd::Written);
    // The customer's basket holds only P-100, with 12.
    EXPECT_EQ(basketOf(kCustomer), QStringList{QStringLiteral("P-100:12")});
}

// Each test runs once per backend.
INSTANTIATE_TEST_SUITE_P(Backends, AddToBasketTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

// The box rule's edges without a database.
TEST(BoxCompletion, OfferedOnlyForPartBoxesOfAtLeastHalf) {
    // Holds the quantity, the box size, whether completion is offered, and the quantity after
    // completion.
    struct Case {
        double quantity;
        int box;
        bool offered;
        double completed;
    };
    // Completion is offered when the quantity reaches half a box and is not whole boxes: 5 of 12
    // is under 6, 6 and 13 qualify, 12 and 24 are whole, and 1 of 2 is half. Completion rounds up
    // to whole boxes even when not offered (5 → 12); boxes of 1 or 0 leave the quantity as it is.
    const Case cases[] = {{5, 12, false, 12},  {6, 12, true, 12},   {13, 12, true, 24},
                          {24, 12, false, 24}, {12, 12, false, 12}, {3, 1, false, 3},
                          {3, 0, false, 3},    {1, 2, true, 2}};
    for (const Case& c : cases) {
        // The trace names the quantity and box size of a failing case.
        SCOPED_TRACE(testing::Message() << c.quantity << " in boxes of " << c.box);
        EXPECT_EQ(rules::offersBoxCompletion(c.quantity, c.box), c.offered);
        EXPECT_DOUBLE_EQ(rules::completedToBoxes(c.quantity, c.box), c.completed);
    }
}

} // namespace
