#pragma once
// A search's result as the grid pages through it: the number of products found and, for any
// range of them, their rows built on demand with fresh prices and stocks (ResultRows). Holding
// one costs the hit list only, whatever the number of products found.
//
// Uses the connection of its ResultRows: the same thread, and the connection must outlive it.
#include "search/MatchList.h"
#include "search/ResultRows.h"

#include <memory>

namespace trelvanto::search {

class ResultPages {
public:
    ResultPages(MatchList hits, std::shared_ptr<ResultRows> rows)
        : hits_(std::move(hits)), rows_(std::move(rows)) {}

    std::uint32_t count() const { return hits_.size(); }
    const QStringList& columns() const { return rows_->columns(); }
    const MatchList& hits() const { return hits_; }

    // The rows [from, from + count) (fewer at the end). Throws db::DbError.
    db::RecordSet rows(std::uint32_t from, std::uint32_t count) const {
        return rows_->recordSet(hits_.codes(from, count));
    }

private:
    MatchList hits_;
    std::shared_ptr<ResultRows> rows_;
};

} // namespace trelvanto::search
