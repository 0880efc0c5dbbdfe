#pragma once
// Procedures of the catalogue search. Every value is bound; every result has the same column
// names, order, value types and row order on SQLite and PostgreSQL.
//
// ap_Liste / ap_ListeNew (METIN, MARKA, CARIKOD, ANAGRUP, ALTGRUP1, ALTGRUP2, ARACMARKA,
// ARACMODEL, MUADIL, TAMAMLAYICI, STOKDURUM, KMP, YENI, ISPLASIYER): the active products that
// match (see CatalogueMatcher.h), ordered by stock code, priced for the customer CARIKOD (see
// CatalogueProceduresPricing.h). Columns, in this order (ap_ListeNew adds STOK_IMG, the bytes of
// the product's first picture or NULL, right after IMG):
//   IMG int 1 with a picture, else 0      stok_kodu, stok_adi, uretici_kodu text
//   STOKNOT int 1 with a stock note       ORJINAL_KOD text (the manufacturer code again)
//   Marka, ACIKLAMA, ACIKLAMA1, ACIKLAMA2 text
//   STOKICON text: "1" bought this year, "2" last year (the customer's sales invoice or waybill
//            lines in TBLSTHAR), "3" in the customer's basket (tb_sepet), combined in that
//            order ("13", "123"), "" for none
//   arac_marka text
//   muadil int: 1 other active cards share the equivalence group and one of them has stock in
//            the main store; 2 they do, none has; 0 no other card in the group
//   muadil_kod text: the group key ("" when muadil is 0)
//   tamamlayici int 1 in a complementary group     KMP_ACIKLAMA int 1 in a campaign
//   olcu_br1 text, br1_payda, br2_payda double
//   stok_durum, stok_durum1, stok_durum2, stok_durum3 text: state codes of warehouses 1..4
//            ("1VAR", "2KRT", "3YOL", "3ARA", "3MAL", "4SU", "5YOK")
//   TSTOKDURUM int 1 in the factory's stock
//   GIRISMIK, CIKISMIK double: quantities in and out over every warehouse
//   stok_bakiye, stok_bakiye1, stok_bakiye2, stok_bakiye3 double: balances of warehouses 1..4
//   KAMPANYA int 1 net-price campaign, 2 percent campaign, 0 none
//   KAMPANYA_FIYATI double: the campaign's net price for this customer, NULL without campaign
//   DOV_FIAT double, DOVIZ_ACIKLAMA text ("" for lira products)
//   LISTE_FIAT double                      STOKPUAN, STOKPUANDEGER double
//   oran1, oran2, oran3, oran4, ORAN5, ORAN6, ORAN7 double: the customer's discount rates
//   netmaliyet, KDVNETMALIYET, sizin_fiat, ISKFIAT double
//   raf_kodu text                          RENK1 int 0..3 (row colour)
//   KDV_ORANI double
//
// ap_AnaKategori: KATEGORI_KODU, ACIKLAMA of the main categories, by code.
// ap_AltKategori (KOD, a LIKE pattern such as "10%"): the sub-categories whose code matches.
// ap_AltKategori2: KATEGORI_KODU, ACIKLAMA of the second sub-group list.
// ap_Marka: MARKA, every brand a stock card carries, sorted.
// ap_AracMarka: ARAC_MARKA, every vehicle make, sorted.
// ap_AracModel (MARKA): ARAC_MODEL of that make, sorted.
// ap_AramaSorgulama (PLAKODU, BASTARIH, BITTARIH): the search log of the days from BASTARIH to
//   BITTARIH (both included): KULLID, cari_isim, ZAMANI, KISIT1, SONUC, TERMINALNO, AKTIFSURE,
//   newest first. With PLAKODU (not null, not empty) only the searches of that representative and
//   of the customers it serves.
// ap_TedarikciStokAciklama (STOKKODU, PLASIYERMI): ACIKLAMA, the factory-stock text; for a
//   representative followed by a line with the time it was last updated. No row when the
//   factory's state of the product is not known.
// ap_GetStokBilgi (STOKKODU): BILGI, the stock note of TB_STOKSABIT; no row when there is none.
#include "db/Procedures.h"

namespace trelvanto::site {

void addCatalogueProcedures(db::ProcedureRegistry& registry);

} // namespace trelvanto::site
