#pragma once
// Document numbers of the table-backed ERP: per document kind and one-character series, a
// counter in TBLSERINO (SON_NUMARA, the last number drawn). A number is the series followed by
// the counter, zero-padded to 15 characters: "B00000000000042".
#include "erp/ErpTypes.h"

namespace trelvanto::db {
class Database;
}

namespace trelvanto::erp {

inline constexpr int kDocumentNumberLength = 15;

// "B" and 42 give "B00000000000042".
QString formatDocumentNumber(const QString& series, qlonglong counter);

// Draws the next free number of the series: the counter goes up by one in a conditional
// UPDATE ... RETURNING inside a write transaction (BEGIN IMMEDIATE on SQLite), so concurrent
// connections never draw the same number; a number that a document of that kind already
// carries (typed in by hand) is skipped. A new series starts at 1. Joins a transaction the
// connection has open (its rollback then gives the number back). Throws ErpError for a series
// that is not one character and when the series is used up; db::DbError from the database.
QString drawDocumentNumber(db::Database& db, DocumentKind kind, const QString& series);

} // namespace trelvanto::erp
