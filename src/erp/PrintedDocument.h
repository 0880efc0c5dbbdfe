#pragma once
// A saved ERP document as its print shows it, and the port the print object hands it to. The
// application shows it in the print preview (erp/ui/DocumentPreview.h); tests may keep it.
#include "erp/ErpTypes.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <vector>

namespace trelvanto::erp {

struct PrintedLine {
    QString stockCode;
    QString stockName;
    double quantity = 0;
    double grossPrice = 0;
    double netPrice = 0;
    double vatRate = 0;
    double amount = 0; // quantity x net price
    QString note;
};

struct PrintedDocument {
    DocumentKind kind = DocumentKind::CustomerOrder;
    QString title; // "SİPARİŞ" or "İRSALİYE"
    QString number;
    QDate date;
    QString customerCode;
    QString customerName;
    QString customerAddress; // address, then district " / " city
    QString salesRep;
    QString explanation;      // the header's explanation
    QStringList explanations; // the header explanations that are not empty, in order
    std::vector<PrintedLine> lines;
    double gross = 0;
    double discount = 0;
    double vat = 0;
    double total = 0;
    QDateTime printedAt;
};

class DocumentOutput {
public:
    virtual ~DocumentOutput() = default;
    // Shows or prints the document; a failure throws ErpError with its text.
    virtual void output(const PrintedDocument& document) = 0;
};

} // namespace trelvanto::erp
