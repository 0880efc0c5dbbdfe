/*
 * Turns an ExcelSheet into an XLSX workbook through libxlsxwriter. saveToExcel builds a Writer,
 * whose constructor opens the workbook, adds one worksheet and keeps pointers to the visible
 * columns. write() puts captions on row 0, then one row per data row in rowOrder or natural order,
 * then the footer summaries in the row below the last data row, and closes the workbook. Each
 * cell's kind comes from effectiveKind. Grid number and date patterns are converted to spreadsheet
 * formats and cached, so each distinct format is added to the workbook once. The free functions
 * adapt the dialog filter and the chosen file name.
 */
#include "grid/ExcelExport.h"

#include "grid/CellFormat.h"
#include "grid/DateFormat.h"
#include "grid/ExcelFormat.h"
#include "grid/Summary.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <xlsxwriter.h>

namespace trelvanto::grid {

namespace {

// writeText cuts longer text to this many UTF-16 units with QString::left before writing it.
constexpr int kMaxCellText = 32767; // the longest text a spreadsheet cell holds

// Owns the open workbook for one export. Copying is deleted because the destructor closes the
// workbook it points to, so two copies would close it twice.
class Writer {
public:
    Writer(const ExcelSheet& sheet, const QString& fileName)
        : sheet_(sheet), fileName_(fileName),
          workbook_(workbook_new(QFile::encodeName(fileName).constData())) {
        // Throwing from the constructor skips the destructor, which does no harm because there is
        // no workbook to close.
        if (!workbook_)
            throw ExportError(message(QStringLiteral("dosya açılamadı")));
        worksheet_ = workbook_add_worksheet(workbook_, nullptr);
        header_ = workbook_add_format(workbook_);
        format_set_bold(header_);
        // columns_ points into sheet.columns, so the sheet must outlive the Writer; saveToExcel
        // keeps both within one call.
        for (const ColumnSpec& column : sheet.columns)
            if (column.visible)
                columns_.push_back(&column);
    }

    // Closes the workbook only when write() did not reach its own close, for example when a cell
    // write threw, so a failed export still releases the workbook.
    ~Writer() {
        if (workbook_)
            workbook_close(workbook_);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    void write() {
        writeCaptions();
        const int count =
            sheet_.rowOrder.empty() ? sheet_.rows.size() : static_cast<int>(sheet_.rowOrder.size());
        // Row 0 holds the captions, so data starts at row 1. After the loop `out` is the row just
        // below the data, which is where the footer goes: with 3 data rows the footer lands on row
        // 4.
        lxw_row_t out = 1;
        for (int i = 0; i < count; ++i, ++out) {
            const int row = sheet_.rowOrder.empty() ? i : sheet_.rowOrder[std::size_t(i)];
            for (std::size_t c = 0; c < columns_.size(); ++c)
                writeCell(out, lxw_col_t(c), *columns_[c], valueAt(row, *columns_[c]));
        }
        writeFooter(out, count);
        // workbook_ is cleared before closing, so the destructor will not close the workbook a
        // second time if the check below throws.
        lxw_workbook* workbook = workbook_;
        workbook_ = nullptr;
        const lxw_error error = workbook_close(workbook);
        if (error != LXW_NO_ERROR)
            throw ExportError(message(QString::fromUtf8(lxw_strerror(error))));
    }

private:
    QString message(const QString& reason) const {
        return QStringLiteral("Excel dosyası yazılamadı: %1 (%2)").arg(fileName_, reason);
    }

    void check(lxw_error error) const {
        if (error != LXW_NO_ERROR)
            throw ExportError(message(QString::fromUtf8(lxw_strerror(error))));
    }

    // An empty field, or one the rows do not carry, gives a null value, which writeCell leaves as
    // an empty cell.
    QVariant valueAt(int row, const ColumnSpec& column) const {
        const int index = sheet_.rows.columnIndex(column.field);
        return column.field.isEmpty() || index < 0 ? QVariant() : sheet_.rows.at(row, index);
    }

    // Formats are cached by their spreadsheet format string, so repeated cells with the same
    // pattern share one format object in the workbook.
    lxw_format* numberFormat(const QString& excelFormat) {
        auto it = formats_.find(excelFormat);
        if (it != formats_.end())
            return *it;
        lxw_format* format = workbook_add_format(workbook_);
        format_set_num_format(format, excelFormat.toUtf8().constData());
        formats_.insert(excelFormat, format);
        return format;
    }

    void writeText(lxw_row_t row, lxw_col_t col, const QString& text, lxw_format* format) {
        // Empty text leaves the cell unwritten instead of writing an empty string.
        if (text.isEmpty())
            return;
        check(worksheet_write_string(worksheet_, row, col,
                                     text.left(kMaxCellText).toUtf8().constData(), format));
    }

    void writeNumber(lxw_row_t row, lxw_col_t col, double value, const QString& pattern) {
        check(worksheet_write_number(worksheet_, row, col, value,
                                     numberFormat(excelNumberFormat(pattern))));
    }

    void writeCaptions() {
        for (std::size_t c = 0; c < columns_.size(); ++c) {
            const ColumnSpec& column = *columns_[c];
            // Falls back from caption to alternateCaption to the field name, so every visible
            // column gets a heading unless all three are empty.
            const QString caption = !column.caption.isEmpty()            ? column.caption
                                    : !column.alternateCaption.isEmpty() ? column.alternateCaption
                                                                         : column.field;
            writeText(0, lxw_col_t(c), caption, header_);
            // A width of zero or less keeps the worksheet's default column width.
            if (column.width > 0)
                check(worksheet_set_column_pixels(worksheet_, lxw_col_t(c), lxw_col_t(c),
                                                  uint32_t(column.width), nullptr));
        }
    }

    // The value as it is: a number as a number, anything else as its text.
    void writeRaw(lxw_row_t row, lxw_col_t col, const QVariant& value) {
        if (isNumberValue(value))
            check(worksheet_write_number(worksheet_, row, col, value.toDouble(), nullptr));
        else
            writeText(row, col, valueText(value), nullptr);
    }

    void writeCell(lxw_row_t row, lxw_col_t col, const ColumnSpec& column, const QVariant& value) {
        // Null and invalid values leave the cell empty, whatever the column kind.
        if (value.isNull() || !value.isValid())
            return;
        switch (effectiveKind(column, value)) {
        // Pictures have no cell value, so their cells stay empty.
        case DisplayKind::Picture:
            return;
        case DisplayKind::CheckBox:
        case DisplayKind::IconByValue:
            writeRaw(row, col, value);
            return;
        case DisplayKind::Number: {
            bool ok = isNumberValue(value);
            const double d = ok ? value.toDouble() : value.toString().trimmed().toDouble(&ok);
            if (ok)
                writeNumber(row, col, d, column.format);
            else
                writeText(row, col, valueText(value), nullptr);
            return;
        }
        case DisplayKind::Date: {
            const QDateTime dt = dateValue(value);
            if (!dt.isValid()) {
                writeText(row, col, valueText(value), nullptr);
                return;
            }
            QString pattern = column.format;
            // A column without a pattern shows a value at exactly midnight as date only and any
            // other time with hours, minutes and seconds.
            if (pattern.isEmpty())
                pattern = QString::fromLatin1(dt.time() == QTime(0, 0) ? kDefaultDatePattern
                                                                       : kDefaultDateTimePattern);
            // Milliseconds go into the fractional seconds: 12:30:15.250 becomes second 15.25.
            lxw_datetime when{dt.date().year(),   dt.date().month(),
                              dt.date().day(),    dt.time().hour(),
                              dt.time().minute(), dt.time().second() + dt.time().msec() / 1000.0};
            check(worksheet_write_datetime(worksheet_, row, col, &when,
                                           numberFormat(excelDateFormat(pattern))));
            return;
        }
        case DisplayKind::Auto:
        case DisplayKind::Text:
            writeText(row, col, displayText(column, value), nullptr);
            return;
        }
    }

    void writeFooter(lxw_row_t row, int count) {
        for (const FooterSummary& summary : sheet_.footers) {
            for (std::size_t c = 0; c < columns_.size(); ++c) {
                // Fields match without regard to case. A column with no field never takes a
                // summary.
                if (columns_[c]->field.isEmpty() ||
                    columns_[c]->field.compare(summary.field, Qt::CaseInsensitive) != 0)
                    continue;
                const ColumnSpec& column = *columns_[c];
                // The summary runs over the same rows, in the same order, as the data rows written
                // above.
                const QVariant value = summaryValue(summary.kind, count, [&](int i) {
                    const int r = sheet_.rowOrder.empty() ? i : sheet_.rowOrder[std::size_t(i)];
                    return valueAt(r, column);
                });
                // A null summary, such as Min over no numbers, leaves the cell empty. A Count
                // without a format gets "0" so it shows as a whole number.
                if (isNumberValue(value))
                    writeNumber(row, lxw_col_t(c), value.toDouble(),
                                summary.format.isEmpty() && summary.kind == SummaryKind::Count
                                    ? QStringLiteral("0")
                                    : summary.format);
            }
        }
    }

    const ExcelSheet& sheet_;
    QString fileName_;
    lxw_workbook* workbook_;
    lxw_worksheet* worksheet_ = nullptr;
    lxw_format* header_ = nullptr;
    std::vector<const ColumnSpec*> columns_;
    QHash<QString, lxw_format*> formats_;
};

} // namespace

// Keeps the even-indexed parts, the descriptions, and drops the patterns that follow each of them:
// "A|*.a|B|*.b" gives "A;;B".
QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i < parts.size(); i += 2)
        filters.append(parts.at(i));
    return filters.join(QStringLiteral(";;"));
}

QString excelFileName(const QString& chosen) {
    if (chosen.isEmpty())
        return chosen;
    // Only the last suffix is replaced: "rapor.tar.xls" becomes "rapor.tar.xlsx". A trailing dot
    // with no suffix is dropped: "rapor." becomes "rapor.xlsx".
    const QFileInfo info(chosen);
    const QString suffix = info.suffix();
    QString base = chosen;
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    else if (base.endsWith(u'.'))
        base.chop(1);
    return base + QStringLiteral(".xlsx");
}

void saveToExcel(const ExcelSheet& sheet, const QString& fileName) {
    // If write() throws, the Writer's destructor still closes the workbook as the exception leaves
    // this scope.
    Writer writer(sheet, fileName);
    writer.write();
}

} // namespace trelvanto::grid
