#pragma once
// The application's output of the ERP's print object: the document is written as a PDF file
// into a folder and then shown in the print preview ("Baskı Önizleme"), from which it can be
// printed. Both go through the one rendering of DocumentPainter.h. GUI thread only.
#include "erp/PrintedDocument.h"

#include <QString>

class QWidget;

namespace trelvanto::erp::ui {

class DocumentPreview : public DocumentOutput {
public:
    // `folder` receives the PDF files (created when missing); `parent` owns the preview.
    DocumentPreview(QString folder, QWidget* parent);

    // Writes "<SIPARIS|IRSALIYE>_<number>.pdf", then shows the preview modally. Throws ErpError
    // when the file cannot be written.
    void output(const PrintedDocument& document) override;

    // The file of the last output; empty before the first.
    const QString& lastPdf() const { return lastPdf_; }

    // The print preview of the document, modal; returns when it is closed.
    static void showPreview(const PrintedDocument& document, QWidget* parent);

private:
    QString folder_;
    QWidget* parent_;
    QString lastPdf_;
};

} // namespace trelvanto::erp::ui
