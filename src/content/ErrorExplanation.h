#pragma once
// The explanation of a failed transfer in the order approval list ("Hata  Göster"): an order
// whose ONAYLANMIS is "X" shows its HATAACK, and "Tekrar Dene" puts it back to waiting ("H").
#include "db/RecordSet.h"

namespace trelvanto::db {
class Database;
}

namespace trelvanto::content {

// True when the row is an order whose transfer failed (ONAYLANMIS "X").
bool canExplain(const db::Row& row);

// "Tekrar Dene": ONAYLANMIS back to "H" for the order, only while it is still "X" (an order
// another office user has already retried keeps its state). True when the order was put back.
// Throws db::DbError.
bool TekrarDene(db::Database& site, int siparisNo);

} // namespace trelvanto::content
