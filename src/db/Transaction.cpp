#include "db/Transaction.h"

namespace trelvanto::db {

Transaction::Transaction(Database& db) : db_(db), owns_(!db.inTransaction()) {
    if (owns_) {
        db_.begin();
    }
}

Transaction::~Transaction() {
    if (owns_ && !finished_) {
        try {
            db_.rollback();
        } catch (...) {
            // the connection may be gone; the server ends the transaction then
        }
    }
}

void Transaction::commit() {
    if (owns_ && !finished_) {
        finished_ = true;
        db_.commit();
    }
}

void Transaction::rollback() {
    if (owns_ && !finished_) {
        finished_ = true;
        db_.rollback();
    }
}

} // namespace trelvanto::db
