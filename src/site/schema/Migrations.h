#pragma once
// The numbered migrations that build the site database. Each one runs once, in version order,
// inside its own transaction (see site/SiteSchema.h); a released migration is never edited,
// later changes come as new versions.
#include <QString>
#include <functional>
#include <vector>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::site {

struct Migration {
    int version;
    const char* name;
    std::function<void(db::Database&)> apply;
};

// All migrations, versions 1..N without gaps, in order.
const std::vector<Migration>& siteMigrations();

// One migration per subsystem; each file holds the tables and views of its subsystem.
Migration shellSettingsMigration(); // 1: settings, branches, users, rights, presence
Migration erpTablesMigration();     // 2: the ERP company tables the client reads and writes
Migration catalogueMigration();     // 3: stock cards, prices, groups, search log, stock views
Migration basketOrdersMigration();  // 4: basket, orders, follow list, balance operations
Migration accountsMigration();      // 5: collections, visits, e-documents, POS, customer views
Migration contentMigration();       // 6: banners, announcements, requests, payment systems
Migration siteFunctionsMigration(); // 7: the af_ functions (PostgreSQL; SQLite registers them)
Migration searchIndexMigration();   // 8: change tracking for the clients' catalogue index
Migration productPagesMigration();  // 9: the OEM price page's address
Migration passwordFormsMigration(); // 10: room for the salted password form
Migration basketRulesMigration();   // 11: the switch of the basket's quantity rules
Migration clientAccessMigration();  // 12: checks that need a secret, run as the owner (PostgreSQL)
Migration rowSecurityMigration();   // 13: each connection's identity, rows by account (PostgreSQL)
Migration movementSummaryMigration(); // 14: stock movements without accounts, customer accounts

// SQL text pieces shared by the schema files. They build text from fixed expressions only.
namespace sql {

// The per-user column settings of the result grid (kl_...): the 34 the settings dialog writes
// plus kl_TedarikciDurum, as column definitions, each followed by a comma and a line break.
// Shared by TB_CARISABIT and tb_plasiyer.
QString columnSettingColumns();

// An amount as text with exactly two decimals ("-1234.50"), the same on both servers.
// amountExpr must be a plain column or alias: it is repeated in the result.
QString amountText(const QString& amountExpr);

// Balance of a stock code (stockExpr) in the warehouse shown in stock column `column` (1..4,
// TB_DEPO.STOK_SIRA): incoming minus outgoing of TBLSTOKPH; 0 when nothing is recorded.
QString warehouseBalance(const QString& stockExpr, int column);

// The stock state code ("1VAR", "2KRT", "3YOL", "5YOK" or the card's fixed DURUM_KODU such as
// "3ARA", "4SU", "3MAL") of the TB_STOKSABIT row `card` for the given balance expression.
QString stockState(const QString& card, const QString& balanceExpr);

} // namespace sql

} // namespace trelvanto::site
