// Transfer of orders into the ERP under real processes (PostgreSQL): several clients running
// list transfers over the same waiting orders while another locks and deletes some of them,
// and a client killed at each step of a single transfer. The test program starts copies of
// itself (the hidden test OrderTransferChild.DISABLED_Run) with the work in environment
// variables.
#include "common/LockPassword.h"
#include "orders/ApprovalList.h"
#include "orders/OrderLock.h"
#include "orders/OrderStates.h"
#include "orders/OrderTransfer.h"
#include "orders/OrdersFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <random>

namespace trelvanto::order_reliability_test {
namespace {

using namespace orders;
using orders_test::OrderSpec;

// The advisory lock key shared by the child's trigger function and the parent's holding
// connection. Both sides must use the same value.
const char* const kTransferPauseKey = "4343";

// --- the child -------------------------------------------------------------------------------

std::unique_ptr<db::Database> openTransferChildSite() {
    // The server settings are copied and then given the parent's extra options and an application
    // name. The parent finds the child's session in pg_stat_activity by that name.
    db::ConnectionSettings settings = *testServerSettings();
    settings.extraOptions = qEnvironmentVariable("TRELVANTO_ORDER_CHILD_OPTIONS");
    settings.applicationName = qEnvironmentVariable("TRELVANTO_ORDER_CHILD_APP");
    auto site = db::Database::open(settings, site::siteProcedures());
    site::registerSiteFunctions(*site);
    return site;
}

// Flushed after every line so the parent sees it at once, even when the child then blocks forever
// or is killed.
void tell(const QByteArray& line) {
    std::fprintf(stdout, "%s\n", line.constData());
    std::fflush(stdout);
}

// An interaction that says "Evet" to everything and keeps quiet.
class AlwaysYes final : public Interaction {
public:
    // Any message becomes a "MESSAGE" line. The concurrent test expects none from any client.
    void inform(MessageKind, const QString& text) override { tell("MESSAGE " + text.toUtf8()); }
    // Every confirmation is accepted, so no transfer stops at a question.
    bool confirm(const QString&) override { return true; }
};

// Makes the child's transfer wait at `step` on the advisory lock the parent holds.
void armTransferPause(db::Database& site, const QString& step) {
    // "done" arms nothing: the transfer runs to its end and the child prints DONE.
    if (step == QLatin1String("done"))
        return;
    // The trigger function takes a transaction-scoped advisory lock on the shared key. While the
    // parent holds the session lock, the child's statement blocks inside its open transaction.
    site.exec(QStringLiteral("CREATE FUNCTION ord_rel_pause() RETURNS trigger AS $$ BEGIN "
                             "PERFORM pg_advisory_xact_lock(") +
              QLatin1String(kTransferPauseKey) +
              QStringLiteral("); RETURN NULL; END $$ LANGUAGE plpgsql"));
    // A deferred constraint trigger fires only at commit, so the pause comes after all the
    // transfer's writes.
    if (step == QLatin1String("commit")) {
        site.exec(QStringLiteral("CREATE CONSTRAINT TRIGGER ord_rel_step AFTER UPDATE ON "
                                 "tb_siparis DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE "
                                 "FUNCTION ord_rel_pause()"));
        return;
    }
    // Steps map to the first write that fires them: claim to updating tb_siparis, number to
    // TBLSERINO, header to TBLSIPAMAS, extra to TBLFATUEK. Any other step, such as "line", maps to
    // TBLSIPATRA.
    const QString event = step == QLatin1String("claim")    ? QStringLiteral("UPDATE ON tb_siparis")
                          : step == QLatin1String("number") ? QStringLiteral("UPDATE ON TBLSERINO")
                          : step == QLatin1String("header") ? QStringLiteral("INSERT ON TBLSIPAMAS")
                          : step == QLatin1String("extra")  ? QStringLiteral("INSERT ON TBLFATUEK")
                                                           : QStringLiteral("INSERT ON TBLSIPATRA");
    // FOR EACH ROW fires on the first matching row, so the child stops at that step's first write.
    site.exec(QStringLiteral("CREATE TRIGGER ord_rel_step AFTER ") + event +
              QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION ord_rel_pause()"));
}

// Printing goes nowhere in the child.
class DiscardedOutput final : public erp::DocumentOutput {
public:
    void output(const erp::PrintedDocument&) override {}
};

// Members are built in declaration order. `site` and `printed` exist before `erp`, which is
// constructed from them.
struct ChildSession {
    std::unique_ptr<db::Database> site = openTransferChildSite();
    orders_test::TestProperties settings;
    shell::TProgramUser user;
    AlwaysYes yes;
    SystemClock clock;
    DiscardedOutput printed;
    erp::TableErpLibrary erp{*site, {}, &printed};

    ChildSession() {
        // The user code equals the application name, so each child is told apart both as a user
        // and as a session.
        user.KullaniciKodu = qEnvironmentVariable("TRELVANTO_ORDER_CHILD_APP");
        user.TicarisetUser = QStringLiteral("OFIS");
        user.TicarisetPassword = erp_test::kErpPassword;
        // Automatic series numbering with series "R" is what the transfer works with.
        settings.props.SeriOtomatik = true;
        settings.props.SeriNo = QStringLiteral("R");
    }
    // A new OrderTransfer on each call, built from the session's members, so the session must
    // outlive it.
    OrderTransfer transfer() { return OrderTransfer(*site, erp, settings.props, user, yes, clock); }
};

// The shuffle is seeded with the client id, so each client walks the waiting orders in its own
// repeatable order. Each round reloads the list and keeps rows with ONAYLANMIS "H".
void runListClient(ChildSession& child, int id) {
    std::mt19937 shuffle(static_cast<unsigned>(id));
    for (int round = 0; round < 50; ++round) {
        QList<db::Row> rows;
        for (const db::Row row : loadApprovalList(*child.site, true))
            if (row.text(QStringLiteral("ONAYLANMIS")) == QLatin1String("H"))
                rows << row;
        // Stops once no order is left waiting; otherwise it stops after 50 rounds.
        if (rows.isEmpty())
            return;
        std::shuffle(rows.begin(), rows.end(), shuffle);
        const ListTransferResult result = child.transfer().transferList(rows);
        // Only the numbers this client itself transferred are reported.
        for (int no : result.transferred)
            tell("TRANSFERRED " + QByteArray::number(no));
    }
}

// Targets look like "L12,D17": the first character picks lock or delete, and the rest is the order
// number.
void runLockerClient(ChildSession& child) {
    OrderLock lock(*child.site, child.user, child.yes);
    for (const QString& item :
         qEnvironmentVariable("TRELVANTO_ORDER_CHILD_TARGETS").split(u',', Qt::SkipEmptyParts)) {
        const int no = item.mid(1).toInt();
        if (item.startsWith(u'L')) {
            // An order counts as locked only when the outcome is Locked; any other outcome prints
            // nothing.
            if (lock.tamam({no, QStringLiteral("H"), {}}, QStringLiteral("Kilit1"), {}) ==
                LockOutcome::Locked)
                tell("LOCKED " + QByteArray::number(no));
        } else if (markOrderDeleted(*child.site, no, child.user.KullaniciKodu)) {
            tell("DELETED " + QByteArray::number(no));
        }
        // The 15 ms gap spreads the locks and deletes over the time the list clients are
        // transferring.
        QThread::msleep(15);
    }
}

// The DISABLED_ prefix keeps it out of normal runs. The parent runs it by filter with
// --gtest_also_run_disabled_tests.
TEST(OrderTransferChild, DISABLED_Run) {
    ChildSession child;
    const QString mode = qEnvironmentVariable("TRELVANTO_ORDER_CHILD_MODE");
    if (mode == QLatin1String("kill")) {
        // The pause is armed before the transfer starts, on the child's own connection.
        armTransferPause(*child.site, qEnvironmentVariable("TRELVANTO_ORDER_CHILD_STEP"));
        const SingleTransferResult result = child.transfer().transferOne(
            qEnvironmentVariableIntValue("TRELVANTO_ORDER_CHILD_ORDER"),
            {.tarih = QDate::currentDate(), .seriNo = QStringLiteral("R")});
        // The child then sleeps forever, so only the parent's kill ends it.
        tell(result.outcome == TransferOutcome::Transferred ? "DONE" : "FAILED");
        for (;;)
            QThread::sleep(1);
    }
    if (mode == QLatin1String("list"))
        runListClient(child, qEnvironmentVariableIntValue("TRELVANTO_ORDER_CHILD_ID"));
    else
        runLockerClient(child);
    // The parent requires this line as proof that the client ran to its end.
    tell("FINISHED");
}

// --- the parent ------------------------------------------------------------------------------

class OrderTransferReliabilityTest : public orders_test::OrdersSiteTest {
protected:
    // The skip comes before the base SetUp, so no site is built for other backends.
    void SetUp() override {
        if (GetParam() != db::Backend::PostgreSQL)
            GTEST_SKIP() << "runs against the multi-user server";
        OrdersSiteTest::SetUp();
    }

    // Each child runs this same executable, taking the database options, its application name, its
    // mode and any extra variables from the environment.
    std::unique_ptr<QProcess> startChild(const QString& app, const QString& mode,
                                         const QHash<QString, QString>& extra = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TRELVANTO_ORDER_CHILD_OPTIONS"), db->settings().extraOptions);
        env.insert(QStringLiteral("TRELVANTO_ORDER_CHILD_APP"), app);
        env.insert(QStringLiteral("TRELVANTO_ORDER_CHILD_MODE"), mode);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            env.insert(it.key(), it.value());
        auto child = std::make_unique<QProcess>();
        child->setProcessEnvironment(env);
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--gtest_filter=OrderTransferChild.DISABLED_Run"),
                      QStringLiteral("--gtest_also_run_disabled_tests")});
        // EXPECT rather than ASSERT, since gtest's ASSERT needs a void function and this one
        // returns the process.
        EXPECT_TRUE(child->waitForStarted(10000));
        return child;
    }

    // Collects the number after each "WORD " line; for example "TRANSFERRED 17" gives 17. The
    // space keeps a longer word with the same start from matching.
    static QList<int> numbersAfter(const QByteArray& output, const QByteArray& word) {
        QList<int> out;
        for (const QByteArray& line : output.split('\n'))
            if (line.startsWith(QByteArray(word + ' ')))
                out << line.mid(word.size() + 1).toInt();
        return out;
    }

    // Transferred with exactly one document that carries its number, or not transferred and
    // without any document.
    void expectConsistent(int no) {
        // Headers are found by ACIKLAMA holding the order number as text.
        SCOPED_TRACE(no);
        const db::Params key{{QStringLiteral("A"), QString::number(no)}};
        const qlonglong docs =
            count(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS WHERE ACIKLAMA = :A"), key);
        if (orderValue(no, QStringLiteral("onaylanmis")).toString() == QLatin1String("E")) {
            // A transferred order needs exactly one header. The ASSERT ends only this helper, so
            // the next order is still checked.
            ASSERT_EQ(docs, 1);
            const QString number = orderValue(no, QStringLiteral("entegre_no")).toString();
            // The header's FATIRS_NO must equal the number stored on the order, and exactly one
            // TBLSIPATRA line must carry it.
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT FATIRS_NO FROM TBLSIPAMAS WHERE "
                                                "ACIKLAMA = :A"),
                                 key)
                          .toString(),
                      number);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = :F"),
                            {{QStringLiteral("F"), number}}),
                      1);
            EXPECT_EQ(orderValue(no, QStringLiteral("entegre")).toString(), QStringLiteral("E"));
        } else {
            // A waiting order must have no header and no stored document number.
            EXPECT_EQ(docs, 0);
            EXPECT_TRUE(orderValue(no, QStringLiteral("entegre_no")).isNull());
        }
    }
};

TEST_P(OrderTransferReliabilityTest, ConcurrentListTransfersWriteOneDocumentPerOrder) {
    // With 100 orders, every 5th is a target: 0, 10, …, 90 are locked (10) and 5, 15, …, 95 are
    // deleted (10).
    constexpr int kOrders = 100;
    constexpr int kTransferClients = 4;
    QList<int> orders;
    for (int i = 0; i < kOrders; ++i)
        orders << addOrder({.cari = i % 2 ? orders_test::kCustomer : orders_test::kPlainCustomer});
    QStringList targets;
    for (int i = 0; i < kOrders; i += 5)
        targets << QStringLiteral("%1%2").arg(i % 10 == 0 ? u'L' : u'D').arg(orders[i]);

    std::vector<std::unique_ptr<QProcess>> children;
    // Four list clients get ids 1 to 4 as shuffle seeds; the locker starts last.
    for (int id = 0; id < kTransferClients; ++id)
        children.push_back(
            startChild(QStringLiteral("ord_list_%1").arg(id), QStringLiteral("list"),
                       {{QStringLiteral("TRELVANTO_ORDER_CHILD_ID"), QString::number(id + 1)}}));
    children.push_back(
        startChild(QStringLiteral("ord_locker"), QStringLiteral("locker"),
                   {{QStringLiteral("TRELVANTO_ORDER_CHILD_TARGETS"), targets.join(u',')}}));
    QList<int> transferred, locked, deleted;
    for (auto& child : children) {
        // All children are already running, so the waits overlap; each may take up to 120 s.
        ASSERT_TRUE(child->waitForFinished(120000));
        const QByteArray out = child->readAllStandardOutput();
        EXPECT_EQ(child->exitCode(), 0)
            << out.toStdString() << child->readAllStandardError().toStdString();
        EXPECT_TRUE(out.contains("FINISHED")) << out.toStdString();
        // Any MESSAGE line means a client was asked something during its transfers.
        EXPECT_EQ(numbersAfter(out, "MESSAGE").size(), 0) << out.toStdString();
        transferred << numbersAfter(out, "TRANSFERRED");
        locked << numbersAfter(out, "LOCKED");
        deleted << numbersAfter(out, "DELETED");
    }
    // Each order transferred by one client only, and none of them locked or deleted.
    EXPECT_EQ(QSet<int>(transferred.begin(), transferred.end()).size(), transferred.size());
    // An order the locker locked or deleted must never also appear as transferred.
    for (int no : locked + deleted)
        EXPECT_FALSE(transferred.contains(no)) << no;
    for (int no : locked) {
        EXPECT_EQ(orderValue(no, QStringLiteral("kilitli")).toString(), QStringLiteral("E"));
        EXPECT_EQ(orderValue(no, QStringLiteral("onaylanmis")).toString(), QStringLiteral("H"));
    }
    for (int no : deleted)
        EXPECT_EQ(orderValue(no, QStringLiteral("onaylanmis")).toString(), QStringLiteral("S"));
    for (int no : orders)
        expectConsistent(no);
    // There is one header per transferred order, and no more.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS")), transferred.size());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tb_siparis WHERE onaylanmis = 'E'")),
              transferred.size());
    // Nothing that could be transferred was left behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tb_siparis WHERE onaylanmis = 'H' AND "
                                   "kilitli = 'H'")),
              0);
    // Since the three lists do not overlap, the sum reaching 100 means every order ended up in
    // exactly one of them.
    EXPECT_EQ(transferred.size() + locked.size() + deleted.size(), kOrders);
}

TEST_P(OrderTransferReliabilityTest,
       KilledTransferLeavesTheOrderTransferredWithItsDocumentOrWaiting) {
    // One run per stopping point, from the first write to after the end.
    const QStringList steps{"claim", "number", "header", "extra", "line", "commit", "done"};
    for (const QString& step : steps) {
        SCOPED_TRACE(step.toStdString());
        // A fresh site for each step, so the table-wide counts below start from empty.
        TearDown();
        SetUp();
        const int no = addOrder({});
        // The holder takes the session lock before the child starts, so the child's trigger will
        // wait on it.
        auto holder = db::Database::open(db->settings());
        holder->exec(QStringLiteral("SELECT pg_advisory_lock(") + QLatin1String(kTransferPauseKey) +
                     u')');
        // A name of its own per step lets the cleanup find exactly this child's session.
        const QString app = QStringLiteral("ord_kill_") + step;
        auto child =
            startChild(app, QStringLiteral("kill"),
                       {{QStringLiteral("TRELVANTO_ORDER_CHILD_STEP"), step},
                        {QStringLiteral("TRELVANTO_ORDER_CHILD_ORDER"), QString::number(no)}});
        QElapsedTimer waited;
        waited.start();
        QByteArray output;
        bool atStep = false;
        // Polls for up to 30 s until the child prints DONE or FAILED, or until an advisory lock is
        // waiting. A waiting lock means the child is stopped at its step.
        while (!atStep && waited.elapsed() < 30000 && child->state() == QProcess::Running) {
            child->waitForReadyRead(50);
            output += child->readAllStandardOutput();
            atStep = output.contains("DONE") || output.contains("FAILED") ||
                     holder->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE "
                                                   "locktype = 'advisory' AND NOT granted"))
                             .toInt() > 0;
        }
        ASSERT_TRUE(atStep) << output.toStdString() << child->readAllStandardError().toStdString();
        // A FAILED line means the transfer ended early, which would make the step checks
        // meaningless.
        EXPECT_FALSE(output.contains("FAILED")) << output.toStdString();
        child->kill();
        ASSERT_TRUE(child->waitForFinished(10000));
        // The lock is released only after the kill, so the dead session cannot go on past its
        // step.
        holder->exec(QStringLiteral("SELECT pg_advisory_unlock(") +
                     QLatin1String(kTransferPauseKey) + u')');
        QElapsedTimer gone;
        gone.start();
        // Waits until the server has ended the killed session, so its transaction is finished
        // before the checks.
        while (holder->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE "
                                             "application_name = :A"),
                              {{QStringLiteral("A"), app}})
                       .toInt() > 0 &&
               gone.elapsed() < 30000)
            QThread::msleep(20);
        holder.reset();

        expectConsistent(no);
        // Killed during its commit, the transfer may have committed or not; before the commit
        // it cannot have, after it, it must have.
        const QString state = orderValue(no, QStringLiteral("onaylanmis")).toString();
        // "done" must have committed, and any step before the commit must not have.
        if (step == QLatin1String("done"))
            EXPECT_EQ(state, QStringLiteral("E"));
        else if (step != QLatin1String("commit"))
            EXPECT_EQ(state, QStringLiteral("H"));
        // A waiting order must leave no lines or extra rows anywhere.
        if (state == QLatin1String("H")) {
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA")), 0);
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBLFATUEK")), 0);
        }
    }
}

// Every backend is instantiated, but SetUp skips all of them except PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Backends, OrderTransferReliabilityTest,
                         ::testing::ValuesIn(testBackends()), BackendParamName());

} // namespace
} // namespace trelvanto::order_reliability_test
