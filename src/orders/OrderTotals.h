#pragma once
// The totals of an order, worked out again from its lines after a line was changed or deleted.
//
// They are the ERP's figures for the order's document (erp/ErpArithmetic.h): each line's gross
// and net amounts from brutfiyat cascaded under isk1..isk6, the order's three general discount
// rates genel_isk1o..genel_isk3o taken off every line's net amount in turn, VAT on what is left,
// every amount to 4 decimals. So an order totals exactly what its ERP document will, with or
// without general discounts. Stored: brut_toplam = Σ line gross, iskonto = brut − Σ line net
// after the general discounts (line and general discounts together), kdv = Σ line VAT,
// genel_toplam = brut − iskonto + kdv, and genel_isk1t..genel_isk3t = what each general rate took
// off (about g1/100 × N, g2/100 × (N − isk1t), g3/100 × (N − isk1t − isk2t) over the amount N
// after the line discounts, exact to the ERP's rounding), so that iskonto − the three general
// amounts is the line discount. Nothing is spliced into SQL text.
#include "db/RecordSet.h"

#include <QString>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::orders {

// G of three general discount rates, in extended precision.
long double generalFactor(double rate1, double rate2, double rate3);
// G as text with up to 15 significant digits and a point as the decimal separator, whatever
// the locale: 10, 5 and 0 percent give "0.855".
QString generalFactorText(long double factor);

struct OrderTotals {
    double brutToplam = 0;
    double iskonto = 0;
    double kdv = 0;
    double genelToplam = 0;
    double genelIsk1t = 0;
    double genelIsk2t = 0;
    double genelIsk3t = 0;
};

// The totals of `lines` (brutfiyat, miktar, isk1..isk6, kdv_orani) under the general rates.
OrderTotals computeOrderTotals(const db::RecordSet& lines, double rate1, double rate2,
                               double rate3);

// Recomputes and stores the totals of the order from its lines of customer `cariKodu`; the
// general rates come from the stored order. Returns what was stored. Throws db::DbError.
OrderTotals recomputeOrderTotals(db::Database& db, int siparisNo, const QString& cariKodu);

} // namespace trelvanto::orders
