/*
 * Serves three read procedures for the office's order administration. bekleyenSiparis lists queued
 * orders with customer and branch columns joined in. siparisDetayKalem reads an order's lines in
 * SQL and then computes three amount columns per line in C++ with the ERP's arithmetic, dropping
 * the helper columns it needed. getPlasiyer lists the representatives' codes.
 */
#include "site/procedures/OrderAdminProcedures.h"

#include "db/Database.h"
#include "erp/ErpArithmetic.h"
#include "site/procedures/ProcedureHelpers.h"

namespace trelvanto::site {

namespace {

using procedure::str;

// The LEFT JOINs keep an order whose customer or branch row is missing, with those columns NULL.
// The branch must match on both SUBE_KODU and DEPO_KODU. The text ends in its WHERE clause so that
// bekleyenSiparis can append AND conditions.
const char* const kWaitingOrders = R"sql(
SELECT o.kilit_aciklama AS KILIT_SEBEP, o.siparis_no, s.SUBE_ADI AS SUBEADI, o.tarih,
  o.SEVKTIPI, o.SEVKFIRMA, o.kilitli, o.cari_kodu, c.KOSUL_KODU,
  (SELECT COUNT(*) FROM tb_siparisdetay d WHERE d.siparis_no = o.siparis_no) AS KALEMADEDI,
  o.plasiyer_kodu AS PLASIYER_KODU, o.muhasebe_onay, c.CARI_ISIM AS cari_isim, c.ILCE, c.IL,
  o.genel_toplam, o.siparis_not, o.onaylanmis AS ONAYLANMIS, c.YETKILI,
  o.kilit_aciklama AS KILIT_ACIKLAMA, o.HATAACK
FROM tb_siparis o
LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = o.cari_kodu
LEFT JOIN TB_SUBELER s ON s.SUBE_KODU = o.SUBE_KODU AND s.DEPO_KODU = o.DEPO_KODU
WHERE o.onaylanmis IN ('H', 'X'))sql";

db::ProcResult bekleyenSiparis(db::Database& db, const db::Params& params) {
    QString sql = QString::fromUtf8(kWaitingOrders);
    // Only a KILIT that is exactly "H" after trimming filters; it is not upper-cased, so "h" lists
    // locked orders too.
    if (params.text(str("KILIT")).trimmed() == QLatin1String("H"))
        sql += QStringLiteral(" AND o.kilitli = 'H'");
    // Ordered by ascending order number.
    sql += QStringLiteral(" ORDER BY o.siparis_no");
    db::ProcResult result;
    result.rows = db.query(sql);
    return result;
}

// The lines of an order with their amounts as the ERP works them out (erp/ErpArithmetic.h): the
// gross amount, the amount after the line's six discounts and the order's three general
// discounts, and its VAT, each to 4 decimals. So the detail's footers add up to the order's own
// totals (orders/OrderTotals.h) and to its ERP document's.
const char* const kOrderLines = R"sql(
SELECT d.inckeyno, d.sira AS SIRA, d.stok_kodu, s.STOK_ADI AS stok_adi, d.sp_not,
  s.MARKA AS marka, s.URETICI_KODU, s.RAF_KODU, d.brutfiyat, d.miktar, d.genel_isk1,
  d.genel_isk2, d.genel_isk3, d.isk1, d.isk2, d.isk3, d.isk4, d.isk5, d.isk6,
  d.netfiyat, d.netfiyat * d.miktar AS nettoplam,
  COALESCE((SELECT SUM(p.TOP_GIRIS_MIK - p.TOP_CIKIS_MIK) FROM TBLSTOKPH p
    WHERE p.STOK_KODU = d.stok_kodu AND p.DEPO_KODU = d.DEPO_KODU), 0) AS stok_bakiye,
  COALESCE(s.BR1_PAYDA, 1) AS br1_payda, 0.0 AS tutar, 0.0 AS iskonto_yapilmis_tutar,
  0.0 AS kdv_tutar, d.DEPO_KODU, d.kdv_orani AS KDV_ORANI,
  o.genel_isk1o, o.genel_isk2o, o.genel_isk3o
FROM tb_siparisdetay d JOIN tb_siparis o ON o.siparis_no = d.siparis_no
LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = d.stok_kodu
WHERE d.siparis_no = :siparis_no ORDER BY d.sira, d.inckeyno)sql";

db::ProcResult siparisDetayKalem(db::Database& db, const db::Params& params) {
    // siparis_no is bound as an integer.
    const db::RecordSet read = db.query(QString::fromUtf8(kOrderLines),
                                        {{str("siparis_no"), params.toInt(str("siparis_no"))}});
    QStringList columns = read.columns();
    // This relies on the SELECT ending with genel_isk1o..3o. Moving those columns, or adding one
    // after them, would drop the wrong ones.
    for (int k = 0; k < 3; ++k)
        columns.removeLast(); // the order's general rates are only read for the amounts
    db::ProcResult result;
    result.rows = db::RecordSet(columns);
    // These indexes from the read set are also valid in the output, because only columns after
    // them were removed.
    const int tutar = read.columnIndex(str("tutar"));
    const int discounted = read.columnIndex(str("iskonto_yapilmis_tutar"));
    const int vat = read.columnIndex(str("kdv_tutar"));
    // Each line's six rates isk1..isk6 are chained onto the gross price by chainPrice. lineMoney
    // then takes quantity, gross price, chained price, VAT rate and the order's three general
    // rates. Its gross, net and VAT replace the 0.0 placeholders from the SQL.
    for (const db::Row line : read) {
        erp::DiscountRates rates{};
        for (int k = 1; k <= 6; ++k)
            rates[static_cast<std::size_t>(k - 1)] = line.toDouble(QStringLiteral("isk%1").arg(k));
        const double gross = line.toDouble(str("brutfiyat"));
        const erp::LineMoney money =
            erp::lineMoney(line.toDouble(str("miktar")), gross, erp::chainPrice(gross, rates),
                           line.toDouble(str("KDV_ORANI")), false,
                           {line.toDouble(str("genel_isk1o")), line.toDouble(str("genel_isk2o")),
                            line.toDouble(str("genel_isk3o"))});
        // Cuts the row to the kept columns before the three amounts are written.
        QVariantList values = line.values().mid(0, columns.size());
        values[tutar] = money.gross;
        values[discounted] = money.net;
        values[vat] = money.vat;
        result.rows.appendRow(std::move(values));
    }
    return result;
}

// GROUP BY folds duplicate codes into one row, and MAX picks one description for it. Rows with an
// empty or NULL code, or with KULLANICITIPI other than 1, are left out.
db::ProcResult getPlasiyer(db::Database& db, const db::Params&) {
    db::ProcResult result;
    result.rows = db.query(QStringLiteral(
        "SELECT PLASIYER_KODU, MAX(PLASIYER_ACIKLAMA) AS PLASIYER_ACIKLAMA FROM tb_plasiyer "
        "WHERE KULLANICITIPI = 1 AND COALESCE(PLASIYER_KODU, '') <> '' "
        "GROUP BY PLASIYER_KODU ORDER BY PLASIYER_KODU"));
    return result;
}

} // namespace

void addOrderAdminProcedures(db::ProcedureRegistry& registry) {
    registry.add(str("ap_BekleyenSiparis"), bekleyenSiparis);
    registry.add(str("ap_SiparisDetayKalem"), siparisDetayKalem);
    registry.add(str("ap_GetPlasiyer"), getPlasiyer);
}

} // namespace trelvanto::site
