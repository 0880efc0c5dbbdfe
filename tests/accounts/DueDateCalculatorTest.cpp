// The average due-date calculator: running totals and weighted days per line, working the list
// out again after a deletion or a new base date, and when the base date may change.
#include "accounts/DueDateCalculator.h"
#include "support/FixedClock.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace trelvanto::accounts {
namespace {

// Every date in these tests falls in March 2026, so days between dates are plain differences of
// the day numbers.
QDate march(int day) {
    return QDate(2026, 3, day);
}
// The hour defaults to 0, so a due date is at midnight unless a case needs hours to test
// truncation.
QDateTime at(const QDate& date, int hour = 0) {
    return QDateTime(date, QTime(hour, 0));
}

// Holds the four values of a calculator line that the cases compare: key, running total, running
// weighted days and the average date those days give.
struct Shown {
    int key;
    double total;
    int days;
    QDate average;
    bool operator==(const Shown&) const = default;
};

// Google Test calls this to print a Shown in a failed EXPECT_EQ; the date is printed in ISO form
// so a wrong day is easy to read.
void PrintTo(const Shown& s, std::ostream* os) {
    *os << '{' << s.key << ", " << s.total << ", " << s.days << ", "
        << s.average.toString(Qt::ISODate).toStdString() << '}';
}

// One scenario: the steps run on a fresh calculator, then its lines and its three results are
// compared with the expected values.
struct Case {
    const char* name;
    std::function<void(DueDateCalculator&)> steps;
    std::vector<Shown> lines;
    double total;
    int averageDays;
    QDate averageDate;
};

TEST(DueDateCalculatorTest, LinesAndResultsAfterEachKindOfChange) {
    // The clock is set to this day, so the base date starts on it; with no lines the average due
    // date falls back to it.
    const QDate today = march(1);
    // Two payments, 1000 due in 10 days and 3000 due in 30. The second line shows the running
    // result: (1000·10 + 3000·30) / 4000 = 25 days, so 26 March.
    const auto spec = [](DueDateCalculator& c) {
        c.addLine(at(march(11)), 1000);
        c.addLine(at(march(31)), 3000);
    };
    const std::vector<Case> cases{
        {"two payments",
         spec,
         {{1, 1000, 10, march(11)}, {2, 4000, 25, march(26)}},
         4000,
         25,
         march(26)},
        {"first line deleted",
         [&](DueDateCalculator& c) {
             // Removing the first line leaves key 2 as it was; the keys are not renumbered, and
             // the remaining line is worked out again on its own 30 days.
             spec(c);
             c.deleteLine(0);
         },
         {{2, 3000, 30, march(31)}},
         3000,
         30,
         march(31)},
        {"base date moved to 11 March",
         [&](DueDateCalculator& c) {
             // With the base on 11 March the lines are 0 and 20 days out, so the running average
             // is (1000·0 + 3000·20) / 4000 = 15, which gives 26 March.
             spec(c);
             c.beginBaseDateChange();
             c.setBaseDate(march(11));
             c.leaveBaseDate();
         },
         {{1, 1000, 0, march(11)}, {2, 4000, 15, march(26)}},
         4000,
         15,
         march(26)},
        {"amounts of 0 and less add nothing",
         [](DueDateCalculator& c) {
             // Neither line is kept, and the results stay at the empty values.
             c.addLine(at(march(11)), 0);
             c.addLine(at(march(11)), -5);
         },
         {},
         0,
         0,
         today},
        {"due before the base date counts negative days",
         [](DueDateCalculator& c) {
             // The base date is still editable here because no line has been added yet.
             c.setBaseDate(march(10));
             c.addLine(at(march(1)), 500);
         },
         {{1, 500, -9, march(1)}},
         500,
         -9,
         march(1)},
        {"a half day rounds down to the even 0",
         [](DueDateCalculator& c) {
             // The line days are 0 and 1, so the average is 0.5; it rounds half to even, down to
             // 0.
             c.addLine(at(march(1)), 100);
             c.addLine(at(march(2)), 100);
         },
         {{1, 100, 0, march(1)}, {2, 200, 0, march(1)}},
         200,
         0,
         march(1)},
        {"a half day rounds up to the even 2",
         [](DueDateCalculator& c) {
             // The line days are 1 and 2, so the average is 1.5; it rounds half to even, up to 2.
             c.addLine(at(march(2)), 100);
             c.addLine(at(march(3)), 100);
         },
         {{1, 100, 1, march(2)}, {2, 200, 2, march(3)}},
         200,
         2,
         march(3)},
        {"the hours of a due date are cut off towards zero",
         [](DueDateCalculator& c) {
             // The line days are truncated before weighting, so 2.75 becomes 2 and -0.5 becomes 0.
             // The average is (100·2 + 100·0) / 200 = 1.
             c.setBaseDate(march(10));
             c.addLine(at(march(12), 18), 100); // 2.75 days
             c.addLine(at(march(9), 12), 100);  // -0.5 days
         },
         {{1, 100, 2, march(12)}, {2, 200, 1, march(11)}},
         200,
         1,
         march(11)},
        {"deleting on an empty list or past the end does nothing",
         [&](DueDateCalculator& c) {
             // deleteLine takes a 0-based position, while the keys start at 1; positions out of
             // range, negative ones included, are ignored.
             c.deleteLine(0);
             spec(c);
             c.deleteLine(5);
             c.deleteLine(-1);
         },
         {{1, 1000, 10, march(11)}, {2, 4000, 25, march(26)}},
         4000,
         25,
         march(26)},
        {"after Temizle the entry counter goes on",
         [&](DueDateCalculator& c) {
             spec(c);
             // clear empties the list but keeps the key counter, so the next line gets key 3 after
             // keys 1 and 2.
             c.clear();
             c.addLine(at(march(5)), 200);
         },
         {{3, 200, 4, march(5)}},
         200,
         4,
         march(5)},
        {"Temizle empties the results",
         [&](DueDateCalculator& c) {
             spec(c);
             c.clear();
         },
         {},
         0,
         0,
         today},
        {"the only line deleted",
         [](DueDateCalculator& c) {
             // Deleting the last line puts the results back to 0 and today, the same as clear.
             c.addLine(at(march(5)), 200);
             c.deleteLine(0);
         },
         {},
         0,
         0,
         today},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own clock and calculator, so the keys start at 1 every time and no
        // state carries over. The 09:00 hour does not affect the base date.
        FixedClock clock(at(today, 9));
        DueDateCalculator calculator(clock);
        c.steps(calculator);
        std::vector<Shown> shown;
        // Only the four compared fields are copied, in the order of Shown.
        for (const DueDateLine& line : calculator.lines()) {
            shown.push_back({line.INC_KEYNO, line.VD_TOPLAM, line.VD_GUN, line.VD_ORTVADE});
        }
        EXPECT_EQ(shown, c.lines);
        EXPECT_DOUBLE_EQ(calculator.total(), c.total);
        EXPECT_EQ(calculator.averageDays(), c.averageDays);
        EXPECT_EQ(calculator.averageDueDate(), c.averageDate);
    }
}

// The base date locks once any line is added, even a rejected one. It reopens only through
// beginBaseDateChange or clear, and the lines are worked out again only when leaveBaseDate closes
// a change that was begun.
TEST(DueDateCalculatorTest, TheBaseDateChangesOnlyThroughItsButton) {
    FixedClock clock(at(march(1), 9));
    DueDateCalculator calculator(clock);
    EXPECT_TRUE(calculator.baseDateEditable());
    EXPECT_FALSE(calculator.leaveBaseDate()) << "leaving without the button changes nothing";

    // An amount of 0 returns false yet still locks the base date.
    EXPECT_FALSE(calculator.addLine(at(march(11)), 0));
    EXPECT_FALSE(calculator.baseDateEditable()) << "locked even when no line was added";
    // A locked base date refuses the new value and keeps 1 March.
    EXPECT_FALSE(calculator.setBaseDate(march(5)));
    EXPECT_EQ(calculator.baseDate(), march(1));

    calculator.addLine(at(march(11)), 1000);
    calculator.beginBaseDateChange();
    EXPECT_TRUE(calculator.baseDateEditable());
    EXPECT_TRUE(calculator.setBaseDate(march(6)));
    // setBaseDate only stores the date; the line still shows its 10 days from 1 March until the
    // change is left.
    EXPECT_EQ(calculator.lines().front().VD_GUN, 10) << "nothing worked out while typing";
    EXPECT_TRUE(calculator.leaveBaseDate());
    EXPECT_FALSE(calculator.baseDateEditable());
    // Counted from 6 March, the due date of 11 March is 5 days out.
    EXPECT_EQ(calculator.lines().front().VD_GUN, 5);
    EXPECT_FALSE(calculator.leaveBaseDate()) << "a second leave is not a change";

    calculator.clear();
    EXPECT_TRUE(calculator.baseDateEditable());
}

TEST(DueDateCalculatorTest, DaysAndRounding) {
    struct DayCase {
        QDateTime due;
        int days;
    };
    // daysFromBase counts whole days toward zero: 23:00 on the base day is still 0, and noon on 28
    // February (-0.5) is 0, while midnight on 28 February is -1. The year to 1 March 2027 has 365
    // days.
    for (const DayCase& c : std::vector<DayCase>{{at(march(1)), 0},
                                                 {at(march(1), 23), 0},
                                                 {at(march(2)), 1},
                                                 {at(QDate(2026, 2, 28), 12), 0},
                                                 {at(QDate(2026, 2, 28)), -1},
                                                 {at(QDate(2027, 3, 1)), 365}}) {
        EXPECT_EQ(daysFromBase(march(1), c.due), c.days) << c.due.toString().toStdString();
    }
    struct RoundCase {
        double value;
        int rounded;
    };
    // Halves go to the even neighbour in both signs, so 0.5 and -0.5 give 0, 2.5 gives 2, and -1.5
    // gives -2. Anything not an exact half rounds to the nearest value.
    for (const RoundCase& c : std::vector<RoundCase>{{0.5, 0},
                                                     {1.5, 2},
                                                     {2.5, 2},
                                                     {2.51, 3},
                                                     {-0.5, 0},
                                                     {-1.5, -2},
                                                     {-2.5, -2},
                                                     {7.49, 7}}) {
        EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
    }
}

} // namespace
} // namespace trelvanto::accounts
