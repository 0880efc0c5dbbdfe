// The PostgreSQL statement of the hot read paths: placeholders outside quoted text become $n,
// values travel as text and come back unchanged, a statement the server forgot is prepared again,
// and failures are DbErrors with the server's SQLSTATE.
#include "db/PgStatement.h"
#include "support/TestBackends.h"

using namespace trelvanto;

namespace {

// Only a ? outside single-quoted text and double-quoted names is numbered; a doubled quote inside
// a string does not end it, and text with no ? comes back unchanged.
TEST(DollarPlaceholdersTest, NumbersOnlyThePlaceholdersOutsideQuotedText) {
    const struct {
        const char* positional;
        const char* expected;
    } cases[] = {
        {"SELECT ? + ?", "SELECT $1 + $2"},
        {"WHERE a = '?' AND b = ?", "WHERE a = '?' AND b = $1"},
        {"WHERE a = 'it''s ?' AND b = ?", "WHERE a = 'it''s ?' AND b = $1"},
        {"SELECT \"?\" FROM t WHERE c = ?", "SELECT \"?\" FROM t WHERE c = $1"},
        {"no placeholder", "no placeholder"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::dollarPlaceholders(QString::fromLatin1(c.positional)),
                  QString::fromLatin1(c.expected))
            << c.positional;
}

class PgStatementTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // Other backends skip every test of this fixture.
        if (GetParam() != db::Backend::PostgreSQL)
            GTEST_SKIP() << "libpq's own statement: PostgreSQL only";
    }
};

TEST_P(PgStatementTest, ValuesTravelAsTextAndComeBackUnchanged) {
    const QString sql = QStringLiteral(
        "SELECT CAST(:N AS integer) + 1 AS n, CAST(:T AS text) AS t, CAST(:D AS date) AS d, "
        "CAST(:X AS numeric(18,4)) AS x, CAST(NULL AS text) AS z, "
        "CAST('\\x00ff41' AS bytea) AS b, CAST(:N AS integer) AS again");
    // The statement gets the positional text, with dollar quotes turned into plain ones, together
    // with the named SQL it came from.
    db::PgStatement s(*db, db::toPositional(sql, db::QuoteStyle::PlainQuotes), sql);
    // Values go by position, one for each placeholder in order, so :N appears twice and is given
    // 41 twice; the first comes back as 42 after the + 1.
    s.run({41, QStringLiteral("şğü 'x' ?"), QDate(2026, 2, 28), 12.5, 41});
    ASSERT_EQ(s.rows(), 1);
    EXPECT_EQ(s.text(0, 0), "42");
    EXPECT_EQ(QString::fromUtf8(s.text(0, 1).data(), static_cast<qsizetype>(s.text(0, 1).size())),
              QStringLiteral("şğü 'x' ?"));
    EXPECT_EQ(s.text(0, 2), "2026-02-28");
    // numeric(18,4) comes back in the server's text form with four decimals, so 12.5 reads as
    // 12.5000.
    EXPECT_EQ(s.text(0, 3), "12.5000");
    EXPECT_TRUE(s.isNull(0, 4));
    EXPECT_FALSE(s.isNull(0, 1));
    EXPECT_EQ(s.bytes(0, 5), QByteArray("\x00\xff\x41", 3));
    EXPECT_EQ(s.text(0, 6), "41");

    // A NULL value, and the same statement again after the server forgot it.
    db->exec(QStringLiteral("DEALLOCATE ALL"));
    // One value for each of the five placeholders; an integer NULL plus 1 stays NULL, so column 0
    // is NULL, as is the date cast.
    s.run({QVariant(), QString(), QVariant(), QVariant(), QVariant()});
    EXPECT_TRUE(s.isNull(0, 0));
    EXPECT_TRUE(s.isNull(0, 2));
}

TEST_P(PgStatementTest, FailuresAreDbErrorsWithTheServersState) {
    const QString sql = QStringLiteral("SELECT 1 / CAST(:N AS integer) AS q");
    db::PgStatement s(*db, db::toPositional(sql, db::QuoteStyle::PlainQuotes), sql);
    try {
        s.run({0});
        FAIL() << "division by zero went through";
    } catch (const db::DbError& error) {
        // 22012 is the SQLSTATE for division by zero.
        EXPECT_EQ(error.code(), QStringLiteral("22012"));
    }
    s.run({4}); // the connection is still usable
    // Integer division, so 1 / 4 is 0.
    EXPECT_EQ(s.text(0, 0), "0");
    const QString bad = QStringLiteral("SELECT nonsense FROM nowhere WHERE a = :A");
    // SQL the server cannot prepare already fails while the statement is being built, before any
    // run.
    EXPECT_THROW(db::PgStatement(*db, db::toPositional(bad), bad), db::DbError);
}

INSTANTIATE_TEST_SUITE_P(Backends, PgStatementTest, ::testing::ValuesIn(testBackends()),
                         BackendParamName());

} // namespace
