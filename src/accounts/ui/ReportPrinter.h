#pragma once
// Renders the account reports (accounts/AccountReports.h) with QPainter onto any paged device,
// so that the PDF file (QPdfWriter) and the print preview (QPrinter) show the same A4 pages: the
// firm title and the report's name, the customer block, the column heads (repeated on every
// page), the rows, the footer lines after the last row and "Sayfa N / M" at the foot of each
// page. GUI thread only.
#include "accounts/AccountReports.h"

class QPagedPaintDevice;
class QWidget;

namespace trelvanto::accounts::ui {

// Paints every page onto a new device (nothing painted on it yet).
void paintReport(QPagedPaintDevice& device, const ReportDocument& report);

// Writes the report as an A4 PDF file; false when the file cannot be written.
bool writeReportPdf(const ReportDocument& report, const QString& filePath);

// The print preview ("Baskı Önizleme"), modal, from which the report can be printed.
void showReportPreview(const ReportDocument& report, QWidget* parent);

} // namespace trelvanto::accounts::ui
