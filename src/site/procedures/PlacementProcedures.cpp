/*
 * Turns a customer's ticked basket lines into an order, a payment request or a return request.
 * Placing an order runs writeOrder under withRetry inside one transaction. It locks the ticked
 * lines, prices them through ap_Sepet, keeps only the locked ones and works out their money and
 * the order totals. It then inserts the header, inserts every line with one JSON-fed statement,
 * deletes exactly those basket rows and commits. tickedScope gives the order and the payment
 * request the same choice of lines. odemeyeYonlendir decides beforehand whether the client is sent
 * to payment.
 */
#include "site/procedures/PlacementProcedures.h"

#include "db/Database.h"
#include "db/Retry.h"
#include "db/Transaction.h"
#include "erp/ErpArithmetic.h"
#include "site/procedures/CatalogueProceduresPricing.h"
#include "site/procedures/ProcedureHelpers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <array>
#include <vector>

namespace trelvanto::site {

namespace {

using procedure::str;

// The WHERE clause of the ticked lines of the scope, with its bound values.
QString tickedScope(const db::Params& params, db::Params& bound) {
    // CARIKOD is always bound. sp_onay = 1 selects the ticked lines.
    QString where = QStringLiteral("cari_kodu = :CARIKOD AND sp_onay = 1");
    bound.set(str("CARIKOD"), params.text(str("CARIKOD")));
    // With TUMU, every ticked line of the customer is taken, whoever added it and from whichever
    // terminal. Otherwise only the caller's kind of user, representative code (NULL compared as
    // '') and terminal are taken.
    if (!params.toBool(str("TUMU"))) {
        where += QStringLiteral(" AND plasiyermi = :PLASIYERMI AND COALESCE(plasiyer_kodu, '') = "
                                ":PLASIYERKODU AND terminal_no = :TERMINALNO");
        bound.set(str("PLASIYERMI"), params.text(str("PLASIYERMI")));
        bound.set(str("PLASIYERKODU"), params.text(str("PLASIYERKODU")));
        bound.set(str("TERMINALNO"), params.toInt(str("TERMINALNO")));
    }
    // The values go into the caller's bound, so the caller may hold other names in it already, as
    // writePaymentRequest does with NO.
    return where;
}

// Locks the ticked lines of the scope and answers their keys. On SQLite the write transaction
// (BEGIN IMMEDIATE) already keeps every other writer out.
QSet<int> lockTickedLines(db::Database& db, const db::Params& params) {
    db::Params bound;
    QString sql = QStringLiteral("SELECT inckeyno FROM tb_sepet WHERE ") +
                  tickedScope(params, bound) + QStringLiteral(" ORDER BY inckeyno");
    // FOR UPDATE holds the selected basket rows until the transaction ends, so a second placement
    // of the same lines waits for the first.
    if (db.backend() == db::Backend::PostgreSQL)
        sql += QStringLiteral(" FOR UPDATE");
    QSet<int> keys;
    for (const db::Row row : db.query(sql, bound))
        keys.insert(row.toInt(str("inckeyno")));
    return keys;
}

// The locked lines as ap_Sepet prices them, oldest first.
db::RecordSet pricedLines(db::Database& db, const db::Params& params, const QSet<int>& keys) {
    // ap_Sepet is called with the same scope values, so the prices are the ones the basket showed.
    // Its rows are filtered by the locked keys, which drops any line that is not among them.
    const db::ProcResult basket =
        db.call(str("ap_Sepet"), {{str("CARIKOD"), params.text(str("CARIKOD"))},
                                  {str("PLASIYERMI"), params.text(str("PLASIYERMI"))},
                                  {str("PLASIYERKODU"), params.text(str("PLASIYERKODU"))},
                                  {str("TERMINALNO"), params.toInt(str("TERMINALNO"))},
                                  {str("TUMU"), params.toBool(str("TUMU"))}});
    db::RecordSet out(basket.rows.columns());
    for (const db::Row row : basket.rows) {
        if (!keys.contains(row.toInt(str("INCKEYNO"))))
            continue;
        QVariantList values;
        // Copies every column by position, so the output has ap_Sepet's columns in its order.
        for (int c = 0; c < basket.rows.columns().size(); ++c)
            values << row.value(c);
        out.appendRow(std::move(values));
    }
    return out;
}

// A priced basket line (a row of ap_Sepet) in its price form.
struct PricedLine {
    // The ap_Sepet row the line came from.
    db::Row row;
    // Built from Liste_fiat, the rates ORAN1..ORAN7 and the net price.
    pricing::LineForm form;
    double net = 0; // NETMALIYET: the net unit price the customer saw
    // The line's amounts from its form, quantity and VAT rate.
    erp::LineMoney money;
};

std::vector<PricedLine> formsOf(const db::RecordSet& lines) {
    std::vector<PricedLine> out;
    for (const db::Row row : lines) {
        std::array<double, 7> rates{};
        // Seven rates are read here. The order line later stores the form's first six as
        // isk1..isk6.
        for (int k = 0; k < 7; ++k)
            rates[static_cast<std::size_t>(k)] = row.toDouble(QStringLiteral("ORAN%1").arg(k + 1));
        // net is set first because lineForm is computed from it.
        PricedLine line{row, {}, row.toDouble(str("NETMALIYET")), {}};
        line.form = pricing::lineForm(row.toDouble(str("Liste_fiat")), rates, line.net);
        line.money = pricing::lineFormMoney(row.toDouble(str("miktar")), line.form,
                                            row.toDouble(str("KDV_ORANI")));
        out.push_back(line);
    }
    return out;
}

// The order's totals to the kuruş, as ap_Sepet gives them for the same lines; the grand total
// as the basket page shows it (gross − discount + VAT).
struct OrderTotals {
    double brut = 0;
    double iskonto = 0;
    double kdv = 0;
    double genel = 0;
};

OrderTotals totalsOf(const std::vector<PricedLine>& lines) {
    // Line amounts are summed unrounded, and each total is rounded once. The grand total is taken
    // from the rounded parts, so it always equals brut − iskonto + kdv. For example, brut 100.004
    // becomes 100.00, iskonto 10.006 becomes 10.01, kdv 18 stays 18.00, and genel is 107.99.
    erp::MoneyTotals sums;
    for (const PricedLine& line : lines)
        sums.add(line.money);
    OrderTotals t;
    t.brut = pricing::roundMoney(sums.gross);
    t.iskonto = pricing::roundMoney(sums.discount());
    t.kdv = pricing::roundMoney(sums.vat);
    t.genel = pricing::roundMoney(t.brut - t.iskonto + t.kdv);
    return t;
}

// Branch codes are single characters; the order keeps them as numbers (0 when not a digit).
int codeNumber(const QString& code) {
    // "3" gives 3, while "A" or "" gives 0. SUBEKODU is cut to its first character before this
    // call, but DEPOKODU is not, so "12" stays 12.
    bool ok = false;
    const int value = code.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// CARIKOD fills both cari_kodu and kayit_carikodu. The status columns start as 'H', which puts the
// new order in ap_BekleyenSiparis's queue. RETURNING hands back the generated order number as a
// result row.
const char* const kInsertOrder = R"sql(
INSERT INTO tb_siparis (cari_kodu, kayit_carikodu, plasiyermi, plasiyer_kodu, terminal_no,
  gonderen_id, kosul_kodu, siparis_not, brut_toplam, iskonto, kdv, genel_toplam, SEVKTIPI,
  SEVKFIRMA, SUBE_KODU, DEPO_KODU, ISNAKLIYE, NAKLIYE_TUTAR, onaylanmis, muhasebe_onay, kilitli)
VALUES (:CARIKOD, :CARIKOD, :PLASIYERMI, :PLASIYERKODU, :TERMINALNO, :GONDERENID, :KOSUL,
  :SIPARISNOT, :BRUT, :ISKONTO, :KDV, :GENEL, :SEVKTIPI, :SEVKFIRMA, :SUBE, :DEPO, :NAKLIYE, 0,
  'H', 'H', 'H')
RETURNING siparis_no)sql";

// The order's lines go in with one statement: the lines travel as one JSON array of objects,
// read as rows by the server (jsonb_to_recordset on PostgreSQL, json_each on SQLite).
const char* const kLineColumns = R"sql(
INSERT INTO tb_siparisdetay (siparis_no, sira, cari_kodu, kosul_kodu, stok_kodu, miktar,
  liste_fiat, brutfiyat, isk1, isk2, isk3, isk4, isk5, isk6, netfiyat, kdv_orani, doviz_tipi,
  genel_isk1, genel_isk2, genel_isk3, cep_isk, OZELFIYAT, DEPO_KODU, kayit_id, gonderen_id,
  terminal_no, sp_not)
SELECT :NO, r.sira, :CARIKOD, :KOSUL, r.stok, r.miktar, r.liste, r.brut, r.i1, r.i2, r.i3, r.i4,
  r.i5, r.i6, r.net, r.kdv, 0, 0, 0, 0, r.cep, r.ozel, :DEPO, r.kayit, :GONDERENID, r.terminal,
  r.sp_not
)sql";

// The names in the r(...) list must match the keys that lineRows writes. The list also sets the
// column types.
const char* const kPostgresLineRows = R"sql(
FROM jsonb_to_recordset(CAST(:SATIRLAR AS jsonb)) AS r(sira integer, stok text,
  miktar numeric, liste numeric, brut numeric, i1 numeric, i2 numeric, i3 numeric, i4 numeric,
  i5 numeric, i6 numeric, net numeric, kdv numeric, cep numeric, ozel numeric, kayit text,
  terminal integer, sp_not text)
ORDER BY r.sira)sql";

// SQLite reads each key with json_extract under the same names as the PostgreSQL form. ORDER BY
// r.sira inserts the lines in their numbering order.
const char* const kSqliteLineRows = R"sql(
FROM (SELECT json_extract(j.value, '$.sira') AS sira, json_extract(j.value, '$.stok') AS stok,
  json_extract(j.value, '$.miktar') AS miktar, json_extract(j.value, '$.liste') AS liste,
  json_extract(j.value, '$.brut') AS brut, json_extract(j.value, '$.i1') AS i1,
  json_extract(j.value, '$.i2') AS i2, json_extract(j.value, '$.i3') AS i3,
  json_extract(j.value, '$.i4') AS i4, json_extract(j.value, '$.i5') AS i5,
  json_extract(j.value, '$.i6') AS i6, json_extract(j.value, '$.net') AS net,
  json_extract(j.value, '$.kdv') AS kdv, json_extract(j.value, '$.cep') AS cep,
  json_extract(j.value, '$.ozel') AS ozel, json_extract(j.value, '$.kayit') AS kayit,
  json_extract(j.value, '$.terminal') AS terminal, json_extract(j.value, '$.sp_not') AS sp_not
  FROM json_each(:SATIRLAR) j) r
ORDER BY r.sira)sql";

// Joins the shared INSERT ... SELECT head with the backend's FROM clause.
QString insertLinesSql(db::Backend backend) {
    return QString::fromUtf8(kLineColumns) + QString::fromUtf8(backend == db::Backend::PostgreSQL
                                                                   ? kPostgresLineRows
                                                                   : kSqliteLineRows);
}

// The order's lines as the JSON rows insertLinesSql reads, numbered from 1.
QByteArray lineRows(const std::vector<PricedLine>& lines) {
    QJsonArray rows;
    // sira runs 1, 2, 3 ... in the order of the lines, which is ap_Sepet's order after filtering.
    int sira = 0;
    for (const PricedLine& priced : lines) {
        const db::Row& line = priced.row;
        // brut is the form's gross and net is NETMALIYET. Currency and general discounts are
        // written as constant 0 in the SQL, not carried here.
        QJsonObject row{{str("sira"), ++sira},
                        {str("stok"), line.text(str("stok_kodu"))},
                        {str("miktar"), line.toDouble(str("miktar"))},
                        {str("liste"), line.toDouble(str("Liste_fiat"))},
                        {str("brut"), priced.form.gross},
                        {str("net"), priced.net},
                        {str("kdv"), line.toDouble(str("KDV_ORANI"))},
                        {str("cep"), line.toDouble(str("cep_isk"))},
                        {str("ozel"), line.toDouble(str("OZELFIYAT"))},
                        {str("kayit"), line.text(str("sepet_kayit"))},
                        {str("terminal"), line.toInt(str("terminal_no"))},
                        {str("sp_not"), line.text(str("sp_not"))}};
        // i1..i6 take the form's first six rates.
        for (int i = 1; i <= 6; ++i)
            row.insert(QStringLiteral("i%1").arg(i),
                       priced.form.rates[static_cast<std::size_t>(i - 1)]);
        rows.append(row);
    }
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

// The basket keys of the placed lines as a JSON array.
QByteArray basketKeys(const std::vector<PricedLine>& lines) {
    // Only the INCKEYNO values of the placed lines, so that the DELETE removes exactly those
    // basket rows.
    QJsonArray keys;
    for (const PricedLine& priced : lines)
        keys.append(priced.row.toInt(str("INCKEYNO")));
    return QJsonDocument(keys).toJson(QJsonDocument::Compact);
}

int writeOrder(db::Database& db, const db::Params& params) {
    db::Transaction transaction(db);
    const QSet<int> keys = lockTickedLines(db, params);
    // Returns 0 without inserting anything when no line is ticked.
    if (keys.isEmpty())
        return 0;
    const std::vector<PricedLine> lines = formsOf(pricedLines(db, params, keys));
    const OrderTotals totals = totalsOf(lines);
    const QString cariKod = params.text(str("CARIKOD"));
    // A customer with no TB_CARISABIT row gets an empty condition code.
    const QVariant kosul =
        db.scalar(QStringLiteral("SELECT KOSUL_KODU FROM TB_CARISABIT WHERE CARI_KOD = :K"),
                  {{str("K"), cariKod}});
    // Only exactly "E" is stored as "E"; any other value becomes "H".
    const QString plasiyermi =
        params.text(str("PLASIYERMI")) == QLatin1String("E") ? str("E") : str("H");
    // The same warehouse number goes to the header and to every line.
    const int depo = codeNumber(params.text(str("DEPOKODU")));

    const db::RecordSet inserted =
        db.query(QString::fromUtf8(kInsertOrder),
                 {{str("CARIKOD"), cariKod},
                  {str("PLASIYERMI"), plasiyermi},
                  {str("PLASIYERKODU"), params.text(str("PLASIYERKODU"))},
                  {str("TERMINALNO"), params.toInt(str("TERMINALNO"))},
                  {str("GONDERENID"), params.text(str("GONDERENID"))},
                  {str("KOSUL"), kosul.toString()},
                  {str("SIPARISNOT"), params.text(str("SIPARISNOT"))},
                  {str("BRUT"), totals.brut},
                  {str("ISKONTO"), totals.iskonto},
                  {str("KDV"), totals.kdv},
                  {str("GENEL"), totals.genel},
                  {str("SEVKTIPI"), params.text(str("SEVKTIPI"))},
                  {str("SEVKFIRMA"), params.text(str("SEVKFIRMA"))},
                  {str("SUBE"), codeNumber(params.text(str("SUBEKODU")).left(1))},
                  {str("DEPO"), depo},
                  {str("NAKLIYE"), params.toBool(str("NAKLIYE")) ? 1 : 0}});
    // The statement inserts one row, so row 0 holds the new order number.
    const int orderNo = inserted.row(0).toInt(str("siparis_no"));

    // Each line takes the header's number, customer, condition code, warehouse and sender.
    // Everything else comes from the JSON.
    db.exec(insertLinesSql(db.backend()), {{str("NO"), orderNo},
                                           {str("CARIKOD"), cariKod},
                                           {str("KOSUL"), kosul.toString()},
                                           {str("DEPO"), depo},
                                           {str("GONDERENID"), params.text(str("GONDERENID"))},
                                           {str("SATIRLAR"), QString::fromUtf8(lineRows(lines))}});
    // Deletes by the placed keys, not by the scope again, so a line ticked after the lock stays in
    // the basket.
    db.exec(db.backend() == db::Backend::PostgreSQL
                ? QStringLiteral("DELETE FROM tb_sepet WHERE inckeyno IN (SELECT CAST(k AS "
                                 "integer) FROM jsonb_array_elements_text(CAST(:K AS jsonb)) k)")
                : QStringLiteral("DELETE FROM tb_sepet WHERE inckeyno IN (SELECT value FROM "
                                 "json_each(:K))"),
            {{str("K"), QString::fromUtf8(basketKeys(lines))}});
    // Committed last, so the header, the lines and the basket deletion take effect together.
    transaction.commit();
    return orderNo;
}

db::ProcResult siparisKaydetDepo(db::Database& db, const db::Params& params) {
    // Each attempt runs the whole of writeOrder again with its own transaction. SIPARISNO is 0
    // when nothing was ticked.
    const int orderNo =
        db::withRetry(db, [&](db::Database& conn) { return writeOrder(conn, params); });
    db::ProcResult result;
    result.out.insert(str("SIPARISNO"), orderNo);
    return result;
}

// Redirects only when the caller is not a representative, the amount is above 0 and the customer's
// PESIN_ODEME is 1. A representative, or an amount of 0, gives YONLENDIR 0. A missing customer row
// also gives 0.
db::ProcResult odemeyeYonlendir(db::Database& db, const db::Params& params) {
    const double amount = params.toDouble(str("TUTAR"));
    bool redirect = false;
    if (!params.toBool(str("PLASIYERMI")) && amount > 0)
        redirect = db.scalar(QStringLiteral("SELECT PESIN_ODEME FROM TB_CARISABIT WHERE "
                                            "CARI_KOD = :K"),
                             {{str("K"), params.text(str("CARIKOD"))}})
                       .toInt() == 1;
    db::ProcResult result;
    // Always exactly one row: the decision as 1 or 0, and the amount echoed back.
    result.rows = db::RecordSet({str("YONLENDIR"), str("TUTAR")});
    result.rows.appendRow({redirect ? 1 : 0, amount});
    return result;
}

// Stores the placement parameters and a copy of the ticked lines under a new ODEME_NO. The basket
// lines are neither locked nor deleted here. Branch and warehouse are stored as the text received,
// not converted with codeNumber.
int writePaymentRequest(db::Database& db, const db::Params& params) {
    db::Transaction transaction(db);
    const db::RecordSet inserted = db.query(
        QStringLiteral("INSERT INTO TB_ODEMEISTEK (CARI_KOD, PLASIYERMI, PLASIYER_KODU, "
                       "TERMINAL_NO, TUMU, SIPARIS_NOT, SEVKTIPI, SEVKFIRMA, GONDEREN_ID, "
                       "NAKLIYE, SUBE_KODU, DEPO_KODU, TUTAR) VALUES (:C, :PM, :PK, :T, :TUMU, "
                       ":NOT, :ST, :SF, :G, :N, :SUBE, :DEPO, :TUTAR) RETURNING ODEME_NO"),
        {{str("C"), params.text(str("CARIKOD"))},
         {str("PM"), params.text(str("PLASIYERMI")) == QLatin1String("E") ? str("E") : str("H")},
         {str("PK"), params.text(str("PLASIYERKODU"))},
         {str("T"), params.toInt(str("TERMINALNO"))},
         {str("TUMU"), params.toBool(str("TUMU")) ? 1 : 0},
         {str("NOT"), params.text(str("SIPARISNOT"))},
         {str("ST"), params.text(str("SEVKTIPI"))},
         {str("SF"), params.text(str("SEVKFIRMA"))},
         {str("G"), params.text(str("GONDERENID"))},
         {str("N"), params.toDouble(str("NAKLIYE"))},
         {str("SUBE"), params.text(str("SUBEKODU"))},
         {str("DEPO"), params.text(str("DEPOKODU"))},
         {str("TUTAR"), params.toDouble(str("TUTAR"))}});
    const int paymentNo = inserted.row(0).toInt(str("ODEME_NO"));
    // NO is bound first; tickedScope then adds the scope's values to the same set.
    db::Params bound{{str("NO"), paymentNo}};
    // The lines are copied in INCKEYNO order, with each basket key kept in SEPET_INCKEYNO.
    db.exec(QStringLiteral("INSERT INTO TB_ODEMEISTEKDETAY (ODEME_NO, SEPET_INCKEYNO, STOK_KODU, "
                           "MIKTAR, CEP_ISK, OZELFIYAT, SP_NOT, KAYIT_ID) SELECT :NO, inckeyno, "
                           "stok_kodu, miktar, cep_isk, OZELFIYAT, sp_not, kayit_id FROM "
                           "tb_sepet WHERE ") +
                tickedScope(params, bound) + QStringLiteral(" ORDER BY inckeyno"),
            bound);
    transaction.commit();
    return paymentNo;
}

db::ProcResult odemeIstekKaydet(db::Database& db, const db::Params& params) {
    db::ProcResult result;
    // ODEMENO is the number returned by the header insert of the attempt that committed.
    result.out.insert(str("ODEMENO"), db::withRetry(db, [&](db::Database& conn) {
                          return writePaymentRequest(conn, params);
                      }));
    return result;
}

db::ProcResult iadeIstekKaydet(db::Database& db, const db::Params& params) {
    // A single insert with no explicit transaction. PLASIYERMI is stored as 1 or 0 here, not as
    // "E" or "H".
    const db::RecordSet inserted = db.query(
        QStringLiteral("INSERT INTO TB_IADEISTEK (CARI_KOD, ROLE, KULLID, KULLISIM, PLASIYERMI) "
                       "VALUES (:C, :R, :I, :N, :P) RETURNING IADE_NO"),
        {{str("C"), params.text(str("CARIKOD"))},
         {str("R"), params.text(str("ROLE"))},
         {str("I"), params.text(str("KULLID"))},
         {str("N"), params.text(str("KULLISIM"))},
         {str("P"), params.toBool(str("PLASIYERMI")) ? 1 : 0}});
    db::ProcResult result;
    result.out.insert(str("IADENO"), inserted.row(0).toInt(str("IADE_NO")));
    return result;
}

db::ProcResult cariSepetSevkTipiGetir(db::Database& db, const db::Params& params) {
    // TIP only chooses between two fixed column names, so no user text reaches the SQL.
    const QString who = params.toBool(str("TIP")) ? str("PLASIYER_ICIN") : str("MUSTERI_ICIN");
    db::ProcResult result;
    result.rows = db.query(QStringLiteral("SELECT SEVK_TIPI, SEVK_ACIKLAMA, SEVK_DETAY FROM "
                                          "TB_SEVKTIPI WHERE ") +
                           who + QStringLiteral(" = 1 ORDER BY SIRA, SEVK_TIPI"));
    return result;
}

} // namespace

void addPlacementProcedures(db::ProcedureRegistry& registry) {
    registry.add(str("ap_SiparisKaydetDepo"), siparisKaydetDepo);
    registry.add(str("ap_OdemeyeYonlendir"), odemeyeYonlendir);
    registry.add(str("ap_OdemeIstekKaydet"), odemeIstekKaydet);
    registry.add(str("ap_IadeIstekKaydet"), iadeIstekKaydet);
    registry.add(str("ap_CariSepetSevkTipiGetir"), cariSepetSevkTipiGetir);
}

} // namespace trelvanto::site
