#pragma once
// What the objects of one open company of the table-backed ERP share: the company database,
// the branch, the ERP user and the call gate. Internal to the table-backed ERP.
#include "db/DbError.h"
#include "erp/CallGate.h"
#include "erp/ErpError.h"

#include <memory>

namespace trelvanto::db {
class Database;
}

namespace trelvanto::erp {

class DocumentOutput;

struct CompanyState {
    db::Database* database = nullptr;    // the site connection or `owned`
    std::unique_ptr<db::Database> owned; // a connection of the company's own
    int branch = 0;
    QString erpUser;
    DocumentOutput* output = nullptr;
    std::shared_ptr<CallGate> gate;
    bool open = true;

    // The company database; an object used after its company logged off fails.
    db::Database& db() const {
        if (!open || !database) {
            throw ErpError(QStringLiteral("Şirket kapatılmış; ERP nesnesi kullanılamaz."));
        }
        return *database;
    }
};

// Runs database work of the ERP; a db::DbError comes out as ErpError with its message.
template <class F> auto asErp(F&& work) -> decltype(work()) {
    try {
        return work();
    } catch (const db::DbError& error) {
        throw ErpError(error.message());
    }
}

} // namespace trelvanto::erp
