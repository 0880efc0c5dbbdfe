#pragma once
// The ERP automation access: a kernel made by the ERP library, a company opened on it, and the
// objects the kernel makes for that company: documents (kind 7 customer order, kind 2 waybill)
// with a header and lines, query objects and print objects.
//
// Every call that fails raises ErpError with the ERP's text. Objects live for one command on
// the GUI thread and are never kept between commands; ErpSession (ErpSession.h) opens and
// closes them in the ERP's order. A company and everything made for it must be dropped before
// the company logs off, and the company before the kernel is released.
#include "db/Params.h"
#include "erp/ErpError.h"
#include "erp/ErpTypes.h"

#include <QVariant>
#include <memory>

namespace trelvanto::erp {

class Header {
public:
    virtual ~Header() = default;
    // Dates as QDate or QDateTime, flags as bool, amounts as double, codes as text.
    virtual void set(HeaderField field, const QVariant& value) = 0;
    // An unset value is an invalid QVariant. The number reads back the saved number.
    virtual QVariant value(HeaderField field) const = 0;
    QString text(HeaderField field) const { return value(field).toString(); }
};

class Line {
public:
    virtual ~Line() = default;
    // The running position of the line in its document, from 0.
    virtual int position() const = 0;
    // StokKodu cannot be set: it is given when the line is created.
    virtual void set(LineField field, const QVariant& value) = 0;
    virtual QVariant value(LineField field) const = 0;
};

class Document {
public:
    virtual ~Document() = default;
    virtual DocumentKind kind() const = 0;

    // The document setting given after creation: on (the default), a new line takes its gross
    // price and its currency values from the stock card; off leaves them 0 for the caller. The
    // VAT rate always comes from the stock card until it is set.
    virtual void setPricesFromStockCard(bool on) = 0;

    virtual Header& header() = 0;

    // The next free number of a one-character series for this kind of document: the series
    // followed by the zero-padded counter, 15 characters ("A00000000000042"). The number is
    // taken at once, whether or not a document is ever saved with it.
    virtual QString nextNumber(const QString& series) = 0;

    // Creates a line for the stock code, filled from the stock card (VAT rate, and the prices
    // unless switched off); an unknown stock code is refused.
    virtual Line& addLine(const QString& stockCode) = 0;
    virtual int lineCount() const = 0;
    // The line at a running position (plain accessor).
    virtual Line& line(int position) = 0;
    // The line at a running position with the customer's conditions applied (payment days
    // and due date), when the document works with conditions; else as line().
    virtual Line& conditionLine(int position) = 0;

    // The two condition operations: take the customer's conditions from the customer card
    // (payment days, and the sales representative when none is set), then work out the
    // header's payment date and switch the document to work with conditions.
    virtual void loadCustomerConditions() = 0;
    virtual void applyConditions() = 0;
    // The condition switch: true makes the document work without conditions.
    virtual void setWithoutConditions(bool on) = 0;

    // Writes the whole document; afterwards the header's number reads the saved number. A
    // document is saved once.
    virtual void save() = 0;
};

class Query {
public:
    virtual ~Query() = default;
    // Opens a SELECT; the first row becomes current (none when the result is empty).
    virtual void open(const QString& select, const db::Params& params = {}) = 0;
    // Executes a statement; the rows affected.
    virtual int execute(const QString& statement, const db::Params& params = {}) = 0;
    virtual bool isEmpty() const = 0;
    // Moves to the next row; false after the last.
    virtual bool next() = 0;
    // The current row's value of a field as text; empty when there is no current row or the
    // value is NULL. A field the SELECT does not have is an error.
    virtual QString fieldText(const QString& field) = 0;
};

class Printer {
public:
    virtual ~Printer() = default;
    // Prints the saved document of that kind, number and customer.
    virtual void print(DocumentKind kind, const QString& number, const QString& customer) = 0;
};

class Company {
public:
    virtual ~Company() = default;
    virtual int branch() const = 0;
    // Ends the company's session; nothing made for it may be used afterwards.
    virtual void logOff() = 0;
};

class Kernel {
public:
    virtual ~Kernel() = default;
    // Checks the ERP user and opens the company for the branch.
    virtual std::unique_ptr<Company> openCompany(const CompanyLogin& login) = 0;
    virtual std::unique_ptr<Document> newDocument(Company& company, DocumentKind kind) = 0;
    virtual std::unique_ptr<Query> newQuery(Company& company) = 0;
    virtual std::unique_ptr<Printer> newPrinter(Company& company) = 0;
    // Releases the library; nothing made by the kernel may be used afterwards.
    virtual void release() = 0;
};

// The ERP library: makes kernels (CoKernel).
class ErpLibrary {
public:
    virtual ~ErpLibrary() = default;
    virtual std::unique_ptr<Kernel> createKernel() = 0;
};

} // namespace trelvanto::erp
