// The calculator driven by keys as a user types them.
#include "product/Calculator.h"

#include <gtest/gtest.h>

using namespace trelvanto::product;

namespace {

// Types `keys`: the engine's keyboard characters, plus 'B' backspace, 'E' clear entry, 'C'
// clear all, 'N' sign change and the memory keys 's' (MS), 'p' (M+), 'm' (M−), 'r' (MR),
// 'c' (MC).
QString typed(CalculatorEngine& calc, const char* keys) {
    for (const char* k = keys; *k; ++k) {
        switch (*k) {
        case 'B':
            calc.backspace();
            break;
        case 'E':
            calc.clearEntry();
            break;
        case 'C':
            calc.clearAll();
            break;
        case 'N':
            calc.negate();
            break;
        case 's':
            calc.memoryStore();
            break;
        case 'p':
            calc.memoryAdd();
            break;
        case 'm':
            calc.memorySubtract();
            break;
        case 'r':
            calc.memoryRecall();
            break;
        case 'c':
            calc.memoryClear();
            break;
        default:
            EXPECT_TRUE(calc.type(QChar::fromLatin1(*k))) << *k;
        }
    }
    return calc.display();
}

TEST(Calculator, WorksLikeAPocketCalculator) {
    const struct {
        const char* keys;
        const char* display;
    } cases[] = {
        {"", "0"},
        {"0012", "12"},
        {"12,5", "12,5"},
        {"1.5.2", "1,52"},
        {"2+3*4=", "20"}, // left to right
        {"2+3*", "5"},    // the running figure shows at the next sign
        {"10/4=", "2,5"},
        {"7-10=", "-3"},
        {"5+=", "10"},   // the shown figure is the second operand
        {"2*3==", "18"}, // "=" again repeats "× 3"
        {"0,1+0,2=", "0,3"},
        {"200+10%", "20"},
        {"200+10%=", "220"},
        {"50*10%=", "5"},
        {"8/0=", "Sıfıra bölünemez"},
        {"8/0=5", "5"}, // the next key starts afresh
        {"123B", "12"},
        {"1BB", "0"},
        {"5+3E4=", "9"},
        {"5+3C", "0"},
        {"5N", "-5"},
        {"5NN", "5"},
        {"3+4=N", "-7"},
        {"7s2+r=", "9"},    // MS 7, then 2 + MR
        {"7s3p1+r=", "11"}, // M+ adds to memory: 10
        {"7s3m0+r=", "4"},
        {"7sc0+r=", "0"},
        {"1/3=", "0,333333333333"},
        {"99999999*99999999=", "9,9999998e+15"},
    };
    for (const auto& c : cases) {
        CalculatorEngine calc;
        EXPECT_EQ(typed(calc, c.keys), QString::fromUtf8(c.display)) << c.keys;
    }
}

TEST(Calculator, KeepsItsMemoryAndRefusesOtherKeys) {
    CalculatorEngine calc;
    EXPECT_FALSE(calc.hasMemory());
    typed(calc, "42s");
    EXPECT_TRUE(calc.hasMemory());
    typed(calc, "C");
    EXPECT_TRUE(calc.hasMemory()) << "C clears the figures, not the memory";
    EXPECT_EQ(typed(calc, "r"), QStringLiteral("42"));
    EXPECT_FALSE(calc.type(u'a'));
    EXPECT_FALSE(calc.type(u'ş'));
    EXPECT_EQ(calc.display(), QStringLiteral("42"));
}

} // namespace
