/*
 * Keeps payment lines in memory and works out running totals and amount-weighted average days from
 * a base date. account folds one line into the running sums, so adding a line costs one step.
 * deleteLine and leaveBaseDate instead reset the results and replay every line through recompute.
 * The base date can be set only at first, after clear, or between beginBaseDateChange and
 * leaveBaseDate, because any addLine call locks it.
 */
#include "accounts/DueDateCalculator.h"

#include "common/Clock.h"

#include <cmath>

namespace trelvanto::accounts {

int daysFromBase(const QDate& base, const QDateTime& due) {
    // The time of day is added as a fraction before cutting. Base 1 March and due 3 March 18:00
    // give 2 + 0.75 = 2.75, so 2. Due 28 February 12:00 gives -1 + 0.5 = -0.5, which truncates to
    // 0.
    const double days = static_cast<double>(base.daysTo(due.date())) +
                        due.time().msecsSinceStartOfDay() / 86400000.0;
    return static_cast<int>(std::trunc(days));
}

int roundHalfEven(double value) {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double rounded = floor;
    // A fraction above 0.5 rounds up, and exactly 0.5 rounds up only from an odd floor. So 2.5
    // gives 2, 3.5 gives 4, and -0.5 (floor -1, odd) gives 0.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) {
        rounded = floor + 1.0;
    }
    return static_cast<int>(rounded);
}

DueDateCalculator::DueDateCalculator(const Clock& clock)
    : clock_(clock), base_(clock.today()), averageDueDate_(clock.today()) {}

bool DueDateCalculator::setBaseDate(const QDate& date) {
    if (!baseEditable_ || !date.isValid()) {
        return false;
    }
    base_ = date;
    return true;
}

void DueDateCalculator::beginBaseDateChange() {
    baseEditable_ = true;
    changingBase_ = true;
}

bool DueDateCalculator::leaveBaseDate() {
    if (!changingBase_) {
        return false;
    }
    changingBase_ = false;
    baseEditable_ = false;
    recompute();
    return true;
}

bool DueDateCalculator::addLine(const QDateTime& due, double amount) {
    // The base date is locked even when the line is refused.
    baseEditable_ = false;
    changingBase_ = false;
    // The negated test also refuses NaN amounts, because any comparison with NaN is false.
    if (!(amount > 0) || !due.isValid()) {
        return false;
    }
    DueDateLine line;
    // The counter is never reset, so entry numbers keep rising after clear and deletions.
    line.INC_KEYNO = ++counter_;
    line.VD_VADE = due;
    line.VD_TUTAR = amount;
    account(line);
    lines_.push_back(line);
    return true;
}

void DueDateCalculator::deleteLine(int index) {
    if (index >= 0 && index < static_cast<int>(lines_.size())) {
        lines_.erase(lines_.begin() + index);
    }
    recompute();
}

void DueDateCalculator::clear() {
    lines_.clear();
    resetResults();
    baseEditable_ = true;
    changingBase_ = false;
}

void DueDateCalculator::account(DueDateLine& line) {
    total_ += line.VD_TUTAR;
    line.VD_TOPLAM = total_;
    weighted_ += static_cast<double>(daysFromBase(base_, line.VD_VADE)) * line.VD_TUTAR;
    // Every amount is above 0, so total_ is never 0 here. Example: 100 at 10 days and then 300 at
    // 30 days give 10000 / 400 = 25 on the second line.
    line.VD_GUN = roundHalfEven(weighted_ / total_);
    line.VD_ORTVADE = base_.addDays(line.VD_GUN);
    averageDays_ = line.VD_GUN;
    averageDueDate_ = line.VD_ORTVADE;
}

void DueDateCalculator::recompute() {
    resetResults();
    for (DueDateLine& line : lines_) {
        account(line);
    }
}

void DueDateCalculator::resetResults() {
    total_ = 0;
    weighted_ = 0;
    averageDays_ = 0;
    averageDueDate_ = clock_.today();
}

} // namespace trelvanto::accounts
