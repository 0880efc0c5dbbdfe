#pragma once
// Grids declared as data: what each column shows and how, the footer summaries under the
// columns, and the hooks a page gives for hints and colours. Everything here is plain data;
// the widgets in grid/ui read it, and the spreadsheet export writes from it.
#include "db/RecordSet.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace trelvanto::grid {

// How a column presents its value.
enum class DisplayKind {
    Auto,        // by the value's type: numbers as numbers, dates as dates, everything else as text
    Text,        // the value as text, whatever its type (codes such as "00123" stay text)
    Number,      // a number shown with `format` (a Delphi-style pattern, empty: general format)
    Date,        // a date or date-time shown with `format` (a Delphi date pattern)
    CheckBox,    // ticked when the value reads as true (1, "E", "True"); no text
    IconByValue, // the icon named in `icons` for the value's text; no text
    Picture,     // the value holds image bytes, shown as a picture; no text
};

// An RGB colour; logic decides colours without any GUI type.
struct Colour {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Colour&) const = default;
};

// What a style hook decides for a cell; anything unset keeps the grid's default.
struct CellStyle {
    std::optional<Colour> background;
    std::optional<Colour> foreground;
    std::optional<bool> bold;

    // `over` wins wherever it sets something.
    CellStyle overlaidWith(const CellStyle& over) const;
    bool isEmpty() const { return !background && !foreground && !bold; }
};

// The shared presentation of a value that several columns may use ("editor item"): a money
// format, a picture, an icon set. Applying it copies it into a column.
struct ColumnEditor {
    DisplayKind display = DisplayKind::Auto;
    QString format;
    QHash<QString, QString> icons; // value text -> icon resource name (IconByValue)
    QHash<QString, QString> hints; // value text -> cell hint
    std::optional<Qt::Alignment> alignment;
};

struct ColumnSpec {
    QString field;   // result column bound to; empty or absent in the data: the cells stay empty
    QString caption; // header text
    int width = 0;   // pixels; 0 takes the grid's default
    QString format;  // Number: Delphi number pattern (",0.00;-,0.00"); Date: "dd.mm.yyyy"
    DisplayKind display = DisplayKind::Auto;
    bool visible = true;
    std::optional<Qt::Alignment> alignment; // unset: numbers right, check boxes/icons centred
    QString alternateCaption;               // the header's hint when `hint` is empty
    QString hint;                           // the header's hint
    QString headerIcon;            // icon resource shown in the header (caption may be empty)
    QHash<QString, QString> icons; // IconByValue: value text -> icon resource name
    QHash<QString, QString> hints; // value text -> cell hint (when no hook gives one)
    // Text and Auto: value text -> the text shown instead (a pick list's entries, "N" →
    // "NORMAL SEVK"); a value without an entry shows as it is.
    QHash<QString, QString> captions;
    bool sortable = true;
    bool editable = false; // only check-box columns are edited in place
    QVariant checkedValue = 1;
    QVariant uncheckedValue = 0;

    ColumnSpec() = default;
    ColumnSpec(QString fieldName, QString captionText, int widthPixels = 0, QString formatText = {},
               DisplayKind kind = DisplayKind::Auto)
        : field(std::move(fieldName)), caption(std::move(captionText)), width(widthPixels),
          format(std::move(formatText)), display(kind) {}

    void apply(const ColumnEditor& editor);
};

enum class SummaryKind { Count, Sum, Min, Max, Average };

// A footer summary, shown under the column bound to the same field.
struct FooterSummary {
    QString field;
    SummaryKind kind = SummaryKind::Sum;
    QString format;      // Delphi number pattern of the value; empty: general format
    QString displayText; // label shown before the value ("T.Miktar"); empty: the value alone
};

// Hooks of a page. Each may be empty; a hook that throws is treated as giving nothing, so a
// failing hint or colour rule leaves the cell as it is.
struct GridHooks {
    std::function<CellStyle(const db::Row& row)> rowStyle;
    // Cell style, laid over the row style.
    std::function<CellStyle(const db::Row& row, const ColumnSpec& column)> cellStyle;
    // Cell hint; an empty text falls back to the column's hint by value.
    std::function<QString(const db::Row& row, const ColumnSpec& column)> cellHint;
};

// The column bound to `field` (letter case ignored), or nullptr (always for an empty field).
const ColumnSpec* findColumn(const std::vector<ColumnSpec>& columns, const QString& field);
ColumnSpec* findColumn(std::vector<ColumnSpec>& columns, const QString& field);

} // namespace trelvanto::grid
