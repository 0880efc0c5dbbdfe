/*
 * Implements the three site scalar functions as SQLite callbacks and builds the matching CREATE
 * FUNCTION statements for PostgreSQL. The callbacks read their arguments as sqlite3_value and run
 * any lookup through Statement on the calling connection. They report failures with
 * sqlite3_result_error, so the calling query fails. registerSiteFunctions binds the callbacks to
 * one connection and has to run on each new one; the PostgreSQL text is returned for a migration
 * to apply. The two halves compute the same results, so a change to one needs the same change in
 * the other.
 */
#include "site/SiteFunctions.h"

#include "common/TurkishText.h"
#include "db/Database.h"

#include <QByteArray>
#include <QDate>
#include <algorithm>
#include <sqlite3.h>

namespace trelvanto::site {

namespace {

// ---- SQLite ---------------------------------------------------------------------------------

QString valueText(sqlite3_value* value) {
    // sqlite3_value_text is called before sqlite3_value_bytes so the byte count is that of the
    // UTF-8 form just produced.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(bytes, sqlite3_value_bytes(value));
}

void resultText(sqlite3_context* ctx, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is destroyed when this returns.
    sqlite3_result_text(ctx, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

// Dates are stored as ISO text ("2024-05-31", maybe followed by a time).
QDate storedDate(sqlite3_stmt* stmt, int column) {
    // A NULL column gives an invalid QDate; so does text that does not start with a valid ISO
    // date.
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL) {
        return {};
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    // left(10) keeps the yyyy-MM-dd part and drops any time after it.
    return QDate::fromString(QString::fromUtf8(bytes).left(10), Qt::ISODate);
}

void engChange(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Only the first argument is read; the second exists for the two-argument signature and is
    // ignored.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, text::searchFold(valueText(argv[0])));
}

// Runs one statement of a function on the function's own connection.
class Statement {
public:
    Statement(sqlite3_context* ctx, const char* sql) {
        // Prepared on the connection running the calling query, so it sees the same data and
        // transaction; on failure the error is already the function's result and get() returns
        // null.
        if (sqlite3_prepare_v2(sqlite3_context_db_handle(ctx), sql, -1, &stmt_, nullptr) !=
            SQLITE_OK) {
            sqlite3_result_error(ctx, sqlite3_errmsg(sqlite3_context_db_handle(ctx)), -1);
            stmt_ = nullptr;
        }
    }
    // sqlite3_finalize accepts a null statement, so a failed prepare needs no special case here.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

void yaslandirmaToplami(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Arguments: customer code, balance, due days, window days. A NULL balance counts as 0 and so
    // returns 0, like any non-positive balance.
    const bool noBalance = sqlite3_value_type(argv[1]) == SQLITE_NULL;
    const double balance = noBalance ? 0.0 : sqlite3_value_double(argv[1]);
    if (balance <= 0) {
        sqlite3_result_double(ctx, 0.0);
        return;
    }
    const bool noDueDays = sqlite3_value_type(argv[2]) == SQLITE_NULL;
    // Without a customer code or a window the loop is skipped, windowDebits stays 0, and the whole
    // balance comes back as overdue.
    const bool noWindow =
        sqlite3_value_type(argv[3]) == SQLITE_NULL || sqlite3_value_type(argv[0]) == SQLITE_NULL;
    const QDate today = QDate::currentDate();
    // A NULL due-days argument reads as 0 here, but noDueDays then keeps every movement from
    // counting as overdue.
    const QDate dueLimit = today.addDays(-sqlite3_value_int64(argv[2]));
    // Bound as ISO text so that it compares with the stored TARIH text in date order.
    const QByteArray windowStart =
        today.addDays(-sqlite3_value_int64(argv[3])).toString(Qt::ISODate).toUtf8();

    double overdue = 0.0;
    double windowDebits = 0.0;
    if (!noWindow) {
        // Newest first, since the open part of the balance is assigned to the newest debits.
        Statement stmt(ctx, "SELECT TARIH, VADE_TARIHI, BORC FROM TBLCAHAR "
                            "WHERE CARI_KOD = ?1 AND BORC > 0 AND TARIH >= ?2 "
                            "ORDER BY TARIH DESC, INCKEYNO DESC");
        if (!stmt.get()) {
            return;
        }
        sqlite3_bind_value(stmt.get(), 1, argv[0]);
        sqlite3_bind_text(stmt.get(), 2, windowStart.constData(),
                          static_cast<int>(windowStart.size()), SQLITE_TRANSIENT);
        // left is the part of the balance not yet assigned; each row takes min(debit, left), never
        // below 0.
        double left = balance;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
            const double debit = sqlite3_column_double(stmt.get(), 2);
            windowDebits += debit;
            const double open = std::max(std::min(debit, left), 0.0);
            left -= open;
            // The due date falls back to TARIH when VADE_TARIHI is NULL or not a date.
            QDate due = storedDate(stmt.get(), 1);
            if (!due.isValid()) {
                due = storedDate(stmt.get(), 0);
            }
            // Example: balance 100, debits 60 (due recently) then 50 (due long ago). The first
            // takes 60 and the second takes the remaining 40, which adds 40 to overdue.
            if (!noDueDays && open > 0 && due.isValid() && due < dueLimit) {
                overdue += open;
            }
        }
        // A step error ends the loop with a code other than SQLITE_DONE and is reported instead of
        // a partial sum.
        if (rc != SQLITE_DONE) {
            sqlite3_result_error(ctx, sqlite3_errmsg(sqlite3_context_db_handle(ctx)), -1);
            return;
        }
    }
    // Adds the part of the balance that the window's debits do not cover. In the example
    // windowDebits is 110, so nothing is added and the result is 40. With a balance of 200, both
    // debits are fully open, 50 is overdue, and 90 is added, giving 140.
    sqlite3_result_double(ctx, overdue + std::max(balance - windowDebits, 0.0));
}

void eBelge(sqlite3_context* ctx, int, sqlite3_value** argv) {
    Statement stmt(ctx, "SELECT EXISTS (SELECT 1 FROM TB_EBELGE "
                        "WHERE BELGE_NO = ?1 AND CARI_KOD = ?2)");
    if (!stmt.get()) {
        return;
    }
    sqlite3_bind_value(stmt.get(), 1, argv[0]);
    sqlite3_bind_value(stmt.get(), 2, argv[1]);
    // EXISTS always yields exactly one row, so anything but SQLITE_ROW is an error.
    if (sqlite3_step(stmt.get()) != SQLITE_ROW) {
        sqlite3_result_error(ctx, sqlite3_errmsg(sqlite3_context_db_handle(ctx)), -1);
        return;
    }
    sqlite3_result_int(ctx, sqlite3_column_int(stmt.get(), 0) ? 1 : 0);
}

using ScalarFn = void (*)(sqlite3_context*, int, sqlite3_value**);

// argc is the exact argument count SQLite will accept for this name.
void registerOne(sqlite3* handle, const char* name, int argc, int flags, ScalarFn fn) {
    if (sqlite3_create_function_v2(handle, name, argc, flags, nullptr, fn, nullptr, nullptr,
                                   nullptr) != SQLITE_OK) {
        throw db::DbError(QStringLiteral("%1 işlevi tanımlanamadı.").arg(QLatin1String(name)),
                          QString::fromUtf8(sqlite3_errmsg(handle)));
    }
}

// ---- PostgreSQL ---------------------------------------------------------------------------

QString quoted(const QString& text) {
    // Doubles each single quote to make an SQL string literal: O'Neil becomes 'O''Neil'.
    QString out = text;
    out.replace(u'\'', QLatin1String("''"));
    return u'\'' + out + u'\'';
}

} // namespace

void registerSiteFunctions(db::Database& db) {
    // On PostgreSQL the functions are created by a migration, so there is nothing to register per
    // connection.
    if (db.backend() != db::Backend::SQLite) {
        return;
    }
    sqlite3* handle = db.sqliteHandle();
    if (!handle) {
        throw db::DbError(
            QStringLiteral("SQLite bağlantısı açık değil; site işlevleri tanımlanamadı."));
    }
    // Only the folding is marked deterministic; the other two depend on today's date or on table
    // contents.
    registerOne(handle, "af_EngChange", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, engChange);
    registerOne(handle, "af_YaslandirmaToplami", 4, SQLITE_UTF8, yaslandirmaToplami);
    registerOne(handle, "af_EBelge", 2, SQLITE_UTF8, eBelge);
}

QStringList postgresSiteFunctions() {
    // The folding takes any argument type (a lookup may filter a number or a date column);
    // "anycompatible" resolves untyped literals and parameters to text, where "anyelement"
    // would refuse them. The text form of dates depends on settings, hence STABLE. The
    // statements contain no ':' so that nothing reads them as parameters.
    const QString engChange =
        QStringLiteral("CREATE OR REPLACE FUNCTION af_EngChange(p_deger anycompatible, p_yok TEXT) "
                       "RETURNS TEXT LANGUAGE sql STABLE AS $fn$ "
                       "SELECT translate(CAST(p_deger AS TEXT), %1, %2) $fn$")
            .arg(quoted(text::searchFoldFrom()), quoted(text::searchFoldTo()));

    // KUMULATIF is the running sum of debits newest first, so p_bakiye - (KUMULATIF - BORC) is the
    // balance still unassigned before a row, like left in the SQLite loop; the final term adds
    // what the window does not cover.
    const QString overdue = QStringLiteral(R"sql(
CREATE OR REPLACE FUNCTION af_YaslandirmaToplami(p_cari TEXT, p_bakiye DOUBLE PRECISION,
    p_vade DOUBLE PRECISION, p_ust DOUBLE PRECISION)
RETURNS DOUBLE PRECISION LANGUAGE sql STABLE AS $fn$
WITH borclar AS (
    SELECT CAST(h.BORC AS DOUBLE PRECISION) AS BORC,
           COALESCE(h.VADE_TARIHI, h.TARIH) AS VADE,
           SUM(CAST(h.BORC AS DOUBLE PRECISION))
               OVER (ORDER BY h.TARIH DESC, h.INCKEYNO DESC ROWS UNBOUNDED PRECEDING) AS KUMULATIF
    FROM TBLCAHAR h
    WHERE h.CARI_KOD = p_cari AND h.BORC > 0
      AND h.TARIH >= CURRENT_DATE - CAST(p_ust AS INTEGER)
)
SELECT CASE WHEN COALESCE(p_bakiye, 0) <= 0 THEN CAST(0 AS DOUBLE PRECISION) ELSE
    COALESCE((SELECT SUM(GREATEST(LEAST(b.BORC, p_bakiye - (b.KUMULATIF - b.BORC)), 0))
              FROM borclar b
              WHERE b.VADE < CURRENT_DATE - CAST(p_vade AS INTEGER)), 0)
  + GREATEST(p_bakiye - COALESCE((SELECT SUM(b.BORC) FROM borclar b), 0), 0)
END
$fn$)sql");

    const QString eBelge = QStringLiteral(R"sql(
CREATE OR REPLACE FUNCTION af_EBelge(p_belge TEXT, p_cari TEXT)
RETURNS INTEGER LANGUAGE sql STABLE AS $fn$
SELECT CASE WHEN EXISTS (SELECT 1 FROM TB_EBELGE e
                         WHERE e.BELGE_NO = p_belge AND e.CARI_KOD = p_cari)
            THEN 1 ELSE 0 END
$fn$)sql");

    return {engChange, overdue, eBelge};
}

} // namespace trelvanto::site
