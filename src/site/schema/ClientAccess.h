#pragma once
// PostgreSQL access of the workstations. A site on PostgreSQL has two roles:
//  * the owner (the login trelvanto-admin runs under) owns the schema and every secret;
//  * the client role, shared by the workstations, reads what the client shows, writes only the
//    tables the client writes and cannot read a password, digest, ERP password or lock hash.
// Checks that need a secret (sign-in, password change, the statement password, order lock and
// unlock, the ERP user) are functions in the site schema that run as the owner
// (SECURITY DEFINER, search_path fixed to the site schema) and return only an answer.
// SQLite has no roles: its file is its boundary, and the same checks run in C++.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::site {

// The secret columns, (table, column) in lower case, that the client role must never read.
const std::vector<std::pair<QString, QString>>& secretColumns();

// The tables (lower case) the client inserts into, updates or deletes from. Every other table
// and view is read-only for the client role; on tables with secret columns the client may read
// and update only the other columns.
const QStringList& clientWrittenTables();

// Creates the login role `role` with `password` unless it exists (an existing role keeps its
// password unless `password` is not empty). The statement carries only the server's SCRAM
// verifier made by libpq, never the password, so no server log can hold it. Needs CREATEROLE.
// Throws db::DbError.
void ensureClientRole(db::Database& owner, const QString& role, const QString& password);

// Grants `role` the client's rights on the site schema of `owner` (its current schema):
// usage of the schema, SELECT on tables and views except secret columns, writes on
// clientWrittenTables() except secret columns (on the sign-in accounts only the kl_ grid
// settings, on orders not the lock), usage of sequences, and execution of the check functions;
// nothing at all on the presence tokens (TB_OTURUMANAHTAR) and the connections' identities.
// Starts from no rights each time, so it is run again after every migration (trelvanto-admin
// migrate does); it also renews the row-level security (applyRowSecurity) and makes the owner a
// member of `role` where it is not a superuser, so that the policy functions, which run as the
// owner, can read the start time of the caller's server process. PostgreSQL only.
void grantClientAccess(db::Database& owner, const QString& role);

// Row-level security of the customer-owned tables (customer cards and terminals, basket, orders
// and their lines, follow list, collections, requests, visits, payments, points, account
// movements, cheques, invoices, the ERP's orders and their lines, the stock movements): a
// connection of the client role sees and writes only the rows of the accounts its sign-in gave
// it (site_visible_accounts(), "*" for all of them), none without a sign-in. The ERP tables the
// office's transfer, waybills and closing write take writes only from a connection signed in as
// an office user, and placed orders and their lines change (approval, correction, transfer) only
// through such a connection. Views over the protected tables read with the reader's rights,
// except the account-free sums of the stock movements (VW_STOK_HAREKET_OZET). The owner is not
// bound. Idempotent; the migration and grantClientAccess run it. PostgreSQL only.
void applyRowSecurity(db::Database& owner);

// Gives `site`, another connection of a signed-in program, the identity of the sign-in that
// issued `token` (the out value OTURUM of ap_LoginKontrol): true when the token is known; an
// unknown token leaves the connection seeing no customer's rows. Always true on SQLite.
// Throws db::DbError.
bool attachSession(db::Database& site, const QString& token);

// The roles other than the owner that the current schema grants USAGE to by name: the client
// roles granted earlier (migrate renews their rights). PostgreSQL only; empty elsewhere.
QStringList clientRolesOf(db::Database& owner);

// Quotes a PostgreSQL identifier ("a""b").
QString quotedIdentifier(const QString& name);

// The fixed search_path of the owner's functions (SECURITY DEFINER): the site schema, then the
// schemas in `also`, then pg_temp last, so that nothing a caller creates can stand in for them.
QString ownerSearchPath(db::Database& db, const QStringList& also = {});

} // namespace trelvanto::site
