// The customer choice ackCariSecim, the choice from the panel, and whether the choice is offered,
// on a real site with scripted dialogs and recorded follow-up steps.
#include "CustomerFixture.h"

#include "customer/CustomerChoice.h"
#include "lookup/LookupSearch.h"
#include "shell/StartupSequence.h"
#include "support/ScriptedInteraction.h"

using namespace trelvanto;
using namespace trelvanto::customer;
using namespace trelvanto::customer_test;

namespace {

// One recorded lookup call: the list type asked for and the restriction lines passed to it.
struct LookupCall {
    lookup::TRehberListType kind;
    QStringList restrictions;
};

// Site with three customers. 120.01 and 120.02 share group GRP1 under representative P01, and
// 130.01 is alone in GRP2. Each customer change is recorded in steps with the panel's code text.
class CustomerChoiceTest : public CustomerSiteTest {
protected:
    void SetUp() override {
        CustomerSiteTest::SetUp();
        addCustomer({QStringLiteral("120.01"), QStringLiteral("AKIN OTO"), QStringLiteral("P01"),
                     QStringLiteral("GRP1"), QStringLiteral("A")});
        addCustomer({QStringLiteral("120.02"), QStringLiteral("AKIN OTO ŞUBE"),
                     QStringLiteral("P01"), QStringLiteral("GRP1"), QStringLiteral("B")});
        addCustomer({QStringLiteral("130.01"), QStringLiteral("BORA MOTOR"), QStringLiteral("P01"),
                     QStringLiteral("GRP2"), QStringLiteral("C")});
        user.customerChanged = [this](const shell::CustomerBar& bar) {
            steps.append(QStringLiteral("customerChanged ") + bar.cariKoduPanel);
        };
    }

    // The choice as the signed-in user's program runs it, on his data module's connection.
    CustomerChoice choice() {
        // Builds the choice with ports whose every callback appends its own name to steps, so the
        // order in which the choice calls them can be compared. The connection check answers
        // connectionAlive. The lookup records its call and answers lookupAnswer.
        // specialAgingFlagged answers agingFlagged.
        connectDataModule();
        CustomerChoicePorts ports;
        ports.clearSearchPage = [this] { steps.append(QStringLiteral("clearSearchPage")); };
        ports.checkConnection = [this] {
            steps.append(QStringLiteral("checkConnection"));
            return connectionAlive;
        };
        ports.lookup = [this](lookup::TRehberListType kind, const QStringList& restrictions) {
            steps.append(QStringLiteral("lookup"));
            lookups.append({kind, restrictions});
            return lookupAnswer;
        };
        // A reference into ports.followUp, filled before ports is moved into the CustomerChoice.
        CustomerFollowUp& next = ports.followUp;
        next.clearStatement = [this] { steps.append(QStringLiteral("clearStatement")); };
        next.dueDateWarning = [this] { steps.append(QStringLiteral("dueDateWarning")); };
        next.chequeWarning = [this] { steps.append(QStringLiteral("chequeWarning")); };
        next.showAgingPage = [this] { steps.append(QStringLiteral("showAgingPage")); };
        next.specialAgingFlagged = [this] {
            steps.append(QStringLiteral("specialAgingFlagged"));
            return agingFlagged;
        };
        next.showSpecialAging = [this] { steps.append(QStringLiteral("showSpecialAging")); };
        return CustomerChoice(dbSirket, user, *properties, interaction, std::move(ports));
    }

    // Signs in as a customer user at terminal 2 and loads that customer. steps is cleared
    // afterwards so the load's own customerChanged is not counted.
    void signInCustomer(const QString& code) {
        user.KullaniciTipi = shell::kCustomerUser;
        user.KullaniciKodu = code;
        user.Plasiyermi = QStringLiteral("H");
        user.TerninalNo = 2;
        user.MusteriYukle(userSite(), code, 2);
        steps.clear();
    }

    ScriptedInteraction interaction;
    QStringList steps;
    QList<LookupCall> lookups;
    // The code the scripted lookup returns. When it is left unset, the lookup counts as cancelled
    // in the tests below.
    QString lookupAnswer;
    bool connectionAlive = true;
    bool agingFlagged = false;
};

// A representative's choice: the lookup with his restriction lines, the chosen customer loaded,
// then the follow-up steps in order, with the account-state caution of the new customer.
TEST_P(CustomerChoiceTest, RepresentativeChoosesACustomer) {
    // The representative's restriction line must reach the lookup unchanged.
    signInRepresentative(QStringLiteral("ayse"), QStringLiteral("P01"),
                         {QStringLiteral("AND PLASIYER_KODU = 'P01'")});
    // With special aging on and the account flagged, the follow-up runs all the way to
    // showSpecialAging.
    properties->OzelYaslandirma = true;
    agingFlagged = true;
    lookupAnswer = QStringLiteral("120.02");

    // Choosing 120.02 loads it before the follow-up steps run. The only message is the caution for
    // the new customer's account state.
    EXPECT_EQ(choice().ackCariSecim(), CustomerChoiceEnd::Chosen);
    EXPECT_EQ(
        steps,
        (QStringList{QStringLiteral("clearSearchPage"), QStringLiteral("checkConnection"),
                     QStringLiteral("lookup"), QStringLiteral("customerChanged Cari Kodu : 120.02"),
                     QStringLiteral("clearStatement"), QStringLiteral("dueDateWarning"),
                     QStringLiteral("chequeWarning"), QStringLiteral("showAgingPage"),
                     QStringLiteral("specialAgingFlagged"), QStringLiteral("showSpecialAging")}));
    ASSERT_EQ(lookups.size(), 1);
    EXPECT_EQ(lookups[0].kind, lookup::rbCari);
    EXPECT_EQ(lookups[0].restrictions, QStringList{QStringLiteral("AND PLASIYER_KODU = 'P01'")});
    EXPECT_EQ(user.CariKodu, QStringLiteral("120.02"));
    EXPECT_EQ(user.Cariisim, QStringLiteral("AKIN OTO ŞUBE"));
    EXPECT_EQ(interaction.messages,
              (QList<ScriptedInteraction::Message>{
                  {MessageKind::Caution, QStringLiteral("Müşteri Fatura işlemlerine kilitli")}}));
}

// A cancelled lookup keeps the customer; the follow-up steps still run for him. Without the
// special aging report nothing of it happens; an unflagged account stays on its page.
TEST_P(CustomerChoiceTest, CancelledLookupKeepsTheCustomerAndStillFollowsUp) {
    signInRepresentative(QStringLiteral("ayse"), QStringLiteral("P01"), {});
    // 130.01 is loaded beforehand, so a cancelled lookup leaves it in place. Its follow-up steps
    // and caution still appear.
    user.MusteriYukle(userSite(), QStringLiteral("130.01"));
    steps.clear();

    struct Case {
        bool ozel;
        bool flagged;
        QStringList agingSteps;
    };
    // Special aging off: no aging step even though the account is flagged. Special aging on but
    // unflagged: the aging page shows and the flag is checked, but the special report does not.
    for (const Case& c : {Case{false, true, {}}, Case{true,
                                                      false,
                                                      {QStringLiteral("showAgingPage"),
                                                       QStringLiteral("specialAgingFlagged")}}}) {
        properties->OzelYaslandirma = c.ozel;
        agingFlagged = c.flagged;
        steps.clear();
        interaction.messages.clear();
        EXPECT_EQ(choice().ackCariSecim(), CustomerChoiceEnd::NotChosen);
        EXPECT_EQ(steps,
                  QStringList({QStringLiteral("clearSearchPage"), QStringLiteral("checkConnection"),
                               QStringLiteral("lookup"), QStringLiteral("clearStatement"),
                               QStringLiteral("dueDateWarning"), QStringLiteral("chequeWarning")}) +
                      c.agingSteps);
        EXPECT_EQ(user.CariKodu, QStringLiteral("130.01"));
        EXPECT_EQ(interaction.lastMessage(), QStringLiteral("Müşteri Tüm işlemlere Kilitli"));
    }
}

// A lost connection stops the choice before the lookup.
TEST_P(CustomerChoiceTest, LostConnectionStopsBeforeTheLookup) {
    signInRepresentative(QStringLiteral("ayse"), QStringLiteral("P01"), {});
    // The connection check fails, so nothing after it runs and no customer is loaded.
    connectionAlive = false;
    lookupAnswer = QStringLiteral("120.01");
    EXPECT_EQ(choice().ackCariSecim(), CustomerChoiceEnd::ConnectionLost);
    EXPECT_EQ(steps,
              (QStringList{QStringLiteral("clearSearchPage"), QStringLiteral("checkConnection")}));
    EXPECT_TRUE(user.CariKodu.isEmpty());
}

// A customer of a CokluCari site chooses among the accounts of his group, and nothing else
// follows; without CokluCari there is no lookup.
TEST_P(CustomerChoiceTest, CustomerChoosesAmongHisGroupsAccounts) {
    // 120.01 belongs to GRP1, which also holds 120.02.
    signInCustomer(QStringLiteral("120.01"));
    lookupAnswer = QStringLiteral("120.02");

    // Without CokluCari, a customer gets no lookup at all and the choice ends NotChosen.
    EXPECT_EQ(choice().ackCariSecim(), CustomerChoiceEnd::NotChosen);
    EXPECT_TRUE(lookups.isEmpty());

    properties->CokluCari = true;
    steps.clear();
    // With CokluCari, the lookup is the customer list restricted to his group. Only the customer
    // change follows, with no follow-up steps and no message. The signed-in code stays 120.01
    // while the current account becomes 120.02.
    EXPECT_EQ(choice().ackCariSecim(), CustomerChoiceEnd::Chosen);
    ASSERT_EQ(lookups.size(), 1);
    EXPECT_EQ(lookups[0].kind, lookup::rbMusteri);
    EXPECT_EQ(lookups[0].restrictions,
              QStringList{QStringLiteral("AND AYNICARI <> '' AND AYNICARI ='GRP1'")});
    EXPECT_EQ(steps, (QStringList{QStringLiteral("clearSearchPage"),
                                  QStringLiteral("checkConnection"), QStringLiteral("lookup"),
                                  QStringLiteral("customerChanged Cari Kodu : 120.02")}));
    EXPECT_EQ(user.CariKodu, QStringLiteral("120.02"));
    EXPECT_EQ(user.KullaniciKodu, QStringLiteral("120.01"));
    EXPECT_TRUE(interaction.messages.isEmpty());
}

// The group restriction, run by the customer lookup itself, lists exactly the group's accounts,
// also for a group code with a quote in it; an empty group code lists nothing.
TEST_P(CustomerChoiceTest, GroupRestrictionListsTheGroupInTheLookup) {
    // A group code with a quote in it, and two accounts with no group, test the restriction's
    // quoting and its empty case.
    addCustomer({QStringLiteral("140.01"), QStringLiteral("O'NEIL"), QStringLiteral("P02"),
                 QStringLiteral("O'GRP")});
    addCustomer({QStringLiteral("140.02"), QStringLiteral("O'NEIL 2"), QStringLiteral("P02"),
                 QStringLiteral("O'GRP")});
    addCustomer({QStringLiteral("150.01"), QStringLiteral("TEK"), QStringLiteral("P02"), {}});
    addCustomer({QStringLiteral("150.02"), QStringLiteral("TEK 2"), QStringLiteral("P02"), {}});
    // Each group's lookup runs for a customer signed in with an account of that group.
    const struct {
        QString group;
        QString signedIn;
        QStringList expected;
    } cases[] = {
        {QStringLiteral("GRP1"),
         QStringLiteral("120.02"),
         {QStringLiteral("120.01"), QStringLiteral("120.02")}},
        {QStringLiteral("O'GRP"),
         QStringLiteral("140.01"),
         {QStringLiteral("140.01"), QStringLiteral("140.02")}},
        {QString(), QStringLiteral("150.01"), {}},
    };
    // Each group's restriction is run through a real customer lookup search, signed in as an
    // account of that group. The two accounts with no group still list nothing.
    for (const auto& c : cases) {
        signInCustomer(c.signedIn);
        lookup::RehberSearch search(lookup::lookupKind(lookup::rbMusteri));
        search.addRestrictions({groupRestriction(c.group)});
        // The group code is streamed into a failure, so the failing case can be seen.
        EXPECT_EQ(column(search.RunSearch(userSite(), {}), QStringLiteral("cari_kod")), c.expected)
            << c.group.toStdString();
    }
}

// The choice is offered to representatives, and to a customer only with CokluCari and a group
// of more than one account.
TEST_P(CustomerChoiceTest, ChoiceOfferedForGroupsOfMoreThanOneAccount) {
    struct Case {
        QString customer;
        bool cokluCari;
        bool offered;
    };
    // 120.01 with CokluCari is offered, because GRP1 holds two accounts. Without CokluCari it is
    // not. 130.01 is alone in GRP2, so it is not offered even with CokluCari.
    for (const Case& c :
         {Case{QStringLiteral("120.01"), true, true}, Case{QStringLiteral("120.01"), false, false},
          Case{QStringLiteral("130.01"), true, false}}) {
        signInCustomer(c.customer);
        properties->CokluCari = c.cokluCari;
        EXPECT_EQ(customerChoiceEnabled(userSite(), user, *properties), c.offered)
            << c.customer.toStdString() << " " << c.cokluCari;
    }
    // A representative is offered the choice even with CokluCari off.
    signInRepresentative(QStringLiteral("ayse"), QStringLiteral("P01"), {});
    properties->CokluCari = false;
    EXPECT_TRUE(customerChoiceEnabled(userSite(), user, *properties));
}

// A card of the panel: the customer loaded, the statement cleared, the account-state caution.
TEST_P(CustomerChoiceTest, PanelChoiceLoadsAndCautions) {
    signInRepresentative(QStringLiteral("ayse"), QStringLiteral("P01"), {});
    // A panel card loads 130.01 and clears the statement, with no lookup or other follow-up, then
    // shows that account's caution.
    choice().chooseFromPanel(QStringLiteral("130.01"));
    EXPECT_EQ(steps, (QStringList{QStringLiteral("customerChanged Cari Kodu : 130.01"),
                                  QStringLiteral("clearStatement")}));
    EXPECT_EQ(interaction.messages,
              (QList<ScriptedInteraction::Message>{
                  {MessageKind::Caution, QStringLiteral("Müşteri Tüm işlemlere Kilitli")}}));
    steps.clear();
    // An empty code does nothing at all.
    choice().chooseFromPanel(QString());
    EXPECT_TRUE(steps.isEmpty());
}

// Runs on every backend testBackends returns.
INSTANTIATE_TEST_SUITE_P(Backends, CustomerChoiceTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

// The start-up's window, recording what the follow-up asks of it.
class RecordingWindow final : public shell::StartupWindow {
public:
    // The start-up hooks the follow-up does not use do nothing. Only the aging page, pages,
    // feature steps and feature questions are recorded.
    void applySiteSettings(const shell::MainWindowSettings&) override {}
    void enableCustomerChoice(bool) override {}
    void setRepresentativeCodes(const QStringList&) override {}
    void AppUserKontrol() override {}
    void startFollowListTimer() override {}
    void setCaption(const QString&) override {}
    void applyRights(const std::optional<shell::CustomerRights>&) override {}
    void showQuickCustomerPanel() override {}
    void showAgingPage() override { calls.append(QStringLiteral("showAgingPage")); }
    void showPage(const QString& page, const QString& innerPage, const QString& button) override {
        // Records the page as "page/innerPage/button".
        calls.append(page + u'/' + innerPage + u'/' + button);
    }
    void startConnectionWatchdog() override {}
    void enableStockMovementMenu() override {}
    void installModalHooks() override {}
    void startContentTimers() override {}
    void runFeatureStep(shell::FeatureStep step) override {
        calls.append(shell::featureStepName(step));
    }
    // Every feature question is answered true, and its name is recorded through
    // featureQuestionName.
    bool askFeatures(shell::FeatureQuestion question) override {
        calls.append(shell::featureQuestionName(question));
        return true;
    }

    QStringList calls;
};

// The follow-up runs through the start-up's own steps on its window.
TEST(CustomerFollowUp, UsesTheStartupSteps) {
    QStringList calls;
    RecordingWindow window;
    // The statement callback is supplied by the caller. Every other follow-up step goes to the
    // window.
    const CustomerFollowUp next =
        followUpFrom(window, [&calls] { calls.append(QStringLiteral("statement")); });
    next.clearStatement();
    next.dueDateWarning();
    next.chequeWarning();
    EXPECT_TRUE(next.specialAgingFlagged());
    next.showAgingPage();
    next.showSpecialAging();
    // Only clearStatement reaches the statement callback.
    EXPECT_EQ(calls, QStringList{QStringLiteral("statement")});
    // showSpecialAging opens the aging tab inside the finance page, recorded as
    // tabFinans/tabYaslandirma/btnFinans.
    EXPECT_EQ(window.calls,
              (QStringList{QStringLiteral("dueDateWarning"), QStringLiteral("chequeWarning"),
                           QStringLiteral("specialAgingFlagged"), QStringLiteral("showAgingPage"),
                           QStringLiteral("tabFinans/tabYaslandirma/btnFinans")}));
}

} // namespace
