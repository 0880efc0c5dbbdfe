// What a grid cell shows for a value by its column, the spreadsheet formats the grid's
// patterns become, footer summaries and the incremental search match.
#include "grid/CellFormat.h"
#include "grid/DateFormat.h"
#include "grid/ExcelFormat.h"
#include "grid/IncrementalSearch.h"
#include "grid/Summary.h"

#include <gtest/gtest.h>

using namespace trelvanto;
using namespace trelvanto::grid;

namespace {

// One fixed moment for all date cases: day 5 and month 1 tell d from m, and 09:07:03 tells hours,
// minutes and seconds apart.
const QDateTime kMorning(QDate(2024, 1, 5), QTime(9, 7, 3)); // a Friday

// excelNumberFormat turns the grid's number pattern into a spreadsheet format: a leading comma
// becomes "#,##0" grouping, a trailing dot with no decimals drops them (",0." gives "#,##0"),
// literal text is quoted, printf-style patterns get equivalents, and an empty pattern becomes
// General.
TEST(ExcelNumberFormat, KeepsWhatTheGridShows) {
    const struct {
        const char* delphi;
        const char* excel;
    } cases[] = {
        {",0.00;-,0.00", "#,##0.00;-#,##0.00"},
        {",0.;-,0.", "#,##0;-#,##0"},
        {"#,##0.", "#,##0"},
        {"###,##0.00", "###,##0.00"},
        {"#,###.##", "#,###.##"},
        {",0.000", "#,##0.000"},
        {"##.0000", "##.0000"},
        {",0.00 TL;-,0.00 TL", "#,##0.00\" TL\";-#,##0.00\" TL\""},
        {",0.00 €;-,0.00 €", "#,##0.00\" €\";-#,##0.00\" €\""},
        // A percent sign is text in the grid's pattern; unquoted it would scale by 100.
        {"0%", "0\"%\""},
        {"'Top: '0.0", "\"Top: \"0.0"},
        // An empty negative section shows the positive one with a minus, an empty zero section
        // the positive one.
        {"0.00;;", "0.00;-0.00;0.00"},
        {"", "General"},
        {"%2.2n", "#,##0.00"},
        {"%.3f", "0.000"},
        {"%d", "0"},
        {"%g", "General"},
    };
    // The grid pattern is streamed so that a failure shows which case broke.
    for (const auto& c : cases)
        EXPECT_EQ(excelNumberFormat(QString::fromUtf8(c.delphi)), QString::fromUtf8(c.excel))
            << c.delphi;
}

// formatDateTime renders a pattern and excelDateFormat translates the same pattern: "nn" is
// minutes, "m" right after an hour is minutes too, "/" becomes the "." separator, names come out
// in Turkish, "c" is the full date and time, and quoted text stays literal.
TEST(DateFormat, RendersAndTranslatesDelphiPatterns) {
    const struct {
        const char* pattern;
        const char* shown;
        const char* excel;
    } cases[] = {
        {"dd.mm.yyyy", "05.01.2024", "dd.mm.yyyy"},
        {"d.m.yy", "5.1.24", "d.m.yy"},
        {"dd/mm/yyyy", "05.01.2024", "dd.mm.yyyy"}, // "/" is the locale's date separator
        {"hh:nn", "09:07", "hh:mm"},
        {"hh:mm:ss", "09:07:03", "hh:mm:ss"}, // m after an hour is minutes
        {"dd.mm.yyyy hh:nn:ss", "05.01.2024 09:07:03", "dd.mm.yyyy hh:mm:ss"},
        {"d mmmm yyyy dddd", "5 Ocak 2024 Cuma", "d mmmm yyyy dddd"},
        {"ddd dd mmm", "Cum 05 Oca", "ddd dd mmm"},
        {"c", "05.01.2024 09:07:03", "dd.mm.yyyy hh:mm:ss"},
        {"'Saat' hh", "Saat 09", "\"Saat \"hh"},
    };
    // Each pattern is checked in both directions, rendered against kMorning and translated for the
    // spreadsheet.
    for (const auto& c : cases) {
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.pattern), kMorning),
                  QString::fromUtf8(c.shown))
            << c.pattern;
        EXPECT_EQ(excelDateFormat(QString::fromUtf8(c.pattern)), QString::fromUtf8(c.excel))
            << c.pattern;
    }
    // A month name with a non-ASCII letter, so August must render as "Ağustos".
    EXPECT_EQ(formatDateTime(QStringLiteral("mmmm"), QDateTime(QDate(2024, 8, 1), QTime())),
              QStringLiteral("Ağustos"));
    // "am/pm" switches to 12-hour time: 15:04 renders as "03:04 PM".
    EXPECT_EQ(
        formatDateTime(QStringLiteral("hh:nn am/pm"), QDateTime(QDate(2024, 1, 5), QTime(15, 4))),
        QStringLiteral("03:04 PM"));
}

// displayText picks the text by the column's pattern and DisplayKind; plain has neither and is the
// untyped column most of the cases use.
TEST(CellFormat, TextOfEachKindOfColumn) {
    const ColumnSpec plain(QStringLiteral("X"), QStringLiteral("X"));
    const ColumnSpec money(QStringLiteral("X"), QStringLiteral("X"), 0,
                           QStringLiteral(",0.00;-,0.00"));
    const ColumnSpec number(QStringLiteral("X"), QStringLiteral("X"), 0, QStringLiteral(",0.;-,0."),
                            DisplayKind::Number);
    const ColumnSpec date(QStringLiteral("X"), QStringLiteral("X"), 0, QStringLiteral("dd.mm.yyyy"),
                          DisplayKind::Date);
    const ColumnSpec anyNumber(QStringLiteral("X"), QStringLiteral("X"), 0, {},
                               DisplayKind::Number);
    const ColumnSpec text(QStringLiteral("X"), QStringLiteral("X"), 0, {}, DisplayKind::Text);
    const ColumnSpec check(QStringLiteral("X"), QStringLiteral("X"), 0, {}, DisplayKind::CheckBox);
    // shipment is a text column with a caption table that maps the stored value "N" to "NORMAL
    // SEVK".
    ColumnSpec shipment = text;
    shipment.captions = {{QStringLiteral("N"), QStringLiteral("NORMAL SEVK")}};
    // Cases hold each column by reference to the locals above, which outlive the loop. Points
    // worth noting: untyped numbers use Turkish grouping with only the needed decimals (0.1 + 0.2
    // shows "0,3"), number-like text stays text unless the column is a Number column, valid ISO
    // text reads as a date, and ",0.;-,0." rounds 1234.5 to "1.235".
    const struct {
        const char* what;
        const ColumnSpec& column;
        QVariant value;
        const char* shown;
    } cases[] = {
        {"whole number", plain, 12, "12"},
        {"fraction with a decimal comma", plain, 12.5, "12,5"},
        {"date", plain, QDate(2024, 1, 5), "05.01.2024"},
        {"date-time", plain, kMorning, "05.01.2024 09:07:03"},
        {"midnight shows the date alone", plain, QDateTime(QDate(2024, 1, 5), QTime(0, 0)),
         "05.01.2024"},
        {"text", plain, QStringLiteral("Şaft"), "Şaft"},
        // Numbers without a pattern: Turkish thousands and decimals, only the digits needed.
        {"balance without a pattern", plain, 143838.39, "143.838,39"},
        {"negative thousands", plain, -1234.5, "-1.234,5"},
        {"millions", plain, 2500000, "2.500.000"},
        {"small fraction", plain, 0.001, "0,001"},
        {"binary noise", plain, 0.1 + 0.2, "0,3"},
        {"number column without a pattern", anyNumber, 143838.39, "143.838,39"},
        {"number text without a pattern", anyNumber, QStringLiteral("143838.39"), "143.838,39"},
        {"number-like text stays text", plain, QStringLiteral("1234.5"), "1234.5"},
        {"code stays text", plain, QStringLiteral("00123"), "00123"},
        // Dates a view computes come back from SQLite as ISO text.
        {"ISO date text", plain, QStringLiteral("2024-01-05"), "05.01.2024"},
        {"ISO date-time text", plain, QStringLiteral("2024-01-05 09:07:03"), "05.01.2024 09:07:03"},
        {"ISO text with a T", plain, QStringLiteral("2024-01-05T09:07"), "05.01.2024 09:07:00"},
        {"no such day stays text", plain, QStringLiteral("2024-13-45"), "2024-13-45"},
        {"date-like code stays text", plain, QStringLiteral("2024-01-05/A"), "2024-01-05/A"},
        {"null", money, QVariant(), ""},
        {"a pattern on an untyped column", money, -1234.5, "-1.234,50"},
        {"number column", number, 1234.5, "1.235"},
        {"number held as text", number, QStringLiteral("1234.4"), "1.234"},
        {"unreadable number stays text", number, QStringLiteral("yok"), "yok"},
        {"ISO text in a date column", date, QStringLiteral("2024-01-05 09:07:03"), "05.01.2024"},
        {"text column keeps the decimal comma", text, 12.5, "12,5"},
        {"check box shows no text", check, 1, ""},
        {"a value with a caption", shipment, QStringLiteral("N"), "NORMAL SEVK"},
        {"a value without one shows as it is", shipment, QStringLiteral("X"), "X"},
    };
    // Each case's label is streamed so that a failure names it.
    for (const auto& c : cases)
        EXPECT_EQ(displayText(c.column, c.value), QString::fromUtf8(c.shown)) << c.what;
}

// isChecked treats 1 as checked whether it arrives as int, double or "1", and 0 and null as
// unchecked; setting checkedValue to "E" makes only "E" count.
TEST(CellFormat, TicksIconsHintsAndAlignmentByValue) {
    ColumnSpec onay(QStringLiteral("sp_onay"), QStringLiteral("Onay"), 40, {},
                    DisplayKind::CheckBox);
    EXPECT_TRUE(isChecked(onay, 1));
    EXPECT_TRUE(isChecked(onay, 1.0));
    EXPECT_TRUE(isChecked(onay, QStringLiteral("1")));
    EXPECT_FALSE(isChecked(onay, 0));
    EXPECT_FALSE(isChecked(onay, QVariant()));
    onay.checkedValue = QStringLiteral("E");
    EXPECT_TRUE(isChecked(onay, QStringLiteral("E")));
    EXPECT_FALSE(isChecked(onay, QStringLiteral("H")));

    // An IconByValue column looks up an icon and a hint by the cell value, gives an empty string
    // when there is no entry, and shows no text.
    ColumnSpec state(QStringLiteral("stok_durum"), QString(), 50, {}, DisplayKind::IconByValue);
    state.icons = {{QStringLiteral("1VAR"), QStringLiteral(":/var.png")}};
    state.hints = {{QStringLiteral("1VAR"), QStringLiteral("Stok Var")},
                   {QStringLiteral("1"), QStringLiteral("bir")}};
    EXPECT_EQ(iconFor(state, QStringLiteral("1VAR")), QStringLiteral(":/var.png"));
    EXPECT_EQ(iconFor(state, QStringLiteral("5YOK")), QString());
    EXPECT_EQ(hintFor(state, QStringLiteral("1VAR")), QStringLiteral("Stok Var"));
    // The lookup compares values so that 1.0 finds the hint stored under "1".
    EXPECT_EQ(hintFor(state, 1.0), QStringLiteral("bir")); // 1, 1.0 and "1" are one key
    EXPECT_EQ(displayText(state, QStringLiteral("1VAR")), QString());

    const ColumnSpec plain(QStringLiteral("X"), QStringLiteral("X"));
    // Without an explicit alignment, numbers go right, text left and icon columns centre; setting
    // alignment on the column overrides this for every value.
    EXPECT_EQ(alignmentFor(plain, 5), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(alignmentFor(plain, QStringLiteral("a")), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(alignmentFor(state, QStringLiteral("1VAR")), Qt::Alignment(Qt::AlignCenter));
    ColumnSpec centred = plain;
    centred.alignment = Qt::AlignCenter;
    EXPECT_EQ(alignmentFor(centred, 5), Qt::Alignment(Qt::AlignCenter));
}

// Count counts every row, null and unreadable ones included, which gives 4. Sum, Min, Max and
// Average skip the null and "yok": Sum is 2 + 1234.5 = 1236.5 and Average is 1236.5 / 2 = 618.25.
// "MIKTAR" finds the column regardless of case.
TEST(Summary, ValuesAndFooterTexts) {
    db::RecordSet rows({QStringLiteral("stok_kodu"), QStringLiteral("miktar")});
    rows.appendRow({QStringLiteral("A"), 2});
    rows.appendRow({QStringLiteral("B"), 1234.5});
    rows.appendRow({QStringLiteral("C"), QVariant()});
    rows.appendRow({QStringLiteral("D"), QStringLiteral("yok")});
    EXPECT_EQ(summaryValue(SummaryKind::Count, rows, QStringLiteral("stok_kodu")).toInt(), 4);
    EXPECT_DOUBLE_EQ(summaryValue(SummaryKind::Sum, rows, QStringLiteral("MIKTAR")).toDouble(),
                     1236.5);
    EXPECT_DOUBLE_EQ(summaryValue(SummaryKind::Min, rows, QStringLiteral("miktar")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(summaryValue(SummaryKind::Max, rows, QStringLiteral("miktar")).toDouble(),
                     1234.5);
    EXPECT_DOUBLE_EQ(summaryValue(SummaryKind::Average, rows, QStringLiteral("miktar")).toDouble(),
                     618.25);
    // On an empty set, Sum is 0 while Max is null.
    const db::RecordSet none({QStringLiteral("miktar")});
    EXPECT_DOUBLE_EQ(summaryValue(SummaryKind::Sum, none, QStringLiteral("miktar")).toDouble(), 0);
    EXPECT_TRUE(summaryValue(SummaryKind::Max, none, QStringLiteral("miktar")).isNull());

    // footerText puts the caption before the formatted value with ": " and does not double a colon
    // the caption already ends with. "#,##0." rounds 1236.5 to "1.237". Count with no pattern
    // prints a bare integer, but Sum with no pattern is grouped, and a null value gives an empty
    // text.
    const struct {
        FooterSummary summary;
        QVariant value;
        const char* text;
    } cases[] = {
        {{QStringLiteral("miktar"), SummaryKind::Sum, QStringLiteral("#,##0."),
          QStringLiteral("T.Miktar")},
         1236.5,
         "T.Miktar: 1.237"},
        {{QStringLiteral("tutar"), SummaryKind::Sum, QStringLiteral("###,##0.00"), QString()},
         1234.5,
         "1.234,50"},
        {{QStringLiteral("tutar"), SummaryKind::Sum, QStringLiteral("#,###.##"),
          QStringLiteral("Toplam :")},
         1234.5,
         "Toplam : 1.234,5"},
        {{QStringLiteral("kod"), SummaryKind::Count, QString(), QStringLiteral("Adet")},
         1234,
         "Adet: 1234"},
        {{QStringLiteral("tutar"), SummaryKind::Max, QString(), QString()}, QVariant(), ""},
        {{QStringLiteral("tutar"), SummaryKind::Sum, QString(), QString()},
         143838.39,
         "143.838,39"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(footerText(c.summary, c.value), QString::fromUtf8(c.text));
}

// findIncremental(count, start, text, typed) returns the first row from start onwards, wrapping to
// the top, whose text begins with the typed text, or -1. Matching ignores case and Turkish letter
// forms (ş and s, ı and I, ç and c), and empty input finds nothing.
TEST(IncrementalSearch, FindsTheNextRowBeginningWithTheTypedText) {
    const QStringList texts = {QStringLiteral("BALATA"), QStringLiteral("ŞAFT MİLİ"),
                               QStringLiteral("SAFT KEÇESİ"), QStringLiteral("ışık")};
    // Rows are read through a function of the row index, so the search needs no particular
    // container.
    const auto at = [&texts](int row) { return texts.at(row); };
    // Row 0 does not match, so the search moves on and finds row 1 before row 2.
    EXPECT_EQ(findIncremental(4, 0, at, QStringLiteral("şa")), 1);
    EXPECT_EQ(findIncremental(4, 2, at, QStringLiteral("SA")), 2);     // the current row first
    EXPECT_EQ(findIncremental(4, 3, at, QStringLiteral("saft m")), 1); // wraps to the top
    EXPECT_EQ(findIncremental(4, 0, at, QStringLiteral("IŞI")), 3);
    EXPECT_EQ(findIncremental(4, 0, at, QStringLiteral("ALATA")), -1); // only beginnings
    EXPECT_EQ(findIncremental(4, 0, at, QString()), -1);
    EXPECT_TRUE(incrementalMatch(QStringLiteral("Çağ Motor"), QStringLiteral("cag")));
}

} // namespace
