#pragma once
// The totals of an order, worked out again from its lines after a line was changed or deleted.
//
// Each line's gross, net and VAT amounts are the ERP's (erp/ErpArithmetic.h: the cascade of
// brutfiyat under isk1..isk6 and every amount to 4 decimals), so that an order without general
// discounts totals exactly what its ERP document will. With G = (1 - g1/100)(1 - g2/100)
// (1 - g3/100) over the order's three general discount rates and N = the sum of the line net
// amounts:
//   brut = sum of the line gross amounts,   iskonto = brut - N*G,
//   kdv  = sum of the line VAT (G = 1) or sum of line net * G * kdv_orani/100,
// each to 4 decimals. Stored: brut_toplam, kdv, genel_toplam = brut - iskonto + kdv, iskonto,
// and the general amounts genel_isk1t = g1/100*N,
// genel_isk2t = g2/100*(N - isk1t), genel_isk3t = g3/100*(N - isk1t - isk2t).
// G is worked out in code and never spliced into SQL text.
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
