/*
 * Applies the office's state changes to one order row through conditional UPDATEs, reading success
 * from the rows-affected count being exactly 1. Line deletion composes two of them: inside one
 * retried transaction it first takes the queued order's row, then deletes the line and recomputes
 * the totals, committing only when all three steps ran.
 */
#include "orders/OrderStates.h"

#include "db/Database.h"
#include "db/Retry.h"
#include "db/Transaction.h"
#include "orders/OrderTotals.h"

namespace trelvanto::orders {

namespace {
QString str(const char* name) {
    return QString::fromLatin1(name);
}
} // namespace

bool approveAccounting(db::Database& db, int siparisNo, const QString& user) {
    // The 'H' condition makes the approval happen once; a second call matches no row and returns
    // false.
    return db.exec(QStringLiteral("UPDATE tb_siparis SET muhasebe_onay = 'E', onaylayan = "
                                  ":onaylayan WHERE siparis_no = :siparis_no AND "
                                  "muhasebe_onay = 'H'"),
                   {{str("onaylayan"), user}, {str("siparis_no"), siparisNo}}) == 1;
}

bool markOrderDeleted(db::Database& db, int siparisNo, const QString& user) {
    // The current-time expression comes from the database dialect and is spliced into the SQL text
    // rather than bound as a parameter.
    return db.exec(QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'S', onaylayan = "
                                  ":onaylayan, onay_tarih = ") +
                       db.dialect().now() +
                       QStringLiteral(" WHERE siparis_no = :siparis_no AND onaylanmis <> 'E'"),
                   {{str("onaylayan"), user}, {str("siparis_no"), siparisNo}}) == 1;
}

bool holdQueuedOrder(db::Database& db, int siparisNo) {
    // The self-assignment changes no value; the UPDATE serves to hold the row for the open
    // transaction while confirming it is still in state H or X.
    return db.exec(QStringLiteral("UPDATE tb_siparis SET onaylanmis = onaylanmis WHERE "
                                  "siparis_no = :siparis_no AND onaylanmis IN ('H', 'X')"),
                   {{str("siparis_no"), siparisNo}}) == 1;
}

bool deleteOrderLine(db::Database& db, int siparisNo, const QString& cariKodu, int inckeyno) {
    // The whole transaction runs inside the lambda handed to db::withRetry, whose result is
    // returned; each run of the lambda opens its own transaction.
    return db::withRetry(db, [&] {
        db::Transaction transaction(db);
        // When the order has left the queue, this returns false before any delete and without
        // committing.
        if (!holdQueuedOrder(db, siparisNo))
            return false;
        // Filtering on siparis_no as well means an inckeyno that belongs to another order deletes
        // nothing; the totals are then recomputed before the single commit.
        db.exec(QStringLiteral("DELETE FROM tb_siparisdetay WHERE inckeyno = :inckeyno AND "
                               "siparis_no = :siparis_no"),
                {{str("inckeyno"), inckeyno}, {str("siparis_no"), siparisNo}});
        recomputeOrderTotals(db, siparisNo, cariKodu);
        transaction.commit();
        return true;
    });
}

} // namespace trelvanto::orders
