// A statement prepared once and run many times binds like Database does: by name (repeated names
// too), dates and times the same way, and fails with DbError for missing values and bad SQL.
#include "db/PreparedStatement.h"
#include "support/TestBackends.h"

using namespace trelvanto;

namespace {

// Every test starts with the table t created here, so rows counted later come only from that test.
class PreparedStatementTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        db->execScript(QStringLiteral("CREATE TABLE t (id INTEGER NOT NULL, a VARCHAR(20), "
                                      "b VARCHAR(20), d DATE, ts TIMESTAMP, n NUMERIC(18,4))"));
    }
};

TEST_P(PreparedStatementTest, RunsManyTimesWithNamedAndRepeatedParameters) {
    db::PreparedStatement insert(*db, QStringLiteral("INSERT INTO t (id, a, b, d, ts, n) VALUES "
                                                     "(:ID, :TEXT, :text, :D, :TS, :N)"));
    // names() lists each placeholder as written and in order, keeping TEXT and text as two
    // entries.
    EXPECT_EQ(insert.names(), (QStringList{"ID", "TEXT", "text", "D", "TS", "N"}));
    const QDateTime moment(QDate(2026, 1, 2), QTime(10, 20, 30));
    for (int i = 1; i <= 3; ++i) {
        // Keys are matched without regard to case: id fills :ID, Text fills both :TEXT and :text,
        // and the unused key is ignored rather than refused.
        insert.exec({{QStringLiteral("id"), i},
                     {QStringLiteral("Text"), QStringLiteral("şğı %1").arg(i)},
                     {QStringLiteral("d"), QDate(2026, 1, i)},
                     {QStringLiteral("ts"), moment.addDays(i)},
                     {QStringLiteral("n"), 12.5 * i},
                     {QStringLiteral("unused"), 0}});
    }
    const db::RecordSet rows = db->query(QStringLiteral("SELECT * FROM t ORDER BY id"));
    ASSERT_EQ(rows.size(), 3);
    const db::Row last = rows.row(2);
    EXPECT_EQ(last.text(QStringLiteral("a")), QStringLiteral("şğı 3"));
    EXPECT_EQ(last.text(QStringLiteral("b")), QStringLiteral("şğı 3"));
    EXPECT_EQ(last.date(QStringLiteral("d")), QDate(2026, 1, 3));
    EXPECT_EQ(last.dateTime(QStringLiteral("ts")), moment.addDays(3));
    // The last row is i = 3, so n is 12.5 * 3 = 37.5.
    EXPECT_DOUBLE_EQ(last.toDouble(QStringLiteral("n")), 37.5);

    db::PreparedStatement update(*db, QStringLiteral("UPDATE t SET a = :A WHERE id >= :FROM"));
    // execAffected returns the count of changed rows: ids 2 and 3 are at or above 2.
    EXPECT_EQ(update.execAffected(
                  {{QStringLiteral("A"), QStringLiteral("x")}, {QStringLiteral("FROM"), 2}}),
              2);
    // execValues binds by position in placeholder order, A = y and FROM = 3, so only id 3 changes
    // and id 2 keeps x.
    EXPECT_EQ(update.execValues({QStringLiteral("y"), 3}), 1);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT a FROM t WHERE id = 2")).toString(),
              QStringLiteral("x"));
}

TEST_P(PreparedStatementTest, FailuresAreDbErrors) {
    // EXPECT_THROW covers both building the statement and running it, so the missing table may
    // fail at either step.
    EXPECT_THROW(db::PreparedStatement(*db, QStringLiteral("INSERT INTO missing (x) VALUES (:X)"))
                     .exec({{QStringLiteral("X"), 1}}),
                 db::DbError);
    db::PreparedStatement insert(*db, QStringLiteral("INSERT INTO t (id, a) VALUES (:ID, :A)"));
    EXPECT_THROW(insert.exec({{QStringLiteral("ID"), 1}}), db::DbError); // :A missing
    EXPECT_THROW(insert.execValues({1}), db::DbError);                   // one value short
    EXPECT_THROW(insert.exec({{QStringLiteral("ID"), QVariant()}, {QStringLiteral("A"), 1}}),
                 db::DbError); // NOT NULL
    insert.exec({{QStringLiteral("ID"), 4}, {QStringLiteral("A"), QStringLiteral("after")}});
    // Only the row with id 4 is there, so none of the failed runs left a row and the statement
    // still works after them.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, PreparedStatementTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
