#pragma once
// The card receipt "Kredi Kartı Makbuzu" (invoices/PosPayments.h) painted on one A5 landscape
// page with 10 mm margins: the title, the card picture, the firm, the shaded framed box with
// "TARİH" and "İŞLEM NO", the labelled lines, the sentence and the firm's address at the bottom.
// The same painting goes to a PDF file and to the print preview. GUI thread only.
#include "invoices/PosPayments.h"

class QPagedPaintDevice;
class QWidget;

namespace trelvanto::shell {
class LocalSettings;
}

namespace trelvanto::invoices::ui {

// The firm's address, telephone and fax lines printed at the foot of the receipt: [Makbuz]
// Adres, Telefon and Faks of Ayarlar.ini (empty lines left out).
QStringList receiptFooter(const QString& iniFilePath);

void paintReceipt(QPagedPaintDevice& device, const CardReceipt& receipt);
// False when the file cannot be written.
bool writeReceiptPdf(const CardReceipt& receipt, const QString& filePath);
// The print preview ("Baskı Önizleme"), modal.
void showReceiptPreview(const CardReceipt& receipt, QWidget* parent);

} // namespace trelvanto::invoices::ui
