#pragma once
// The calculator of TfrmCalculator ("Hesap Makinası"): digits, the decimal comma, the four
// operations with chaining ("2 + 3 × 4 =" gives 20, as a pocket calculator works left to right),
// "=" (repeated: the last operation again), percent, sign change, entry correction, and a
// memory (MC, MR, MS, M+, M−). Figures show with a decimal comma and at most 12 significant
// digits; a division by zero shows "Sıfıra bölünemez" until the next key.
#include <QChar>
#include <QString>

namespace trelvanto::product {

class CalculatorEngine {
public:
    enum class Operation { None, Add, Subtract, Multiply, Divide };

    void digit(int value); // 0..9
    void decimalComma();
    void backspace();
    void clearEntry(); // CE
    void clearAll();   // C
    void negate();     // ±
    void operation(Operation op);
    void equals();
    // Percent of the pending operation: with + and − the entry becomes that percent of the
    // figure before the sign (200 + 10 % → 200 + 20); with × and ÷ the entry is divided by 100.
    void percent();

    void memoryClear();
    void memoryRecall();
    void memoryStore();
    void memoryAdd();
    void memorySubtract();
    bool hasMemory() const { return memory_ != 0.0; }

    // A key typed on the keyboard: digits, ',' or '.', + - * / x, '=', '%'; false when the
    // character is not one of them (Enter and Backspace come through equals() and backspace()).
    bool type(QChar key);

    QString display() const;
    bool hasError() const { return error_; }

private:
    double entryValue() const;
    void setEntry(double value);
    bool apply(Operation op, double operand); // false on a division by zero
    void fail();
    void recoverFromError();

    QString entry_ = QStringLiteral("0"); // what the display shows, '.' as decimal point
    double accumulator_ = 0.0;
    Operation pending_ = Operation::None;
    Operation lastOperation_ = Operation::None;
    double lastOperand_ = 0.0;
    bool startNewEntry_ = false;
    double memory_ = 0.0;
    bool error_ = false;
};

// A figure as the display shows it: at most 12 significant digits, decimal comma.
QString calculatorText(double value);

} // namespace trelvanto::product
