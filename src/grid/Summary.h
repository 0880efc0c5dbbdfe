#pragma once
// Footer summaries: the value over the rows of a grid and the text shown under the column.
#include "grid/ColumnSpec.h"

#include <QVariant>
#include <functional>

namespace trelvanto::grid {

// Count: the number of rows. Sum, Min, Max, Average: over the numbers of the column (null and
// non-numeric values are skipped); Sum of no number is 0, the others are null.
QVariant summaryValue(SummaryKind kind, int rowCount, const std::function<QVariant(int)>& valueAt);

// The same over a column of a RecordSet; a field the rows do not carry counts as all null.
QVariant summaryValue(SummaryKind kind, const db::RecordSet& rows, const QString& field);

// The footer cell: the value in the summary's number pattern (kDefaultNumberPattern when it has
// none; a Count without a pattern as a whole number), after the label when there is one
// ("T.Miktar: 1.234"). Null shows nothing.
QString footerText(const FooterSummary& summary, const QVariant& value);

} // namespace trelvanto::grid
