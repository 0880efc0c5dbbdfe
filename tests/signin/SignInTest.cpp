// KullaniciGirisTest and the sign-in dialog's logic against a migrated site: every result with
// the dialog's reaction, repeated attempts, what the user object holds afterwards, the rights and
// the customer acted for.
#include "SignInFixture.h"

#include "customer/RepresentativeRestriction.h"
#include "shell/SecretStore.h"

#include <QFile>

using namespace trelvanto;
using namespace trelvanto::signin_test;

namespace {

// A site whose ap_LoginKontrol answers a fixed SONUC, for answers the real procedure never gives.
std::shared_ptr<const db::ProcedureRegistry> fixedAnswer(int sonuc) {
    // A registry holding only ap_LoginKontrol; its one row carries the columns the sign-in reads,
    // with nulls and zeros besides SONUC.
    auto registry = std::make_shared<db::ProcedureRegistry>();
    registry->add(QStringLiteral("ap_LoginKontrol"), [sonuc](db::Database&, const db::Params&) {
        db::ProcResult result;
        result.rows = db::RecordSet({QStringLiteral("SONUC"), QStringLiteral("CARIDURUM"),
                                     QStringLiteral("PLSKODU"), QStringLiteral("IS_KARGOLIMIT"),
                                     QStringLiteral("BYEDEK"), QStringLiteral("FYEDEK"),
                                     QStringLiteral("SYEDEK"), QStringLiteral("IADEYETKI")});
        result.rows.appendRow({sonuc, QVariant(), QVariant(), 0, 0, 0.0, QVariant(), QVariant()});
        return result;
    });
    return registry;
}

// Adds a SignIn over the fixture's settings, a fresh user, dbSirket (filled on success) and the
// counting ports.
class SignInTest : public SignInSiteTest {
protected:
    void SetUp() override {
        SignInSiteTest::SetUp();
        // An ASSERT inside the base SetUp only leaves that function, so this stops building SignIn
        // over a fixture that failed.
        if (HasFatalFailure()) {
            return;
        }
        signIn = std::make_unique<shell::SignIn>(*properties, user, dbSirket, ports());
    }

    // The dialog's logic for an installation of the given mode and terminal.
    std::unique_ptr<shell::SignInForm> form(int mode, int terminal,
                                            shell::SignInForm::UpdateCheck update = {}) {
        // Only mode and terminal are set; the user code and other installation values keep their
        // defaults.
        shell::InstallationValues values;
        values.girisModu = mode;
        values.terminalNo = terminal;
        return std::make_unique<shell::SignInForm>(*signIn, *properties, user, flags, secrets,
                                                   values, std::move(update));
    }

    shell::TProgramUser user;
    shell::SessionFlags flags;
    shell::MemorySecretStore secrets;
    std::unique_ptr<shell::SignIn> signIn;
    // Read when the form is built, after a case's arrange hook ran, so the "no terminal row" case
    // can switch it to 5.
    int installationTerminal = 2;
};

TEST_P(SignInTest, EachResultGetsItsMessageAndDialogReaction) {
    addCustomer({});
    Customer off;
    off.code = QStringLiteral("120.01.006");
    off.accountActive = false;
    addCustomer(off);
    Customer noPassword;
    noPassword.code = QStringLiteral("120.01.008");
    noPassword.password.clear();
    addCustomer(noPassword);

    // Result 3 shares one message whether the reachability probe failed or the procedure itself
    // answered 3.
    const QString unreachable = QStringLiteral(
        "Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada Satıcı firma ile "
        "görüşünüz..");
    // staysOpen says whether the dialog remains for another try; session whether a session is
    // opened and GirisYapildi set.
    struct Case {
        const char* what;
        QString code;
        QString password;
        std::function<void(shell::SignIn::Ports&)> arrange;
        int result;
        QString message;
        bool staysOpen;
        bool session;
    };
    const std::vector<Case> cases{
        {"success",
         QStringLiteral("120.01.005"),
         QStringLiteral("gizli2"),
         {},
         0,
         QString(),
         false,
         true},
        {"site cannot be opened", QStringLiteral("120.01.005"), QStringLiteral("gizli2"),
         [](shell::SignIn::Ports& p) {
             // This error's own text is not shown; the next case's error, built without the third
             // argument, has its text appended after a newline.
             p.openSite = [](const db::ConnectionSettings&) -> std::unique_ptr<db::Database> {
                 throw db::DbError(QStringLiteral("bağlantı yok"), {}, true);
             };
         },
         1, QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz..."), true,
         false},
        {"site refused by the server", QStringLiteral("120.01.005"), QStringLiteral("gizli2"),
         [](shell::SignIn::Ports& p) {
             p.openSite = [](const db::ConnectionSettings&) -> std::unique_ptr<db::Database> {
                 throw db::DbError(QStringLiteral("Veritabanı bu programın sürümüne uygun değil."));
             };
         },
         1,
         QStringLiteral("Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz...\n"
                        "Veritabanı bu programın sürümüne uygun değil."),
         true, false},
        {"no password defined",
         QStringLiteral("120.01.008"),
         QStringLiteral("gizli2"),
         {},
         2,
         QStringLiteral("Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın"),
         false,
         false},
        {"host unreachable", QStringLiteral("120.01.005"), QStringLiteral("gizli2"),
         [](shell::SignIn::Ports& p) { p.portOpen = [](const QString&, int) { return false; }; }, 3,
         unreachable, false, false},
        {"SONUC 3", QStringLiteral("120.01.005"), QStringLiteral("gizli2"),
         [this](shell::SignIn::Ports& p) {
             // A second connection to the same site, whose procedure answers 3 without checking
             // the account.
             p.openSite = [this](const db::ConnectionSettings&) {
                 return db::Database::open(db->settings(), fixedAnswer(3));
             };
         },
         3, unreachable, false, false},
        {"may not sign in",
         QStringLiteral("120.01.006"),
         QStringLiteral("gizli2"),
         {},
         6,
         QStringLiteral("Bu kullanıcı kodu ile giriş yapamazsınız..."),
         false,
         false},
        {"wrong password",
         QStringLiteral("120.01.005"),
         QStringLiteral("gizli9"),
         {},
         7,
         QStringLiteral("Şifreniz yanlış tekrar deneyiniz..."),
         true,
         false},
        {"no terminal row", QStringLiteral("120.01.005"), QStringLiteral("gizli2"),
         [this](shell::SignIn::Ports&) { installationTerminal = 5; }, 8,
         QStringLiteral("Terminal Ayarları bulunamadı..."), false, false},
        {"another SONUC", QStringLiteral("120.01.005"), QStringLiteral("gizli2"),
         [this](shell::SignIn::Ports& p) {
             p.openSite = [this](const db::ConnectionSettings&) {
                 return db::Database::open(db->settings(), fixedAnswer(4));
             };
         },
         4, QString(), false, false},
    };
    // Each case starts from the same state: a PostgreSQL server outside the maker's hosting so the
    // probe runs, terminal 2, fresh ports, SignIn and flags, so one case cannot leak into the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reachability test runs only for a server outside the maker's hosting.
        local->setBackend(QStringLiteral("postgresql"));
        local->setHost(QStringLiteral("db.bayi.example"));
        local->setPort(QStringLiteral("5433"));
        properties->MakerHost = false;
        installationTerminal = 2;
        shell::SignIn::Ports p = ports();
        QString testedHost;
        int testedPort = 0;
        // The probe records what it was asked and passes, unless a case's arrange replaces it.
        p.portOpen = [&](const QString& host, int port) {
            testedHost = host;
            testedPort = port;
            return true;
        };
        // arrange runs after the defaults are set so it can override openSite or portOpen.
        if (c.arrange) {
            c.arrange(p);
        }
        signIn = std::make_unique<shell::SignIn>(*properties, user, dbSirket, p);
        flags = {};
        // The form is built only now, so a terminal changed by arrange takes effect.
        auto logic = form(shell::kCustomerSignIn, installationTerminal);

        const std::optional<shell::SignInOutcome> outcome =
            logic->attempt(c.code, c.password, false);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(outcome->result, c.result);
        EXPECT_EQ(outcome->message, c.message);
        // Every result in the table, success included, is reported as a caution.
        EXPECT_EQ(outcome->kind, MessageKind::Caution);
        EXPECT_EQ(outcome->dialogStaysOpen, c.staysOpen);
        EXPECT_EQ(outcome->sessionOpen, c.session);
        EXPECT_EQ(flags.GirisYapildi, c.session);
        // A port of 0 means the probe was replaced or never reached; otherwise it must have been
        // the configured host, with the port string "5433" read as 5433.
        if (testedPort != 0) {
            EXPECT_EQ(testedHost, QStringLiteral("db.bayi.example"));
            EXPECT_EQ(testedPort, 5433);
        }
    }
}

// "port" is not a number; the expected message is taken from Port() itself, so the test does not
// repeat its wording, and opened staying 0 shows the attempt ends before any connection.
TEST_P(SignInTest, UnusableSettingsEndTheAttemptWithTheirMessage) {
    addCustomer({});
    local->setBackend(QStringLiteral("postgresql"));
    local->setPort(QStringLiteral("port"));
    auto logic = form(shell::kCustomerSignIn, 2);
    const auto outcome =
        logic->attempt(QStringLiteral("120.01.005"), QStringLiteral("gizli2"), false);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->result, shell::kSettingsProblem);
    QString expected;
    try {
        properties->Port();
    } catch (const shell::SettingsError& error) {
        expected = error.message();
    }
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(outcome->message, expected);
    EXPECT_TRUE(outcome->dialogStaysOpen);
    EXPECT_FALSE(flags.GirisYapildi);
    EXPECT_EQ(opened, 0);
}

TEST_P(SignInTest, WrongThenRightPasswordOpensTheCustomersSession) {
    addCustomer({});
    QList<shell::CustomerBar> shown;
    user.customerChanged = [&](const shell::CustomerBar& bar) { shown.append(bar); };
    auto logic = form(shell::kCustomerSignIn, 2);

    // The wrong password keeps the dialog open, saves no code and does not fire customerChanged.
    const auto wrong = logic->attempt(QStringLiteral("120.01.005"), QStringLiteral("gizli"), false);
    ASSERT_TRUE(wrong.has_value());
    EXPECT_TRUE(wrong->dialogStaysOpen);
    EXPECT_FALSE(flags.GirisYapildi);
    EXPECT_TRUE(local->bayiKodu().isEmpty());
    EXPECT_TRUE(shown.isEmpty());

    // The surrounding spaces are trimmed: the saved code and the user code are without them.
    const auto right =
        logic->attempt(QStringLiteral(" 120.01.005 "), QStringLiteral("gizli2"), false);
    ASSERT_TRUE(right.has_value());
    EXPECT_TRUE(right->sessionOpen);
    EXPECT_TRUE(flags.GirisYapildi);
    EXPECT_FALSE(flags.SifreDegismeli);
    EXPECT_EQ(opened, 2); // each attempt opens the connection afresh
    // The application name is code, ".t" and terminal, ".v" and the program version.
    EXPECT_EQ(requestedSettings.applicationName, QStringLiteral("120.01.005.t2.v3.4.0.17"));
    // After success KDatabase is set to DataBase.
    EXPECT_EQ(properties->KDatabase, properties->DataBase);

    EXPECT_EQ(local->bayiKodu(), QStringLiteral("120.01.005"));
    EXPECT_EQ(local->terminal(), 2);
    EXPECT_EQ(user.KullaniciKodu, QStringLiteral("120.01.005"));
    EXPECT_EQ(user.KullaniciTipi, shell::kCustomerUser);
    EXPECT_EQ(user.Plasiyermi, QStringLiteral("H"));
    EXPECT_TRUE(user.PlasiyerKodu.isEmpty());
    EXPECT_EQ(user.CariPlasiyerKodu, QStringLiteral("P07"));
    EXPECT_EQ(user.TerninalNo, 2); // a customer keeps the installation's number
    EXPECT_TRUE(user.PlasiyerCariKisit.isEmpty());
    EXPECT_EQ(user.IadeYetki, QStringLiteral("BAYI"));
    EXPECT_DOUBLE_EQ(user.FYedek, 2.5);
    EXPECT_TRUE(user.bYedek);

    // The customer signed in is the customer acted for, and the bars show it.
    EXPECT_EQ(user.CariKodu, QStringLiteral("120.01.005"));
    EXPECT_EQ(user.Cariisim, QStringLiteral("Ünlü Oto Yedek Parça"));
    EXPECT_EQ(user.Durumu, QStringLiteral("B"));
    ASSERT_EQ(shown.size(), 1);
    // Five panels for the customer: code, title, terminal, the KOSUL_KODU literal K12, and the
    // phone literal from insertCustomer.
    EXPECT_EQ(shown.first().panels(),
              (QStringList{QStringLiteral("Cari Kodu : 120.01.005"),
                           QStringLiteral("Müşteri Ünvanı : Ünlü Oto Yedek Parça"),
                           QStringLiteral("Terminal No: 2"), QStringLiteral("K1 : K12"),
                           QStringLiteral("Tel: 0332 555 12 12")}));
    // A successful attempt leaves the opened connection in dbSirket.
    ASSERT_NE(dbSirket, nullptr);
}

TEST_P(SignInTest, RepresentativeAttemptsAppendTheRestrictionAndTakeTerminalOne) {
    addRepresentative({});
    // The user takes the installation's terminal 4 when the form is made, before any attempt.
    auto logic = form(shell::kRepresentativeSignIn, 4);
    EXPECT_EQ(user.TerninalNo, 4);

    const auto wrong = logic->attempt(QStringLiteral("ayse"), QStringLiteral("yanlis"), false);
    ASSERT_TRUE(wrong.has_value());
    EXPECT_EQ(wrong->result, shell::kWrongPassword);
    // Filled whatever SONUC says: the representative's switches, terminal 1, no ERP login yet.
    EXPECT_EQ(user.Plasiyermi, QStringLiteral("E"));
    // A representative is moved to terminal 1 even by a failed attempt.
    EXPECT_EQ(user.TerninalNo, 1);
    EXPECT_TRUE(user.TicarisetPassword.isEmpty());

    const auto right = logic->attempt(QStringLiteral("ayse"), QStringLiteral("plasiyer1"), false);
    ASSERT_TRUE(right.has_value());
    EXPECT_TRUE(right->sessionOpen);
    // The installation's terminal names the session on both attempts.
    EXPECT_EQ(signIn->lastApplicationName(), QStringLiteral("ayse.t4.v3.4.0.17"));

    // Two copies because every attempt, the failed one included, appends the row's PLSKISIT to the
    // list.
    EXPECT_EQ(user.PlasiyerCariKisit, QStringList({QStringLiteral("AND PLASIYER_KODU='P07'"),
                                                   QStringLiteral("AND PLASIYER_KODU='P07'")}));
    EXPECT_EQ(user.TerninalNo, 1);
    // Terminal 1 is also saved to the local settings.
    EXPECT_EQ(local->terminal(), 1);
    EXPECT_EQ(user.KullaniciTipi, shell::kRepresentativeUser);
    EXPECT_EQ(user.PlasiyerKodu, QStringLiteral("ayse"));
    EXPECT_EQ(user.CariPlasiyerKodu, QStringLiteral("P07"));
    EXPECT_TRUE(user.SiparisGecebilme);
    EXPECT_TRUE(user.CepIsk);
    EXPECT_FALSE(user.CepIskKisit);
    EXPECT_TRUE(user.SiparisMessage);
    EXPECT_FALSE(user.PosMessage);
    EXPECT_TRUE(user.IsOzelFiyat);
    EXPECT_EQ(user.TicarisetUser, QStringLiteral("AYSE.K"));
    // The password arrives encoded in the row and is held decoded here.
    EXPECT_EQ(user.TicarisetPassword, QStringLiteral("Netsis*2024"));
    // Representatives choose their customer later.
    EXPECT_TRUE(user.CariKodu.isEmpty());
}

// Type 2 gives kOfficeUser, and such a user still counts as a representative.
TEST_P(SignInTest, OfficeUsersGetTheirType) {
    Representative office;
    office.code = QStringLiteral("destek");
    office.type = 2;
    addRepresentative(office);
    // KullaniciGirisTest can be called directly and returns the procedure's SONUC, 0 here.
    ASSERT_EQ(signIn->KullaniciGirisTest(QStringLiteral("destek"), QStringLiteral("plasiyer1"),
                                         shell::kRepresentativeSignIn),
              0);
    EXPECT_EQ(user.KullaniciTipi, shell::kOfficeUser);
    EXPECT_TRUE(user.isRepresentative());
}

TEST_P(SignInTest, TheInitialPasswordMakesTheChangeMandatory) {
    Customer fresh;
    // The customer's stored password is initialPassword(), and the attempt signs in with it; that
    // alone sets SifreDegismeli.
    fresh.password = shell::initialPassword();
    addCustomer(fresh);
    auto logic = form(shell::kCustomerSignIn, 2);
    ASSERT_TRUE(logic->attempt(fresh.code, QStringLiteral("wub"), false)->sessionOpen);
    EXPECT_TRUE(flags.SifreDegismeli);

    addRepresentative({});
    shell::SessionFlags other;
    shell::InstallationValues values;
    // A representative signing in with an ordinary password leaves its separate flags without
    // SifreDegismeli.
    shell::SignInForm representative(*signIn, *properties, user, other, secrets, values);
    ASSERT_TRUE(representative.attempt(QStringLiteral("ayse"), QStringLiteral("plasiyer1"), false)
                    ->sessionOpen);
    EXPECT_FALSE(other.SifreDegismeli);
}

// An update check that returns true ends the attempt with kUpdating before any connection is made
// (opened stays 0), clears GirisYapildi, and the Local box value is already applied.
TEST_P(SignInTest, AnUpdateTakesOverBeforeTheSiteIsAsked) {
    addCustomer({});
    flags.GirisYapildi = true;
    auto logic = form(shell::kCustomerSignIn, 2, [] { return true; });
    const auto outcome =
        logic->attempt(QStringLiteral("120.01.005"), QStringLiteral("gizli2"), true);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->result, shell::kUpdating);
    EXPECT_FALSE(outcome->dialogStaysOpen);
    EXPECT_FALSE(outcome->sessionOpen);
    EXPECT_TRUE(outcome->message.isEmpty());
    EXPECT_FALSE(flags.GirisYapildi);
    EXPECT_TRUE(properties->LocalConnection); // set from the box before the updater runs
    EXPECT_EQ(opened, 0);
}

// The openSite hook calls attempt again from inside the running attempt.
TEST_P(SignInTest, ANestedAttemptPassesThrough) {
    addCustomer({});
    std::unique_ptr<shell::SignInForm> logic;
    // The outer optional says whether the nested call happened at all, the inner one what it
    // returned.
    std::optional<std::optional<shell::SignInOutcome>> nested;
    shell::SignIn::Ports p = ports();
    auto open = p.openSite;
    p.openSite = [&](const db::ConnectionSettings& s) {
        nested = logic->attempt(QStringLiteral("120.01.005"), QStringLiteral("gizli2"), false);
        return open(s);
    };
    signIn = std::make_unique<shell::SignIn>(*properties, user, dbSirket, p);
    logic = form(shell::kCustomerSignIn, 2);
    ASSERT_TRUE(
        logic->attempt(QStringLiteral("120.01.005"), QStringLiteral("gizli2"), false)->sessionOpen);
    ASSERT_TRUE(nested.has_value());
    // The nested call returns no outcome while an attempt is running; the outer attempt still
    // completes with a single open, and attempting() is false afterwards.
    EXPECT_FALSE(nested->has_value());
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(logic->attempting());
}

TEST_P(SignInTest, RightsRowsAndNoRow) {
    addCustomer({});
    // Only four rights change for customer 120.01.005 on terminal 2; the rest keep the table's
    // values.
    db->exec(QStringLiteral(
        "UPDATE TB_CARIYETKI SET SIPARIS_GECME = 0, POS_KULLANIM = 0, REPXPERT_GORME = 0, "
        "MIKTAR_GOSTERME = 1 WHERE CARI_KOD = '120.01.005' AND TERMINAL_NO = 2"));
    Customer readOnly;
    readOnly.code = QStringLiteral("120.01.009");
    addCustomer(readOnly);
    db->exec(QStringLiteral("UPDATE TB_CARIYETKI SET ARAMA_YAPSIN = 0, RESIM_GOSTER = 0, "
                            "MUADIL_GOSTER = 0, HAREKET_GORME = 0, YASLANDIRMA_GORME = 0, "
                            "BEKLEMEVRAK_GORME = 0, ENCOKSATAN_GORME = 0 "
                            "WHERE CARI_KOD = '120.01.009'"));

    // CustomerRights compares as a whole struct, so every field not set here must equal its
    // default.
    shell::CustomerRights expected;
    expected.siparisGecme = false;
    expected.posKullanim = false;
    expected.markaSatisGorme = false;
    expected.miktarGosterme = true;
    EXPECT_EQ(shell::YetkiYukle(*db, user, QStringLiteral("120.01.005"), 2), expected);
    // YetkiYukle also copies SiparisGecebilme and Aramayapsin into the user object.
    EXPECT_FALSE(user.SiparisGecebilme);
    EXPECT_TRUE(user.Aramayapsin);

    shell::CustomerRights none;
    none.aramaYapsin = false;
    none.resimGoster = false;
    none.muadilGoster = false;
    none.hareketGorme = false;
    none.yaslandirmaGorme = false;
    none.bekleyenEvrakGorme = false;
    none.enCokSatanGorme = false;
    EXPECT_EQ(shell::YetkiYukle(*db, user, QStringLiteral("120.01.009"), 2), none);
    EXPECT_TRUE(user.SiparisGecebilme);
    EXPECT_FALSE(user.Aramayapsin);

    // No row for this terminal: the designed state stays and both switches are on.
    EXPECT_EQ(shell::YetkiYukle(*db, user, QStringLiteral("120.01.009"), 7), std::nullopt);
    // With no row both switches are on again, although the previous call had turned Aramayapsin
    // off.
    EXPECT_TRUE(user.SiparisGecebilme);
    EXPECT_TRUE(user.Aramayapsin);
}

TEST_P(SignInTest, MusteriYukleReplacesTheCustomerFields) {
    addCustomer({});
    // The terminal panel reads the user's terminal number, 1 here.
    user.TerninalNo = 1;
    int calls = 0;
    user.customerChanged = [&](const shell::CustomerBar&) { ++calls; };
    const shell::CustomerBar bar = user.MusteriYukle(*db, QStringLiteral("120.01.005"));
    // nameBar appends the given suffix to the customer title.
    EXPECT_EQ(bar.nameBar(QStringLiteral(" - Konya")),
              QStringLiteral("Ünlü Oto Yedek Parça - Konya"));
    EXPECT_EQ(bar.terminalPanel, QStringLiteral("Terminal No: 1"));
    EXPECT_EQ(user.CariAdres, QStringLiteral("Sanayi Sitesi 4. Blok"));
    EXPECT_EQ(user.CariIl, QStringLiteral("Konya"));
    EXPECT_EQ(user.CariIlce, QStringLiteral("Selçuklu"));
    EXPECT_EQ(user.AyniCari, QStringLiteral("GRP5"));
    EXPECT_EQ(user.KosulKodu, QStringLiteral("K12"));
    EXPECT_TRUE(user.KargoLimitAktif);

    // A code without a customer leaves nothing of the previous one behind.
    user.MusteriYukle(*db, QStringLiteral("999"));
    // The unknown code is still taken over as CariKodu, while every customer field read from the
    // table is cleared.
    EXPECT_EQ(user.CariKodu, QStringLiteral("999"));
    EXPECT_TRUE(user.Cariisim.isEmpty());
    EXPECT_TRUE(user.Durumu.isEmpty());
    EXPECT_TRUE(user.AyniCari.isEmpty());
    EXPECT_FALSE(user.KargoLimitAktif);
    // customerChanged fires on both loads, the unknown code included.
    EXPECT_EQ(calls, 2);
}

// A restriction with a second statement still signs in, but shows its message and is replaced by
// noCustomersRestriction.
TEST_P(SignInTest, AHostileRestrictionIsRefusedWithItsMessageAndListsNoCustomer) {
    addCustomer({});
    Representative hostile;
    hostile.restriction = QStringLiteral("AND PLASIYER_KODU='P07'; DELETE FROM TB_CARISABIT");
    addRepresentative(hostile);
    auto logic = form(shell::kRepresentativeSignIn, 1);

    const auto outcome =
        logic->attempt(QStringLiteral("ayse"), QStringLiteral("plasiyer1"), false);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(outcome->sessionOpen);
    EXPECT_EQ(outcome->message, customer::unsafeRestrictionMessage());
    ASSERT_EQ(user.PlasiyerCariKisit, QStringList{customer::noCustomersRestriction()});

    // The customer lists append what the user holds: no customer, and nothing was run.
    const QString list = QStringLiteral("SELECT CARI_KOD FROM VW_CARIBAKIYE WHERE 1=1 ") +
                         user.PlasiyerCariKisit.join(u' ');
    // Appending the held restriction to a customer query yields no rows, and the row count of
    // TB_CARISABIT shows the DELETE never ran.
    EXPECT_EQ(db->query(list).size(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TB_CARISABIT")).toInt(), 1);

    // A sound restriction on the next attempt is taken again, without the message.
    db->exec(QStringLiteral("UPDATE tb_plasiyer SET PLSKISIT = :K"),
             {{QStringLiteral("K"), QStringLiteral("AND PLASIYER_KODU IN ('P07','P09')")}});
    // The list grows with every attempt, so the newly accepted restriction is the last element.
    const auto again = logic->attempt(QStringLiteral("ayse"), QStringLiteral("plasiyer1"), false);
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(again->message.isEmpty());
    EXPECT_EQ(user.PlasiyerCariKisit.last(), QStringLiteral("AND PLASIYER_KODU IN ('P07','P09')"));
}

INSTANTIATE_TEST_SUITE_P(Backends, SignInTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
