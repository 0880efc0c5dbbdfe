/*
 * Builds db::ConnectionSettings for the site, banner and ERP connections from TProperties. All
 * three start from siteLogin, which fills either the SQLite file or the PostgreSQL server fields,
 * depending on the backend. erpConnection then overlays AktarimSirketi and the vt* values only
 * where they are non-blank, so each blank value falls back to the site's. The version text and the
 * application-name text are also assembled here.
 */
#include "shell/ConnectionFactory.h"

#include "shell/BuildConstants.h"
#include "shell/LocalSettings.h"
#include "shell/Properties.h"

#include <QDir>
#include <QRegularExpression>

namespace trelvanto::shell {

namespace {

// A relative SQLite path is taken from the folder of Ayarlar.ini, not from the working folder.
QString sqliteFile(const TProperties& properties, const QString& configured) {
    const QString file = configured.isEmpty() ? build::defaultSqliteDatabase() : configured;
    // ":memory:" is SQLite's in-memory database name, so it must not be joined to the settings
    // folder as if it were a file.
    if (file == QLatin1String(":memory:") || QDir::isAbsolutePath(file)) {
        return file;
    }
    return QDir(properties.localSettings().folder()).filePath(file);
}

db::ConnectionSettings siteLogin(const TProperties& properties, const QString& applicationName) {
    db::ConnectionSettings s;
    s.backend = properties.databaseBackend();
    s.applicationName = applicationName;
    // With SQLite only the file is filled in; host, port, user and SSL mode keep their default
    // values.
    if (s.backend == db::Backend::SQLite) {
        s.sqliteFile = sqliteFile(properties, properties.DataBase);
        return s;
    }
    s.host = properties.HostName();
    s.port = properties.Port();
    s.database =
        properties.DataBase.isEmpty() ? build::defaultPostgresDatabase() : properties.DataBase;
    s.user = properties.UserName;
    s.sslMode = properties.SslMode();
    return s;
}

} // namespace

QString versionText(int major, int minor, int patch, int build) {
    return QStringLiteral("%1.%2.%3.%4").arg(major).arg(minor).arg(patch).arg(build);
}

QString programVersionText() {
    const QStringList parts = QStringLiteral(TRELVANTO_VERSION).split(u'.');
    int n[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        n[i] = parts.at(i).toInt();
    }
    return versionText(n[0], n[1], n[2], n[3]);
}

QString applicationName(const QString& code, int terminal, const QString& version) {
    return code + QStringLiteral(".t") + QString::number(terminal) + QStringLiteral(".v") + version;
}

db::ConnectionSettings siteConnection(const TProperties& properties,
                                      const QString& applicationName) {
    return siteLogin(properties, applicationName);
}

db::ConnectionSettings bannerConnection(const TProperties& properties) {
    return siteLogin(properties, QStringLiteral("banner"));
}

db::ConnectionSettings erpConnection(const TProperties& properties) {
    db::ConnectionSettings s = siteLogin(properties, QStringLiteral("B2B"));
    if (s.backend == db::Backend::SQLite) {
        if (!properties.AktarimSirketi.trimmed().isEmpty()) {
            s.sqliteFile = sqliteFile(properties, properties.AktarimSirketi.trimmed());
        }
        return s;
    }
    const QString server = properties.vtHostName.trimmed();
    if (!server.isEmpty()) {
        // Accepts "host:port" or "host,port" with one to five digits; for example "db1,5433" gives
        // host db1 and port 5433. A value with no separator, or with more digits, is taken whole
        // as the host on port 5432.
        static const QRegularExpression withPort(QStringLiteral("^([^:,]+)[:,](\\d{1,5})$"));
        const QRegularExpressionMatch m = withPort.match(server);
        if (m.hasMatch()) {
            s.host = m.captured(1).trimmed();
            s.port = m.captured(2).toInt();
        } else {
            s.host = server;
            s.port = build::DefaultPostgresPort;
        }
    }
    if (!properties.AktarimSirketi.trimmed().isEmpty()) {
        s.database = properties.AktarimSirketi.trimmed();
    }
    if (!properties.vtUserName.trimmed().isEmpty()) {
        s.user = properties.vtUserName.trimmed();
    }
    return s;
}

} // namespace trelvanto::shell
