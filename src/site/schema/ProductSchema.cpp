// Version 9: the address of the maker's OEM price page, which the "Oem Fiyatlar" page shows when
// the site has switched the web OEM prices on (WEBOEM).
#include "db/Database.h"
#include "site/schema/Migrations.h"

namespace trelvanto::site {

Migration productPagesMigration() {
    return {9, "oem fiyat adresi", [](db::Database& db) {
                db.execScript(QStringLiteral(
                    "ALTER TABLE TB_AYARLAR ADD COLUMN OEMFIYAT_ADRES VARCHAR(300)"));
            }};
}

} // namespace trelvanto::site
