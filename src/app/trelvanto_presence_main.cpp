// trelvanto-presence: the presence service. Clients announce their session on a TCP port
// (10255) and keep it alive; each connected session is a row of TB_ONLINEKULLANICI in the site
// database, which the "Online" lists read.
//
//   trelvanto-presence --sqlite demo/trelvanto.db
//   trelvanto-presence --pg "host=127.0.0.1 port=5432 user=trelvanto dbname=site" --port 10255
//
// The PostgreSQL password comes from PostgreSQL's own password file or service file.
#include "common/Clock.h"
#include "db/DbError.h"
#include "presence/PresenceServer.h"
#include "presence/PresenceStore.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

using namespace trelvanto;

namespace {

// Prints the message to stderr, prefixed with the program name, and returns 1 for main to use as
// its exit status.
int fail(const QString& text) {
    std::fprintf(stderr, "trelvanto-presence: %s\n", text.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trelvanto-presence"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TRELVANTO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Records the sessions of connected clients in TB_ONLINEKULLANICI."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portOption(
        QStringLiteral("port"), QStringLiteral("TCP port to listen on (default 10255)."),
        QStringLiteral("port"), QString::number(presence::PresenceServer::DefaultPort));
    const QCommandLineOption listenOption(
        QStringLiteral("listen"),
        QStringLiteral("Address to listen on (default 127.0.0.1; 0.0.0.0 for every address)."),
        QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption maxOption(
        QStringLiteral("max-connections"),
        QStringLiteral("Connections held at most at once (default %1).")
            .arg(presence::PresenceServer::DefaultMaxConnections),
        QStringLiteral("count"), QString::number(presence::PresenceServer::DefaultMaxConnections));
    const QCommandLineOption sqliteOption(QStringLiteral("sqlite"),
                                          QStringLiteral("The site database as an SQLite file."),
                                          QStringLiteral("file"));
    const QCommandLineOption pgOption(
        QStringLiteral("pg"),
        QStringLiteral("The site database on PostgreSQL, as libpq keyword=value text."),
        QStringLiteral("keywords"));
    parser.addOptions({portOption, listenOption, maxOption, sqliteOption, pgOption});
    parser.process(app);

    // Having both options, or neither, is refused: exactly one database backend must be chosen.
    if (parser.isSet(sqliteOption) == parser.isSet(pgOption)) {
        return fail(QStringLiteral("give exactly one of --sqlite FILE or --pg \"keywords\""));
    }
    bool portOk = false;
    // toUInt rejects negative or non-numeric text. The upper bound is checked separately because
    // the type is wider than a port, so 70000 fails here.
    const uint port = parser.value(portOption).toUInt(&portOk);
    if (!portOk || port > 65535) {
        return fail(QStringLiteral("invalid --port: %1").arg(parser.value(portOption)));
    }
    QHostAddress address;
    // setAddress accepts only address literals, IPv4 or IPv6; a host name fails here.
    if (!address.setAddress(parser.value(listenOption))) {
        return fail(QStringLiteral("invalid --listen address: %1").arg(parser.value(listenOption)));
    }
    bool maxOk = false;
    const int maxConnections = parser.value(maxOption).toInt(&maxOk);
    // Zero or a negative limit is refused, as is non-numeric text.
    if (!maxOk || maxConnections < 1) {
        return fail(QStringLiteral("invalid --max-connections: %1").arg(parser.value(maxOption)));
    }

    db::ConnectionSettings settings;
    if (parser.isSet(sqliteOption)) {
        settings.backend = db::Backend::SQLite;
        settings.sqliteFile = parser.value(sqliteOption);
    } else {
        // The PostgreSQL choice replaces the whole settings struct with what is parsed from the
        // keyword text.
        settings = db::ConnectionSettings::fromPostgresKeywords(parser.value(pgOption));
    }
    // This is set after the backend branch, so it applies to both SQLite and PostgreSQL.
    settings.applicationName = QStringLiteral("trelvanto-presence");

    std::unique_ptr<presence::PresenceStore> store;
    try {
        store = std::make_unique<presence::PresenceStore>(settings);
        // clearAll runs once before the server starts listening. A database error here, or while
        // opening the store, ends the program with exit status 1 before any port is opened.
        store->clearAll();
    } catch (const db::DbError& error) {
        return fail(error.message());
    }

    SystemClock clock;
    presence::PresenceServer server(*store, clock);
    server.setMaxConnections(maxConnections);
    // The cast keeps the value unchanged because port was checked above to be at most 65535.
    if (!server.listen(address, static_cast<quint16>(port))) {
        return fail(
            QStringLiteral("cannot listen on port %1: %2").arg(port).arg(server.errorString()));
    }
    std::fprintf(stderr, "trelvanto-presence: listening on %s port %u\n",
                 address.toString().toLocal8Bit().constData(), server.port());
    // Runs the event loop until the application quits; its return value becomes the process exit
    // code.
    return QCoreApplication::exec();
}
