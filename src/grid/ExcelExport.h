#pragma once
// The spreadsheet export of a grid: every row, the visible columns in their order, values typed
// (numbers as numbers, dates as dates) with the grid's formats, written as an XLSX workbook.
#include "grid/ColumnSpec.h"

#include <QString>
#include <stdexcept>
#include <vector>

namespace trelvanto::grid {

// The save dialog's filter as the site writes it ("description|pattern").
inline constexpr const char* kExcelSaveFilter = "Excel  (*.xls)|*.xls";

// "Excel  (*.xls)|*.xls" as a Qt file-dialog filter: "Excel  (*.xls)". Several pairs become
// several filters separated by ";;".
QString qtFileFilter(const QString& filter);

// The file actually written: the chosen name with its extension replaced by ".xlsx"
// ("rapor.xls" -> "rapor.xlsx", "rapor" -> "rapor.xlsx"); empty stays empty.
QString excelFileName(const QString& chosen);

// A workbook that could not be written; text() is the message for the user.
class ExportError : public std::runtime_error {
public:
    explicit ExportError(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

struct ExcelSheet {
    std::vector<ColumnSpec> columns; // hidden ones are left out
    db::RecordSet rows;
    std::vector<FooterSummary> footers; // written as one row under the data when any applies
    std::vector<int> rowOrder;          // rows in the order shown; empty: as they come
};

// Writes the sheet to `fileName` as given (use excelFileName first): a caption row, one row per
// data row and the footer row. Text cells hold the displayed text; Number cells the number
// with excelNumberFormat(format); Date cells the date with excelDateFormat; check boxes and
// icons their underlying value; pictures nothing. Throws ExportError when the file cannot be
// written. Any thread.
void saveToExcel(const ExcelSheet& sheet, const QString& fileName);

} // namespace trelvanto::grid
