// The connection settings built from Ayarlar.ini and the site settings, and the application
// name that identifies a session.
#include "shell/ConnectionFactory.h"
#include "shell/LocalSettings.h"
#include "shell/Properties.h"

#include <QDir>
#include <QTemporaryDir>

using namespace trelvanto;
using namespace trelvanto::shell;

namespace {

// versionText joins four numbers with dots, so 3, 4, 0, 17 gives 3.4.0.17. applicationName then
// joins the code, t plus the terminal and v plus that text, giving 120.01.005.t2.v3.4.0.17. Dots
// inside the code are kept as they are.
TEST(ApplicationName, IsCodeTerminalAndVersion) {
    EXPECT_EQ(applicationName(QStringLiteral("120.01.005"), 2, versionText(3, 4, 0, 17)),
              "120.01.005.t2.v3.4.0.17");
    EXPECT_EQ(applicationName(QStringLiteral("P01"), 1, QStringLiteral("1.0.0.1")),
              "P01.t1.v1.0.0.1");
    EXPECT_EQ(versionText(10, 0, 200, 3), "10.0.200.3");
    // Four parts give three dots, whatever the build's numbers are.
    EXPECT_EQ(programVersionText().count(u'.'), 3);
}

// dir is declared before settings, so the temporary folder already exists when settings is built
// from a path inside it. Members are initialised in declaration order.
class ConnectionFactoryTest : public ::testing::Test {
protected:
    ConnectionFactoryTest() : settings(dir.filePath(QStringLiteral("Ayarlar.ini"))) {}
    QTemporaryDir dir;
    LocalSettings settings;
};

// A relative Database value is resolved against the folder holding Ayarlar.ini, not the working
// directory. An empty value falls back to Trelvanto.db in that folder, and an absolute path is
// used unchanged.
TEST_F(ConnectionFactoryTest, SqliteFilesAreFoundBesideTheSettingsFile) {
    settings.setDatabase(QStringLiteral("veri/site.db"));
    TProperties p(settings);
    const db::ConnectionSettings site = siteConnection(p, QStringLiteral("K1.t1.v1.0.0.1"));
    EXPECT_EQ(site.backend, db::Backend::SQLite);
    EXPECT_EQ(site.sqliteFile, QDir(dir.path()).filePath(QStringLiteral("veri/site.db")));
    EXPECT_EQ(site.applicationName, "K1.t1.v1.0.0.1");

    settings.setDatabase(QString());
    TProperties empty(settings);
    EXPECT_EQ(siteConnection(empty, {}).sqliteFile,
              QDir(dir.path()).filePath(QStringLiteral("Trelvanto.db")));

    settings.setDatabase(QStringLiteral("/srv/b2b/site.db"));
    TProperties absolute(settings);
    EXPECT_EQ(bannerConnection(absolute).sqliteFile, "/srv/b2b/site.db");
    // bannerConnection takes no name argument and always carries banner as its application name.
    EXPECT_EQ(bannerConnection(absolute).applicationName, "banner");
}

// The address follows setLocalConnection: the Host key by default and Host_Local once local is
// chosen, for the site and banner connections alike. Port, database and user come straight from
// the file.
TEST_F(ConnectionFactoryTest, PostgresqlUsesTheChosenAddressPortDatabaseAndLogin) {
    settings.setBackend(QStringLiteral("postgresql"));
    settings.setHost(QStringLiteral("uzak.example"));
    settings.setHostLocal(QStringLiteral("10.0.0.7"));
    settings.setPort(QStringLiteral("5433"));
    settings.setDatabase(QStringLiteral("kolvex"));
    settings.setUser(QStringLiteral("b2b"));
    TProperties p(settings);

    db::ConnectionSettings site = siteConnection(p, QStringLiteral("P01.t1.v1.0.0.1"));
    EXPECT_EQ(site.backend, db::Backend::PostgreSQL);
    EXPECT_EQ(site.host, "uzak.example");
    EXPECT_EQ(site.port, 5433);
    EXPECT_EQ(site.database, "kolvex");
    EXPECT_EQ(site.user, "b2b");
    EXPECT_EQ(site.applicationName, "P01.t1.v1.0.0.1");

    p.setLocalConnection(true);
    EXPECT_EQ(siteConnection(p, {}).host, "10.0.0.7");
    const db::ConnectionSettings banner = bannerConnection(p);
    EXPECT_EQ(banner.host, "10.0.0.7");
    EXPECT_EQ(banner.database, "kolvex");
    EXPECT_EQ(banner.applicationName, "banner");

    // The port is parsed each time a connection is built, so the same TProperties fails after the
    // file changes. The failure is a SettingsError, never a port of 0.
    settings.setPort(QStringLiteral("x"));
    EXPECT_THROW(siteConnection(p, {}), SettingsError) << "a bad port ends the attempt";
}

// With no ERP server configured, erpConnection reuses the site's host, port, database and user
// under the application name B2B. Once vtHostName, AktarimSirketi and vtUserName are set, they
// replace host, database and user.
TEST_F(ConnectionFactoryTest, TheErpDatabaseComesFromTheSiteSettings) {
    settings.setBackend(QStringLiteral("postgresql"));
    settings.setHost(QStringLiteral("uzak.example"));
    settings.setPort(QStringLiteral("5433"));
    settings.setDatabase(QStringLiteral("kolvex"));
    settings.setUser(QStringLiteral("b2b"));
    TProperties p(settings);

    // Nothing configured: the ERP tables live in the site database itself.
    db::ConnectionSettings erp = erpConnection(p);
    EXPECT_EQ(erp.host, "uzak.example");
    EXPECT_EQ(erp.port, 5433);
    EXPECT_EQ(erp.database, "kolvex");
    EXPECT_EQ(erp.user, "b2b");
    EXPECT_EQ(erp.applicationName, "B2B");

    p.vtHostName = QStringLiteral("erp.example");
    p.AktarimSirketi = QStringLiteral("KOLVEX2024");
    p.vtUserName = QStringLiteral("netsis");
    erp = erpConnection(p);
    EXPECT_EQ(erp.host, "erp.example");
    EXPECT_EQ(erp.port, 5432) << "no port given: the server's default";
    EXPECT_EQ(erp.database, "KOLVEX2024");
    EXPECT_EQ(erp.user, "netsis");

    // Either a colon or a comma separates the host from the port in vtHostName, and both give the
    // same result.
    for (const char* server : {"erp.example:6543", "erp.example,6543"}) {
        p.vtHostName = QString::fromLatin1(server);
        erp = erpConnection(p);
        EXPECT_EQ(erp.host, "erp.example") << server;
        EXPECT_EQ(erp.port, 6543) << server;
    }
}

} // namespace

namespace {

// sslMode is lowercased when read and defaults to prefer; the site, banner and ERP connections all
// carry the same value. An unknown mode in the settings file throws, whereas fromPostgresKeywords
// quietly keeps the default.
TEST_F(ConnectionFactoryTest, TheTlsModeIsASettingThatEveryServerConnectionCarries) {
    settings.setBackend(QStringLiteral("postgresql"));
    settings.setHost(QStringLiteral("uzak.example"));
    TProperties p(settings);
    EXPECT_EQ(siteConnection(p, {}).sslMode, "prefer") << "the default";

    // The mixed-case value is accepted and normalised to lower case.
    settings.setSslMode(QStringLiteral("Verify-Full"));
    EXPECT_EQ(siteConnection(p, {}).sslMode, "verify-full");
    EXPECT_EQ(bannerConnection(p).sslMode, "verify-full");
    EXPECT_EQ(erpConnection(p).sslMode, "verify-full");

    settings.setSslMode(QStringLiteral("sometimes"));
    EXPECT_THROW(siteConnection(p, {}), SettingsError);

    // fromPostgresKeywords parses space-separated key=value text; only its sslmode handling is
    // checked here.
    EXPECT_EQ(db::ConnectionSettings::fromPostgresKeywords(
                  QStringLiteral("host=h dbname=d sslmode=require"))
                  .sslMode,
              "require");
    EXPECT_EQ(db::ConnectionSettings::fromPostgresKeywords(QStringLiteral("host=h sslmode=x"))
                  .sslMode,
              "prefer")
        << "an unknown mode keeps the default";
}

} // namespace
