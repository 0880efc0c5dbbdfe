/*
 * Keeps a calculator's state as the entry text, an accumulator, a pending operation, and the last
 * operation with its operand for repeated "=". Digit, comma and correction keys edit entry_ as
 * text. operation(), equals() and percent() turn the entry into a double, compute through apply()
 * and write the result back with setEntry(). A failed computation clears everything and sets
 * error_. Most keys first call recoverFromError(), so the error text lasts until the next such
 * key. startNewEntry_ marks that the entry shows a result, so the next digit or comma starts a
 * fresh entry.
 */
#include "product/Calculator.h"

#include <cmath>

namespace trelvanto::product {

namespace {

// The limit counts only digit characters, not the length, so a sign or decimal point does not use
// it up.
constexpr int kMaxDigits = 15;

// The display text of `value` with a '.' decimal point.
QString plainText(double value) {
    if (value == 0.0)
        return QStringLiteral("0"); // also -0
    // The 'g' format with precision 12 keeps at most 12 significant digits and drops trailing
    // zeros. Very large or small figures come out in exponent form such as 1e+20, and
    // decimalComma() refuses to extend those.
    return QString::number(value, 'g', 12);
}

} // namespace

QString calculatorText(double value) {
    return plainText(value).replace(u'.', u',');
}

void CalculatorEngine::recoverFromError() {
    if (error_)
        clearAll();
}

void CalculatorEngine::fail() {
    clearAll();
    error_ = true;
}

double CalculatorEngine::entryValue() const {
    return entry_.toDouble();
}

void CalculatorEngine::setEntry(double value) {
    entry_ = plainText(value);
}

void CalculatorEngine::digit(int value) {
    recoverFromError();
    if (value < 0 || value > 9)
        return;
    // After a result or an operation key, the first digit replaces the shown figure instead of
    // appending to it.
    if (startNewEntry_) {
        entry_ = QStringLiteral("0");
        startNewEntry_ = false;
    }
    qsizetype digits = 0;
    for (QChar c : entry_)
        digits += c.isDigit() ? 1 : 0;
    if (digits >= kMaxDigits)
        return;
    const QChar d = QChar(u'0' + value);
    // A lone zero is replaced rather than extended, so 0 then 7 gives "7". "-0" (left by backspace
    // from "-0.") becomes "-7".
    if (entry_ == QLatin1String("0"))
        entry_ = d;
    else if (entry_ == QLatin1String("-0"))
        entry_ = QStringLiteral("-") + d;
    else
        entry_ += d;
}

void CalculatorEngine::decimalComma() {
    recoverFromError();
    if (startNewEntry_) {
        entry_ = QStringLiteral("0");
        startNewEntry_ = false;
    }
    if (!entry_.contains(u'.') && !entry_.contains(u'e'))
        entry_ += u'.';
}

void CalculatorEngine::backspace() {
    recoverFromError();
    if (startNewEntry_)
        return;
    // Example: "-7" loses its digit and leaves "-", which becomes "0", so the entry never shows a
    // bare sign.
    entry_.chop(1);
    if (entry_.isEmpty() || entry_ == QLatin1String("-"))
        entry_ = QStringLiteral("0");
}

void CalculatorEngine::clearEntry() {
    recoverFromError();
    entry_ = QStringLiteral("0");
    startNewEntry_ = false;
}

void CalculatorEngine::clearAll() {
    entry_ = QStringLiteral("0");
    accumulator_ = 0.0;
    pending_ = Operation::None;
    lastOperation_ = Operation::None;
    lastOperand_ = 0.0;
    startNewEntry_ = false;
    error_ = false;
}

void CalculatorEngine::negate() {
    recoverFromError();
    if (entry_.startsWith(u'-'))
        entry_.remove(0, 1);
    else if (entry_ != QLatin1String("0"))
        entry_.prepend(u'-');
}

bool CalculatorEngine::apply(Operation op, double operand) {
    switch (op) {
    case Operation::Add:
        accumulator_ += operand;
        break;
    case Operation::Subtract:
        accumulator_ -= operand;
        break;
    case Operation::Multiply:
        accumulator_ *= operand;
        break;
    case Operation::Divide:
        if (operand == 0.0)
            return false;
        accumulator_ /= operand;
        break;
    case Operation::None:
        accumulator_ = operand;
        break;
    }
    // An overflow such as 1e308 × 10 gives infinity and fails like a division by zero.
    if (!std::isfinite(accumulator_))
        return false;
    return true;
}

void CalculatorEngine::operation(Operation op) {
    recoverFromError();
    // An operation key right after another (startNewEntry_ still set) only replaces the pending
    // operation. Example 2 + 3 ×: at ×, Add is applied to 3, so the accumulator and entry become
    // 5.
    if (pending_ != Operation::None && !startNewEntry_) {
        if (!apply(pending_, entryValue())) {
            fail();
            return;
        }
        setEntry(accumulator_);
    } else if (pending_ == Operation::None) {
        accumulator_ = entryValue();
    }
    pending_ = op;
    startNewEntry_ = true;
}

void CalculatorEngine::equals() {
    recoverFromError();
    // After 3 × 4, the first "=" stores Multiply and 4 as the last step and gives 12. Each further
    // "=" takes the shown 12 as the accumulator and applies × 4 again, giving 48.
    if (pending_ != Operation::None) {
        lastOperation_ = pending_;
        lastOperand_ = entryValue();
        pending_ = Operation::None;
    } else if (lastOperation_ != Operation::None) {
        accumulator_ = entryValue();
    } else {
        startNewEntry_ = true;
        return;
    }
    if (!apply(lastOperation_, lastOperand_)) {
        fail();
        return;
    }
    setEntry(accumulator_);
    startNewEntry_ = true;
}

void CalculatorEngine::percent() {
    recoverFromError();
    const double value = entryValue();
    // Example 200 + 10 %: 200 × 10 / 100 makes the entry 20, and "=" then gives 220.
    if (pending_ == Operation::Add || pending_ == Operation::Subtract)
        setEntry(accumulator_ * value / 100.0);
    else
        setEntry(value / 100.0);
    startNewEntry_ = true;
}

void CalculatorEngine::memoryClear() {
    memory_ = 0.0;
}

void CalculatorEngine::memoryRecall() {
    recoverFromError();
    setEntry(memory_);
    startNewEntry_ = true;
}

void CalculatorEngine::memoryStore() {
    // Memory keys do not clear an error; while one is shown they leave the memory unchanged.
    if (!error_)
        memory_ = entryValue();
    startNewEntry_ = true;
}

void CalculatorEngine::memoryAdd() {
    if (!error_)
        memory_ += entryValue();
    startNewEntry_ = true;
}

void CalculatorEngine::memorySubtract() {
    if (!error_)
        memory_ -= entryValue();
    startNewEntry_ = true;
}

bool CalculatorEngine::type(QChar key) {
    // The < 128 test keeps only ASCII 0..9, since isDigit also accepts digits of other scripts, so
    // the subtraction yields 0..9.
    if (key.isDigit() && key.unicode() < 128) {
        digit(key.unicode() - u'0');
        return true;
    }
    switch (key.unicode()) {
    case u',':
    case u'.':
        decimalComma();
        return true;
    case u'+':
        operation(Operation::Add);
        return true;
    case u'-':
        operation(Operation::Subtract);
        return true;
    case u'*':
    case u'x':
    case u'X':
        operation(Operation::Multiply);
        return true;
    case u'/':
        operation(Operation::Divide);
        return true;
    case u'=':
        equals();
        return true;
    case u'%':
        percent();
        return true;
    default:
        return false;
    }
}

QString CalculatorEngine::display() const {
    if (error_)
        return QStringLiteral("Sıfıra bölünemez");
    return QString(entry_).replace(u'.', u',');
}

} // namespace trelvanto::product
