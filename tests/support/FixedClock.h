#pragma once
// A clock that stands still until told to move: "today" and "now" chosen by the test.
#include "common/Clock.h"

#include <utility>

namespace trelvanto {

class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(QDateTime at) { at_ = std::move(at); }
    void advanceSeconds(qint64 seconds) { at_ = at_.addSecs(seconds); }

private:
    QDateTime at_;
};

} // namespace trelvanto
