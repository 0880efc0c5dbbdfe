#pragma once
// What differs between SQLite and PostgreSQL SQL, in one place. Every function returns SQL text
// built only from the expressions given (never from values: those are bound).
#include "db/Backend.h"

#include <QString>

namespace trelvanto::db {

class Dialect {
public:
    virtual ~Dialect() = default;
    static const Dialect& forBackend(Backend backend);

    virtual Backend backend() const = 0;
    // The current local date and time, to the second (SQLite: the client's clock, as the
    // database is embedded; PostgreSQL: the server's clock in the session's time zone).
    virtual QString now() const = 0;
    virtual QString today() const = 0;
    // dateExpr plus a whole number of days; the result is a date.
    virtual QString addDays(const QString& dateExpr, const QString& daysExpr) const = 0;
    // Whole days from fromExpr to toExpr (negative when toExpr is earlier); times are ignored.
    virtual QString daysBetween(const QString& fromExpr, const QString& toExpr) const = 0;
    virtual QString identityPrimaryKey() const = 0;
    virtual QString blobType() const = 0;
    virtual QString boolLiteral(bool value) const = 0;
    QString limit(int n) const { return QStringLiteral("LIMIT %1").arg(n); }

    // Replaces {IDENTITY}, {NOW}, {TODAY}, {BLOB}, {TRUE} and {FALSE} by the text above.
    QString translate(const QString& sql) const;

    // Escapes '\', '%' and '_' so that text matches itself in "LIKE :X ESCAPE '\'".
    static QString escapeLike(const QString& text);
};

} // namespace trelvanto::db
