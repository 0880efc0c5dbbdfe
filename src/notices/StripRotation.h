#pragma once
// One strip's rotation (the left banner, the right banner or the footer), without widgets.
//
// Not started (no table) -> fetching (the picture detached, the timer off, a fetch running) ->
// rotating (one row per tick) -> fetching again when the tick counter reaches the repeat limit.
// Starting a fetch notes whether the table held 4 rows or fewer (always so the first time) and
// then raises the repeat limit to 1000; the counter restarts at 1. So a strip without live rows
// stays blank and asks again only 1000 ticks later. While a fetch runs there is no current row
// and "Geri" / "İleri" do nothing. GUI thread only.
#include "notices/StripContent.h"

namespace trelvanto::notices {

class StripRotation {
public:
    static constexpr int SmallTableLimit = 1000;

    enum class Tick {
        StartFetch, // disable the timer, blank the picture and start the fetch
        Moved,      // the next row is current (or the table is empty)
        Busy,       // a fetch is running: nothing to do
    };

    // `repeatLimit`: the settings' repeat limit of this strip.
    explicit StripRotation(int repeatLimit) : repeatLimit_(repeatLimit) {}

    // A timer tick.
    Tick tick();
    // The fetch ended: its rows become the table, the first row current.
    void fetched(std::vector<StripItem> rows);

    bool fetching() const { return fetching_; }
    bool started() const { return open_; }
    // The row on show; null while fetching or when the table is empty.
    const StripItem* current() const;
    // "İleri" / "Geri": the next (after the last, the first) / previous row; false while
    // fetching or without rows.
    bool next();
    bool prior();

    int counter() const { return counter_; }
    int repeatLimit() const { return repeatLimit_; }
    int size() const { return static_cast<int>(rows_.size()); }

private:
    void startFetch();

    std::vector<StripItem> rows_;
    int position_ = 0;
    int counter_ = 0;
    int repeatLimit_;
    bool open_ = false;
    bool fetching_ = false;
};

} // namespace trelvanto::notices
