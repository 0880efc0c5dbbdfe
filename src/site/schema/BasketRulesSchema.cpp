// Version 11: the site's switch for the quantity rules on basket lines. With SEPET_KURAL_DENETIM
// 'E' (the default) a basket line whose quantity is not a multiple of the product's minimum, or
// whose product has a list price of 0, is marked in the basket and kept out of an order until it
// is fixed; 'H' keeps the basket as it was before (no marker, no refusal).
#include "db/Database.h"
#include "site/schema/Migrations.h"

namespace trelvanto::site {

Migration basketRulesMigration() {
    return {11, "sepet miktar kuralları", [](db::Database& db) {
                db.exec(QStringLiteral("ALTER TABLE TB_AYARLAR ADD COLUMN SEPET_KURAL_DENETIM "
                                       "VARCHAR(1) DEFAULT 'E'"));
            }};
}

} // namespace trelvanto::site
