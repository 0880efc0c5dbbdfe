// Display formats in the Turkish locale, pattern by pattern as the grids, footers and reports use
// them, plus Format() directives and reading typed numbers.
#include "common/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace trelvanto::format;

namespace {

// One formatting case: a pattern, the value to format and the exact expected text, both given as
// UTF-8.
struct FloatCase {
    const char* pattern;
    double value;
    const char* expected;
};

// Lets gtest name a failing parameter by its pattern and value instead of dumping the struct's raw
// bytes.
void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << '"' << c.pattern << "\" of " << c.value;
}

class FormatFloatTest : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FormatFloatTest, RendersLikeTheGrids) {
    const FloatCase& c = GetParam();
    // Pattern and expectation go through fromUtf8 so that €, ı and other non-ASCII text compare
    // correctly.
    EXPECT_EQ(formatFloat(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.expected));
}

// A ',' in the pattern turns on thousands grouping shown as '.', the decimal separator shows as
// ','; the section after ';' is used for negatives. 999.995 rounds up to 1000 and gains a new
// group, giving 1.000,00, and ",0." with no decimal digits prints no separator, so 1234.5 gives
// 1.235.
INSTANTIATE_TEST_SUITE_P(AmountsWithNegativeSection, FormatFloatTest,
                         ::testing::Values(FloatCase{",0.00;-,0.00", 1234.5, "1.234,50"},
                                           FloatCase{",0.00;-,0.00", -1234.5, "-1.234,50"},
                                           FloatCase{",0.00;-,0.00", 0, "0,00"},
                                           FloatCase{",0.00;-,0.00", 1234567.891, "1.234.567,89"},
                                           FloatCase{",0.00;-,0.00", 999.995, "1.000,00"},
                                           FloatCase{",0.00;-,0.00", 0.5, "0,50"},
                                           FloatCase{",0.;-,0.", 1234.5, "1.235"},
                                           FloatCase{",0.;-,0.", -1234.4, "-1.234"},
                                           FloatCase{",0.;-,0.", 0, "0"},
                                           FloatCase{",0;-,0", 1234567, "1.234.567"},
                                           FloatCase{",0;-,0", -999.5, "-1.000"},
                                           FloatCase{",0;-,0", 0, "0"},
                                           FloatCase{",0", 1e15, "1.000.000.000.000.000"}));

// Half away from zero, after the binary noise of the double is gone (1.005 is stored as
// 1.00499999999999989...).
INSTANTIATE_TEST_SUITE_P(
    Rounding, FormatFloatTest,
    ::testing::Values(FloatCase{",0.00;-,0.00", 1.005, "1,01"},
                      FloatCase{",0.00;-,0.00", -1.005, "-1,01"},
                      FloatCase{",0.00;-,0.00", 2.675, "2,68"},
                      FloatCase{",0.00;-,0.00", 0.125, "0,13"},
                      FloatCase{",0.00;-,0.00", 1.0049, "1,00"},
                      FloatCase{",0.00", 1234.005, "1.234,01"}, FloatCase{",0.;-,0.", 2.5, "3"},
                      FloatCase{",0.;-,0.", -0.5, "-1"}, FloatCase{"0.00", 12.345, "12,35"},
                      FloatCase{",0.000", 12.3456, "12,346"}, FloatCase{",0.000", 0.0005, "0,001"},
                      // What shows as zero carries no minus sign.
                      FloatCase{",0.00;-,0.00", -0.004, "0,00"}, FloatCase{",0.00", -0.004, "0,00"},
                      FloatCase{",0.;-,0.", -0.4, "0"}));

// Without a negative section the minus sign is still put in front, and halves round away from
// zero, so ",0" of 12.5 gives 13.
INSTANTIATE_TEST_SUITE_P(
    WithoutNegativeSection, FormatFloatTest,
    ::testing::Values(FloatCase{",0.000", -12.3456, "-12,346"}, FloatCase{",0.000", 0, "0,000"},
                      FloatCase{",0.00", -5, "-5,00"}, FloatCase{",0.00", 1000, "1.000,00"},
                      FloatCase{",0", 12.5, "13"}, FloatCase{",0", 999, "999"},
                      FloatCase{"0.00", -0.1, "-0,10"}, FloatCase{"0.00", 1234.5, "1234,50"},
                      FloatCase{"0.00", 0, "0,00"}));

// Rounding happens before optional digits are dropped: 1234.999 becomes 1235,00, whose trailing
// optional zeros and then the point vanish, leaving 1.235.
INSTANTIATE_TEST_SUITE_P(
    FooterPatterns, FormatFloatTest,
    ::testing::Values(FloatCase{"#,##0.", 1234, "1.234"}, FloatCase{"#,##0.", 0, "0"},
                      FloatCase{"#,##0.", 12345678, "12.345.678"},
                      FloatCase{"#,##0.00", 0.1, "0,10"},
                      FloatCase{"#,##0.00", -1234.5, "-1.234,50"},
                      FloatCase{"###,##0.00", 1234567.8, "1.234.567,80"},
                      FloatCase{"###,##0.00", 5.5, "5,50"}, FloatCase{"###,##0.00", 0, "0,00"},
                      FloatCase{"###,###,##0.00", 1234567890.12, "1.234.567.890,12"},
                      FloatCase{"###,###,##0.00", -42, "-42,00"},
                      // Optional digits only: no decimal point without decimals, nothing for zero.
                      FloatCase{"#,###.##", 1234, "1.234"}, FloatCase{"#,###.##", 0, ""},
                      FloatCase{"#,###.##", 0.001, ""}, FloatCase{"#,###.##", 1234.5, "1.234,5"},
                      FloatCase{"#,###.##", 1234.567, "1.234,57"},
                      FloatCase{"#,###.##", 0.25, ",25"},
                      FloatCase{"#,###.##", 1234.999, "1.235"}));

// Currency rates: a missing rate shows the point and four zeros, a rate below 1 no digit before
// the point.
INSTANTIATE_TEST_SUITE_P(CurrencyRates, FormatFloatTest,
                         ::testing::Values(FloatCase{"##.0000", 0, ",0000"},
                                           FloatCase{"##.0000", 0.5, ",5000"},
                                           FloatCase{"##.0000", 36.1234, "36,1234"},
                                           FloatCase{"##.0000", 123.45678, "123,4568"},
                                           FloatCase{"##.0000", 0.00005, ",0001"},
                                           FloatCase{"##.0000", 0.00004, ",0000"}));

// Quoted text, in single or double quotes, is printed without its quotes, and a ';' or '.' inside
// quotes neither splits sections nor acts as a decimal point. The third section applies to values
// that round to zero, so 0.3 under "0" shows "yok". "000" pads to at least three digits but never
// cuts longer numbers.
INSTANTIATE_TEST_SUITE_P(
    LiteralText, FormatFloatTest,
    ::testing::Values(FloatCase{",0.00 TL;-,0.00 TL", 1500, "1.500,00 TL"},
                      FloatCase{",0.00 TL;-,0.00 TL", -1500, "-1.500,00 TL"},
                      FloatCase{",0.00 TL;-,0.00 TL", 0, "0,00 TL"},
                      FloatCase{",0.00 TL", -3.5, "-3,50 TL"},
                      FloatCase{",0.00 €;-,0.00 €", 1234.5, "1.234,50 €"},
                      FloatCase{",0.00 €;-,0.00 €", -0.5, "-0,50 €"},
                      FloatCase{"0.00;(0.00);'sıfır'", -3, "(3,00)"},
                      FloatCase{"0.00;(0.00);'sıfır'", 0, "sıfır"},
                      FloatCase{"0;-0;\"yok\"", 0.3, "yok"}, FloatCase{"0 'adet'", 5, "5 adet"},
                      FloatCase{"'#;0.'0", 5, "#;0.5"}, FloatCase{"000", 5, "005"},
                      FloatCase{"000", 12345, "12345"}, FloatCase{"00.##", 3.1, "03,1"},
                      // An empty section falls back to the first one, which puts the minus in.
                      FloatCase{"0.0;;'-'", -2, "-2,0"}, FloatCase{"", 2.5, "2,5"}));

TEST(FormatFloat, NonFiniteValuesDoNotPassForNumbers) {
    // NaN and infinities print as NAN and -INF, not as digits the pattern could produce.
    EXPECT_EQ(formatFloat(",0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
    EXPECT_EQ(formatFloat(",0.00", -std::numeric_limits<double>::infinity()), "-INF");
}

TEST(FormatMoney, IsTheAmountPattern) {
    // The values cover a rounding half, grouping, the zero with no sign and a negative that rounds
    // to zero.
    for (const double v : {0.0, 1.005, -1234567.891, 0.004, -0.004})
        EXPECT_EQ(formatMoney(v), formatFloat(",0.00;-,0.00", v)) << v;
}

// Arguments are QVariants, so one list can mix numbers and strings as the directives require.
struct StringCase {
    const char* pattern;
    QVariantList args;
    const char* expected;
};

// Only the pattern is printed, since the QVariant arguments have no stream output here.
void PrintTo(const StringCase& c, std::ostream* os) {
    *os << '"' << c.pattern << '"';
}

class FormatStringTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(FormatStringTest, FillsTheDirectives) {
    const StringCase& c = GetParam();
    EXPECT_EQ(formatString(QString::fromUtf8(c.pattern), c.args), QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Directives, FormatStringTest,
    ::testing::Values(
        StringCase{"%d.%d.%d.%d", {3, 4, 0, 17}, "3.4.0.17"},
        StringCase{"%2.2n", {1234.5}, "1.234,50"},
        StringCase{"%2.2n", {-1234567.125}, "-1.234.567,13"}, StringCase{"%2.2n", {0}, "0,00"},
        StringCase{"%2.2n", {-0.001}, "0,00"}, StringCase{"%n", {1e6}, "1.000.000,00"},
        StringCase{"%g", {2}, "2"}, StringCase{"%g", {2.5}, "2,5"},
        StringCase{"%g", {-0.25}, "-0,25"}, StringCase{"%g", {0.1 + 0.2}, "0,3"},
        StringCase{"%g", {1234567.0}, "1234567"}, StringCase{"%g", {0}, "0"},
        StringCase{"%g", {0.00001}, "0,00001"}, StringCase{"%g", {0.000001}, "1E-6"},
        StringCase{"%g", {1.5e20}, "1,5E20"}, StringCase{"%.3g", {3.14159}, "3,14"},
        StringCase{"%.2f", {3.14159}, "3,14"}, StringCase{"%.2f", {2.675}, "2,68"},
        StringCase{"%f", {1234.5}, "1234,50"}, StringCase{"%.0f", {2.5}, "3"},
        StringCase{"%%", {}, "%"}, StringCase{"%d%%", {15}, "15%"},
        StringCase{"%s (%s)", {QStringLiteral("Uyari"), QStringLiteral("3")}, "Uyari (3)"},
        StringCase{"%.3s", {QStringLiteral("abcdef")}, "abc"},
        StringCase{"[%5d|%-5d]", {42, 42}, "[   42|42   ]"},
        StringCase{"%.3d/%.3d", {7, -7}, "007/-007"}, StringCase{"%*d", {4, 7}, "   7"},
        StringCase{"%1:s %0:s %s", {QStringLiteral("a"), QStringLiteral("b")}, "b a b"},
        StringCase{"%x", {255}, "FF"},
        // Directives that cannot be served stay visible instead of vanishing.
        StringCase{"%d %d", {1}, "1 %d"}, StringCase{"%q", {1}, "%q"},
        StringCase{"100%", {}, "100%"}));

// One accepted input text and the value it must read as.
struct ParseCase {
    const char* text;
    double value;
};

class ParseTurkishNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTurkishNumberTest, ReadsTypedNumbers) {
    const ParseCase& c = GetParam();
    bool ok = false;
    EXPECT_DOUBLE_EQ(parseTurkishNumber(QString::fromUtf8(c.text), &ok), c.value);
    // Each valid text must also set the flag, not just return the right number.
    EXPECT_TRUE(ok);
}

// '.' is accepted only as a thousands separator between full three-digit groups, ',' is the
// decimal separator, a leading sign and surrounding spaces are allowed, and either side of the
// comma may be empty.
INSTANTIATE_TEST_SUITE_P(Valid, ParseTurkishNumberTest,
                         ::testing::Values(ParseCase{"1.234,56", 1234.56},
                                           ParseCase{"1234,56", 1234.56}, ParseCase{"-12", -12},
                                           ParseCase{"  42 ", 42}, ParseCase{"+3,5", 3.5},
                                           ParseCase{",5", 0.5}, ParseCase{"12,", 12},
                                           ParseCase{"1.234.567", 1234567},
                                           ParseCase{"-1.000,25", -1000.25}, ParseCase{"0", 0}));

TEST(ParseTurkishNumber, RejectsWhatIsNotANumber) {
    // Rejected texts include a '.' not followed by a full three-digit group ("1.5", "1.2345",
    // ".234"), a second comma, a space inside the number, exponent and hex forms, and non-ASCII
    // digits.
    for (const char* text : {"", "   ", "abc", "12a", "1.5", "1.2345", "12.34,5", "1..234", ".234",
                             "1,2,3", "-", ",", "--1", "1 234", "1e5", "0x10", "١٢"}) {
        bool ok = true;
        // A rejected text returns 0 and clears the flag, which starts true so that it must
        // actually be set to false.
        EXPECT_EQ(parseTurkishNumber(QString::fromUtf8(text), &ok), 0.0) << text;
        EXPECT_FALSE(ok) << text;
    }
    EXPECT_EQ(parseTurkishNumber("x"), 0.0); // the flag is optional
}

TEST(ParseTurkishNumber, ReadsBackWhatTheFormatsWrite) {
    for (const double v : {0.0, 0.5, -1.25, 1234.5, -9876543.21}) {
        bool ok = false;
        // Each value has at most two decimals, so formatMoney's two-place rounding loses nothing
        // and reading the text back gives the same double.
        EXPECT_DOUBLE_EQ(parseTurkishNumber(formatMoney(v), &ok), v) << v;
        EXPECT_TRUE(ok);
    }
}

} // namespace
