// Transactions are all-or-nothing, join rather than nest, and conflicting writers are retried.
#include "db/Transaction.h"
#include "db/Retry.h"
#include "support/TestBackends.h"

#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>

namespace trelvanto {
namespace {

using db::Backend;
using db::Database;
using db::DbError;
using db::Transaction;

class TransactionTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        db->execScript(QStringLiteral("CREATE TABLE lines (id INTEGER PRIMARY KEY, qty INTEGER);"
                                      "CREATE TABLE counter (id INTEGER PRIMARY KEY, v INTEGER);"
                                      "INSERT INTO counter VALUES (1, 0)"));
    }
    int count(const QString& table) {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    int counterValue() { return db->scalar(QStringLiteral("SELECT v FROM counter")).toInt(); }

    // One attempt at adding 1 to the counter; when `conflict` is set, a second session gets in
    // the way first (SQLite: it holds the write lock; PostgreSQL: it updates the row after this
    // session's snapshot was taken, under REPEATABLE READ) and adds 100.
    void addOne(Database& self, Database& other, bool conflict) {
        const bool sqlite = GetParam() == Backend::SQLite;
        if (conflict && sqlite) {
            other.begin();
            other.exec(QStringLiteral("UPDATE counter SET v = v + 100"));
        } else if (other.inTransaction()) {
            other.commit(); // the other session finishes before the retry
        }
        Transaction tx(self);
        if (!sqlite) {
            self.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ"));
            self.scalar(QStringLiteral("SELECT v FROM counter"));
            if (conflict) {
                other.exec(QStringLiteral("UPDATE counter SET v = v + 100"));
            }
        }
        self.exec(QStringLiteral("UPDATE counter SET v = v + 1"));
        tx.commit();
    }

    std::unique_ptr<Database> openSecondSession() {
        auto other = Database::open(db->settings());
        if (GetParam() == Backend::SQLite) {
            sqlite3_busy_timeout(db->sqliteHandle(), 50); // fail fast instead of waiting 10 s
        }
        return other;
    }
};

TEST_P(TransactionTest, AFailedStatementLeavesNothingBehind) {
    db->exec(QStringLiteral("INSERT INTO lines VALUES (1, 5)"));
    EXPECT_THROW(
        {
            Transaction tx(*db);
            db->exec(QStringLiteral("INSERT INTO lines VALUES (2, 7)"));
            db->exec(QStringLiteral("UPDATE lines SET qty = 0"));
            db->exec(QStringLiteral("INSERT INTO lines VALUES (1, 9)")); // duplicate key
            tx.commit();
        },
        DbError);
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(count(QStringLiteral("lines")), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT qty FROM lines WHERE id = 1")).toInt(), 5);
    // The connection is usable again (PostgreSQL would refuse everything in an aborted one).
    db->exec(QStringLiteral("INSERT INTO lines VALUES (3, 1)"));
    EXPECT_EQ(count(QStringLiteral("lines")), 2);
}

TEST_P(TransactionTest, AnInnerTransactionJoinsTheOuterOne) {
    {
        Transaction outer(*db);
        ASSERT_TRUE(outer.owns());
        {
            Transaction inner(*db); // would throw if it tried to begin again
            EXPECT_FALSE(inner.owns());
            db->exec(QStringLiteral("INSERT INTO lines VALUES (1, 1)"));
            inner.commit();
            EXPECT_TRUE(db->inTransaction());
        }
        EXPECT_TRUE(db->inTransaction());
        EXPECT_EQ(count(QStringLiteral("lines")), 1);
    } // outer leaves without commit
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(count(QStringLiteral("lines")), 0);

    {
        Transaction outer(*db);
        Transaction inner(*db);
        db->exec(QStringLiteral("INSERT INTO lines VALUES (2, 1)"));
        inner.commit();
        outer.commit();
    }
    EXPECT_EQ(count(QStringLiteral("lines")), 1);
    EXPECT_THROW(db->commit(), DbError);
}

// A joined part given up (rolled back, or left by an error the caller caught) takes the whole
// unit with it: the owner's commit fails and nothing stays.
TEST_P(TransactionTest, AnInnerRollbackMakesTheOuterCommitFail) {
    const std::function<void(Transaction&)> giveUp[] = {
        [](Transaction& inner) { inner.rollback(); },
        [](Transaction&) { throw std::runtime_error("satır yazılamadı"); },
    };
    for (const auto& end : giveUp) {
        Transaction outer(*db);
        db->exec(QStringLiteral("INSERT INTO lines VALUES (1, 1)"));
        try {
            Transaction inner(*db);
            db->exec(QStringLiteral("INSERT INTO lines VALUES (2, 1)"));
            end(inner);
        } catch (const std::runtime_error&) {
            // the caller goes on as if the part did not matter
        }
        EXPECT_THROW(outer.commit(), DbError);
        EXPECT_FALSE(db->inTransaction());
        EXPECT_EQ(count(QStringLiteral("lines")), 0);
    }
    // A part that returns without writing anything leaves the owner as it was.
    {
        Transaction outer(*db);
        db->exec(QStringLiteral("INSERT INTO lines VALUES (4, 1)"));
        { Transaction nothingToDo(*db); }
        outer.commit();
    }
    EXPECT_EQ(count(QStringLiteral("lines")), 1);
    db->exec(QStringLiteral("DELETE FROM lines"));

    // The next transaction starts clean.
    Transaction next(*db);
    db->exec(QStringLiteral("INSERT INTO lines VALUES (3, 1)"));
    next.commit();
    EXPECT_EQ(count(QStringLiteral("lines")), 1);
}

TEST_P(TransactionTest, AWriteConflictIsRetryableAndNotALostConnection) {
    auto other = openSecondSession();
    try {
        addOne(*db, *other, true);
        FAIL() << "expected a conflict";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isSerializationFailure()) << e.what() << " code " << e.code().toStdString();
        EXPECT_FALSE(e.connectionLost());
    }
    if (other->inTransaction()) {
        other->commit();
    }
    EXPECT_FALSE(db->inTransaction());
    EXPECT_EQ(counterValue(), 100);
}

TEST_P(TransactionTest, WithRetryRunsTheUnitAgainAfterAConflict) {
    auto other = openSecondSession();
    int attempts = 0;
    const int result = db::withRetry(*db, [&](Database& self) {
        ++attempts;
        addOne(self, *other, attempts == 1);
        return attempts;
    });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(counterValue(), 101);
}

TEST_P(TransactionTest, WithRetryGivesUpOnOtherErrorsAndAfterTheLastAttempt) {
    struct Case {
        DbError error;
        int expectedAttempts;
    };
    const Case cases[] = {
        {DbError(QStringLiteral("çakışma"), {}, false, {}, QStringLiteral("40001")), 3},
        {DbError(QStringLiteral("kilitlenme"), {}, false, {}, QStringLiteral("40P01")), 3},
        {DbError(QStringLiteral("meşgul"), {}, false, {}, QStringLiteral("SQLITE_5")), 3},
        {DbError(QStringLiteral("benzersizlik"), {}, false, {}, QStringLiteral("23505")), 1},
        {DbError(QStringLiteral("bağlantı koptu"), {}, true), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error.what());
        int attempts = 0;
        EXPECT_THROW(db::withRetry(
                         *db,
                         [&] {
                             ++attempts;
                             throw c.error;
                         },
                         3),
                     DbError);
        EXPECT_EQ(attempts, c.expectedAttempts);
    }
    // Inside an open transaction only the outermost unit may retry.
    Transaction outer(*db);
    int attempts = 0;
    EXPECT_THROW(db::withRetry(*db,
                               [&] {
                                   ++attempts;
                                   throw cases[0].error;
                               }),
                 DbError);
    EXPECT_EQ(attempts, 1);
}

TEST(SqliteConnection, OpensWithWalFullSyncAndForeignKeys) {
    auto db = openFreshDatabase(Backend::SQLite);
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    EXPECT_EQ(db->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2); // FULL
    db->execScript(QStringLiteral("CREATE TABLE head (id INTEGER PRIMARY KEY);"
                                  "CREATE TABLE line (head_id INTEGER REFERENCES head (id))"));
    EXPECT_THROW(db->exec(QStringLiteral("INSERT INTO line VALUES (7)")), DbError);
}

INSTANTIATE_TEST_SUITE_P(Backends, TransactionTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto
