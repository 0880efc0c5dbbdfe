#pragma once
// The grids' Delphi-style number patterns (format::formatFloat) as spreadsheet number formats,
// so that an exported cell shows what the grid shows while keeping its numeric value.
#include <QString>

namespace trelvanto::grid {

// ",0.00;-,0.00" -> "#,##0.00;-#,##0.00"; "#,##0." -> "#,##0"; "###,##0.00" -> "###,##0.00";
// ",0.00 TL;-,0.00 TL" -> "#,##0.00\" TL\";-#,##0.00\" TL\""; "##.0000" -> "##.0000".
// An empty negative section shows the positive one with a minus, an empty zero section the
// positive one, as the grid does. Format() style patterns are served too: "%2.2n" ->
// "#,##0.00", "%.3f" -> "0.000", "%d" -> "0". An empty pattern and "%g" give "General".
QString excelNumberFormat(const QString& pattern);

} // namespace trelvanto::grid
