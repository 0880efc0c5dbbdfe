#pragma once
// "Today" and "now" come through this port so that dates are testable.
#include <QDate>
#include <QDateTime>

namespace trelvanto {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

// The machine's local time.
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace trelvanto
