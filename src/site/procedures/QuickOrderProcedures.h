#pragma once
// The quick order from a file: every code of the file matched to products and priced in bulk.
//
// ap_DosyadanSiparis (CARIKOD, KODLAR): KODLAR holds the codes of a file, one a line. Each code is
// matched to active products:
//   1. a stock code equal to the code (as written or in capitals);
//   2. otherwise stock codes equal to it when both are folded (af_EngChange) and written without
//      blanks and punctuation (CatalogueMatcher::codePunctuation), as the catalogue search
//      compares codes;
//   3. otherwise manufacturer codes (URETICI_KODU) and OEM numbers (TB_STOKOEM) compared the same
//      way.
// Result: one row per code and matching product, ordered by the code's place in KODLAR and the
// stock code: ARANAN (the code as given), ESLESME ('STOK', 'URETICI' or 'OEM'), then the columns
// of pricedProducts (BasketProcedures.h) for the customer. A code that matches nothing has no
// row; one that matches several products has a row for each. The work never takes a statement
// per line: step 1 is one statement and the prices another (the codes bound as one list); steps
// 2 and 3, needed only for codes that are not stock codes as written, read the active cards and
// their OEM numbers once each and compare the folded codes here (text::searchFold is
// af_EngChange's folding).
#include "db/Procedures.h"

#include <QStringList>
#include <QVariant>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::site {

void addQuickOrderProcedures(db::ProcedureRegistry& registry);

// A condition "<column> IN (the texts of the bound value :<param>)" for a list of any length
// bound as ONE value (listParam): the statement stays the same whatever the number of codes and
// every code is bound, never written into it. SQLite reads the list with json_each, PostgreSQL
// with json_array_elements_text.
QString inTextList(const db::Database& db, const QString& column, const QString& param);
QVariant listParam(const QStringList& texts);

// The form codes are compared in at steps 2 and 3: folded, without blanks and punctuation.
QString codeKey(const QString& code);

} // namespace trelvanto::site
