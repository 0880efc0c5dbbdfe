#pragma once
// Procedures of the equivalence groups. Every value is bound; results have the same columns,
// value types and row order on SQLite and PostgreSQL.
//
// ap_MuadilStok (CARIKOD, MUADILID, ISPLASIYER): the active products of the equivalence group
//   MUADILID, priced for the customer CARIKOD exactly as ap_Liste prices them, by stock code.
//   A key that is not a group number (empty, 0, text) lists nothing. Columns, in this order:
//   IMG int 1 with a picture; STOK_KODU, STOK_ADI, MARKA, URETICI_KODU text; br1_payda,
//   br2_payda int (minimum order and box quantity, rounded up); STOKICON text (as ap_Liste);
//   STOK_DURUM, STOK_DURUM1, STOK_DURUM2 text (states of warehouses 1..3); STOK_BAKIYE,
//   STOK_BAKIYE1, STOK_BAKIYE2 double; NETMALIYET, KDVNETMALIYET double.
// ap_HizliStok (METIN, MARKA, MUADILID): the active stock cards for the equivalence
//   maintenance, matched like ap_Liste matches METIN, MARKA and MUADIL (a MUADILID that is not a
//   group number finds nothing; empty criteria list every active card), by stock code. Columns:
//   IMG int; STOK_KODU, STOK_ADI, URETICI_KODU text; STOK_BAKIYE double (main store); SATIS1
//   double (list price 1); MUADIL_KOD int (the group, 0 none); MARKA, GRUP_KODU, KOD_1 .. KOD_5
//   text; KULL1S .. KULL8S text (the card's extra fields, TBLSTSABITEK).
#include "db/Procedures.h"

namespace trelvanto::site {

void addEquivalentProcedures(db::ProcedureRegistry& registry);

} // namespace trelvanto::site
