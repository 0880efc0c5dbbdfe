/*
 * Writes each document as a PDF into the folder, remembers its path, then shows a modal preview
 * that repaints the same document onto a QPrinter whenever the dialog asks for it.
 */
#include "erp/ui/DocumentPreview.h"

#include "erp/ErpError.h"
#include "erp/ui/DocumentPainter.h"

#include <QDir>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace trelvanto::erp::ui {

namespace {

QString fileName(const PrintedDocument& document) {
    QString number = document.number;
    for (QChar& c : number) {
        // Anything but letters, digits and '-' becomes '_': waybill number "A/12 3" gives
        // "IRSALIYE_A_12_3.pdf".
        if (!c.isLetterOrNumber() && c != u'-') {
            c = u'_';
        }
    }
    return (document.kind == DocumentKind::Waybill ? QStringLiteral("IRSALIYE_")
                                                   : QStringLiteral("SIPARIS_")) +
           number + QStringLiteral(".pdf");
}

} // namespace

DocumentPreview::DocumentPreview(QString folder, QWidget* parent)
    : folder_(std::move(folder)), parent_(parent) {}

void DocumentPreview::output(const PrintedDocument& document) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder_)) {
        throw ErpError(QStringLiteral("Çıktı klasörü oluşturulamadı: %1").arg(folder_));
    }
    const QString path = QDir(folder_).filePath(fileName(document));
    writePdf(document, path);
    // The path is kept only once the PDF is written, before the preview opens.
    lastPdf_ = path;
    showPreview(document, parent_);
}

void DocumentPreview::showPreview(const PrintedDocument& document, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.title + u' ' + document.number);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("frmBaskiOnizleme"));
    dialog.setWindowTitle(QStringLiteral("Baskı Önizleme - ") + document.title + u' ' +
                          document.number);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter* target) {
                         try {
                             paintDocument(*target, document);
                         } catch (const ErpError&) {
                             // an empty preview: the PDF file was written already
                         }
                     });
    dialog.exec();
}

} // namespace trelvanto::erp::ui
