#pragma once
// The site's scalar functions, the same on SQLite and PostgreSQL:
//
//  af_EngChange(x, ignored)      searchFold of x as text (common/TurkishText.h); NULL gives NULL.
//                                Numbers and dates are folded as their text.
//  af_YaslandirmaToplami(cari_kod, bakiye, vade_gun, ust_gun)
//                                the overdue part of a customer's balance (rule below).
//  af_EBelge(fatirs_no, cari_kod) 1 when an e-document (TB_EBELGE) exists for that invoice
//                                of that customer, else 0.
//
// Overdue rule of af_YaslandirmaToplami. Credits settle the oldest debits first, so what stays
// open of a balance B > 0 are the newest debit movements (TBLCAHAR.BORC > 0, newest TARIH
// first, then the newest row): each takes min(its debit, what is left of B) until B is used up.
// Only movements dated within ust_gun days before today are looked at one by one; an open
// movement is overdue when its due date (VADE_TARIHI, or TARIH when it has none) lies more
// than vade_gun days before today. The part of B that the movements of the window do not
// cover is older than ust_gun days and counts as overdue entirely. B <= 0 (or NULL) gives 0.
// B is taken as given (the caller passes the balance it shows), not recomputed.
#include <QStringList>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::site {

// SQLite: registers the three functions into this connection; run it on every connection that
// opens a site. PostgreSQL: does nothing (the functions live in the database, see
// postgresSiteFunctions). Throws db::DbError when SQLite refuses a registration.
void registerSiteFunctions(db::Database& db);

// The CREATE OR REPLACE FUNCTION statements that define the functions on PostgreSQL; applied
// by the site's functions migration.
QStringList postgresSiteFunctions();

} // namespace trelvanto::site
