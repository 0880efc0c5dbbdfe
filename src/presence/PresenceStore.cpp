/*
 * Keeps the rows of TB_ONLINEKULLANICI and checks sign-in tokens over one connection that is
 * opened again when missing. Each statement runs through withConnection, which repeats it once on
 * a fresh connection after a lost connection, but only outside a transaction that begin, commit
 * and rollback mark; inside one the error goes to the caller. With retry, open looks for a row an
 * earlier failed try left before inserting, so a repeat does not write the row twice.
 */
#include "presence/PresenceStore.h"

#include "db/Database.h"
#include "db/DbError.h"

namespace trelvanto::presence {

PresenceStore::PresenceStore(db::ConnectionSettings settings)
    : settings_(std::move(settings)), db_(db::Database::open(settings_)) {}

PresenceStore::~PresenceStore() = default;

// Runs work on the connection; when the connection turns out to be lost, opens it again and
// runs work once more.
template <class Work> auto PresenceStore::withConnection(Work work) {
    if (!db_) {
        db_ = db::Database::open(settings_);
    }
    try {
        return work(*db_);
    } catch (const db::DbError& error) {
        // Inside a transaction a fresh connection would not hold the transaction's earlier
        // statements, so the error goes to the caller instead of a retry.
        if (!error.connectionLost() || inTransaction_) {
            throw;
        }
    }
    // The second try's errors are not caught.
    db_.reset();
    db_ = db::Database::open(settings_);
    return work(*db_);
}

void PresenceStore::begin() {
    if (!db_)
        db_ = db::Database::open(settings_);
    db_->begin();
    inTransaction_ = true;
}

void PresenceStore::commit() {
    // Cleared before commit so that a throwing commit still leaves the store outside the
    // transaction.
    inTransaction_ = false;
    db_->commit();
}

void PresenceStore::rollback() {
    inTransaction_ = false;
    if (!db_)
        return;
    try {
        db_->rollback();
    } catch (const db::DbError&) {
        db_.reset(); // the connection is gone or unusable: the next call opens a new one
    }
}

// Removes every row of the table, whoever wrote it.
void PresenceStore::clearAll() {
    withConnection(
        [](db::Database& db) { return db.exec(QStringLiteral("DELETE FROM TB_ONLINEKULLANICI")); });
}

qint64 PresenceStore::open(const Identity& identity, const QString& address, const QDateTime& at,
                           bool retry) {
    const db::Params values{{"KOD", identity.code},          {"UTERM", identity.terminal},
                            {"UVERSIYON", identity.version}, {"UIP", address},
                            {"ADI", identity.line},          {"ZAMAN", at}};
    bool lookFirst = retry;
    return withConnection([&](db::Database& db) {
        if (lookFirst) {
            const QVariant written = db.scalar(
                QStringLiteral("SELECT INCKEYNO FROM TB_ONLINEKULLANICI WHERE KULLANICI_KODU = "
                               ":KOD AND UTERM = :UTERM AND UIP = :UIP AND UYGULAMA_ADI = :ADI "
                               "AND UTIME = :ZAMAN ORDER BY INCKEYNO LIMIT 1"),
                values);
            // The look matches code, terminal, address, line and time together; the lowest
            // INCKEYNO wins, and no row found falls through to the insert.
            if (written.isValid() && !written.isNull()) {
                return written.toLongLong();
            }
        }
        lookFirst = true; // should this insert's answer be lost, the next try looks for it
        // SON_ZAMAN starts equal to UTIME (both :ZAMAN); RETURNING gives the new INCKEYNO as the
        // scalar.
        return db
            .scalar(QStringLiteral("INSERT INTO TB_ONLINEKULLANICI (KULLANICI_KODU, UTERM, "
                                   "UVERSIYON, UIP, UYGULAMA_ADI, UTIME, SON_ZAMAN) VALUES "
                                   "(:KOD, :UTERM, :UVERSIYON, :UIP, :ADI, :ZAMAN, :ZAMAN) "
                                   "RETURNING INCKEYNO"),
                    values)
            .toLongLong();
    });
}

// UIP and UTIME stay as they were; only the identity columns and SON_ZAMAN change.
void PresenceStore::reidentify(qint64 id, const Identity& identity, const QDateTime& at) {
    withConnection([&](db::Database& db) {
        return db.exec(QStringLiteral("UPDATE TB_ONLINEKULLANICI SET KULLANICI_KODU = :KOD, "
                                      "UTERM = :UTERM, UVERSIYON = :UVERSIYON, UYGULAMA_ADI = "
                                      ":ADI, SON_ZAMAN = :ZAMAN WHERE INCKEYNO = :ID"),
                       {{"KOD", identity.code},
                        {"UTERM", identity.terminal},
                        {"UVERSIYON", identity.version},
                        {"ADI", identity.line},
                        {"ZAMAN", at},
                        {"ID", id}});
    });
}

bool PresenceStore::tokenIssued(const Identity& identity) {
    if (identity.token.isEmpty())
        return false;
    // The sign-in's code, or another account of the same customer (the same non-empty AYNICARI):
    // a customer acting for one of his linked accounts announces that account's code.
    return withConnection([&](db::Database& db) {
        // Counts TB_OTURUMANAHTAR rows with this token and terminal; e.g. a token issued to code
        // A, where A and B both have AYNICARI X, accepts an identity announcing B.
        return db.scalar(QStringLiteral(
                             "SELECT COUNT(*) FROM TB_OTURUMANAHTAR t WHERE t.ANAHTAR = :ANAHTAR "
                             "AND t.TERMINAL = :UTERM AND (t.KOD = :KOD OR EXISTS (SELECT 1 "
                             "FROM TB_CARISABIT a INNER JOIN TB_CARISABIT b ON b.AYNICARI = "
                             "a.AYNICARI WHERE a.CARI_KOD = t.KOD AND b.CARI_KOD = :KOD AND "
                             "COALESCE(a.AYNICARI, '') <> ''))"),
                         {{"ANAHTAR", identity.token},
                          {"UTERM", identity.terminal},
                          {"KOD", identity.code}})
                   .toInt() > 0;
    });
}

void PresenceStore::touch(qint64 id, const QDateTime& at) {
    withConnection([&](db::Database& db) {
        return db.exec(QStringLiteral("UPDATE TB_ONLINEKULLANICI SET SON_ZAMAN = :ZAMAN WHERE "
                                      "INCKEYNO = :ID"),
                       {{"ZAMAN", at}, {"ID", id}});
    });
}

void PresenceStore::close(qint64 id) {
    withConnection([&](db::Database& db) {
        return db.exec(QStringLiteral("DELETE FROM TB_ONLINEKULLANICI WHERE INCKEYNO = :ID"),
                       {{"ID", id}});
    });
}

} // namespace trelvanto::presence
