#pragma once
// Procedures of the office's order administration. Every value is bound; the same results on
// SQLite and PostgreSQL.
//
// ap_BekleyenSiparis (KILIT): the orders in the office's queue (onaylanmis 'H' waiting or 'X'
//   transfer failed), oldest first, with the approval grid's columns: KILIT_SEBEP, siparis_no,
//   SUBEADI, tarih, SEVKTIPI, SEVKFIRMA, kilitli, cari_kodu, KOSUL_KODU, KALEMADEDI,
//   PLASIYER_KODU, muhasebe_onay, cari_isim, ILCE, IL, genel_toplam, siparis_not, ONAYLANMIS,
//   YETKILI, and KILIT_ACIKLAMA and HATAACK. KILIT 'H' leaves locked orders out; any other value
//   (or none) lists them too. The lock password never leaves the table.
// ap_SiparisDetayKalem (siparis_no): the order's lines by SIRA: inckeyno, SIRA, stok_kodu,
//   stok_adi, sp_not, marka, URETICI_KODU, RAF_KODU, brutfiyat, miktar, genel_isk1..3,
//   isk1..6, netfiyat, nettoplam (netfiyat x miktar), stok_bakiye (balance of the line's
//   warehouse), br1_payda, tutar (brutfiyat x miktar), iskonto_yapilmis_tutar (tutar after the
//   line's six and the order's three general discounts), kdv_tutar (VAT on that), DEPO_KODU,
//   KDV_ORANI.
// ap_GetPlasiyer: the sales representatives' codes, PLASIYER_KODU and PLASIYER_ACIKLAMA, by code.
#include "db/Procedures.h"

namespace trelvanto::site {

void addOrderAdminProcedures(db::ProcedureRegistry& registry);

} // namespace trelvanto::site
