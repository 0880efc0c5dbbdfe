#pragma once
// A statement prepared once on the PostgreSQL server and run through libpq itself, for the hot
// read paths: parameters go as text, and the rows are read as text straight from libpq's result
// (no QVariant per value). The statement is prepared again when the connection was opened anew
// or the server no longer knows it. Belongs to the thread of its connection; the connection must
// outlive it. Throws DbError.
#include "db/SqlText.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <string_view>

struct pg_conn;
struct pg_result;

namespace trelvanto::db {

class Database;

class PgStatement {
public:
    // `positional`: the statement with '?' placeholders (toPositional with PlainQuotes).
    PgStatement(Database& db, const PositionalSql& positional, QString original);
    ~PgStatement();
    PgStatement(const PgStatement&) = delete;
    PgStatement& operator=(const PgStatement&) = delete;

    // Runs the statement with `values` (one per placeholder, as bindableValue gives them); the
    // rows are read with the accessors below until the next run.
    void run(const QVariantList& values);
    int rows() const;
    int columns() const;
    bool isNull(int row, int column) const;
    std::string_view text(int row, int column) const; // "" for NULL
    QByteArray bytes(int row, int column) const;      // bytea, unescaped

private:
    void prepare(pg_conn* connection);
    [[noreturn]] void fail(const QString& detail, const char* state) const;

    Database& db_;
    QByteArray name_;
    QByteArray sql_;
    QString original_;
    int parameters_ = 0;
    pg_conn* preparedOn_ = nullptr;
    pg_result* result_ = nullptr;
};

// The '?' placeholders of a positional statement as $1, $2, ... (outside quoted text).
QString dollarPlaceholders(const QString& positionalSql);

// The connection's libpq handle, or nullptr when it is not a PostgreSQL connection.
pg_conn* postgresConnection(Database& db);

} // namespace trelvanto::db
