// ap_LoginKontrol: the SONUC rules for customers and representatives, and which columns come
// back with which answer.
#include "SignInFixture.h"

using namespace trelvanto;
using namespace trelvanto::signin_test;

namespace {

// Inherits the per-backend site from SignInSiteTest; accounts go in through the owner connection,
// while the procedure runs on clientSite(), the connection the product itself uses.
class LoginProcedureTest : public SignInSiteTest {
protected:
    // ISKONTROL is always passed as false here; the whole RecordSet is returned so tests can read
    // the columns that come with each answer, not just SONUC.
    db::RecordSet login(const QString& code, const QString& password, int terminal,
                        bool representative) {
        return clientSite()
            .call(QStringLiteral("ap_LoginKontrol"),
                  {{QStringLiteral("GIRISKODU"), code},
                   {QStringLiteral("PASS"), password},
                   {QStringLiteral("TERMINALNO"), terminal},
                   {QStringLiteral("ISPLASIYER"), representative},
                   {QStringLiteral("ISKONTROL"), false}})
            .rows;
    }
    // SONUC, or -1 for no row.
    int answer(const QString& code, const QString& password, int terminal, bool representative) {
        const db::RecordSet rows = login(code, password, terminal, representative);
        // The -1 for an empty result keeps "no row" apart from SONUC 0, which means success.
        return rows.isEmpty() ? -1 : rows.row(0).toInt(QStringLiteral("SONUC"));
    }
};

TEST_P(LoginProcedureTest, CustomerAnswers) {
    // The default customer is 120.01.005 with password gizli2 on terminal 2; each of the three
    // variants differs from it in one field only, so each case isolates one rule.
    addCustomer({});
    Customer off;
    off.code = QStringLiteral("120.01.006");
    off.accountActive = false;
    addCustomer(off);
    Customer terminalOff;
    terminalOff.code = QStringLiteral("120.01.007");
    terminalOff.terminalActive = false;
    addCustomer(terminalOff);
    Customer noPassword;
    noPassword.code = QStringLiteral("120.01.008");
    noPassword.password.clear();
    addCustomer(noPassword);

    // Expected codes: 0 success, 7 wrong or empty password or unknown code, 2 no password stored,
    // 6 account or workstation switched off, -1 no row returned. A switched-off account with a
    // wrong password answers 7, not 6, so the password is judged before the active flags.
    const struct {
        const char* what;
        QString code;
        QString password;
        int terminal;
        int expected; // -1: no row
    } cases[] = {
        {"right password", QStringLiteral("120.01.005"), QStringLiteral("gizli2"), 2, 0},
        {"wrong password", QStringLiteral("120.01.005"), QStringLiteral("gizli3"), 2, 7},
        {"empty password", QStringLiteral("120.01.005"), QString(), 2, 7},
        {"unknown code", QStringLiteral("120.99.999"), QStringLiteral("gizli2"), 2, 7},
        {"terminal without a row", QStringLiteral("120.01.005"), QStringLiteral("gizli2"), 3, -1},
        {"terminal beyond 12", QStringLiteral("120.01.005"), QStringLiteral("gizli2"), 13, -1},
        {"no password for the terminal", QStringLiteral("120.01.008"), QStringLiteral("gizli2"), 2,
         2},
        {"account switched off", QStringLiteral("120.01.006"), QStringLiteral("gizli2"), 2, 6},
        {"account switched off, wrong password", QStringLiteral("120.01.006"), QStringLiteral("x"),
         2, 7},
        {"workstation switched off", QStringLiteral("120.01.007"), QStringLiteral("gizli2"), 2, 6},
    };
    // The streamed `what` names the failing case in the gtest output.
    for (const auto& c : cases) {
        EXPECT_EQ(answer(c.code, c.password, c.terminal, false), c.expected) << c.what;
    }

    // These values come straight from the literals in insertCustomer: CARI_DURUMU 'B',
    // PLASIYER_KODU 'P07', IS_KARGOLIMIT 1, BYEDEK 1, FYEDEK 2.5, IADEYETKI 'BAYI'.
    const db::Row row =
        login(QStringLiteral("120.01.005"), QStringLiteral("gizli2"), 2, false).row(0);
    EXPECT_EQ(row.text(QStringLiteral("CARIDURUM")), QStringLiteral("B"));
    EXPECT_EQ(row.text(QStringLiteral("PLSKODU")), QStringLiteral("P07"));
    EXPECT_TRUE(row.toBool(QStringLiteral("IS_KARGOLIMIT")));
    EXPECT_TRUE(row.toBool(QStringLiteral("BYEDEK")));
    EXPECT_DOUBLE_EQ(row.toDouble(QStringLiteral("FYEDEK")), 2.5);
    EXPECT_EQ(row.text(QStringLiteral("IADEYETKI")), QStringLiteral("BAYI"));
}

TEST_P(LoginProcedureTest, AnOldDigestSignsInOnceAndIsReplacedAndNoDigestSignsIn) {
    addCustomer({});
    addRepresentative({});
    // Old sites may hold the digest in lower case.
    db->exec(QStringLiteral("UPDATE TB_CARISABIT SET sifre2 = LOWER(sifre2)"));
    // The lambdas re-read the table on each call, so they see any rewrite the procedure makes
    // during an attempt.
    auto customerStored = [&] {
        return db->scalar(QStringLiteral("SELECT sifre2 FROM TB_CARISABIT")).toString();
    };
    auto representativeStored = [&] {
        return db->scalar(QStringLiteral("SELECT sifre FROM tb_plasiyer")).toString();
    };
    const QString oldCustomer = customerStored();
    // Precondition: the lowered value must still be recognised as the old digest, otherwise the
    // upgrade path below would not be exercised at all.
    ASSERT_TRUE(isLegacyDigest(oldCustomer));

    // What the table holds is not a password.
    EXPECT_EQ(answer(QStringLiteral("120.01.005"), oldCustomer, 2, false), 7);
    // The representative's stored value used as the password is refused in the same way.
    EXPECT_EQ(answer(QStringLiteral("ayse"), representativeStored(), 1, true), 7);
    EXPECT_EQ(customerStored(), oldCustomer) << "a failed attempt changes nothing";

    // With the right passwords the old digests still sign in (0), and these successes are what
    // rewrite both stored values.
    EXPECT_EQ(answer(QStringLiteral("120.01.005"), QStringLiteral("gizli2"), 2, false), 0);
    EXPECT_EQ(answer(QStringLiteral("ayse"), QStringLiteral("plasiyer1"), 1, true), 0);
    for (const QString& stored : {customerStored(), representativeStored()}) {
        EXPECT_FALSE(isLegacyDigest(stored)) << stored.toStdString();
        // After the rewrite neither value is in the old form; both carry the prefix of the new
        // salted form.
        EXPECT_TRUE(stored.startsWith(QLatin1String("$2a$10$"))) << stored.toStdString();
    }
    // The new form signs in; a second hash of the same password differs (salted).
    EXPECT_EQ(answer(QStringLiteral("120.01.005"), QStringLiteral("gizli2"), 2, false), 0);
    // The rewritten value still refuses a wrong password, so the upgrade did not loosen the check.
    EXPECT_EQ(answer(QStringLiteral("120.01.005"), QStringLiteral("gizli3"), 2, false), 7);
    EXPECT_EQ(answer(QStringLiteral("ayse"), QStringLiteral("plasiyer1"), 1, true), 0);
    // Because of the salt, a fresh hash of the same password differs from the stored one;
    // passwordMatches, not string equality, is the comparison that must be used.
    EXPECT_NE(passwordHash(QStringLiteral("gizli2")), customerStored());
    EXPECT_TRUE(passwordMatches(customerStored(), QStringLiteral("gizli2")));
}

// Representatives get no terminal row from insertRepresentative, yet terminal 9 answers 0, so the
// terminal number does not gate a representative's answer.
TEST_P(LoginProcedureTest, RepresentativeAnswers) {
    addRepresentative({});
    Representative off;
    off.code = QStringLiteral("mehmet");
    off.active = false;
    addRepresentative(off);
    Representative noPassword;
    noPassword.code = QStringLiteral("ofis");
    noPassword.password.clear();
    addRepresentative(noPassword);

    // Same codes as for customers: 0 right, 7 wrong password or unknown code, 2 no password
    // stored, 6 switched off.
    EXPECT_EQ(answer(QStringLiteral("ayse"), QStringLiteral("plasiyer1"), 9, true), 0);
    EXPECT_EQ(answer(QStringLiteral("ayse"), QStringLiteral("plasiyer2"), 9, true), 7);
    EXPECT_EQ(answer(QStringLiteral("yok"), QStringLiteral("plasiyer1"), 9, true), 7);
    EXPECT_EQ(answer(QStringLiteral("ofis"), QStringLiteral("plasiyer1"), 9, true), 2);
    EXPECT_EQ(answer(QStringLiteral("mehmet"), QStringLiteral("plasiyer1"), 9, true), 6);
    // The representative's code is no customer code, and the other way round.
    EXPECT_EQ(answer(QStringLiteral("ayse"), QStringLiteral("plasiyer1"), 2, false), 7);
}

// The ERP login columns are filled only on a successful representative answer; a wrong password
// still returns a row, but with those columns null.
TEST_P(LoginProcedureTest, OnlyASuccessfulRepresentativeGetsTheErpLogin) {
    addRepresentative({});
    const db::Row good = login(QStringLiteral("ayse"), QStringLiteral("plasiyer1"), 1, true).row(0);
    EXPECT_EQ(good.text(QStringLiteral("PLSKODU")), QStringLiteral("P07"));
    EXPECT_EQ(good.text(QStringLiteral("NETSISADI")), QStringLiteral("AYSE.K"));
    // Still encoded: the client decodes it.
    EXPECT_EQ(good.text(QStringLiteral("NETSISFIFRE")),
              encodeSiteText(QStringLiteral("Netsis*2024")));
    // The type and the switches mirror insertRepresentative: type 1 and the literals 1, 0, 1, 0, 1
    // for the five flags.
    EXPECT_EQ(good.toInt(QStringLiteral("KULLANICITIPI")), 1);
    EXPECT_TRUE(good.toBool(QStringLiteral("ISK_ISACTIVE")));
    EXPECT_FALSE(good.toBool(QStringLiteral("ISKKISIT_ISACTIVE")));
    EXPECT_TRUE(good.toBool(QStringLiteral("SIPARIS_MESSAGE")));
    EXPECT_FALSE(good.toBool(QStringLiteral("POS_MESSAGE")));
    EXPECT_TRUE(good.toBool(QStringLiteral("ISOZELFIYAT")));
    // 7.25 is the representative's own FYEDEK, not the customer default of 2.5.
    EXPECT_DOUBLE_EQ(good.toDouble(QStringLiteral("FYEDEK")), 7.25);

    const db::Row wrong = login(QStringLiteral("ayse"), QStringLiteral("nope"), 1, true).row(0);
    EXPECT_EQ(wrong.toInt(QStringLiteral("SONUC")), 7);
    // The restriction comes back even with SONUC 7; the sign-in logic fills the user's restriction
    // list from this row whatever the answer.
    EXPECT_EQ(wrong.text(QStringLiteral("PLSKISIT")), QStringLiteral("AND PLASIYER_KODU='P07'"));
    EXPECT_TRUE(wrong.isNull(QStringLiteral("NETSISADI")));
    EXPECT_TRUE(wrong.isNull(QStringLiteral("NETSISFIFRE")));
}

// Each test in the suite runs once per backend returned by testBackends(); BackendParamName names
// the instances.
INSTANTIATE_TEST_SUITE_P(Backends, LoginProcedureTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
