#pragma once
// The state changes of an order (tb_siparis) made by the office, each a conditional UPDATE of
// the one order row whose rows-affected count says whether it happened. Together with the
// transfer's claim (OrderTransfer.h) they keep an order consistent with the ERP: a transferred
// order ('E') is never deleted, locked or changed in its lines, and a deleted or locked order is
// never transferred by the list.
#include <QString>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::orders {

// Accounting approval: muhasebe_onay 'H' -> 'E', onaylayan = user. False when it was 'E'.
bool approveAccounting(db::Database& db, int siparisNo, const QString& user);

// Deletion: onaylanmis -> 'S', onaylayan = user, onay_tarih = now, unless the order has been
// transferred ('E'). False when it has (or does not exist).
bool markOrderDeleted(db::Database& db, int siparisNo, const QString& user);

// Inside the caller's open transaction: takes the order row for this transaction when the
// order is still in the office's queue (waiting 'H' or failed 'X'); a transfer that holds the
// row makes this wait for its end. False when the order is transferred, deleted or unknown.
bool holdQueuedOrder(db::Database& db, int siparisNo);

// Deletes one line of a queued order and recomputes the order's totals, in one transaction.
// False (nothing changed) when the order is no longer in the queue.
bool deleteOrderLine(db::Database& db, int siparisNo, const QString& cariKodu, int inckeyno);

// Locking and unlocking compare the lock password on the site: ap_SiparisKilitle and
// ap_SiparisKilitAc (site/procedures/ShellProcedures.h).

} // namespace trelvanto::orders
