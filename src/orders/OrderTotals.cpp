/*
 * Works out an order's totals from its line rows and three general discount percentages through
 * the ERP arithmetic helpers, and writes them back onto the order header. recomputeOrderTotals
 * reads the rates from tb_siparis and the order's lines for one customer from tb_siparisdetay,
 * passes both to computeOrderTotals, and stores its result with bound parameters, so the
 * computation itself never touches the database.
 */
#include "orders/OrderTotals.h"

#include "db/Database.h"
#include "erp/ErpArithmetic.h"

namespace trelvanto::orders {

namespace {
QString str(const char* name) {
    return QString::fromLatin1(name);
}
} // namespace

// Each rate is a percentage taken off what the previous one left, so the factor is the product of
// the remaining shares: 10, 5 and 0 give 0.9 × 0.95 × 1 = 0.855, and a rate of 100 makes it 0.
long double generalFactor(double rate1, double rate2, double rate3) {
    return (1.0L - rate1 / 100.0L) * (1.0L - rate2 / 100.0L) * (1.0L - rate3 / 100.0L);
}

QString generalFactorText(long double factor) {
    // QString::number never uses the locale; the replacement keeps the rule explicit.
    return QString::number(static_cast<double>(factor), 'g', 15).replace(u',', u'.');
}

OrderTotals computeOrderTotals(const db::RecordSet& lines, double rate1, double rate2,
                               double rate3) {
    const erp::GeneralRates general{rate1, rate2, rate3};
    erp::MoneyTotals sums;
    for (const db::Row line : lines) {
        erp::DiscountRates rates{};
        // Columns isk1..isk6 fill slots 0..5 of the rate array in that order; the loop is 1-based
        // only to build the column names.
        for (int k = 1; k <= 6; ++k)
            rates[static_cast<std::size_t>(k - 1)] = line.toDouble(QStringLiteral("isk%1").arg(k));
        const double gross = line.toDouble(str("brutfiyat"));
        // Each line passes its quantity, its gross unit price, the net price after chaining its
        // six discounts, its VAT rate and the order's general rates; the sums collect gross, VAT
        // and the amount each general rate took.
        sums.add(erp::lineMoney(line.toDouble(str("miktar")), gross, erp::chainPrice(gross, rates),
                                line.toDouble(str("kdv_orani")), false, general));
    }
    OrderTotals t;
    t.brutToplam = sums.gross;
    t.iskonto = sums.discount();
    t.kdv = sums.vat;
    // The grand total is rounded again after combining the sums: gross 100, discount 15 and VAT 17
    // give 102.
    t.genelToplam = erp::roundAmount(t.brutToplam - t.iskonto + t.kdv);
    t.genelIsk1t = sums.general[0];
    t.genelIsk2t = sums.general[1];
    t.genelIsk3t = sums.general[2];
    return t;
}

OrderTotals recomputeOrderTotals(db::Database& db, int siparisNo, const QString& cariKodu) {
    const db::RecordSet rates =
        db.query(QStringLiteral("SELECT genel_isk1o, genel_isk2o, genel_isk3o FROM tb_siparis "
                                "WHERE siparis_no = :siparis_no"),
                 {{str("siparis_no"), siparisNo}});
    // With no order row for the number, the result is all zeros and nothing is written.
    if (rates.isEmpty())
        return {};
    const db::Row rate = rates.row(0);
    // Lines are also filtered by customer, so rows with the same order number under another
    // cari_kodu are left out of the totals.
    const db::RecordSet lines = db.query(
        QStringLiteral("SELECT brutfiyat, miktar, isk1, isk2, isk3, isk4, isk5, isk6, kdv_orani "
                       "FROM tb_siparisdetay WHERE cari_kodu = :cari_kodu AND "
                       "siparis_no = :siparis_no"),
        {{str("cari_kodu"), cariKodu}, {str("siparis_no"), siparisNo}});
    const OrderTotals t =
        computeOrderTotals(lines, rate.toDouble(str("genel_isk1o")),
                           rate.toDouble(str("genel_isk2o")), rate.toDouble(str("genel_isk3o")));
    db.exec(QStringLiteral("UPDATE tb_siparis SET brut_toplam = :brut, kdv = :kdv, "
                           "genel_toplam = :genel, iskonto = :iskonto, genel_isk1t = :g1, "
                           "genel_isk2t = :g2, genel_isk3t = :g3 WHERE siparis_no = :siparis_no"),
            {{str("brut"), t.brutToplam},
             {str("kdv"), t.kdv},
             {str("genel"), t.genelToplam},
             {str("iskonto"), t.iskonto},
             {str("g1"), t.genelIsk1t},
             {str("g2"), t.genelIsk2t},
             {str("g3"), t.genelIsk3t},
             {str("siparis_no"), siparisNo}});
    return t;
}

} // namespace trelvanto::orders
