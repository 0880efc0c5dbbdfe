#pragma once
// The equivalents of a product (one equivalence group, TB_STOKSABIT.MUADILID) as the equivalents
// dialog shows them, and the dialog's add path into the basket. GUI thread (the site
// connection's thread); database errors propagate as db::DbError.
#include "db/RecordSet.h"

#include <QString>

namespace trelvanto {
class Interaction;
}
namespace trelvanto::db {
class Database;
}
namespace trelvanto::shell {
class TProgramUser;
}

namespace trelvanto::equivalents {

// ap_MuadilStok: the group's products priced for `cariKodu` (columns in
// site/procedures/EquivalentProcedures.h); a key that names no group gives no rows.
db::RecordSet equivalentStocks(db::Database& db, const QString& cariKodu, const QString& muadilId,
                               bool isPlasiyer);

// The equivalents of one product that the main store has in stock (STOK_BAKIYE above 0), the
// product itself left out, priced for `cariKodu`; no rows when the product is in no group.
db::RecordSet inStockEquivalents(db::Database& db, const QString& stokKodu, const QString& cariKodu,
                                 bool isPlasiyer);

// The multiple check of the dialog: the quantity rounded up must be a whole multiple of the
// minimum rounded up. A minimum of 0 or less (or none) never refuses.
bool isMultipleOfMinimum(double quantity, double minimum);

enum class AddEnd {
    NotMultiple, // "Sipariş miktarı minimum adedin katları olmak zorunda" shown, nothing written
    BelowOne,    // a quantity below 1: nothing written, no message
    Inserted,    // a new basket line
    Updated,     // the customer's line of that product now holds this quantity
};

// The add button of a row: the multiple check (caution), the quantity check, then the line of
// `stokKodu` for the customer acted for is written through the basket's insert-or-update
// (one line per customer and product): a new line takes the quantity with no discount, note or
// special price; a line that is there takes the quantity in place of its own and keeps its
// discount, note and special price; both pass to `user` as the writer.
AddEnd addToBasket(db::Database& db, const shell::TProgramUser& user, Interaction& interaction,
                   const QString& stokKodu, int miktar, int minSiparis);

} // namespace trelvanto::equivalents
