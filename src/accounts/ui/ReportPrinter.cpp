/*
 * Lays a ReportDocument out in fixed-height rows and paints it page by page onto any
 * QPagedPaintDevice, so the PDF writer and the preview printer share one drawing path. Layout
 * measures the device and the fonts once, in its constructor. From that it works out how many body
 * rows fit between the repeated page head and the page-number band, and counts the pages before
 * anything is drawn. paint then walks the rows in order and starts each page with the head. setA4
 * must run on the device before paintReport, because Layout reads the page size when it is built.
 */
#include "accounts/ui/ReportPrinter.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <algorithm>

namespace trelvanto::accounts::ui {

namespace {

class Layout {
public:
    Layout(QPagedPaintDevice& device, const ReportDocument& report)
        : report_(report), body_(QStringLiteral("Sans Serif"), 8),
          bold_(QStringLiteral("Sans Serif"), 8, QFont::Bold),
          title_(QStringLiteral("Sans Serif"), 13, QFont::Bold) {
        // All sizes are measured on the device itself, so the page size and the row heights are in
        // the same device units whatever resolution the device has.
        width_ = device.width();
        height_ = device.height();
        row_ = QFontMetricsF(body_, &device).height() * 1.35;
        titleRow_ = QFontMetricsF(title_, &device).height() * 1.4;
        // Reserves the two title rows, one row per header line and two more rows for the gap, the
        // caption row and its rules; paintHead spends 1.75 rows on those, so the first body row
        // starts inside this estimate.
        top_ = titleRow_ * 2 + row_ * (static_cast<double>(report.headerLines.size()) + 2);
        bottom_ = height_ - row_ * 1.5;
        // At least one row per page, even when the head leaves no room, so the divisions below
        // never divide by zero.
        rowsPerPage_ = std::max(1, static_cast<int>((bottom_ - top_) / row_));
        const int rows = static_cast<int>(report.rows.size());
        // The footer needs one row per footer line plus one row for the closing rule and the
        // half-row gap that paintTail draws first.
        const int tail = static_cast<int>(report.footerLines.size()) + 1;
        // Ceiling division with a floor of one page; a page is then added when the footer cannot
        // share the last page. Example with 20 rows per page and two footer lines (tail 3): 25
        // rows give 2 pages with 5 rows on the last, and 5 + 3 fits. 40 rows give 2 pages with 20
        // on the last; 20 + 3 exceeds 20, so a third page carries only the head and the footer. No
        // rows at all give one page.
        pages_ = std::max(1, (rows + rowsPerPage_ - 1) / rowsPerPage_);
        const int onLast = rows - (pages_ - 1) * rowsPerPage_;
        if (onLast + tail > rowsPerPage_)
            ++pages_;
    }

    void paint(QPainter& painter, QPagedPaintDevice& device) {
        std::size_t next = 0;
        for (int page = 1; page <= pages_; ++page) {
            if (page > 1)
                device.newPage();
            // Every page repeats the title, subtitle, header lines and column captions; rows
            // continue where the previous page stopped, and next never passes the row count.
            double y = paintHead(painter);
            const std::size_t end =
                std::min(report_.rows.size(), next + static_cast<std::size_t>(rowsPerPage_));
            for (; next < end; ++next) {
                paintRow(painter, y, report_.rows[next], body_);
                y += row_;
            }
            // The footer follows the last row only on the final page, and that page holds no rows
            // when the constructor added it for the footer.
            if (page == pages_)
                paintTail(painter, y);
            // The page number goes in the band below bottom_ that the row capacity leaves free;
            // the body font is set again because paintTail leaves the bold font active.
            painter.setFont(body_);
            painter.drawText(QRectF(0, bottom_ + row_ * 0.5, width_, row_),
                             Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("Sayfa %1 / %2").arg(page).arg(pages_));
        }
    }

private:
    double paintHead(QPainter& painter) {
        painter.setFont(title_);
        painter.drawText(QRectF(0, 0, width_, titleRow_), Qt::AlignHCenter | Qt::AlignVCenter,
                         report_.title);
        painter.setFont(bold_);
        painter.drawText(QRectF(0, titleRow_, width_, titleRow_),
                         Qt::AlignHCenter | Qt::AlignVCenter, report_.subtitle);
        painter.setFont(body_);
        double y = titleRow_ * 2;
        for (const QString& line : report_.headerLines) {
            painter.drawText(QRectF(0, y, width_, row_), Qt::AlignLeft | Qt::AlignVCenter, line);
            y += row_;
        }
        y += row_ * 0.5;
        QStringList captions;
        for (const ReportColumn& column : report_.columns)
            captions.append(column.caption);
        painter.drawLine(QPointF(0, y), QPointF(width_, y));
        paintRow(painter, y, captions, bold_);
        y += row_;
        painter.drawLine(QPointF(0, y), QPointF(width_, y));
        return y + row_ * 0.25;
    }

    // Each column is width_ times its share wide, less a padding of 0.2 row heights on both sides.
    // Text too wide for the cell is cut with an ellipsis. A missing entry in texts prints as
    // empty, so a short list still fills every column.
    void paintRow(QPainter& painter, double y, const QStringList& texts, const QFont& font) {
        painter.setFont(font);
        double x = 0;
        const double pad = row_ * 0.2;
        for (std::size_t k = 0; k < report_.columns.size(); ++k) {
            const ReportColumn& column = report_.columns[k];
            const double w = width_ * column.share;
            const QRectF cell(x + pad, y, w - 2 * pad, row_);
            const QString text =
                QFontMetricsF(font, painter.device())
                    .elidedText(texts.value(static_cast<int>(k)), Qt::ElideRight, cell.width());
            painter.drawText(
                cell, (column.alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                text);
            x += w;
        }
    }

    // Footer lines are drawn bold in the right 55% of the page, starting half a row below the
    // closing rule.
    void paintTail(QPainter& painter, double y) {
        painter.drawLine(QPointF(0, y), QPointF(width_, y));
        y += row_ * 0.5;
        painter.setFont(bold_);
        for (const QString& line : report_.footerLines) {
            painter.drawText(QRectF(width_ * 0.45, y, width_ * 0.55, row_),
                             Qt::AlignLeft | Qt::AlignVCenter, line);
            y += row_;
        }
    }

    const ReportDocument& report_;
    QFont body_, bold_, title_;
    double width_ = 0, height_ = 0, row_ = 0, titleRow_ = 0, top_ = 0, bottom_ = 0;
    int rowsPerPage_ = 1;
    int pages_ = 1;
};

// A4 portrait with 12 mm margins for both the PDF writer and the printer; this fixes the device
// size that Layout reads.
void setA4(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
}

} // namespace

void paintReport(QPagedPaintDevice& device, const ReportDocument& report) {
    QPainter painter(&device);
    Layout layout(device, report);
    layout.paint(painter, device);
}

bool writeReportPdf(const ReportDocument& report, const QString& filePath) {
    {
        // Opening the path for writing truncates any existing file and gives the false result when
        // the path cannot be written; the block closes the file again before QPdfWriter takes the
        // same path.
        QFile file(filePath);
        if (!file.open(QIODevice::WriteOnly))
            return false;
    }
    QPdfWriter writer(filePath);
    // 300 dpi sets the device units that Layout measures in; the subtitle becomes the PDF title.
    writer.setResolution(300);
    writer.setTitle(report.subtitle);
    writer.setCreator(QStringLiteral("Trelvanto"));
    setA4(writer);
    paintReport(writer, report);
    return true;
}

void showReportPreview(const ReportDocument& report, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.subtitle);
    setA4(printer);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("frmRaporOnizleme"));
    dialog.setWindowTitle(QStringLiteral("Baskı Önizleme - ") + report.subtitle);
    // The preview asks for pages through paintRequested whenever it needs them, and each time
    // paintReport draws onto the printer it is handed. Capturing report by reference holds because
    // exec is modal and returns before this function does.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter* target) { paintReport(*target, report); });
    dialog.exec();
}

} // namespace trelvanto::accounts::ui
