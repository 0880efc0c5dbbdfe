#pragma once
// Re-runs a unit of write work when the server refused it for a conflict with another
// session: PostgreSQL serialization failure or deadlock, SQLite busy. The unit must be
// repeatable as a whole (typically it holds its own Transaction) and may take the Database.
// Inside an already open transaction the unit runs once: only the outermost unit can retry.
#include "db/Database.h"

#include <type_traits>

namespace trelvanto::db {

namespace detail {
void pauseBeforeRetry(int attempt); // a short, growing, slightly random pause
} // namespace detail

template <class F> auto withRetry(Database& db, F&& unit, int attempts = 5) {
    auto runOnce = [&]() -> decltype(auto) {
        if constexpr (std::is_invocable_v<F&, Database&>) {
            return unit(db);
        } else {
            return unit();
        }
    };
    if (db.inTransaction()) {
        return runOnce();
    }
    for (int attempt = 1;; ++attempt) {
        try {
            return runOnce();
        } catch (const DbError& e) {
            if (!e.isSerializationFailure() || attempt >= attempts) {
                throw;
            }
            try {
                db.rollback(); // in case the unit began without a Transaction
            } catch (const DbError&) {
            }
            detail::pauseBeforeRetry(attempt);
        }
    }
}

} // namespace trelvanto::db
