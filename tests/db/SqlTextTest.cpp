// Named placeholders and script splitting, as pure text operations.
#include "db/SqlText.h"

#include <gtest/gtest.h>

using trelvanto::db::QuoteStyle;
using trelvanto::db::splitSqlScript;
using trelvanto::db::toPositional;

namespace {

// One rewrite: the SQL in, the expected positional SQL, and the placeholder names in order of
// appearance.
struct RewriteCase {
    const char* sql;
    const char* expected;
    QStringList names;
};

TEST(NamedPlaceholders, RewritesOnlyRealPlaceholders) {
    // Names keep their case and repeat as often as they occur (A, b, a). Nothing inside quotes,
    // quoted names, comments, dollar-quoted bodies or E-strings counts. x::int is a cast, :V::text
    // is a placeholder followed by a cast, $1 stays, := is not a placeholder, and non-ASCII
    // letters may form names. Each comment, nested block comments included, is replaced with one
    // space.
    const RewriteCase cases[] = {
        {"SELECT * FROM t WHERE a = :A AND b = :b OR a = :a", //
         "SELECT * FROM t WHERE a = ? AND b = ? OR a = ?",
         {"A", "b", "a"}},
        {"SELECT ':NOT' || :X", "SELECT ':NOT' || ?", {"X"}},
        {"SELECT 'it''s :NOT' , :Y_2", "SELECT 'it''s :NOT' , ?", {"Y_2"}},
        {"SELECT \"col:NOT\" FROM t WHERE x = :Ğüş",
         "SELECT \"col:NOT\" FROM t WHERE x = ?",
         {"Ğüş"}},
        {"SELECT x::int, :V::text", "SELECT x::int, ?::text", {"V"}},
        {"SELECT '10:30' AS t, :T", "SELECT '10:30' AS t, ?", {"T"}},
        {"SELECT 1 -- :NOT here\n, :Z", "SELECT 1  \n, ?", {"Z"}},
        {"SELECT /* :NOT /* nested */ still */ :Z", "SELECT   ?", {"Z"}},
        {"SELECT $$ :NOT $$, $q$ it's :NOT $q$, :Z",
         "SELECT $$ :NOT $$, $q$ it's :NOT $q$, ?",
         {"Z"}},
        {"SELECT E'a\\' :NOT', :Z", "SELECT E'a\\' :NOT', ?", {"Z"}},
        {"SELECT $1, :Z", "SELECT $1, ?", {"Z"}},
        {"SELECT a:=1", "SELECT a:=1", {}},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.sql);
        // The default style leaves dollar quotes and E-strings as written.
        const auto out = toPositional(QString::fromUtf8(c.sql));
        EXPECT_EQ(out.sql, QString::fromUtf8(c.expected));
        EXPECT_EQ(out.names, c.names);
    }
}

// PlainQuotes rewrites dollar-quoted text into ordinary quoted text, so $$it's :NOT ?$$ becomes
// 'it''s :NOT ?', and an inner $$ survives inside $fn$. In an E-string the prefix stays and \'
// becomes a doubled quote. In a plain string a backslash is an ordinary character and the quote
// after it ends the string.
TEST(NamedPlaceholders, PlainQuotesKeepConstantValues) {
    const RewriteCase cases[] = {
        {"SELECT $$it's :NOT ?$$, :A", "SELECT 'it''s :NOT ?', ?", {"A"}},
        {"SELECT $fn$ a $$ b $fn$, :A", "SELECT ' a $$ b ', ?", {"A"}},
        {"SELECT E'it\\'s \\\\', :A", "SELECT E'it''s \\\\', ?", {"A"}},
        {"SELECT 'plain \\', :A", "SELECT 'plain \\', ?", {"A"}},
    };
    for (const RewriteCase& c : cases) {
        SCOPED_TRACE(c.sql);
        const auto out = toPositional(QString::fromUtf8(c.sql), QuoteStyle::PlainQuotes);
        EXPECT_EQ(out.sql, QString::fromUtf8(c.expected));
        EXPECT_EQ(out.names, c.names);
    }
}

TEST(ScriptSplitting, SplitsOutsideQuotesCommentsBlocksAndBodies) {
    const QString script = QString::fromUtf8(R"sql(
-- leading comment; with a semicolon
CREATE TABLE a (x TEXT DEFAULT ';');
/* block; comment */
INSERT INTO a VALUES ('it''s; fine');
CREATE FUNCTION f() RETURNS int AS $body$ BEGIN RETURN 1; END; $body$ LANGUAGE plpgsql;
CREATE TRIGGER trg AFTER INSERT ON a BEGIN
  UPDATE a SET x = CASE WHEN x = 'y' THEN 'z' END;
  DELETE FROM a WHERE x = 'q';
END;
BEGIN IMMEDIATE;
;;
SELECT "weird;name" FROM a)sql");
    // Six statements: comments and the empty statements from ;; are dropped. The trigger's
    // BEGIN...END body stays one statement while BEGIN IMMEDIATE is its own, and the last
    // statement needs no semicolon.
    const QStringList statements = splitSqlScript(script);
    ASSERT_EQ(statements.size(), 6) << statements.join(QStringLiteral("\n|\n")).toStdString();
    // The leading comment, the newline and the ending semicolon are stripped.
    EXPECT_EQ(statements[0], QStringLiteral("CREATE TABLE a (x TEXT DEFAULT ';')"));
    EXPECT_EQ(statements[1], QStringLiteral("INSERT INTO a VALUES ('it''s; fine')"));
    EXPECT_TRUE(statements[2].endsWith(QStringLiteral("$body$ LANGUAGE plpgsql")));
    EXPECT_TRUE(statements[3].startsWith(QStringLiteral("CREATE TRIGGER")));
    EXPECT_TRUE(statements[3].endsWith(QStringLiteral("END")));
    EXPECT_TRUE(statements[3].contains(QStringLiteral("DELETE FROM a")));
    EXPECT_EQ(statements[4], QStringLiteral("BEGIN IMMEDIATE"));
    EXPECT_EQ(statements[5], QStringLiteral("SELECT \"weird;name\" FROM a"));
}

} // namespace
