/*
 * Declares the table-backed document and its header and line views. TableHeader and TableLine hold
 * a reference back to their TableDocument and, as its friends, read and write its record and gate
 * directly. The document owns one header and one TableLine for each added line.
 */
#pragma once
// A document of the table-backed ERP: its values live in a DocumentRecord until save() writes
// them (DocumentWriter.h). Internal to the table-backed ERP.
#include "erp/CompanyState.h"
#include "erp/DocumentRecord.h"
#include "erp/Erp.h"

#include <memory>
#include <vector>

namespace trelvanto::erp {

class TableDocument;

class TableHeader final : public Header {
public:
    explicit TableHeader(TableDocument& document) : document_(document) {}
    void set(HeaderField field, const QVariant& value) override;
    QVariant value(HeaderField field) const override;

private:
    TableDocument& document_;
};

class TableLine final : public Line {
public:
    // position_ is the line's index in both the document's record lines and its TableLine list.
    TableLine(TableDocument& document, int position) : document_(document), position_(position) {}
    int position() const override { return position_; }
    void set(LineField field, const QVariant& value) override;
    QVariant value(LineField field) const override;

private:
    TableDocument& document_;
    int position_;
};

class TableDocument final : public Document {
public:
    TableDocument(std::shared_ptr<CompanyState> company, DocumentKind kind);

    DocumentKind kind() const override { return record_.kind; }
    void setPricesFromStockCard(bool on) override;
    Header& header() override;
    QString nextNumber(const QString& series) override;
    Line& addLine(const QString& stockCode) override;
    int lineCount() const override { return static_cast<int>(lines_.size()); }
    Line& line(int position) override;
    Line& conditionLine(int position) override;
    void loadCustomerConditions() override;
    void applyConditions() override;
    void setWithoutConditions(bool on) override;
    void save() override;

private:
    friend class TableHeader;
    friend class TableLine;

    CallGate& gate() const { return *company_->gate; }
    TableLine& lineAt(int position);
    QDate documentDate() const;

    // Shared with the company object and with every other object made for that company, so the
    // state lives on even if the company object is destroyed first.
    std::shared_ptr<CompanyState> company_;
    DocumentRecord record_;
    // Declared after record_, so it is built once the record exists; it only stores the document
    // reference.
    TableHeader header_;
    std::vector<std::unique_ptr<TableLine>> lines_;
    // Prices come from the stock card until setPricesFromStockCard(false).
    bool pricesFromCard_ = true;
    bool withConditions_ = false;
    bool saved_ = false;
};

} // namespace trelvanto::erp
