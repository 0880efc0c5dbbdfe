#pragma once
// RAII transaction that begins only when none is open: the outermost Transaction owns it,
// inner ones join it and their commit() does nothing. Leaving the scope of an owning
// Transaction without commit() rolls back (errors during that rollback are swallowed). An inner
// one that is rolled back, or left by an exception, dooms the whole transaction: the owner's
// commit() then rolls back and throws, so a unit of work is never kept in part.
#include "db/Database.h"

namespace trelvanto::db {

class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();   // commits when this one owns the transaction
    void rollback(); // rolls back now when this one owns it; an inner one dooms the transaction
    bool owns() const { return owns_; }

private:
    Database& db_;
    bool owns_;
    int exceptionsAtStart_;
    bool finished_ = false;
};

} // namespace trelvanto::db
