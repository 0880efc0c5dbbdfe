#pragma once
// Date display patterns written the Delphi way ("dd.mm.yyyy", "hh:nn", "dd/mm/yyyy hh:mm:ss"),
// rendered in the Turkish locale (date separator ".", time separator ":", Turkish month and
// day names), and the same patterns as spreadsheet number formats.
//
// Specifiers (letter case ignored): d dd ddd dddd, m mm mmm mmmm (minutes when they follow an
// hour), yy yyyy, h hh, n nn, s ss, z zzz, am/pm, ampm, a/p, c (date and time), ddddd (short
// date), t (short time), tt (long time); "/" is the date separator and ":" the time separator;
// text in '...' or "..." and every other character are copied.
#include <QDateTime>
#include <QString>

namespace trelvanto::grid {

// The patterns the grids use when a column gives none.
inline constexpr const char* kDefaultDatePattern = "dd.mm.yyyy";
inline constexpr const char* kDefaultDateTimePattern = "dd.mm.yyyy hh:nn:ss";

QString formatDateTime(const QString& pattern, const QDateTime& value);

// The spreadsheet number format that shows a date the way `pattern` does ("dd.mm.yyyy" ->
// "dd.mm.yyyy", "hh:nn" -> "hh:mm"). Literal text is quoted.
QString excelDateFormat(const QString& pattern);

} // namespace trelvanto::grid
