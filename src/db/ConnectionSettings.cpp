/*
 * Parses libpq keyword/value text into ConnectionSettings with a single forward index. Each pass
 * reads a key, an '=', and a plain or single-quoted value, then stores the value if the key is one
 * it knows. Parsing stops at the first malformed pair.
 */
#include "db/ConnectionSettings.h"

#include <QStringList>

namespace trelvanto::db {

// Every field not set from the text keeps its default from ConnectionSettings, for example port
// 5432 and sslmode "prefer".
ConnectionSettings ConnectionSettings::fromPostgresKeywords(const QString& kv) {
    ConnectionSettings s;
    s.backend = Backend::PostgreSQL;
    const qsizetype n = kv.size();
    qsizetype i = 0;
    auto skipSpace = [&] {
        while (i < n && kv.at(i).isSpace()) {
            ++i;
        }
    };
    while (true) {
        skipSpace();
        if (i >= n) {
            break;
        }
        QString key;
        // The key ends at '=' or at a space, and spaces on both sides of '=' are skipped
        // afterwards. So "host = x" reads the same as "host=x".
        while (i < n && kv.at(i) != u'=' && !kv.at(i).isSpace()) {
            key += kv.at(i++);
        }
        skipSpace();
        // A key with no '=' after it ends the parse. Pairs read before it stay set, and anything
        // after it is dropped.
        if (i >= n || kv.at(i) != u'=') {
            break; // malformed: keep what was read so far
        }
        ++i;
        skipSpace();
        QString value;
        // Inside quotes, spaces belong to the value: "host='a b' port=6543" gives host "a b" and
        // port 6543.
        if (i < n && kv.at(i) == u'\'') {
            ++i;
            while (i < n && kv.at(i) != u'\'') {
                // A backslash takes the next character literally, so \' inside quotes adds a quote
                // instead of ending the value. A backslash as the very last character is kept as
                // itself.
                if (kv.at(i) == u'\\' && i + 1 < n) {
                    ++i;
                }
                value += kv.at(i++);
            }
            // When the closing quote is missing, the index moves past the end. The i >= n checks
            // then end the loop.
            ++i; // closing quote
        } else {
            while (i < n && !kv.at(i).isSpace()) {
                if (kv.at(i) == u'\\' && i + 1 < n) {
                    ++i;
                }
                value += kv.at(i++);
            }
        }
        // Keys are matched without regard to case. A key given twice keeps its last value, and
        // unknown keys are read but ignored.
        key = key.toLower();
        if (key == QLatin1String("host") || key == QLatin1String("hostaddr")) {
            s.host = value;
        } else if (key == QLatin1String("port")) {
            // toInt returns 0 for text that is not a number, so "port=abc" sets port 0.
            s.port = value.toInt();
        } else if (key == QLatin1String("dbname")) {
            s.database = value;
        } else if (key == QLatin1String("user")) {
            s.user = value;
        } else if (key == QLatin1String("application_name")) {
            s.applicationName = value;
        } else if (key == QLatin1String("options")) {
            s.extraOptions = value;
        } else if (key == QLatin1String("connect_timeout")) {
            s.connectTimeoutSeconds = value.toInt();
        } else if (key == QLatin1String("sslmode") && isSslMode(value)) {
            s.sslMode = value;
        }
    }
    return s;
}

bool ConnectionSettings::isSslMode(const QString& mode) {
    static const QStringList modes{QStringLiteral("disable"),   QStringLiteral("allow"),
                                   QStringLiteral("prefer"),    QStringLiteral("require"),
                                   QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    return modes.contains(mode);
}

} // namespace trelvanto::db
