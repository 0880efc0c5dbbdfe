#pragma once
// Reading a quick-order file: a CSV (or text) file or an XLSX workbook whose rows hold a code
// (stock code, manufacturer code or OEM number) in the first column and a quantity in the second.
//
// CSV: UTF-8 (with or without a byte-order mark) or, when that does not decode, Windows-1254;
// the separator is ";" when the first line holds one, else a tab when it holds one, else ",";
// fields may be quoted ("..." with "" for a quote). XLSX: the first worksheet of the workbook;
// cells of shared strings, inline strings and numbers.
// Quantities: "12", "12,5" (decimal comma), "1.250" and "1.250,5" (thousands dots), "12.5".
// A first row whose quantity is written but is no number ("Miktar") is a header and is skipped.
// Rows with neither code nor quantity are skipped. Every other row becomes a line, also one whose
// quantity is missing or unreadable (the preview shows it as a problem).
// Reentrant; no database, no widgets.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace trelvanto::basket {

struct FileLine {
    int row = 0;                    // the row of the file, from 1
    QString code;                   // trimmed
    QString quantityText;           // as written
    std::optional<double> quantity; // nullopt when missing or unreadable
};

struct FileContents {
    std::vector<FileLine> lines;
    QString error; // a Turkish message when the file cannot be read; lines are empty then
    bool ok() const { return error.isEmpty(); }
};

// A quantity as written in a file; nullopt for text that is no number.
std::optional<double> parseQuantity(const QString& text);

// The rows of CSV text (already read from the file).
FileContents readCsvText(const QByteArray& bytes);
// The rows of the first worksheet of an XLSX workbook.
FileContents readXlsxFile(const QString& path);
// By the file's extension: ".xlsx" as a workbook, everything else as CSV text. A file that cannot
// be opened, an empty file and a broken workbook give a Turkish error.
FileContents readQuickOrderFile(const QString& path);

} // namespace trelvanto::basket
