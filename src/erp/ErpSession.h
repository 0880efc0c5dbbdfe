#pragma once
// One command's ERP session, in the ERP's order:
//   1. openKernel(): on failure the caution "NetopenX ayarları bulunamıyor..." + the error text;
//      the kernel is closed and the command must end silently (the caller also hides its wait
//      window).
//   2. openCompany(login): on failure the caution "Netsis Hata : " + the error text; the
//      company stays closed and the command goes on: its next ERP call fails with ErpError.
//   3. documents, query objects and print objects, kept by the session until it closes.
//   4. close() (also from the destructor, also after an error): drops the documents, queries
//      and print objects, logs the company off and releases the kernel; errors of closing are
//      ignored.
// An ErpError raised in step 3 is the caller's to catch and show as "Netsis Uyari Mesajı: %s"
// (netsisUyariMessage). GUI thread only; one command, never kept between commands.
#include "erp/Erp.h"

#include <memory>
#include <vector>

namespace trelvanto {
class Interaction;
}

namespace trelvanto::erp {

class ErpSession {
public:
    // `library` and `interaction` must outlive the session.
    ErpSession(ErpLibrary& library, Interaction& interaction);
    ~ErpSession();
    ErpSession(const ErpSession&) = delete;
    ErpSession& operator=(const ErpSession&) = delete;

    // Step 1; false (after the caution) when the kernel cannot be made: the abort flag.
    bool openKernel();
    // Step 2; false (after the caution) when the company cannot be opened.
    bool openCompany(const CompanyLogin& login);

    bool hasKernel() const { return kernel_ != nullptr; }
    bool hasCompany() const { return company_ != nullptr; }

    // Step 3: objects for the open company, owned by the session. Throw ErpError, also when
    // the company is not open.
    Document& newDocument(DocumentKind kind);
    Query& newQuery();
    Printer& newPrinter();

    // Step 4; the session can open a kernel again afterwards.
    void close();

private:
    Kernel& kernel();
    Company& company();

    ErpLibrary& library_;
    Interaction& interaction_;
    std::unique_ptr<Kernel> kernel_;
    std::unique_ptr<Company> company_;
    std::vector<std::unique_ptr<Document>> documents_;
    std::vector<std::unique_ptr<Query>> queries_;
    std::vector<std::unique_ptr<Printer>> printers_;
};

} // namespace trelvanto::erp
