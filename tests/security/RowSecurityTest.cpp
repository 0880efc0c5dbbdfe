// Rows by account on PostgreSQL: each connection of the workstations' role sees and changes only
// the customer rows its sign-in gave it; other connections of the program take that identity
// over with the sign-in's session token. SQLite has no roles (its file is its boundary).
#include "common/PasswordDigest.h"
#include "db/DbError.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/procedures/SiteProcedures.h"
#include "site/schema/ClientAccess.h"
#include "support/TestBackends.h"

#include <set>

using namespace trelvanto;

namespace {

using Accounts = std::set<QString>;

// Each customer-owned table and the column naming its rows' account (the order lines: through
// their order).
const struct {
    // A FROM item, possibly with an alias such as `d` that the matching accountOfRow refers to;
    // both strings go straight into the query text built by seen().
    const char* table;
    // An SQL expression giving each row's account. For the order lines it is a correlated subquery
    // through siparis_no, so a line counts under its order's customer rather than under its own
    // cari_kodu column.
    const char* accountOfRow;
} kProtected[] = {
    {"tb_sepet", "cari_kodu"},
    {"tb_siparis", "cari_kodu"},
    {"tb_siparisdetay d",
     "(SELECT o.cari_kodu FROM tb_siparis o WHERE o.siparis_no = d.siparis_no)"},
    {"tb_stoktakiplistesi", "cari_kodu"},
    {"tb_tahsilatlistesi", "tl_carikod"},
    {"tb_isteksikayet", "cari_kod"},
    {"tb_odemeistek", "cari_kod"},
    {"tb_iadeistek", "cari_kod"},
    {"tblcahar", "cari_kod"},
    {"tblfatuirs", "cari_kodu"},
    {"vw_musteri_aciksepet", "cari_kodu"},
    {"vw_siparis_teslim", "cari_kod"},
    {"tb_carisabit", "cari_kod"},
    {"tb_cariyetki", "cari_kod"},
    {"vw_caribakiye", "cari_kod"},
    {"tblcasabit", "cari_kod"},
    {"tb_ziyaret", "cari_kod"},
    {"tb_ebelge", "cari_kod"},
    {"tb_kargotakip", "cari_kod"},
    {"tb_sanalposodeme", "cari_kod"},
    {"tb_puan", "cari_kod"},
    {"tb_siparis_temp", "cari_kodu"},
    {"tb_siparisbakiyeislem", "cari_kod"},
    {"tblceksenet", "cari_kod"},
    {"tblsipamas", "cari_kodu"},
    {"tblsipatra", "sthar_carikod"},
    {"tblsthar", "sthar_carikod"},
    {"tb_onlinekullanici", "kullanici_kodu"},
};

const QString kFirst = QStringLiteral("120.01.001");  // group ARSLAN with kSecond, P07
const QString kSecond = QStringLiteral("120.01.002"); // group ARSLAN, P08
const QString kThird = QStringLiteral("120.01.003");  // alone, P07
const QString kFourth = QStringLiteral("120.01.004"); // alone, P09
// SetUp gives each of these accounts one row in every table of kProtected. The owner therefore
// sees all four everywhere, and each expected set in the tests is a subset of this one.
const Accounts kEveryone{kFirst, kSecond, kThird, kFourth};

// Each test starts from the accounts, representatives and per-account rows that SetUp writes
// through the owner connection `db`. It then opens client connections with connect() and signs
// them in or attaches them.
class RowSecurityTest : public BackendTest {
protected:
    // Hands the base fixture the site's procedures, so ap_LoginKontrol can be called on client
    // connections.
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }

    // The order is base SetUp, backend check, migration, site functions, then rows. The five
    // representatives cover a restriction to P07 and P09 (ayse, giving kFirst, kThird and
    // kFourth), an empty one, an office user of kind 2 with NULL, and two restrictions that carry
    // a second statement or a function call.
    void SetUp() override {
        BackendTest::SetUp();
        if (GetParam() != db::Backend::PostgreSQL)
            GTEST_SKIP() << "SQLite has no roles: its file is its boundary";
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        // Every card gets an active right on terminal 1, the terminal signIn() always passes.
        db->execScript(QStringLiteral(
            "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM, PLASIYER_KODU, AYNICARI, GIRIS_AKTIF) "
            "VALUES ('120.01.001', 'Arslan Merkez', 'P07', 'ARSLAN', 1), "
            "('120.01.002', 'Arslan Şube', 'P08', 'ARSLAN', 1), "
            "('120.01.003', 'Üçüncü Oto', 'P07', '', 1), ('120.01.004', 'Dördüncü', 'P09', '', 1);"
            "INSERT INTO TB_CARIYETKI (CARI_KOD, TERMINAL_NO, AKTIF) SELECT CARI_KOD, 1, 1 "
            "FROM TB_CARISABIT;"
            "INSERT INTO tb_plasiyer (plasiyer_giris_kodu, PLASIYER_KODU, KULLANICITIPI, "
            "GIRIS_AKTIF, PLSKISIT) VALUES "
            "('ayse', 'P07', 1, 1, 'AND PLASIYER_KODU IN (''P07'', ''P09'')'), "
            "('serbest', 'P08', 1, 1, ''), ('ofis', 'P00', 2, 1, NULL), "
            "('hain', 'P10', 1, 1, 'AND 1=1; DELETE FROM tb_sepet'), "
            "('fonksiyon', 'P11', 1, 1, 'AND pg_sleep(0) IS NOT NULL')"));
        // One shared hash per side matches the default passwords that signIn() picks, so tests
        // name a password only when they want a refusal.
        db->exec(QStringLiteral("UPDATE TB_CARISABIT SET sifre1 = :S"),
                 {{QStringLiteral("S"), passwordHash(QStringLiteral("müşteri"))}});
        db->exec(QStringLiteral("UPDATE tb_plasiyer SET sifre = :S"),
                 {{QStringLiteral("S"), passwordHash(QStringLiteral("plasiyer"))}});
        for (const QString& account : kEveryone) {
            const db::Params p{{QStringLiteral("C"), account}};
            // RETURNING hands back the generated order number, which the detail line needs in
            // order to belong to this order.
            const int order =
                db->scalar(QStringLiteral("INSERT INTO tb_siparis (cari_kodu, onaylanmis) VALUES "
                                          "(:C, 'H') RETURNING siparis_no"),
                           p)
                    .toInt();
            db->exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, cari_kodu, "
                                    "stok_kodu, miktar) VALUES (:O, :C, 'S1', 1)"),
                     {{QStringLiteral("O"), order}, {QStringLiteral("C"), account}});
            // Each statement binds :C to the current account. Where a value must differ per
            // account, it is built from :C, as in 'F' || :C or 'u-' || :C.
            for (const char* sql : {
                     "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES (:C, 'S1', 2)",
                     "INSERT INTO tb_stoktakiplistesi (cari_kodu, stok_kodu) VALUES (:C, 'S1')",
                     "INSERT INTO tb_tahsilatlistesi (tl_carikod, tl_tarih, tl_tahsilatsekli, "
                     "tl_miktar) VALUES (:C, DATE '2026-12-01', 'Nakit', 10)",
                     "INSERT INTO tb_isteksikayet (cari_kod, kayitid, message) VALUES (:C, :C, "
                     "'istek')",
                     "INSERT INTO tb_odemeistek (cari_kod) VALUES (:C)",
                     "INSERT INTO tb_iadeistek (cari_kod) VALUES (:C)",
                     "INSERT INTO tblcahar (cari_kod, tarih, borc) VALUES (:C, DATE "
                     "'2026-12-01', 100)",
                     "INSERT INTO tblfatuirs (ftirsip, fatirs_no, cari_kodu, tarih) VALUES ('1', "
                     "'F' || :C, :C, DATE '2026-12-01')",
                     "INSERT INTO TBLCASABIT (CARI_KOD) VALUES (:C)",
                     "INSERT INTO tb_ziyaret (cari_kod, tarih) VALUES (:C, DATE '2026-12-01')",
                     "INSERT INTO TB_EBELGE (BELGE_NO, CARI_KOD, UUID, TIP) VALUES ('E1', :C, "
                     "'u-' || :C, 'EFATURA')",
                     "INSERT INTO TB_KARGOTAKIP (BELGE_NO, CARI_KOD) VALUES ('K1', :C)",
                     "INSERT INTO TB_SANALPOSODEME (CARI_KOD) VALUES (:C)",
                     "INSERT INTO TB_PUAN (CARI_KOD, TARIH) VALUES (:C, DATE '2026-12-01')",
                     "INSERT INTO tb_siparis_temp (siparis_no, stok_kodu, cari_kodu) VALUES (1, "
                     "'S1', :C)",
                     "INSERT INTO TB_SIPARISBAKIYEISLEM (cari_kod, islem_tarih, stok_kodu, "
                     "siparis_no, islem) VALUES (:C, DATE '2026-12-01', 'S1', 'A1', 'KAPAT')",
                     "INSERT INTO TBLCEKSENET (EVRAK_TIPI, CARI_KOD, VADE_TARIHI) VALUES ('CEK', "
                     ":C, DATE '2026-12-01')",
                     "INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU) VALUES ('6', 'S' || "
                     ":C, :C)",
                     "INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, "
                     "STHAR_CARIKOD) VALUES ('S1', 'S' || :C, '6', 'C', :C)",
                     "INSERT INTO TBLSTHAR (STOK_KODU, STHAR_GCKOD, STHAR_CARIKOD) VALUES ('S1', "
                     "'C', :C)",
                     "INSERT INTO TB_ONLINEKULLANICI (KULLANICI_KODU, UTERM) VALUES (:C, 1)",
                 })
                db->exec(QString::fromLatin1(sql), p);
        }
    }

    // A purchase and a stock balance.
    void seedErpRowsOfNoAccount() {
        // Adds rows outside the four customer accounts: a movement with no account, a stock
        // balance, a serial number and an order under '320.01.001'. SetUp does not call it, so the
        // per-table counts elsewhere stay at one row per account.
        db->execScript(QStringLiteral(
            "INSERT INTO TBLSTHAR (STOK_KODU, STHAR_GCKOD) VALUES ('S1', 'G');"
            "INSERT INTO TBLSTOKPH (STOK_KODU, DEPO_KODU, TOP_GIRIS_MIK) VALUES ('S1', 1, 5);"
            "INSERT INTO TBLSERINO (FTIRSIP, SERI, SON_NUMARA) VALUES ('6', 'A', 1);"
            // the distributor's order to a supplier
            "INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, CARI_KODU) VALUES ('7', 'T1', "
            "'320.01.001');"
            "INSERT INTO TBLSIPATRA (STOK_KODU, FISNO, STHAR_FTIRSIP, STHAR_GCKOD, "
            "STHAR_CARIKOD, STHAR_GCMIK) VALUES ('S1', 'T1', '7', 'G', '320.01.001', 10)"));
    }

    // A client connection starts with no identity; the site functions are registered on it as on
    // the owner.
    std::unique_ptr<db::Database> connect() {
        auto connection = openClientConnection(*db);
        site::registerSiteFunctions(*connection);
        return connection;
    }

    // Signs `connection` in through the product's sign-in; returns the session token.
    QString signIn(db::Database& connection, const QString& code, bool representative,
                   const QString& password = {}) {
        // An explicit password wins; otherwise the role's shared seed password is used. A refused
        // sign-in yields an empty OTURUM, which callers test for.
        const db::ProcResult answer =
            connection.call(QStringLiteral("ap_LoginKontrol"),
                            {{QStringLiteral("GIRISKODU"), code},
                             {QStringLiteral("PASS"), !password.isEmpty() ? password
                                                      : representative ? QStringLiteral("plasiyer")
                                                                       : QStringLiteral("müşteri")},
                             {QStringLiteral("TERMINALNO"), 1},
                             {QStringLiteral("ISPLASIYER"), representative},
                             {QStringLiteral("ISKONTROL"), false}});
        return answer.outValue(QStringLiteral("OTURUM")).toString();
    }

    // Builds the query by text substitution, with %1 the account expression and %2 the FROM item,
    // so only the fixed strings of kProtected or literals belong here. DISTINCT leaves one row per
    // account, and a table with no visible rows yields an empty set.
    static Accounts seen(db::Database& connection, const char* table, const char* account) {
        Accounts out;
        for (const db::Row& row :
             connection.query(QStringLiteral("SELECT DISTINCT %1 AS hesap FROM %2")
                                  .arg(QString::fromLatin1(account), QString::fromLatin1(table))))
            out.insert(row.text(QStringLiteral("hesap")));
        return out;
    }

    // Every protected table and view shows exactly `expected` accounts to `connection`.
    static void expectSees(db::Database& connection, const Accounts& expected, const char* who) {
        // One expectation per table, so a failure names each table that showed too many or too few
        // accounts instead of stopping at the first.
        for (const auto& t : kProtected)
            EXPECT_EQ(seen(connection, t.table, t.accountOfRow), expected)
                << who << ": " << t.table;
    }
};

// For the hain and fonksiyon cases the sign-in still returns a token, yet the restriction must
// yield no customers. The basket count afterwards shows that the second statement did not run.
TEST_P(RowSecurityTest, EachSignInSeesItsOwnAccountsInEveryCustomerTable) {
    const struct {
        const char* who;
        QString code;
        bool representative;
        Accounts expected;
    } cases[] = {
        {"customer with a linked account", kFirst, false, {kFirst, kSecond}},
        {"customer alone", kThird, false, {kThird}},
        {"representative with a restriction",
         QStringLiteral("ayse"),
         true,
         {kFirst, kThird, kFourth}},
        {"representative without a restriction", QStringLiteral("serbest"), true, kEveryone},
        {"office user", QStringLiteral("ofis"), true, kEveryone},
        {"restriction with a second statement", QStringLiteral("hain"), true, {}},
        {"restriction calling a function", QStringLiteral("fonksiyon"), true, {}},
    };
    // A new connection per case keeps one case's identity from reaching the next.
    for (const auto& c : cases) {
        auto connection = connect();
        EXPECT_FALSE(signIn(*connection, c.code, c.representative).isEmpty()) << c.who;
        expectSees(*connection, c.expected, c.who);
    }
    // The hostile restriction ran nothing: every basket line is still there.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tb_sepet")).toInt(), 4);

    // A connection that never signed in sees no rows in any protected table.
    auto nobody = connect();
    expectSees(*nobody, {}, "not signed in");
    // A failed sign-in ends what an earlier one gave the connection.
    auto failed = connect();
    // The first sign-in succeeds; the second uses a wrong password, and the expectation below
    // requires it to wipe the identity the first one gave.
    signIn(*failed, kFirst, false);
    EXPECT_TRUE(signIn(*failed, kThird, false, QStringLiteral("yanlış")).isEmpty());
    expectSees(*failed, {}, "after a failed sign-in");
}

// Signed in as kThird, the client tries to write rows of kFirst; each attempt must either raise an
// error or touch nothing.
TEST_P(RowSecurityTest, ACustomerWritesOnlyItsOwnAccountsRows) {
    auto connection = connect();
    signIn(*connection, kThird, false);
    // Every refused or filtered statement below binds :C to kFirst, an account outside kThird's.
    const db::Params other{{QStringLiteral("C"), kFirst}};
    // Read through the owner, since the client cannot see kFirst's order.
    const int otherOrder =
        db->scalar(QStringLiteral("SELECT MIN(siparis_no) FROM tb_siparis WHERE cari_kodu = :C"),
                   other)
            .toInt();
    // Each of these names kFirst and must raise DbError. The UPDATE has no WHERE, so it reaches
    // only the client's own basket row, and it fails because the new value moves that row out of
    // the client's accounts.
    const char* const refused[] = {
        "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar) VALUES (:C, 'S2', 1)",
        "INSERT INTO tb_siparis (cari_kodu, onaylanmis) VALUES (:C, 'H')",
        "INSERT INTO tblfatuirs (ftirsip, fatirs_no, cari_kodu, tarih) VALUES ('1', 'F9', :C, "
        "DATE '2026-12-02')",
        "INSERT INTO tb_isteksikayet (cari_kod, kayitid, message) VALUES (:C, :C, 'x')",
        // moving one's own row to another account
        "UPDATE tb_sepet SET cari_kodu = :C",
    };
    for (const char* sql : refused)
        EXPECT_THROW(connection->exec(QString::fromLatin1(sql), other), db::DbError) << sql;
    // A line naming its own account cannot go into another account's order.
    EXPECT_THROW(
        connection->exec(QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, "
                                        "cari_kodu, stok_kodu, miktar) VALUES (:O, :C, "
                                        "'S2', 1)"),
                         {{QStringLiteral("O"), otherOrder}, {QStringLiteral("C"), kThird}}),
        db::DbError);
    // These run without error but, filtered to kFirst or limited to visible rows, change nothing
    // the client cannot see; the counts below check that through the owner.
    const char* const untouched[] = {
        "UPDATE tb_sepet SET miktar = 99 WHERE cari_kodu = :C",
        "DELETE FROM tb_sepet WHERE cari_kodu = :C",
        "UPDATE tb_siparisdetay SET miktar = 99",
        "DELETE FROM tb_stoktakiplistesi WHERE cari_kodu = :C",
        "DELETE FROM tblfatuirs WHERE cari_kodu = :C",
    };
    for (const char* sql : untouched)
        connection->exec(QString::fromLatin1(sql), other);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu = :C AND "
                                        "miktar = 2"),
                         other)
                  .toInt(),
              1);
    // kThird's own order is left out, so whether the unfiltered UPDATE changed its own line does
    // not matter here.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE miktar = 99 "
                                        "AND siparis_no <> (SELECT MIN(siparis_no) FROM "
                                        "tb_siparis WHERE cari_kodu = '120.01.003')"))
                  .toInt(),
              0);
    // Four rows, one per account: the filtered DELETEs removed none, not even the client's own.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tb_stoktakiplistesi")).toInt(), 4);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM tblfatuirs")).toInt(), 4);

    // Its own rows it writes as before.
    EXPECT_EQ(connection->exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, "
                                              "miktar) VALUES (:C, 'S2', 1)"),
                               {{QStringLiteral("C"), kThird}}),
              1);
    // With no WHERE, the DELETE removes exactly one row: kThird's own, the only one it sees.
    EXPECT_EQ(connection->exec(QStringLiteral("DELETE FROM tb_stoktakiplistesi")), 1);
}

// Each account has one tblcahar movement with a debit of 100.
TEST_P(RowSecurityTest, TheBalanceViewShowsOnlyVisibleMovements) {
    auto connection = connect();
    signIn(*connection, kThird, false);
    // Runs the same query on either connection, so the client's and the owner's answers can be
    // compared.
    const auto balance = [&](db::Database& on, const QString& account) {
        return on
            .scalar(QStringLiteral("SELECT BAKIYE FROM VW_CARIBAKIYE WHERE CARI_KOD = :C"),
                    {{QStringLiteral("C"), account}})
            .toDouble();
    };
    EXPECT_EQ(balance(*connection, kThird), 100.0);
    // The client reads 0 for kFirst while the owner reads 100, because the view sums only the
    // movements the reading connection may see.
    EXPECT_EQ(balance(*connection, kFirst), 0.0);
    EXPECT_EQ(balance(*db, kFirst), 100.0);
}

// A sign-in's token is the only way for another connection to take the identity over.
TEST_P(RowSecurityTest, OtherConnectionsTakeTheIdentityOnlyWithTheSessionToken) {
    auto main = connect();
    // kFirst's own sign-in; its token is what the other connections use.
    const QString token = signIn(*main, kFirst, false);
    ASSERT_FALSE(token.isEmpty());

    auto second = connect();
    // The attached connection sees kFirst's group, the same as the signed-in one.
    EXPECT_TRUE(site::attachSession(*second, token));
    expectSees(*second, {kFirst, kSecond}, "attached with the token");

    auto forged = connect();
    // the token with its last digit changed
    const QString nearToken = token.left(token.size() - 1) + (token.endsWith(u'0') ? u'1' : u'0');
    EXPECT_FALSE(site::attachSession(*forged, nearToken));
    // An empty token is refused as well.
    EXPECT_FALSE(site::attachSession(*forged, QString()));
    expectSees(*forged, {}, "attached with a forged token");
    // A forged attach also ends an identity the connection had.
    EXPECT_TRUE(site::attachSession(*forged, token));
    EXPECT_FALSE(site::attachSession(*forged, QStringLiteral("0123")));
    expectSees(*forged, {}, "forged after a good one");

    // A later sign-in on the workstation replaces its token: the old one attaches nothing,
    // while connections attached before keep what they had.
    const QString next = signIn(*connect(), kFirst, false);
    EXPECT_NE(next, token);
    // The earlier token is no longer accepted on a new connection.
    EXPECT_FALSE(site::attachSession(*connect(), token));
    // Connections attached before keep their accounts.
    expectSees(*second, {kFirst, kSecond}, "attached before the new sign-in");
}

// An identity row is stored under the connection's own backend pid, with a start an hour back,
// before this connection began; the client must still see nothing.
TEST_P(RowSecurityTest, AConnectionReusingAProcessIdInheritsNothing) {
    auto connection = connect();
    // The pid the server gives this connection, under which the stale identity row is written.
    const int pid = connection->scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
    // What an earlier connection of the same process id left behind: an office identity.
    db->exec(QStringLiteral("INSERT INTO tb_baglantikimlik (pid, baslangic, tur, kod, tumu, "
                            "hesaplar) VALUES (:P, now() - interval '1 hour', 'O', 'ofis', true, "
                            "'{120.01.001}')"),
             {{QStringLiteral("P"), pid}});
    expectSees(*connection, {}, "process id reused");
    // And the client cannot read or write who it is.
    EXPECT_THROW(connection->query(QStringLiteral("SELECT * FROM tb_baglantikimlik")), db::DbError);
    EXPECT_THROW(connection->exec(QStringLiteral("UPDATE tb_baglantikimlik SET tumu = true")),
                 db::DbError);
    EXPECT_THROW(connection->query(QStringLiteral("SELECT * FROM tb_oturumkimlik")), db::DbError);
}

// attachClientAs works from the owner connection. For Office the code is empty, so the failure
// label is empty too.
TEST_P(RowSecurityTest, TheTestHelperAttachesAsTheUserATestActsFor) {
    const struct {
        ClientIdentity who;
        Accounts expected;
    } cases[] = {
        {{ClientIdentity::Customer, kSecond}, {kFirst, kSecond}},
        {{ClientIdentity::Representative, QStringLiteral("ayse")}, {kFirst, kThird, kFourth}},
        {{ClientIdentity::Office, {}}, kEveryone},
    };
    for (const auto& c : cases) {
        auto connection = connect();
        attachClientAs(*db, *connection, c.who);
        expectSees(*connection, c.expected, c.who.code.toUtf8().constData());
    }
}

// Run with the no-account rows, so the ERP tables hold rows the clients could try to change.
TEST_P(RowSecurityTest, OnlyTheOfficeWritesTheErpTablesAndChangesPlacedOrders) {
    seedErpRowsOfNoAccount();
    auto customer = connect();
    signIn(*customer, kThird, false);
    auto representative = connect();
    signIn(*representative, QStringLiteral("serbest"), true);
    const db::Params own{{QStringLiteral("C"), kThird}};
    // Both the customer and an unrestricted representative get the same expectations.
    for (db::Database* connection : {customer.get(), representative.get()}) {
        // Not even for its own account: an ERP document is the office's to write.
        EXPECT_THROW(connection->exec(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, "
                                                     "STHAR_GCKOD, STHAR_CARIKOD) VALUES ('S9', "
                                                     "'C', :C)"),
                                      own),
                     db::DbError);
        // Refused even though CARI_KODU names the client's own account.
        EXPECT_THROW(connection->exec(QStringLiteral("INSERT INTO TBLSIPAMAS (FTIRSIP, FATIRS_NO, "
                                                     "CARI_KODU) VALUES ('6', 'S9', :C)"),
                                      own),
                     db::DbError);
        // Updates and deletes on the ERP tables raise nothing but affect no rows, even without a
        // WHERE.
        EXPECT_EQ(connection->exec(QStringLiteral("UPDATE TBLSTOKPH SET TOP_GIRIS_MIK = 500")), 0);
        EXPECT_EQ(connection->exec(QStringLiteral("UPDATE TBLSIPAMAS SET CARI_KODU = CARI_KODU")),
                  0);
        EXPECT_EQ(connection->exec(QStringLiteral("DELETE FROM TBLSERINO")), 0);
        EXPECT_EQ(connection->exec(QStringLiteral("DELETE FROM TBLSTHAR")), 0);
        // The supplier order (stock on the way) reads for everyone signed in.
        EXPECT_EQ(connection
                      ->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA t JOIN TBLSIPAMAS "
                                              "m ON m.FATIRS_NO = t.FISNO AND m.FTIRSIP = '7' "
                                              "WHERE t.STHAR_GCKOD = 'G'"))
                      .toInt(),
                  1);
        // The movements and the stock balance read as before.
        EXPECT_EQ(connection
                      ->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR WHERE "
                                              "STHAR_GCKOD = 'G'"))
                      .toInt(),
                  1);
        // 5 is the single TBLSTOKPH row written by seedErpRowsOfNoAccount, unchanged by the UPDATE
        // above.
        EXPECT_EQ(connection->scalar(QStringLiteral("SELECT SUM(TOP_GIRIS_MIK) FROM TBLSTOKPH"))
                      .toDouble(),
                  5.0);
    }
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT SUM(TOP_GIRIS_MIK) FROM TBLSTOKPH")).toDouble(),
              5.0);
    // Five movements: one per account from SetUp plus the one without an account.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR")).toInt(), 5);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSERINO")).toInt(), 1);
    // A connection that never signed in reads no line of the supplier order.
    EXPECT_EQ(connect()->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA")).toInt(), 0)
        << "not signed in";

    // A placed order is changed by the office only, even in the customer's own account.
    const db::Params ownOrder{{QStringLiteral("C"), kThird}};
    // The customer's own order; the UPDATE reports 0 rows changed.
    EXPECT_EQ(customer->exec(QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'E' WHERE "
                                            "cari_kodu = :C"),
                             ownOrder),
              0);
    EXPECT_EQ(customer->exec(QStringLiteral("UPDATE tb_siparisdetay SET miktar = 0 WHERE "
                                            "cari_kodu = :C"),
                             ownOrder),
              0);
    EXPECT_EQ(customer->exec(QStringLiteral("DELETE FROM tb_siparisdetay WHERE cari_kodu = :C"),
                             ownOrder),
              0);
    // The order still reads with its seeded 'H', so it is unchanged and still visible to the
    // customer.
    EXPECT_EQ(customer
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM tb_siparis WHERE cari_kodu = :C "
                                          "AND onaylanmis = 'H'"),
                           ownOrder)
                  .toInt(),
              1);

    // An office sign-in changes the same order and writes to the ERP tables.
    auto office = connect();
    signIn(*office, QStringLiteral("ofis"), true);
    EXPECT_EQ(office->exec(QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'E' WHERE "
                                          "cari_kodu = :C"),
                           ownOrder),
              1);
    EXPECT_EQ(office->exec(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, STHAR_GCKOD, "
                                          "STHAR_CARIKOD) VALUES ('S9', 'C', :C)"),
                           own),
              1);
    // One row, because TBLSTOKPH holds only the seeded balance.
    EXPECT_EQ(office->exec(QStringLiteral("UPDATE TBLSTOKPH SET TOP_GIRIS_MIK = 6")), 1);
}

// A workstation reads the stock movements of its own accounts and the movements of no customer
// (purchases from suppliers, movements without an account); another customer's sales and
// returns stay hidden, while the account-free sums count every movement.
TEST_P(RowSecurityTest, StockMovementsShowOnlyOwnLinesButSumEveryAccount) {
    // After the UPDATE, every movement shares one day, type '1' and quantity 2. The two inserted
    // movements come in with 7 and 1.
    seedErpRowsOfNoAccount();
    db->execScript(QStringLiteral(
        "UPDATE TBLSTHAR SET STHAR_TARIH = DATE '2026-12-01', STHAR_FTIRSIP = '1', "
        "STHAR_GCMIK = 2;"
        // a supplier's invoice and a customer's return, both coming in
        "INSERT INTO TBLSTHAR (STOK_KODU, STHAR_GCKOD, STHAR_FTIRSIP, STHAR_CARIKOD, "
        "STHAR_TARIH, STHAR_GCMIK) VALUES ('S1', 'G', '2', '320.01.001', DATE '2026-12-01', 7), "
        "('S1', 'G', '2', '120.01.004', DATE '2026-12-01', 1)"));
    // Each line is reduced to account/code, with '-' for a NULL account, so lines with no customer
    // show up too.
    const auto lines = [](db::Database& connection) {
        Accounts out;
        for (const db::Row& row : connection.query(QStringLiteral(
                 "SELECT COALESCE(STHAR_CARIKOD, '-') || '/' || STHAR_GCKOD AS h FROM TBLSTHAR")))
            out.insert(row.text(QStringLiteral("h")));
        return out;
    };
    auto customer = connect();
    signIn(*customer, kThird, false);
    // kThird sees its own sale and both lines of no customer; kFourth's return and the other
    // customers' sales stay hidden.
    EXPECT_EQ(lines(*customer), (Accounts{kThird + QStringLiteral("/C"), QStringLiteral("-/G"),
                                          QStringLiteral("320.01.001/G")}));
    auto restricted = connect();
    signIn(*restricted, QStringLiteral("ayse"), true);
    // ayse's restriction covers P07 and P09, so kSecond (P08) is the only customer missing.
    EXPECT_EQ(lines(*restricted),
              (Accounts{kFirst + QStringLiteral("/C"), kThird + QStringLiteral("/C"),
                        kFourth + QStringLiteral("/C"), kFourth + QStringLiteral("/G"),
                        QStringLiteral("-/G"), QStringLiteral("320.01.001/G")}));
    // Unsigned, not even the no-account lines show.
    EXPECT_EQ(connect()->scalar(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR")).toInt(), 0)
        << "not signed in";

    // Every account's sales and arrivals in the sums, by product and day, without an account.
    const QString sums = QStringLiteral(
        "SELECT STHAR_GCKOD || ':' || CAST(SUM(MIKTAR) AS INTEGER) FROM VW_STOK_HAREKET_OZET "
        "WHERE STOK_KODU = 'S1' AND STHAR_TARIH = DATE '2026-12-01' AND STHAR_GCKOD = :K "
        "GROUP BY STHAR_GCKOD");
    // Both connections get the totals of every movement. C is four sales of 2, giving 8; G is 2
    // from the no-account line plus 7 and 1, giving 10.
    for (db::Database* connection : {customer.get(), restricted.get()}) {
        EXPECT_EQ(connection->scalar(sums, {{QStringLiteral("K"), QStringLiteral("C")}}).toString(),
                  QStringLiteral("C:8"));
        EXPECT_EQ(connection->scalar(sums, {{QStringLiteral("K"), QStringLiteral("G")}}).toString(),
                  QStringLiteral("G:10"));
    }
    // WHERE 1 = 0 returns only the column list; no column may carry an account, which is checked
    // by the substrings 'cari' and 'nf'.
    const QStringList columns =
        customer->query(QStringLiteral("SELECT * FROM VW_STOK_HAREKET_OZET WHERE 1 = 0")).columns();
    for (const QString& column : columns)
        EXPECT_FALSE(column.contains(QLatin1String("cari"), Qt::CaseInsensitive) ||
                     column.contains(QLatin1String("nf"), Qt::CaseInsensitive))
            << column.toStdString();
}

// A condition's discount rates are read by the workstations that see a customer card with that
// condition; an office user reads every condition.
TEST_P(RowSecurityTest, ConditionsReadOnlyThroughTheCustomerCardsSeen) {
    // Character 10 of each code is its last digit, so 120.01.003 gets K3. K9 belongs to no card,
    // so only the office reads it.
    db->execScript(QStringLiteral(
        "UPDATE TB_CARISABIT SET KOSUL_KODU = 'K' || substr(CARI_KOD, 10, 1);"
        "INSERT INTO TB_KOSULISKONTO (KOSUL_KODU, ORAN1) VALUES ('K1', 10), ('K2', 20), "
        "('K3', 30), ('K4', 40), ('K9', 90)"));
    // kFirst reads K1 and K2 through its group, and ayse reads the conditions of kFirst, kThird
    // and kFourth.
    const struct {
        QString code;
        bool representative;
        Accounts conditions;
    } cases[] = {
        {kFirst, false, {QStringLiteral("K1"), QStringLiteral("K2")}},
        {kThird, false, {QStringLiteral("K3")}},
        {QStringLiteral("ayse"),
         true,
         {QStringLiteral("K1"), QStringLiteral("K3"), QStringLiteral("K4")}},
        {QStringLiteral("ofis"),
         true,
         {QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K3"), QStringLiteral("K4"),
          QStringLiteral("K9")}},
    };
    for (const auto& c : cases) {
        auto connection = connect();
        signIn(*connection, c.code, c.representative);
        EXPECT_EQ(seen(*connection, "tb_kosuliskonto", "kosul_kodu"), c.conditions)
            << c.code.toStdString();
    }
    // A connection with no sign-in reads no condition.
    EXPECT_TRUE(seen(*connect(), "tb_kosuliskonto", "kosul_kodu").empty()) << "not signed in";
}

// The server runs a representative's restriction with the owner's rights when it works out his
// customers, so it takes only plain conditions over the customer view's columns, whatever the
// client let through.
TEST_P(RowSecurityTest, TheServerRunsOnlyAPlainRestriction) {
    // The plain cases use column comparisons, IN lists, LIKE, BETWEEN, NOT and IS NOT NULL, and
    // may hold a semicolon or comment marker inside a quoted string with a doubled quote. The
    // rejected ones use TABLE, ARRAY, casts, E, dollar or U& strings, a second statement, function
    // calls, comments, an unclosed quote, a quoted name or the column sifre1.
    const struct {
        const char* restriction;
        bool plain;
    } cases[] = {
        {"PLASIYER_KODU IN ('P07', 'P09')", true},
        {"plasiyer_kodu = 'P07' OR (il LIKE 'AN%' AND NOT bakiye > -5.5)", true},
        {"cari_kod = 'it''s; -- /* not a comment */'", true},
        {"bakiye BETWEEN 0 AND 100 AND aynicari IS NOT NULL", true},
        {"cari_kod IN (TABLE tb_oturumanahtar)", false},
        {"cari_kod = ANY (ARRAY['120.01.001'])", false},
        {"cari_kod = '1'::text", false},
        {"cari_kod = E'\\x41'", false},
        {"cari_kod = $$x$$", false},
        {"cari_kod = U&'x'", false},
        {"1=1; DELETE FROM tb_sepet", false},
        {"pg_sleep(0) IS NOT NULL", false},
        {"cari_kod(1) = 1", false},
        {"cari_kod = 'a' -- yorum", false},
        {"cari_kod = 'a' /* yorum */", false},
        {"cari_kod = 'kapanmamış", false},
        {"\"cari_kod\" = 'a'", false},
        {"sifre1 = 'x'", false},
    };
    // Asked through the owner connection, so only the function's answer is tested, not a client's
    // rights.
    for (const auto& c : cases)
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT site_restriction_is_plain(:R)"),
                             {{QStringLiteral("R"), QString::fromUtf8(c.restriction)}})
                      .toBool(),
                  c.plain)
            << c.restriction;
}

// On SQLite every test here skips in SetUp.
INSTANTIATE_TEST_SUITE_P(Backends, RowSecurityTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
