#pragma once
// Procedures of order placement. Every value is bound; the same results on SQLite and PostgreSQL.
//
// ap_SiparisKaydetDepo (CARIKOD, PLASIYERMI, PLASIYERKODU, TERMINALNO, TUMU, SIPARISNOT,
//   SEVKTIPI, SEVKFIRMA, GONDERENID, NAKLIYE, SUBEKODU, DEPOKODU): the TICKED lines of the scope
//   (the whole basket of CARIKOD when TUMU is true, else the user's own lines) become one
//   tb_siparis row with one tb_siparisdetay line each, priced as ap_Sepet prices them, and
//   leave tb_sepet; all in one transaction. Each line keeps the list price (liste_fiat), the
//   net unit price the customer saw (netfiyat) and its price form (pricing::lineForm:
//   brutfiyat and isk1..isk6, whose cascade as the ERP works it out is netfiyat exactly); the
//   header's brut_toplam, iskonto, kdv and genel_toplam are ap_Sepet's totals of those lines. The
//   order number comes from the identity column. The lines are locked first: a line added or ticked
//   while the order is written is neither ordered nor removed. New orders carry 'H' in onaylanmis,
//   muhasebe_onay and kilitli. Out SIPARISNO = the new order's number, 0 (and nothing written) when
//   no line is ticked.
// ap_OdemeyeYonlendir (CARIKOD, TUTAR, NAKLIYE, PLASIYERMI): one row YONLENDIR (1/0), TUTAR:
//   a customer (PLASIYERMI false) marked for payment in advance (TB_CARISABIT.PESIN_ODEME 1)
//   pays a positive TUTAR online first; representatives are never redirected.
// ap_OdemeIstekKaydet (the parameters of ap_SiparisKaydetDepo and TUTAR): records a payment
//   request (TB_ODEMEISTEK, state 'B') carrying the ticked lines of the scope as they are now
//   (TB_ODEMEISTEKDETAY); the basket is not changed. Out ODEMENO.
// ap_IadeIstekKaydet (CARIKOD, ROLE, KULLID, KULLISIM, PLASIYERMI): records a return request
//   (TB_IADEISTEK). Out IADENO.
// ap_CariSepetSevkTipiGetir (CARIKOD, TIP): the shipping methods offered to a representative
//   (TIP true) or a customer, by SIRA: SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY.
#include "db/Procedures.h"

namespace trelvanto::site {

void addPlacementProcedures(db::ProcedureRegistry& registry);

} // namespace trelvanto::site
