// The password change's rules on a real site: which column changes for which user, the refusals
// in their order, the terminals without a password column and the mandatory mode.
#include "CustomerFixture.h"

#include "customer/PasswordChange.h"
#include "support/ScriptedInteraction.h"

using namespace trelvanto;
using namespace trelvanto::customer;
using namespace trelvanto::customer_test;

namespace {

using Message = ScriptedInteraction::Message;

// Fixture for the password change: stored passwords are written and read as the owner through
// `db`, sign-ins go through a separate connection opened on first use, and `interaction` records
// every message the change shows.
class PasswordChangeTest : public CustomerSiteTest {
protected:
    // Terminal n of `code` gets the password "sifre<n>", for n = 1..12.
    void setTerminalPasswords(const QString& code) {
        // Each terminal has its own column, so the column name is built per terminal; the stored
        // value must come out the same on each call, because the tests compare it by equality with
        // a fresh passwordDigest of the same text.
        for (int n = 1; n <= kPasswordTerminals; ++n) {
            db->exec(
                QStringLiteral("UPDATE TB_CARISABIT SET sifre%1 = :S WHERE CARI_KOD = :K").arg(n),
                {{QStringLiteral("S"), passwordDigest(QStringLiteral("sifre%1").arg(n))},
                 {QStringLiteral("K"), code}});
        }
    }

    // One query per column. Index n-1 holds terminal n, so terminal 3 is at(2) and terminal 5 is
    // at(4).
    QStringList terminalDigests(const QString& code) {
        QStringList digests;
        for (int n = 1; n <= kPasswordTerminals; ++n) {
            digests.append(db->scalar(QStringLiteral("SELECT sifre%1 FROM TB_CARISABIT WHERE "
                                                     "CARI_KOD = :K")
                                          .arg(n),
                                      {{QStringLiteral("K"), code}})
                               .toString());
        }
        return digests;
    }

    // A missing row gives an empty string, which no digest equals.
    QString representativeDigest(const QString& code) {
        return db
            ->scalar(QStringLiteral("SELECT sifre FROM tb_plasiyer WHERE plasiyer_giris_kodu = :K"),
                     {{QStringLiteral("K"), code}})
            .toString();
    }

    // Sets both the sign-in code and the current account to `code`; a test can change CariKodu
    // afterwards to stand for a customer who switched accounts. Plasiyermi "H" marks the user as
    // no representative.
    void signInCustomer(const QString& code, int terminal, int type = shell::kCustomerUser) {
        user.KullaniciTipi = type;
        user.KullaniciKodu = code;
        user.CariKodu = code;
        user.Plasiyermi = QStringLiteral("H");
        user.TerninalNo = terminal;
    }

    // The sign-in window's connection: on PostgreSQL under the workstations' role, nobody signed
    // in yet (the fixtures write and read the stored passwords as the owner through `db`).
    db::Database& signInSite() {
        // Opened on first use and kept for the rest of the test, so repeated sign-ins share one
        // connection.
        if (!signInSite_) {
            signInSite_ = openClientConnection(*db);
            site::registerSiteFunctions(*signInSite_);
        }
        return *signInSite_;
    }

    void TearDown() override {
        // Drops the sign-in connection before the base teardown runs, as the fixture does with
        // dbSirket.
        signInSite_.reset();
        CustomerSiteTest::TearDown();
    }

    // Signs in as a customer (ISPLASIYER false). The result is the first row's SONUC, or -1 when
    // the procedure returns no row, so an empty answer never passes for any expected code.
    int signInResult(const QString& code, const QString& password, int terminal) {
        const db::RecordSet rows =
            signInSite()
                .call(QStringLiteral("ap_LoginKontrol"), {{QStringLiteral("GIRISKODU"), code},
                                                          {QStringLiteral("PASS"), password},
                                                          {QStringLiteral("TERMINALNO"), terminal},
                                                          {QStringLiteral("ISPLASIYER"), false},
                                                          {QStringLiteral("ISKONTROL"), false}})
                .rows;
        return rows.isEmpty() ? -1 : rows.row(0).toInt(QStringLiteral("SONUC"));
    }

    // A changed password is stored in the new, salted form.
    static bool inNewForm(const QString& stored, const QString& password) {
        // Both checks are needed: a value still equal to a legacy digest fails even if it matches
        // the password, so an unchanged column is never taken for a changed one.
        return !isLegacyDigest(stored) && passwordMatches(stored, password);
    }

    // The tests compare the whole message list, so an extra or reordered message fails them.
    ScriptedInteraction interaction;

private:
    std::unique_ptr<db::Database> signInSite_;
};

// A customer on terminal 3 changes sifre3 only: his other terminals and the other customers keep
// theirs, and the next sign-in on terminal 3 takes the new password.
TEST_P(PasswordChangeTest, CustomerChangesOnlyHisTerminalsPassword) {
    addCustomer({QStringLiteral("120.01")});
    addCustomer({QStringLiteral("120.02")});
    setTerminalPasswords(QStringLiteral("120.01"));
    setTerminalPasswords(QStringLiteral("120.02"));
    db->exec(QStringLiteral("INSERT INTO TB_CARIYETKI (CARI_KOD, TERMINAL_NO) VALUES "
                            "('120.01', 3)"));
    // The expected state of every terminal, built the same way as setTerminalPasswords writes it.
    QStringList untouched;
    for (int n = 1; n <= kPasswordTerminals; ++n)
        untouched.append(passwordDigest(QStringLiteral("sifre%1").arg(n)));
    signInCustomer(QStringLiteral("120.01"), 3);

    PasswordChange change(userSite(), user, interaction);
    const PasswordChangeResult result =
        change.Tamam(QStringLiteral("sifre3"), QStringLiteral("yeni-3"), QStringLiteral("yeni-3"));

    EXPECT_TRUE(result.changed);
    EXPECT_EQ(interaction.messages,
              (QList<Message>{
                  {MessageKind::Positive, QStringLiteral("Şifreniz başarıyla değiştirildi....")}}));
    // Terminal 3's column is checked for the new form, then replaced with its old value so that
    // one equality covers every other terminal.
    QStringList changed = terminalDigests(QStringLiteral("120.01"));
    EXPECT_TRUE(inNewForm(changed.at(2), QStringLiteral("yeni-3"))) << changed.at(2).toStdString();
    changed[2] = untouched.at(2);
    EXPECT_EQ(changed, untouched) << "the other terminals keep theirs";
    EXPECT_EQ(terminalDigests(QStringLiteral("120.02")), untouched);
    // The sign-in goes through the workstations' connection, so this shows the new password takes
    // effect there and the old one no longer gives 0.
    EXPECT_EQ(signInResult(QStringLiteral("120.01"), QStringLiteral("yeni-3"), 3), 0);
    EXPECT_EQ(signInResult(QStringLiteral("120.01"), QStringLiteral("sifre3"), 3), 7);
}

// Types 0, 3 and 4 keep per-terminal passwords; representatives and office users their one
// password of the sign-in code. Only the signed-in account changes.
TEST_P(PasswordChangeTest, EachUserTypeChangesItsOwnAccount) {
    addRepresentative(QStringLiteral("ayse"), QStringLiteral("P01"), QStringLiteral("eski"));
    addRepresentative(QStringLiteral("veli"), QStringLiteral("P02"), QStringLiteral("eski"));
    // Types 1 and 2 both change the sign-in code's single password in tb_plasiyer.
    for (const int type : {1, 2}) {
        SCOPED_TRACE(type);
        // Every row is reset to "eski" each round; otherwise the second round's old password would
        // no longer match after the first round changed it.
        db->exec(QStringLiteral("UPDATE tb_plasiyer SET sifre = :S"),
                 {{QStringLiteral("S"), passwordDigest(QStringLiteral("eski"))}});
        user.KullaniciTipi = type;
        user.KullaniciKodu = QStringLiteral("ayse");
        user.Plasiyermi = QStringLiteral("E");
        user.TerninalNo = 1;
        PasswordChange change(userSite(), user, interaction);
        EXPECT_TRUE(
            change.Tamam(QStringLiteral("eski"), QStringLiteral("yeni"), QStringLiteral("yeni"))
                .changed);
        EXPECT_TRUE(
            inNewForm(representativeDigest(QStringLiteral("ayse")), QStringLiteral("yeni")));
        // The other representative's row keeps its old digest.
        EXPECT_EQ(representativeDigest(QStringLiteral("veli")),
                  passwordDigest(QStringLiteral("eski")));
    }
    addCustomer({QStringLiteral("120.01")});
    // Types 0, 3 and 4 change the password of the signed-in terminal, here terminal 5 at index 4.
    for (const int type : {0, 3, 4}) {
        SCOPED_TRACE(type);
        // Reset each round so that "sifre5" is again the correct old password.
        setTerminalPasswords(QStringLiteral("120.01"));
        signInCustomer(QStringLiteral("120.01"), 5, type);
        PasswordChange change(userSite(), user, interaction);
        EXPECT_TRUE(
            change.Tamam(QStringLiteral("sifre5"), QStringLiteral("yeni"), QStringLiteral("yeni"))
                .changed);
        EXPECT_TRUE(
            inNewForm(terminalDigests(QStringLiteral("120.01")).at(4), QStringLiteral("yeni")));
        // ayse's password is still the one set in the first loop: a customer's change leaves
        // tb_plasiyer alone.
        EXPECT_TRUE(
            inNewForm(representativeDigest(QStringLiteral("ayse")), QStringLiteral("yeni")));
    }
}

// A customer who switched to another account of his group still changes the password he signs
// in with.
TEST_P(PasswordChangeTest, SwitchedCustomerChangesHisSignInAccount) {
    addCustomer({QStringLiteral("120.01")});
    addCustomer({QStringLiteral("120.02")});
    setTerminalPasswords(QStringLiteral("120.01"));
    setTerminalPasswords(QStringLiteral("120.02"));
    signInCustomer(QStringLiteral("120.01"), 2);
    // The current account is now 120.02 while the sign-in code stays 120.01; the change must land
    // on 120.01's sifre2 (index 1).
    user.CariKodu = QStringLiteral("120.02");
    PasswordChange change(userSite(), user, interaction);
    EXPECT_TRUE(
        change.Tamam(QStringLiteral("sifre2"), QStringLiteral("yeni"), QStringLiteral("yeni"))
            .changed);
    EXPECT_TRUE(inNewForm(terminalDigests(QStringLiteral("120.01")).at(1), QStringLiteral("yeni")));
    // The switched-to account keeps its terminal 2 password.
    EXPECT_EQ(terminalDigests(QStringLiteral("120.02")).at(1),
              passwordDigest(QStringLiteral("sifre2")));
}

// A wrong old password, or an account that is gone, changes nothing.
TEST_P(PasswordChangeTest, WrongOldPasswordChangesNothing) {
    addCustomer({QStringLiteral("120.01")});
    setTerminalPasswords(QStringLiteral("120.01"));
    const QStringList before = terminalDigests(QStringLiteral("120.01"));
    // For 120.01, "sifre1" is wrong on terminal 2, which stores "sifre2"; 999.99 has no row at
    // all. Both give the same caution and focus on the old box.
    for (const QString& code : {QStringLiteral("120.01"), QStringLiteral("999.99")}) {
        // Cleared each round so the comparison sees only this round's messages.
        interaction.messages.clear();
        signInCustomer(code, 2);
        PasswordChange change(userSite(), user, interaction);
        const PasswordChangeResult result =
            change.Tamam(QStringLiteral("sifre1"), QStringLiteral("yeni"), QStringLiteral("yeni"));
        EXPECT_FALSE(result.changed);
        EXPECT_EQ(result.focus, PasswordBox::Old);
        EXPECT_EQ(
            interaction.messages,
            (QList<Message>{{MessageKind::Caution,
                             QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz...")}}));
    }
    EXPECT_EQ(terminalDigests(QStringLiteral("120.01")), before);
}

// Terminals above 12 have no password column: the change is refused and no password moves.
TEST_P(PasswordChangeTest, TerminalWithoutPasswordColumnIsRefused) {
    addCustomer({QStringLiteral("120.01")});
    setTerminalPasswords(QStringLiteral("120.01"));
    const QStringList before = terminalDigests(QStringLiteral("120.01"));
    // Terminal 13 lies above the last password column and terminal 0 below the first; both are
    // refused with a message that names the terminal.
    for (const int terminal : {13, 0}) {
        interaction.messages.clear();
        signInCustomer(QStringLiteral("120.01"), terminal);
        PasswordChange change(userSite(), user, interaction);
        const PasswordChangeResult result =
            change.Tamam(QStringLiteral("sifre1"), QStringLiteral("yeni"), QStringLiteral("yeni"));
        EXPECT_FALSE(result.changed);
        EXPECT_EQ(
            interaction.messages,
            (QList<Message>{{MessageKind::Caution, terminalWithoutPasswordMessage(terminal)}}));
        EXPECT_TRUE(interaction.lastMessage().contains(QString::number(terminal)));
    }
    EXPECT_EQ(terminalDigests(QStringLiteral("120.01")), before);
}

// The mandatory mode refuses every close until a change succeeded; a failed attempt keeps it.
TEST_P(PasswordChangeTest, MandatoryModeHoldsUntilAChangeSucceeds) {
    // Only the code and type are set; no terminal is needed for a representative's single
    // password.
    addRepresentative(QStringLiteral("ayse"), QStringLiteral("P01"), QStringLiteral("wub"));
    user.KullaniciTipi = shell::kRepresentativeUser;
    user.KullaniciKodu = QStringLiteral("ayse");
    PasswordChange change(userSite(), user, interaction);
    change.Zorunlu = true;

    // While Zorunlu is set, closing is refused and the caution is shown.
    EXPECT_FALSE(change.mayClose());
    EXPECT_EQ(
        interaction.messages,
        (QList<Message>{{MessageKind::Caution,
                         QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor...")}}));
    EXPECT_FALSE(
        change.Tamam(QStringLiteral("yanlis"), QStringLiteral("yeni"), QStringLiteral("yeni"))
            .changed);
    // A failed change leaves the mandatory mode on, so closing is still refused.
    EXPECT_TRUE(change.Zorunlu);
    EXPECT_FALSE(change.mayClose());
    EXPECT_TRUE(change.Tamam(QStringLiteral("wub"), QStringLiteral("yeni"), QStringLiteral("yeni"))
                    .changed);
    // A successful change clears Zorunlu; after that closing is allowed without any message.
    EXPECT_FALSE(change.Zorunlu);
    interaction.messages.clear();
    EXPECT_TRUE(change.mayClose());
    EXPECT_TRUE(interaction.messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Backends, PasswordChangeTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

// The five refusals of "Tamam", in their order, with their messages and focus. The connection
// holds no table at all, so a refusal that read the database would fail the test.
TEST(PasswordChangeChecks, RefusalsInOrderBeforeAnyRead) {
    // An in-memory SQLite database with no tables: any refusal that queried it would fail instead
    // of giving its message.
    db::ConnectionSettings memory;
    memory.sqliteFile = QStringLiteral(":memory:");
    const std::unique_ptr<db::Database> empty = db::Database::open(memory);
    shell::TProgramUser user;
    user.KullaniciKodu = QStringLiteral("120.01");
    user.TerninalNo = 2;

    struct Case {
        QString oldPassword, newPassword, confirm;
        QString message;
        PasswordBox focus;
    };
    const QString blank = QStringLiteral("Şifre Boş Bırakılamaz");
    // The old box is checked first, even when the new and confirm boxes also differ; then the new
    // box, then the confirm box, then a mismatch (case-sensitive: "yeni" against "Yeni"), and last
    // a new password equal to the old one, focused on the new box.
    const std::vector<Case> cases{
        {{}, {}, {}, blank, PasswordBox::Old},
        {{}, QStringLiteral("yeni"), QStringLiteral("baska"), blank, PasswordBox::Old},
        {QStringLiteral("eski"), {}, QStringLiteral("eski"), blank, PasswordBox::New},
        {QStringLiteral("eski"), QStringLiteral("yeni"), {}, blank, PasswordBox::Confirm},
        {QStringLiteral("eski"), QStringLiteral("yeni"), QStringLiteral("Yeni"),
         QStringLiteral("Şifreler Uyuşmuyor...."), PasswordBox::Confirm},
        {QStringLiteral("eski"), QStringLiteral("eski"), QStringLiteral("eski"),
         QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız..."), PasswordBox::New},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // A fresh interaction per case so that each case's message list holds exactly one entry.
        ScriptedInteraction interaction;
        PasswordChange change(*empty, user, interaction);
        const PasswordChangeResult result = change.Tamam(c.oldPassword, c.newPassword, c.confirm);
        EXPECT_FALSE(result.changed);
        EXPECT_EQ(result.focus, c.focus);
        EXPECT_EQ(interaction.messages, (QList<Message>{{MessageKind::Caution, c.message}}));
    }
}

} // namespace
