/*
 * Builds the grid's rows for a list of stock codes. Each batch of up to kBatch codes is read by
 * one UNION ALL statement: 'C' rows carry a card with its look-ups, 'P' rows its stock movements.
 * The statements are prepared once and kept in ScreenStatements, which several ResultRows may
 * share. The constructor first reads the customer's facts: today, the condition, discounts by
 * brand, currency names and the change log's ends. batch() then sums stock, works out the states
 * and hands each card to site::listeRow, returning rows in the order the codes were given.
 * firstWarehouseStates takes a lighter route through plain db.query calls.
 */
#include "search/ResultRows.h"

#include "db/Binding.h"
#include "db/Database.h"
#include "db/PgStatement.h"
#include "db/SqlText.h"
#include "search/CatalogueSource.h"
#include "site/schema/Migrations.h"

#include <QSet>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <sqlite3.h>

namespace trelvanto::search {

namespace {

// Codes per statement run. rows(), readBareInBatches and firstWarehouseStates all split by it, so
// 1200 codes take runs of 500, 500 and 200.
constexpr qsizetype kBatch = 500;
// The parameter name that codeListSql's text and codeListValue's value are bound under.
const QString kCodes = QStringLiteral("KODLAR");

struct Stock {
    // Balances for stock columns 1..4, at indices 0..3.
    std::array<double, 4> balances{};
    double in = 0;
    double out = 0;
};

struct Card {
    // The two card values stateOf reads: a fixed state that wins over any balance, and the minimum
    // above which stock counts as plenty.
    QString durumKodu;
    double asgari = 0;
};

// Quantities are NUMERIC(18,4): summed exactly in ten-thousandths, as the server sums them.
qint64 units(const QVariant& quantity) {
    // For example, 2.5 becomes 25000. Integer sums avoid the drift that adding many doubles such
    // as 0.1 would bring.
    return std::llround(quantity.toDouble() * 10000.0);
}

double quantityOf(qint64 units) {
    return static_cast<double>(units) / 10000.0;
}

// Warehouse balances (by stock column 1..4) and the quantities in and out over all warehouses:
// the sums VW_LISTE makes, read as the rows of TBLSTOKPH of every code at once.
QHash<QString, Stock> readStocks(db::Database& db, const QStringList& codes) {
    struct Sums {
        std::array<qint64, 4> balances{};
        qint64 in = 0;
        qint64 out = 0;
    };
    QHash<QString, Sums> sums;
    const QString sql =
        QStringLiteral("SELECT ph.STOK_KODU, dp.STOK_SIRA, ph.TOP_GIRIS_MIK, ph.TOP_CIKIS_MIK "
                       "FROM TBLSTOKPH ph LEFT JOIN TB_DEPO dp ON dp.DEPO_KODU = ph.DEPO_KODU "
                       "WHERE ph.STOK_KODU IN %1");
    // The LEFT JOIN keeps stock rows whose warehouse has no TB_DEPO row, so they still count
    // toward the in and out totals.
    for (const db::Row row :
         db.query(sql.arg(codeListSql(db, kCodes)), {{kCodes, codeListValue(codes)}})) {
        Sums& sum = sums[row.text(QStringLiteral("STOK_KODU"))];
        const QVariant in = row.value(2);
        const QVariant out = row.value(3);
        // A NULL quantity adds nothing to the totals. A row missing either quantity is left out of
        // the balance, as the check below requires both.
        sum.in += in.isNull() ? 0 : units(in);
        sum.out += out.isNull() ? 0 : units(out);
        const int column = row.toInt(QStringLiteral("STOK_SIRA"));
        if (column >= 1 && column <= 4 && !in.isNull() && !out.isNull()) {
            sum.balances[static_cast<std::size_t>(column - 1)] += units(in) - units(out);
        }
    }
    // Integers are turned back into quantities only once every row has been added.
    QHash<QString, Stock> stocks;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        Stock& stock = stocks[it.key()];
        stock.in = quantityOf(it->in);
        stock.out = quantityOf(it->out);
        for (std::size_t i = 0; i < 4; ++i) {
            stock.balances[i] = quantityOf(it->balances[i]);
        }
    }
    return stocks;
}

// The codes with an open supplier order line (what "3YOL" needs).
QSet<QString> onTheWay(db::Database& db, const QStringList& codes) {
    QSet<QString> out;
    // No query is run for an empty list.
    if (codes.isEmpty()) {
        return out;
    }
    // Same condition as the cOnTheWay card expression, so both paths agree on which codes are on
    // order.
    const QString sql = QStringLiteral(
        "SELECT DISTINCT gs.STOK_KODU FROM TBLSIPATRA gs WHERE gs.STOK_KODU IN %1 "
        "AND gs.STHAR_GCKOD = 'G' AND gs.STHAR_HTUR = 'H' AND gs.STHAR_GCMIK > gs.FIRMA_DOVTUT");
    for (const db::Row row :
         db.query(sql.arg(codeListSql(db, kCodes)), {{kCodes, codeListValue(codes)}})) {
        out.insert(row.text(QStringLiteral("STOK_KODU")));
    }
    return out;
}

// True when the state cannot be told without knowing about open supplier orders.
bool needsOrders(const Card& card, double balance) {
    // Only in this case does stateOf look at `ordered`, so firstWarehouseStates asks about orders
    // for these codes alone.
    return card.durumKodu.isEmpty() && balance <= 0;
}

// The stock state of one warehouse column (see sql::stockState).
QString stateOf(const Card& card, double balance, bool ordered) {
    // The checks run in order. With asgari 5: a balance of 7 gives 1VAR, 3 gives 2KRT, and 0 gives
    // 3YOL when ordered or 5YOK otherwise. A fixed state wins whatever the balance.
    if (!card.durumKodu.isEmpty()) {
        return card.durumKodu;
    }
    if (balance > card.asgari) {
        return QStringLiteral("1VAR");
    }
    if (balance > 0) {
        return QStringLiteral("2KRT");
    }
    return ordered ? QStringLiteral("3YOL") : QStringLiteral("5YOK");
}

// One row of the screen statement, whatever the backend.
class Cells {
public:
    // Lets batch() and the constructor read a row the same way from either backend. An instance is
    // valid only during the callback it is passed to.
    virtual ~Cells() = default;
    virtual bool isNull(int column) const = 0;
    virtual QString text(int column) const = 0; // NULL gives ""
    // Whether the column holds exactly the one-character text `c` (a row's tag), without making
    // a QString of it.
    virtual bool is(int column, char c) const = 0;
    virtual double number(int column) const = 0;
    virtual int whole(int column) const = 0;
    virtual QVariant bytes(int column) const = 0; // NULL gives a null QVariant
};

// The columns of the screen statement. Rows tagged 'C' carry one product's card with its
// look-ups, 'P' one stock row (code, warehouse column, in, out).
enum Column {
    // The order must match the statement's: the tag and code, then cName..cPicture from
    // kCardExpressions, then the three stock values. cColumns is the column count.
    cTag,
    cCode,
    cName,
    cMaker,
    cBrand,
    cAciklama,
    cAciklama1,
    cAciklama2,
    cUnit,
    cBr1Payda,
    cBr2Payda,
    cShelf,
    cListPrice,
    cVat,
    cCurrency,
    cForeignPrice,
    cPuan,
    cPuanDeger,
    cColour,
    cGroup,
    cFixedState,
    cMinimum,
    cNote,
    cVehicleMake,
    cImage,
    cFactoryStock,
    cComplementary,
    cBoughtThisYear,
    cBoughtLastYear,
    cInBasket,
    cOnTheWay,
    cEquivalents,
    cCampaignType,
    cCampaignPrice,
    cCampaignRate,
    cPicture,
    cStockColumn,
    cStockIn,
    cStockOut,
    cColumns
};

// The card branch's expressions, by column from cName to cPicture.
const char* const kCardExpressions[] = {
    "s.STOK_ADI",
    "s.URETICI_KODU",
    "s.MARKA",
    "s.ACIKLAMA",
    "s.ACIKLAMA1",
    "s.ACIKLAMA2",
    "s.OLCU_BR1",
    "s.BR1_PAYDA",
    "s.BR2_PAYDA",
    "s.RAF_KODU",
    "s.SATIS_FIAT1",
    "s.KDV_ORANI",
    "s.DOVIZ_TIPI",
    "s.DOV_FIAT",
    "s.PUAN",
    "s.PUAN_DEGER",
    "s.RENK",
    "s.MUADILID",
    "s.DURUM_KODU",
    "s.ASGARI_STOK",
    "CASE WHEN COALESCE(s.STOK_NOT, '') <> '' THEN 1 ELSE 0 END",
    "(SELECT MIN(a.ARAC_MARKA) FROM TB_STOKARAC a WHERE a.STOK_KODU = s.STOK_KODU)",
    "CASE WHEN EXISTS (SELECT 1 FROM TBLEVRAK e WHERE e.KOD = s.STOK_KODU) THEN 1 ELSE 0 END",
    "COALESCE((SELECT f.DURUM FROM TB_TEDARIKCISTOK f WHERE f.STOK_KODU = s.STOK_KODU), 0)",
    // (a scalar sub-select, not EXISTS: PostgreSQL would hash the whole table for every screen)
    "COALESCE((SELECT 1 FROM tb_tamamlayici_urundetay t WHERE t.stok_kodu = s.STOK_KODU LIMIT 1), "
    "0)",
    "CASE WHEN EXISTS (SELECT 1 FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU "
    "AND h.STHAR_TARIH >= :BU_YIL AND h.STHAR_TARIH < :GELECEK_YIL "
    "AND h.STHAR_ACIKLAMA = :CARIKOD AND h.STHAR_GCKOD = 'C' AND h.STHAR_FTIRSIP IN ('1', '3')) "
    "THEN 1 ELSE 0 END",
    "CASE WHEN EXISTS (SELECT 1 FROM TBLSTHAR h WHERE h.STOK_KODU = s.STOK_KODU "
    "AND h.STHAR_TARIH >= :GECEN_YIL AND h.STHAR_TARIH < :BU_YIL "
    "AND h.STHAR_ACIKLAMA = :CARIKOD AND h.STHAR_GCKOD = 'C' AND h.STHAR_FTIRSIP IN ('1', '3')) "
    "THEN 1 ELSE 0 END",
    "CASE WHEN EXISTS (SELECT 1 FROM tb_sepet b WHERE b.cari_kodu = :CARIKOD "
    "AND b.stok_kodu = s.STOK_KODU) THEN 1 ELSE 0 END",
    "CASE WHEN EXISTS (SELECT 1 FROM TBLSIPATRA gs WHERE gs.STOK_KODU = s.STOK_KODU "
    "AND gs.STHAR_GCKOD = 'G' AND gs.STHAR_HTUR = 'H' AND gs.STHAR_GCMIK > gs.FIRMA_DOVTUT) "
    "THEN 1 ELSE 0 END",
    // muadil: another active card of the group (0 none), one with stock in the main store (1)
    "CASE WHEN s.MUADILID > 0 AND EXISTS (SELECT 1 FROM TB_STOKSABIT e WHERE "
    "e.MUADILID = s.MUADILID AND e.STOK_KODU <> s.STOK_KODU AND e.AKTIF = 1) THEN "
    "CASE WHEN EXISTS (SELECT 1 FROM TB_STOKSABIT e WHERE e.MUADILID = s.MUADILID "
    "AND e.STOK_KODU <> s.STOK_KODU AND e.AKTIF = 1 AND {EQUIVALENT_BALANCE} > 0) THEN 1 "
    "ELSE 2 END ELSE 0 END",
    "kc.KAMPANYA_TIPI",
    "kc.KAMPANYA_FIAT",
    "kc.KAMPANYA_ORAN",
    "{PICTURE}",
};
// Ties the array's length to the enum's card columns, so adding one without the other fails to
// compile.
static_assert(std::size(kCardExpressions) == cPicture - cName + 1);

// One document per product, the first by SIRA and then INCKEYNO.
const char* const kPictureExpression = "(SELECT e.BILGI FROM TBLEVRAK e WHERE e.KOD = s.STOK_KODU "
                                       "ORDER BY e.SIRA, e.INCKEYNO LIMIT 1)";

// A branch of the UNION: the tag, the code, then `values` from column `from` on, NULL elsewhere.
QString branch(const char* tag, const QString& code, int from, const QStringList& values) {
    // Every branch gets all cColumns columns, as UNION ALL requires. For 'P' from cStockColumn
    // with three values, cName..cPicture are NULL and the three values fill
    // cStockColumn..cStockOut.
    QStringList columns{QStringLiteral("'%1'").arg(QLatin1String(tag)), code};
    for (int c = cName; c < cColumns; ++c) {
        const int at = c - from;
        columns.append(at >= 0 && at < values.size() ? values.at(at) : QStringLiteral("NULL"));
    }
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "));
}

QString screenSql(const db::Database& db, bool withPictures) {
    QStringList card;
    for (const char* e : kCardExpressions) {
        card.append(QString::fromLatin1(e));
    }
    // The equivalents' balance is the main store's: warehouse column 1 of the other card.
    card[cEquivalents - cName].replace(
        QLatin1String("{EQUIVALENT_BALANCE}"),
        site::sql::warehouseBalance(QStringLiteral("e.STOK_KODU"), 1));
    // Without pictures the column stays as NULL, so both statements have the same shape and the
    // same Column numbers.
    card.last() = withPictures ? QString::fromLatin1(kPictureExpression) : QStringLiteral("NULL");
    // The INNER JOIN gives no 'C' row for a code without a card, and batch() then leaves that code
    // out. The campaign join picks at most one campaign running on BUGUN, the latest started, then
    // the highest INCKEYNO, so a product yields one card row.
    return QStringLiteral("WITH kodlar(KOD) AS ") + codeListSql(db, kCodes) + QLatin1Char(' ') +
           branch("C", QStringLiteral("s.STOK_KODU"), cName, card) +
           QStringLiteral(
               " FROM kodlar k INNER JOIN TB_STOKSABIT s ON s.STOK_KODU = k.KOD "
               "LEFT JOIN TB_KAMPANYA kc ON kc.INCKEYNO = (SELECT k2.INCKEYNO FROM TB_KAMPANYA k2 "
               "WHERE k2.STOK_KODU = s.STOK_KODU AND k2.BASLAMA_TARIHI <= :BUGUN "
               "AND k2.BITIS_TARIHI >= :BUGUN "
               "ORDER BY k2.BASLAMA_TARIHI DESC, k2.INCKEYNO DESC LIMIT 1) UNION ALL ") +
           branch("P", QStringLiteral("ph.STOK_KODU"), cStockColumn,
                  {QStringLiteral("dp.STOK_SIRA"), QStringLiteral("ph.TOP_GIRIS_MIK"),
                   QStringLiteral("ph.TOP_CIKIS_MIK")}) +
           QStringLiteral(" FROM kodlar p INNER JOIN TBLSTOKPH ph ON ph.STOK_KODU = p.KOD "
                          "LEFT JOIN TB_DEPO dp ON dp.DEPO_KODU = ph.DEPO_KODU");
}

// The least a row needs from the site however it is built: the card's prices and the stock rows
// of each code, nothing looked up beside them. For the benchmark's floor only.
QString freshMinimumSql(const db::Database& db) {
    // Seven columns in both branches, as UNION ALL needs. Price columns are NULL on stock rows and
    // stock columns are NULL on card rows.
    return QStringLiteral("WITH kodlar(KOD) AS ") + codeListSql(db, kCodes) +
           QStringLiteral(" SELECT s.STOK_KODU, s.SATIS_FIAT1, s.DOVIZ_TIPI, s.DOV_FIAT, NULL, NULL, "
                          "NULL FROM kodlar k INNER JOIN TB_STOKSABIT s ON s.STOK_KODU = k.KOD "
                          "UNION ALL SELECT ph.STOK_KODU, NULL, NULL, NULL, ph.DEPO_KODU, "
                          "ph.TOP_GIRIS_MIK, ph.TOP_CIKIS_MIK FROM kodlar p "
                          "INNER JOIN TBLSTOKPH ph ON ph.STOK_KODU = p.KOD");
}

// The columns of the statement a rows object reads when made: rows tagged 'T' carry the site's
// today, 'C' the customer's card, 'K' a discount row of its condition (by brand, '' for every
// brand), 'D' a currency's name, 'L' and 'M' the change log's first and last row numbers.
enum CustomerColumn {
    // Numbering starts at 1 because column 0 is the tag, read through cTag. ORAN1..ORAN7 sit at
    // cuRate1 + 0 to cuRate1 + 6, that is columns 7 to 13.
    cuName = 1, // the discount row's brand, the currency's name
    cuNumber,    // the discount row's key, the currency's number, a row number of the log
    cuDay,
    cuCondition,
    cuMultiplier,
    cuDiscountMultiplier,
    cuRate1
};

QString customerSql(const db::Database& db) {
    // The day as ISO text whatever the session's date style. Each end of the log is a sub-select
    // of its own: MIN and MAX side by side would make SQLite scan the whole log.
    const QString today = db.backend() == db::Backend::PostgreSQL
                              ? QStringLiteral("to_char(CURRENT_DATE, 'YYYY-MM-DD')")
                              : db.dialect().today();
    // 'K' rows come only when the customer's condition is not blank: NULLIF turns a blank one into
    // NULL, which equals nothing. With no customer row there is no 'C' row either.
    return QStringLiteral("SELECT 'T' AS TUR, NULL AS AD, 0 AS NO, ") + today +
           QStringLiteral(
               " AS GUN, NULL AS KOSUL_KODU, NULL AS kl_carpan, NULL AS kl_iskcarpan, 0 AS ORAN1, "
               "0 AS ORAN2, 0 AS ORAN3, 0 AS ORAN4, 0 AS ORAN5, 0 AS ORAN6, 0 AS ORAN7 "
               "UNION ALL SELECT 'C', NULL, 0, NULL, KOSUL_KODU, kl_carpan, kl_iskcarpan, 0, 0, 0, "
               "0, 0, 0, 0 FROM TB_CARISABIT WHERE CARI_KOD = :KOD "
               "UNION ALL SELECT 'K', MARKA, INCKEYNO, NULL, NULL, NULL, NULL, ORAN1, ORAN2, "
               "ORAN3, ORAN4, ORAN5, ORAN6, ORAN7 FROM TB_KOSULISKONTO WHERE KOSUL_KODU = (SELECT "
               "NULLIF(TRIM(c.KOSUL_KODU), '') FROM TB_CARISABIT c WHERE c.CARI_KOD = :KOD) "
               "UNION ALL SELECT 'D', DOVIZ_ACIKLAMA, DOVIZ_ID, NULL, NULL, NULL, NULL, 0, 0, 0, "
               "0, 0, 0, 0 FROM TB_DOVIZ "
               "UNION ALL SELECT 'L', NULL, COALESCE((SELECT MIN(SIRA) FROM TB_STOKDEGISIM), 0), "
               "NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 0, 0 "
               "UNION ALL SELECT 'M', NULL, COALESCE((SELECT MAX(SIRA) FROM TB_STOKDEGISIM), 0), "
               "NULL, NULL, NULL, NULL, 0, 0, 0, 0, 0, 0, 0");
}

// SQLite: the statement stepped through the library, values read without QVariant.
class SqliteCells final : public Cells {
public:
    // Reads the current row of a statement that runSqlite is stepping.
    explicit SqliteCells(sqlite3_stmt* statement) : s_(statement) {}
    bool isNull(int c) const override { return sqlite3_column_type(s_, c) == SQLITE_NULL; }
    QString text(int c) const override {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, c));
        // A NULL column has no text pointer and gives an empty string.
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(s_, c)) : QStringLiteral("");
    }
    bool is(int column, char c) const override {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, column));
        // The byte length must be exactly 1, so a longer text starting with `c` does not match.
        return p && sqlite3_column_bytes(s_, column) == 1 && p[0] == c;
    }
    double number(int c) const override {
        return sqlite3_column_type(s_, c) == SQLITE_TEXT ? text(c).toDouble()
                                                         : sqlite3_column_double(s_, c);
    }
    int whole(int c) const override {
        return sqlite3_column_type(s_, c) == SQLITE_INTEGER ? sqlite3_column_int(s_, c)
                                                            : QVariant(number(c)).toInt();
    }
    QVariant bytes(int c) const override {
        if (isNull(c)) {
            return {};
        }
        const auto* p = static_cast<const char*>(sqlite3_column_blob(s_, c));
        return QByteArray(p, sqlite3_column_bytes(s_, c));
    }

private:
    sqlite3_stmt* s_;
};

// PostgreSQL: the rows of libpq's result read as text, numbers parsed without the locale.
class PgCells final : public Cells {
public:
    // Reads row row_ of the statement's result. The statement must outlive this object, and at()
    // picks the row before each callback.
    explicit PgCells(const db::PgStatement& s) : s_(s) {}
    void at(int row) { row_ = row; }
    bool isNull(int c) const override { return s_.isNull(row_, c); }
    QString text(int c) const override {
        const std::string_view v = s_.text(row_, c);
        return QString::fromUtf8(v.data(), static_cast<qsizetype>(v.size()));
    }
    bool is(int column, char c) const override {
        const std::string_view v = s_.text(row_, column);
        return v.size() == 1 && v[0] == c;
    }
    double number(int c) const override {
        const std::string_view v = s_.text(row_, c);
        double out = 0;
        // from_chars ignores the locale and leaves `out` at 0 when nothing parses.
        std::from_chars(v.data(), v.data() + v.size(), out);
        return out;
    }
    int whole(int c) const override {
        const std::string_view v = s_.text(row_, c);
        int out = 0;
        // For "3.0000", parsing stops at the '.', so `end` falls short and the value goes through
        // number() and lround, giving 3.
        const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), out);
        if (error != std::errc() || end != v.data() + v.size()) {
            return static_cast<int>(std::lround(number(c))); // a NUMERIC such as "3.0000"
        }
        return out;
    }
    QVariant bytes(int c) const override {
        return isNull(c) ? QVariant() : QVariant(s_.bytes(row_, c));
    }

private:
    const db::PgStatement& s_;
    int row_ = 0;
};

} // namespace

// The screen statement, prepared once: run() binds the codes and the customer's values and hands
// each row over.
class ResultRows::Statement {
public:
    // The named parameters are rewritten as positional ones. positional_.names lists them in
    // order, and bound() builds its values in that order.
    Statement(db::Database& db, QString text)
        : db_(db), text_(std::move(text)),
          positional_(db::toPositional(text_, db.backend() == db::Backend::PostgreSQL
                                                  ? db::QuoteStyle::PlainQuotes
                                                  : db::QuoteStyle::AsWritten)) {
        // Having a SQLite handle selects the SQLite path. The statement is prepared once as
        // persistent, because every run reuses it.
        if (sqlite3* handle = db.sqliteHandle()) {
            const QByteArray utf8 = positional_.sql.toUtf8();
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v3(handle, utf8.constData(), static_cast<int>(utf8.size()),
                                   SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
                throw failure(handle);
            }
            sqlite_.reset(statement);
            return;
        }
        // PostgreSQL: prepared on the server and read through libpq (throws without a connection).
        pg_ = std::make_unique<db::PgStatement>(db, positional_, text_);
    }

    // `each` gets the same Cells object for every row and must not keep it past the call.
    void run(const db::Params& params, const std::function<void(const Cells&)>& each) {
        const QVariantList values = bound(params);
        if (sqlite_) {
            runSqlite(values, each);
            return;
        }
        pg_->run(values);
        PgCells cells(*pg_);
        for (int row = 0, rows = pg_->rows(); row < rows; ++row) {
            cells.at(row);
            each(cells);
        }
    }

    // Runs the statement and looks at every value as the client library hands it over, making
    // nothing of it; gives the bytes of text seen.
    std::size_t runBare(const db::Params& params) {
        // Reads every value without building rows. On SQLite it adds the bytes of texts and blobs
        // and 8 for each nonzero number; on PostgreSQL it adds each cell's text length.
        const QVariantList values = bound(params);
        std::size_t bytes = 0;
        if (sqlite_) {
            sqlite3_stmt* s = sqlite_.get();
            const int columns = sqlite3_column_count(s);
            runSqlite(values, [&](const Cells&) {
                for (int c = 0; c < columns; ++c) {
                    switch (sqlite3_column_type(s, c)) {
                    case SQLITE_TEXT:
                    case SQLITE_BLOB:
                        bytes += static_cast<std::size_t>(sqlite3_column_bytes(s, c));
                        break;
                    case SQLITE_NULL:
                        break;
                    default:
                        bytes += sqlite3_column_double(s, c) != 0 ? 8 : 0;
                    }
                }
            });
            return bytes;
        }
        pg_->run(values);
        for (int row = 0, rows = pg_->rows(), columns = pg_->columns(); row < rows; ++row) {
            for (int c = 0; c < columns; ++c) {
                bytes += pg_->text(row, c).size();
            }
        }
        return bytes;
    }

private:
    QVariantList bound(const db::Params& params) const {
        QVariantList values;
        for (const QString& name : positional_.names) {
            values.append(db::bindableValue(params.value(name), db_.backend()));
        }
        return values;
    }

    // The error carries SQLite's message and the statement's text.
    db::DbError failure(sqlite3* handle) const {
        return db::DbError(QStringLiteral("Ürün bilgileri okunamadı."),
                           QString::fromUtf8(sqlite3_errmsg(handle)), false, text_);
    }

    void runSqlite(const QVariantList& values, const std::function<void(const Cells&)>& each) {
        sqlite3_stmt* s = sqlite_.get();
        // Resetting first also covers an earlier run whose callback threw before the closing
        // reset. Clearing leaves no value from the last run bound.
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        for (int i = 0; i < values.size(); ++i) {
            const QVariant& v = values.at(i);
            int status = SQLITE_OK;
            if (v.isNull()) {
                status = sqlite3_bind_null(s, i + 1);
            } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                status = sqlite3_bind_int64(s, i + 1, v.toLongLong());
            } else if (v.typeId() == QMetaType::Double) {
                status = sqlite3_bind_double(s, i + 1, v.toDouble());
            } else {
                const QByteArray utf8 = v.toString().toUtf8();
                status = sqlite3_bind_text(s, i + 1, utf8.constData(),
                                           static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
            }
            if (status != SQLITE_OK) {
                throw failure(db_.sqliteHandle());
            }
        }
        const SqliteCells cells(s);
        int status = SQLITE_ROW;
        while ((status = sqlite3_step(s)) == SQLITE_ROW) {
            each(cells);
        }
        if (status != SQLITE_DONE) {
            // The error is built before the reset, so it carries the failing step's message.
            const db::DbError error = failure(db_.sqliteHandle());
            sqlite3_reset(s);
            throw error;
        }
        sqlite3_reset(s); // releases the read
    }

    struct Finalize {
        // Finalizes the prepared statement when the unique_ptr lets it go.
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };

    db::Database& db_;
    QString text_;
    db::PositionalSql positional_;
    std::unique_ptr<sqlite3_stmt, Finalize> sqlite_;
    std::unique_ptr<db::PgStatement> pg_;
};

// Each statement is prepared on first use and kept, so every ResultRows sharing this object reuses
// it.
struct ScreenStatements::Kept {
    std::unique_ptr<ResultRows::Statement> customer; // what a rows object reads when made
    std::unique_ptr<ResultRows::Statement> list;     // ap_Liste's columns
    std::unique_ptr<ResultRows::Statement> pictures; // ap_ListeNew's
    std::unique_ptr<ResultRows::Statement> freshMinimum; // the benchmark's least statement
};

ScreenStatements::ScreenStatements() : kept_(std::make_unique<Kept>()) {}
ScreenStatements::~ScreenStatements() = default;

// A null customer code is kept as an empty one in cariKod_. Without shared statements a private
// set is made.
ResultRows::ResultRows(db::Database& db, const QString& cariKod, bool isPlasiyer, bool withPictures,
                       std::shared_ptr<ScreenStatements> statements)
    : db_(db), cariKod_(cariKod.isNull() ? QStringLiteral("") : cariKod),
      withPictures_(withPictures),
      statements_(statements ? std::move(statements) : std::make_shared<ScreenStatements>()) {
    std::unique_ptr<Statement>& read = statements_->kept_->customer;
    if (!read) {
        read = std::make_unique<Statement>(db_, customerSql(db_));
    }
    // Rows are told apart by the tag in column 0, and any tag not listed is taken as 'K'.
    read->run({{QStringLiteral("KOD"), cariKod}}, [&](const Cells& row) {
        const QString tag = row.text(cTag);
        const auto stored = [&row](int column) {
            return row.isNull(column) ? std::nullopt : std::optional<double>(row.number(column));
        };
        if (tag == QLatin1String("T")) {
            // The day arrives as ISO text. If it is missing or unreadable, the local clock is used
            // below.
            today_ = QDate::fromString(row.text(cuDay), Qt::ISODate);
        } else if (tag == QLatin1String("C")) {
            // customer_ is set only when the customer's 'C' row came back.
            customer_ = site::listeCustomerOf(row.text(cuCondition), stored(cuMultiplier),
                                              stored(cuDiscountMultiplier), isPlasiyer);
        } else if (tag == QLatin1String("D")) {
            currencies_.insert(row.whole(cuNumber), row.text(cuName));
        } else if (tag == QLatin1String("L")) {
            // Read as text and converted, so a NUMERIC that arrives as text still gives the row
            // number.
            changeLog_.first = row.text(cuNumber).toLongLong();
        } else if (tag == QLatin1String("M")) {
            changeLog_.last = row.text(cuNumber).toLongLong();
        } else {
            Discount d;
            d.id = row.text(cuNumber).toLongLong();
            for (int i = 0; i < 7; ++i) {
                d.rates[static_cast<std::size_t>(i)] = row.number(cuRate1 + i);
            }
            // Keyed by brand, with '' for every brand. QHash::insert replaces, so for a repeated
            // brand the last row read wins.
            discounts_.insert(row.text(cuName), d);
        }
    });
    if (!today_.isValid()) {
        today_ = QDate::currentDate();
    }
}

ResultRows::~ResultRows() = default;

const QStringList& ResultRows::columns() const {
    return site::listeColumns(withPictures_);
}

std::vector<QVariantList> ResultRows::rows(const QStringList& codes) {
    std::vector<QVariantList> out;
    // Batches are appended in order, so the result follows `codes`.
    out.reserve(static_cast<std::size_t>(codes.size()));
    for (qsizetype from = 0; from < codes.size(); from += kBatch) {
        std::vector<QVariantList> part = batch(codes.mid(from, kBatch));
        std::move(part.begin(), part.end(), std::back_inserter(out));
    }
    return out;
}

db::RecordSet ResultRows::recordSet(const QStringList& codes) {
    db::RecordSet set(columns());
    for (QVariantList& row : rows(codes)) {
        set.appendRow(std::move(row));
    }
    return set;
}

ResultRows::Statement& ResultRows::statement() {
    // Screens with and without pictures keep separate statements, each prepared when first needed.
    std::unique_ptr<Statement>& statement =
        withPictures_ ? statements_->kept_->pictures : statements_->kept_->list;
    if (!statement) {
        statement = std::make_unique<Statement>(db_, screenSql(db_, withPictures_));
    }
    return *statement;
}

db::Params ResultRows::statementParams(const QStringList& codes) const {
    // For a today in year Y, BU_YIL is 1 January of Y, GELECEK_YIL of Y + 1 and GECEN_YIL of Y -
    // 1, so the two bought-before sub-selects cover this year and last year as half-open ranges.
    const QDate thisYear(today_.year(), 1, 1);
    return {{kCodes, codeListValue(codes)},
            {QStringLiteral("CARIKOD"), cariKod_},
            {QStringLiteral("BUGUN"), today_},
            {QStringLiteral("BU_YIL"), thisYear},
            {QStringLiteral("GELECEK_YIL"), thisYear.addYears(1)},
            {QStringLiteral("GECEN_YIL"), thisYear.addYears(-1)}};
}

std::size_t ResultRows::readBareInBatches(Statement& statement, const QStringList& codes) {
    std::size_t bytes = 0;
    for (qsizetype from = 0; from < codes.size(); from += kBatch) {
        bytes += statement.runBare(statementParams(codes.mid(from, kBatch)));
    }
    return bytes;
}

std::size_t ResultRows::readBare(const QStringList& codes) {
    return readBareInBatches(statement(), codes);
}

std::size_t ResultRows::readFreshMinimum(const QStringList& codes) {
    std::unique_ptr<Statement>& statement = statements_->kept_->freshMinimum;
    if (!statement) {
        statement = std::make_unique<Statement>(db_, freshMinimumSql(db_));
    }
    // Same batches as real reads, so the two byte counts compare like with like.
    return readBareInBatches(*statement, codes);
}

std::vector<QVariantList> ResultRows::batch(const QStringList& codes) {
    if (codes.isEmpty()) {
        return {};
    }
    Statement& statement = this->statement();
    const db::Params params = statementParams(codes);

    // Cards as facts (stock and equivalents filled in once every row is read).
    struct Pending {
        site::ListeFacts facts;
        Card card;
        bool onTheWay = false;
    };
    // Cards are kept in the order their rows arrive; codes later restores the caller's order.
    std::vector<Pending> cards;
    cards.reserve(static_cast<std::size_t>(codes.size()));
    struct Sums {
        std::array<qint64, 4> balances{};
        qint64 in = 0;
        qint64 out = 0;
    };
    QHash<QString, Sums> sums;
    // The every-brand discount is looked up once per batch rather than once per card.
    const auto general = discounts_.constFind(QStringLiteral(""));

    statement.run(params, [&](const Cells& row) {
        // Stock rows and card rows may come in any order, so stock is summed by code and joined to
        // the cards only after every row is read.
        if (row.is(cTag, 'P')) {
            Sums& sum = sums[row.text(cCode)];
            const bool noIn = row.isNull(cStockIn);
            const bool noOut = row.isNull(cStockOut);
            const qint64 in = noIn ? 0 : std::llround(row.number(cStockIn) * 10000.0);
            const qint64 out = noOut ? 0 : std::llround(row.number(cStockOut) * 10000.0);
            sum.in += in;
            sum.out += out;
            // A NULL stock column gives 0, which falls outside 1..4 and so adds to no balance.
            const int column = row.isNull(cStockColumn) ? 0 : row.whole(cStockColumn);
            if (column >= 1 && column <= 4 && !noIn && !noOut) {
                sum.balances[static_cast<std::size_t>(column - 1)] += in - out;
            }
            return;
        }
        Pending p;
        site::ListeFacts& f = p.facts;
        f.code = row.text(cCode);
        f.img = row.whole(cImage);
        if (withPictures_) {
            f.picture = row.bytes(cPicture);
        }
        f.name = row.text(cName);
        f.stokNot = row.whole(cNote);
        f.maker = row.text(cMaker);
        f.brand = row.text(cBrand);
        f.aciklama = row.text(cAciklama);
        f.aciklama1 = row.text(cAciklama1);
        f.aciklama2 = row.text(cAciklama2);
        f.boughtThisYear = row.whole(cBoughtThisYear) == 1;
        f.boughtLastYear = row.whole(cBoughtLastYear) == 1;
        f.inBasket = row.whole(cInBasket) == 1;
        f.aracMarka = row.text(cVehicleMake);
        f.equivalenceGroup = row.whole(cGroup);
        f.equivalents = row.whole(cEquivalents);
        f.complementary = row.whole(cComplementary);
        f.olcuBr1 = row.text(cUnit);
        f.br1Payda = row.number(cBr1Payda);
        f.br2Payda = row.number(cBr2Payda);
        f.factoryStock = row.whole(cFactoryStock);
        f.dovFiat = row.number(cForeignPrice);
        const int currency = row.whole(cCurrency);
        // A currency number of 0 or less, or one not in TB_DOVIZ, gives an empty name.
        f.dovizAciklama = currency > 0 ? currencies_.value(currency) : QString();
        f.listPrice = row.number(cListPrice);
        // A NULL brand skips the brand look-up. The card then takes the every-brand rates, and
        // when neither exists the rates keep their defaults.
        const auto own = row.isNull(cBrand) ? discounts_.constEnd() : discounts_.constFind(f.brand);
        if (own != discounts_.constEnd()) {
            f.rates = own->rates;
        } else if (general != discounts_.constEnd()) {
            f.rates = general->rates;
        }
        f.vatRate = row.number(cVat);
        // The campaign columns are NULL when no campaign row joined, so the facts keep their
        // defaults.
        if (!row.isNull(cCampaignType)) {
            f.campaignType = row.whole(cCampaignType);
            f.campaignPrice = row.number(cCampaignPrice);
            f.campaignRate = row.number(cCampaignRate);
        }
        f.puan = row.number(cPuan);
        f.puanDeger = row.number(cPuanDeger);
        f.rafKodu = row.text(cShelf);
        f.renk = row.whole(cColour);
        p.card = Card{row.text(cFixedState), row.number(cMinimum)};
        p.onTheWay = row.whole(cOnTheWay) == 1;
        cards.push_back(std::move(p));
    });

    QHash<QString, QVariantList> built;
    built.reserve(static_cast<qsizetype>(cards.size()));
    for (Pending& p : cards) {
        site::ListeFacts& f = p.facts;
        // A code with no stock rows gets zero sums, so its state comes from the card and its order
        // alone.
        const Sums sum = sums.value(f.code);
        for (std::size_t i = 0; i < 4; ++i) {
            f.balances[i] = quantityOf(sum.balances[i]);
            // Each of the four warehouse columns gets its own state, using the card's one on-order
            // flag.
            f.states[i] = stateOf(p.card, f.balances[i], p.onTheWay);
        }
        f.quantityIn = quantityOf(sum.in);
        f.quantityOut = quantityOf(sum.out);
        built.insert(f.code, site::listeRow(f, customer_, withPictures_));
    }
    std::vector<QVariantList> out;
    out.reserve(static_cast<std::size_t>(codes.size()));
    // Rows follow the order of `codes`. A code without a card has no row and is skipped.
    for (const QString& code : codes) {
        const auto it = built.find(code);
        if (it != built.end()) {
            out.push_back(std::move(*it));
        }
    }
    return out;
}

// Gives the state of warehouse column 1 for each code that has a card, batch by batch. It reads
// stock and cards first, then asks about open orders only for codes whose state depends on them.
QHash<QString, QString> ResultRows::firstWarehouseStates(db::Database& db,
                                                         const QStringList& codes) {
    QHash<QString, QString> states;
    for (qsizetype from = 0; from < codes.size(); from += kBatch) {
        const QStringList part = codes.mid(from, kBatch);
        const QString list = codeListSql(db, kCodes);
        const db::Params params{{kCodes, codeListValue(part)}};
        const QHash<QString, Stock> stocks = readStocks(db, part);
        QHash<QString, Card> cards;
        QStringList unsure;
        for (const db::Row row :
             db.query(QStringLiteral("SELECT STOK_KODU, DURUM_KODU, ASGARI_STOK FROM TB_STOKSABIT "
                                     "WHERE STOK_KODU IN %1")
                          .arg(list),
                      params)) {
            const QString code = row.text(QStringLiteral("STOK_KODU"));
            const Card c{row.text(QStringLiteral("DURUM_KODU")),
                         row.toDouble(QStringLiteral("ASGARI_STOK"))};
            cards.insert(code, c);
            // A code with no stock rows has zero balances, so it needs the order check unless it
            // has a fixed state.
            if (needsOrders(c, stocks.value(code).balances[0])) {
                unsure.append(code);
            }
        }
        const QSet<QString> ordered = onTheWay(db, unsure);
        for (auto it = cards.cbegin(); it != cards.cend(); ++it) {
            // Only codes with a card get a state; codes missing from TB_STOKSABIT are left out.
            states.insert(it.key(), stateOf(*it, stocks.value(it.key()).balances[0],
                                            ordered.contains(it.key())));
        }
    }
    return states;
}

} // namespace trelvanto::search
