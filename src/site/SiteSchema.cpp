/*
 * Reads and advances the site schema version kept in trelvanto_schema. migrate creates that table
 * if it is missing and refuses a database newer than the program. It then applies each later
 * migration from siteMigrations in its own transaction under the migration lock, writing the
 * version row in the same transaction. On PostgreSQL it then renews the row policies. checkSchema
 * compares the stored version with the last migration's and turns any mismatch into a message for
 * the user; siteMigrations has to be non-empty, ascending and end with the highest version.
 */
#include "site/SiteSchema.h"

#include "db/Database.h"
#include "db/Transaction.h"
#include "site/schema/ClientAccess.h"

namespace trelvanto::site {

namespace {

// Serialises migrators on PostgreSQL for the rest of the current transaction (SQLite's
// BEGIN IMMEDIATE holds the write lock already). The number is the site's own lock key.
void lockForMigration(db::Database& db) {
    if (db.backend() == db::Backend::PostgreSQL) {
        // The advisory lock is released with the transaction, so every migration transaction takes
        // it again.
        db.query(QStringLiteral("SELECT pg_advisory_xact_lock(7483911)"));
    }
}

bool hasVersionTable(db::Database& db) {
    // SQLite names are compared without regard to case; PostgreSQL is asked only about the current
    // schema.
    const QString sql =
        db.backend() == db::Backend::SQLite
            ? QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' "
                             "AND lower(name) = 'trelvanto_schema'")
            : QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                             "WHERE table_schema = current_schema() "
                             "AND table_name = 'trelvanto_schema'");
    return db.scalar(sql).toInt() > 0;
}

db::DbError newerError(int found) {
    return db::DbError(
        QStringLiteral("Veritabanı sürümü bu program sürümünden yeni (veritabanı: %1, program: "
                       "%2). Programın güncel sürümünü kullanınız.")
            .arg(found)
            .arg(latestSchemaVersion()));
}

} // namespace

int latestSchemaVersion() {
    return siteMigrations().back().version;
}

int schemaVersion(db::Database& db) {
    // A missing table and an empty table both give version 0.
    if (!hasVersionTable(db)) {
        return 0;
    }
    return db.scalar(QStringLiteral("SELECT COALESCE(MAX(version), 0) FROM trelvanto_schema"))
        .toInt();
}

void migrate(db::Database& db) {
    {
        // The version table is created first, under the lock and in its own transaction, so
        // schemaVersion below can read it.
        db::Transaction t(db);
        lockForMigration(db);
        if (!hasVersionTable(db)) {
            db.execScript(QStringLiteral("CREATE TABLE trelvanto_schema ("
                                         "version INTEGER NOT NULL PRIMARY KEY, "
                                         "name VARCHAR(100), "
                                         "applied_at TIMESTAMP NOT NULL DEFAULT ({NOW}))"));
        }
        t.commit();
    }
    const int found = schemaVersion(db);
    // Checked before any step is applied, so a newer database is left unchanged.
    if (found > latestSchemaVersion()) {
        throw newerError(found);
    }
    bool applied = false;
    for (const Migration& m : siteMigrations()) {
        if (m.version <= found) {
            continue;
        }
        db::Transaction t(db);
        lockForMigration(db);
        if (schemaVersion(db) >= m.version) {
            continue; // applied earlier, or meanwhile by another migrator
        }
        // The migration and its version row commit together; if apply throws, commit is never
        // reached for either.
        m.apply(db);
        db.exec(QStringLiteral("INSERT INTO trelvanto_schema (version, name, applied_at) "
                               "VALUES (:VERSION, :NAME, ") +
                    db.dialect().now() + u')',
                {{QStringLiteral("VERSION"), m.version},
                 {QStringLiteral("NAME"), QString::fromUtf8(m.name)}});
        t.commit();
        applied = true;
    }
    // The row policies follow the code, not a version: renewed after any migration, when the
    // functions and tables they name exist.
    if (applied && db.backend() == db::Backend::PostgreSQL) {
        db::Transaction t(db);
        lockForMigration(db);
        applyRowSecurity(db);
        t.commit();
    }
}

void checkSchema(db::Database& db) {
    const int found = schemaVersion(db);
    const int expected = latestSchemaVersion();
    // Tested in order: exact match passes, then newer, then no site (version 0), otherwise older;
    // each case has its own message.
    if (found == expected) {
        return;
    }
    if (found > expected) {
        throw newerError(found);
    }
    if (found == 0) {
        throw db::DbError(QStringLiteral("Veritabanında site kurulu değil. Yönetici siteyi "
                                         "'trelvanto-admin init' ile kurmalıdır."));
    }
    throw db::DbError(QStringLiteral("Veritabanı sürümü bu program sürümünden eski (veritabanı: "
                                     "%1, program: %2). Yönetici 'trelvanto-admin migrate' ile "
                                     "veritabanını güncellemelidir.")
                          .arg(found)
                          .arg(expected));
}

} // namespace trelvanto::site
