// Order placement under real processes: a client killed at each step of a placement, and
// several clients placing orders at the same time. The test program starts copies of itself
// (the hidden test ReliabilityChild.DISABLED_Run) with the site and the work in environment
// variables.
#include "basket/BasketFixture.h"
#include "db/Retry.h"
#include "site/SiteFunctions.h"
#include "site/SiteSchema.h"
#include "site/procedures/SiteProcedures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <cstdio>
#include <sqlite3.h>

namespace trelvanto::reliability_test {
namespace {

using basket_test::kCustomer;

// The advisory lock key shared by the child's rel_pause function and the parent's holding
// connection.
const char* const kAdvisoryKey = "4242";

// --- the child -------------------------------------------------------------------------------

std::unique_ptr<db::Database> openChildSite() {
    db::ConnectionSettings settings;
    // PostgreSQL children use the server settings and their application name. Any other value
    // opens the parent's SQLite file.
    if (qEnvironmentVariable("TRELVANTO_CHILD_BACKEND") == QLatin1String("pg")) {
        settings = *testServerSettings();
        settings.extraOptions = qEnvironmentVariable("TRELVANTO_CHILD_OPTIONS");
        settings.applicationName = qEnvironmentVariable("TRELVANTO_CHILD_APP");
    } else {
        settings.backend = db::Backend::SQLite;
        settings.sqliteFile = qEnvironmentVariable("TRELVANTO_CHILD_FILE");
    }
    auto site = db::Database::open(settings, site::siteProcedures());
    site::registerSiteFunctions(*site);
    return site;
}

// Flushed at once, so the parent sees PAUSED or DONE while the child is still blocked.
void say(const char* line) {
    std::fprintf(stdout, "%s\n", line);
    std::fflush(stdout);
}

// On SQLite the child stops itself. It prints PAUSED and never returns, so its write transaction
// stays open until it is killed.
[[noreturn]] void pauseForever() {
    say("PAUSED");
    for (;;)
        QThread::sleep(1);
}

// A SQL function that never returns, so the statement whose trigger called it never finishes.
void sqlitePause(sqlite3_context* context, int, sqlite3_value**) {
    sqlite3_result_null(context);
    pauseForever();
}

// SQLite calls the commit hook just before a commit. It never returns here, so the commit never
// completes.
int sqliteCommitPause(void*) {
    pauseForever();
}

// Makes the child's own placement stop at `step`: on SQLite in the child itself, on PostgreSQL
// at an advisory lock the parent holds.
void armPause(db::Database& site, const QString& step) {
    const bool pg = site.backend() == db::Backend::PostgreSQL;
    if (step == QLatin1String("done"))
        return;
    // On SQLite, rel_pause is registered on this connection only. The commit step uses the commit
    // hook instead of a trigger.
    if (!pg) {
        sqlite3* handle = site.sqliteHandle();
        sqlite3_create_function(handle, "rel_pause", 0, SQLITE_UTF8, nullptr, sqlitePause, nullptr,
                                nullptr);
        if (step == QLatin1String("commit")) {
            sqlite3_commit_hook(handle, sqliteCommitPause, nullptr);
            return;
        }
    } else {
        // On PostgreSQL, a transaction-scoped advisory lock makes the child's statement wait while
        // the parent holds the key.
        site.exec(QStringLiteral("CREATE FUNCTION rel_pause() RETURNS trigger AS $$ BEGIN "
                                 "PERFORM pg_advisory_xact_lock(") +
                  QLatin1String(kAdvisoryKey) +
                  QStringLiteral("); RETURN NULL; END $$ LANGUAGE plpgsql"));
    }
    // header maps to inserting into tb_siparis and line to tb_siparisdetay. Any other step, such
    // as "basket", maps to deleting from tb_sepet.
    const QString event = step == QLatin1String("header") ? QStringLiteral("INSERT ON tb_siparis")
                          : step == QLatin1String("line")
                              ? QStringLiteral("INSERT ON tb_siparisdetay")
                              : QStringLiteral("DELETE ON tb_sepet");
    if (!pg) {
        // A TEMP trigger exists only on this connection, so only the child pauses. The event names
        // the main database's table, for example "INSERT ON main.tb_siparis".
        site.exec(QStringLiteral("CREATE TEMP TRIGGER rel_step AFTER ") +
                  QString(event).replace(QLatin1String("ON "), QLatin1String("ON main.")) +
                  QStringLiteral(" BEGIN SELECT rel_pause(); END"));
    } else if (step == QLatin1String("commit")) {
        // The deferred constraint trigger fires at commit, after the header, lines and basket
        // delete are all written.
        site.exec(QStringLiteral("CREATE CONSTRAINT TRIGGER rel_step AFTER INSERT ON tb_siparis "
                                 "DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION "
                                 "rel_pause()"));
    } else {
        site.exec(QStringLiteral("CREATE TRIGGER rel_step AFTER ") + event +
                  QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION rel_pause()"));
    }
}

// Parameters for ap_SiparisKaydetDepo, with the representative as PLASIYERMI "E" and both branch
// and depot "1".
db::Params placementParams(const QString& cari, const QString& plasiyer, bool tumu) {
    return {{QStringLiteral("CARIKOD"), cari},
            {QStringLiteral("PLASIYERMI"), QStringLiteral("E")},
            {QStringLiteral("PLASIYERKODU"), plasiyer},
            {QStringLiteral("TERMINALNO"), 1},
            {QStringLiteral("TUMU"), tumu},
            {QStringLiteral("SIPARISNOT"), QString()},
            {QStringLiteral("SEVKTIPI"), QString()},
            {QStringLiteral("SEVKFIRMA"), QStringLiteral("KARGO")},
            {QStringLiteral("GONDERENID"), plasiyer},
            {QStringLiteral("NAKLIYE"), false},
            {QStringLiteral("SUBEKODU"), QStringLiteral("1")},
            {QStringLiteral("DEPOKODU"), QStringLiteral("1")}};
}

// The new order's number is the procedure's SIPARISNO output.
int placeOrder(db::Database& site, const db::Params& params) {
    return site.call(QStringLiteral("ap_SiparisKaydetDepo"), params)
        .outValue(QStringLiteral("SIPARISNO"))
        .toInt();
}

// The line is ticked (sp_onay 1), and its kayit_id is the representative code. The concurrent test
// relies on that code to match lines to orders.
void addLine(db::Database& site, const QString& cari, const QString& stok, const QString& pls) {
    db::withRetry(site, [&](db::Database& conn) {
        conn.exec(
            QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, "
                           "plasiyer_kodu, terminal_no, kayit_id, sp_onay) VALUES (:C, :S, "
                           "1, 'E', :P, 1, :P, 1)"),
            {{QStringLiteral("C"), cari}, {QStringLiteral("S"), stok}, {QStringLiteral("P"), pls}});
    });
}

// Products of a loaded client: the two clients of the shared customer take different ones.
QStringList productsOf(int client) {
    // Clients 0 and 1 share kCustomer, so client 1 takes other products. Every client places three
    // lines per order.
    return client == 1 ? QStringList{"P-MIN0", "P-NET0", "P-000"}
                       : QStringList{"P-100", "P-200", "P-300"};
}
// Clients 0 and 1 use kCustomer, and client 2 uses "C-2".
QString customerOf(int client) {
    return client <= 1 ? kCustomer : QStringLiteral("C-%1").arg(client);
}

TEST(ReliabilityChild, DISABLED_Run) {
    auto site = openChildSite();
    const QString mode = qEnvironmentVariable("TRELVANTO_CHILD_MODE");
    // Kill mode places one order for kCustomer as P01, stopping at the armed step. After DONE it
    // waits forever for the kill.
    if (mode == QLatin1String("kill")) {
        armPause(*site, qEnvironmentVariable("TRELVANTO_CHILD_STEP"));
        placeOrder(*site, placementParams(kCustomer, QStringLiteral("P01"), false));
        say("DONE");
        pauseForever();
    }
    const int client = qEnvironmentVariableIntValue("TRELVANTO_CHILD_ID");
    const int count = qEnvironmentVariableIntValue("TRELVANTO_CHILD_ORDERS");
    const QString pls = QStringLiteral("R%1").arg(client);
    // Each round fills the basket with three lines and then places an order that takes them.
    for (int i = 0; i < count; ++i) {
        for (const QString& stok : productsOf(client))
            addLine(*site, customerOf(client), stok, pls);
        const int no = placeOrder(*site, placementParams(customerOf(client), pls, false));
        // A failed placement ends the child with a failure, which the parent sees in the exit
        // code.
        ASSERT_GT(no, 0);
        std::fprintf(stdout, "ORDER %d\n", no);
    }
    // The ORDER lines are flushed before the process exits.
    std::fflush(stdout);
}

// --- the parent ------------------------------------------------------------------------------

class PlacementReliabilityTest : public basket_test::BasketSiteTest {
protected:
    // PostgreSQL children get the options and an application name. SQLite children get the path of
    // the same file.
    QProcessEnvironment childEnvironment(const QString& app) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const db::ConnectionSettings& s = db->settings();
        if (db->backend() == db::Backend::PostgreSQL) {
            env.insert(QStringLiteral("TRELVANTO_CHILD_BACKEND"), QStringLiteral("pg"));
            env.insert(QStringLiteral("TRELVANTO_CHILD_OPTIONS"), s.extraOptions);
            env.insert(QStringLiteral("TRELVANTO_CHILD_APP"), app);
        } else {
            env.insert(QStringLiteral("TRELVANTO_CHILD_BACKEND"), QStringLiteral("sqlite"));
            env.insert(QStringLiteral("TRELVANTO_CHILD_FILE"), s.sqliteFile);
        }
        return env;
    }

    void start(QProcess& child, const QProcessEnvironment& env) {
        child.setProcessEnvironment(env);
        // Separate channels keep stderr out of the stdout that the parent parses.
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=ReliabilityChild.DISABLED_Run"),
                     QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child.waitForStarted(10000));
    }

    // Basket lines of the customer as "stok:miktar:onay".
    QStringList basket() {
        QStringList out;
        for (const db::Row row :
             db->query(QStringLiteral("SELECT stok_kodu, miktar, sp_onay FROM tb_sepet WHERE "
                                      "cari_kodu = :C ORDER BY stok_kodu"),
                       {{QStringLiteral("C"), kCustomer}}))
            out << row.text(QStringLiteral("stok_kodu")) + u':' +
                       QString::number(row.toDouble(QStringLiteral("miktar"))) + u':' +
                       QString::number(row.toInt(QStringLiteral("sp_onay")));
        return out;
    }
    int count(const char* sql) { return db->scalar(QString::fromLatin1(sql)).toInt(); }
};

TEST_P(PlacementReliabilityTest, KilledClientLeavesTheWholeOrderOrNothing) {
    // Two ticked lines and one unticked. A placement takes only the ticked ones.
    const QStringList before{"P-100:2:1", "P-200:3:1", "P-300:1:0"};
    const QStringList steps{"header", "line", "basket", "commit", "done"};
    for (const QString& step : steps) {
        SCOPED_TRACE(step.toStdString());
        TearDown();
        // A fresh site for each step, so the counts below start from empty.
        SetUp();
        for (const auto& [stok, miktar, onay] :
             {std::tuple{"P-100", 2.0, 1}, std::tuple{"P-200", 3.0, 1},
              std::tuple{"P-300", 1.0, 0}})
            addLine({kCustomer, QString::fromLatin1(stok), miktar, QStringLiteral("E"),
                     QStringLiteral("P01"), 1, onay});
        const bool pg = db->backend() == db::Backend::PostgreSQL;
        std::unique_ptr<db::Database> holder;
        // Only PostgreSQL needs the holder. On SQLite the child pauses itself.
        if (pg) { // the advisory lock the child's pause waits for
            holder = db::Database::open(db->settings());
            holder->exec(QStringLiteral("SELECT pg_advisory_lock(") + QLatin1String(kAdvisoryKey) +
                         u')');
        }
        const QString app = QStringLiteral("rel_kill_") + step;
        QProcessEnvironment env = childEnvironment(app);
        env.insert(QStringLiteral("TRELVANTO_CHILD_MODE"), QStringLiteral("kill"));
        env.insert(QStringLiteral("TRELVANTO_CHILD_STEP"), step);
        QProcess child;
        start(child, env);

        // Wait until the child stands at its step.
        QElapsedTimer waited;
        waited.start();
        QByteArray output;
        bool atStep = false;
        // Stops on DONE, on PAUSED under SQLite, or on a waiting advisory lock under PostgreSQL,
        // for up to 30 s.
        while (!atStep && waited.elapsed() < 30000 && child.state() == QProcess::Running) {
            child.waitForReadyRead(100);
            output += child.readAllStandardOutput();
            atStep = output.contains("DONE") || (!pg && output.contains("PAUSED"));
            if (pg && !atStep)
                atStep = holder
                             ->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE "
                                                     "locktype = 'advisory' AND NOT granted"))
                             .toInt() > 0;
        }
        ASSERT_TRUE(atStep) << output.toStdString() << child.readAllStandardError().toStdString();
        child.kill(); // SIGKILL
        ASSERT_TRUE(child.waitForFinished(10000));
        // The lock is released only after the kill, so the dead session cannot go on past its
        // step.
        if (pg) {
            holder->exec(QStringLiteral("SELECT pg_advisory_unlock(") +
                         QLatin1String(kAdvisoryKey) + u')');
            // The server ends the dead client's session on its own.
            QElapsedTimer gone;
            gone.start();
            // Waits until the server has ended the killed session, so its transaction is finished
            // before the counts.
            while (holder->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE "
                                                 "application_name = :A"),
                                  {{QStringLiteral("A"), app}})
                           .toInt() > 0 &&
                   gone.elapsed() < 30000)
                QThread::msleep(50);
            holder.reset();
        }

        // Either nothing happened and the basket is unchanged, or one whole order took both ticked
        // lines and left only "P-300:1:0".
        const int orders = count("SELECT COUNT(*) FROM tb_siparis");
        if (orders == 0) {
            EXPECT_EQ(count("SELECT COUNT(*) FROM tb_siparisdetay"), 0);
            EXPECT_EQ(basket(), before);
        } else {
            EXPECT_EQ(orders, 1);
            EXPECT_EQ(count("SELECT COUNT(*) FROM tb_siparisdetay"), 2);
            EXPECT_EQ(basket(), QStringList{"P-300:1:0"});
        }
        // Before the commit the order cannot exist; after it, it must.
        if (step == QLatin1String("done")) {
            EXPECT_EQ(orders, 1);
        } else if (step != QLatin1String("commit")) {
            EXPECT_EQ(orders, 0);
        }
    }
}

TEST_P(PlacementReliabilityTest, LineAddedDuringAPlacementStaysInTheBasket) {
    // Under SQLite the second writer would wait for the commit, so the case cannot occur there.
    if (db->backend() != db::Backend::PostgreSQL)
        GTEST_SKIP() << "SQLite admits one writer at a time: the line waits for the commit";
    addLine({kCustomer, QStringLiteral("P-100"), 2, QStringLiteral("E"), QStringLiteral("P01"), 1});
    addLine({kCustomer, QStringLiteral("P-200"), 3, QStringLiteral("E"), QStringLiteral("P01"), 1});
    // The holder's lock stops the child right after the order's first line is written.
    auto holder = db::Database::open(db->settings());
    holder->exec(QStringLiteral("SELECT pg_advisory_lock(") + QLatin1String(kAdvisoryKey) + u')');
    QProcessEnvironment env = childEnvironment(QStringLiteral("rel_add_during"));
    env.insert(QStringLiteral("TRELVANTO_CHILD_MODE"), QStringLiteral("kill"));
    env.insert(QStringLiteral("TRELVANTO_CHILD_STEP"), QStringLiteral("line"));
    QProcess child;
    start(child, env);
    QElapsedTimer waited;
    waited.start();
    // The wait has no assert of its own. If the child never stops, the DONE check below fails.
    while (holder->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = "
                                         "'advisory' AND NOT granted"))
                   .toInt() == 0 &&
           waited.elapsed() < 30000)
        QThread::msleep(20);
    // The order's first line is written; the user adds a ticked line of the same scope.
    addLine({kCustomer, QStringLiteral("P-300"), 7, QStringLiteral("E"), QStringLiteral("P01"), 1});
    // Releasing the lock lets the placement finish with the new line already in the basket.
    holder->exec(QStringLiteral("SELECT pg_advisory_unlock(") + QLatin1String(kAdvisoryKey) + u')');
    QByteArray output;
    // The same timer keeps running, so this wait ends at 60 s in all.
    while (!output.contains("DONE") && waited.elapsed() < 60000 &&
           child.state() == QProcess::Running) {
        child.waitForReadyRead(100);
        output += child.readAllStandardOutput();
    }
    // The kill-mode child never exits on its own.
    child.kill();
    child.waitForFinished(10000);
    ASSERT_TRUE(output.contains("DONE")) << child.readAllStandardError().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tb_siparis"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tb_siparisdetay WHERE stok_kodu <> 'P-300'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tb_siparisdetay WHERE stok_kodu = 'P-300'"), 0);
    // The line added during the placement is neither in the order nor removed: it stays
    // "P-300:7:1".
    EXPECT_EQ(basket(), QStringList{"P-300:7:1"});
}

TEST_P(PlacementReliabilityTest, ConcurrentClientsCommitEveryOrderOnce) {
    constexpr int kClients = 8;
    constexpr int kOrders = 50;
    // Clients 0 and 1 use kCustomer, so only C-2 to C-7 are added.
    for (int client = 2; client < kClients; ++client)
        db->exec(QStringLiteral("INSERT INTO TB_CARISABIT (CARI_KOD, CARI_ISIM) VALUES (:C, :C)"),
                 {{QStringLiteral("C"), customerOf(client)}});
    std::vector<std::unique_ptr<QProcess>> children;
    for (int client = 0; client < kClients; ++client) {
        QProcessEnvironment env = childEnvironment(QStringLiteral("rel_load_%1").arg(client));
        env.insert(QStringLiteral("TRELVANTO_CHILD_MODE"), QStringLiteral("load"));
        env.insert(QStringLiteral("TRELVANTO_CHILD_ID"), QString::number(client));
        env.insert(QStringLiteral("TRELVANTO_CHILD_ORDERS"), QString::number(kOrders));
        children.push_back(std::make_unique<QProcess>());
        start(*children.back(), env);
    }
    QList<int> numbers;
    for (auto& child : children) {
        // The children run at the same time; each may take up to 10 minutes.
        ASSERT_TRUE(child->waitForFinished(600000));
        const QByteArray out = child->readAllStandardOutput();
        EXPECT_EQ(child->exitCode(), 0)
            << out.toStdString() << child->readAllStandardError().toStdString();
        for (const QByteArray& line : out.split('\n'))
            if (line.startsWith("ORDER "))
                numbers << line.mid(6).toInt();
    }
    // 8 clients × 50 orders gives 400 reported numbers, all different.
    EXPECT_EQ(numbers.size(), kClients * kOrders);
    EXPECT_EQ(QSet<int>(numbers.begin(), numbers.end()).size(), kClients * kOrders);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tb_siparis"), kClients * kOrders);
    // Three lines per order makes 1200. With that total, the query below shows every order holds
    // exactly its own client's three lines.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tb_siparisdetay"), kClients * kOrders * 3);
    // Every basket line was taken by some order.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tb_sepet"), 0);
    // Every order holds exactly the three lines of its own client.
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT d.siparis_no FROM tb_siparisdetay d JOIN "
                    "tb_siparis o ON o.siparis_no = d.siparis_no WHERE d.kayit_id = "
                    "o.plasiyer_kodu AND d.cari_kodu = o.cari_kodu GROUP BY d.siparis_no "
                    "HAVING COUNT(DISTINCT d.stok_kodu) = 3) x"),
              kClients * kOrders);
}

// Runs every PlacementReliabilityTest once per backend, named by BackendParamName.
INSTANTIATE_TEST_SUITE_P(Backends, PlacementReliabilityTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto::reliability_test
