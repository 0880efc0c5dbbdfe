/*
 * Implements the analysis procedures: each one runs a parameterised SQL query and reshapes the
 * rows into a db::RecordSet returned through result. Product lists share kProductSelect,
 * productSql and productRows, so their first ten columns are built and normalised the same way.
 * The brand analyses share monthRange and brandSales, and the order analyses share orderFilter.
 * The shipping and stock-movement pages each use one helper with a flag. plasiyerPrim loads
 * PremiumRates once, then merges invoices and collections by date; addAnalysisProcedures publishes
 * every procedure under its ap_ name.
 */
#include "site/procedures/AnalysisProcedures.h"

#include "db/Database.h"
#include "site/procedures/AccountLedger.h"
#include "site/procedures/CatalogueProceduresPricing.h"
#include "site/procedures/ProcedureHelpers.h"

#include <QMap>
#include <algorithm>
#include <tuple>

namespace trelvanto::site {

namespace {

using procedure::result;
using procedure::str;

// The representative of a scoped call; "" means every representative.
QString representativeOf(const db::Params& params) {
    // The value is trimmed, so a parameter of only spaces also counts as every representative.
    return params.text(str("PLASIYERKODU")).trimmed();
}

// Reads the parameter by its name and converts it through db::variantToDate, so callers work with
// a QDate whatever form the value arrived in.
QDate dateOf(const db::Params& params, const char* name) {
    return db::variantToDate(params.value(str(name)));
}

// The card facts of every product row, selected from VW_LISTE v.
const char* const kProductSelect =
    "CASE WHEN v.IMG = 1 THEN '1' ELSE '0' END AS IMG, v.STOK_KODU, v.STOK_ADI, v.URETICI_KODU, "
    "v.STOK_DURUM, v.MARKA, v.ARAC_MARKA, v.LISTE_FIAT, "
    "(SELECT COUNT(*) FROM TB_STOKSABIT e WHERE v.MUADILID > 0 AND e.MUADILID = v.MUADILID "
    "AND e.STOK_KODU <> v.STOK_KODU AND e.AKTIF = 1) AS MUADIL_ADET, v.MUADIL_GRUP";

// The order must match the ten columns of kProductSelect, because productRows copies values by
// position and rewrites indexes 7, 8 and 9. Some names differ from the SQL aliases, for example
// MUADIL_ADET is published as muadil and MUADIL_GRUP as muadil_kod.
const QStringList& productColumns() {
    static const QStringList columns{str("IMG"),         str("stok_kodu"),  str("stok_adi"),
                                     str("URETICI_KODU"), str("STOK_DURUM"), str("MARKA"),
                                     str("arac_marka"),   str("LISTE_FIAT"), str("muadil"),
                                     str("muadil_kod")};
    return columns;
}

// Product rows: the card facts (the first ten selected columns) and the extra columns after them
// under the names given.
db::RecordSet productRows(const db::RecordSet& rows, const QStringList& extra) {
    // Each query row must hold the ten card columns followed by exactly the extra columns, in the
    // same order, since values are copied positionally under these names.
    db::RecordSet out(productColumns() + extra);
    for (const db::Row row : rows) {
        QVariantList values = row.values();
        // Index 8 is the equivalent count from the correlated COUNT(*), stored back as an int.
        const int muadil = values.at(8).toInt();
        values[8] = muadil;
        // The equivalence group is blanked when no other active equivalent exists, so a product
        // whose MUADIL_GRUP is set but whose count is 0 shows an empty group.
        values[9] = muadil > 0 ? values.at(9).toString() : QString(QStringLiteral(""));
        // Index 7 is the list price, rounded as money; extra columns are left as the query
        // returned them.
        values[7] = pricing::roundMoney(values.at(7).toDouble());
        out.appendRow(std::move(values));
    }
    return out;
}

// No separators are added: extraSelect must start with a comma (or be empty) and rest must start
// with a space and a FROM clause that binds VW_LISTE as v.
QString productSql(const QString& extraSelect, const QString& rest) {
    return QStringLiteral("SELECT ") + QLatin1String(kProductSelect) + extraSelect + rest;
}

// Sales lines: outgoing movements of sales invoices and waybills.
const char* const kSales = "h.STHAR_GCKOD = 'C' AND h.STHAR_FTIRSIP IN ('1', '3')";

// Lists every sales line of the CARIKOD account, newest first, with its quantity and date. There
// is one row per movement, so a product bought three times appears three times; INCKEYNO orders
// lines of the same date.
db::ProcResult alinanUrunler(db::Database& db, const db::Params& params) {
    const db::RecordSet rows = db.query(
        productSql(QStringLiteral(", h.STHAR_GCMIK, h.STHAR_TARIH"),
                   QStringLiteral(" FROM TBLSTHAR h INNER JOIN VW_LISTE v ON v.STOK_KODU = "
                                  "h.STOK_KODU WHERE ") +
                       QLatin1String(kSales) +
                       QStringLiteral(" AND h.STHAR_CARIKOD = :CARI "
                                      "ORDER BY h.STHAR_TARIH DESC, h.INCKEYNO DESC")),
        {{str("CARI"), params.text(str("CARIKOD"))}});
    // STHAR_GCMIK and STHAR_TARIH keep their names as the two extra columns.
    db::RecordSet out = productRows(rows, {str("STHAR_GCMIK"), str("STHAR_TARIH")});
    return result(std::move(out));
}

// The site-wide pages count every account's movements through VW_STOK_HAREKET_OZET (quantities
// per product and day, no account): a workstation reads the movements themselves only within its
// accounts.
const char* const kSoldSummary = "o.STHAR_GCKOD = 'C' AND o.STHAR_FTIRSIP IN ('1', '3')";

// Top 100 products by quantity sold over the last year, across all accounts. The window is ILK
// exclusive and SON inclusive, so the day exactly 365 days ago is left out and today is counted.
// Ties on quantity fall back to stock code, which keeps the cut at 100 stable. Parameters are
// ignored.
db::ProcResult cokSatan(db::Database& db, const db::Params&) {
    const QDate today = QDate::currentDate();
    const db::RecordSet rows = db.query(
        productSql(QStringLiteral(", s.TOPLAM"),
                   QStringLiteral(" FROM (SELECT o.STOK_KODU, SUM(o.MIKTAR) AS TOPLAM "
                                  "FROM VW_STOK_HAREKET_OZET o WHERE ") +
                       QLatin1String(kSoldSummary) +
                       QStringLiteral(" AND o.STHAR_TARIH > :ILK AND o.STHAR_TARIH <= :SON "
                                      "GROUP BY o.STOK_KODU) s INNER JOIN VW_LISTE v ON "
                                      "v.STOK_KODU = s.STOK_KODU "
                                      "ORDER BY s.TOPLAM DESC, v.STOK_KODU LIMIT 100")),
        {{str("ILK"), today.addDays(-365)}, {str("SON"), today}});
    return result(productRows(rows, {str("TOPLAM_MIKTAR")}));
}

// Sums per product the movements with STHAR_GCKOD 'G' and STHAR_FTIRSIP '2' from ILK to SON, both
// ends inclusive, and adds the product's current balance. Products with no such movement in the
// range are absent because of the inner join.
db::ProcResult bugunGiren(db::Database& db, const db::Params& params) {
    const db::RecordSet rows = db.query(
        productSql(QStringLiteral(", v.STOK_BAKIYE, g.GIRIS"),
                   QStringLiteral(" FROM (SELECT o.STOK_KODU, SUM(o.MIKTAR) AS GIRIS "
                                  "FROM VW_STOK_HAREKET_OZET o WHERE o.STHAR_GCKOD = 'G' AND "
                                  "o.STHAR_FTIRSIP = '2' AND o.STHAR_TARIH >= :ILK AND "
                                  "o.STHAR_TARIH <= :SON GROUP BY o.STOK_KODU) g INNER JOIN "
                                  "VW_LISTE v ON v.STOK_KODU = g.STOK_KODU ORDER BY v.STOK_KODU")),
        {{str("ILK"), dateOf(params, "ILK")}, {str("SON"), dateOf(params, "SON")}});
    return result(productRows(rows, {str("BAKIYE"), str("GIRIS_MIKTAR")}));
}

db::ProcResult hareketsizStok(db::Database& db, const db::Params& params) {
    // A negative or missing DAY is clamped to 0, which makes ILK today.
    const int days = qMax(0, params.toInt(str("DAY")));
    // Keeps active products with a positive balance and no sale after ILK; for DAY 90, that means
    // nothing sold in the last 90 days. SON_SATIS is the last sale date ever, NULL when the
    // product was never sold, because MAX over no rows is NULL.
    const db::RecordSet rows = db.query(
        productSql(QStringLiteral(", v.STOK_BAKIYE, (SELECT MAX(o.STHAR_TARIH) FROM "
                                  "VW_STOK_HAREKET_OZET o WHERE o.STOK_KODU = v.STOK_KODU AND ") +
                       QLatin1String(kSoldSummary) + QStringLiteral(") AS SON_SATIS"),
                   QStringLiteral(" FROM VW_LISTE v WHERE v.AKTIF = 1 AND v.STOK_BAKIYE > 0 "
                                  "AND NOT EXISTS (SELECT 1 FROM VW_STOK_HAREKET_OZET o WHERE "
                                  "o.STOK_KODU = v.STOK_KODU AND ") +
                       QLatin1String(kSoldSummary) +
                       QStringLiteral(" AND o.STHAR_TARIH > :ILK) ORDER BY v.STOK_KODU")),
        {{str("ILK"), QDate::currentDate().addDays(-days)}});
    return result(productRows(rows, {str("STOK_BAKIYE"), str("SON_SATIS")}));
}

db::ProcResult fiyatiDegisen(db::Database& db, const db::Params& params) {
    const int days = qMax(0, params.toInt(str("DAY")));
    // For each product only its latest price-history row is kept: the highest DEGISIM_TARIHI, then
    // the highest INCKEYNO on that date. That row appears only when its date is on or after ILK,
    // so a product changed twice shows just its last change.
    const db::RecordSet rows = db.query(
        productSql(QStringLiteral(", f.ESKI_FIAT, f.DEGISIM_TARIHI"),
                   QStringLiteral(
                       " FROM TB_FIYATGECMIS f INNER JOIN VW_LISTE v ON v.STOK_KODU = f.STOK_KODU "
                       "WHERE f.DEGISIM_TARIHI >= :ILK AND f.INCKEYNO = (SELECT MAX(l.INCKEYNO) "
                       "FROM TB_FIYATGECMIS l WHERE l.STOK_KODU = f.STOK_KODU AND "
                       "l.DEGISIM_TARIHI = (SELECT MAX(m.DEGISIM_TARIHI) FROM TB_FIYATGECMIS m "
                       "WHERE m.STOK_KODU = f.STOK_KODU)) "
                       "ORDER BY f.DEGISIM_TARIHI DESC, v.STOK_KODU")),
        {{str("ILK"), QDate::currentDate().addDays(-days)}});
    // ESKI_FIAT is published under the name FIAT1.
    db::RecordSet out = productRows(rows, {str("FIAT1"), str("DEGISIM_TARIHI")});
    // A second pass is needed because productRows rounds only the list price at index 7; index 10
    // is the first extra column, the old price.
    db::RecordSet priced(out.columns());
    for (const db::Row row : out) {
        QVariantList values = row.values();
        values[10] = pricing::roundMoney(values.at(10).toDouble());
        priced.appendRow(std::move(values));
    }
    return result(std::move(priced));
}

// The first and last day of this year's months STARTMONTH..ENDMONTH; invalid when out of order.
std::pair<QDate, QDate> monthRange(const db::Params& params) {
    // The months always refer to the current calendar year.
    const int year = QDate::currentDate().year();
    const int first = params.toInt(str("STARTMONTH"));
    const int last = params.toInt(str("ENDMONTH"));
    // Any month out of 1..12 or a start after the end returns a pair of default, invalid QDates. A
    // start above 12 or an end below 1 is caught by first > last.
    if (first < 1 || last > 12 || first > last)
        return {};
    // The last day comes from the first of the end month plus one month minus one day. For
    // STARTMONTH 2 and ENDMONTH 4 the range is 1 February to 30 April; February's length is
    // handled by QDate.
    return {QDate(year, first, 1), QDate(year, last, 1).addMonths(1).addDays(-1)};
}

// Sales by brand of the given customer or representative scope in the months asked.
db::ProcResult brandSales(db::Database& db, const db::Params& params, const QString& scope,
                          const db::Params& scopeParams) {
    // scope must be empty or begin with " AND", and its placeholders must be bound in scopeParams.
    const auto [from, to] = monthRange(params);
    db::RecordSet out({str("MARKA"), str("SATIS_TUTARI")});
    // An invalid month range returns the empty two-column set without querying.
    if (!from.isValid())
        return result(std::move(out));
    // ILK and SON are set on a copy, so a scope must not use those names: they would be
    // overwritten.
    db::Params bound = scopeParams;
    bound.set(str("ILK"), from);
    bound.set(str("SON"), to);
    // The amount of a line is quantity times STHAR_NF, summed in SQL. Products without a brand are
    // grouped under the empty brand through COALESCE in both the select and the GROUP BY.
    const db::RecordSet rows = db.query(
        QStringLiteral("SELECT COALESCE(s.MARKA, '') AS MARKA, SUM(h.STHAR_GCMIK * h.STHAR_NF) "
                       "AS TUTAR FROM TBLSTHAR h INNER JOIN TB_STOKSABIT s ON s.STOK_KODU = "
                       "h.STOK_KODU WHERE ") +
            QLatin1String(kSales) +
            QStringLiteral(" AND h.STHAR_TARIH >= :ILK AND h.STHAR_TARIH <= :SON") + scope +
            QStringLiteral(" GROUP BY COALESCE(s.MARKA, '')"),
        bound);
    std::vector<std::pair<QString, double>> brands;
    // Each brand total is rounded here, before sorting, so the order follows the rounded amounts
    // that are shown.
    for (const db::Row row : rows)
        brands.emplace_back(row.text(str("MARKA")),
                            pricing::roundMoney(row.toDouble(str("TUTAR"))));
    // The query has no ORDER BY, so ordering happens here: largest amount first, with equal
    // amounts ordered by brand name ascending.
    std::sort(brands.begin(), brands.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    for (const auto& [brand, amount] : brands)
        out.appendRow({brand, amount});
    return result(std::move(out));
}

// Customer scope: only sales lines whose STHAR_CARIKOD equals CARIKOD.
db::ProcResult cariMarkaAnaliz(db::Database& db, const db::Params& params) {
    return brandSales(db, params, QStringLiteral(" AND h.STHAR_CARIKOD = :CARI"),
                      {{str("CARI"), params.text(str("CARIKOD"))}});
}

// The per-product breakdown behind cariMarkaAnaliz: summed quantities (not amounts) per brand and
// product for CARIKOD, ordered by brand then stock code. Values are not rounded, and an invalid
// month range gives an empty set.
db::ProcResult cariMarkaAnalizDetay(db::Database& db, const db::Params& params) {
    const auto [from, to] = monthRange(params);
    db::RecordSet out({str("MARKA"), str("STOK_KODU"), str("STOK_ADI"), str("TOPLAM_MIKTAR")});
    if (!from.isValid())
        return result(std::move(out));
    const db::RecordSet rows = db.query(
        QStringLiteral("SELECT COALESCE(s.MARKA, '') AS MARKA, h.STOK_KODU, s.STOK_ADI, "
                       "SUM(h.STHAR_GCMIK) AS MIKTAR FROM TBLSTHAR h INNER JOIN TB_STOKSABIT s "
                       "ON s.STOK_KODU = h.STOK_KODU WHERE ") +
            QLatin1String(kSales) +
            QStringLiteral(" AND h.STHAR_TARIH >= :ILK AND h.STHAR_TARIH <= :SON AND "
                           "h.STHAR_CARIKOD = :CARI GROUP BY COALESCE(s.MARKA, ''), h.STOK_KODU, "
                           "s.STOK_ADI ORDER BY 1, 2"),
        {{str("ILK"), from}, {str("SON"), to}, {str("CARI"), params.text(str("CARIKOD"))}});
    for (const db::Row row : rows)
        out.appendRow({row.text(str("MARKA")), row.text(str("STOK_KODU")),
                       row.text(str("STOK_ADI")), row.toDouble(str("MIKTAR"))});
    return result(std::move(out));
}

// With no representative, brandSales runs with no scope and covers every account.
db::ProcResult plsMarkaAnaliz(db::Database& db, const db::Params& params) {
    const QString pla = representativeOf(params);
    if (pla.isEmpty())
        return brandSales(db, params, {}, {});
    // Otherwise it filters by the account's PLASIYER_KODU in TB_CARISABIT, not by a representative
    // stored on the movement.
    return brandSales(db, params,
                      QStringLiteral(" AND h.STHAR_CARIKOD IN (SELECT c.CARI_KOD FROM "
                                     "TB_CARISABIT c WHERE c.PLASIYER_KODU = :PLA)"),
                      {{str("PLA"), pla}});
}

// The orders of the analysis: their keys filter the detail too.
QString orderFilter(const db::Params& params, db::Params& bound) {
    // The range is half-open on timestamps: BAS is midnight of BASLANGIC and SON is midnight after
    // BITIS. With BITIS on the 10th, an order at 23:59 on the 10th is included and one at 00:00 on
    // the 11th is not.
    QString where = QStringLiteral(" WHERE o.tarih >= :BAS AND o.tarih < :SON");
    bound.set(str("BAS"), QDateTime(dateOf(params, "BASLANGIC"), QTime(0, 0)));
    bound.set(str("SON"), QDateTime(dateOf(params, "BITIS").addDays(1), QTime(0, 0)));
    const QString pla = representativeOf(params);
    // The condition names c.PLASIYER_KODU, so every query using this filter must join TB_CARISABIT
    // as c. Under the LEFT JOIN, orders with no matching account row have a NULL code and drop out
    // whenever a representative is given.
    if (!pla.isEmpty()) {
        where += QStringLiteral(" AND c.PLASIYER_KODU = :PLA");
        bound.set(str("PLA"), pla);
    }
    return where;
}

// One row per order in the range, newest first, with its account's region, representative and
// name.
db::ProcResult siparisAnaliz(db::Database& db, const db::Params& params) {
    db::Params bound;
    const QString where = orderFilter(params, bound);
    const db::RecordSet rows = db.query(
        QStringLiteral("SELECT c.BOLGE_KODU, o.siparis_no, c.PLASIYER_KODU, o.cari_kodu, "
                       "c.CARI_ISIM, o.tarih, o.SEVKTIPI, o.SEVKFIRMA, o.entegre_no, o.onaylanmis, "
                       "o.plasiyermi, o.plasiyer_kodu, o.genel_toplam, o.siparis_not, "
                       "o.siparis_yanit FROM tb_siparis o LEFT JOIN TB_CARISABIT c ON "
                       "c.CARI_KOD = o.cari_kodu") +
            where + QStringLiteral(" ORDER BY o.tarih DESC, o.siparis_no DESC"),
        bound);
    // Values are copied by position, so this list must follow the select order. BOLGE_KODU is
    // published as KOD1 and the account's representative as PLSKODU, while plasiyer_kodu is the
    // order's own representative.
    db::RecordSet out({str("KOD1"), str("siparis_no"), str("PLSKODU"), str("cari_kodu"),
                       str("CARI_ISIM"), str("tarih"), str("SEVKTIPI"), str("SEVKFIRMA"),
                       str("entegre_no"), str("onaylanmis"), str("plasiyermi"),
                       str("plasiyer_kodu"), str("genel_toplam"), str("siparis_not"),
                       str("siparis_yanit")});
    for (const db::Row row : rows) {
        QVariantList values = row.values();
        // Index 1 is the order number, forced to a 64-bit integer, and index 12 is the grand
        // total, rounded as money.
        values[1] = row.toLongLong(str("siparis_no"));
        values[12] = pricing::roundMoney(row.toDouble(str("genel_toplam")));
        out.appendRow(std::move(values));
    }
    return result(std::move(out));
}

// Joins tb_siparis o and TB_CARISABIT c so that orderFilter selects exactly the orders listed by
// siparisAnaliz, and gives their lines in the same order plus line sequence.
db::ProcResult siparisAnalizDetay(db::Database& db, const db::Params& params) {
    db::Params bound;
    const QString where = orderFilter(params, bound);
    const db::RecordSet rows = db.query(
        QStringLiteral("SELECT d.siparis_no, d.stok_kodu, v.STOK_ADI, d.cari_kodu, d.miktar, "
                       "v.STOK_DURUM, d.isk1, d.isk2, d.isk3, d.isk4, d.isk5, d.isk6, d.kayit_id, "
                       "d.gonderen_id, d.netfiyat, d.kdv_orani FROM tb_siparisdetay d INNER JOIN "
                       "tb_siparis o ON o.siparis_no = d.siparis_no LEFT JOIN TB_CARISABIT c ON "
                       "c.CARI_KOD = o.cari_kodu LEFT JOIN VW_LISTE v ON v.STOK_KODU = "
                       "d.stok_kodu") +
            where + QStringLiteral(" ORDER BY o.tarih DESC, d.siparis_no DESC, d.sira, "
                                   "d.inckeyno"),
        bound);
    db::RecordSet out({str("siparis_no"), str("stok_kodu"), str("stok_adi"), str("cari_kodu"),
                       str("miktar"), str("STOK_DURUM"), str("isk1"), str("isk2"), str("isk3"),
                       str("isk4"), str("isk5"), str("isk6"), str("KAYIT_ID"), str("GONDEREN_ID"),
                       str("net_fiat"), str("nettutar"), str("kdvnettutar")});
    for (const db::Row row : rows) {
        const double miktar = row.toDouble(str("miktar"));
        const double net = row.toDouble(str("netfiyat"));
        // The VAT-inclusive unit price is rounded on its own; net 10 at kdv_orani 20 gives 12.
        const double vatNet =
            pricing::roundMoney(net * (1.0 + row.toDouble(str("kdv_orani")) / 100.0));
        // nettutar is round(miktar × net). kdvnettutar multiplies the already rounded vatNet, so 3
        // × 12 gives 36. net_fiat itself is passed unrounded.
        out.appendRow({row.toLongLong(str("siparis_no")), row.text(str("stok_kodu")),
                       row.text(str("STOK_ADI")), row.text(str("cari_kodu")), miktar,
                       row.text(str("STOK_DURUM")), row.toDouble(str("isk1")),
                       row.toDouble(str("isk2")), row.toDouble(str("isk3")),
                       row.toDouble(str("isk4")), row.toDouble(str("isk5")),
                       row.toDouble(str("isk6")), row.text(str("kayit_id")),
                       row.text(str("gonderen_id")), net, pricing::roundMoney(miktar * net),
                       pricing::roundMoney(miktar * vatNet)});
    }
    return result(std::move(out));
}

// The premium rates: type -> (representative, brand) -> rate.
class PremiumRates {
public:
    // Loads the whole TB_PRIMORAN table once per call of plasiyerPrim. QMap::insert replaces the
    // value of an existing key, so for duplicate keys the last row read wins.
    explicit PremiumRates(db::Database& db) {
        for (const db::Row row : db.query(QStringLiteral(
                 "SELECT TIPI, PLASIYER_KODU, MARKA, ORAN FROM TB_PRIMORAN"))) {
            rates_.insert({row.text(str("TIPI")), row.text(str("PLASIYER_KODU")),
                           row.text(str("MARKA"))},
                          row.toDouble(str("ORAN")));
        }
    }
    // The most specific rate: representative and brand, representative, brand, general.
    double rate(const QString& type, const QString& representative, const QString& brand) const {
        // An empty representative or brand in a stored key acts as a fallback for any value.
        const QString none = QStringLiteral("");
        // For representative R and brand B the lookups are (R, B), (R, empty), (empty, B), (empty,
        // empty); the first hit wins and a full miss gives 0. With an empty brand, the first two
        // and the last two lookups are the same.
        for (const auto& [pla, marka] : {std::pair{representative, brand},
                                         std::pair{representative, none}, std::pair{none, brand},
                                         std::pair{none, none}}) {
            const auto found = rates_.constFind({type, pla, marka});
            if (found != rates_.constEnd())
                return found.value();
        }
        return 0.0;
    }

private:
    // QMap needs operator<; keys compare lexicographically by type, then representative, then
    // brand.
    struct Key {
        QString type, representative, brand;
        bool operator<(const Key& o) const {
            return std::tie(type, representative, brand) <
                   std::tie(o.type, o.representative, o.brand);
        }
    };
    QMap<Key, double> rates_;
};

// Builds one premium report from sales invoices and collections dated BASLAMA through BITIS
// inclusive, optionally limited to one representative.
db::ProcResult plasiyerPrim(db::Database& db, const db::Params& params) {
    const PremiumRates rates(db);
    const QString pla = representativeOf(params);
    const QDate from = dateOf(params, "BASLAMA");
    const QDate to = dateOf(params, "BITIS");
    // Both queries share these bindings; PLA is bound only when its condition is appended.
    db::Params bound{{str("ILK"), from}, {str("SON"), to}};
    if (!pla.isEmpty())
        bound.set(str("PLA"), pla);
    db::RecordSet out({str("TIPI"), str("BELGE_NO"), str("TARIH"), str("VADE_TARIHI"),
                       str("CARI_KOD"), str("CARI_ISIM"), str("ACIKLAMA"), str("TUTAR"),
                       str("PRIM"), str("HAREKET_TURU"), str("PLASIYER_KODU")});

    // Sales invoices, with the premium of each line by its brand.
    const db::RecordSet lines = db.query(
        QStringLiteral("SELECT f.FATIRS_NO, f.TARIH, f.ODEMETARIHI, f.CARI_KODU, c.CARI_ISIM, "
                       "f.ACIKLAMA, f.PLA_KODU, COALESCE(s.MARKA, '') AS MARKA, "
                       "h.STHAR_GCMIK * h.STHAR_NF AS NET FROM TBLFATUIRS f "
                       "INNER JOIN TBLSTHAR h ON h.FISNO = f.FATIRS_NO AND h.STHAR_FTIRSIP = '1' "
                       "AND h.STHAR_CARIKOD = f.CARI_KODU "
                       "LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = h.STOK_KODU "
                       "LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = f.CARI_KODU "
                       "WHERE f.FTIRSIP = '1' AND f.TARIH >= :ILK AND f.TARIH <= :SON") +
            (pla.isEmpty() ? QString() : QStringLiteral(" AND f.PLA_KODU = :PLA")) +
            QStringLiteral(" ORDER BY f.TARIH, f.FATIRS_NO, h.INCKEYNO"),
        bound);
    // One invoice built from its lines: first supplies the header fields, net is summed in
    // ledger::Units and converted back with ledger::toAmount, and premium stays a double until
    // output.
    struct Invoice {
        db::Row first;
        ledger::Units net = 0;
        double premium = 0.0;
    };
    std::vector<Invoice> invoices;
    // Grouping relies on the ORDER BY putting lines of one invoice next to each other; a new group
    // starts whenever FATIRS_NO or CARI_KODU differs from the previous line.
    for (const db::Row line : lines) {
        const QString number = line.text(str("FATIRS_NO"));
        if (invoices.empty() || invoices.back().first.text(str("FATIRS_NO")) != number ||
            invoices.back().first.text(str("CARI_KODU")) != line.text(str("CARI_KODU")))
            invoices.push_back({line});
        Invoice& invoice = invoices.back();
        // Each line is rounded before it is added. Its premium uses the rate for the line's
        // PLA_KODU and brand: 200 at rate 2.5 adds 5.
        const double net = pricing::roundMoney(line.toDouble(str("NET")));
        invoice.net += ledger::toUnits(net);
        invoice.premium += net * rates.rate(str("Satis Prim"), line.text(str("PLA_KODU")),
                                            line.text(str("MARKA"))) /
                           100.0;
    }

    // Collections.
    const db::RecordSet collections = db.query(
        QStringLiteral("SELECT h.BELGE_NO, h.TARIH, h.VADE_TARIHI, h.CARI_KOD, c.CARI_ISIM, "
                       "h.ACIKLAMA, h.ALACAK, h.HAREKET_TURU, h.PLASIYER_KODU FROM TBLCAHAR h "
                       "LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = h.CARI_KOD WHERE h.ALACAK > 0 "
                       "AND h.TARIH >= :ILK AND h.TARIH <= :SON") +
            (pla.isEmpty() ? QString() : QStringLiteral(" AND h.PLASIYER_KODU = :PLA")) +
            QStringLiteral(" ORDER BY h.TARIH, h.INCKEYNO"),
        bound);

    // Both in date order, invoices first on the same day.
    std::size_t i = 0;
    int k = 0;
    // Invoice rows always carry HAREKET_TURU "B" and the representative of their first line; the
    // premium is rounded only here, after all lines are summed.
    const auto addInvoice = [&](const Invoice& invoice) {
        const db::Row& f = invoice.first;
        out.appendRow({str("Satis Prim"), f.text(str("FATIRS_NO")), f.date(str("TARIH")),
                       f.value(str("ODEMETARIHI")), f.text(str("CARI_KODU")),
                       f.text(str("CARI_ISIM")), f.text(str("ACIKLAMA")),
                       ledger::toAmount(invoice.net), pricing::roundMoney(invoice.premium),
                       str("B"), f.text(str("PLA_KODU"))});
    };
    // Collections look up their rate with an empty brand, so only (representative, empty) and
    // (empty, empty) rates can apply to them. 1000 at rate 1.5 gives a premium of 15.
    const auto addCollection = [&](const db::Row& h) {
        const double amount = pricing::roundMoney(h.toDouble(str("ALACAK")));
        const double rate =
            rates.rate(str("Tahsilat Prim"), h.text(str("PLASIYER_KODU")), QStringLiteral(""));
        out.appendRow({str("Tahsilat Prim"), h.text(str("BELGE_NO")), h.date(str("TARIH")),
                       h.value(str("VADE_TARIHI")), h.text(str("CARI_KOD")),
                       h.text(str("CARI_ISIM")), h.text(str("ACIKLAMA")), amount,
                       pricing::roundMoney(amount * rate / 100.0), h.text(str("HAREKET_TURU")),
                       h.text(str("PLASIYER_KODU"))});
    };
    // Merges two date-ordered lists. The <= puts an invoice before a collection of the same day,
    // and once one list runs out the rest of the other is appended.
    while (i < invoices.size() || k < collections.size()) {
        if (k >= collections.size() ||
            (i < invoices.size() &&
             invoices[i].first.date(str("TARIH")) <= collections.row(k).date(str("TARIH")))) {
            addInvoice(invoices[i++]);
        } else {
            addCollection(collections.row(k++));
        }
    }
    return result(std::move(out));
}

// Cheques and notes of the CARIKOD account whose DURUM is not 'T', by maturity date, then
// INCKEYNO.
db::ProcResult cekSenet(db::Database& db, const db::Params& params) {
    const db::RecordSet rows = db.query(
        QStringLiteral("SELECT EVRAK_TIPI, EVRAK_NO, VADE_TARIHI, ASIL_BORCLU, TUTAR, BANKA, "
                       "CIRO_TARIHI, CIRO_EDILEN, SERI_NO FROM TBLCEKSENET WHERE CARI_KOD = :CARI "
                       "AND DURUM <> 'T' ORDER BY VADE_TARIHI, INCKEYNO"),
        {{str("CARI"), params.text(str("CARIKOD"))}});
    db::RecordSet out({str("EVRAK_TIPI"), str("EVRAK_NO"), str("VADE_TARIHI"), str("ASIL_BORCLU"),
                       str("TUTAR"), str("BANKA"), str("CIRO_TARIHI"), str("CIRO_EDILEN"),
                       str("SERI_NO")});
    for (const db::Row row : rows) {
        QVariantList values = row.values();
        // Index 4 is TUTAR, rounded as money; the other columns pass through by position.
        values[4] = pricing::roundMoney(row.toDouble(str("TUTAR")));
        out.appendRow(std::move(values));
    }
    return result(std::move(out));
}

// Point movements of the CARIKOD account, newest first; PUAN is converted to a double.
db::ProcResult puan(db::Database& db, const db::Params& params) {
    const db::RecordSet rows = db.query(
        QStringLiteral("SELECT TARIH, BELGE_NO, ACIKLAMA, PUAN FROM TB_PUAN WHERE CARI_KOD = "
                       ":CARI ORDER BY TARIH DESC, INCKEYNO DESC"),
        {{str("CARI"), params.text(str("CARIKOD"))}});
    db::RecordSet out({str("TARIH"), str("BELGE_NO"), str("ACIKLAMA"), str("PUAN")});
    for (const db::Row row : rows)
        out.appendRow({row.value(str("TARIH")), row.text(str("BELGE_NO")),
                       row.text(str("ACIKLAMA")), row.toDouble(str("PUAN"))});
    return result(std::move(out));
}

// Open ERP customer order lines, with the main store's balance and the open supplier orders.
db::ProcResult shippingList(db::Database& db, bool shippable) {
    // Open customer order lines of every account are those where ordered quantity exceeds
    // FIRMA_DOVTUT, used here as the delivered quantity. SATSIP sums the open quantity of incoming
    // orders for the product, or 0 when there are none.
    const db::RecordSet rows = db.query(QStringLiteral(
        "SELECT c.BOLGE_KODU, c.PLASIYER_KODU, t.STHAR_ACIKLAMA AS CARI, c.CARI_ISIM, t.FISNO, "
        "t.STHAR_TARIH, t.STOK_KODU, v.STOK_ADI, v.URETICI_KODU, v.MARKA, v.GRUP_KODU, v.KOD_1, "
        "v.KOD_2, v.KOD_3, v.STOK_DURUM, v.STOK_BAKIYE, t.STHAR_GCMIK, t.FIRMA_DOVTUT, "
        "t.STHAR_NF, COALESCE((SELECT SUM(g.STHAR_GCMIK - g.FIRMA_DOVTUT) FROM TBLSIPATRA g "
        "WHERE g.STOK_KODU = t.STOK_KODU AND g.STHAR_GCKOD = 'G' AND g.STHAR_HTUR = 'H' AND "
        "g.STHAR_GCMIK > g.FIRMA_DOVTUT), 0) AS SATSIP "
        "FROM TBLSIPATRA t LEFT JOIN VW_LISTE v ON v.STOK_KODU = t.STOK_KODU "
        "LEFT JOIN TB_CARISABIT c ON c.CARI_KOD = t.STHAR_ACIKLAMA "
        "WHERE t.STHAR_FTIRSIP = '6' AND t.STHAR_GCKOD = 'C' AND t.STHAR_HTUR = 'H' "
        "AND t.STHAR_GCMIK > t.FIRMA_DOVTUT "
        "ORDER BY t.STHAR_ACIKLAMA, t.FISNO, t.STRA_SIPKONT, t.INCKEYNO"));
    db::RecordSet out({str("BOLGE_KODU"), str("PLASIYER_KODU"), str("cari_kod"), str("CARI_ISIM"),
                       str("fisno"), str("TARIH"), str("STOK_KODU"), str("STOK_ADI"),
                       str("URETICI_KODU"), str("MARKA"), str("GRUP_KODU"), str("KOD_1"),
                       str("KOD_2"), str("KOD_3"), str("DURUMU"), str("BAKIYE"), str("STHAR_GCMIK"),
                       str("TESLIMMIK"), str("KALANMIK"), str("KALAN_TUTAR"),
                       str("stok_satsipmik")});
    for (const db::Row row : rows) {
        const double ordered = row.toDouble(str("STHAR_GCMIK"));
        const double delivered = row.toDouble(str("FIRMA_DOVTUT"));
        const double open = ordered - delivered;
        const double balance = row.toDouble(str("STOK_BAKIYE"));
        // Each line is judged alone against the product's whole balance: with balance 5, open
        // lines of 3 and 4 are both listed as shippable. shippable false keeps exactly the lines
        // this test rejects.
        if ((balance >= open) != shippable)
            continue;
        // KALAN_TUTAR is the open quantity priced at STHAR_NF, for example 4 × 2.5 = 10.
        out.appendRow({row.text(str("BOLGE_KODU")), row.text(str("PLASIYER_KODU")),
                       row.text(str("CARI")), row.text(str("CARI_ISIM")), row.text(str("FISNO")),
                       row.value(str("STHAR_TARIH")), row.text(str("STOK_KODU")),
                       row.text(str("STOK_ADI")), row.text(str("URETICI_KODU")),
                       row.text(str("MARKA")), row.text(str("GRUP_KODU")), row.text(str("KOD_1")),
                       row.text(str("KOD_2")), row.text(str("KOD_3")), row.text(str("STOK_DURUM")),
                       balance, ordered, delivered, open,
                       pricing::roundMoney(open * row.toDouble(str("STHAR_NF"))),
                       row.toDouble(str("SATSIP"))});
    }
    return result(std::move(out));
}

db::ProcResult sevkeHazir(db::Database& db, const db::Params&) {
    return shippingList(db, true);
}

db::ProcResult sevkEdilemeyen(db::Database& db, const db::Params&) {
    return shippingList(db, false);
}

// The movements of a product in the year of a TB_STOKTABLO company, one account or all.
db::ProcResult stockMovements(db::Database& db, const db::Params& params, bool oneAccount) {
    // The output has 31 columns, some computed and some renamed. The query's STHAR_SATISK becomes
    // STHAR_SATISK1, and HESAP is published as ACIKLAMA.
    db::RecordSet out(
        {str("STHAR_TARIH"),   str("FISNO"),         str("STHAR_HTUR"),     str("STHAR_GCKOD"),
         str("STHAR_NF"),      str("KDVLI"),         str("STHAR_DOVTIP"),   str("STHAR_DOVFIAT"),
         str("SUBE_KODU"),     str("DEPO_KODU"),     str("CLC_GIRIS_MIK"),  str("CLC_CIKIS_MIK"),
         str("ACIKLAMA"),      str("tutar"),         str("iskonto_yapilmis_tutar"),
         str("kdv_tutar"),     str("STHAR_BF"),      str("STHAR_KDV"),      str("PLASIYER_KODU"),
         str("STHAR_ACIKLAMA"), str("IRSALIYE_NO"),  str("IRSALIYE_TARIH"), str("STHAR_SATISK1"),
         str("STHAR_SATISK2"), str("STRA_SATISK3"),  str("STRA_SATISK4"),   str("STRA_SATISK5"),
         str("STRA_SATISK6"),  str("STHAR_MALFISK"), str("STHAR_ODEGUN"),   str("S_YEDEK2")});
    // The YIL parameter is a company key into TB_STOKTABLO; the year comes from that row's YIL
    // column.
    const db::RecordSet year =
        db.query(QStringLiteral("SELECT YIL FROM TB_STOKTABLO WHERE SIRKET = :SIRKET"),
                 {{str("SIRKET"), params.text(str("YIL"))}});
    // An unknown company returns the empty column set without querying movements.
    if (year.isEmpty())
        return result(std::move(out));
    const int yil = year.row(0).toInt(str("YIL"));
    db::Params bound{{str("STOK"), params.text(str("STOKKODU"))},
                     {str("ILK"), QDate(yil, 1, 1)},
                     {str("SON"), QDate(yil, 12, 31)}};
    QString where = QStringLiteral(
        " WHERE h.STOK_KODU = :STOK AND h.STHAR_TARIH >= :ILK AND h.STHAR_TARIH <= :SON");
    // One-account mode filters by CARIKOD and ignores SUBEKODU; otherwise a SUBEKODU of 0 means
    // every branch.
    if (oneAccount) {
        where += QStringLiteral(" AND h.STHAR_CARIKOD = :CARI");
        bound.set(str("CARI"), params.text(str("CARIKOD")));
    } else if (const int sube = params.toInt(str("SUBEKODU")); sube != 0) {
        where += QStringLiteral(" AND h.SUBE_KODU = :SUBE");
        bound.set(str("SUBE"), sube);
    }
    // A representative limits outgoing lines to their own, but every incoming (G) movement stays
    // visible.
    if (const QString pla = representativeOf(params); !pla.isEmpty()) {
        where += QStringLiteral(" AND (h.PLASIYER_KODU = :PLA OR h.STHAR_GCKOD = 'G')");
        bound.set(str("PLA"), pla);
    }
    const db::RecordSet rows = db.query(
        QStringLiteral(
            "SELECT h.STHAR_TARIH, h.FISNO, h.STHAR_HTUR, h.STHAR_GCKOD, h.STHAR_NF, h.STHAR_KDV, "
            "h.STHAR_DOVTIP, h.STHAR_DOVFIAT, h.SUBE_KODU, h.DEPO_KODU, h.STHAR_GCMIK, "
            "COALESCE(k.CARI_ISIM, h.STHAR_ACIKLAMA) AS HESAP, h.STHAR_BF, h.PLASIYER_KODU, "
            "h.STHAR_ACIKLAMA, h.IRSALIYE_NO, h.IRSALIYE_TARIH, h.STHAR_SATISK, h.STHAR_SATISK2, "
            "h.STRA_SATISK3, h.STRA_SATISK4, h.STRA_SATISK5, h.STRA_SATISK6, h.STHAR_MALFISK, "
            "h.STHAR_ODEGUN, h.S_YEDEK2 FROM TBLSTHAR h LEFT JOIN TB_CARISABIT k ON k.CARI_KOD = "
            "h.STHAR_CARIKOD") +
            where + QStringLiteral(" ORDER BY h.STHAR_TARIH, h.INCKEYNO"),
        bound);
    for (const db::Row row : rows) {
        // Incoming movements go to CLC_GIRIS_MIK and every other code goes to CLC_CIKIS_MIK, so
        // each row fills exactly one of the two.
        const bool incoming = row.text(str("STHAR_GCKOD")) == QLatin1String("G");
        const double quantity = row.toDouble(str("STHAR_GCMIK"));
        const double net = row.toDouble(str("STHAR_NF"));
        const double gross = row.toDouble(str("STHAR_BF"));
        const double vat = row.toDouble(str("STHAR_KDV"));
        // VAT is computed from the rounded line total: quantity 2 at net 10 and vat 18 gives
        // tutar-net 20 and kdv_tutar 3.6, with KDVLI 11.8.
        const double netTotal = pricing::roundMoney(quantity * net);
        out.appendRow({row.value(str("STHAR_TARIH")),
                       row.text(str("FISNO")),
                       row.text(str("STHAR_HTUR")),
                       row.text(str("STHAR_GCKOD")),
                       pricing::roundMoney(net),
                       pricing::roundMoney(net * (1.0 + vat / 100.0)),
                       row.toInt(str("STHAR_DOVTIP")),
                       row.toDouble(str("STHAR_DOVFIAT")),
                       row.toInt(str("SUBE_KODU")),
                       row.toInt(str("DEPO_KODU")),
                       incoming ? quantity : 0.0,
                       incoming ? 0.0 : quantity,
                       row.text(str("HESAP")),
                       pricing::roundMoney(quantity * gross),
                       netTotal,
                       pricing::roundMoney(netTotal * vat / 100.0),
                       pricing::roundMoney(gross),
                       vat,
                       row.text(str("PLASIYER_KODU")),
                       row.text(str("STHAR_ACIKLAMA")),
                       row.text(str("IRSALIYE_NO")),
                       row.value(str("IRSALIYE_TARIH")),
                       // The ERP keeps the first sales discount as a fraction with 8 decimals.
                       pricing::roundMoney(row.toDouble(str("STHAR_SATISK")) * 100000.0),
                       row.toDouble(str("STHAR_SATISK2")),
                       row.toDouble(str("STRA_SATISK3")),
                       row.toDouble(str("STRA_SATISK4")),
                       row.toDouble(str("STRA_SATISK5")),
                       row.toDouble(str("STRA_SATISK6")),
                       row.toDouble(str("STHAR_MALFISK")),
                       row.toInt(str("STHAR_ODEGUN")),
                       row.text(str("S_YEDEK2"))});
    }
    return result(std::move(out));
}

// Movements of STOKKODU for the CARIKOD account only.
db::ProcResult getCariStokHareket(db::Database& db, const db::Params& params) {
    return stockMovements(db, params, true);
}

// Movements of STOKKODU for all accounts, optionally limited to one branch.
db::ProcResult getStokHareket(db::Database& db, const db::Params& params) {
    return stockMovements(db, params, false);
}

} // namespace

// Procedures are reachable only through these names; each ap_ name maps to one function of this
// namespace.
void addAnalysisProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("ap_AlinanUrunler"), alinanUrunler);
    registry.add(QStringLiteral("ap_CokSatan"), cokSatan);
    registry.add(QStringLiteral("ap_BUGUNGIREN"), bugunGiren);
    registry.add(QStringLiteral("ap_HareketsizStok"), hareketsizStok);
    registry.add(QStringLiteral("ap_FiyatiDegisen"), fiyatiDegisen);
    registry.add(QStringLiteral("ap_CariMarkaAnaliz"), cariMarkaAnaliz);
    registry.add(QStringLiteral("ap_CariMarkaAnalizDetay"), cariMarkaAnalizDetay);
    registry.add(QStringLiteral("ap_PlsMarkaAnaliz"), plsMarkaAnaliz);
    registry.add(QStringLiteral("ap_SiparisAnaliz"), siparisAnaliz);
    registry.add(QStringLiteral("ap_SiparisAnalizDetay"), siparisAnalizDetay);
    registry.add(QStringLiteral("ap_PlasiyerPrim"), plasiyerPrim);
    registry.add(QStringLiteral("ap_CekSenet"), cekSenet);
    registry.add(QStringLiteral("ap_Puan"), puan);
    // Both shipping pages run the same query through shippingList and differ only in the balance
    // test.
    registry.add(QStringLiteral("ap_SevkeHazirStok"), sevkeHazir);
    registry.add(QStringLiteral("ap_SevkEdilemeyenStok"), sevkEdilemeyen);
    registry.add(QStringLiteral("ap_GetCariStokHareket"), getCariStokHareket);
    registry.add(QStringLiteral("ap_GetStokHareket"), getStokHareket);
}

} // namespace trelvanto::site
