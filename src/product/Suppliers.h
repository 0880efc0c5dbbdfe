#pragma once
// The supplier list TfrmTedarikci ("Tedarikçi Listesi"): every brand of the product list, and
// the jump to the first brand that starts with a typed key.
#include <QChar>
#include <QStringList>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::product {

// "SELECT MARKA FROM VW_LISTE" restricted to non-empty brands, one row per brand, by brand.
// Throws db::DbError.
QStringList supplierBrands(db::Database& db);

// The character a released key stands for, as the key code gives it: the letters A..Z (always
// capitals) and the digits; null for every other key, so a brand starting with Ş, Ç, Ö, Ü, İ or
// Ğ cannot be reached by typing. `qtKey` is a Qt::Key value.
QChar keyCodeCharacter(int qtKey);

// The index of the first brand that starts with `key` (exactly, as typed); -1 when none does
// or the key is null.
int firstBrandStartingWith(const QStringList& brands, QChar key);

} // namespace trelvanto::product
