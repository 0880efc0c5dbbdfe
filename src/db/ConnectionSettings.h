#pragma once
// Where and how a Database connects. There is deliberately no password: on PostgreSQL it comes
// only from libpq's own means (PGPASSFILE, ~/.pgpass, a service file).
#include "db/Backend.h"

#include <QString>

namespace trelvanto::db {

struct ConnectionSettings {
    Backend backend = Backend::SQLite;
    QString sqliteFile; // a path or ":memory:"
    QString host;
    int port = 5432;
    QString database;
    QString user;
    QString applicationName; // PostgreSQL application_name (the server keeps 63 characters)
    QString extraOptions;    // libpq "options", e.g. "-c search_path=x"
    int connectTimeoutSeconds = 5;
    // libpq's TLS mode: disable, allow, prefer (default), require, verify-ca or verify-full.
    QString sslMode = QStringLiteral("prefer");

    // Whether `mode` is one of libpq's TLS modes above.
    static bool isSslMode(const QString& mode);

    // Parses libpq keyword/value text such as "host=127.0.0.1 port=5432 user=u dbname=d"
    // (values may be single-quoted). Reads host/hostaddr, port, dbname, user, application_name,
    // options, connect_timeout and sslmode; a password keyword is ignored on purpose, as are unknown
    // keywords. The result has backend PostgreSQL.
    static ConnectionSettings fromPostgresKeywords(const QString& kv);
};

} // namespace trelvanto::db
