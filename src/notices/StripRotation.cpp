/*
 * Steps one strip through its rows per timer tick and asks for a refill; while a fetch runs no row
 * is current and stepping does nothing.
 */
#include "notices/StripRotation.h"

namespace trelvanto::notices {

StripRotation::Tick StripRotation::tick() {
    if (fetching_)
        return Tick::Busy;
    if (!open_) {
        startFetch();
        return Tick::StartFetch;
    }
    next();
    ++counter_;
    if (counter_ == repeatLimit_) {
        startFetch();
        return Tick::StartFetch;
    }
    return Tick::Moved;
}

void StripRotation::startFetch() {
    // Measures the old table, which is empty on the first fetch, so the limit then always becomes
    // SmallTableLimit.
    const bool small = rows_.size() <= 4;
    fetching_ = true;
    if (small)
        repeatLimit_ = SmallTableLimit;
    counter_ = 1;
}

void StripRotation::fetched(std::vector<StripItem> rows) {
    rows_ = std::move(rows);
    position_ = 0;
    open_ = true;
    fetching_ = false;
}

const StripItem* StripRotation::current() const {
    if (fetching_ || rows_.empty())
        return nullptr;
    return &rows_[static_cast<std::size_t>(position_)];
}

bool StripRotation::next() {
    if (fetching_ || rows_.empty())
        return false;
    // Wraps around: with 3 rows, position 2 goes to 0.
    position_ = position_ + 1 < size() ? position_ + 1 : 0;
    return true;
}

bool StripRotation::prior() {
    if (fetching_ || rows_.empty())
        return false;
    // Stops at the first row instead of wrapping.
    if (position_ > 0)
        --position_;
    return true;
}

} // namespace trelvanto::notices
