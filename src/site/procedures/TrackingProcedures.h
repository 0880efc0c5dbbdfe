#pragma once
// Procedures of the follow list and of a customer's order lists. Every value is bound; results
// have the same columns (names as written here), value types and row order on SQLite and
// PostgreSQL.
//
// ap_TakipListesi (CARIKOD): the customer's follow list, oldest entry first. Columns INCKEYNO,
//   STOK_KODU, STOK_ADI, MARKA, URETICI_KODU, MIKTAR, STOK_DURUM, onay, KAYIT_ZAMANI. A product
//   whose card is gone still shows, with empty product facts.
// ap_TakipListesiTum (PLASIYERKODU): the follow lists of every customer of the representative
//   (TB_CARISABIT.PLASIYER_KODU); NULL or "" gives every customer's list. By customer, then
//   product. Columns CARI_KODU, CARI_ISIM, STOK_KODU, STOK_ADI, URETICI_KODU, PLASIYER_KODU,
//   KAYIT_ZAMANI, MARKA, STOK_BAKIYE, LISTE_FIAT, MIKTAR.
// ap_Siparis (CARIKOD, ONAY): the customer's orders in the state ONAY ("H" waiting, "E"
//   transferred), newest first. Columns siparis_no, tarih, genel_toplam, siparis_not,
//   entegre_no, onaylayan, aktaran, onay_tarih, siparis_yanit.
// ap_SiparisDetay (CARIKOD, ONAY): the lines of every order ap_Siparis lists with the same
//   values, by order (newest first) and line. Columns siparis_no, sira, stok_kodu, stok_adi,
//   uretici_kodu, KAYIT_ID, GONDEREN_ID, miktar, net_fiat (the unit net price taken at
//   placement), nettutar (miktar × net_fiat), kdvnettutar (miktar × the VAT-inclusive unit
//   price), both to the kuruş as the basket prices them.
// ap_MSiparisBak (CARKODS, ILKTARIH, SONTARIH): the open balances of the customer's ERP order
//   lines (TBLSIPATRA kind '6', outgoing, open, more ordered than delivered) dated within the
//   two dates, both included; a balance whose cancellation is requested and still open
//   (TB_SIPARISBAKIYEISLEM 'IPTAL', 'A') is no longer a balance and is left out. By date, order
//   number and line. Columns FISNO, sthar_tarih, stok_kodu, stok_adi, URETICI_KODU, MARKA,
//   muadil (the number of other active cards of the equivalence group), muadil_kod (the group
//   key, "" when muadil is 0), stok_durum, STOK_BAKIYE, STHAR_GCMIK, TESLIMMIK, KALANMIK,
//   STHAR_NF, NETTUTAR (KALANMIK × STHAR_NF, to the kuruş).
// ap_SiparisToSepet (SIPNO, PLASIYERMI, PLASIYERKODU, TERMINALNO, KAYITID): the lines of order
//   SIPNO go into the basket of the order's customer, written by the given user: plasiyermi,
//   plasiyer_kodu, terminal_no and kayit_id from the parameters, the line's quantity and note,
//   no pocket discount and no special price (today's prices apply). A product in the basket
//   already takes the quantity on top of its own and passes to this writer, exactly as adding
//   it through the add-to-basket entry does; never a second line. One transaction. Out ADET =
//   lines written; an unknown order writes nothing.
#include "db/Procedures.h"

namespace trelvanto::site {

void addTrackingProcedures(db::ProcedureRegistry& registry);

} // namespace trelvanto::site
