#pragma once
// Procedures of the basket (tb_sepet). Every value is bound; results have the same columns,
// value types and row order on SQLite and PostgreSQL.
//
// Scope. A user's own basket is the rows of the customer whose plasiyermi, plasiyer_kodu and
// terminal_no equal the user's; the whole basket is every row of the customer.
//
// ap_Sepet (CARIKOD, PLASIYERMI, PLASIYERKODU, TERMINALNO, TUMU): the lines of the customer's
// basket, of the whole basket when TUMU is true, else of the user's own; oldest line first
// (inckeyno). Columns, in this order:
//   sp_onay int 1 ticked, 0 not         stok_kodu, STOK_ADI text     IMG int 1 with a picture
//   sp_not text                         sepet_kayit text: who wrote the line last (kayit_id)
//   uretici_kodu text                   kayit_zamani date-time       marka text
//   muadil int: the number of other active cards of the product's equivalence group
//   muadil_kod text: the group key ("" when muadil is 0)
//   miktar double
//   stok_durum, stok_durum1, stok_durum2, stok_durum3 text: state codes of warehouses 1..4
//   TSTOKDURUM int 1 in the factory's stock
//   STOK_BAKIYE, STOK_BAKIYE1, STOK_BAKIYE2, STOK_BAKIYE3 double: balances of warehouses 1..4
//   olcu_br1 text   Liste_fiat double   ORAN1 .. ORAN7 double: the customer's discount rates
//   cep_isk, OZELFIYAT double           NETMALIYET, KDVNETMALIYET, NETTOPLAM, KDVLINETTOPLAM
//   double (see linePrice)              raf_kodu text
//   KAMPANYA int 1 net-price campaign, 2 percent campaign, 0 none     RENK1 int 0..3
//   INCKEYNO int the row key            KDV_ORANI double
//   plasiyermi, plasiyer_kodu text, terminal_no int: who wrote the line last
//   BR1_PAYDA double: the product's minimum order quantity (the quantity rules read it)
// A line whose product card is gone still shows, with empty product facts and zero prices.
// Out values, over the TICKED lines of the same scope only, each to the kuruş, worked out as the
// ERP will work out the order's document: each line in its price form (pricing::lineForm: the
// list price with rates, or the net price as the gross price) by the ERP's arithmetic
// (erp/ErpArithmetic.h):
//   BRUTTUTAR  the sum of the line gross amounts   SATIRISK  the part of TOPLAMISK that comes
//   TOPLAMISK  BRUTTUTAR less the line net amounts           from the customer's rates and
//              (rates, campaigns, pocket discount,           campaigns (line discounts)
//              special price)                      KDV       the sum of the lines' VAT
// so that BRUTTUTAR - TOPLAMISK + KDV is what the order and its ERP document total. A line's
// KDVLINETTOPLAM is its net amount plus its VAT from the same price form and arithmetic, to the
// kuruş; over the ticked lines the kuruş are shared out (largest remainders first) so that the
// column adds up to BRUTTUTAR - TOPLAMISK + KDV exactly.
//
// ap_SepetDelete (CARIKOD, PLASIYERMI, PLASIYERKODU, TERMINALNO, TUMU): deletes every line of the
//   scope, ticked or not. Result: no rows; out ADET = lines deleted.
// ap_SepetDeleteID (KEY): deletes the line whose inckeyno is KEY. Out ADET.
// ap_SepetCariDegisim (EskiCariKod, YeniCariKod, PLASIYERKODU, TumSepet): moves the TICKED lines
//   of the old customer to the new one; with TumSepet false only the lines the user wrote last
//   (a representative's lines: plasiyermi 'E' and plasiyer_kodu = PLASIYERKODU; a customer's:
//   plasiyermi 'H' and kayit_id = PLASIYERKODU). A product the new customer has in the basket
//   already is merged into that line: the quantities add up and the moved line goes; the rest
//   of the target line stays. One transaction; an empty or equal new code moves nothing.
//   Out ADET = lines moved or merged.
// ap_StokBilgiGetir (STOK_KODU, CARIKOD): one row with the product's facts for the customer:
//   STOK_KODU, STOK_ADI, LISTE_FIAT, NETMALIYET, KDVNETMALIYET, STOK_DURUM, STOK_DURUM1,
//   STOK_DURUM2, TSTOKDURUM, BR1_PAYDA, IMG, BR2_PAYDA, OLCU_BR1, KISIT (highest pocket discount
//   percent, TB_STOKSABIT.ISKONTO_KISIT), UYARI (product warning, "" for none). No row for an
//   unknown code.
// ap_BekleyenSiparisMiktar (STOKKODU, CARIKODU): one row, MIKTAR: the quantity of that product
//   still open for that customer: lines of the customer's waiting orders (tb_siparis onaylanmis
//   'H') plus the open rest of the customer's ERP order lines (TBLSIPATRA kind '6', customer
//   direction, not closed) whose balance has no open cancellation request.
#include "db/Procedures.h"
#include "erp/ErpArithmetic.h"
#include "site/procedures/CatalogueProceduresPricing.h"

namespace trelvanto::site {

// The money of a basket line of `quantity` at the net unit price `net` (NETMALIYET), in its
// price form, as the ERP works it out. VAT is on top of the prices.
erp::LineMoney basketLineMoney(double quantity, const pricing::PriceInputs& in, double net);

// The prices of one basket line. The unit net price is the special price when one is set
// (OZELFIYAT > 0, a unit price before VAT), else the customer's net price less the pocket
// discount: catalogueNet × (100 − cepIsk) ÷ 100. Every figure is taken to the kuruş.
struct BasketLinePrice {
    double net = 0;          // NETMALIYET
    double vatNet = 0;       // KDVNETMALIYET: net × (1 + vatRate/100)
    double netTotal = 0;     // NETTOPLAM: quantity × net
    double vatNetTotal = 0;  // quantity × vatNet (ap_Sepet's KDVLINETTOPLAM: see above)
    double gross = 0;        // quantity × list price
    double lineDiscount = 0; // gross − quantity × catalogueNet
};
BasketLinePrice linePrice(double quantity, double listPrice, double catalogueNet, double vatRate,
                          double cepIsk, double ozelFiyat);

// The facts and prices of the active products among `codes` for the customer: STOK_KODU,
// STOK_ADI, URETICI_KODU, MARKA, BR1_PAYDA, BR2_PAYDA, OLCU_BR1, LISTE_FIAT, NETMALIYET,
// KDVNETMALIYET, STOK_DURUM (the main store's state); one statement whatever the number of
// codes; unknown codes give no row.
db::RecordSet pricedProducts(db::Database& db, const QString& cariKod, const QStringList& codes);

// Also registers the quick-order procedures (QuickOrderProcedures.h).
void addBasketProcedures(db::ProcedureRegistry& registry);
// The part of addBasketProcedures that prices lines: ap_Sepet and ap_StokBilgiGetir.
void addBasketSepetProcedures(db::ProcedureRegistry& registry);

} // namespace trelvanto::site
