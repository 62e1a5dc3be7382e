/*
 * Checks the text helpers for short numbers, range replacement, removal of prefixes and suffixes,
 * and conversion to kebab case. Most of the work is in tables: a case struct holds an input and
 * its expected text, a parameterized test runs the helper on it, and a PrintTo makes failures
 * readable. To cover another input, add a row to the matching table. Tests of ReplaceSubstr also
 * create a TestRuntime, because a range outside the text is logged as an error.
 */
#include "framework/utils/StringUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/testing/TestRuntime.h"

namespace FrameworkTests {
namespace {

using Korvo::Core::Utils::StringComparison;
using Korvo::Core::Utils::StringUtils;

struct NumberCase {
    std::int64_t value;
    const char* text;
};
// GoogleTest looks for PrintTo in the namespace of the printed type, so each case struct here has
// one next to it.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.value; }

class ShortNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ShortNumber, LongAndIntGiveTheSameText) {
    EXPECT_EQ(StringUtils::ToFormatedValue(GetParam().value), GetParam().text);
    // The int overload is tried only when the value fits. 5000000000 does not, and the cast would
    // change it before the helper saw it.
    if (GetParam().value >= std::numeric_limits<int>::min() && GetParam().value <= std::numeric_limits<int>::max()) {
        EXPECT_EQ(StringUtils::ToFormatedValue(static_cast<int>(GetParam().value)), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, ShortNumber,
                         ::testing::Values(NumberCase{0, "0"}, NumberCase{999, "999"}, NumberCase{1000, "1.00K"},
                                           NumberCase{1500, "1.50K"}, NumberCase{1005, "1.01K"},
                                           NumberCase{999999, "1000.00K"}, NumberCase{1000000, "1.00M"},
                                           NumberCase{2500000, "2.50M"}, NumberCase{123456789, "123.46M"},
                                           NumberCase{5000000000LL, "5000.00M"}, NumberCase{-1, "-1"},
                                           NumberCase{-1500, "-1500"}, NumberCase{-2500000, "-2500000"}));

struct DoubleCase {
    double value;
    const char* text;
};
void PrintTo(const DoubleCase& c, std::ostream* os) { *os << c.value; }

class ShortNumberOfDouble : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(ShortNumberOfDouble, CutsTowardZeroFirst) {
    EXPECT_EQ(StringUtils::ToFormatedValue(GetParam().value), GetParam().text);
}

// The fraction is cut before the unit is applied: 1999.9 becomes 1999, then 1.999, shown as 2.00K.
// 1e300 does not fit in 64 bits and is held at the largest signed value, 9223372036854775807, of
// which the text keeps seven significant digits. NaN gives 0.
INSTANTIATE_TEST_SUITE_P(Values, ShortNumberOfDouble,
                         ::testing::Values(DoubleCase{2.9, "2"}, DoubleCase{-2.9, "-2"}, DoubleCase{999.99, "999"},
                                           DoubleCase{1999.9, "2.00K"}, DoubleCase{1e300, "9223372000000.00M"},
                                           DoubleCase{std::numeric_limits<double>::quiet_NaN(), "0"}));

struct ReplaceCase {
    const char* text;
    int start;
    int end;
    const char* with;
    const char* result;
    bool outside = false;  // the range is outside the text: logged, text unchanged
};
void PrintTo(const ReplaceCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" [" << c.start << ", " << c.end << ")";
}

class ReplaceSubstr : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceSubstr, ReplacesTheHalfOpenRange) {
    engine::TestRuntime rt;
    const ReplaceCase& c = GetParam();
    // The error has to be announced before the call that logs it. Only the part of the message
    // common to all ranges is given, since the numbers differ from case to case.
    if (c.outside) rt.ExpectError("is outside a text of");
    EXPECT_EQ(StringUtils::ReplaceSubstr(c.text, c.start, c.end, c.with), c.result);
}

// The end index is not replaced: [6, 11) covers the five letters of "World". An empty range such
// as [1, 1) inserts before index 1, and an empty replacement over [0, 3) leaves an empty text.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceSubstr,
                         ::testing::Values(ReplaceCase{"Hello World", 6, 11, "There", "Hello There"},
                                           ReplaceCase{"abc", 1, 1, "XY", "aXYbc"},
                                           ReplaceCase{"abc", 0, 3, "", ""},
                                           ReplaceCase{"abc", 2, 9, "X", "abc", true},    // past the end
                                           ReplaceCase{"abc", -1, 1, "X", "abc", true},   // negative
                                           ReplaceCase{"abc", 2, 1, "X", "abc", true}));  // reversed

TEST(StringUtils, ReplaceSubstrOutsideTheTextIsLogged) {
    engine::TestRuntime rt;
    // Here the message is checked in full, with both indexes and the length of the text.
    rt.ExpectError("StringUtils: ReplaceSubstr(2, 9) is outside a text of 3 characters; text unchanged.");
    StringUtils::ReplaceSubstr("abc", 2, 9, "X");
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "StringUtils: ReplaceSubstr(2, 9)"));
}

struct AffixCase {
    const char* text;
    const char* affix;
    StringComparison comparison;
    const char* withoutSuffix;
    const char* withoutPrefix;
};
void PrintTo(const AffixCase& c, std::ostream* os) {
    *os << '"' << c.text << "\" with \"" << c.affix << '"'
        << (c.comparison == StringComparison::OrdinalIgnoreCase ? " ignoring case" : "");
}

class Affixes : public ::testing::TestWithParam<AffixCase> {};

// Both removals run on every row, so a row also shows that an affix at one end is left alone by
// the helper for the other end.
TEST_P(Affixes, RemovesOnlyAMatchingEnd) {
    const AffixCase& c = GetParam();
    EXPECT_EQ(StringUtils::RemoveSuffix(c.text, c.affix, c.comparison), c.withoutSuffix);
    EXPECT_EQ(StringUtils::RemovePrefix(c.text, c.affix, c.comparison), c.withoutPrefix);
}

// Ignoring case affects the match only; what remains keeps its own case, as in "Menupanel" giving
// "Menu". An affix equal to the text leaves nothing, one longer than the text cannot match, and an
// empty one changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Affixes,
    ::testing::Values(AffixCase{"MenuPanel", "Panel", StringComparison::Ordinal, "Menu", "MenuPanel"},
                      AffixCase{"Menupanel", "Panel", StringComparison::Ordinal, "Menupanel", "Menupanel"},
                      AffixCase{"Menupanel", "Panel", StringComparison::OrdinalIgnoreCase, "Menu", "Menupanel"},
                      AffixCase{"PanelMenu", "Panel", StringComparison::Ordinal, "PanelMenu", "Menu"},
                      AffixCase{"panelMenu", "Panel", StringComparison::OrdinalIgnoreCase, "panelMenu", "Menu"},
                      AffixCase{"Panel", "Panel", StringComparison::Ordinal, "", ""},
                      AffixCase{"Pan", "Panel", StringComparison::Ordinal, "Pan", "Pan"},
                      AffixCase{"Menu", "", StringComparison::Ordinal, "Menu", "Menu"}));

// These calls leave out the comparison argument, so they fix the default that callers rely on.
TEST(StringUtils, RemoveSuffixDefaultsToCaseSensitive) {
    EXPECT_EQ(StringUtils::RemoveSuffix("ResultPanel", "Panel"), "Result");
    EXPECT_EQ(StringUtils::RemoveSuffix("Resultpanel", "Panel"), "Resultpanel");
    EXPECT_EQ(StringUtils::RemovePrefix("CustomMenuState", "Custom"), "MenuState");
}

struct KebabCase {
    const char* text;
    const char* kebab;
};
void PrintTo(const KebabCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class PascalToKebab : public ::testing::TestWithParam<KebabCase> {};

// Only the very first character is exempt: leading blanks are trimmed after the hyphens went in, so a
// padded name keeps the hyphen before its first word.
TEST_P(PascalToKebab, HyphenatesWordStarts) { EXPECT_EQ(StringUtils::PascalToKebabCase(GetParam().text), GetParam().kebab); }

// A capital starts a word when it follows a small letter or digit, or when it ends a run of
// capitals and a small letter comes next. In "GetURLForID" that puts hyphens before U, F and I,
// but none inside URL or ID. A digit does not start a word, so "Level2Start" is split only before
// the S, and an existing hyphen is not doubled.
INSTANTIATE_TEST_SUITE_P(Cases, PascalToKebab,
                         ::testing::Values(KebabCase{"PascalCaseText", "pascal-case-text"},
                                           KebabCase{"HTMLParser", "html-parser"},
                                           KebabCase{"camelCase", "camel-case"}, KebabCase{"A", "a"},
                                           KebabCase{"ABC", "abc"}, KebabCase{"GetURLForID", "get-url-for-id"},
                                           KebabCase{"Level2Start", "level2-start"},
                                           KebabCase{"  PaddedName ", "-padded-name"},
                                           KebabCase{"already-kebab", "already-kebab"}, KebabCase{"", ""}));

TEST(StringUtils, ThousandAndMillionConstants) {
    // Both values are whole numbers that a float holds exactly, so plain equality is enough.
    EXPECT_EQ(StringUtils::C_THOUSAND, 1000.0f);
    EXPECT_EQ(StringUtils::C_MILLION, 1000000.0f);
}

}  // namespace
}  // namespace FrameworkTests
