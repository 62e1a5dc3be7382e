/*
 * Checks composite formatting, number-to-text conversion, case-insensitive comparison and the
 * parsing of ints and floats, mostly as tables of input and expected result. Each formatting row
 * goes through FormatImpl with a log capture open, so it checks the text and also whether an error
 * was logged. A bad placeholder is expected to stay in the output as written, with one error. The
 * parsers report failure through their return value and must then leave the output variable alone.
 * The rows share no state, so one can be added or removed without touching the others.
 */
#include "engine/core/Format.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// One row of the formatting tables. Rows that expect an error set logsError; the rest rely on its
// default and so also assert that nothing was logged as an error.
struct FormatCase {
    const char* name;
    std::string format;
    std::vector<FormatArg> args;
    std::string expected;
    bool logsError = false;
};

// Used by GoogleTest to print the parameter when a row fails, in place of a dump of its bytes.
std::ostream& operator<<(std::ostream& os, const FormatCase& c) { return os << c.name << ": " << c.format; }

class FormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTable, ProducesExpectedText) {
    const FormatCase& c = GetParam();
    // Must exist before FormatImpl runs, since it counts what is logged during the call.
    log::Capture cap;
    // Calls the untyped core directly with a pointer and a count, so a row can hold any number of
    // arguments, including none.
    EXPECT_EQ(FormatImpl(c.format, c.args.data(), c.args.size()), c.expected);
    if (c.logsError) {
        // Exactly one error for the whole call, and its text must contain the format string so
        // that the faulty one can be found from the log.
        EXPECT_EQ(cap.Count(log::Level::Error), 1u);
        EXPECT_TRUE(cap.Contains(log::Level::Error, c.format));
    } else {
        EXPECT_EQ(cap.Count(log::Level::Error), 0u);
    }
}

// GoogleTest wants these names unique within a suite and made of letters, digits and underscores
// only, which is why the rows have a name apart from their format string.
std::string CaseName(const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; }

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The placeholder grammar: index, optional alignment, optional format. Doubled braces give one
// literal brace, so "{{{0}}}" reads as a brace, the placeholder and a brace. Alignment is applied
// to the finished text: "{0,6:0.0}" turns 3.14159 into "3.1" and then adds three spaces. Positive
// widths pad on the left, negative ones on the right, and longer text is never cut. Width counts
// code points and not bytes, so the two-byte character in a width of 4 gets three spaces.
INSTANTIATE_TEST_SUITE_P(
    Composite, FormatTable,
    ::testing::Values(
        FormatCase{"Plain", "{0}", {5}, "5"},
        FormatCase{"Prefix", "x{0}", {2}, "x2"},
        FormatCase{"Suffix", "{0}st!", {1}, "1st!"},
        FormatCase{"Reordered", "{1} {0}", {"a", "b"}, "b a"},
        FormatCase{"Repeated", "{0}{0}", {7}, "77"},
        FormatCase{"Sentence", "Error on execute command {0}. Sequence command failed.", {"Foo"},
                   "Error on execute command Foo. Sequence command failed."},
        FormatCase{"EscapedBracesAround", "{{{0}}}", {3}, "{3}"},
        FormatCase{"EscapedBracesOnly", "{{0}}", {}, "{0}"},
        FormatCase{"NoPlaceholders", "plain text", {}, "plain text"},
        FormatCase{"AlignRight", "{0,5}", {42}, "   42"},
        FormatCase{"AlignLeft", "{0,-5}|", {42}, "42   |"},
        FormatCase{"AlignWithFormat", "{0,6:0.0}", {3.14159}, "   3.1"},
        FormatCase{"AlignSpaces", "{0 , 3}", {"ab"}, " ab"},
        FormatCase{"AlignNarrowerThanText", "{0,2}", {"abcd"}, "abcd"},
        FormatCase{"AlignCountsCodePoints", "{0,4}", {"\xC3\xA9"}, "   \xC3\xA9"},
        FormatCase{"TimeOfDay", "{0:00}:{1:00}:{2:00}", {1, 5, 30}, "01:05:30"}),
    CaseName);

// Digit patterns. '0' forces a digit and '#' shows one only if needed, so 0 with "#" gives
// nothing. Halves round away from zero, working on the decimal text: 2.675 is stored slightly
// lower, but its shortest text is "2.675" and gives 2.68. A value that rounds to zero loses its
// minus sign. Grouping comes after rounding, so 999.5 becomes 1000 and then "1,000". The sign
// stands outside the zero padding, as in "-005". The last row has a magnitude that does not fit in
// a signed 64-bit integer, so plain negation would overflow.
INSTANTIATE_TEST_SUITE_P(
    Custom, FormatTable,
    ::testing::Values(
        FormatCase{"TwoDecimals", "{0:0.00}", {3.14159}, "3.14"},
        FormatCase{"RoundedPercentText", "{0:0}%", {42.6}, "43%"},
        FormatCase{"FloatTwoDecimals", "{0:0.00}M", {1.2345f}, "1.23M"},
        FormatCase{"PadsDecimals", "{0:0.00} CpS", {12.5}, "12.50 CpS"},
        FormatCase{"IntWithDecimals", "{0:0.000}", {5}, "5.000"},
        FormatCase{"HalfAwayFromZero", "{0:0}", {2.5}, "3"},
        FormatCase{"HalfAwayFromZeroNegative", "{0:0}", {-2.5}, "-3"},
        FormatCase{"HalfRoundsUpToOne", "{0:0}", {0.5}, "1"},
        FormatCase{"BelowHalf", "{0:0}", {0.49}, "0"},
        FormatCase{"HalfOfTenths", "{0:0.0}", {2.25}, "2.3"},
        // Rounded from the shortest decimal text: the binary values lie just below the halves.
        FormatCase{"ShortestTextFloat", "{0:0.00}", {0.125f}, "0.13"},
        FormatCase{"ShortestTextDouble", "{0:0.00}", {2.675}, "2.68"},
        FormatCase{"ShortestTextDouble2", "{0:0.00}", {1.005}, "1.01"},
        FormatCase{"CarryThroughNines", "{0:0.00}", {9.999}, "10.00"},
        FormatCase{"NegativeRoundsToZero", "{0:0.00}", {-0.004}, "0.00"},
        FormatCase{"NegativeRoundsToZeroInt", "{0:0}", {-0.4}, "0"},
        FormatCase{"TinyValue", "{0:0.00}", {1.2345e-10}, "0.00"},
        FormatCase{"LargeValue", "{0:0.0}", {1e20}, "100000000000000000000.0"},
        FormatCase{"ZeroPadded", "{0:00}", {5}, "05"},
        FormatCase{"ZeroPaddedNegative", "{0:000}", {-5}, "-005"},
        FormatCase{"OptionalDecimals", "{0:#.##}", {1.0}, "1"},
        FormatCase{"OptionalLeadingDigit", "{0:#.##}", {0.5}, ".5"},
        FormatCase{"OptionalMixed", "{0:0.0#}", {2.0}, "2.0"},
        FormatCase{"OptionalMixedUsed", "{0:0.0#}", {2.125}, "2.13"},
        FormatCase{"HashOfZeroIsEmpty", "[{0:#}]", {0}, "[]"},
        FormatCase{"GroupingShort", "{0:#,0}", {1234567}, "1,234,567"},
        FormatCase{"GroupingWithDecimals", "{0:#,##0.00}", {1234.5}, "1,234.50"},
        FormatCase{"GroupingNegative", "{0:#,##0}", {-1234567.8}, "-1,234,568"},
        FormatCase{"GroupingUnderThousand", "{0:#,##0}", {999}, "999"},
        FormatCase{"GroupingRoundsIntoThousand", "{0:#,##0}", {999.5}, "1,000"},
        FormatCase{"PercentPattern", "{0:0%}", {0.25}, "25%"},
        FormatCase{"PercentPatternDecimals", "{0:0.0%}", {0.1234}, "12.3%"},
        FormatCase{"PercentScalesInDecimal", "{0:0%}", {0.29}, "29%"},
        FormatCase{"LiteralsCopied", "{0:[0]}", {5}, "[5]"},
        FormatCase{"IntMaxMagnitude", "{0:0}", {std::int64_t(INT64_MIN)}, "-9223372036854775808"}),
    CaseName);

// One letter with an optional precision. N, F and P default to two decimals; D pads the digits
// without counting the sign, so -42 with D5 is "-00042". Without a format the shortest text that
// reads back is used, turning scientific below 0.0001 and, for doubles, from 1e15. For floats the
// upper limit is 1e7 unless the number needs more digits: 1e7f gives "1E+07" but 12345678.0f stays
// plain. A precision sets its own limit: G3 writes 1234.5678 as "1.23E+03". Exponents have at
// least two digits, and NaN and the infinities ignore the format.
INSTANTIATE_TEST_SUITE_P(
    Standard, FormatTable,
    ::testing::Values(
        FormatCase{"N0", "{0:N0}", {1234567}, "1,234,567"},
        FormatCase{"NDefault", "{0:N}", {1234.5}, "1,234.50"},
        FormatCase{"N2NegativeZero", "{0:N2}", {-0.001}, "0.00"},
        FormatCase{"FDefault", "{0:F}", {2}, "2.00"},
        FormatCase{"F1", "{0:F1}", {2.25}, "2.3"},
        FormatCase{"F0", "{0:F0}", {2.5}, "3"},
        FormatCase{"FLowerCase", "{0:f3}", {1.0005}, "1.001"},
        FormatCase{"FNoGrouping", "{0:F0}", {1234567}, "1234567"},
        FormatCase{"D3", "{0:D3}", {7}, "007"},
        FormatCase{"DNegative", "{0:D}", {-42}, "-42"},
        FormatCase{"D5Negative", "{0:D5}", {-42}, "-00042"},
        FormatCase{"DWiderThanPadding", "{0:D2}", {12345}, "12345"},
        FormatCase{"DZero", "{0:D}", {0}, "0"},
        FormatCase{"DUnsigned", "{0:D}", {std::uint64_t(UINT64_MAX)}, "18446744073709551615"},
        FormatCase{"PDefault", "{0:P}", {0.25}, "25.00 %"},
        FormatCase{"P0", "{0:P0}", {0.5}, "50 %"},
        FormatCase{"P1Negative", "{0:P1}", {-0.1234}, "-12.3 %"},
        FormatCase{"PGrouped", "{0:P0}", {12345.0}, "1,234,500 %"},
        FormatCase{"GShortestDouble", "{0}", {0.1}, "0.1"},
        FormatCase{"GShortestFloat", "{0}", {0.1f}, "0.1"},
        FormatCase{"GThirdDouble", "{0}", {1.0 / 3.0}, "0.3333333333333333"},
        FormatCase{"GThirdFloat", "{0}", {1.0f / 3.0f}, "0.33333334"},
        FormatCase{"GWholeDouble", "{0}", {-60.0}, "-60"},
        FormatCase{"GNegativeZero", "{0}", {-0.0}, "0"},
        FormatCase{"GFifteenDigits", "{0}", {123456789012345.0}, "123456789012345"},
        FormatCase{"GLargeScientific", "{0}", {1e15}, "1E+15"},
        FormatCase{"GHugeScientific", "{0:G}", {1.5e300}, "1.5E+300"},
        FormatCase{"GSmallPlain", "{0}", {0.0001}, "0.0001"},
        FormatCase{"GSmallScientific", "{0}", {1e-5}, "1E-05"},
        FormatCase{"GLowerCaseExponent", "{0:g}", {1e-7}, "1e-07"},
        FormatCase{"GFloatSevenDigits", "{0}", {1234567.0f}, "1234567"},
        FormatCase{"GFloatEightDigits", "{0}", {12345678.0f}, "12345678"},
        FormatCase{"GFloatScientific", "{0}", {1e7f}, "1E+07"},
        FormatCase{"GPrecisionScientific", "{0:G3}", {1234.5678}, "1.23E+03"},
        FormatCase{"GPrecisionPlain", "{0:G3}", {12.345}, "12.3"},
        FormatCase{"GIntegerLarge", "{0:G}", {std::int64_t(1000000000000000000)}, "1000000000000000000"},
        FormatCase{"GNegativeInt", "{0}", {-7}, "-7"},
        FormatCase{"NaN", "{0:0.00}", {kNaN}, "NaN"},
        FormatCase{"Infinity", "{0:N2}", {kInf}, "Infinity"},
        FormatCase{"NegativeInfinity", "{0}", {-kInf}, "-Infinity"}),
    CaseName);

// Strings and bools skip the number format without an error, even for formats that are valid only
// for integers. Alignment still applies: "True" in a width of 6 gets two spaces in front.
INSTANTIATE_TEST_SUITE_P(
    NonNumbers, FormatTable,
    ::testing::Values(FormatCase{"StringIgnoresFormat", "{0:0.00}", {"abc"}, "abc"},
                      FormatCase{"StringIgnoresStandardFormat", "{0:D2}", {std::string("xyz")}, "xyz"},
                      FormatCase{"BoolTrue", "{0}", {true}, "True"},
                      FormatCase{"BoolIgnoresFormat", "{0:D2}", {false}, "False"},
                      FormatCase{"BoolAligned", "{0,6}", {true}, "  True"}),
    CaseName);

// A failing placeholder is copied to the output as written while the text and placeholders before
// it are still processed, as in "5 and {1}". In "{0{1}" the inner "{1}" would be valid by itself
// with two arguments, but the whole text is kept and only one error is logged. The last two rows
// are well formed and fail on the format itself: D needs an integer, so 1.5 is refused, and X is
// not supported.
INSTANTIATE_TEST_SUITE_P(
    Errors, FormatTable,
    ::testing::Values(FormatCase{"IndexOutOfRange", "{1}", {5}, "{1}", true},
                      FormatCase{"SecondIndexOutOfRange", "{0} and {1}", {5}, "5 and {1}", true},
                      FormatCase{"Unterminated", "a{0", {5}, "a{0", true},
                      FormatCase{"NotAnIndex", "{x}", {5}, "{x}", true},
                      FormatCase{"Empty", "{}", {5}, "{}", true},
                      FormatCase{"LeadingSpace", "{ 0}", {5}, "{ 0}", true},
                      FormatCase{"MissingAlignment", "{0,}", {5}, "{0,}", true},
                      FormatCase{"NestedOpen", "{0{1}", {5, 6}, "{0{1}", true},
                      FormatCase{"LoneClose", "a}b", {}, "a}b", true},
                      FormatCase{"IntegerFormatOnReal", "{0:D2}", {1.5}, "{0:D2}", true},
                      FormatCase{"UnsupportedStandard", "<{0:X}>", {5}, "<{0:X}>", true}),
    CaseName);

// Goes through the variadic front end instead of FormatImpl, to show that each of these C++ types
// converts to an argument. The bool must come out as "True" and not be taken for the integer 1.
TEST(Format, TemplateAcceptsEveryArgumentType) {
    const std::string s = "str";
    const std::string_view sv = "view";
    EXPECT_EQ(Format("{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}", 1, -2L, 3u, 1.5f, 2.25, "lit", s, sv, true),
              "1|-2|3|1.5|2.25|lit|str|view|True");
    EXPECT_EQ(Format("{0:0.00}M", 1.2345f), "1.23M");
    EXPECT_EQ(Format("{1} {0}", "a", "b"), "b a");
    // With no arguments the call must still compile and return the text.
    EXPECT_EQ(Format("no arguments"), "no arguments");
}

TEST(Format, ToStringIsShortestRoundTrip) {
    EXPECT_EQ(ToString(0.1), "0.1");
    // The float has to be converted as a float. Widened to double first, 0.1f would need many more
    // digits than "0.1" to read back.
    EXPECT_EQ(ToString(0.1f), "0.1");
    EXPECT_EQ(ToString(1.0f / 3.0f), "0.33333334");
    EXPECT_EQ(ToString(2.0), "2");
    EXPECT_EQ(ToString(-1.5e-9), "-1.5E-09");
    // Exact equality on purpose: the text must parse back to the very same double, over large,
    // small and negative values.
    for (double v : {0.1, 1.0 / 7.0, 123.456, 6.02214076e23, -9.87654321e-12}) EXPECT_EQ(std::stod(ToString(v)), v);
}

struct EqualsCase {
    const char* a;
    const char* b;
    bool expected;
};
// The quotes keep an empty string visible in a failure message.
void PrintTo(const EqualsCase& c, std::ostream* os) { *os << '"' << c.a << "\" vs \"" << c.b << '"'; }

class FormatEqualsIgnoreCase : public ::testing::TestWithParam<EqualsCase> {};

TEST_P(FormatEqualsIgnoreCase, ComparesAsciiLetters) {
    EXPECT_EQ(EqualsIgnoreCase(GetParam().a, GetParam().b), GetParam().expected);
}

// Only ASCII letters fold. '[' and '{' differ by 0x20, just as 'A' and 'a' do, so a comparison
// that merely ignored that bit would call them equal. The last row does the same with the second
// byte of a two-byte character: 0xA9 and 0x89 must stay different.
INSTANTIATE_TEST_SUITE_P(Cases, FormatEqualsIgnoreCase,
                         ::testing::Values(EqualsCase{"abc", "ABC", true}, EqualsCase{"MiXeD1", "mixed1", true},
                                           EqualsCase{"", "", true}, EqualsCase{"abc", "abd", false},
                                           EqualsCase{"a", "", false}, EqualsCase{"[", "{", false},
                                           EqualsCase{"\xC3\xA9", "\xC3\x89", false}));

// In rows with ok set to false the value is not looked at.
struct ParseIntCase {
    const char* text;
    bool ok;
    int value;
};
void PrintTo(const ParseIntCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class FormatParseInt : public ::testing::TestWithParam<ParseIntCase> {};

TEST_P(FormatParseInt, ReadsDecimalInt32) {
    // A sentinel that no row expects as a result, so the last check can tell that a failed parse
    // left the variable untouched.
    int out = -123;
    EXPECT_EQ(ParseInt(GetParam().text, out), GetParam().ok);
    EXPECT_EQ(out, GetParam().ok ? GetParam().value : -123);
}

// White space around the number is skipped, but not inside it, and at most one sign is taken. The
// whole text must be used up, so "12a" and "1.0" fail. Values just outside the int range fail
// instead of being clamped. The minimum is written as -2147483647 - 1 because 2147483648 does not
// fit in an int literal.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatParseInt,
    ::testing::Values(ParseIntCase{"42", true, 42}, ParseIntCase{" -17 ", true, -17}, ParseIntCase{"+5", true, 5},
                      ParseIntCase{"\t7\r\n", true, 7}, ParseIntCase{"007", true, 7},
                      ParseIntCase{"2147483647", true, 2147483647},
                      ParseIntCase{"-2147483648", true, -2147483647 - 1}, ParseIntCase{"2147483648", false, 0},
                      ParseIntCase{"-2147483649", false, 0}, ParseIntCase{"99999999999999999999999", false, 0},
                      ParseIntCase{"", false, 0}, ParseIntCase{"   ", false, 0}, ParseIntCase{"-", false, 0},
                      ParseIntCase{"12a", false, 0}, ParseIntCase{"1 2", false, 0}, ParseIntCase{"+-1", false, 0},
                      ParseIntCase{"0x10", false, 0}, ParseIntCase{"1.0", false, 0}));

struct ParseFloatCase {
    const char* text;
    bool ok;
    float value;
};
void PrintTo(const ParseFloatCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class FormatParseFloat : public ::testing::TestWithParam<ParseFloatCase> {};

// Compares exactly and not within a tolerance, so the parser must give the same float the compiler
// makes from the literal.
TEST_P(FormatParseFloat, ReadsInvariantFloat) {
    const ParseFloatCase& c = GetParam();
    float out = -123.0f;
    EXPECT_EQ(ParseFloat(c.text, out), c.ok);
    // A failed parse must leave the sentinel in place. NaN has its own branch because it is
    // unequal even to itself, so EXPECT_EQ could not pass.
    if (!c.ok) EXPECT_EQ(out, -123.0f);
    else if (std::isnan(c.value)) EXPECT_TRUE(std::isnan(out));
    else EXPECT_EQ(out, c.value);
}

// The float infinity, kept apart from the double one used for the format rows.
constexpr float kFloatInf = std::numeric_limits<float>::infinity();

// Unlike ParseInt, a number out of range is a success here: 1e39 is above the largest float and
// becomes infinity, 1e-50 becomes 0, while 1e-40 is kept as a denormal. The words "NaN" and
// "Infinity" are read, but the short "inf" is not. Digits may be missing on one side of the point
// but not on both. A comma, a hex prefix, an 'f' suffix or an exponent without digits makes the
// text fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatParseFloat,
    ::testing::Values(ParseFloatCase{"3.5", true, 3.5f}, ParseFloatCase{" -2.25 ", true, -2.25f},
                      ParseFloatCase{"+1e3", true, 1000.0f}, ParseFloatCase{"1E-2", true, 0.01f},
                      ParseFloatCase{".5", true, 0.5f}, ParseFloatCase{"5.", true, 5.0f},
                      ParseFloatCase{"0.1", true, 0.1f}, ParseFloatCase{"NaN", true, std::nanf("")},
                      ParseFloatCase{"Infinity", true, kFloatInf}, ParseFloatCase{"-Infinity", true, -kFloatInf},
                      ParseFloatCase{"1e39", true, kFloatInf}, ParseFloatCase{"-1e39", true, -kFloatInf},
                      ParseFloatCase{"1e400", true, kFloatInf}, ParseFloatCase{"1e-50", true, 0.0f},
                      ParseFloatCase{"1e-40", true, 1e-40f},
                      ParseFloatCase{"0.000001e-400", true, 0.0f}, ParseFloatCase{"", false, 0.0f},
                      ParseFloatCase{"abc", false, 0.0f}, ParseFloatCase{"inf", false, 0.0f},
                      ParseFloatCase{"1,5", false, 0.0f}, ParseFloatCase{"1e", false, 0.0f},
                      ParseFloatCase{"0x1p3", false, 0.0f}, ParseFloatCase{"1.5f", false, 0.0f},
                      ParseFloatCase{"--1", false, 0.0f}, ParseFloatCase{".", false, 0.0f}));

}  // namespace
}  // namespace engine
