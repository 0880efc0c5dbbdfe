#pragma once
// What a grid cell shows for a value, decided by its column: the text, the tick, the icon,
// the hint by value and the alignment. The same rules feed the screen and the export.
#include "grid/ColumnSpec.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace trelvanto::grid {

// The pattern of a number shown without one: the general format with thousands grouping, in the
// Turkish locale like every pattern ("143.838,39", "12,5", "1.234", "0,001").
inline constexpr const char* kDefaultNumberPattern = ",0.###############";

bool isNumberValue(const QVariant& value);
bool isDateValue(const QVariant& value);

// Date text the way SQLite gives back computed dates ("2024-01-05", "2024-01-05 10:00:00",
// "2024-01-05T10:00"), read as a valid date.
bool isDateText(const QVariant& value);

// The kind a value is presented as: Auto resolved by the value's type (numbers Number, QDate,
// QDateTime and date text Date, everything else Text); other kinds as declared. Text that only
// looks like a number stays Text in an Auto column (codes such as "00123" or "1.5").
DisplayKind effectiveKind(const ColumnSpec& column, const QVariant& value);

// The value as text the way the site shows values without a format: null "", numbers in the
// general format with a decimal comma ("12,5"), dates "dd.mm.yyyy" (with " hh:nn:ss" when the
// time is not midnight), bytes "", text as it is. Also the key of icons and hints by value, so
// 1, 1.0 and "1" all look up "1".
QString valueText(const QVariant& value);

// The text of a cell: Number (also an Auto column holding a number) with the column's pattern
// (format::formatFloat), kDefaultNumberPattern when it has none; Date with the column's date
// pattern; Text and Auto as above, or the column's caption for the value; CheckBox, IconByValue and
// Picture show no text. A Number or Date column holding a value it cannot read shows the value as
// text.
QString displayText(const ColumnSpec& column, const QVariant& value);

// The value as a date-time when the column shows a date (QDate, QDateTime, or ISO text as
// SQLite gives back computed dates); invalid otherwise.
QDateTime dateValue(const QVariant& value);

// CheckBox: true when the value's text equals that of column.checkedValue.
bool isChecked(const ColumnSpec& column, const QVariant& value);

// Icon resource name for the value (IconByValue), empty when the value has none.
QString iconFor(const ColumnSpec& column, const QVariant& value);

// The column's hint for the value, empty when it has none.
QString hintFor(const ColumnSpec& column, const QVariant& value);

// The column's alignment, or the default for how it shows the value: numbers right,
// check boxes, icons and pictures centred, text left; always vertically centred.
Qt::Alignment alignmentFor(const ColumnSpec& column, const QVariant& value);

} // namespace trelvanto::grid
