/*
 * Pins the text that GetMoneyShortVariant gives for amounts, from plain numbers to figures with a
 * shortened name, and the name table behind it. Two parameterised suites cover the double and the
 * int overload separately, because they treat surplus decimals differently: the first cuts them,
 * the second rounds.
 */
#include "modules/utils/GameStrings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using Modules::Core::Modules::Scripts::Utils::GameStrings;

struct MoneyCase {
    const char* name;
    double value;
    // Applies to amounts shown plainly, such as those below a thousand and negatives. Shortened
    // figures ignore it: with "0", 1000 still reads "1.00 k".
    const char* format;
    // The decimal separator expected in the text, in plain and shortened figures alike.
    char separator;
    const char* text;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type. Failures then show the case's name instead of its raw bytes.
void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.name; }

class MoneyShortVariant : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyShortVariant, Text) {
    const MoneyCase& c = GetParam();
    EXPECT_EQ(GameStrings::GetMoneyShortVariant(c.value, c.format, c.separator), c.text) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    GameStrings, MoneyShortVariant,
    ::testing::Values(
        MoneyCase{"Zero", 0.0, "0", '.', "0"},
        MoneyCase{"BelowAThousand", 999.0, "0", '.', "999"},
        MoneyCase{"TheCallersFormatRounds", 999.99, "0", '.', "1000"},
        MoneyCase{"OneThousand", 1000.0, "0", '.', "1.00 k"},
        MoneyCase{"TwoDecimals", 1234.0, "0", '.', "1.23 k"},
        MoneyCase{"CutNotRounded", 1999.99, "0", '.', "1.99 k"},
        MoneyCase{"ADecimalAmountIsNotCutBelowItself", 1150.0, "0", '.', "1.15 k"},
        MoneyCase{"ThreeDigitsWithTheSeparator", 12345.0, "0", '.', "12.3 k"},
        MoneyCase{"NoSeparatorLeftAtTheEnd", 123456.0, "0", '.', "123 k"},
        MoneyCase{"StillThousands", 999999.0, "0", '.', "999 k"},
        MoneyCase{"SinglePrecisionDecidesTheBoundary", 999999.9, "0", '.', "0.99 m"},
        MoneyCase{"Millions", 1234567.0, "0", '.', "1.23 m"},
        MoneyCase{"Billions", 1e9, "0", '.', "1.00 bil"},
        MoneyCase{"Trillions", 2.5e12, "0", '.', "2.50 tri"},
        MoneyCase{"NamesKeepTheirCase", 1e45, "0", '.', "1.00 Qua"},
        MoneyCase{"TheLastName", 1e303, "0", '.', "1.00 cen"},
        MoneyCase{"PastTheTableStaysOnTheLastName", 1.5e306, "0", '.', "1500 cen"},
        MoneyCase{"TheLargestDouble", std::numeric_limits<double>::max(), "0", '.', "1797 cen"},
        MoneyCase{"NegativesArePlain", -5000.0, "0", '.', "-5000"},
        MoneyCase{"NaNIsPlain", std::numeric_limits<double>::quiet_NaN(), "0", '.', "NaN"},
        MoneyCase{"InfinityIsPlain", std::numeric_limits<double>::infinity(), "0", '.', "Infinity"},
        MoneyCase{"NegativeInfinityIsPlain", -std::numeric_limits<double>::infinity(), "0", '.', "-Infinity"},
        MoneyCase{"PlainInTheCallersFormat", 12.5, "0.00", '.', "12.50"},
        MoneyCase{"CommaCulture", 1500.0, "0", ',', "1,50 k"},
        MoneyCase{"CommaCulturePlain", 12.5, "0.00", ',', "12,50"},
        MoneyCase{"CommaCultureThreeDigits", 123456.0, "0", ',', "123 k"}),
    [](const auto& info) { return std::string(info.param.name); });

struct IntMoneyCase {
    const char* name;
    // Must stay an int, because the argument's type selects the overload under test.
    int value;
    const char* text;
};
void PrintTo(const IntMoneyCase& c, std::ostream* os) { *os << c.name; }

class MoneyShortVariantOfInts : public ::testing::TestWithParam<IntMoneyCase> {};

TEST_P(MoneyShortVariantOfInts, RoundsTheShownFigure) {
    const IntMoneyCase& c = GetParam();
    EXPECT_EQ(GameStrings::GetMoneyShortVariant(c.value, "0"), c.text);
}

// Here 1999 becomes 2.00 k, where cutting would give 1.99, and the largest int, 2.147 billion,
// becomes 2.15 bil.
INSTANTIATE_TEST_SUITE_P(GameStrings, MoneyShortVariantOfInts,
                         ::testing::Values(IntMoneyCase{"Zero", 0, "0"}, IntMoneyCase{"Small", 999, "999"},
                                           IntMoneyCase{"Rounded", 1999, "2.00 k"},
                                           IntMoneyCase{"Thousands", 1234, "1.23 k"},
                                           IntMoneyCase{"Millions", 2500000, "2.50 m"},
                                           IntMoneyCase{"Largest", 2147483647, "2.15 bil"},
                                           IntMoneyCase{"Negative", -7, "-7"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Entry i names 10 to the power 3 * (i + 1), so entry 0 stands for 1e3 and entry 100 for 1e303.
// Inserting or removing a name shifts the later ones to wrong magnitudes.
TEST(GameStrings, TheNameTableHasOneHundredAndOneNames) {
    ASSERT_EQ(GameStrings::NUMBERS_NAMES.size(), 101u);
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[0], "k");
    // Names are not unique: 1e18 and 1e30 share one, so a name cannot be turned back into a
    // magnitude.
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[5], GameStrings::NUMBERS_NAMES[9]);
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[19], "new million");
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[100], "centillion");
}

}  // namespace
