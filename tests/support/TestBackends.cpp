/*
 * Opens test databases for each backend the environment allows and connects client sessions to
 * them. testServerSettings reads PostgreSQL keyword settings from TRELVANTO_PG, and testBackends
 * always yields SQLite and adds PostgreSQL only when those settings exist. openFreshDatabase gives
 * each call an empty store, either a temporary SQLite file or a new PostgreSQL schema, and
 * registers a cleanup that removes it. openClientConnection, attachClientAs and
 * BackendTest::clientAs then open a connection as the client role, grant it access and bind a
 * session for an identity; on SQLite, clientAs returns the owner connection itself.
 */
#include "support/TestBackends.h"

#include "site/SiteFunctions.h"
#include "site/schema/ClientAccess.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace trelvanto {

std::optional<db::ConnectionSettings> testServerSettings() {
    const QByteArray kv = qgetenv("TRELVANTO_PG");
    // A blank or whitespace-only value counts as unset, so testBackends leaves PostgreSQL out.
    if (kv.trimmed().isEmpty()) {
        return std::nullopt;
    }
    db::ConnectionSettings s = db::ConnectionSettings::fromPostgresKeywords(QString::fromUtf8(kv));
    if (s.applicationName.isEmpty()) {
        s.applicationName = QStringLiteral("trelvanto-tests");
    }
    return s;
}

std::vector<db::Backend> testBackends() {
    std::vector<db::Backend> backends{db::Backend::SQLite};
    if (testServerSettings()) {
        backends.push_back(db::Backend::PostgreSQL);
    }
    return backends;
}

std::string BackendParamName::operator()(const ::testing::TestParamInfo<db::Backend>& info) const {
    return db::backendName(info.param).toStdString();
}

std::unique_ptr<db::Database>
openFreshDatabase(db::Backend backend, std::shared_ptr<const db::ProcedureRegistry> procedures) {
    if (backend == db::Backend::SQLite) {
        auto dir = std::make_shared<QTemporaryDir>();
        if (!dir->isValid()) {
            throw db::DbError(QStringLiteral("Geçici klasör açılamadı: ") + dir->errorString());
        }
        db::ConnectionSettings s;
        s.backend = db::Backend::SQLite;
        s.sqliteFile = dir->filePath(QStringLiteral("site.db"));
        auto database = db::Database::open(s, std::move(procedures));
        // The lambda holds the shared pointer, so the temporary folder and its site.db stay alive
        // as long as the database keeps this cleanup; resetting it lets QTemporaryDir delete the
        // folder.
        database->addCleanup([dir]() mutable { dir.reset(); });
        return database;
    }

    const std::optional<db::ConnectionSettings> server = testServerSettings();
    if (!server) {
        throw db::DbError(QStringLiteral("TRELVANTO_PG tanımlı değil."));
    }
    // Unique across parallel test processes: process id plus a random part.
    const QString schema = QStringLiteral("test_%1_%2")
                               .arg(QCoreApplication::applicationPid())
                               .arg(QRandomGenerator::global()->generate64(), 0, 36);
    // The schema is created over a separate short-lived connection before the test connection's
    // search_path points at it.
    db::Database::open(*server)->exec(QStringLiteral("CREATE SCHEMA ") + schema);
    db::ConnectionSettings s = *server;
    // Unqualified names then resolve in the new schema; trimmed drops the leading space when
    // extraOptions was empty, so "" becomes "-c search_path=test_<pid>_<random>".
    s.extraOptions =
        QString(s.extraOptions + QStringLiteral(" -c search_path=") + schema).trimmed();
    std::unique_ptr<db::Database> database;
    // If opening fails, the schema just created is dropped before rethrowing, so nothing is left
    // on the server.
    try {
        database = db::Database::open(s, std::move(procedures));
    } catch (...) {
        db::Database::open(*server)->exec(QStringLiteral("DROP SCHEMA ") + schema + " CASCADE");
        throw;
    }
    // The settings are captured by value because the local optional goes out of scope. A fresh
    // admin connection does the drop: lock_timeout bounds waiting on locks still held elsewhere,
    // client_min_messages hides CASCADE notices, and IF EXISTS tolerates an already removed
    // schema.
    database->addCleanup([server = *server, schema] {
        auto admin = db::Database::open(server);
        admin->exec(QStringLiteral("SET lock_timeout = '5s'"));
        admin->exec(QStringLiteral("SET client_min_messages = warning"));
        admin->exec(QStringLiteral("DROP SCHEMA IF EXISTS ") + schema + QStringLiteral(" CASCADE"));
    });
    return database;
}

QString testClientRole() {
    return QString::fromUtf8(qgetenv("TRELVANTO_PG_CLIENT_ROLE")).trimmed();
}

std::unique_ptr<db::Database> openClientConnection(db::Database& owner) {
    db::ConnectionSettings s = owner.settings();
    if (owner.backend() == db::Backend::PostgreSQL) {
        const QString role = testClientRole();
        if (role.isEmpty()) {
            throw db::DbError(QStringLiteral("TRELVANTO_PG_CLIENT_ROLE tanımlı değil."));
        }
        // The grants follow the schema: given again only when its tables, views or functions
        // changed since the last grant. Granting renews the row policies, whose locks can
        // deadlock with a client connection of the same test that is reading meanwhile (a
        // window's timer, a background index build).
        static QMutex mutex;
        // Static, so shared by every test in the process and guarded by the mutex. The stored
        // value is "relations:functions" counts such as "42:7"; any change in either count
        // triggers a new grant.
        static QHash<QString, QString> granted; // schema -> what it held when granted
        const QString schema = owner.scalar(QStringLiteral("SELECT current_schema()")).toString();
        const QString holds =
            owner
                .scalar(QStringLiteral(
                    "SELECT (SELECT COUNT(*) FROM pg_class c WHERE c.relnamespace = "
                    "to_regnamespace(current_schema())) || ':' || (SELECT COUNT(*) FROM pg_proc "
                    "p WHERE p.pronamespace = to_regnamespace(current_schema()))"))
                .toString();
        // The lock is taken only after the two queries, so just the comparison and the grant are
        // serialized.
        const QMutexLocker lock(&mutex);
        if (granted.value(schema) != holds) {
            site::grantClientAccess(owner, role);
            granted.insert(schema, holds);
        }
        // The client keeps the owner's settings, including its search_path, and logs in as the
        // role instead.
        s.user = role;
    }
    return db::Database::open(s, owner.procedures());
}

QString attachClientAs(db::Database& owner, db::Database& client, const ClientIdentity& who) {
    if (owner.backend() != db::Backend::PostgreSQL)
        return {};
    // Two random 64-bit values, each zero-padded to 16 hex digits, give a 32-character token.
    const QString token =
        QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, u'0') +
        QString::number(QRandomGenerator::global()->generate64(), 16).rightJustified(16, u'0');
    const QString code = who.code.isEmpty() ? QStringLiteral("OFIS") : who.code;
    const db::Params params{{QStringLiteral("T"), token},
                            {QStringLiteral("K"), code},
                            {QStringLiteral("P"), who.kind == ClientIdentity::Customer ? 0 : 1}};
    owner.exec(QStringLiteral("INSERT INTO TB_OTURUMANAHTAR (ANAHTAR, KOD, TERMINAL) VALUES "
                              "(:T, :K, 1)"),
               params);
    // An office identity gets every account (tumu true, empty list); any other kind copies type,
    // tumu and accounts from site_identity_for, which receives :P = 1 as false for customers.
    if (who.kind == ClientIdentity::Office)
        owner.exec(QStringLiteral("INSERT INTO tb_oturumkimlik (anahtar, tur, kod, tumu, "
                                  "hesaplar) VALUES (:T, 'O', :K, true, '{}')"),
                   params);
    else
        owner.exec(QStringLiteral("INSERT INTO tb_oturumkimlik (anahtar, tur, kod, tumu, "
                                  "hesaplar) SELECT :T, i.tur, :K, i.tumu, i.hesaplar FROM "
                                  "site_identity_for(:P = 1, :K) i"),
                   params);
    if (!site::attachSession(client, token))
        throw db::DbError(QStringLiteral("Test oturumu bağlanamadı."));
    return token;
}

db::Database& BackendTest::clientAs(const ClientIdentity& who) {
    if (db->backend() != db::Backend::PostgreSQL)
        return *db;
    // The key joins kind and code, so the same identity reuses its connection; an empty code keys
    // apart from "OFIS" even though both attach as OFIS.
    const QString key = QString::number(int(who.kind)) + u'|' + who.code;
    for (auto& [k, connection] : clients_)
        if (k == key)
            return *connection;
    // Order matters: opening grants access, functions are registered on the new connection, and
    // only then is the session row inserted and attached.
    auto connection = openClientConnection(*db);
    site::registerSiteFunctions(*connection);
    attachClientAs(*db, *connection, who);
    clients_.emplace_back(key, std::move(connection));
    return *clients_.back().second;
}

} // namespace trelvanto
