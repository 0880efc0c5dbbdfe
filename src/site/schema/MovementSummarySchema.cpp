// Version 14: the stock movements without their accounts, and whose account is a customer's.
//
// The site-wide pages (best sellers, today's arrivals, idle stock) count every account's
// movements. VW_STOK_HAREKET_OZET gives them the quantities per product, day, direction and
// document kind, with no account and no price. On PostgreSQL it reads with its owner's rights,
// so it counts every movement while a workstation reads the movements themselves (TBLSTHAR)
// only within its accounts; site_customer_account() tells the row policy which movements are a
// customer's (the rest, purchases from suppliers and movements of no account, every sign-in
// reads).
#include "db/Database.h"
#include "site/schema/ClientAccess.h"
#include "site/schema/Migrations.h"

namespace trelvanto::site {

namespace {

const char* const kView = R"sql(
CREATE VIEW VW_STOK_HAREKET_OZET AS
SELECT STOK_KODU, STHAR_TARIH, STHAR_GCKOD, STHAR_FTIRSIP, SUM(STHAR_GCMIK) AS MIKTAR
  FROM TBLSTHAR
 GROUP BY STOK_KODU, STHAR_TARIH, STHAR_GCKOD, STHAR_FTIRSIP;
)sql";

// Whether an account is one of the site's customers (has a customer card); the caller learns
// nothing else about the card, which its own row policy may hide from it.
const char* const kFunctions = R"sql(
CREATE OR REPLACE FUNCTION site_customer_account(p_account text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = {PATH} AS $f$
    SELECT EXISTS (SELECT 1 FROM tb_carisabit c WHERE c.cari_kod = p_account)
$f$;
REVOKE ALL ON FUNCTION site_customer_account(text) FROM PUBLIC;
)sql";

} // namespace

Migration movementSummaryMigration() {
    return {14, "stok hareket özeti", [](db::Database& db) {
                db.execScript(QString::fromUtf8(kView));
                if (db.backend() != db::Backend::PostgreSQL)
                    return;
                db.execScript(QString::fromUtf8(kFunctions)
                                  .replace(QLatin1String("{PATH}"), ownerSearchPath(db)));
            }};
}

} // namespace trelvanto::site
