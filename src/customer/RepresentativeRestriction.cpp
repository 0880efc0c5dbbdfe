/*
 * Checks a restriction text against a strict condition grammar. tokenize rejects comments, ';',
 * backslashes and unknown symbols. Parser accepts only AND/OR/NOT combinations of comparisons, IN
 * lists, LIKE, IS NULL and BETWEEN over allowed column names and literals. The whole text must
 * parse, with one leading AND allowed. The two message functions give a fragment matching no row
 * and the warning for a rejected text.
 */
#include "customer/RepresentativeRestriction.h"

#include <QList>
#include <optional>

namespace trelvanto::customer {

namespace {

// Minus is its own kind so value() can accept a negative number; keywords such as AND and NOT
// arrive as Name tokens.
enum class TokenKind { Name, Text, Number, Operator, Open, Close, Comma, Minus };

struct Token {
    TokenKind kind;
    QString text; // names upper-cased
};

// Only ASCII letters and underscore start a name, so a non-ASCII letter falls through to the last
// branch and rejects the whole text.
bool isNameStart(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}
bool isNamePart(QChar c) {
    return isNameStart(c) || (c >= u'0' && c <= u'9');
}

// Splits the text into tokens; nullopt for anything outside the small language (';', comments,
// double quotes, an unterminated literal, other symbols).
std::optional<QList<Token>> tokenize(const QString& s) {
    QList<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (isNameStart(c)) {
            const qsizetype start = i;
            while (i < n && isNamePart(s.at(i)))
                ++i;
            // Names are upper-cased, so keywords match in any case and the allowed column set must
            // hold upper-case names to match.
            tokens.append({TokenKind::Name, s.mid(start, i - start).toUpper()});
        } else if (c.isDigit()) {
            const qsizetype start = i;
            // A number is any run of digits and dots, so "1.2.3" is one Number token; its form is
            // not checked further.
            while (i < n && (s.at(i).isDigit() || s.at(i) == u'.'))
                ++i;
            // A name right after digits, as in 1OR, rejects the text instead of being split into
            // two tokens.
            if (i < n && isNameStart(s.at(i)))
                return std::nullopt;
            tokens.append({TokenKind::Number, s.mid(start, i - start)});
        } else if (c == u'\'') {
            QString text;
            ++i;
            bool closed = false;
            while (i < n) {
                if (s.at(i) == u'\'') {
                    // A doubled quote inside a literal stands for one quote: 'O''K' yields the
                    // text O'K.
                    if (i + 1 < n && s.at(i + 1) == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    closed = true;
                    ++i;
                    break;
                }
                if (s.at(i) == u'\\')
                    return std::nullopt; // no escapes that servers read differently
                text += s.at(i++);
            }
            if (!closed)
                return std::nullopt;
            tokens.append({TokenKind::Text, text});
        } else if (c == u'(') {
            tokens.append({TokenKind::Open, QStringLiteral("(")});
            ++i;
        } else if (c == u')') {
            tokens.append({TokenKind::Close, QStringLiteral(")")});
            ++i;
        } else if (c == u',') {
            tokens.append({TokenKind::Comma, QStringLiteral(",")});
            ++i;
        } else if (c == u'-') {
            if (i + 1 < n && s.at(i + 1) == u'-')
                return std::nullopt; // a comment
            tokens.append({TokenKind::Minus, QStringLiteral("-")});
            ++i;
        } else if (c == u'=' || c == u'<' || c == u'>' || c == u'!') {
            // A following '=' is always joined to the operator, and '<' also joins a following
            // '>'; a lone '!' is refused below.
            QString op(c);
            ++i;
            if (i < n && (s.at(i) == u'=' || (c == u'<' && s.at(i) == u'>'))) {
                op += s.at(i);
                ++i;
            }
            if (op == QLatin1String("!"))
                return std::nullopt;
            tokens.append({TokenKind::Operator, op});
        } else {
            return std::nullopt;
        }
    }
    return tokens;
}

// condition := disjunction
// disjunction := conjunction (OR conjunction)*
// conjunction := negation (AND negation)*
// negation := NOT negation | '(' disjunction ')' | predicate
// predicate := operand ( comparison operand | [NOT] IN '(' value (',' value)* ')'
//              | [NOT] LIKE operand | IS [NOT] NULL | [NOT] BETWEEN operand AND operand )
// operand := column | value;  value := text | ['-'] number
class Parser {
public:
    Parser(const QList<Token>& tokens, const QSet<QString>& columns)
        : tokens_(tokens), columns_(columns) {}

    // Succeeds only when every token is consumed, so trailing tokens such as a stray ')' fail the
    // check.
    bool condition() {
        if (!disjunction())
            return false;
        return pos_ == tokens_.size();
    }

private:
    bool atName(const char* word) const {
        return pos_ < tokens_.size() && tokens_.at(pos_).kind == TokenKind::Name &&
               tokens_.at(pos_).text == QLatin1String(word);
    }
    bool at(TokenKind kind) const { return pos_ < tokens_.size() && tokens_.at(pos_).kind == kind; }
    bool take(const char* word) {
        if (!atName(word))
            return false;
        ++pos_;
        return true;
    }
    bool take(TokenKind kind) {
        if (!at(kind))
            return false;
        ++pos_;
        return true;
    }

    bool disjunction() {
        if (!conjunction())
            return false;
        while (take("OR")) {
            if (!conjunction())
                return false;
        }
        return true;
    }
    bool conjunction() {
        if (!negation())
            return false;
        while (take("AND")) {
            if (!negation())
                return false;
        }
        return true;
    }
    bool negation() {
        // Nesting through NOT and parentheses is capped at 64 levels, so a deeply nested text
        // fails instead of recursing without bound.
        if (++depth_ > 64)
            return false;
        bool ok = false;
        if (take("NOT"))
            ok = negation();
        else if (take(TokenKind::Open))
            ok = disjunction() && take(TokenKind::Close);
        else
            ok = predicate();
        --depth_;
        return ok;
    }
    bool value() {
        if (take(TokenKind::Text))
            return true;
        // The minus is optional and only numbers may follow it; a minus before a text literal
        // fails because no Number follows.
        take(TokenKind::Minus);
        return take(TokenKind::Number);
    }
    bool operand() {
        if (at(TokenKind::Name)) {
            // A name is an operand only when it is in the allowed column set, so keywords and
            // function names fail here.
            if (!columns_.contains(tokens_.at(pos_).text))
                return false;
            ++pos_;
            return true;
        }
        return value();
    }
    bool predicate() {
        if (!operand())
            return false;
        // The right side may be a column or a value, so a comparison between two allowed columns
        // passes.
        if (take(TokenKind::Operator))
            return operand();
        if (take("IS")) {
            take("NOT");
            return take("NULL");
        }
        // This optional NOT serves NOT IN, NOT LIKE and NOT BETWEEN; a NOT followed by none of
        // them fails at the final return.
        take("NOT");
        if (take("IN")) {
            if (!take(TokenKind::Open) || !value())
                return false;
            while (take(TokenKind::Comma)) {
                if (!value())
                    return false;
            }
            return take(TokenKind::Close);
        }
        if (take("LIKE"))
            return operand();
        // The AND inside BETWEEN is taken here, before conjunction() could read it as a logical
        // AND.
        if (take("BETWEEN"))
            return operand() && take("AND") && operand();
        return false;
    }

    const QList<Token>& tokens_;
    const QSet<QString>& columns_;
    qsizetype pos_ = 0;
    int depth_ = 0;
};

} // namespace

bool isSafeRestriction(const QString& restriction, const QSet<QString>& columns) {
    // A text of only blanks passes.
    if (restriction.trimmed().isEmpty())
        return true;
    std::optional<QList<Token>> tokens = tokenize(restriction);
    if (!tokens || tokens->isEmpty())
        return false;
    // One leading AND is dropped because restriction lines begin with their own; e.g. "AND
    // CARI_KOD IN ('A','B')" with CARI_KOD allowed leaves a predicate that parses to the end and
    // passes.
    if (tokens->first().kind == TokenKind::Name && tokens->first().text == QLatin1String("AND"))
        tokens->removeFirst();
    // A text that was nothing but AND fails.
    if (tokens->isEmpty())
        return false;
    return Parser(*tokens, columns).condition();
}

QString noCustomersRestriction() {
    return QStringLiteral("AND 1=0");
}

QString unsafeRestrictionMessage() {
    return QStringLiteral("Plasiyer müşteri kısıtı (PLSKISIT) geçersiz olduğu için kullanılmadı; "
                          "müşteri listeleri boş gelecek. Lütfen sistem yöneticinize "
                          "başvurun.");
}

} // namespace trelvanto::customer
