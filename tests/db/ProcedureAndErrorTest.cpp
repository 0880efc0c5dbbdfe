// Procedures called by name, the server's own words in errors, and lost connections.
#include "db/Database.h"
#include "support/TestBackends.h"

#include <gtest/gtest.h>

namespace trelvanto {
namespace {

using db::Backend;
using db::Database;
using db::DbError;
using db::Params;
using db::ProcResult;

// Overrides the registry BackendTest asks for, so every test here gets the one procedure
// ap_SepetArttir.
class ProcedureAndErrorTest : public BackendTest {
protected:
    std::shared_ptr<const db::ProcedureRegistry> procedures() const override {
        auto registry = std::make_shared<db::ProcedureRegistry>();
        // Adds the quantity to every line of the customer and reports how many lines it touched.
        registry->add(QStringLiteral("ap_SepetArttir"), [](Database& d, const Params& p) {
            ProcResult r;
            const int touched = d.exec(
                QStringLiteral("UPDATE sepet SET miktar = miktar + :ADET WHERE cari = :CARI"), p);
            r.rows = d.query(QStringLiteral("SELECT stok, miktar FROM sepet WHERE cari = :cari"
                                            " ORDER BY stok"),
                             p);
            // touched is the UPDATE's affected row count, returned as the output value
            // Guncellenen.
            r.out.insert(QStringLiteral("Guncellenen"), touched);
            return r;
        });
        return registry;
    }
};

TEST_P(ProcedureAndErrorTest, CallRunsTheRegisteredProcedureInThisConnection) {
    db->execScript(QStringLiteral("CREATE TABLE sepet (cari TEXT, stok TEXT, miktar INTEGER);"
                                  "INSERT INTO sepet VALUES ('C1', 'A', 1), ('C1', 'B', 2),"
                                  " ('C2', 'A', 5)"));
    // The name is given in capitals and the keys as cari and Adet; each must still match the
    // registered spelling.
    const ProcResult r = db->call(QStringLiteral("AP_SEPETARTTIR"), {{"cari", "C1"}, {"Adet", 10}});
    EXPECT_EQ(r.outValue(QStringLiteral("guncellenen")).toInt(), 2);
    // Output names are looked up without regard to case, through both outValue and out.contains.
    EXPECT_TRUE(r.out.contains(QStringLiteral("GUNCELLENEN")));
    ASSERT_EQ(r.rows.size(), 2);
    // C1's lines A and B go from 1 and 2 to 11 and 12, while C2's line keeps 5, so the WHERE cari
    // filter held.
    EXPECT_EQ(r.rows.row(0).toInt(QStringLiteral("MIKTAR")), 11);
    EXPECT_EQ(r.rows.row(1).toInt(QStringLiteral("miktar")), 12);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT miktar FROM sepet WHERE cari = 'C2'")).toInt(), 5);
}

TEST_P(ProcedureAndErrorTest, AnUnknownProcedureIsRefusedByName) {
    try {
        db->call(QStringLiteral("ap_Olmayan"));
        FAIL() << "expected DbError";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("ap_Olmayan"))) << e.what();
        // An unknown name is an ordinary error, not a connection loss.
        EXPECT_FALSE(e.connectionLost());
    }
    // An empty registry replaces the one from the fixture, so even the known name is refused
    // afterwards.
    db->setProcedures({});
    EXPECT_THROW(db->call(QStringLiteral("ap_SepetArttir")), DbError);
}

TEST_P(ProcedureAndErrorTest, ErrorsKeepTheServerTextAndTheStatement) {
    // A rule the server enforces with a message of its own, installed by a script whose
    // bodies hold semicolons.
    if (GetParam() == Backend::SQLite) {
        // SQLite's trigger raises the message with RAISE(ABORT); the semicolon inside BEGIN...END
        // must not end the statement.
        db->execScript(QStringLiteral(
            "CREATE TABLE stok (kod TEXT PRIMARY KEY, bakiye INTEGER);\n"
            "CREATE TRIGGER stok_eksi BEFORE UPDATE ON stok WHEN NEW.bakiye < 0 BEGIN\n"
            "  SELECT RAISE(ABORT, 'Stok yetersiz: bakiye eksiye düşemez');\n"
            "END;\n"
            "INSERT INTO stok VALUES ('A', 3);"));
    } else {
        // PostgreSQL needs a plpgsql function for the same rule; its $$ body holds several
        // semicolons.
        db->execScript(
            QStringLiteral("CREATE TABLE stok (kod TEXT PRIMARY KEY, bakiye INTEGER);\n"
                           "CREATE FUNCTION stok_eksi() RETURNS trigger AS $$\n"
                           "BEGIN\n"
                           "  IF NEW.bakiye < 0 THEN\n"
                           "    RAISE EXCEPTION 'Stok yetersiz: bakiye eksiye düşemez';\n"
                           "  END IF;\n"
                           "  RETURN NEW;\n"
                           "END; $$ LANGUAGE plpgsql;\n"
                           "CREATE TRIGGER stok_eksi BEFORE UPDATE ON stok\n"
                           "  FOR EACH ROW EXECUTE FUNCTION stok_eksi();\n"
                           "INSERT INTO stok VALUES ('A', 3);"));
    }
    const QString sql = QStringLiteral("UPDATE stok SET bakiye = bakiye - :ADET WHERE kod = 'A'");
    try {
        // 3 - 5 = -2 is below zero, so the trigger refuses the update.
        db->exec(sql, {{"ADET", 5}});
        FAIL() << "expected DbError";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.serverText().contains(QStringLiteral("Stok yetersiz: bakiye eksiye düşemez")))
            << e.serverText().toStdString();
        // Without the driver's decoration ("ERROR:", "(P0001)"); the code is kept apart.
        EXPECT_FALSE(e.serverText().startsWith(QStringLiteral("ERROR")));
        EXPECT_FALSE(e.serverText().contains(u'(' + e.code() + u')'));
        EXPECT_TRUE(e.message().contains(QStringLiteral("Stok yetersiz")));
        // sql() is the statement as the caller wrote it, with the named placeholder.
        EXPECT_EQ(e.sql(), sql);
        EXPECT_FALSE(e.code().isEmpty());
        EXPECT_FALSE(e.connectionLost());
        EXPECT_FALSE(e.isSerializationFailure());
    }
    // The refused update changed nothing, so the balance is still 3.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT bakiye FROM stok")).toInt(), 3);

    try {
        // A syntax error must also carry the server's text.
        db->query(QStringLiteral("SELEC 1"));
        FAIL() << "expected DbError";
    } catch (const DbError& e) {
        EXPECT_FALSE(e.serverText().isEmpty());
        EXPECT_FALSE(e.connectionLost());
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ProcedureAndErrorTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

TEST(ServerConnection, SessionCarriesTheApplicationNameAndNoticesItsEnd) {
    auto server = testServerSettings();
    // Needs a PostgreSQL server from testServerSettings; without one, the server tests skip.
    if (!server) {
        GTEST_SKIP() << "TRELVANTO_PG is not set";
    }
    // The server must report the application name set here for the session.
    server->applicationName = QStringLiteral("120.01.005.t2.v3.4.0.17");
    auto session = Database::open(*server);
    EXPECT_EQ(session->scalar(QStringLiteral("SELECT current_setting('application_name')")),
              QStringLiteral("120.01.005.t2.v3.4.0.17"));
    const QVariant pid = session->scalar(QStringLiteral("SELECT pg_backend_pid()"));

    // A second, separate session ends the first session's backend by its pid.
    auto admin = Database::open(*testServerSettings());
    EXPECT_TRUE(admin->scalar(QStringLiteral("SELECT pg_terminate_backend(:PID)"), {{"PID", pid}})
                    .toBool());
    try {
        session->query(QStringLiteral("SELECT 1"));
        FAIL() << "expected DbError";
    } catch (const DbError& e) {
        // The first statement after the backend was terminated must be reported as a lost
        // connection, not as a conflict.
        EXPECT_TRUE(e.connectionLost()) << e.what();
        EXPECT_FALSE(e.isSerializationFailure());
    }
    // Every later statement says so too, rather than failing without a word.
    try {
        // The table t need not exist; the error expected is still the lost connection.
        session->exec(QStringLiteral("UPDATE t SET x = :X"), {{"X", 1}});
        FAIL() << "expected DbError";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.connectionLost()) << e.what();
    }
}

TEST(ServerConnection, AnUnreachableServerFailsAsALostConnection) {
    auto server = testServerSettings();
    if (!server) {
        GTEST_SKIP() << "TRELVANTO_PG is not set";
    }
    // A database that does not exist makes open fail; that failure counts as a lost connection,
    // and the server's text names the database.
    server->database = QStringLiteral("no_such_database");
    try {
        Database::open(*server);
        FAIL() << "expected DbError";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.connectionLost());
        EXPECT_TRUE(e.serverText().contains(QStringLiteral("no_such_database")))
            << e.serverText().toStdString();
    }
}

} // namespace
} // namespace trelvanto
