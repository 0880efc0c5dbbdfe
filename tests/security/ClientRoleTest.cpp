// The workstations' shared role on PostgreSQL: what it may not read or change, and the checks
// that need a secret answering through the owner's functions with the same answers as the
// C++ procedures of SQLite (where the suite runs too, over a second connection to the file).
#include "common/LockPassword.h"
#include "common/PasswordDigest.h"
#include "db/DbError.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/procedures/SiteProcedures.h"
#include "site/schema/ClientAccess.h"
#include "support/TestBackends.h"

#include <QRegularExpression>

using namespace trelvanto;

namespace {

// db is the owner's connection and client a second, workstation connection. Tests that depend on
// server roles skip on SQLite.
class ClientRoleTest : public BackendTest {
protected:
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }

    // Passwords are written after the rows, as bound parameters. 120.01.001 holds a passwordHash
    // and 120.01.002 an older passwordDigest, which the sign-in test sees replaced. The
    // representative gets a hash. Every TBLKULLANICI row gets the same digest. The client
    // connection is opened last and gets the site functions too.
    void SetUp() override {
        BackendTest::SetUp();
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        db->execScript(QStringLiteral(
            "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU, GIRIS_AKTIF) VALUES "
            "('120.01.001', 'Birinci Oto', 'P07', 1), ('120.01.002', 'İkinci Oto', 'P07', 1);"
            "INSERT INTO TB_CARIYETKI (CARI_KOD, TERMINAL_NO, AKTIF) VALUES ('120.01.001', 1, 1),"
            " ('120.01.002', 1, 1);"
            "INSERT INTO tb_plasiyer (plasiyer_giris_kodu, PLASIYER_KODU, KULLANICITIPI, "
            "GIRIS_AKTIF, NETSISADI, NETSISFIFRE) VALUES ('ayse', 'P07', 1, 1, 'AYSE.K', 'erp*1');"
            "INSERT INTO TBLKULLANICI (KULLANICI_ADI, SIFRE, AKTIF) VALUES ('AYSE.K', '', 1), "
            "('PASIF', '', 0)"));
        setStored(
            QStringLiteral("UPDATE TB_CARISABIT SET sifre1 = :S WHERE CARI_KOD = '120.01.001'"),
            passwordHash(QStringLiteral("Şifre-ğüİ 1")));
        setStored(
            QStringLiteral("UPDATE TB_CARISABIT SET sifre1 = :S WHERE CARI_KOD = '120.01.002'"),
            passwordDigest(QStringLiteral("eski")));
        setStored(QStringLiteral("UPDATE tb_plasiyer SET sifre = :S"),
                  passwordHash(QStringLiteral("plasiyer1")));
        setStored(QStringLiteral("UPDATE TBLKULLANICI SET SIFRE = :S"),
                  passwordDigest(QStringLiteral("Netsis*2024")));
        client = openClientConnection(*db);
        site::registerSiteFunctions(*client);
    }

    // The client is released before the base class tears down the backend it connects to.
    void TearDown() override {
        client.reset();
        BackendTest::TearDown();
    }

    bool onServer() const { return GetParam() == db::Backend::PostgreSQL; }

    void setStored(const QString& sql, const QString& value) {
        db->exec(sql, {{QStringLiteral("S"), value}});
    }

    // Calls a procedure as the client and returns SONUC from the first row, or -1 when no row
    // comes back, as for an unknown customer in the statement check.
    int answer(const QString& procedure, const db::Params& params) {
        const db::RecordSet rows = client->call(procedure, params).rows;
        return rows.isEmpty() ? -1 : rows.row(0).toInt(QStringLiteral("SONUC"));
    }

    // A customer sign-in on terminal 1, neither as representative nor as a mere check; in the
    // cases below 0 means accepted and 7 refused.
    int customerLogin(const QString& code, const QString& password) {
        return answer(QStringLiteral("ap_LoginKontrol"), {{QStringLiteral("GIRISKODU"), code},
                                                          {QStringLiteral("PASS"), password},
                                                          {QStringLiteral("TERMINALNO"), 1},
                                                          {QStringLiteral("ISPLASIYER"), false},
                                                          {QStringLiteral("ISKONTROL"), false}});
    }

    // Reads with the owner's rights, so it sees columns the client may not.
    QString ownerText(const QString& sql) { return db->scalar(sql).toString(); }

    std::unique_ptr<db::Database> client;
};

// Each secret column must fail both by name and through SELECT *, so a wildcard cannot expose it
// either.
TEST_P(ClientRoleTest, NoSecretColumnCanBeReadAndNoViewShowsOne) {
    if (!onServer())
        GTEST_SKIP() << "SQLite has no roles: its file is its boundary";
    for (const auto& [table, column] : site::secretColumns()) {
        EXPECT_THROW(client->query(QStringLiteral("SELECT %1 FROM %2").arg(column, table)),
                     db::DbError)
            << table.toStdString() << "." << column.toStdString();
        EXPECT_THROW(client->query(QStringLiteral("SELECT * FROM %1").arg(table)), db::DbError)
            << table.toStdString();
    }
    // The presence tokens are the owner's alone: a token read would announce another user.
    EXPECT_THROW(client->query(QStringLiteral("SELECT ANAHTAR FROM TB_OTURUMANAHTAR")),
                 db::DbError);
    // The client cannot write a token either, even one with a known code and terminal.
    EXPECT_THROW(client->exec(QStringLiteral("INSERT INTO TB_OTURUMANAHTAR (ANAHTAR, KOD, "
                                             "TERMINAL) VALUES ('x', '120.01.001', 1)")),
                 db::DbError);
    // Any column of any table or view whose name speaks of a password: the client reads none.
    const db::RecordSet readable = db->query(
        QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                       "WHERE table_schema = current_schema() AND (column_name ILIKE '%sifre%' OR "
                       "column_name ILIKE '%password%' OR column_name ILIKE '%fifre%') "
                       "AND has_column_privilege(:ROL, quote_ident(table_schema) || '.' || "
                       "quote_ident(table_name), column_name, 'SELECT')"),
        {{QStringLiteral("ROL"), testClientRole()}});
    // The information_schema query above asks the server itself, so a password-like column missing
    // from secretColumns still fails here.
    QStringList shown;
    for (const db::Row& row : readable) {
        const QString column = row.text(QStringLiteral("column_name"));
        if (column != QLatin1String("hdokum_ispassword")) // a switch, not a secret
            shown.append(row.text(QStringLiteral("table_name")) + u'.' + column);
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u' ').toStdString();
}

// Each statement reaches outside the client's share: secrets, sign-in and representative rights,
// order locks, settings, the ERP user table, the trelvanto_schema table, or new tables. Every one
// must throw.
TEST_P(ClientRoleTest, WritesOutsideTheClientsShareAreRefused) {
    if (!onServer())
        GTEST_SKIP() << "SQLite has no roles: its file is its boundary";
    const char* const refused[] = {
        "UPDATE TB_CARISABIT SET sifre1 = 'x'",
        "UPDATE TB_CARISABIT SET GIRIS_AKTIF = 1, PLASIYER_KODU = 'P01'",
        "UPDATE tb_plasiyer SET KULLANICITIPI = 2",
        "UPDATE tb_plasiyer SET PLSKISIT = NULL",
        "INSERT INTO tb_plasiyer (plasiyer_giris_kodu) VALUES ('yeni')",
        "DELETE FROM TB_CARISABIT",
        "UPDATE tb_siparis SET kilitli = 'H'",
        "UPDATE TB_AYARLAR SET VTSUNUCU_PASSWORD = 'x'",
        "UPDATE TBLKULLANICI SET AKTIF = 1",
        "DELETE FROM TB_CARIYETKI",
        "DELETE FROM trelvanto_schema",
        "CREATE TABLE yeni_tablo (a INTEGER)",
    };
    for (const char* sql : refused) {
        EXPECT_THROW(client->exec(QString::fromLatin1(sql)), db::DbError) << sql;
    }
    // The client's own share: a user's grid column settings, the basket (its signed-in
    // customer's).
    EXPECT_EQ(client->exec(QStringLiteral("UPDATE tb_plasiyer SET kl_marka = 0 WHERE "
                                          "plasiyer_giris_kodu = 'ayse'")),
              1);
    // ASSERT stops here if sign-in fails, since the basket insert below depends on it.
    ASSERT_EQ(customerLogin(QStringLiteral("120.01.001"), QStringLiteral("Şifre-ğüİ 1")), 0);
    EXPECT_EQ(client->exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) "
                                          "VALUES ('120.01.001', 'S1', 1)")),
              1);
}

// Sending the stored digest itself as a password must be refused. No failed attempt may change the
// stored value.
TEST_P(ClientRoleTest, SignInAnswersAndTheOldDigestIsReplacedAtItsFirstSignIn) {
    const QString oldDigest = passwordDigest(QStringLiteral("eski"));
    const struct {
        const char* what;
        QString code;
        QString password;
        int expected;
    } cases[] = {
        {"bcrypt made by the client, Turkish letters", QStringLiteral("120.01.001"),
         QStringLiteral("Şifre-ğüİ 1"), 0},
        {"wrong letter case", QStringLiteral("120.01.001"), QStringLiteral("şifre-ğüİ 1"), 7},
        {"the stored digest is not a password", QStringLiteral("120.01.002"), oldDigest, 7},
        {"unknown code", QStringLiteral("120.09.999"), QStringLiteral("eski"), 7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(customerLogin(c.code, c.password), c.expected) << c.what;
    EXPECT_EQ(ownerText(QStringLiteral("SELECT sifre1 FROM TB_CARISABIT WHERE CARI_KOD = "
                                       "'120.01.002'")),
              oldDigest)
        << "a failed attempt changes nothing";

    // The first right sign-in against the old digest succeeds and rewrites sifre1 as a bcrypt hash
    // with cost 10.
    EXPECT_EQ(customerLogin(QStringLiteral("120.01.002"), QStringLiteral("eski")), 0);
    const QString upgraded =
        ownerText(QStringLiteral("SELECT sifre1 FROM TB_CARISABIT WHERE CARI_KOD = '120.01.002'"));
    EXPECT_TRUE(upgraded.startsWith(QLatin1String("$2a$10$"))) << upgraded.toStdString();
    // Made on the server, checked by the client's code, and the other way round above.
    EXPECT_TRUE(passwordMatches(upgraded, QStringLiteral("eski")));
    EXPECT_EQ(customerLogin(QStringLiteral("120.01.002"), QStringLiteral("eski")), 0);
    // After the rewrite the old digest no longer passes either.
    EXPECT_EQ(customerLogin(QStringLiteral("120.01.002"), oldDigest), 7);

    // A representative's sign-in returns its ERP user password and representative code in the same
    // row as SONUC.
    const db::RecordSet representative =
        client
            ->call(QStringLiteral("ap_LoginKontrol"),
                   {{QStringLiteral("GIRISKODU"), QStringLiteral("ayse")},
                    {QStringLiteral("PASS"), QStringLiteral("plasiyer1")},
                    {QStringLiteral("TERMINALNO"), 1},
                    {QStringLiteral("ISPLASIYER"), true},
                    {QStringLiteral("ISKONTROL"), false}})
            .rows;
    ASSERT_EQ(representative.size(), 1);
    EXPECT_EQ(representative.row(0).toInt(QStringLiteral("SONUC")), 0);
    EXPECT_EQ(representative.row(0).text(QStringLiteral("NETSISFIFRE")), QStringLiteral("erp*1"));
    EXPECT_EQ(representative.row(0).text(QStringLiteral("PLSKODU")), QStringLiteral("P07"));
}

// Each accepted sign-in stores one token of 48 lowercase hex characters for its code and terminal
// 1, returned in OTURUM. Tokens are read through db because the client may not read them.
TEST_P(ClientRoleTest, ASignInIssuesAPresenceTokenForItsWorkstationAndACheckDoesNot) {
    const auto signIn = [&](const QString& code, const QString& password, bool representative,
                            bool check) {
        return client->call(QStringLiteral("ap_LoginKontrol"),
                            {{QStringLiteral("GIRISKODU"), code},
                             {QStringLiteral("PASS"), password},
                             {QStringLiteral("TERMINALNO"), 1},
                             {QStringLiteral("ISPLASIYER"), representative},
                             {QStringLiteral("ISKONTROL"), check}});
    };
    // Also checks that every token row found belongs to terminal 1.
    const auto tokensOf = [&](const QString& code) {
        QStringList tokens;
        for (const db::Row& row :
             db->query(QStringLiteral("SELECT ANAHTAR, TERMINAL FROM TB_OTURUMANAHTAR WHERE "
                                      "KOD = :K"),
                       {{QStringLiteral("K"), code}})) {
            EXPECT_EQ(row.toInt(QStringLiteral("TERMINAL")), 1);
            tokens.append(row.text(QStringLiteral("ANAHTAR")));
        }
        return tokens;
    };
    const QRegularExpression form(QStringLiteral("^[0-9a-f]{48}$"));
    const QString customer = QStringLiteral("120.01.001");
    const QString first = signIn(customer, QStringLiteral("Şifre-ğüİ 1"), false, false)
                              .outValue(QStringLiteral("OTURUM"))
                              .toString();
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_EQ(tokensOf(customer), QStringList{first});
    // A new sign-in on the workstation replaces its token; a check and a refusal issue none.
    const QString second = signIn(customer, QStringLiteral("Şifre-ğüİ 1"), false, false)
                               .outValue(QStringLiteral("OTURUM"))
                               .toString();
    EXPECT_NE(second, first);
    EXPECT_EQ(tokensOf(customer), QStringList{second});
    // A check with ISKONTROL set and a wrong password both return no out values and leave the
    // stored token as it was.
    EXPECT_TRUE(signIn(customer, QStringLiteral("Şifre-ğüİ 1"), false, true).out.isEmpty());
    EXPECT_TRUE(signIn(customer, QStringLiteral("yanlış"), false, false).out.isEmpty());
    EXPECT_EQ(tokensOf(customer), QStringList{second});

    const QString representative =
        signIn(QStringLiteral("ayse"), QStringLiteral("plasiyer1"), true, false)
            .outValue(QStringLiteral("OTURUM"))
            .toString();
    EXPECT_EQ(tokensOf(QStringLiteral("ayse")), QStringList{representative});
}

// ap_SifreDegistir answers 1 only when the old password matches. The second change, after the
// first has replaced "eski", answers 0. The new password then signs in and is stored as a hash
// that the client's passwordMatches accepts.
TEST_P(ClientRoleTest, PasswordChangeAndStatementPasswordWorkThroughTheSite) {
    const auto change = [&](const QString& oldPassword, const QString& newPassword) {
        return answer(QStringLiteral("ap_SifreDegistir"),
                      {{QStringLiteral("ISPLASIYER"), false},
                       {QStringLiteral("KOD"), QStringLiteral("120.01.002")},
                       {QStringLiteral("TERMINAL"), 1},
                       {QStringLiteral("ESKI"), oldPassword},
                       {QStringLiteral("YENI"), newPassword}});
    };
    const auto statement = [&](const QString& code, const QString& password) {
        return answer(QStringLiteral("ap_HesapSifreKontrol"),
                      {{QStringLiteral("CARIKOD"), code},
                       {QStringLiteral("TERMINAL"), 1},
                       {QStringLiteral("SIFRE"), password}});
    };
    EXPECT_EQ(change(QStringLiteral("yanlış"), QStringLiteral("yeni-ş")), 0);
    EXPECT_EQ(change(QStringLiteral("eski"), QStringLiteral("yeni-ş")), 1);
    EXPECT_EQ(change(QStringLiteral("eski"), QStringLiteral("başka")), 0);
    EXPECT_EQ(customerLogin(QStringLiteral("120.01.002"), QStringLiteral("yeni-ş")), 0);
    EXPECT_TRUE(passwordMatches(ownerText(QStringLiteral("SELECT sifre1 FROM TB_CARISABIT WHERE "
                                                         "CARI_KOD = '120.01.002'")),
                                QStringLiteral("yeni-ş")));

    // The statement check accepts the password just set by ap_SifreDegistir and refuses the old
    // one. An unknown customer returns no row, hence -1.
    EXPECT_EQ(statement(QStringLiteral("120.01.002"), QStringLiteral("yeni-ş")), 1);
    EXPECT_EQ(statement(QStringLiteral("120.01.002"), QStringLiteral("eski")), 0);
    EXPECT_EQ(statement(QStringLiteral("120.09.999"), QStringLiteral("eski")), -1);
}

// Locking answers 1 the first time and 0 once the order is locked. The stored value must have the
// p1 form the expression describes and be accepted by the client's lockPasswordMatches.
TEST_P(ClientRoleTest, AnOrderLocksAndUnlocksOnlyWithItsPassword) {
    const int order =
        db->scalar(QStringLiteral("INSERT INTO tb_siparis (cari_kodu, onaylanmis) VALUES "
                                  "('120.01.001', 'H') RETURNING siparis_no"))
            .toInt();
    const db::Params lock{{QStringLiteral("SIPARISNO"), order},
                          {QStringLiteral("SIFRE"), QStringLiteral("Kilit.42")},
                          {QStringLiteral("ACIKLAMA"), QStringLiteral("muhasebe bekliyor")},
                          {QStringLiteral("KULLANICI"), QStringLiteral("ayse")}};
    const auto unlock = [&](const QString& password) {
        return answer(QStringLiteral("ap_SiparisKilitAc"),
                      {{QStringLiteral("SIPARISNO"), order}, {QStringLiteral("SIFRE"), password}});
    };
    EXPECT_EQ(answer(QStringLiteral("ap_SiparisKilitle"), lock), 1);
    EXPECT_EQ(answer(QStringLiteral("ap_SiparisKilitle"), lock), 0) << "locked already";
    const QString stored = ownerText(
        QStringLiteral("SELECT kilit_sifre FROM tb_siparis WHERE siparis_no = %1").arg(order));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^p1\\$[A-Za-z0-9+/]{12}\\$[A-Za-z0-9+/]{24}$"))
                    .match(stored)
                    .hasMatch())
        << stored.toStdString();
    EXPECT_TRUE(lockPasswordMatches(QStringLiteral("Kilit.42"), stored));

    // Unlocking answers 1 for a wrong password, letter case included; 2 when it unlocks; and 0
    // once the order is no longer locked.
    EXPECT_EQ(unlock(QStringLiteral("kilit.42")), 1);
    EXPECT_EQ(unlock(QStringLiteral("Kilit.42")), 2);
    EXPECT_EQ(unlock(QStringLiteral("Kilit.42")), 0) << "not locked any more";

    // A digest made by the client's code (as the demo seeder writes it) unlocks on the site.
    setStored(QStringLiteral("UPDATE tb_siparis SET kilitli = 'E', kilit_sifre = :S"),
              hashLockPassword(QStringLiteral("1234")));
    // A value made by the client's hashLockPassword unlocks on the site too, so both sides read
    // the same format.
    EXPECT_EQ(unlock(QStringLiteral("12345")), 1);
    EXPECT_EQ(unlock(QStringLiteral("1234")), 2);
}

// The check answers 2 for an active user with the right password and 0 for a wrong password or an
// unknown user. PASIF holds the same digest as AYSE.K, since SetUp wrote every row, so its 1 comes
// only from being inactive.
TEST_P(ClientRoleTest, TheErpUserIsCheckedWithoutReadingItsDigest) {
    if (!onServer())
        GTEST_SKIP() << "on SQLite the table-backed ERP compares in C++ (tests/erp)";
    const auto check = [&](const QString& user, const QString& password) {
        return client
            ->scalar(QStringLiteral("SELECT site_erp_user_check(:U, :P)"),
                     {{QStringLiteral("U"), user}, {QStringLiteral("P"), password}})
            .toInt();
    };
    EXPECT_EQ(check(QStringLiteral("AYSE.K"), QStringLiteral("Netsis*2024")), 2);
    EXPECT_EQ(check(QStringLiteral("AYSE.K"), QStringLiteral("netsis*2024")), 0);
    EXPECT_EQ(check(QStringLiteral("PASIF"), QStringLiteral("Netsis*2024")), 1);
    EXPECT_EQ(check(QStringLiteral("YOK"), QStringLiteral("Netsis*2024")), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ClientRoleTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
