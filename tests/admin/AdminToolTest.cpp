// trelvanto-admin as a user meets it: real SQLite files and the test PostgreSQL server.
#include "site/admin/AdminTool.h"
#include "common/PasswordDigest.h"
#include "site/SiteConnection.h"
#include "site/SiteSchema.h"
#include "support/TestBackends.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace trelvanto;

namespace {

// The status stays -1 unless runAdmin returns.
struct AdminRun {
    int status = -1;
    QString out;
    QString err;
};

// Runs the tool in-process on string-backed streams, with input acting as what a user would type.
AdminRun runAdminWith(const QStringList& arguments, const QString& input = {}) {
    AdminRun run;
    QString in = input;
    QTextStream out(&run.out);
    QTextStream err(&run.err);
    QTextStream inStream(&in);
    run.status = site::runAdmin(arguments, {out, err, inStream});
    // QTextStream buffers its writes. Without these flushes the returned strings could miss text
    // that was written but not yet pushed to them.
    out.flush();
    err.flush();
    return run;
}

// An empty site location of the fixture's own: on SQLite a new file beside the fixture's (init
// wants a file that does not exist yet), on PostgreSQL the fixture's empty schema.
db::ConnectionSettings siteSettings(const db::Database& database) {
    // Only the SQLite file name changes, for example "x.db" becomes "x.db.site.db". PostgreSQL
    // keeps every setting of the fixture.
    db::ConnectionSettings settings = database.settings();
    if (settings.backend == db::Backend::SQLite)
        settings.sqliteFile += QStringLiteral(".site.db");
    return settings;
}

// Builds the location options that every command takes. For PostgreSQL it writes a key=value
// connection string with extraOptions wrapped in single quotes.
QStringList siteArguments(const db::ConnectionSettings& settings) {
    if (settings.backend == db::Backend::SQLite)
        return {QStringLiteral("--sqlite"), settings.sqliteFile};
    return {QStringLiteral("--pg"),
            QStringLiteral("host=%1 port=%2 user=%3 dbname=%4 options='%5'")
                .arg(settings.host)
                .arg(settings.port)
                .arg(settings.user, settings.database, settings.extraOptions)};
}

class AdminToolTest : public BackendTest {};

// The commands run in order on one site: init creates it, migrate runs on a site that is already
// current, and check reports the latest schema version.
TEST_P(AdminToolTest, InitMigrateCheckAndSetPasswords) {
    const db::ConnectionSettings settings = siteSettings(*db);
    const QStringList site = siteArguments(settings);
    AdminRun init = runAdminWith(QStringList{QStringLiteral("init")} + site);
    ASSERT_EQ(init.status, 0) << init.err.toStdString();

    AdminRun again = runAdminWith(QStringList{QStringLiteral("migrate")} + site);
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    AdminRun check = runAdminWith(QStringList{QStringLiteral("check")} + site);
    EXPECT_EQ(check.status, 0) << check.err.toStdString();
    EXPECT_TRUE(check.out.contains(QString::number(site::latestSchemaVersion())));

    // A second init never touches an existing site.
    AdminRun secondInit = runAdminWith(QStringList{QStringLiteral("init")} + site);
    // A second init on the same location must fail with status 1 and say why.
    EXPECT_EQ(secondInit.status, 1);
    EXPECT_FALSE(secondInit.err.isEmpty());

    // A customer and a representative are written straight into the site's tables so that
    // set-password has accounts to target.
    auto siteDb = site::openSite(settings);
    siteDb->exec(QStringLiteral(
        "INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES ('120.01.001', 'Deneme')"));
    siteDb->exec(QStringLiteral("INSERT INTO tb_plasiyer (plasiyer_giris_kodu) VALUES ('P01')"));

    // The password comes from the input line. Terminal 3 stores it in SIFRE3, and the assertions
    // below check that SIFRE1 stays null.
    AdminRun customer =
        runAdminWith(QStringList{QStringLiteral("set-password"), QStringLiteral("--customer"),
                                 QStringLiteral("120.01.001"), QStringLiteral("--terminal"),
                                 QStringLiteral("3")} +
                         site,
                     QStringLiteral("gizli şifre\n"));
    ASSERT_EQ(customer.status, 0) << customer.err.toStdString();
    AdminRun rep = runAdminWith(QStringList{QStringLiteral("set-password"), QStringLiteral("--rep"),
                                            QStringLiteral("P01")} +
                                    site,
                                QStringLiteral("başka\n"));
    ASSERT_EQ(rep.status, 0) << rep.err.toStdString();

    const db::Row stored =
        siteDb->query(QStringLiteral("SELECT SIFRE1, SIFRE3 FROM TB_CARISABIT")).row(0);
    EXPECT_TRUE(stored.isNull(QStringLiteral("SIFRE1")));
    // Stored salted and slow, never as the older digest.
    const QString representative =
        siteDb->scalar(QStringLiteral("SELECT SIFRE FROM tb_plasiyer")).toString();
    // Both stored values must be in the new salted form and must verify against the passwords that
    // were typed.
    for (const auto& [hash, password] :
         {std::pair{stored.text(QStringLiteral("SIFRE3")), QStringLiteral("gizli şifre")},
          std::pair{representative, QStringLiteral("başka")}}) {
        EXPECT_FALSE(isLegacyDigest(hash));
        EXPECT_TRUE(passwordMatches(hash, password));
    }

    // Refusals change nothing: unknown user, terminal out of range, empty password.
    const QStringList refused[] = {
        {QStringLiteral("set-password"), QStringLiteral("--rep"), QStringLiteral("YOK")},
        {QStringLiteral("set-password"), QStringLiteral("--customer"), QStringLiteral("120.01.001"),
         QStringLiteral("--terminal"), QStringLiteral("13")},
    };
    for (const QStringList& arguments : refused) {
        AdminRun run = runAdminWith(arguments + site, QStringLiteral("yeni\n"));
        EXPECT_NE(run.status, 0) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
    // No input at all counts as an empty password. It must fail with status 1 and leave the
    // representative's stored hash as it was.
    AdminRun empty = runAdminWith(QStringList{QStringLiteral("set-password"),
                                              QStringLiteral("--rep"), QStringLiteral("P01")} +
                                      site,
                                  QString());
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(siteDb->scalar(QStringLiteral("SELECT SIFRE FROM tb_plasiyer")).toString(),
              representative);
}

TEST_P(AdminToolTest, TheClientRoleGetsLeastPrivilegeAndItsPasswordShowsNowhere) {
    const db::ConnectionSettings settings = siteSettings(*db);
    const QStringList site = siteArguments(settings);
    // Random values keep each run's role name and password distinct on a shared server. The role
    // name uses base 36.
    const QString password =
        QStringLiteral("Rol-şifresi-%1").arg(QRandomGenerator::global()->generate());
    const QString role =
        QStringLiteral("trelvanto_test_%1").arg(QRandomGenerator::global()->generate64(), 0, 36);
    const QStringList init{QStringLiteral("init"), QStringLiteral("--client-role"), role};
    // On SQLite a client role is refused with status 1 and a message naming PostgreSQL, and the
    // test ends there.
    if (GetParam() == db::Backend::SQLite) {
        const AdminRun refused = runAdminWith(init + site, password + u'\n');
        EXPECT_EQ(refused.status, 1);
        EXPECT_TRUE(refused.err.contains(QStringLiteral("PostgreSQL")))
            << refused.err.toStdString();
        return;
    }
    // Cleanup runs when the test leaves, including after a failed ASSERT. It checks first that the
    // role exists, then drops what it owns and holds before dropping the role itself.
    struct DropRole {
        db::Database& owner;
        QString role;
        ~DropRole() {
            if (owner
                    .scalar(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = :R"),
                            {{QStringLiteral("R"), role}})
                    .toInt() > 0)
                owner.execScript(
                    QStringLiteral("DROP OWNED BY \"%1\"; DROP ROLE \"%1\"").arg(role));
        }
    } dropRole{*db, role};

    const AdminRun made = runAdminWith(init + site, password + u'\n');
    ASSERT_EQ(made.status, 0) << made.err.toStdString();
    // The password typed on input must not be echoed to either output stream.
    EXPECT_FALSE(QString(made.out + made.err).contains(password));
    const db::Params named{{QStringLiteral("R"), role}};
    // Stored as the server's own verifier, and only a login: no rights of its own.
    EXPECT_TRUE(
        db->scalar(QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = :R"), named)
            .toString()
            .startsWith(QLatin1String("SCRAM-SHA-256$")));
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT rolcanlogin AND NOT rolsuper AND NOT "
                                          "rolcreaterole AND NOT rolcreatedb FROM pg_roles "
                                          "WHERE rolname = :R"),
                           named)
                    .toBool());
    // Each row pairs a role right with its expected answer. An empty column string makes the check
    // table-level, which the first-character test below relies on.
    const struct {
        const char* object;
        const char* column; // empty: the table
        const char* privilege;
        bool granted;
    } rights[] = {
        {"tb_carisabit", "sifre1", "SELECT", false},
        {"tb_carisabit", "cari_isim", "SELECT", true},
        {"tb_carisabit", "cari_isim", "UPDATE", false},
        {"tb_carisabit", "kl_marka", "UPDATE", true},
        {"tb_plasiyer", "netsisfifre", "SELECT", false},
        {"tb_siparis", "kilit_sifre", "SELECT", false},
        {"tb_siparis", "kilitli", "UPDATE", false},
        {"tb_siparis", "siparis_not", "UPDATE", true},
        {"tb_sepet", "", "INSERT", true},
        {"tb_sepet", "", "DELETE", true},
        {"tb_ayarlar", "", "UPDATE", false},
        {"tb_kampanya", "", "SELECT", true},
        {"tb_kampanya", "", "UPDATE", false},
    };
    for (const auto& r : rights) {
        const QString sql = *r.column
                                ? QStringLiteral("SELECT has_column_privilege(:R, :T, :C, :P)")
                                : QStringLiteral("SELECT has_table_privilege(:R, :T, :P)");
        // The role parameter is copied, then the object, privilege and, for column checks, the
        // column are added.
        db::Params params = named;
        params.set(QStringLiteral("T"), QString::fromLatin1(r.object));
        params.set(QStringLiteral("P"), QString::fromLatin1(r.privilege));
        if (*r.column)
            params.set(QStringLiteral("C"), QString::fromLatin1(r.column));
        EXPECT_EQ(db->scalar(sql, params).toBool(), r.granted)
            << r.object << "." << r.column << " " << r.privilege;
    }
    // The sign-in function is executable by the client role, which the next check contrasts with
    // the login function.
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT has_function_privilege(:R, "
                                          "'site_customer_sign_in(text, text, integer, boolean)', "
                                          "'EXECUTE')"),
                           named)
                    .toBool());
    // The check without an identity is the owner's: the client signs in only through the
    // function that also gives its connection the identity.
    EXPECT_FALSE(db->scalar(QStringLiteral("SELECT has_function_privilege(:R, "
                                           "'site_customer_login(text, text, integer, boolean)', "
                                           "'EXECUTE')"),
                            named)
                     .toBool());

    // migrate renews the rights of the roles the schema already grants: a table added later is
    // readable without naming the role again.
    db->exec(QStringLiteral("CREATE TABLE tb_sonradan (a INTEGER)"));
    // migrate runs after a table exists that init never saw, and must still grant SELECT on it to
    // the role.
    const AdminRun renewed = runAdminWith(QStringList{QStringLiteral("migrate")} + site);
    ASSERT_EQ(renewed.status, 0) << renewed.err.toStdString();
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT has_table_privilege(:R, 'tb_sonradan', "
                                          "'SELECT')"),
                           named)
                    .toBool());
}

// Every test of AdminToolTest runs once per backend that testBackends lists.
INSTANTIATE_TEST_SUITE_P(Backends, AdminToolTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

TEST(AdminToolUsage, UsageErrorsAreOneClearLineAndExitTwo) {
    // The cases are an unknown command, a missing location, two locations, --products without a
    // value, and --products given to init. Each must give status 2 and exactly one line on the
    // error stream.
    const QStringList cases[] = {
        {QStringLiteral("frobnicate"), QStringLiteral("--sqlite"), QStringLiteral("x.db")},
        {QStringLiteral("init")},
        {QStringLiteral("init"), QStringLiteral("--sqlite"), QStringLiteral("a.db"),
         QStringLiteral("--pg"), QStringLiteral("host=x")},
        {QStringLiteral("seed"), QStringLiteral("--sqlite"), QStringLiteral("a.db"),
         QStringLiteral("--products")},
        {QStringLiteral("init"), QStringLiteral("--sqlite"), QStringLiteral("a.db"),
         QStringLiteral("--products"), QStringLiteral("5")},
    };
    for (const QStringList& arguments : cases) {
        AdminRun run = runAdminWith(arguments);
        EXPECT_EQ(run.status, 2) << arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
    }
    // Help is not an error: it returns 0 and writes the command list to standard output.
    AdminRun help = runAdminWith({QStringLiteral("--help")});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("set-password")));
}

TEST(AdminToolInit, FailedInitLeavesNoFileBehind) {
    QTemporaryDir dir;
    // The parent folder does not exist, so init must fail with status 1 and must not leave a file
    // at the path.
    const QString path = dir.filePath(QStringLiteral("no-such-folder/site.db"));
    AdminRun run = runAdminWith({QStringLiteral("init"), QStringLiteral("--sqlite"), path});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
