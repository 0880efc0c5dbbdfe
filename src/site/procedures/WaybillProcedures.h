#pragma once
// Procedures of the office's order-balance work. Every value is bound; results have the same
// columns (names as written here), value types and row order on SQLite and PostgreSQL.
//
// ap_SiparisBakiyeIslemleri (): the open balance requests (TB_SIPARISBAKIYEISLEM durum 'A'),
//   oldest first. Columns inc_key_no, cari_kod, cari_isim, islem_tarih, stok_kodu, stok_adi,
//   siparis_no, kalan_miktar, islem, islem_adi (the operation as shown: "Sevk Et", "İptal Et"),
//   ACIKLAMA.
// ap_PlsSiparisBakiye (PLASIYERKODU, SUBEKODU): the open balances of the ERP customer-order lines
//   of the representative's customers (TB_CARISABIT.PLASIYER_KODU; NULL or "" every customer),
//   of branch SUBEKODU (NULL every branch). By customer, order and line. Columns PLASIYER_KODU,
//   CARI_KOD, CARI_ISIM, IL, ILCE, FISNO, TARIH, STOK_KODU, STOK_ADI, URETICI_KODU, MARKA,
//   STOK_BAKIYE, miktar, TESLIMMIK, KALANMIK, kalantutar (KALANMIK × net price, to the kuruş).
// ap_StokMusteriSiparis (STOKKODU, SUBEKODU): the open balances of one product's ERP
//   customer-order lines over every customer, of branch SUBEKODU (NULL every branch). By date,
//   order and line. Columns TARIH, FISNO, STOK_KODU, CARI_KOD, CARI_ISIM, miktar, TESLIMMIK,
//   KALANMIK.
#include "db/Procedures.h"

namespace trelvanto::site {

void addWaybillProcedures(db::ProcedureRegistry& registry);

} // namespace trelvanto::site
