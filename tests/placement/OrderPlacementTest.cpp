// "Sipariş Gönder" against a real site: the checks in their order with their messages, the
// payment path, the save and its failure.
#include "PlacementFixture.h"
#include "placement/PlacementMessages.h"

#include <functional>

namespace trelvanto::placement_test {
namespace {

using Msg = ScriptedInteraction::Message;

// The section is public because the refusal table's lambdas take a reference to the fixture and
// set `user`, `props` and the customer columns through it. The using-declaration makes the base
// class's `props` reachable the same way.
class OrderPlacementTest : public PlacementSiteTest {
public: // the table of refusals arranges its cases through a reference to the fixture
    using basket_test::BasketSiteTest::props;
    // Everything is reset here, because the refusal test calls TearDown and SetUp for each case
    // and every case must start from the same defaults.
    void SetUp() override {
        PlacementSiteTest::SetUp();
        user = basket_test::customerUser();
        user.SiparisGecebilme = true;
        const QString H = QStringLiteral("H");
        // 2 × 90 and 3 × 200 before VAT 20: "Genel Toplam" 936.
        addLine({kCustomer, QStringLiteral("P-100"), 2, H, QString(), 3});
        // P-100 at 2 × 90 = 180 and P-200 at 3 × 200 = 600 make 780. VAT of 156 brings it to the
        // 936 that the saved header and the payment request both carry.
        addLine({kCustomer, QStringLiteral("P-200"), 3, H, QString(), 3});
        props.SiparisLimitMesaj = QStringLiteral("Sipariş alt limiti 1000 TL");
        props.KargoLimitMesaj = QStringLiteral("Nakliye ücreti eklenecek, onaylıyor musunuz?");
        props.FaturaMesaj = QStringLiteral("Faturalarınız kilitli");
        props.TumMesaj = QStringLiteral("Hesabınız kilitli");
        props.SanalPosUrl = QStringLiteral("https://pos.example/");
        // "Merkez" appears in the branch question. The first character of "21" becomes SUBE_KODU
        // 2, and the tag 1 becomes DEPO_KODU.
        place = shell::ShippingPlace{QStringLiteral("Merkez"), QStringLiteral("21"), 1};
        // The table of refusals runs several cases in one test: start each from the defaults.
        props.SiparisLimitAktif = props.IsCokluSube = props.FaturaKilit = props.TumKilit = false;
        props.KargoLimitTutar = 0;
        interaction = ScriptedInteraction{};
        // Restored because the "shipping dialog closed" case clears it.
        shipping = ShippingChoice{QStringLiteral("KARGO"), QStringLiteral("BVAR")};
        ticksPosted = dialogsShown = posPagesShown = savedCallbacks = 0;
        opened.clear();
    }

    // "Sipariş Gönder" on the workstation of `user`.
    PlacementResult place_order() {
        // Every port captures the fixture by reference, so the tests read its counters and the
        // `opened` list after the call.
        db::Database& site = as(user);
        PlacementPorts ports;
        ports.postPendingTick = [&] { ++ticksPosted; };
        // Reloads the customer from the site, so columns changed through setCustomer before the
        // call reach `user`.
        ports.reloadCustomer = [&] { user.MusteriYukle(site, user.CariKodu); };
        // A fresh Basket is opened on each call, so totals and the row count reflect what tb_sepet
        // holds at that moment. The note and the place are fixed values, and the save test finds
        // them in the header.
        ports.basketState = [&] {
            basket::Basket b(site, user, interaction);
            const basket::BasketContents contents = b.open(scope);
            BasketState state;
            state.scope = scope;
            state.totals = contents.totals;
            state.rows = contents.rows.size();
            state.notes = QStringLiteral("kapıya bırakın");
            state.shippingPlace = place;
            return state;
        };
        // Returning nullopt plays a closed dialog, which must stop the order without a message.
        ports.shippingDialog = [&]() -> std::optional<ShippingChoice> {
            ++dialogsShown;
            return shipping;
        };
        ports.showPosPage = [&] { ++posPagesShown; };
        ports.openUrl = [&](const QUrl& url) { opened.append(url); };
        ports.orderSaved = [&] { ++savedCallbacks; };
        OrderPlacement placement(site, props, user, interaction, ports);
        return placement.siparisGonder();
    }

    // "code:quantity:tick" for each basket line, exactly as SetUp left them.
    void expectNothingWritten() {
        EXPECT_EQ(orders(), 0);
        EXPECT_EQ(orderLines(), 0);
        EXPECT_EQ(linesOf(kCustomer), (QStringList{"P-100:2:1", "P-200:3:1"}));
    }

    // The column name becomes part of the statement text, and only the value and the customer code
    // are bound.
    void setCustomer(const QString& column, const QVariant& value) {
        db->exec(QStringLiteral("UPDATE TB_CARISABIT SET ") + column +
                     QStringLiteral(" = :V WHERE CARI_KOD = :C"),
                 {{QStringLiteral("V"), value}, {QStringLiteral("C"), kCustomer}});
    }

    shell::TProgramUser user;
    basket::BasketScope scope = basket::BasketScope::All;
    std::optional<shell::ShippingPlace> place;
    std::optional<ShippingChoice> shipping =
        ShippingChoice{QStringLiteral("KARGO"), QStringLiteral("BVAR")};
    int ticksPosted = 0, dialogsShown = 0, posPagesShown = 0, savedCallbacks = 0;
    QList<QUrl> opened;
};

TEST_P(OrderPlacementTest, SavesTheOrderWithTheDialogsChoiceAndReportsIt) {
    const PlacementResult result = place_order();
    ASSERT_EQ(result.outcome, PlacementOutcome::Saved);
    EXPECT_EQ(interaction.messages, (QList<Msg>{{MessageKind::Positive, text::orderSaved()}}));
    EXPECT_TRUE(interaction.questions.isEmpty());
    // The number of pending ticks a successful save posts.
    EXPECT_EQ(ticksPosted, 2);
    EXPECT_EQ(savedCallbacks, 1);
    // A saved order empties the customer's basket.
    EXPECT_TRUE(linesOf(kCustomer).isEmpty());
    const db::Row h = db->query(QStringLiteral("SELECT * FROM tb_siparis")).row(0);
    EXPECT_EQ(h.toInt(QStringLiteral("siparis_no")), result.siparisNo);
    EXPECT_DOUBLE_EQ(h.toDouble(QStringLiteral("genel_toplam")), 936);
    EXPECT_EQ(h.text(QStringLiteral("plasiyermi")), QStringLiteral("H"));
    EXPECT_EQ(h.text(QStringLiteral("gonderen_id")), kCustomer);
    EXPECT_EQ(h.text(QStringLiteral("siparis_not")), QStringLiteral("kapıya bırakın"));
    EXPECT_EQ(h.text(QStringLiteral("SEVKFIRMA")), QStringLiteral("KARGO"));
    EXPECT_EQ(h.text(QStringLiteral("SEVKTIPI")), QStringLiteral("BVAR"));
    EXPECT_EQ(h.toInt(QStringLiteral("SUBE_KODU")), 2); // the first character of "21"
    EXPECT_EQ(h.toInt(QStringLiteral("DEPO_KODU")), 1); // the tag
    EXPECT_EQ(h.toInt(QStringLiteral("ISNAKLIYE")), 0);
    EXPECT_EQ(orderLines(), 2);
}

// Every refusal: its messages and questions, and nothing written.
TEST_P(OrderPlacementTest, RefusalsStopInOrderWithTheirMessages) {
    // Answers are queued in order and consumed one per question. Messages and questions are
    // compared whole lists at a time, so both their count and their order are checked.
    struct Case {
        const char* name;
        std::function<void(OrderPlacementTest&)> arrange;
        QList<bool> answers;
        QList<Msg> messages;
        QStringList questions;
    };
    const QString limit = QStringLiteral("Sipariş alt limiti 1000 TL");
    const QString kargo = QStringLiteral("Nakliye ücreti eklenecek, onaylıyor musunuz?");
    // A case ends at its refusal, and the expected lists show which checks ran before it. The
    // "threshold accepted" case passes both questions with yes and is still stopped by the account
    // lock, so the lock is checked after both questions.
    const Case cases[] = {
        {"no right",
         [](OrderPlacementTest& t) { t.user.SiparisGecebilme = false; },
         {},
         {{MessageKind::Caution, text::noOrderRight()}},
         {}},
        {"below the minimum total",
         [](OrderPlacementTest& t) {
             t.props.SiparisLimitAktif = true;
             t.props.SiparisLimitTutar = 1000;
         },
         {},
         {{MessageKind::Caution, limit}},
         {}},
        {"shipping cost declined",
         [](OrderPlacementTest& t) {
             // With the threshold at 1000, the 936 total is below it, so the shipping-cost
             // question is asked. The queued false declines it.
             t.setCustomer(QStringLiteral("IS_KARGOLIMIT"), 1);
             t.props.KargoLimitTutar = 1000;
         },
         {false},
         {},
         {kargo}},
        {"branch declined",
         [](OrderPlacementTest& t) { t.props.IsCokluSube = true; },
         {false},
         {},
         {QStringLiteral("Sipariş Merkez geçilecek eminmisiniz?")}},
        {"invoices locked",
         [](OrderPlacementTest& t) {
             t.props.FaturaKilit = true;
             t.setCustomer(QStringLiteral("CARI_DURUMU"), QStringLiteral("B"));
         },
         {},
         {{MessageKind::Caution, QStringLiteral("Faturalarınız kilitli")}},
         {}},
        {"all locked",
         [](OrderPlacementTest& t) {
             t.props.TumKilit = true;
             t.setCustomer(QStringLiteral("CARI_DURUMU"), QStringLiteral("C"));
         },
         {},
         {{MessageKind::Caution, QStringLiteral("Hesabınız kilitli")}},
         {}},
        {"threshold accepted, branch accepted, then locked",
         [](OrderPlacementTest& t) {
             t.setCustomer(QStringLiteral("IS_KARGOLIMIT"), 1);
             t.props.KargoLimitTutar = 1000;
             t.props.IsCokluSube = true;
             t.props.TumKilit = true;
             t.setCustomer(QStringLiteral("CARI_DURUMU"), QStringLiteral("C"));
         },
         {true, true},
         {{MessageKind::Caution, QStringLiteral("Hesabınız kilitli")}},
         {kargo, QStringLiteral("Sipariş Merkez geçilecek eminmisiniz?")}},
        {"shipping dialog closed", [](OrderPlacementTest& t) { t.shipping.reset(); }, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from a fresh fixture, so changes made by one case's arrange step do not
        // reach the next.
        TearDown();
        SetUp();
        c.arrange(*this);
        for (bool answer : c.answers)
            interaction.answers.enqueue(answer);
        const PlacementResult result = place_order();
        EXPECT_EQ(result.outcome, PlacementOutcome::Stopped);
        EXPECT_EQ(interaction.messages, c.messages);
        EXPECT_EQ(interaction.questions, c.questions);
        EXPECT_EQ(savedCallbacks, 0);
        expectNothingWritten();
    }
}

// The 1000 minimum would stop a customer's 936 order, but a representative's order is saved, and
// it is saved under the representative's own code as sender.
TEST_P(OrderPlacementTest, RepresentativeIsNotHeldByTheMinimumTotal) {
    props.SiparisLimitAktif = true;
    props.SiparisLimitTutar = 1000;
    user = basket_test::representative();
    user.SiparisGecebilme = true;
    EXPECT_EQ(place_order().outcome, PlacementOutcome::Saved);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT gonderen_id FROM tb_siparis")).toString(), "P01");
}

// 936 is below 1000, so the question is asked, and answering yes stores ISNAKLIYE 1.
TEST_P(OrderPlacementTest, ShippingCostIsCarriedOnlyBelowTheThresholdAfterYes) {
    setCustomer(QStringLiteral("IS_KARGOLIMIT"), 1);
    props.KargoLimitTutar = 1000;
    interaction.answers.enqueue(true);
    ASSERT_EQ(place_order().outcome, PlacementOutcome::Saved);
    EXPECT_EQ(interaction.questions.size(), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT ISNAKLIYE FROM tb_siparis")).toInt(), 1);

    // Above the threshold: no question, no shipping cost.
    addLine({kCustomer, QStringLiteral("P-100"), 2, QStringLiteral("H"), QString(), 3});
    props.KargoLimitTutar = 100;
    // Only the questions are cleared, so the size check covers just the second order.
    interaction.questions.clear();
    ASSERT_EQ(place_order().outcome, PlacementOutcome::Saved);
    EXPECT_TRUE(interaction.questions.isEmpty());
    // Newest order first, so the value read belongs to the second save.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT ISNAKLIYE FROM tb_siparis ORDER BY siparis_no "
                                        "DESC"))
                  .toInt(),
              0);
}

TEST_P(OrderPlacementTest, OverdueDebtWarnsButNeverBlocks) {
    props.Vade_UyariSistemi = true;
    // The warning comes as a Caution before the saved message, and the order is still saved.
    props.Vade_AltLimit = -1; // any debt, even none, is above the limit
    props.Vade_Mesaj = QStringLiteral(" Lütfen ödeyiniz.");
    ASSERT_EQ(place_order().outcome, PlacementOutcome::Saved);
    ASSERT_EQ(interaction.messages.size(), 2);
    EXPECT_EQ(interaction.messages[0].kind, MessageKind::Caution);
    EXPECT_TRUE(interaction.messages[0].text.startsWith(
        QStringLiteral("Vadesi Geçmiş Ödenmeyen Borç Tutarınız ")));
    EXPECT_EQ(interaction.messages[1].text, text::orderSaved());
}

TEST_P(OrderPlacementTest, NothingTickedIsTheOnlyMessageAfterTheOtherChecks) {
    db->exec(QStringLiteral("UPDATE tb_sepet SET sp_onay = 0"));
    setCustomer(QStringLiteral("IS_KARGOLIMIT"), 1);
    // Unticked lines total zero. The question still comes first and is answered yes, and only then
    // does the nothing-ticked stop follow. The shipping dialog never opens, so this check runs
    // before the dialog.
    props.KargoLimitTutar = 1000; // a zero total is below it: the question comes first
    props.FaturaKilit = true;     // not locked: no message
    interaction.answers.enqueue(true);
    EXPECT_EQ(place_order().outcome, PlacementOutcome::NothingTicked);
    EXPECT_EQ(interaction.messages, (QList<Msg>{{MessageKind::Caution, text::nothingTicked()}}));
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_EQ(orders(), 0);
}

TEST_P(OrderPlacementTest, PaymentPathRecordsARequestOpensThePageAndSavesNoOrder) {
    // A cash-payment customer takes the payment path: a request row, the POS page, and a URL built
    // from SanalPosUrl and the request number.
    setCustomer(QStringLiteral("PESIN_ODEME"), 1);
    const PlacementResult result = place_order();
    ASSERT_EQ(result.outcome, PlacementOutcome::PaymentRedirect);
    EXPECT_EQ(interaction.messages, (QList<Msg>{{MessageKind::Positive, text::paymentRedirect()}}));
    EXPECT_EQ(posPagesShown, 1);
    EXPECT_EQ(dialogsShown, 0);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(),
              QStringLiteral("https://pos.example/Home/IndexNewLite?SiparisOnNo=") +
                  QString::number(result.odemeNo));
    const db::Row request = db->query(QStringLiteral("SELECT * FROM TB_ODEMEISTEK")).row(0);
    EXPECT_EQ(request.toInt(QStringLiteral("ODEME_NO")), result.odemeNo);
    EXPECT_DOUBLE_EQ(request.toDouble(QStringLiteral("TUTAR")), 936);
    // No shipping dialog is shown on this path, so no carrier is recorded. Branch and depot are
    // stored as text, "2" and "1".
    EXPECT_EQ(request.text(QStringLiteral("SEVKFIRMA")), QString());
    EXPECT_EQ(request.text(QStringLiteral("SUBE_KODU")), QStringLiteral("2"));
    EXPECT_EQ(request.text(QStringLiteral("DEPO_KODU")), QStringLiteral("1"));
    expectNothingWritten();
}

TEST_P(OrderPlacementTest, FailedSaveLeavesTheBasketAndWritesNoHalfOrder) {
    // The header goes in, the lines cannot: the whole order must roll back.
    refuse(QStringLiteral("INSERT"), QStringLiteral("tb_siparisdetay"));
    // refuse makes the detail-line insert fail, so the header written before it must disappear
    // with the rest, and the basket must stay as it was.
    const PlacementResult result = place_order();
    EXPECT_EQ(result.outcome, PlacementOutcome::Failed);
    EXPECT_EQ(interaction.messages, (QList<Msg>{{MessageKind::Caution, text::orderNotSaved()}}));
    EXPECT_EQ(savedCallbacks, 0);
    EXPECT_EQ(orders(), 0);
    EXPECT_EQ(linesOf(kCustomer), (QStringList{"P-100:2:1", "P-200:3:1"}));
}

// One instance for each backend from testBackends().
INSTANTIATE_TEST_SUITE_P(Backends, OrderPlacementTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::placement_test
