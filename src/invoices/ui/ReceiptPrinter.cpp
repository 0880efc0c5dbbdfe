/*
 * Paints the card receipt and sends it to a PDF file or the print preview. Both outputs use the A5
 * landscape layout from a5Landscape and the same paintReceipt, which places every part in
 * millimetres converted from the device width, so the picture matches on both. receiptFooter turns
 * the INI's receipt section into the footer lines passed in with the receipt.
 */
#include "invoices/ui/ReceiptPrinter.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSettings>

namespace trelvanto::invoices::ui {

namespace {

// Both outputs use this layout, and paintReceipt's millimetre scale assumes it.
QPageLayout a5Landscape() {
    return QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

// The fixed picture: a payment card.
void paintCard(QPainter& p, const QRectF& r) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(r, r.height() * 0.1, r.height() * 0.1);
    p.fillPath(card, QColor(0x41, 0x62, 0x72));
    p.fillRect(QRectF(r.left(), r.top() + r.height() * 0.2, r.width(), r.height() * 0.18),
               QColor(0x20, 0x20, 0x20));
    p.fillRect(QRectF(r.left() + r.width() * 0.1, r.top() + r.height() * 0.52, r.width() * 0.22,
                      r.height() * 0.2),
               QColor(0xE0, 0xC0, 0x60));
    p.restore();
}

} // namespace

QStringList receiptFooter(const QString& iniFilePath) {
    const QSettings ini(iniFilePath, QSettings::IniFormat);
    QStringList lines;
    // Values are trimmed and empty ones left out; telephone and fax share one line, three blanks
    // apart, so with only Telefon set the footer's second line is "Tel: " and the number.
    const QString adres = ini.value(QStringLiteral("Makbuz/Adres")).toString().trimmed();
    if (!adres.isEmpty())
        lines << adres;
    QStringList phones;
    const QString tel = ini.value(QStringLiteral("Makbuz/Telefon")).toString().trimmed();
    const QString faks = ini.value(QStringLiteral("Makbuz/Faks")).toString().trimmed();
    if (!tel.isEmpty())
        phones << QStringLiteral("Tel: ") + tel;
    if (!faks.isEmpty())
        phones << QStringLiteral("Faks: ") + faks;
    if (!phones.isEmpty())
        lines << phones.join(QStringLiteral("   "));
    return lines;
}

void paintReceipt(QPagedPaintDevice& device, const CardReceipt& receipt) {
    QPainter p(&device);
    const QRectF page(0, 0, device.width(), device.height());
    // A5 landscape is 210 mm wide; less the two 10 mm margins 190 mm can be painted, so at 300 dpi
    // about 2244 units give about 11.8 units per mm.
    const double mm = device.width() / (210.0 - 20.0); // device units per millimetre
    // Sets the painter's font; every later drawText uses the size and weight last set.
    const auto font = [&p](double points, bool bold) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(points);
        f.setBold(bold);
        p.setFont(f);
    };
    double y = 0;
    font(16, true);
    const QRectF titleBox(page.left(), y, page.width(), 12 * mm);
    p.drawText(titleBox, Qt::AlignHCenter | Qt::AlignVCenter, receipt.title);
    paintCard(p, QRectF(page.left(), y, 24 * mm, 15 * mm));
    // Worked layout: title 16 mm, firm and framed box 22 mm, so the six labelled lines span 38 to
    // 80 mm and the sentence starts at 84 mm, within the 128 mm painted height.
    y += 16 * mm;
    font(11, true);
    p.drawText(QRectF(page.left(), y, page.width(), 7 * mm), Qt::AlignLeft | Qt::AlignVCenter,
               receipt.firm);
    // The shaded framed box with the date and the transaction number.
    const QRectF box(page.right() - 80 * mm, y, 80 * mm, 16 * mm);
    p.fillRect(box, QColor(0xE4, 0xE4, 0xE4));
    p.drawRect(box);
    font(9, true);
    p.drawText(QRectF(box.left() + 2 * mm, box.top() + 1 * mm, 24 * mm, 7 * mm),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TARİH"));
    p.drawText(QRectF(box.left() + 2 * mm, box.top() + 8 * mm, 24 * mm, 7 * mm),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("İŞLEM NO"));
    font(9, false);
    p.drawText(QRectF(box.left() + 26 * mm, box.top() + 1 * mm, 52 * mm, 7 * mm),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(": ") + receipt.tarih);
    p.drawText(QRectF(box.left() + 26 * mm, box.top() + 8 * mm, 52 * mm, 7 * mm),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(": ") + receipt.islemNo);
    y += 22 * mm;
    for (const auto& [label, value] : receipt.lines) {
        font(10, true);
        p.drawText(QRectF(page.left(), y, 40 * mm, 7 * mm), Qt::AlignLeft | Qt::AlignVCenter,
                   label);
        p.drawText(QRectF(page.left() + 40 * mm, y, 4 * mm, 7 * mm),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral(":"));
        font(10, false);
        p.drawText(QRectF(page.left() + 44 * mm, y, page.width() - 44 * mm, 7 * mm),
                   Qt::AlignLeft | Qt::AlignVCenter, value);
        y += 7 * mm;
    }
    y += 4 * mm;
    font(10, false);
    const QRectF sentence(page.left(), y, page.width(), 22 * mm);
    p.drawText(sentence, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, receipt.sentence);
    font(8, false);
    // 5 mm per footer line, at least one even when the footer is empty; the rule is drawn 1 mm
    // above it.
    const double footerHeight = 5 * mm * std::max<qsizetype>(1, receipt.footer.size());
    p.drawLine(QPointF(page.left(), page.bottom() - footerHeight - 1 * mm),
               QPointF(page.right(), page.bottom() - footerHeight - 1 * mm));
    p.drawText(QRectF(page.left(), page.bottom() - footerHeight, page.width(), footerHeight),
               Qt::AlignHCenter | Qt::AlignVCenter, receipt.footer.join(QLatin1Char('\n')));
}

bool writeReceiptPdf(const CardReceipt& receipt, const QString& filePath) {
    QPdfWriter writer(filePath);
    writer.setResolution(300);
    writer.setTitle(receipt.title);
    writer.setPageLayout(a5Landscape());
    paintReceipt(writer, receipt);
    // Success is judged by the file being on disk after painting.
    return QFile::exists(filePath);
}

void showReceiptPreview(const CardReceipt& receipt, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(receipt.title);
    printer.setPageLayout(a5Landscape());
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("frmRaporOnizleme"));
    dialog.setWindowTitle(QStringLiteral("Baskı Önizleme - ") + receipt.title);
    // The receipt is captured by reference; exec is modal, so it outlives every repaint.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&receipt](QPrinter* target) { paintReceipt(*target, receipt); });
    dialog.exec();
}

} // namespace trelvanto::invoices::ui
