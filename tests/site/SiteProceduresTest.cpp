// The site's procedures through Database::call, on a migrated site.
#include "site/procedures/SiteProcedures.h"
#include "site/SiteConnection.h"
#include "site/SiteSchema.h"
#include "support/TestBackends.h"

using namespace trelvanto;

namespace {

// Only migrates and does not register the af_ functions. It supplies the site's procedure registry
// so that Database::call can resolve the site's procedure names.
class SiteProceduresTest : public BackendTest {
protected:
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        return site::siteProcedures();
    }
    void SetUp() override {
        BackendTest::SetUp();
        site::migrate(*db);
    }
};

TEST_P(SiteProceduresTest, CariYetkiGetirReturnsTheWorkstationsRightsOrNoRow) {
    db->exec(QStringLiteral(
        "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES ('120.01.001', 'Ünlü Oto')"));
    db->exec(QStringLiteral("INSERT INTO TB_CARIYETKI (CARI_KOD, TERMINAL_NO, SIPARIS_GECME, "
                            "MIKTAR_GOSTERME) VALUES ('120.01.001', 2, 0, 1)"));

    // Read at the customer's sign-in, on its workstation.
    db::Database& workstation = clientAs({ClientIdentity::Customer, QStringLiteral("120.01.001")});
    // The stored SIPARIS_GECME 0 and MIKTAR_GOSTERME 1 read as false and true. ARAMA_YAPSIN was
    // not inserted, so its true value comes from whatever the schema or the procedure supplies for
    // it.
    const db::ProcResult rights =
        workstation.call(QStringLiteral("ap_CariYetkiGetir"),
                         {{QStringLiteral("CARIKOD"), QStringLiteral("120.01.001")},
                          {QStringLiteral("TERMINALNO"), 2}});
    ASSERT_EQ(rights.rows.size(), 1);
    const db::Row row = rights.rows.row(0);
    EXPECT_FALSE(row.toBool(QStringLiteral("SIPARIS_GECME")));
    EXPECT_TRUE(row.toBool(QStringLiteral("ARAMA_YAPSIN")));
    EXPECT_TRUE(row.toBool(QStringLiteral("MIKTAR_GOSTERME")));

    // The procedure name written in another letter case still resolves. A workstation number with
    // no rights row gives an empty result rather than an error.
    const db::ProcResult otherTerminal =
        workstation.call(QStringLiteral("AP_CARIYETKIGETIR"),
                         {{QStringLiteral("CARIKOD"), QStringLiteral("120.01.001")},
                          {QStringLiteral("TERMINALNO"), 3}});
    EXPECT_TRUE(otherTerminal.rows.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Backends, SiteProceduresTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

// openSite refuses a database that holds no site; openSiteForMaintenance lets init proceed.
TEST(SiteConnection, OpenSiteChecksTheSchema) {
    // A fresh SQLite database holds no site, so openSite must throw. openSiteForMaintenance opens
    // it anyway so that migrate can install the schema. After that, openSite on the same settings
    // succeeds.
    auto empty = openFreshDatabase(db::Backend::SQLite);
    EXPECT_THROW(site::openSite(empty->settings()), db::DbError);
    auto maintenance = site::openSiteForMaintenance(empty->settings());
    site::migrate(*maintenance);
    EXPECT_NO_THROW(site::openSite(empty->settings()));
}

} // namespace
