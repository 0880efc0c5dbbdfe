#pragma once
// The table-backed ERP: the ERP access of Erp.h over the ERP tables of the company database.
//
//  * The company database is the site connection itself when the login names no company
//    database (AktarimSirketi empty); otherwise the connector opens a connection of its own,
//    which the company closes when it logs off.
//  * Opening the company checks the ERP user against TBLKULLANICI (KULLANICI_ADI, SIFRE = the
//    password digest, AKTIF).
//  * Documents draw numbers from TBLSERINO (DocumentNumbers.h) and are saved in one
//    transaction: a customer order into TBLSIPAMAS, TBLSIPATRA and TBLFATUEK (kind '6'); a
//    waybill into TBLFATUIRS, TBLSTHAR and TBLFATUEK (kind '3'), moving its quantities out of
//    the stock balances TBLSTOKPH and onto the delivered quantity (FIRMA_DOVTUT) of the order
//    lines it serves. On the site connection the save joins a transaction the caller has open.
//  * The print object reads the saved document back and hands it to a DocumentOutput.
//
// GUI thread (or the thread that opened the connections) only.
#include "erp/CallGate.h"
#include "erp/Erp.h"

#include <functional>
#include <memory>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::erp {

class DocumentOutput;

// Opens the company database named by the login (its companyDatabase is not empty). Throws
// db::DbError when it cannot; the ERP reports that as its own error.
using CompanyConnector = std::function<std::unique_ptr<db::Database>(const CompanyLogin& login)>;

// The site connection of the moment (the data module replaces it at every sign-in attempt and
// reconnection); null when there is none.
using SiteConnection = std::function<db::Database*()>;

class TableErpLibrary : public ErpLibrary {
public:
    // A kernel made now works on the connection `site` gives at that moment; that connection and
    // `output` (may be null: printing then fails) must outlive the kernel (one command).
    explicit TableErpLibrary(SiteConnection site, CompanyConnector connector = {},
                             DocumentOutput* output = nullptr);
    // Always on this connection, which must outlive the library.
    explicit TableErpLibrary(db::Database& site, CompanyConnector connector = {},
                             DocumentOutput* output = nullptr);

    std::unique_ptr<Kernel> createKernel() override;

    void setOutput(DocumentOutput* output) { output_ = output; }
    // The calls made through every kernel of this library, in order (see CallGate).
    const QStringList& callLog() const { return gate_->log(); }

protected:
    std::shared_ptr<CallGate> gate_;

private:
    SiteConnection site_;
    CompanyConnector connector_;
    DocumentOutput* output_;
};

} // namespace trelvanto::erp
