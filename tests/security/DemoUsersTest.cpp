// Every user of the demo site signs in on PostgreSQL through the workstations' role and then sees
// the baskets and orders of the accounts it may act for, and no others.
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/demo/DemoSeeder.h"
#include "site/procedures/SiteProcedures.h"
#include "support/TestBackends.h"

#include <algorithm>
#include <set>

using namespace trelvanto;

namespace {

using Accounts = std::set<QString>;

// Runs once per backend in testBackends(); each test reads the seeded site through the owner
// connection `db` as the reference and through fresh client connections as the users under test.
class DemoUsersTest : public BackendTest {
protected:
    // Hands the base fixture the site's procedures, so ap_LoginKontrol can be called on the
    // connections it opens.
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }

    // The base SetUp runs first so `db` exists before the backend check; on SQLite the skip ends
    // the test before any schema work. Migration comes before the site functions and the seeding,
    // which writes into the migrated tables.
    void SetUp() override {
        BackendTest::SetUp();
        if (GetParam() != db::Backend::PostgreSQL)
            GTEST_SKIP() << "SQLite has no roles: its file is its boundary";
        site::migrate(*db);
        site::registerSiteFunctions(*db);
        site::demo::DemoOptions options;
        options.products = 300;
        options.customers = 20;
        site::demo::seedDemoSite(*db, options);
    }

    // The accounts with a basket line or an order, as `connection` sees them.
    static Accounts accountsSeenBy(db::Database& connection) {
        // UNION drops duplicates, as the std::set would; the alias `hesap` from the first SELECT
        // names the column of the whole union. Rows the connection may not read never reach the
        // set, and the set is what the tests compare.
        Accounts out;
        for (const db::Row& row :
             connection.query(QStringLiteral("SELECT cari_kodu AS hesap FROM tb_sepet UNION "
                                             "SELECT cari_kodu FROM tb_siparis")))
            out.insert(row.text(QStringLiteral("hesap")));
        return out;
    }

    // The customers whose card names one of `representatives`, read by the owner.
    Accounts customersOf(const QStringList& representatives) const {
        // Filters in C++ over every card read through `db`, so the client's own row rules play no
        // part in the expected set; a card whose PLASIYER_KODU is NULL or not listed is left out.
        Accounts out;
        for (const db::Row& row :
             db->query(QStringLiteral("SELECT CARI_KOD, PLASIYER_KODU FROM TB_CARISABIT")))
            if (representatives.contains(row.text(QStringLiteral("PLASIYER_KODU"))))
                out.insert(row.text(QStringLiteral("CARI_KOD")));
        return out;
    }

    // A customer's account group, read by the owner.
    Accounts groupOf(const QString& customer) const {
        // Returns the customer itself plus each card sharing its AYNICARI. The COALESCE test keeps
        // an empty or NULL AYNICARI from matching other cards with the same empty value. A lone
        // customer yields just its own code, and an unknown code yields an empty set.
        Accounts out;
        for (const db::Row& row : db->query(
                 QStringLiteral("SELECT c.CARI_KOD FROM TB_CARISABIT c, TB_CARISABIT me "
                                "WHERE me.CARI_KOD = :C AND (c.CARI_KOD = me.CARI_KOD OR "
                                "(COALESCE(me.AYNICARI, '') <> '' AND c.AYNICARI = me.AYNICARI))"),
                 {{QStringLiteral("C"), customer}}))
            out.insert(row.text(QStringLiteral("CARI_KOD")));
        return out;
    }

    // True when every account in `seen` is also in `allowed`; std::includes needs both ranges
    // sorted the same way, which std::set gives. An empty `seen` is within any set.
    static bool within(const Accounts& seen, const Accounts& allowed) {
        return std::includes(allowed.begin(), allowed.end(), seen.begin(), seen.end());
    }
};

TEST_P(DemoUsersTest, EachDemoUserSeesTheAccountsItActsFor) {
    const Accounts everyone = accountsSeenBy(*db);
    // More than three accounts let a subset check fail; with too few, a user's slice could equal
    // the whole.
    ASSERT_GT(everyone.size(), 3u);
    for (const site::demo::DemoUser& user : site::demo::demoUsers()) {
        const std::string who = QString(user.code + QLatin1Char('/') + user.note).toStdString();
        // A fresh connection per user, so no earlier sign-in's identity carries into this one.
        auto connection = openClientConnection(*db);
        site::registerSiteFunctions(*connection);
        const db::ProcResult answer = connection->call(
            QStringLiteral("ap_LoginKontrol"), {{QStringLiteral("GIRISKODU"), user.code},
                                                {QStringLiteral("PASS"), user.password},
                                                {QStringLiteral("TERMINALNO"), user.terminal},
                                                {QStringLiteral("ISPLASIYER"), user.kind != 0},
                                                {QStringLiteral("ISKONTROL"), false}});
        // A non-empty OTURUM session token is taken as a successful sign-in.
        const bool signedIn = !answer.outValue(QStringLiteral("OTURUM")).toString().isEmpty();
        const Accounts seen = accountsSeenBy(*connection);
        if (!signedIn) {
            // A refused sign-in (an account switched off) leaves the connection seeing nothing.
            EXPECT_TRUE(seen.empty()) << who;
            continue;
        }
        // Kind 0 is checked against the customer's group and kind 1 against its representatives'
        // customers. Any other kind must see exactly what the owner sees.
        switch (user.kind) {
        case 0:
            EXPECT_TRUE(within(seen, groupOf(user.code))) << who;
            break;
        case 1: {
            // The demo user P02 acts for P03's customers as well as its own.
            const QStringList reps = user.code == QLatin1String("P02")
                                         ? QStringList{QStringLiteral("P02"), QStringLiteral("P03")}
                                         : QStringList{user.code};
            EXPECT_TRUE(within(seen, customersOf(reps))) << who;
            // Without this, a representative seeing nothing would pass the subset check.
            EXPECT_FALSE(seen.empty()) << who;
            break;
        }
        default:
            EXPECT_EQ(seen, everyone) << who;
        }
    }
    // The demo's main customer sees its own basket and orders.
    auto connection = openClientConnection(*db);
    site::registerSiteFunctions(*connection);
    // The return value is ignored: if the sign-in were refused, the set would be empty and the
    // exact-equality check below would fail.
    connection->call(QStringLiteral("ap_LoginKontrol"),
                     {{QStringLiteral("GIRISKODU"), QStringLiteral("120.01.001")},
                      {QStringLiteral("PASS"), QStringLiteral("bayi1")},
                      {QStringLiteral("TERMINALNO"), 1},
                      {QStringLiteral("ISPLASIYER"), false},
                      {QStringLiteral("ISKONTROL"), false}});
    EXPECT_EQ(accountsSeenBy(*connection), Accounts{QStringLiteral("120.01.001")});
}

INSTANTIATE_TEST_SUITE_P(Backends, DemoUsersTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
