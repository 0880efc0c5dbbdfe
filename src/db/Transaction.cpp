#include "db/Transaction.h"

#include <exception>

namespace trelvanto::db {

Transaction::Transaction(Database& db)
    : db_(db), owns_(!db.inTransaction()), exceptionsAtStart_(std::uncaught_exceptions()) {
    if (owns_) {
        db_.begin();
    }
}

Transaction::~Transaction() {
    if (finished_)
        return;
    if (!owns_) {
        // Left by an error: whoever catches it must not commit the rest. (A plain return
        // without commit, where nothing needed writing, leaves the owner as it was.)
        if (std::uncaught_exceptions() > exceptionsAtStart_)
            db_.markRollbackOnly();
        return;
    }
    try {
        db_.rollback();
    } catch (...) {
        // the connection may be gone; the server ends the transaction then
    }
}

void Transaction::commit() {
    if (finished_)
        return;
    finished_ = true;
    if (owns_)
        db_.commit();
}

void Transaction::rollback() {
    if (finished_)
        return;
    finished_ = true;
    if (owns_)
        db_.rollback();
    else
        db_.markRollbackOnly();
}

} // namespace trelvanto::db
