/*
 * Draws document numbers from the per-kind, per-series counters in TBLSERINO. It skips any number
 * that a document of that kind already carries in TBLSIPAMAS (customer orders) or TBLFATUIRS (all
 * other kinds).
 */
#include "erp/DocumentNumbers.h"

#include "db/Database.h"
#include "db/Retry.h"
#include "db/Transaction.h"
#include "erp/ErpError.h"

namespace trelvanto::erp {

namespace {

// Fifteen characters minus the one series letter leaves fourteen digits, so this is the largest
// counter that still fits.
constexpr qlonglong kLastCounter = 99999999999999LL; // 14 digits after the series letter

QString documentTable(DocumentKind kind) {
    return kind == DocumentKind::CustomerOrder ? QStringLiteral("TBLSIPAMAS")
                                               : QStringLiteral("TBLFATUIRS");
}

} // namespace

QString formatDocumentNumber(const QString& series, qlonglong counter) {
    // The counter is right-aligned and zero-padded to the width left after the series; a
    // one-character series leaves 14 digits.
    return series + QStringLiteral("%1").arg(counter, kDocumentNumberLength - series.size(), 10,
                                             QLatin1Char('0'));
}

QString drawDocumentNumber(db::Database& db, DocumentKind kind, const QString& series) {
    // Only a single non-space character is accepted, because the counter limit and the padding
    // assume it.
    if (series.size() != 1 || series.at(0).isSpace()) {
        throw ErpError(QStringLiteral("Seri tek karakter olmalıdır: '%1'").arg(series));
    }
    const db::Params key{{QStringLiteral("FTIRSIP"), storedKind(kind)},
                         {QStringLiteral("SERI"), series}};
    const QString taken = QStringLiteral("SELECT COUNT(*) FROM ") + documentTable(kind) +
                          QStringLiteral(" WHERE FTIRSIP = :FTIRSIP AND FATIRS_NO = :FATIRS_NO");
    return db::withRetry(db, [&]() -> QString {
        db::Transaction transaction(db);
        // Creates the counter at 0 the first time a series is used, so that series starts at 1; an
        // existing counter is left as it is.
        db.exec(
            QStringLiteral("INSERT INTO TBLSERINO (FTIRSIP, SERI, SON_NUMARA) "
                           "VALUES (:FTIRSIP, :SERI, 0) ON CONFLICT (FTIRSIP, SERI) DO NOTHING"),
            key);
        // Each pass draws the next number and keeps it only if it is free. With the counter at 41
        // and B00000000000042 already typed in by hand, the loop goes on and returns
        // B00000000000043.
        for (;;) {
            const db::RecordSet drawn = db.query(
                QStringLiteral("UPDATE TBLSERINO SET SON_NUMARA = SON_NUMARA + 1 "
                               "WHERE FTIRSIP = :FTIRSIP AND SERI = :SERI AND SON_NUMARA < :SON "
                               "RETURNING SON_NUMARA"),
                {{QStringLiteral("FTIRSIP"), storedKind(kind)},
                 {QStringLiteral("SERI"), series},
                 {QStringLiteral("SON"), kLastCounter}});
            // Once the counter has reached kLastCounter, the condition SON_NUMARA < :SON matches
            // no row and the UPDATE returns nothing.
            if (drawn.isEmpty()) {
                throw ErpError(QStringLiteral("'%1' serisinin numaraları tükendi.").arg(series));
            }
            const QString number = formatDocumentNumber(
                series, drawn.value(0, QStringLiteral("SON_NUMARA")).toLongLong());
            const qlonglong used = db.scalar(taken, {{QStringLiteral("FTIRSIP"), storedKind(kind)},
                                                     {QStringLiteral("FATIRS_NO"), number}})
                                       .toLongLong();
            if (used == 0) {
                // The counter increase is committed only together with the free number it
                // produced.
                transaction.commit();
                return number;
            }
        }
    });
}

} // namespace trelvanto::erp
