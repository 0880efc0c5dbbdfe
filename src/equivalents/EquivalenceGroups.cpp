/*
 * Assigns equivalence group numbers by writing TB_STOKSABIT.MUADILID for each listed card, and
 * reads the card list through the ap_HizliStok procedure. Both writers run their work through
 * withRetry inside a Transaction, so a conflict with another session re-runs the whole unit.
 * makeEquivalent first takes a PostgreSQL advisory lock held until the transaction ends, then
 * reads MAX+1, then writes. This keeps two sessions from reading the same maximum.
 */
#include "equivalents/EquivalenceGroups.h"

#include "db/Database.h"
#include "db/Retry.h"
#include "db/Transaction.h"

namespace trelvanto::equivalents {

namespace {

// The transaction-scoped lock that makes PostgreSQL allocators of group numbers take turns
// (SQLite's write transaction holds the whole file already).
constexpr qlonglong kGroupNumberLock = 7483917;

// One UPDATE per code; a code that names no card changes nothing and raises no error.
void setGroup(db::Database& db, int group, const QStringList& codes) {
    for (const QString& code : codes) {
        db.exec(QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=:MUID WHERE STOK_KODU =:KOD"),
                {{QStringLiteral("MUID"), group}, {QStringLiteral("KOD"), code}});
    }
}

} // namespace

db::RecordSet hizliStok(db::Database& db, const QString& metin, const QString& marka,
                        const QString& muadilId) {
    return db
        .call(QStringLiteral("ap_HizliStok"), {{QStringLiteral("METIN"), metin},
                                               {QStringLiteral("MARKA"), marka},
                                               {QStringLiteral("MUADILID"), muadilId}})
        .rows;
}

int makeEquivalent(db::Database& db, const QStringList& stokKodlari) {
    if (stokKodlari.isEmpty())
        return 0;
    return db::withRetry(db, [&stokKodlari](db::Database& conn) {
        db::Transaction transaction(conn);
        if (conn.backend() == db::Backend::PostgreSQL) {
            // pg_advisory_xact_lock waits until no other transaction holds the key, and it is
            // released at commit or rollback.
            conn.query(QStringLiteral("SELECT pg_advisory_xact_lock(:KEY)"),
                       {{QStringLiteral("KEY"), kGroupNumberLock}});
        }
        // The new number is the highest existing one plus one: with groups up to 41 it is 42, and
        // with no groups at all it is 1.
        const int group =
            conn.scalar(QStringLiteral("SELECT COALESCE(MAX(MUADILID), 0) + 1 FROM TB_STOKSABIT"))
                .toInt();
        setGroup(conn, group, stokKodlari);
        transaction.commit();
        return group;
    });
}

void removeFromEquivalents(db::Database& db, const QStringList& stokKodlari) {
    if (stokKodlari.isEmpty())
        return;
    db::withRetry(db, [&stokKodlari](db::Database& conn) {
        db::Transaction transaction(conn);
        // Group 0 means no group, so the cards are detached from their group; the other members
        // keep their number.
        setGroup(conn, 0, stokKodlari);
        transaction.commit();
    });
}

} // namespace trelvanto::equivalents
