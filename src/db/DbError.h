#pragma once
// The one exception type of the database layer. what() is the message in UTF-8.
#include <QString>
#include <stdexcept>

class QSqlError;

namespace trelvanto::db {

enum class Backend;

class DbError : public std::runtime_error {
public:
    // serverText: the server's (or driver's) own words; sql: the statement that failed, never
    // with values in it (values are always bound). code: SQLSTATE on PostgreSQL, "SQLITE_<n>"
    // (the extended result code) on SQLite, empty for errors raised by the client itself.
    DbError(QString message, QString serverText = {}, bool connectionLost = false, QString sql = {},
            QString code = {});

    // Builds the error for a failed statement or connection; classifies lost connections.
    static DbError fromSqlError(const QSqlError& error, Backend backend, const QString& sql = {});

    const QString& message() const { return message_; }
    const QString& serverText() const { return serverText_; }
    bool connectionLost() const { return connectionLost_; }
    const QString& sql() const { return sql_; }
    const QString& code() const { return code_; }
    // True when running the same unit of work again may succeed: PostgreSQL serialization
    // failure (40001) or deadlock (40P01), SQLite busy or locked.
    bool isSerializationFailure() const;

private:
    QString message_;
    QString serverText_;
    bool connectionLost_;
    QString sql_;
    QString code_;
};

} // namespace trelvanto::db
