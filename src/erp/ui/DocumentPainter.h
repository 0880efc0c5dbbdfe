#pragma once
// The print of an ERP document: one rendering with QPainter onto any paged device, so the PDF
// file (QPdfWriter) and the print preview (QPrinter) show the same pages. A4 portrait; a title
// block, the lines as a table (its head repeated on every page), the header explanations and
// the totals after the last line, and "Sayfa n / N" at the foot of each page.
#include "erp/PrintedDocument.h"

class QPagedPaintDevice;

namespace trelvanto::erp::ui {

// Paints every page onto the device, which must be new (nothing painted on it yet).
void paintDocument(QPagedPaintDevice& device, const PrintedDocument& document);

// Writes the print as a PDF file. Throws ErpError when the file cannot be written.
void writePdf(const PrintedDocument& document, const QString& filePath);

} // namespace trelvanto::erp::ui
