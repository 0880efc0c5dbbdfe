#include "db/DbError.h"

#include "db/Backend.h"

#include <QSqlError>
#include <QStringList>
#include <sqlite3.h>

namespace trelvanto::db {

namespace {

// libpq's own words when the server went away; SQLSTATE is often missing then.
bool soundsLikeLostConnection(const QString& text) {
    static const char* const markers[] = {
        "server closed the connection",
        "no connection to the server",
        "terminating connection",
        "connection to server was lost",
        "could not receive data from server",
        "could not send data to server",
        "connection not open",
        "SSL connection has been closed unexpectedly",
    };
    for (const char* marker : markers) {
        if (text.contains(QLatin1String(marker), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// PostgreSQL texts come as "ERROR:  message" (and "FATAL:  ..." when the session ends); the
// severity prefix is noise for the reader.
QString withoutSeverity(QString text) {
    static const char* const prefixes[] = {"ERROR:", "FATAL:", "PANIC:"};
    text = text.trimmed();
    for (const char* prefix : prefixes) {
        if (text.startsWith(QLatin1String(prefix))) {
            return text.mid(static_cast<qsizetype>(qstrlen(prefix))).trimmed();
        }
    }
    return text;
}

} // namespace

DbError::DbError(QString message, QString serverText, bool connectionLost, QString sql,
                 QString code)
    : std::runtime_error(message.toStdString()), message_(std::move(message)),
      serverText_(std::move(serverText)), connectionLost_(connectionLost), sql_(std::move(sql)),
      code_(std::move(code)) {}

DbError DbError::fromSqlError(const QSqlError& error, Backend backend, const QString& sql) {
    const QString native = error.nativeErrorCode().trimmed();
    QString serverText = withoutSeverity(error.databaseText());
    if (serverText.isEmpty()) {
        serverText = error.driverText().trimmed();
    }
    // The PostgreSQL driver appends "(SQLSTATE)" as a last line; the code is kept apart.
    if (!native.isEmpty() && serverText.endsWith(u'(' + native + u')')) {
        serverText = serverText.chopped(native.size() + 2).trimmed();
    }
    QString code;
    bool lost = error.type() == QSqlError::ConnectionError;
    if (backend == Backend::PostgreSQL) {
        code = native;
        lost = lost || code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") ||
               code == QLatin1String("57P02") || code == QLatin1String("57P03") ||
               soundsLikeLostConnection(serverText) || soundsLikeLostConnection(error.driverText());
    } else if (!native.isEmpty()) {
        // The SQLite driver labels every failed step a ConnectionError; only a file that can no
        // longer be read or opened (a network share gone away) means the database is lost.
        code = QStringLiteral("SQLITE_") + native;
        const int primary = native.toInt() & 0xff;
        lost = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
    }
    QString message = serverText;
    if (lost) {
        message = QStringLiteral("Veritabanı bağlantısı koptu: ") + serverText;
    }
    return DbError(message, serverText, lost, sql, code);
}

bool DbError::isSerializationFailure() const {
    if (code_ == QLatin1String("40001") || code_ == QLatin1String("40P01")) {
        return true;
    }
    if (code_.startsWith(QLatin1String("SQLITE_"))) {
        bool ok = false;
        const int result = code_.mid(7).toInt(&ok);
        // SQLITE_BUSY (5) and SQLITE_LOCKED (6), with their extended codes.
        const int primary = result & 0xff;
        return ok && (primary == 5 || primary == 6);
    }
    return false;
}

} // namespace trelvanto::db
