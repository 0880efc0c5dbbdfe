#pragma once
// The average due-date calculator of TFrmVade ("Vade Tarihi Hesaplama"): payments with their
// due dates, kept in memory in entry order, each showing the running total and the running
// amount-weighted average of days from the base date. Nothing is stored.
//
// The dialog (accounts/ui/DueDateDialog.h) binds its boxes to this object; every rule lives
// here: when a line is added, when the base date may be edited and when the list is worked
// out again.
#include <QDate>
#include <QDateTime>
#include <vector>

namespace trelvanto {
class Clock;
}

namespace trelvanto::accounts {

struct DueDateLine {
    int INC_KEYNO = 0;    // entry number: 1, 2, 3 ... in entry order
    QDateTime VD_VADE;    // due date of the payment
    double VD_TUTAR = 0;  // amount
    double VD_TOPLAM = 0; // running total of the amounts up to this line
    int VD_GUN = 0;       // running average of days from the base date up to this line
    QDate VD_ORTVADE;     // running average due date: base date + VD_GUN
};

// Whole days from the base date to the due date, the fraction of a day cut off towards zero
// (negative before the base date). Counted on the calendar, so a clock change does not shift it.
int daysFromBase(const QDate& base, const QDateTime& due);

// The nearest integer, halves to the even one (2.5 gives 2, 3.5 gives 4).
int roundHalfEven(double value);

class DueDateCalculator {
public:
    // As the tool opens: base date today, editable; an empty list; the entry counter at 0.
    // `clock` must outlive the calculator.
    explicit DueDateCalculator(const Clock& clock);

    QDate baseDate() const { return base_; }
    bool baseDateEditable() const { return baseEditable_; }
    // Typing in the base date; ignored (false) while it is read-only. Works nothing out again.
    bool setBaseDate(const QDate& date);
    // "Baz Tarih Değiştir": the base date becomes editable for a change.
    void beginBaseDateChange();
    // Leaving the base date: after "Baz Tarih Değiştir" it becomes read-only again and the
    // list is worked out with the new base date (true: the focus goes to the due date).
    // Without the button this changes nothing (false).
    bool leaveBaseDate();

    // Leaving "Tutar": a line for the due date and amount when the amount is greater than 0
    // (true). Either way the base date becomes read-only.
    bool addLine(const QDateTime& due, double amount);
    // "Satır Sil": deletes the line at that index (an index outside the list, as on an empty
    // list, deletes nothing), then works the list out again.
    void deleteLine(int index);
    // "Temizle": empties the list and the results, makes the base date editable. The entry
    // counter goes on.
    void clear();

    const std::vector<DueDateLine>& lines() const { return lines_; }
    // The result fields: "Toplam", "Ort. Gün", "Ort Vade".
    double total() const { return total_; }
    int averageDays() const { return averageDays_; }
    QDate averageDueDate() const { return averageDueDate_; }

private:
    void account(DueDateLine& line);
    void recompute();
    void resetResults();

    const Clock& clock_;
    QDate base_;
    bool baseEditable_ = true;
    bool changingBase_ = false;
    int counter_ = 0;
    double total_ = 0;    // running sum of the amounts
    double weighted_ = 0; // running sum of days x amount
    int averageDays_ = 0;
    QDate averageDueDate_;
    std::vector<DueDateLine> lines_;
};

} // namespace trelvanto::accounts
