#pragma once
// The query object and the print object of the table-backed ERP, and the reading of a saved
// document for its print. Internal to the table-backed ERP, apart from loadPrintedDocument.
#include "db/RecordSet.h"
#include "erp/CompanyState.h"
#include "erp/Erp.h"
#include "erp/PrintedDocument.h"

namespace trelvanto::db {
class Dialect;
}

namespace trelvanto::erp {

// A statement of the ERP's query object as the company database runs it: the ERP's own table
// names SIPATRA (order lines) and STHAR (stock movements) stand for TBLSIPATRA and TBLSTHAR, and
// GETDATE() for the server's clock. Everything else is sent unchanged; values stay bound.
QString companyStatement(const QString& statement, const db::Dialect& dialect);

class TableQuery final : public Query {
public:
    explicit TableQuery(std::shared_ptr<CompanyState> company) : company_(std::move(company)) {}
    void open(const QString& select, const db::Params& params) override;
    int execute(const QString& statement, const db::Params& params) override;
    bool isEmpty() const override { return rows_.isEmpty(); }
    bool next() override;
    QString fieldText(const QString& field) override;

private:
    std::shared_ptr<CompanyState> company_;
    db::RecordSet rows_;
    int current_ = -1;
};

class TablePrinter final : public Printer {
public:
    explicit TablePrinter(std::shared_ptr<CompanyState> company) : company_(std::move(company)) {}
    void print(DocumentKind kind, const QString& number, const QString& customer) override;

private:
    std::shared_ptr<CompanyState> company_;
};

// The saved document of that kind, number and customer with its lines (stock names from the
// stock card), the customer card and the header explanations. Throws ErpError when there is
// no such document; db::DbError from the database.
PrintedDocument loadPrintedDocument(db::Database& db, DocumentKind kind, const QString& number,
                                    const QString& customer);

} // namespace trelvanto::erp
