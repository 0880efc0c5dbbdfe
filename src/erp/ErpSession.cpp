/*
 * Holds one command's ERP objects: openKernel makes the kernel, openCompany opens the company
 * through it, and newDocument, newQuery and newPrinter have the kernel make objects for that
 * company, keep them in the session's vectors and return references to them. close tears
 * everything down in the reverse of its making: the objects first, then the company, then the
 * kernel, so nothing outlives what it was made from.
 */
#include "erp/ErpSession.h"

#include "common/Interaction.h"

namespace trelvanto::erp {

ErpSession::ErpSession(ErpLibrary& library, Interaction& interaction)
    : library_(library), interaction_(interaction) {}

ErpSession::~ErpSession() {
    close();
}

bool ErpSession::openKernel() {
    // Closing first lets a second openKernel start over, so an earlier company is never left open
    // under a replaced kernel.
    close();
    try {
        kernel_ = library_.createKernel();
        return true;
    } catch (const ErpError& error) {
        interaction_.inform(MessageKind::Caution, netopenXMessage(error.text()));
        close();
        return false;
    }
}

bool ErpSession::openCompany(const CompanyLogin& login) {
    try {
        company_ = kernel().openCompany(login);
        return true;
    } catch (const ErpError& error) {
        interaction_.inform(MessageKind::Caution, netsisHataMessage(error.text()));
        company_.reset();
        return false;
    }
}

Kernel& ErpSession::kernel() {
    if (!kernel_) {
        throw ErpError(QStringLiteral("ERP çekirdeği açılmamış."));
    }
    return *kernel_;
}

Company& ErpSession::company() {
    if (!company_) {
        throw ErpError(QStringLiteral("ERP şirketi açılmamış."));
    }
    return *company_;
}

Document& ErpSession::newDocument(DocumentKind kind) {
    // company() is checked before kernel(), so when neither is open the error names the company.
    Company& open = company();
    documents_.push_back(kernel().newDocument(open, kind));
    return *documents_.back();
}

Query& ErpSession::newQuery() {
    Company& open = company();
    queries_.push_back(kernel().newQuery(open));
    return *queries_.back();
}

Printer& ErpSession::newPrinter() {
    Company& open = company();
    printers_.push_back(kernel().newPrinter(open));
    return *printers_.back();
}

void ErpSession::close() {
    documents_.clear();
    queries_.clear();
    printers_.clear();
    if (company_) {
        try {
            company_->logOff();
        } catch (const ErpError&) {
        }
        company_.reset();
    }
    if (kernel_) {
        try {
            kernel_->release();
        } catch (const ErpError&) {
        }
        kernel_.reset();
    }
}

} // namespace trelvanto::erp
