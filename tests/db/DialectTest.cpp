// Dialect expressions give the same answers on both backends.
#include "db/Database.h"
#include "support/TestBackends.h"

#include <gtest/gtest.h>

namespace trelvanto {
namespace {

using db::Params;

// Adds nothing to BackendTest; each test uses its `db` and runs once for every backend given to
// the instantiation at the end of the file.
class DialectTest : public BackendTest {};

TEST_P(DialectTest, DateArithmeticAgrees) {
    const db::Dialect& d = db->dialect();
    struct Case {
        const char* from;
        const char* to;
        int days;
    };
    // 2024 is a leap year, so 27 February to 1 March is 3 days (27, 28, 29, 1). Reversing the ends
    // gives -3. The two timestamps are two minutes apart across midnight and count as 1, so whole
    // calendar days are counted rather than elapsed time.
    const Case cases[] = {
        {"2024-02-27", "2024-03-01", 3},
        {"2024-03-01", "2024-02-27", -3},
        {"2023-12-31", "2024-01-01", 1},
        {"2024-05-05", "2024-05-05", 0},
        {"2024-02-27 23:59:00", "2024-02-28 00:01:00", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        const Params p{{"F", c.from}, {"T", c.to}};
        // daysBetween only returns SQL text around the two placeholders; scalar binds F and T, and
        // the single value that comes back is the day count.
        EXPECT_EQ(db->scalar(QStringLiteral("SELECT ") +
                                 d.daysBetween(QStringLiteral(":F"), QStringLiteral(":T")),
                             p)
                      .toInt(),
                  c.days);
        // Moves the start forward by the same count; the alias gives row.date a column name to
        // read.
        const auto row = db->query(QStringLiteral("SELECT ") +
                                       d.addDays(QStringLiteral(":F"), QStringLiteral(":N")) +
                                       QStringLiteral(" AS due"),
                                   {{"F", c.from}, {"N", c.days}})
                             .row(0);
        // The expectation is built on the client from the first ten characters of the start, so in
        // the timestamp case 2024-02-27 plus 1 is 2024-02-28 and the time of day plays no part.
        EXPECT_EQ(
            row.date(QStringLiteral("due")),
            QDate::fromString(QString::fromLatin1(c.from).left(10), Qt::ISODate).addDays(c.days));
    }
}

TEST_P(DialectTest, TokensTranslateIntoWorkingSchema) {
    db->execScript(QStringLiteral(
        "CREATE TABLE notes (id {IDENTITY}, body {BLOB}, active BOOLEAN DEFAULT {TRUE},"
        " created TIMESTAMP DEFAULT ({NOW}), day DATE DEFAULT ({TODAY}));"
        "INSERT INTO notes (body) VALUES (NULL);"
        "INSERT INTO notes (body, active) VALUES (NULL, {FALSE});"));
    const auto rows = db->query(QStringLiteral("SELECT id, active, created, day FROM notes"
                                               " ORDER BY id ") +
                                db->dialect().limit(5));
    // The id checks below rely on the identity column starting at 1 and stepping by 1.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.row(0).toInt(QStringLiteral("id")), 1);
    EXPECT_EQ(rows.row(1).toInt(QStringLiteral("id")), 2);
    EXPECT_TRUE(rows.row(0).toBool(QStringLiteral("active")));
    EXPECT_FALSE(rows.row(1).toBool(QStringLiteral("active")));
    // Both clocks are this machine's; a minute of slack covers a slow run.
    const QDateTime created = rows.row(0).dateTime(QStringLiteral("created"));
    EXPECT_LE(qAbs(created.secsTo(QDateTime::currentDateTime())), 60);
    // {TODAY} and {NOW} are expected to fall on the same date in the same row.
    EXPECT_EQ(rows.row(0).date(QStringLiteral("day")), created.date());
}

TEST_P(DialectTest, EscapedLikePatternsMatchWildcardsLiterally) {
    db->execScript(QStringLiteral("CREATE TABLE t (s TEXT);"
                                  "INSERT INTO t VALUES ('100%'), ('1000'), ('a_b'), ('axb'),"
                                  " ('c\\d'), ('cd')"));
    struct Case {
        QString typed;
        QString matches;
    };
    // Each typed text is escaped and then gets a trailing %, so "a_" must match a_b but not axb,
    // "100%" must match 100% but not 1000, and "c\" must match c\d but not cd.
    const Case cases[] = {{QStringLiteral("100%"), QStringLiteral("100%")},
                          {QStringLiteral("a_"), QStringLiteral("a_b")},
                          {QStringLiteral("c\\"), QStringLiteral("c\\d")}};
    for (const Case& c : cases) {
        const auto rows = db->query(QStringLiteral("SELECT s FROM t WHERE s LIKE :P ESCAPE '\\'"),
                                    {{"P", db::Dialect::escapeLike(c.typed) + u'%'}});
        ASSERT_EQ(rows.size(), 1) << c.typed.toStdString();
        EXPECT_EQ(rows.row(0).text(QStringLiteral("s")), c.matches);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, DialectTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
} // namespace trelvanto
