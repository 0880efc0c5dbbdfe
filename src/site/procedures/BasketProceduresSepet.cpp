// ap_Sepet and ap_StokBilgiGetir: a product's facts and prices for a customer, per basket line or
// for one product. The database reads the facts; the prices are computed here with the
// catalogue's own rules (CatalogueProceduresPricing.h), so the basket and the catalogue agree.
#include "db/Database.h"
#include "site/procedures/BasketProcedures.h"
#include "site/procedures/CatalogueProceduresPricing.h"
#include "site/procedures/QuickOrderProcedures.h"
#include "site/schema/Migrations.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace trelvanto::site {

namespace {

// The product facts the prices need, joined on the card `s` (TB_STOKSABIT): the campaign that
// runs today (the latest started wins) and the condition's rates for the brand and for every
// brand.
const char* const kPriceFacts = R"sql(
  kc.KAMPANYA_TIPI, kc.KAMPANYA_FIAT, kc.KAMPANYA_ORAN,
  kb.INCKEYNO AS KB_ID, kb.ORAN1 AS KB1, kb.ORAN2 AS KB2, kb.ORAN3 AS KB3, kb.ORAN4 AS KB4,
  kb.ORAN5 AS KB5, kb.ORAN6 AS KB6, kb.ORAN7 AS KB7,
  ka.INCKEYNO AS KA_ID, ka.ORAN1 AS KA1, ka.ORAN2 AS KA2, ka.ORAN3 AS KA3, ka.ORAN4 AS KA4,
  ka.ORAN5 AS KA5, ka.ORAN6 AS KA6, ka.ORAN7 AS KA7)sql";

// Each caller must bind :BUGUN and :KOSUL (see priceParams). The subquery picks at most one
// campaign running today, the latest start winning and the higher key breaking a tie. The LEFT
// JOINs keep products that have no campaign or condition rows, leaving those columns NULL. With a
// NULL :KOSUL neither condition join matches, so the rates come out as zero.
const char* const kPriceJoins = R"sql(
LEFT JOIN TB_KAMPANYA kc ON kc.INCKEYNO = (SELECT k.INCKEYNO FROM TB_KAMPANYA k
    WHERE k.STOK_KODU = s.STOK_KODU AND k.BASLAMA_TARIHI <= :BUGUN AND k.BITIS_TARIHI >= :BUGUN
    ORDER BY k.BASLAMA_TARIHI DESC, k.INCKEYNO DESC LIMIT 1)
LEFT JOIN TB_KOSULISKONTO kb ON kb.KOSUL_KODU = :KOSUL AND kb.MARKA = s.MARKA
LEFT JOIN TB_KOSULISKONTO ka ON ka.KOSUL_KODU = :KOSUL AND ka.MARKA = '')sql";

// The LEFT JOINs keep a basket line whose card or view row is gone, with NULL facts. MUADIL_ADET
// is 0 when MUADILID is not above 0 or the card is missing, because the s.MUADILID > 0 test then
// fails.
const char* const kBasketSelect = R"sql(
SELECT b.inckeyno, b.stok_kodu, b.miktar, b.plasiyermi, b.plasiyer_kodu, b.terminal_no,
  b.cep_isk, b.kayit_id, b.sp_not, b.OZELFIYAT, b.sp_onay, b.kayit_zamani,
  v.STOK_ADI, v.URETICI_KODU, v.MARKA, v.IMG, v.TSTOKDURUM, v.OLCU_BR1, v.RAF_KODU, v.LISTE_FIAT,
  v.KDV_ORANI, v.STOK_BAKIYE, v.STOK_BAKIYE1, v.STOK_BAKIYE2, v.STOK_BAKIYE3,
  v.STOK_DURUM, v.STOK_DURUM1, v.STOK_DURUM2, v.STOK_DURUM3, s.RENK, s.MUADILID, v.BR1_PAYDA,
  (SELECT COUNT(*) FROM TB_STOKSABIT e WHERE s.MUADILID > 0 AND e.MUADILID = s.MUADILID
      AND e.STOK_KODU <> s.STOK_KODU AND e.AKTIF = 1) AS MUADIL_ADET,
  {PRICE_FACTS}
FROM tb_sepet b
LEFT JOIN VW_LISTE v ON v.STOK_KODU = b.stok_kodu
LEFT JOIN TB_STOKSABIT s ON s.STOK_KODU = b.stok_kodu
{PRICE_JOINS}
WHERE b.cari_kodu = :CARIKOD)sql";

// Appended after the WHERE clause, this gives the same own-lines scope that ap_SepetDelete uses.
const char* const kOwnLines = " AND b.plasiyermi = :PLASIYERMI AND "
                              "COALESCE(b.plasiyer_kodu, '') = :PLASIYERKODU AND "
                              "b.terminal_no = :TERMINALNO";

// The INNER JOIN means a code that is in VW_LISTE but has no TB_STOKSABIT card returns no row.
const char* const kProductSelect = R"sql(
SELECT v.STOK_KODU, v.STOK_ADI, v.LISTE_FIAT, v.KDV_ORANI, v.STOK_DURUM, v.STOK_DURUM1,
  v.STOK_DURUM2, v.TSTOKDURUM, v.BR1_PAYDA, v.IMG, v.BR2_PAYDA, v.OLCU_BR1,
  s.ISKONTO_KISIT, s.UYARI,
  {PRICE_FACTS}
FROM VW_LISTE v
INNER JOIN TB_STOKSABIT s ON s.STOK_KODU = v.STOK_KODU
{PRICE_JOINS}
WHERE v.STOK_KODU = :STOKKODU)sql";

// The same facts for a list of codes (active cards only), read from the card itself with the main
// store's state only (the product view works out every store); {CODES} the condition on the
// list of codes, {STATE} the state expression.
const char* const kProductsSelect = R"sql(
SELECT s.STOK_KODU, s.STOK_ADI, s.URETICI_KODU, s.MARKA, s.SATIS_FIAT1 AS LISTE_FIAT,
  s.KDV_ORANI, {STATE} AS STOK_DURUM, s.BR1_PAYDA, s.BR2_PAYDA, s.OLCU_BR1,
  {PRICE_FACTS}
FROM TB_STOKSABIT s
{PRICE_JOINS}
WHERE s.AKTIF = 1 AND {CODES})sql";

// The placeholders are filled in as plain text, so the result contains :BUGUN and :KOSUL and needs
// priceParams' bindings.
QString withPriceFacts(const char* sql) {
    QString out = QString::fromUtf8(sql);
    out.replace(QLatin1String("{PRICE_FACTS}"), QString::fromUtf8(kPriceFacts));
    out.replace(QLatin1String("{PRICE_JOINS}"), QString::fromUtf8(kPriceJoins));
    return out;
}

// The customer's price condition, NULL when there is none (no rates then).
QVariant conditionOf(db::Database& db, const QString& cariKod) {
    // A customer that is missing or has a blank condition yields a NULL parameter.
    const QString kosul =
        db.scalar(QStringLiteral("SELECT KOSUL_KODU FROM TB_CARISABIT WHERE CARI_KOD = :KOD"),
                  {{QStringLiteral("KOD"), cariKod}})
            .toString()
            .trimmed();
    return kosul.isEmpty() ? QVariant() : QVariant(kosul);
}

// Campaign dates are checked against the database's date. The server's own date is used only when
// the scalar does not convert to a valid date.
QDate databaseToday(db::Database& db) {
    const QDate today =
        db::variantToDate(db.scalar(QStringLiteral("SELECT ") + db.dialect().today()));
    return today.isValid() ? today : QDate::currentDate();
}

// The seven rates: the condition's row for the product's brand, else its row for every brand.
std::array<double, 7> ratesOf(const db::Row& row) {
    // All seven rates are zero when the condition has neither a brand row nor an all-brands row.
    std::array<double, 7> out{};
    // Rows are never mixed: if the brand row exists, all seven rates come from it, even if some
    // are zero.
    const bool brandRow = !row.isNull(QStringLiteral("KB_ID"));
    if (!brandRow && row.isNull(QStringLiteral("KA_ID")))
        return out;
    const QString prefix = brandRow ? QStringLiteral("KB") : QStringLiteral("KA");
    // The columns read are KB1..KB7 or KA1..KA7, as aliased in kPriceFacts.
    for (int i = 0; i < 7; ++i)
        out[static_cast<std::size_t>(i)] = row.toDouble(prefix + QString::number(i + 1));
    return out;
}

pricing::PriceInputs priceInputsOf(const db::Row& row) {
    pricing::PriceInputs in;
    in.listPrice = row.toDouble(QStringLiteral("LISTE_FIAT"));
    in.rates = ratesOf(row);
    in.vatRate = row.toDouble(QStringLiteral("KDV_ORANI"));
    // A NULL campaign type becomes 0, meaning no campaign.
    in.campaignType = row.isNull(QStringLiteral("KAMPANYA_TIPI"))
                          ? 0
                          : row.toInt(QStringLiteral("KAMPANYA_TIPI"));
    in.campaignPrice = row.toDouble(QStringLiteral("KAMPANYA_FIAT"));
    in.campaignRate = row.toDouble(QStringLiteral("KAMPANYA_ORAN"));
    return in;
}

// These are the two bindings kPriceJoins needs.
db::Params priceParams(db::Database& db, const QString& cariKod) {
    return {{QStringLiteral("KOSUL"), conditionOf(db, cariKod)},
            {QStringLiteral("BUGUN"), databaseToday(db)}};
}

QString text(const db::Row& row, const char* column) {
    return row.text(QString::fromLatin1(column));
}

// This order must match the order in which sepet appends the values of each row; the list is built
// once.
const QStringList& basketColumns() {
    static const QStringList columns =
        QStringLiteral("sp_onay stok_kodu STOK_ADI IMG sp_not sepet_kayit uretici_kodu "
                       "kayit_zamani marka muadil muadil_kod miktar stok_durum stok_durum1 "
                       "stok_durum2 stok_durum3 TSTOKDURUM STOK_BAKIYE STOK_BAKIYE1 STOK_BAKIYE2 "
                       "STOK_BAKIYE3 olcu_br1 Liste_fiat ORAN1 ORAN2 ORAN3 ORAN4 ORAN5 ORAN6 "
                       "ORAN7 cep_isk OZELFIYAT NETMALIYET KDVNETMALIYET NETTOPLAM KDVLINETTOPLAM "
                       "raf_kodu KAMPANYA RENK1 INCKEYNO KDV_ORANI plasiyermi plasiyer_kodu "
                       "terminal_no BR1_PAYDA")
            .split(u' ');
    return columns;
}

// Hundredths of a 4-decimal amount, rounded down (also below zero), and what is left over in
// ten-thousandths (0 .. 99).
struct Kurus {
    qint64 whole = 0;
    qint64 rest = 0;
};
// Example: 12.3456 gives units 123456, whole 1234 and rest 56; −0.0150 gives units −150.
Kurus splitKurus(double amount) {
    const qint64 units = std::llround(erp::roundAmount(amount) * 1e4);
    // C++ division truncates toward zero: −150 / 100 is −1 and −150 % 100 is −50, so the decrement
    // makes whole −2 and rest 50, a true floor.
    qint64 whole = units / 100;
    if (units % 100 < 0)
        --whole;
    return {whole, units - whole * 100};
}

// The ticked lines' VAT-inclusive amounts (4 decimals each, as the ERP works them out) shared out
// in kuruş so that they add up to `totalKurus` exactly: each line gets its amount rounded down,
// and the kuruş still missing go to the lines with the largest remainders (earlier lines first
// on a tie); a surplus is taken from the smallest remainders. No line moves by more than the
// rounding of the sums needs.
std::vector<double> shareOut(const std::vector<double>& amounts, qint64 totalKurus) {
    std::vector<Kurus> parts;
    qint64 sum = 0;
    for (double amount : amounts) {
        parts.push_back(splitKurus(amount));
        sum += parts.back().whole;
    }
    std::vector<std::size_t> order(amounts.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // The sort is stable, so lines with equal rests keep their basket order and the earlier line
    // gets the kuruş first.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return parts[a].rest > parts[b].rest; });
    // Example: three lines of 10.0050 floor to 1000 kuruş each, 3000 in all; a target of 3002
    // gives missing 2, so the first two lines become 10.01 and the third stays at 10.00.
    qint64 missing = totalKurus - sum;
    // The modulo wraps around the lines if more kuruş are missing than there are lines. An empty
    // list skips both loops and returns an empty vector.
    for (std::size_t k = 0; missing > 0 && !order.empty(); ++k, --missing)
        ++parts[order[k % order.size()]].whole;
    // A surplus is taken from the end of the order: the smallest remainders first and, among equal
    // rests, the later lines first.
    for (std::size_t k = 0; missing < 0 && !order.empty(); ++k, ++missing)
        --parts[order[order.size() - 1 - k % order.size()]].whole;
    std::vector<double> out;
    for (const Kurus& part : parts)
        out.push_back(static_cast<double>(part.whole) / 100.0);
    return out;
}

// ap_Sepet: the lines of the scope with their prices; the totals of the ticked ones.
db::ProcResult sepet(db::Database& db, const db::Params& params) {
    const QString cariKod = params.text(QStringLiteral("CARIKOD"));
    // The price parameters are bound first; CARIKOD and the scope values are added to the same
    // set.
    QString sql = withPriceFacts(kBasketSelect);
    db::Params bound = priceParams(db, cariKod);
    bound.set(QStringLiteral("CARIKOD"), cariKod);
    if (!params.toBool(QStringLiteral("TUMU"))) {
        sql += QLatin1String(kOwnLines);
        bound.set(QStringLiteral("PLASIYERMI"), params.text(QStringLiteral("PLASIYERMI")));
        bound.set(QStringLiteral("PLASIYERKODU"), params.text(QStringLiteral("PLASIYERKODU")));
        bound.set(QStringLiteral("TERMINALNO"), params.toInt(QStringLiteral("TERMINALNO")));
    }
    // Lines come oldest first, by key.
    sql += QStringLiteral(" ORDER BY b.inckeyno");
    const db::RecordSet lines = db.query(sql, bound);

    db::ProcResult result;
    result.rows = db::RecordSet(basketColumns());
    // Only ticked lines feed the totals and SATIRISK.
    erp::MoneyTotals totals;
    double satirIsk = 0;
    std::vector<QVariantList> outRows;
    std::vector<std::size_t> tickedRows; // the ticked lines among outRows
    std::vector<double> tickedAmounts;   // their VAT-inclusive amounts, 4 decimals
    qsizetype vatTotalAt = 0;            // where KDVLINETTOPLAM is in a row
    for (const db::Row row : lines) {
        const pricing::PriceInputs in = priceInputsOf(row);
        // The catalogue net comes from the list price, the rates and today's campaign, before the
        // pocket discount or special price.
        const pricing::Prices prices = pricing::computePrices(in);
        const double quantity = row.toDouble(QStringLiteral("miktar"));
        const double cep = row.toDouble(QStringLiteral("cep_isk"));
        const double special = row.toDouble(QStringLiteral("OZELFIYAT"));
        const BasketLinePrice line =
            linePrice(quantity, in.listPrice, prices.net, in.vatRate, cep, special);
        // Any sp_onay other than 1 counts as unticked.
        const int ticked = row.toInt(QStringLiteral("sp_onay")) == 1 ? 1 : 0;
        // The line's VAT-inclusive amount as the footer and the ERP document work it out: its
        // price form's net amount and VAT.
        const erp::LineMoney money = basketLineMoney(quantity, in, line.net);
        // The amount is taken to the amounts' precision before it is shared out, so splitKurus
        // sees the same value the totals use.
        const double vatInclusive = erp::roundAmount(money.net + money.vat);
        if (ticked) {
            tickedRows.push_back(outRows.size());
            tickedAmounts.push_back(vatInclusive);
            totals.add(money);
            // This is the part of the discount that comes from rates and campaigns. It is clamped
            // between 0 and the line's whole discount. Example: gross 100 and 80 after rates give
            // 20; a pocket discount down to 72 leaves 20, but a special price of 90 caps it at 10.
            const double conditionDiscount =
                money.gross - pricing::roundMoney(quantity * prices.net);
            satirIsk += std::clamp(conditionDiscount, 0.0, money.gross - money.net);
        }
        // MUADIL_ADET is the number of other active cards in the group; muadil_kod gets the group
        // key only when that number is above 0.
        const int equivalents = row.toInt(QStringLiteral("MUADIL_ADET"));
        // sepet_kayit is filled from kayit_id; the values follow basketColumns one for one.
        QVariantList out{ticked,
                         text(row, "stok_kodu"),
                         text(row, "STOK_ADI"),
                         row.toInt(QStringLiteral("IMG")),
                         text(row, "sp_not"),
                         text(row, "kayit_id"),
                         text(row, "URETICI_KODU"),
                         row.dateTime(QStringLiteral("kayit_zamani")),
                         text(row, "MARKA"),
                         equivalents,
                         equivalents > 0 ? QString::number(row.toInt(QStringLiteral("MUADILID")))
                                         : QStringLiteral(""),
                         quantity,
                         text(row, "STOK_DURUM"),
                         text(row, "STOK_DURUM1"),
                         text(row, "STOK_DURUM2"),
                         text(row, "STOK_DURUM3"),
                         row.toInt(QStringLiteral("TSTOKDURUM")),
                         row.toDouble(QStringLiteral("STOK_BAKIYE")),
                         row.toDouble(QStringLiteral("STOK_BAKIYE1")),
                         row.toDouble(QStringLiteral("STOK_BAKIYE2")),
                         row.toDouble(QStringLiteral("STOK_BAKIYE3")),
                         text(row, "OLCU_BR1"),
                         in.listPrice};
        for (double rate : in.rates)
            out << rate;
        // NETTOPLAM is appended last here, so vatTotalAt points at the next slot, KDVLINETTOPLAM.
        out << cep << special << line.net << line.vatNet << line.netTotal;
        vatTotalAt = out.size();
        // Unticked lines keep their own rounded amount; the slots of ticked lines are overwritten
        // by the shared-out amounts below.
        out << pricing::roundMoney(vatInclusive) << text(row, "RAF_KODU") << in.campaignType
            << row.toInt(QStringLiteral("RENK")) << row.toInt(QStringLiteral("inckeyno"))
            << in.vatRate << text(row, "plasiyermi") << text(row, "plasiyer_kodu")
            << row.toInt(QStringLiteral("terminal_no"))
            << row.toDouble(QStringLiteral("BR1_PAYDA"));
        outRows.push_back(std::move(out));
    }
    const double brut = pricing::roundMoney(totals.gross);
    const double toplamIsk = pricing::roundMoney(totals.discount());
    const double kdv = pricing::roundMoney(totals.vat);
    // The ticked lines' "KDV'li Net Toplam" add up to "Genel Toplam" to the kuruş.
    const std::vector<double> shared =
        shareOut(tickedAmounts, std::llround((brut - toplamIsk + kdv) * 100.0));
    // Only ticked rows are changed; shared holds the values in the same order as tickedRows.
    for (std::size_t i = 0; i < tickedRows.size(); ++i)
        outRows[tickedRows[i]][vatTotalAt] = shared[i];
    for (QVariantList& out : outRows)
        result.rows.appendRow(std::move(out));
    // All four out values are rounded to the kuruş; SATIRISK is rounded here as the sum of the
    // clamped line parts.
    result.out.insert(QStringLiteral("BRUTTUTAR"), brut);
    result.out.insert(QStringLiteral("SATIRISK"), pricing::roundMoney(satirIsk));
    result.out.insert(QStringLiteral("TOPLAMISK"), toplamIsk);
    result.out.insert(QStringLiteral("KDV"), kdv);
    return result;
}

// ap_StokBilgiGetir: one product's facts and prices for the customer; no row for an unknown
// code.
db::ProcResult stokBilgiGetir(db::Database& db, const db::Params& params) {
    db::Params bound = priceParams(db, params.text(QStringLiteral("CARIKOD")));
    bound.set(QStringLiteral("STOKKODU"), params.text(QStringLiteral("STOK_KODU")));
    const db::RecordSet found = db.query(withPriceFacts(kProductSelect), bound);

    db::ProcResult result;
    // The column list is set even when the result has no row, so an unknown code still returns the
    // expected columns.
    result.rows = db::RecordSet(
        QStringLiteral("STOK_KODU STOK_ADI LISTE_FIAT NETMALIYET KDVNETMALIYET STOK_DURUM "
                       "STOK_DURUM1 STOK_DURUM2 TSTOKDURUM BR1_PAYDA IMG BR2_PAYDA OLCU_BR1 KISIT "
                       "UYARI")
            .split(u' '));
    if (found.isEmpty())
        return result;
    const db::Row row = found.row(0);
    const pricing::Prices prices = pricing::computePrices(priceInputsOf(row));
    // NETMALIYET here is the catalogue net, with no pocket discount or special price, because no
    // basket line is involved.
    result.rows.appendRow(
        {text(row, "STOK_KODU"), text(row, "STOK_ADI"), row.toDouble(QStringLiteral("LISTE_FIAT")),
         prices.net, prices.vatNet, text(row, "STOK_DURUM"), text(row, "STOK_DURUM1"),
         text(row, "STOK_DURUM2"), row.toInt(QStringLiteral("TSTOKDURUM")),
         row.toDouble(QStringLiteral("BR1_PAYDA")), row.toInt(QStringLiteral("IMG")),
         row.toDouble(QStringLiteral("BR2_PAYDA")), text(row, "OLCU_BR1"),
         row.toDouble(QStringLiteral("ISKONTO_KISIT")), text(row, "UYARI")});
    return result;
}

} // namespace

// An empty code list returns the columns with no rows and sends no statement.
db::RecordSet pricedProducts(db::Database& db, const QString& cariKod, const QStringList& codes) {
    db::RecordSet out(QStringLiteral("STOK_KODU STOK_ADI URETICI_KODU MARKA BR1_PAYDA BR2_PAYDA "
                                     "OLCU_BR1 LISTE_FIAT NETMALIYET KDVNETMALIYET STOK_DURUM")
                          .split(u' '));
    if (codes.isEmpty())
        return out;
    db::Params bound = priceParams(db, cariKod);
    // The codes are bound once as KODLAR, and inTextList builds the matching condition for this
    // database.
    bound.set(QStringLiteral("KODLAR"), listParam(codes));
    QString statement = withPriceFacts(kProductsSelect);
    statement.replace(QLatin1String("{CODES}"),
                      inTextList(db, QStringLiteral("s.STOK_KODU"), QStringLiteral("KODLAR")));
    // STOK_DURUM is worked out from warehouse 1's balance only.
    statement.replace(QLatin1String("{STATE}"),
                      sql::stockState(QStringLiteral("s"),
                                      sql::warehouseBalance(QStringLiteral("s.STOK_KODU"), 1)));
    // Rows come sorted by code, not in the order of codes, and a code only appears if its card is
    // active.
    const db::RecordSet found =
        db.query(statement + QStringLiteral(" ORDER BY s.STOK_KODU"), bound);
    for (const db::Row row : found) {
        const pricing::Prices prices = pricing::computePrices(priceInputsOf(row));
        out.appendRow({text(row, "STOK_KODU"), text(row, "STOK_ADI"), text(row, "URETICI_KODU"),
                       text(row, "MARKA"), row.toDouble(QStringLiteral("BR1_PAYDA")),
                       row.toDouble(QStringLiteral("BR2_PAYDA")), text(row, "OLCU_BR1"),
                       row.toDouble(QStringLiteral("LISTE_FIAT")), prices.net, prices.vatNet,
                       text(row, "STOK_DURUM")});
    }
    return out;
}

// The line's price form is built from the list price, the rates and the given net, then priced
// with VAT at the product's rate.
erp::LineMoney basketLineMoney(double quantity, const pricing::PriceInputs& in, double net) {
    return pricing::lineFormMoney(quantity, pricing::lineForm(in.listPrice, in.rates, net),
                                  in.vatRate);
}

// Example: catalogueNet 80 with cepIsk 5 gives net 76.00 and, at 20% VAT, vatNet 91.20. For
// quantity 3 that makes netTotal 228.00 and vatNetTotal 273.60, and a list price of 100 gives
// gross 300 and lineDiscount 60. A special price of 70 sets net to 70 whatever cepIsk is; a
// special price of 0 or below means none.
BasketLinePrice linePrice(double quantity, double listPrice, double catalogueNet, double vatRate,
                          double cepIsk, double ozelFiyat) {
    using pricing::roundMoney;
    BasketLinePrice out;
    out.net =
        ozelFiyat > 0 ? roundMoney(ozelFiyat) : roundMoney(catalogueNet * (100.0 - cepIsk) / 100.0);
    out.vatNet = roundMoney(out.net * (1.0 + vatRate / 100.0));
    out.netTotal = roundMoney(quantity * out.net);
    out.vatNetTotal = roundMoney(quantity * out.vatNet);
    out.gross = roundMoney(quantity * listPrice);
    out.lineDiscount = roundMoney(out.gross - roundMoney(quantity * catalogueNet));
    return out;
}

// Registers the two procedures in this file that price lines.
void addBasketSepetProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("ap_Sepet"), sepet);
    registry.add(QStringLiteral("ap_StokBilgiGetir"), stokBilgiGetir);
}

} // namespace trelvanto::site
