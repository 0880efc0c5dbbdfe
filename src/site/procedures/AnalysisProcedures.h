#pragma once
// Procedures of the analysis pages and the stock movement windows. Every value is bound; results
// have the same columns (names as written here), value types and row order on SQLite and
// PostgreSQL. "Sales" are the ERP's outgoing movements of sales invoices and waybills (TBLSTHAR,
// STHAR_GCKOD 'C', STHAR_FTIRSIP '1' or '3'); amounts are quantity × net price, to the kuruş.
// "Today" and "this year" are the server's date.
//
// Product rows (ap_AlinanUrunler, ap_CokSatan, ap_BUGUNGIREN, ap_HareketsizStok,
//   ap_FiyatiDegisen) carry the card facts of VW_LISTE: IMG ("1" with a picture), stok_kodu,
//   stok_adi, URETICI_KODU, STOK_DURUM, MARKA, arac_marka, LISTE_FIAT, muadil (other active
//   cards of the equivalence group), muadil_kod (the group key, "" without equivalents).
// ap_AlinanUrunler (CARIKOD): each sales line of the customer, newest first, with STHAR_GCMIK,
//   STHAR_TARIH.
// ap_CokSatan (CARIKOD): the 100 products sold most (quantity, every customer) in the last 365
//   days, most first; TOPLAM_MIKTAR.
// ap_BUGUNGIREN (CARIKOD, ILK, SON): the products received (purchase invoices, 'G') between the
//   two dates, both included; BAKIYE (main store), GIRIS_MIKTAR. By product code.
// ap_HareketsizStok (CARIKOD, DAY): products in stock (main store) with no sale in the last DAY
//   days (none at all counts too); STOK_BAKIYE, SON_SATIS (the last sale's date or NULL).
// ap_FiyatiDegisen (CARIKOD, DAY): products whose list price changed in the last DAY days; FIAT1
//   the price before the latest change, DEGISIM_TARIHI its date. Latest change first.
// ap_CariMarkaAnaliz (CARIKOD, STARTMONTH, ENDMONTH): the customer's sales of this year's months
//   STARTMONTH..ENDMONTH by brand: MARKA, SATIS_TUTARI; largest first.
// ap_CariMarkaAnalizDetay (same): MARKA, STOK_KODU, STOK_ADI, TOPLAM_MIKTAR by brand, product.
// ap_PlsMarkaAnaliz (PLASIYERKODU, STARTMONTH, ENDMONTH): as ap_CariMarkaAnaliz over the sales of
//   the representative's customers (TB_CARISABIT.PLASIYER_KODU); NULL/"": every customer.
// ap_SiparisAnaliz (PLASIYERKODU, BASLANGIC, BITIS): the site orders (tb_siparis) dated between
//   the two days, of the representative's customers (NULL: all): KOD1 (region), siparis_no,
//   PLSKODU, cari_kodu, CARI_ISIM, tarih, SEVKTIPI, SEVKFIRMA, entegre_no, onaylanmis,
//   plasiyermi, plasiyer_kodu, genel_toplam, siparis_not, siparis_yanit. Newest first.
// ap_SiparisAnalizDetay (same): the lines of those orders: siparis_no, stok_kodu, stok_adi,
//   cari_kodu, miktar, STOK_DURUM, isk1..isk6, KAYIT_ID, GONDEREN_ID, net_fiat, nettutar,
//   kdvnettutar.
// ap_PlasiyerPrim (PLASIYERKODU, BASLAMA, BITIS): the premium of the representative (NULL or
//   absent: every representative) on the days BASLAMA..BITIS (see the premium rule below):
//   TIPI, BELGE_NO, TARIH, VADE_TARIHI, CARI_KOD, CARI_ISIM, ACIKLAMA, TUTAR, PRIM,
//   HAREKET_TURU ("B" invoice, else the collection's movement code), PLASIYER_KODU.
// ap_CekSenet (CARIKOD): the customer's cheques and notes not yet collected (DURUM <> 'T'), by
//   due date: EVRAK_TIPI, EVRAK_NO, VADE_TARIHI, ASIL_BORCLU, TUTAR, BANKA, CIRO_TARIHI,
//   CIRO_EDILEN, SERI_NO.
// ap_Puan (CARIKOD): the customer's points, newest first: TARIH, BELGE_NO, ACIKLAMA, PUAN.
// ap_SevkeHazirStok (): open lines of ERP customer orders (kind '6', outgoing, open, more ordered
//   than delivered) whose remainder the main store can ship now; ap_SevkEdilemeyenStok (): those
//   it cannot, with stok_satsipmik (open supplier order quantity). Columns BOLGE_KODU,
//   PLASIYER_KODU, cari_kod, CARI_ISIM, fisno, TARIH, STOK_KODU, STOK_ADI, URETICI_KODU, MARKA,
//   GRUP_KODU, KOD_1, KOD_2, KOD_3, DURUMU, BAKIYE, STHAR_GCMIK, TESLIMMIK, KALANMIK,
//   KALAN_TUTAR, stok_satsipmik. By customer, order, line.
// ap_GetCariStokHareket (STOKKODU, CARIKOD, YIL, PLASIYERKODU) and ap_GetStokHareket (STOKKODU,
//   SUBEKODU, YIL, PLASIYERKODU): the ERP stock movements (TBLSTHAR) of the product in the year
//   whose TB_STOKTABLO.SIRKET is YIL, of the customer account / of every account (SUBEKODU 0:
//   every branch). With a PLASIYERKODU only that representative's movements and goods received
//   show. Oldest first. Columns STHAR_TARIH, FISNO, STHAR_HTUR, STHAR_GCKOD, STHAR_NF, KDVLI,
//   STHAR_DOVTIP, STHAR_DOVFIAT, SUBE_KODU, DEPO_KODU, CLC_GIRIS_MIK, CLC_CIKIS_MIK, ACIKLAMA
//   (the account's name, else the line's text), tutar, iskonto_yapilmis_tutar, kdv_tutar,
//   STHAR_BF, STHAR_KDV, PLASIYER_KODU, STHAR_ACIKLAMA, IRSALIYE_NO, IRSALIYE_TARIH,
//   STHAR_SATISK1, STHAR_SATISK2, STRA_SATISK3..6, STHAR_MALFISK, STHAR_ODEGUN, S_YEDEK2.
//
// The premium rule: a representative earns "Satis Prim" on each sales invoice of his customers
// (TBLFATUIRS kind '1', PLA_KODU) and "Tahsilat Prim" on each collection from them (TBLCAHAR
// credit movements). The rate of a line is the most specific TB_PRIMORAN row of the type: the
// representative's own for the product's brand, else his own for every brand, else the brand's
// for everyone, else the general rate ('' and ''); no row: 0. An invoice's TUTAR is its net
// amount before VAT, its PRIM the sum of each line's net × rate / 100; a collection's TUTAR is
// the amount collected, its PRIM amount × rate / 100 (brand ''). Each PRIM to the kuruş.
#include "db/Procedures.h"

namespace trelvanto::site {

void addAnalysisProcedures(db::ProcedureRegistry& registry);

} // namespace trelvanto::site
