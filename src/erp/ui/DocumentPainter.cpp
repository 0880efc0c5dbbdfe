/*
 * Paints an ERP document onto any paged device as A4 pages. paintDocument sets the page layout,
 * opens the painter and hands both to Layout, which measures once from the device and the fonts
 * and decides the page count. paint then draws, page by page, the head, that page's slice of
 * lines, the tail after the last line on the final page, and the footer. writePdf runs the same
 * painting into a QPdfWriter and checks the file it produced.
 */
#include "erp/ui/DocumentPainter.h"

#include "common/NumberFormat.h"
#include "erp/ErpError.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <array>

namespace trelvanto::erp::ui {

namespace {

// One table column: its caption, its fraction of the page width and the alignment of its texts.
struct Column {
    const char16_t* caption;
    double share; // of the page width
    Qt::Alignment alignment;
};

// The shares add up to 1.00, so the seven columns span the full width; cells must return its texts
// in this same order.
const std::array<Column, 7> kColumns{{
    {u"Stok Kodu", 0.17, Qt::AlignLeft},
    {u"Stok Adı", 0.31, Qt::AlignLeft},
    {u"Miktar", 0.09, Qt::AlignRight},
    {u"Brüt Fiyat", 0.11, Qt::AlignRight},
    {u"Net Fiyat", 0.11, Qt::AlignRight},
    {u"KDV %", 0.09, Qt::AlignRight},
    {u"Tutar", 0.12, Qt::AlignRight},
}};

QStringList cells(const PrintedLine& line) {
    return {line.stockCode,
            line.stockName,
            format::formatString(QStringLiteral("%g"), {line.quantity}),
            format::formatMoney(line.grossPrice),
            format::formatMoney(line.netPrice),
            format::formatString(QStringLiteral("%g"), {line.vatRate}),
            format::formatMoney(line.amount)};
}

// Lengths in device pixels, worked out once from the device and the fonts.
class Layout {
public:
    Layout(QPagedPaintDevice& device, const PrintedDocument& document)
        : document_(document), body_(QStringLiteral("Sans Serif"), 9),
          bold_(QStringLiteral("Sans Serif"), 9, QFont::Bold),
          title_(QStringLiteral("Sans Serif"), 16, QFont::Bold) {
        width_ = device.width();
        height_ = device.height();
        // A row is the body font's height plus 35%, measured on the device itself, so every length
        // here is in that device's pixels.
        row_ = QFontMetricsF(body_, &device).height() * 1.35;
        titleRow_ = QFontMetricsF(title_, &device).height() * 1.4;
        // Title, five lines of the customer block, a gap, the table head.
        top_ = titleRow_ + row_ * 7;
        bottom_ = height_ - row_ * 1.5; // the page footer below
        // top_ must equal the y that paintHead returns (title row plus seven rows), since rows are
        // counted between it and bottom_. At least one row per page keeps the page divisions below
        // from dividing by zero.
        const int rowsPerPage = std::max(1, static_cast<int>((bottom_ - top_) / row_));
        // One row per explanation plus six is kept free for the tail, which paintTail draws as a
        // half-row gap, the notes and four totals.
        const int tail = static_cast<int>(document.explanations.size()) + 6; // notes + totals
        const int lines = static_cast<int>(document.lines.size());
        // With 40 rows a page and 2 explanations (tail 8): 85 lines give 3 pages with 5 on the
        // last, and 5 + 8 fits; 78 lines give 2 pages with 38 on the second, 38 + 8 exceeds 40, so
        // a third page holds only the tail. No lines still makes one page.
        pages_ = std::max(1, (lines + rowsPerPage - 1) / rowsPerPage);
        const int onLast = lines - (pages_ - 1) * rowsPerPage;
        if (lines > 0 && onLast + tail > rowsPerPage) {
            ++pages_; // the totals go on a page of their own
        }
        rowsPerPage_ = rowsPerPage;
    }

    void paint(QPainter& painter, QPagedPaintDevice& device) {
        // next carries across pages, so each page continues where the previous one stopped; on a
        // tail-only page end equals next and no row is drawn.
        int next = 0;
        for (int page = 1; page <= pages_; ++page) {
            if (page > 1) {
                device.newPage();
            }
            double y = paintHead(painter);
            const int end = std::min(static_cast<int>(document_.lines.size()), next + rowsPerPage_);
            for (; next < end; ++next) {
                paintRow(painter, y, cells(document_.lines[static_cast<std::size_t>(next)]), body_);
                y += row_;
            }
            if (page == pages_) {
                paintTail(painter, y);
            }
            painter.setFont(body_);
            // The footer sits half a row below bottom_, inside the space kept free for it.
            painter.drawText(QRectF(0, bottom_ + row_ * 0.5, width_, row_),
                             Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("Sayfa %1 / %2").arg(page).arg(pages_));
        }
    }

    int pages() const { return pages_; }

private:
    double paintHead(QPainter& painter) {
        painter.setFont(title_);
        painter.drawText(QRectF(0, 0, width_, titleRow_), Qt::AlignLeft | Qt::AlignVCenter,
                         document_.title);
        painter.drawText(QRectF(0, 0, width_, titleRow_), Qt::AlignRight | Qt::AlignVCenter,
                         document_.number);
        const QStringList block{
            QStringLiteral("Cari Kodu : ") + document_.customerCode,
            QStringLiteral("Cari İsim : ") + document_.customerName,
            QStringLiteral("Adres : ") + document_.customerAddress,
            QStringLiteral("Tarih : ") + document_.date.toString(QStringLiteral("dd.MM.yyyy")) +
                QStringLiteral("    Plasiyer : ") + document_.salesRep,
            QStringLiteral("Açıklama : ") + document_.explanation,
        };
        painter.setFont(body_);
        double y = titleRow_;
        for (const QString& text : block) {
            painter.drawText(QRectF(0, y, width_, row_), Qt::AlignLeft | Qt::AlignVCenter, text);
            y += row_;
        }
        y += row_;
        QStringList captions;
        for (const Column& column : kColumns) {
            captions.append(QString::fromUtf16(column.caption));
        }
        paintRow(painter, y, captions, bold_);
        y += row_;
        painter.drawLine(QPointF(0, y), QPointF(width_, y));
        // The returned y lies below the rule under the captions, where the first line row starts.
        return y;
    }

    void paintRow(QPainter& painter, double y, const QStringList& texts, const QFont& font) {
        painter.setFont(font);
        double x = 0;
        // Each cell is inset by a fifth of a row on both sides, and a text too wide is cut with an
        // ellipsis on the right; a missing text draws empty.
        const double pad = row_ * 0.2;
        for (std::size_t k = 0; k < kColumns.size(); ++k) {
            const double w = width_ * kColumns[k].share;
            const QRectF cell(x + pad, y, w - 2 * pad, row_);
            const QString text =
                QFontMetricsF(font, painter.device())
                    .elidedText(texts.value(static_cast<int>(k)), Qt::ElideRight, cell.width());
            painter.drawText(cell, kColumns[k].alignment | Qt::AlignVCenter, text);
            x += w;
        }
    }

    void paintTail(QPainter& painter, double y) {
        painter.drawLine(QPointF(0, y), QPointF(width_, y));
        y += row_ * 0.5;
        painter.setFont(body_);
        // Notes fill the left 60% of the width; the totals start below the last note, captions
        // from 60% to 82% and amounts right-aligned in the last 18%.
        for (const QString& note : document_.explanations) {
            painter.drawText(QRectF(0, y, width_ * 0.6, row_), Qt::AlignLeft | Qt::AlignVCenter,
                             note);
            y += row_;
        }
        const std::array<std::pair<const char16_t*, double>, 4> totals{{
            {u"Brüt Toplam", document_.gross},
            {u"İskonto", document_.discount},
            {u"KDV", document_.vat},
            {u"Genel Toplam", document_.total},
        }};
        for (const auto& [caption, amount] : totals) {
            painter.drawText(QRectF(width_ * 0.6, y, width_ * 0.22, row_),
                             Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf16(caption));
            painter.drawText(QRectF(width_ * 0.82, y, width_ * 0.18, row_),
                             Qt::AlignRight | Qt::AlignVCenter, format::formatMoney(amount));
            y += row_;
        }
    }

    const PrintedDocument& document_;
    QFont body_;
    QFont bold_;
    QFont title_;
    double width_ = 0;
    double height_ = 0;
    double row_ = 0;
    double titleRow_ = 0;
    double top_ = 0;
    double bottom_ = 0;
    int rowsPerPage_ = 1;
    int pages_ = 1;
};

} // namespace

void paintDocument(QPagedPaintDevice& device, const PrintedDocument& document) {
    // The layout is set before the painter opens, so the width and height Layout reads are those
    // of A4 portrait inside 12 mm margins.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device)) {
        throw ErpError(QStringLiteral("Belge yazdırılamadı: çıktı açılamadı."));
    }
    Layout layout(device, document);
    layout.paint(painter, device);
    painter.end();
}

void writePdf(const PrintedDocument& document, const QString& filePath) {
    QPdfWriter writer(filePath);
    // 300 device pixels per inch, which sets the scale of every length in Layout.
    writer.setResolution(300);
    writer.setTitle(document.title + u' ' + document.number);
    writer.setCreator(QStringLiteral("Trelvanto"));
    paintDocument(writer, document);
    // A missing or empty file after painting is reported as an error.
    if (!QFileInfo(filePath).isFile() || QFileInfo(filePath).size() == 0) {
        throw ErpError(QStringLiteral("PDF dosyası yazılamadı: %1").arg(filePath));
    }
}

} // namespace trelvanto::erp::ui
