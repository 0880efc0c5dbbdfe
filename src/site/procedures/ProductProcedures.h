#pragma once
// Procedures of the product pages: OEM numbers, catalogue files and the critical stock report.
// Every value is bound; results have the same columns (names as written here), value types and
// row order on SQLite and PostgreSQL.
//
// ap_GetStokOEM (STOKKODU): the OEM numbers of one stock, by OEM code. The code may come in the
//   ERP's legacy spelling (ToLegacyTurkish) or as stored. Column BILGI: the OEM code, then
//   " - " and the OEM name, then " / " and the vehicle, each part only when it is set.
// ap_KatalogListesi: the active catalogue files (TB_KATALOG.AKTIF = 1) by SIRA, then name.
//   Columns katalogisim, katalogadres.
// ap_KritikStok: the ERP stock cards with a minimum quantity (ASGARI_STOK > 0) whose balance over
//   every warehouse (TBLSTOKPH) has fallen to it or below, by stock code. Columns stok_kodu,
//   stok_adi, URETICI_KODU, marka (the card's group code, the brand), KOD_2, KOD_3, GIRIS_MIK,
//   CIKIS_MIK, STOK_BAKIYE, asgari_stok, AZAMI_STOK, STOK_MUSSIPMIK (open customer order
//   quantity not yet delivered), stok_satsipmik (the same for supplier orders), SATIS_FIAT1,
//   SATIS_FIAT2, ALIS_FIAT1, ALIS_FIAT2.
#include "db/Procedures.h"

namespace trelvanto::site {

void addProductProcedures(db::ProcedureRegistry& registry);

} // namespace trelvanto::site
