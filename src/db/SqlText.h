#pragma once
// Lexical helpers over SQL text: named placeholders to positional ones, and scripts to
// statements. Both skip string literals ('..', E'..'), quoted identifiers ("..", `..`),
// comments (--, nested /* */) and PostgreSQL dollar-quoted blocks ($$..$$, $tag$..$tag$).
#include <QString>
#include <QStringList>

namespace trelvanto::db {

struct PositionalSql {
    QString sql;       // ':NAME' replaced by '?', comments replaced by a space
    QStringList names; // one per '?', in order, as written (may repeat)
};

// How string constants are written in the result. PlainQuotes rewrites PostgreSQL dollar-quoted
// constants as '...' and escaped quotes in E'...' as '', without changing their values: the Qt
// PostgreSQL driver scans the text for placeholders again and knows only plain quotes.
enum class QuoteStyle { AsWritten, PlainQuotes };

// ':NAME' starts with a letter or '_' and goes on with letters, digits and '_'. A '::' cast is
// left alone, as is any ':' inside the skipped regions.
PositionalSql toPositional(const QString& sql, QuoteStyle quotes = QuoteStyle::AsWritten);

// Splits on ';' outside the skipped regions and outside the BEGIN ... END body of a CREATE
// statement (SQLite triggers, BEGIN ATOMIC functions). Comments are dropped; empty statements are
// left out.
QStringList splitSqlScript(const QString& script);

} // namespace trelvanto::db
