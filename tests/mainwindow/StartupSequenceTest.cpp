// The start-up sequence against a migrated site with real sign-ins: the order of its steps for
// each kind of user, what it decides itself (customer choice, rights, lock messages, the program
// switched off by the site, the version check), and that every abandonment stops the steps after
// it and leaves the session closed.
#include "signin/SignInFixture.h"

#include "shell/PresenceWatchdog.h"
#include "shell/SecretStore.h"
#include "shell/SessionFlags.h"
#include "shell/StartupSequence.h"
#include "support/ScriptedInteraction.h"

#include <map>
#include <stdexcept>

using namespace trelvanto;
using namespace trelvanto::shell;
using namespace trelvanto::signin_test;

namespace {

// The program's own version, handed to every sequence and written by SetUp into the site's
// required version, so the version check passes unless a case rewrites the VERSIYON column.
const QString kVersion = QStringLiteral("3.4.0.17");

using StepActions = std::map<FeatureStep, std::function<void()>>;

// Writes every call of the window into the shared log; a feature step runs its action after
// being logged, and every question is answered with yes.
class RecordingWindow final : public StartupWindow {
public:
    // Only references are kept, so the log and the step actions must outlive the window; run()
    // builds the window on the stack from fixture members, which last longer.
    RecordingWindow(QStringList& log, const StepActions& actions) : log_(log), actions_(actions) {}

    void applySiteSettings(const MainWindowSettings&) override { log_ << "applySiteSettings"; }
    // The flag is logged as "true" or "false"; the representative path expects
    // "enableCustomerChoice(true)" and the customer group test looks for
    // "enableCustomerChoice(false)".
    void enableCustomerChoice(bool transferMenu) override {
        log_ << QStringLiteral("enableCustomerChoice(%1)").arg(transferMenu ? "true" : "false");
    }
    void setRepresentativeCodes(const QStringList& codes) override {
        log_ << QStringLiteral("setRepresentativeCodes(%1)").arg(codes.join(','));
    }
    void AppUserKontrol() override { log_ << "AppUserKontrol"; }
    void startFollowListTimer() override { log_ << "startFollowListTimer"; }
    void setCaption(const QString& caption) override {
        log_ << QStringLiteral("setCaption(%1)").arg(caption);
    }
    // Logs "row" when rights were passed and "none" for std::nullopt; the customer test expects
    // "applyRights(row)" right after the web cache step.
    void applyRights(const std::optional<CustomerRights>& rights) override {
        log_ << QStringLiteral("applyRights(%1)").arg(rights ? "row" : "none");
    }
    void showQuickCustomerPanel() override { log_ << "showQuickCustomerPanel"; }
    void showAgingPage() override { log_ << "showAgingPage"; }
    void showPage(const QString& page, const QString& inner, const QString& button) override {
        log_ << QStringLiteral("showPage(%1,%2,%3)").arg(page, inner, button);
    }
    void startConnectionWatchdog() override { log_ << "startConnectionWatchdog"; }
    void enableStockMovementMenu() override { log_ << "enableStockMovementMenu"; }
    void installModalHooks() override { log_ << "installModalHooks"; }
    void startContentTimers() override { log_ << "startContentTimers"; }
    // The step name is logged before its action runs, so a step whose action throws or closes the
    // session is still the last log entry, which is what the abandonment cases check as their last
    // step.
    void runFeatureStep(FeatureStep step) override {
        log_ << featureStepName(step);
        if (const auto action = actions_.find(step); action != actions_.end())
            action->second();
    }
    // The question's name is logged before the answer, so questions show up in the order checks
    // alongside the steps.
    bool askFeatures(FeatureQuestion question) override {
        log_ << featureQuestionName(question);
        return true;
    }

private:
    QStringList& log_;
    const StepActions& actions_;
};

// Fixture on a migrated sign-in site: it adds a settings row, records every hook and window call
// into one log, and runs a fresh StartupSequence for each run() call.
class StartupTest : public SignInSiteTest {
protected:
    void SetUp() override {
        // The base SetUp opens the site; after a fatal failure there is no usable database, so
        // nothing further is prepared.
        SignInSiteTest::SetUp();
        if (HasFatalFailure())
            return;
        // The SignIn built here is shared by every sign-in form that signInAs creates, so the
        // terminal number set there persists between runs.
        signIn = std::make_unique<SignIn>(*properties, user, dbSirket, ports());
        // Exactly one settings row exists, which is why setting() can update without a WHERE
        // clause.
        db->exec(QStringLiteral("INSERT INTO TB_AYARLAR (AYAR_ID, VERSIYON, PRG_BASLIK) "
                                "VALUES (1, :V, 'Kolvex B2B')"),
                 {{QStringLiteral("V"), kVersion}});
        // Hooks start with recording versions; signInAs adds the sign-in hook afterwards.
        hooks = recordingHooks();
    }

    // The column name is pasted into the SQL text while the value is bound, so only column names
    // written in this file should be passed; every settings row is updated.
    void setting(const QString& column, const QVariant& value) {
        db->exec(QStringLiteral("UPDATE TB_AYARLAR SET %1 = :V").arg(column),
                 {{QStringLiteral("V"), value}});
    }

    // Every hook records its call; the customer lookup chooses `chosenCustomer`.
    StartupHooks recordingHooks() {
        StartupHooks h;
        // Logs whether the password change is mandatory; a customer on the initial password
        // expects "changePassword(true)" right after "signIn".
        h.changePassword = [this](bool mandatory) {
            log << QStringLiteral("changePassword(%1)").arg(mandatory ? "true" : "false");
        };
        // Keeps the restrictions the sequence passes so tests can check them, and returns
        // chosenCustomer; clearing it makes the "no customer chosen" case end with NoCustomer.
        h.chooseCustomer = [this](const QStringList& restrictions) {
            log << "chooseCustomer";
            lookupRestrictions = restrictions;
            return chosenCustomer;
        };
        // The returned bytes are what office users should end up with in session.BildirimSesi.
        h.notificationSound = [this] {
            log << "notificationSound";
            return QByteArrayLiteral("RIFF");
        };
        // The wizard's result is updateSucceeds; either result ends the start-up with
        // VersionMismatch in the abandonment cases, the difference being the failure message.
        h.runUpdateWizard = [this] {
            log << "runUpdateWizard";
            return updateSucceeds;
        };
        return h;
    }

    // The sign-in dialog's logic on an installation of the given mode (terminal 2).
    void signInAs(const QString& code, const QString& password, int mode) {
        // Code, password and mode are captured by value, so a later signInAs or a case's arrange
        // step simply replaces the hook; each call builds a new form and makes one attempt on
        // terminal 2.
        hooks.signIn = [this, code, password, mode] {
            log << "signIn";
            InstallationValues installation;
            installation.girisModu = mode;
            installation.terminalNo = 2;
            signIn->setInstallationTerminal(2);
            SignInForm form(*signIn, *properties, user, session, secrets, installation);
            form.attempt(code, password, false);
        };
    }

    StartupEnd run() {
        // Log and messages are cleared so each run is checked alone; the user and session are not
        // reset, so state from earlier runs carries over within one test.
        log.clear();
        interaction.messages.clear();
        // The window sees the current stepActions, so actions added before run() take effect in
        // that run.
        RecordingWindow window(log, stepActions);
        StartupSequence sequence(*properties, user, session, dbSirket, interaction, window, hooks,
                                 kVersion);
        const StartupEnd end = sequence.run();
        // The settings are read back after the run whatever its end, so a run that stopped before
        // loading them leaves loaded empty.
        loaded = sequence.siteSettings();
        return end;
    }

    std::unique_ptr<SignIn> signIn;
    TProgramUser user;
    SessionFlags session;
    MemorySecretStore secrets;
    ScriptedInteraction interaction;
    StartupHooks hooks;
    StepActions stepActions;
    bool updateSucceeds = false;
    QStringList log;
    // The default choice matches the customer that addCustomer({}) creates, which the
    // representative test expects to become user.CariKodu.
    QString chosenCustomer = QStringLiteral("120.01.005");
    QStringList lookupRestrictions;
    std::optional<MainWindowSettings> loaded;
};

TEST_P(StartupTest, ARepresentativeGoesThroughEveryStepInOrder) {
    addRepresentative({});
    addCustomer({}); // representative P07, account state "B"
    // Two customers of P03 and two with an empty or NULL representative: the expected pick list
    // "P03,P07" lists each code once and leaves the empty ones out.
    db->exec(QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU) VALUES "
                            "('120.02.001', 'Doğu Oto', 'P03'), ('120.02.002', 'Batı Oto', ''), "
                            "('120.02.003', 'Kuzey Oto', NULL), ('120.02.004', 'Güney', 'P03')"));
    // These settings and properties switch on the optional steps the expected list contains, such
    // as the quick customer panel and the order balance page.
    setting(QStringLiteral("SEPET_HIZLICARI"), 1);
    setting(QStringLiteral("ISSIPARISBAKIYE"), 1);
    properties->OzelYaslandirma = true;
    properties->MakerHost = false;
    signInAs(QStringLiteral("ayse"), QStringLiteral("plasiyer1"), kRepresentativeSignIn);

    // The whole log is printed on failure so a wrong order can be read at once.
    ASSERT_EQ(run(), StartupEnd::Completed) << log.join('\n').toStdString();

    // The representatives' pick list names the representatives of the customers the sign-in
    // shows: on PostgreSQL the server shows a restricted representative only his own.
    const QString codes = GetParam() == db::Backend::PostgreSQL
                              ? QStringLiteral("setRepresentativeCodes(P07)")
                              : QStringLiteral("setRepresentativeCodes(P03,P07)");
    // The full order for a representative; any step added, removed or moved in the sequence must
    // be reflected here.
    const QStringList expected{
        "signIn",
        "startupMessages",
        "applySiteSettings",
        "enableCustomerChoice(true)",
        "chooseCustomer",
        "gridCaptions",
        codes,
        "AppUserKontrol",
        "searchPickLists",
        "startFollowListTimer",
        "columnSettings",
        "setCaption(Kolvex B2B)",
        "brandGridAdjustments",
        "dueDateWarning",
        "chequeWarning",
        "secondPosPage",
        "clearWebCache",
        "showQuickCustomerPanel",
        "showAgingPage",
        "specialAgingFlagged",
        "showPage(tabFinans,tabYaslandirma,btnFinans)",
        "startConnectionWatchdog",
        "orderBalancesHaveRows",
        "showPage(tabSiparis,tab_SiparisBakiye,btnSiparis)",
        "enableStockMovementMenu",
        "installModalHooks",
        "startContentTimers",
    };
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(session.GirisYapildi);
    // The customer lookup is limited to the signed-in representative's own code.
    EXPECT_EQ(lookupRestrictions, QStringList{QStringLiteral("AND PLASIYER_KODU='P07'")});
    EXPECT_EQ(user.CariKodu, QStringLiteral("120.01.005"));
    EXPECT_EQ(user.Cariisim, QStringLiteral("Ünlü Oto Yedek Parça"));
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(loaded->roles.btnPlasiyerVisible);
    // The chosen customer's account state "B" yields the invoice lock caution, the only message of
    // this run.
    const QList<ScriptedInteraction::Message> messages{
        {MessageKind::Caution, QStringLiteral("Müşteri Fatura işlemlerine kilitli")}};
    EXPECT_EQ(interaction.messages, messages);
}

TEST_P(StartupTest, RepresentativesSeeTheAccountStateOfTheChosenCustomer) {
    addRepresentative({});
    addCustomer({});
    const struct {
        const char* state;
        QString message; // empty: none
    } cases[] = {
        {"B", QStringLiteral("Müşteri Fatura işlemlerine kilitli")},
        {"C", QStringLiteral("Müşteri Tüm işlemlere Kilitli")},
        {"A", {}},
    };
    signInAs(QStringLiteral("ayse"), QStringLiteral("plasiyer1"), kRepresentativeSignIn);
    // The same sign-in hook is reused, so each run signs in again and reads the state just
    // written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // Every customer's state is set, so the chosen one gets it whichever it is.
        db->exec(QStringLiteral("UPDATE TB_CARISABIT SET CARI_DURUMU = :D"),
                 {{QStringLiteral("D"), QString::fromLatin1(c.state)}});
        ASSERT_EQ(run(), StartupEnd::Completed);
        QStringList texts;
        for (const auto& m : interaction.messages)
            texts << m.text;
        EXPECT_EQ(texts, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
    }
}

TEST_P(StartupTest, ACustomerChangesTheInitialPasswordGetsRightsAndTheInvoiceLockMessage) {
    Customer fresh;
    fresh.password = initialPassword();
    addCustomer(fresh);
    // With the invoice lock on, a customer sees the site's own message text instead of the fixed
    // one representatives get.
    setting(QStringLiteral("FATURA_KILIT"), 1);
    setting(QStringLiteral("FATURA_MESAJ"), QStringLiteral("Faturalarınız kilitli."));
    signInAs(fresh.code, initialPassword(), kCustomerSignIn);

    ASSERT_EQ(run(), StartupEnd::Completed);

    ASSERT_GE(log.size(), 3);
    // The password change comes between the sign-in and the start-up messages, and afterwards the
    // session no longer demands it.
    EXPECT_EQ(log.mid(0, 3), (QStringList{"signIn", "changePassword(true)", "startupMessages"}));
    EXPECT_FALSE(session.SifreDegismeli);
    EXPECT_FALSE(log.contains("chooseCustomer"));
    EXPECT_FALSE(log.contains("showQuickCustomerPanel"));
    // Checked by position: the index of the rights call must be exactly one past the web cache
    // step.
    EXPECT_EQ(log.indexOf("applyRights(row)"), log.indexOf("clearWebCache") + 1)
        << "the rights come after the web cache step";
    const QList<ScriptedInteraction::Message> messages{
        {MessageKind::Caution, QStringLiteral("Faturalarınız kilitli.")}};
    EXPECT_EQ(interaction.messages, messages);

    // Without the invoice lock the locked account starts silently.
    setting(QStringLiteral("FATURA_KILIT"), 0);
    ASSERT_EQ(run(), StartupEnd::Completed);
    EXPECT_TRUE(interaction.messages.isEmpty());
}

TEST_P(StartupTest, ACustomerGetsTheCustomerChoiceOnlyWithSeveralAccountsOfOneGroup) {
    addCustomer({}); // group GRP5
    signInAs(QStringLiteral("120.01.005"), QStringLiteral("gizli2"), kCustomerSignIn);
    // Runs the start-up and reports whether the customer choice was enabled without the transfer
    // menu.
    auto choiceOffered = [this] {
        EXPECT_EQ(run(), StartupEnd::Completed);
        return log.contains("enableCustomerChoice(false)");
    };

    setting(QStringLiteral("COKLUCARI"), 1);
    EXPECT_FALSE(choiceOffered()) << "one account in the group";

    Customer sibling;
    sibling.code = QStringLiteral("120.01.006");
    addCustomer(sibling); // also GRP5
    EXPECT_TRUE(choiceOffered());
    // The choice is enabled directly after the site settings are applied.
    EXPECT_EQ(log.indexOf("enableCustomerChoice(false)"), log.indexOf("applySiteSettings") + 1);

    setting(QStringLiteral("COKLUCARI"), 0);
    EXPECT_FALSE(choiceOffered()) << "the site keeps one account per customer";
}

// ProgramAktifMi through the real settings loading: each switch stops its own kind of user;
// office users are never stopped and get their notification sound.
TEST_P(StartupTest, TheSiteSwitchesTheProgramOffPerUserType) {
    addCustomer({});
    Representative rep;
    addRepresentative(rep);
    Representative office;
    office.code = QStringLiteral("destek");
    office.type = 2;
    addRepresentative(office);
    setting(QStringLiteral("PROGRAMPASSIVE_MESSAGE"), QStringLiteral("Program bakımda."));

    // Each row gives the user type (0 customer, 1 representative, 2 office), the two switches and
    // whether the run must stop; e.g. {1, true, false, false}: the customer switch does not stop a
    // representative.
    const struct {
        int userType;
        bool musteriPassive;
        bool plasiyerPassive;
        bool stopped;
    } cases[] = {
        {0, true, false, true},  {0, false, true, false}, {1, false, true, true},
        {1, true, false, false}, {2, true, true, false},  {0, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.userType << " musteri " << c.musteriPassive
                                        << " plasiyer " << c.plasiyerPassive);
        setting(QStringLiteral("PROGRAMMUSTERI_ISPASSIVE"), c.musteriPassive ? 1 : 0);
        setting(QStringLiteral("PROGRAMPLASIYER_ISPASSIVE"), c.plasiyerPassive ? 1 : 0);
        if (c.userType == 0)
            signInAs(QStringLiteral("120.01.005"), QStringLiteral("gizli2"), kCustomerSignIn);
        else
            signInAs(c.userType == 1 ? rep.code : office.code, rep.password, kRepresentativeSignIn);
        // Cleared before each run so a sound from an earlier office row cannot satisfy a later
        // check.
        session.BildirimSesi.clear();
        // Active accounts, so no lock caution mixes into the messages compared below.
        db->exec(QStringLiteral("UPDATE TB_CARISABIT SET CARI_DURUMU = 'A'"));

        const StartupEnd end = run();

        // Guards the table: if the sign-in produced another user type, the row's expectations
        // would not apply.
        ASSERT_EQ(user.KullaniciTipi, c.userType);
        if (c.stopped) {
            EXPECT_EQ(end, StartupEnd::ProgramPassive);
            EXPECT_FALSE(session.GirisYapildi);
            const QList<ScriptedInteraction::Message> messages{
                {MessageKind::Caution, QStringLiteral("Program bakımda.")}};
            EXPECT_EQ(interaction.messages, messages);
            // The grid captions step comes right after the customer choice, so its absence shows
            // nothing ran past the check.
            EXPECT_FALSE(log.contains("gridCaptions")) << "nothing after the check runs";
        } else {
            EXPECT_EQ(end, StartupEnd::Completed);
            EXPECT_TRUE(interaction.messages.isEmpty());
            EXPECT_EQ(log.contains("notificationSound"), c.userType == 2);
            EXPECT_EQ(session.BildirimSesi,
                      c.userType == 2 ? QByteArrayLiteral("RIFF") : QByteArray());
        }
    }
}

// Every abandonment ends the start-up at once: the steps after it never run and the session is
// left closed, so the window closes without the exit question.
TEST_P(StartupTest, EachAbandonmentStopsTheLaterSteps) {
    addRepresentative({});
    addCustomer({});
    // Active accounts, so the only message a case can produce is the one its abandonment causes.
    db->exec(QStringLiteral("UPDATE TB_CARISABIT SET CARI_DURUMU = 'A'"));

    struct Case {
        const char* name;
        std::function<void()> arrange;
        StartupEnd end;
        const char* lastStep;
        QString lastMessage; // empty: no message at all
    };
    // Each case names its preparation, the expected end, the last log entry and the last message;
    // "dialog cancelled" replaces the sign-in hook with one that logs but never signs in.
    const std::vector<Case> cases{
        {"wrong password",
         [this] {
             signInAs(QStringLiteral("ayse"), QStringLiteral("yanlis"), kRepresentativeSignIn);
         },
         StartupEnd::NoSignIn,
         "signIn",
         {}},
        {"dialog cancelled",
         [this] { hooks.signIn = [this] { log << "signIn"; }; },
         StartupEnd::NoSignIn,
         "signIn",
         {}},
        {"no customer chosen",
         [this] { chosenCustomer.clear(); },
         StartupEnd::NoCustomer,
         "chooseCustomer",
         {}},
        {"program switched off",
         [this] {
             // The representative switch stops this representative after the customer choice, so
             // that choice is the last log entry.
             setting(QStringLiteral("PROGRAMPLASIYER_ISPASSIVE"), 1);
             setting(QStringLiteral("PROGRAMPASSIVE_MESSAGE"), QStringLiteral("Kapalıyız."));
         },
         StartupEnd::ProgramPassive, "chooseCustomer", QStringLiteral("Kapalıyız.")},
        {"version mismatch", [this] { setting(QStringLiteral("VERSIYON"), "3.4.0.16"); },
         StartupEnd::VersionMismatch, "runUpdateWizard", QStringLiteral("Güncelleme başarısız..")},
        {"empty required version", [this] { setting(QStringLiteral("VERSIYON"), QVariant()); },
         StartupEnd::VersionMismatch, "runUpdateWizard", QStringLiteral("Güncelleme başarısız..")},
        {"updated to the required version",
         [this] {
             // A required version above kVersion with a succeeding wizard still ends with
             // VersionMismatch, but without a message.
             setting(QStringLiteral("VERSIYON"), "3.4.0.18");
             updateSucceeds = true;
         },
         StartupEnd::VersionMismatch,
         "runUpdateWizard",
         {}},
        {"a step closes the session",
         [this] {
             // Closing the session inside a step ends the start-up as SessionClosed with that step
             // last in the log.
             stepActions[FeatureStep::DueDateWarning] = [this] { session.GirisYapildi = false; };
         },
         StartupEnd::SessionClosed,
         "dueDateWarning",
         {}},
        {"the connection is lost in a step",
         [this] {
             stepActions[FeatureStep::ChequeWarning] = [] {
                 // This database error ends the run as Failed with the connection-lost message
                 // rather than the plain error text.
                 throw db::DbError(QStringLiteral("server closed the connection"), {}, true);
             };
         },
         StartupEnd::Failed, "chequeWarning", connectionLostMessage()},
        {"a step fails",
         [this] {
             // Any other exception is reported as "Hata : " followed by its what() text.
             stepActions[FeatureStep::SecondPosPage] = [] { throw std::runtime_error("boom"); };
         },
         StartupEnd::Failed, "secondPosPage", QStringLiteral("Hata : boom")},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything a case may change is reset first; the case's arrange runs after signInAs so
        // it can replace the sign-in hook.
        hooks = recordingHooks();
        stepActions.clear();
        updateSucceeds = false;
        chosenCustomer = QStringLiteral("120.01.005");
        setting(QStringLiteral("VERSIYON"), kVersion);
        setting(QStringLiteral("PROGRAMPLASIYER_ISPASSIVE"), 0);
        signInAs(QStringLiteral("ayse"), QStringLiteral("plasiyer1"), kRepresentativeSignIn);
        c.arrange();

        EXPECT_EQ(run(), c.end);

        EXPECT_FALSE(session.GirisYapildi);
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.last(), QString::fromLatin1(c.lastStep)) << log.join(' ').toStdString();
        // Starting the content timers is the final step of a completed start-up, so it must never
        // appear after an abandonment.
        EXPECT_FALSE(log.contains("startContentTimers"));
        if (c.lastMessage.isEmpty()) {
            EXPECT_TRUE(interaction.messages.isEmpty());
        } else {
            ASSERT_FALSE(interaction.messages.isEmpty());
            EXPECT_EQ(interaction.messages.last().kind, MessageKind::Caution);
            EXPECT_EQ(interaction.messages.last().text, c.lastMessage);
        }
    }
}

TEST_P(StartupTest, TheErrorCaptureTakesErrorsWhenItIsThere) {
    addRepresentative({});
    addCustomer({});
    signInAs(QStringLiteral("ayse"), QStringLiteral("plasiyer1"), kRepresentativeSignIn);
    QString captured;
    // With an error capture hook set, the step's exception goes to it, and what() is what reaches
    // the test.
    hooks.errorCapture = [&](const std::exception& error) {
        captured = QString::fromUtf8(error.what());
    };
    stepActions[FeatureStep::GridCaptions] = [] { throw std::runtime_error("kolonlar okunamadı"); };

    EXPECT_EQ(run(), StartupEnd::Failed);
    EXPECT_EQ(captured, QStringLiteral("kolonlar okunamadı"));
    // The sequence still ends as Failed but shows no message of its own.
    EXPECT_TRUE(interaction.messages.isEmpty()) << "the capture reports it, not the sequence";
}

// Runs on every test backend; the representative pick list is the one expectation that differs
// between backends.
INSTANTIATE_TEST_SUITE_P(Backends, StartupTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
