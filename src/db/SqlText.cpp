/*
 * Scans SQL text character by character for the two public helpers. At each position skipRegion
 * decides whether a comment, string literal, quoted identifier or dollar-quoted block starts there
 * and where it ends. toPositional and splitSqlScript then copy such a region whole or replace it,
 * and inspect only the text between regions. toPositional rewrites ':NAME' placeholders, and in
 * PlainQuotes mode passes dollar and E'...' literals through plainQuoted. splitSqlScript also
 * tracks the words of the current statement so that it knows when a ';' ends it.
 */
#include "db/SqlText.h"

namespace trelvanto::db {

namespace {

// '$' counts as an identifier character, so a '$' right after a word cannot open a dollar-quoted
// block, and "E" inside a word such as "CODE'x'" is not an E'...' prefix.
bool isIdentChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The quote at quoteAt opens a PostgreSQL E'...' constant (backslash escapes).
bool isEscapeString(const QString& s, qsizetype quoteAt) {
    // The character before the E must not be part of an identifier: "E'a'" and " e'a'" qualify,
    // "NAME'a'" does not; an E at the very start of the text qualifies.
    return s.at(quoteAt) == u'\'' && quoteAt > 0 &&
           (s.at(quoteAt - 1) == u'E' || s.at(quoteAt - 1) == u'e') &&
           (quoteAt < 2 || !isIdentChar(s.at(quoteAt - 2)));
}

enum class Region { None, Literal, Comment };

// When a skipped region starts at i, returns its kind and sets end to the index just past it
// (the text's end when it is not closed).
Region skipRegion(const QString& s, qsizetype i, qsizetype& end) {
    const qsizetype n = s.size();
    const QChar c = s.at(i);
    const QChar next = i + 1 < n ? s.at(i + 1) : QChar();
    // A line comment runs up to, but not including, the newline, so the newline stays in the
    // output and separates lines.
    if (c == u'-' && next == u'-') {
        end = s.indexOf(u'\n', i);
        if (end < 0) {
            end = n;
        }
        return Region::Comment;
    }
    if (c == u'/' && next == u'*') {
        int depth = 0;
        qsizetype j = i;
        while (j < n) {
            if (s.at(j) == u'/' && j + 1 < n && s.at(j + 1) == u'*') {
                ++depth;
                j += 2;
            } else if (s.at(j) == u'*' && j + 1 < n && s.at(j + 1) == u'/') {
                j += 2;
                if (--depth == 0) {
                    break;
                }
            } else {
                ++j;
            }
        }
        end = j;
        return Region::Comment;
    }
    // Single quotes, double quotes and backticks are scanned alike; only the character that opened
    // the region closes it.
    if (c == u'\'' || c == u'"' || c == u'`') {
        // E'...' (PostgreSQL) takes backslash escapes; elsewhere a doubled quote is the escape.
        const bool backslashEscapes = isEscapeString(s, i);
        qsizetype j = i + 1;
        while (j < n) {
            if (backslashEscapes && s.at(j) == u'\\') {
                // The backslash and the character after it are skipped together, so "\'" inside
                // E'...' does not close the literal.
                j += 2;
            } else if (s.at(j) == c) {
                // A doubled quote is an escaped quote and the scan goes on: in 'it''s' the region
                // ends only after the final quote.
                if (j + 1 < n && s.at(j + 1) == c) {
                    j += 2;
                } else {
                    ++j;
                    break;
                }
            } else {
                ++j;
            }
        }
        // The two-character skips can step one past the end when the text ends in a backslash or
        // an escaped quote, so end is clamped to n.
        end = qMin(j, n);
        return Region::Literal;
    }
    // A '$' directly after an identifier character, as in "a$b$", is not an opening tag.
    if (c == u'$' && (i == 0 || !isIdentChar(s.at(i - 1)))) {
        // $tag$ where tag is empty or an identifier not starting with a digit ($1 is a parameter).
        qsizetype j = i + 1;
        // "$1" is a positional parameter, not an opening tag, so it is left to the caller as
        // ordinary text.
        if (j < n && s.at(j).isDigit()) {
            return Region::None;
        }
        while (j < n && (s.at(j).isLetterOrNumber() || s.at(j) == u'_')) {
            ++j;
        }
        if (j >= n || s.at(j) != u'$') {
            return Region::None;
        }
        // The tag includes both dollar signs: for "$fn$ body $fn$" the tag is "$fn$" and the
        // region ends just past the second "$fn$".
        const QString tag = s.mid(i, j - i + 1);
        const qsizetype close = s.indexOf(tag, j + 1);
        // With no closing tag, the block runs to the end of the text.
        end = close < 0 ? n : close + tag.size();
        return Region::Literal;
    }
    return Region::None;
}

// A string constant in the only form every scanner understands (see QuoteStyle).
QString plainQuoted(QStringView literal) {
    // tagEnd is the index just past the opening tag. For "$x$it's$x$", tagEnd is 3 and bodyEnd is
    // 10 - 3 = 7, so the body is "it's" and the result is 'it''s'.
    if (literal.startsWith(u'$')) {
        const qsizetype tagEnd = literal.indexOf(u'$', 1) + 1;
        const qsizetype bodyEnd =
            literal.size() >= 2 * tagEnd ? literal.size() - tagEnd : literal.size();
        QString body = literal.mid(tagEnd, bodyEnd - tagEnd).toString();
        body.replace(QLatin1String("'"), QLatin1String("''"));
        return u'\'' + body + u'\'';
    }
    // E'...': a backslash-escaped quote becomes a doubled one; other escapes stay.
    QString out;
    out.reserve(literal.size());
    for (qsizetype i = 0; i < literal.size(); ++i) {
        // A backslash at the last position has nothing to pair with and is copied alone by the
        // else branch.
        if (literal.at(i) == u'\\' && i + 1 < literal.size()) {
            if (literal.at(i + 1) == u'\'') {
                out += QLatin1String("''");
            } else {
                out += literal.mid(i, 2);
            }
            ++i;
        } else {
            out += literal.at(i);
        }
    }
    return out;
}

} // namespace

PositionalSql toPositional(const QString& sql, QuoteStyle quotes) {
    PositionalSql out;
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype end = 0;
        // Placeholders and casts are looked for only outside the regions that skipRegion reports.
        const Region region = skipRegion(sql, i, end);
        if (region == Region::Comment) {
            out.sql += u' ';
            i = end;
            continue;
        }
        if (region == Region::Literal) {
            const QStringView literal = QStringView(sql).mid(i, end - i);
            // Only dollar-quoted and E'...' literals are rewritten; plain '...' strings and quoted
            // identifiers are copied as written, even in PlainQuotes mode.
            if (quotes == QuoteStyle::PlainQuotes &&
                (sql.at(i) == u'$' || isEscapeString(sql, i))) {
                out.sql += plainQuoted(literal);
            } else {
                out.sql += literal;
            }
            i = end;
            continue;
        }
        const QChar c = sql.at(i);
        // The cast "::" is copied as a pair, so its second colon is never read as the start of a
        // placeholder, as in "x::int".
        if (c == u':' && i + 1 < n && sql.at(i + 1) == u':') {
            out.sql += QStringLiteral("::");
            i += 2;
            continue;
        }
        // A placeholder is a colon followed by a letter or '_': ":stok_kodu = :stok_kodu" gives "?
        // = ?" with names ["stok_kodu", "stok_kodu"]. A colon before a digit or a space is copied
        // unchanged.
        if (c == u':' && i + 1 < n && (sql.at(i + 1).isLetter() || sql.at(i + 1) == u'_')) {
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_')) {
                ++j;
            }
            out.names.append(sql.mid(i + 1, j - i - 1));
            out.sql += u'?';
            i = j;
            continue;
        }
        out.sql += c;
        ++i;
    }
    return out;
}

QStringList splitSqlScript(const QString& script) {
    QStringList statements;
    QString current;
    // Words of the current statement, tracked to keep bodies of CREATE TRIGGER ... BEGIN ... END
    // (and BEGIN ATOMIC ... END) whole.
    QString firstWord;
    bool inBody = false;
    int caseDepth = 0;
    QString lastWord;

    // finish stores the trimmed statement unless it is empty, so runs such as ";;" add nothing. It
    // also resets the word tracking for the next statement.
    auto finish = [&] {
        const QString text = current.trimmed();
        if (!text.isEmpty()) {
            statements.append(text);
        }
        current.clear();
        firstWord.clear();
        inBody = false;
        caseDepth = 0;
        lastWord.clear();
    };

    const qsizetype n = script.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype end = 0;
        const Region region = skipRegion(script, i, end);
        if (region == Region::Comment) {
            current += u' ';
            i = end;
            continue;
        }
        if (region == Region::Literal) {
            // Literals are kept in the statement, but lastWord is cleared so that a quoted 'END'
            // cannot close a body.
            current += QStringView(script).mid(i, end - i);
            lastWord.clear();
            i = end;
            continue;
        }
        const QChar c = script.at(i);
        if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < n && isIdentChar(script.at(j))) {
                ++j;
            }
            // Words are compared in upper case, so "begin" and "End" count; the statement text
            // keeps the original spelling.
            const QString word = script.mid(i, j - i).toUpper();
            current += QStringView(script).mid(i, j - i);
            i = j;
            if (firstWord.isEmpty()) {
                firstWord = word;
            }
            // A BEGIN counts only in a statement whose first word is CREATE. A lone "BEGIN;" that
            // opens a transaction still splits normally.
            if (firstWord == QLatin1String("CREATE") && word == QLatin1String("BEGIN")) {
                inBody = true;
            } else if (inBody && word == QLatin1String("CASE")) {
                ++caseDepth;
            } else if (inBody && word == QLatin1String("END") && caseDepth > 0) {
                --caseDepth;
                lastWord.clear();
                continue;
            }
            lastWord = word;
            continue;
        }
        if (c == u';') {
            // Inside a body, ';' splits only straight after END. In "CREATE TRIGGER t ... BEGIN
            // UPDATE x SET a=1; END;" the first ';' stays in the statement and the second one ends
            // it.
            if (!inBody || lastWord == QLatin1String("END")) {
                finish();
                ++i;
                continue;
            }
        }
        // Any character other than whitespace between END and ';' cancels the END, so "END)"
        // followed by ';' does not close the body.
        if (!c.isSpace()) {
            lastWord.clear();
        }
        current += c;
        ++i;
    }
    // A last statement without a closing ';' is still returned.
    finish();
    return statements;
}

} // namespace trelvanto::db
