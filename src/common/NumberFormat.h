#pragma once
// Display formats for numbers, written as Delphi-style patterns and rendered in the Turkish locale:
// thousands separator ".", decimal separator ",". Nothing here reads the machine's locale.
//
// Rounding: a value is first taken to 15 significant digits (the precision of a double, which
// removes binary noise such as 1.005 being stored as 1.00499999...), then rounded half away from
// zero, so 1.005 shows "1,01" and -2.675 shows "-2,68". A value that rounds to zero never shows a
// minus sign.
#include <QString>
#include <QVariantList>

namespace trelvanto::format {

// FormatFloat patterns: up to three sections "positive;negative;zero" (an empty or missing section
// falls back to the positive one; with a negative section the value is shown as its absolute value
// there, without one a "-" is put in front). In a section: '0' a digit that always shows, '#' a
// digit that shows only when significant, '.' the decimal point (shown only when a decimal digit
// follows), ',' anywhere switches on thousands grouping, text in '...' or "..." and any other
// character are copied. Integer digits beyond the placeholders all show. An empty pattern gives
// the general format of "%g". Examples: ",0.00;-,0.00" of -1234.5 is "-1.234,50";
// "#,###.##" of 0 is ""; "##.0000" of 0.5 is ",5000".
QString formatFloat(const QString& pattern, double value);

// A subset of Delphi's Format(): directives "%[index:][-][width][.precision]type" with width and
// precision also as '*' (taken from the arguments). Types: d and u (integer; precision = minimum
// digits), x (upper-case hexadecimal), s (text; precision = maximum length), f (fixed, default
// 2 decimals), n (as f with thousands separators), g (general, shortest form, precision default
// 15 significant digits), and "%%". A directive that cannot be served is copied unchanged.
// Examples: ("%d.%d.%d.%d", 3, 4, 0, 17) is "3.4.0.17"; ("%2.2n", 1234.5) is "1.234,50";
// ("%g", 2.5) is "2,5".
QString formatString(const QString& pattern, const QVariantList& args);

// An amount of money as the grids show it: formatFloat(",0.00;-,0.00", value).
QString formatMoney(double value);

// Reads a number typed the Turkish way: optional sign, digits with "." grouping in threes
// (optional), optional "," and decimals; spaces around are ignored. "1.234,56", "1234,56", "-12",
// ",5" are read; "1.5", "12a", "" are not. On failure returns 0 and sets *ok to false.
double parseTurkishNumber(const QString& text, bool* ok = nullptr);

} // namespace trelvanto::format
