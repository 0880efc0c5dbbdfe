#pragma once
// RAII transaction that begins only when none is open: the outermost Transaction owns it,
// inner ones join it and their commit() does nothing. Leaving the scope of an owning
// Transaction without commit() rolls back (errors during that rollback are swallowed).
#include "db/Database.h"

namespace trelvanto::db {

class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();   // commits when this one owns the transaction
    void rollback(); // rolls back now when this one owns the transaction
    bool owns() const { return owns_; }

private:
    Database& db_;
    bool owns_;
    bool finished_ = false;
};

} // namespace trelvanto::db
