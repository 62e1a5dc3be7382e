/*
 * Checks the saved text forms of time spans and date-times, and the arithmetic on them. Both types
 * rest on a 64-bit tick count; a date-time adds a kind and an offset in minutes. The round-trip
 * tables write a value, compare the exact text and parse it back, so one text pins both
 * directions, while separate tables list looser or broken texts for the parsers alone. Results
 * that would leave the range are held at its ends instead of wrapping round.
 */
#include "framework/storage/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "framework/storage/TimeSpan.h"

namespace {

using framework::DateTime;
using framework::DateTimeKind;
using framework::TimeSpan;

// ---- Time spans ----

struct SpanCase {
    // Also used as the suffix of the generated test's name, so it may hold only letters, digits
    // and underscores.
    const char* name;
    std::int64_t ticks;
    const char* text;
};
std::ostream& operator<<(std::ostream& os, const SpanCase& c) { return os << c.name; }

class TimeSpanText : public ::testing::TestWithParam<SpanCase> {};

// The text has to be the exact form ToString writes; spellings that are only readable belong in
// the parse table below.
TEST_P(TimeSpanText, WritesTheSavedFormAndReadsItBack) {
    const SpanCase& c = GetParam();
    EXPECT_EQ(TimeSpan(c.ticks).ToString(), c.text);
    const std::optional<TimeSpan> parsed = TimeSpan::Parse(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->Ticks(), c.ticks);
}

constexpr std::int64_t kSecond = TimeSpan::kTicksPerSecond;
constexpr std::int64_t kDay = TimeSpan::kTicksPerDay;

// 3723 seconds are 3600 + 2 * 60 + 3, hence 01:02:03. Days appear only when there are some, and a
// fraction always has seven digits, one per decimal place of a tick. The smallest value ends in
// 808 where the largest ends in 807: its magnitude does not fit a positive 64-bit number, so
// reading it as positive first and negating afterwards would overflow.
INSTANTIATE_TEST_SUITE_P(
    Forms, TimeSpanText,
    ::testing::Values(SpanCase{"Zero", 0, "00:00:00"}, SpanCase{"Seconds", 5 * kSecond, "00:00:05"},
                      SpanCase{"HoursMinutesSeconds", 3723 * kSecond, "01:02:03"},
                      SpanCase{"DaysComeFirstWithAPoint", kDay + 3723 * kSecond, "1.01:02:03"},
                      SpanCase{"FractionHasSevenDigits", kSecond + kSecond / 2, "00:00:01.5000000"},
                      SpanCase{"OneTick", 1, "00:00:00.0000001"},
                      SpanCase{"NegativeHasAMinusSign", -(kSecond + kSecond / 2), "-00:00:01.5000000"},
                      SpanCase{"NegativeDays", -(2 * kDay + 60 * kSecond), "-2.00:01:00"},
                      SpanCase{"Largest", std::numeric_limits<std::int64_t>::max(), "10675199.02:48:05.4775807"},
                      SpanCase{"Smallest", std::numeric_limits<std::int64_t>::min(), "-10675199.02:48:05.4775808"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SpanParseCase {
    const char* text;
    std::optional<std::int64_t> ticks;  // nullopt: refused
};
std::ostream& operator<<(std::ostream& os, const SpanParseCase& c) { return os << '"' << c.text << '"'; }

class TimeSpanParse : public ::testing::TestWithParam<SpanParseCase> {};

TEST_P(TimeSpanParse, AcceptsLooserFormsAndRefusesGarbage) {
    const SpanParseCase& c = GetParam();
    const std::optional<TimeSpan> parsed = TimeSpan::Parse(c.text);
    // Asserted before the values are compared, so the expected ticks are read only when they
    // exist.
    ASSERT_EQ(parsed.has_value(), c.ticks.has_value());
    if (parsed) {
        EXPECT_EQ(parsed->Ticks(), *c.ticks);
    }
}

// A lone number means days and two parts mean hours and minutes, so "3" is three days and "12:30"
// is half past twelve. Short fractions are filled up, .5 being half a second, but more than seven
// digits are refused. Hours stop at 23 and minutes and seconds at 59, and 10675200 days is just
// past the largest span.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeSpanParse,
    ::testing::Values(SpanParseCase{" 1:2:3 ", 3723 * kSecond}, SpanParseCase{"12:30", (12 * 3600 + 30 * 60) * kSecond},
                      SpanParseCase{"3", 3 * kDay}, SpanParseCase{"00:00:00.5", kSecond / 2},
                      SpanParseCase{"00:00:00.12345678", std::nullopt}, SpanParseCase{"24:00:00", std::nullopt},
                      SpanParseCase{"00:60:00", std::nullopt}, SpanParseCase{"00:00:60", std::nullopt},
                      SpanParseCase{"", std::nullopt}, SpanParseCase{"-", std::nullopt},
                      SpanParseCase{"1.", std::nullopt}, SpanParseCase{"1:", std::nullopt},
                      SpanParseCase{"01:02:03x", std::nullopt}, SpanParseCase{"10675200.00:00:00", std::nullopt},
                      SpanParseCase{"abc", std::nullopt}));

TEST(TimeSpan, ComponentsAndArithmetic) {
    // A quarter of a second is exact in binary, so the total of 191167.25 seconds survives the
    // trip through ticks.
    const TimeSpan span = TimeSpan::FromSeconds(2 * 86400 + 5 * 3600 + 6 * 60 + 7.25);
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 5);
    EXPECT_EQ(span.Minutes(), 6);
    EXPECT_EQ(span.Seconds(), 7);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 2 * 86400 + 5 * 3600 + 6 * 60 + 7.25);
    EXPECT_EQ((span - span).Ticks(), 0);
    EXPECT_EQ((TimeSpan::FromMinutes(1) + TimeSpan::FromSeconds(30)).ToString(), "00:01:30");
    // Sums saturate instead of wrapping round.
    const TimeSpan largest(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(largest + TimeSpan(1), largest);
    // The negated minimum would be one more than the maximum, so it too stops at the maximum.
    EXPECT_EQ(-TimeSpan(std::numeric_limits<std::int64_t>::min()), largest);
    // Not a number has no place on the tick scale and becomes the zero span.
    EXPECT_EQ(TimeSpan::FromSeconds(std::numeric_limits<double>::quiet_NaN()), TimeSpan());
}

// ---- Date-times ----

struct DateCase {
    const char* name;
    DateTime value;
    const char* text;
};
std::ostream& operator<<(std::ostream& os, const DateCase& c) { return os << c.name; }

// Builds a date-time from parts known to be valid; value() throws if FromParts refuses them. The
// fraction counts ticks, so 5000000 is half a second, and the offset is in minutes.
DateTime Make(int y, int mo, int d, int h, int mi, int s, int fraction, DateTimeKind kind = DateTimeKind::Unspecified,
              int offset = 0) {
    return DateTime::FromParts(y, mo, d, h, mi, s, fraction, kind, offset).value();
}

class DateTimeText : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateTimeText, WritesTheRoundTripFormAndReadsItBack) {
    const DateCase& c = GetParam();
    EXPECT_EQ(c.value.ToString(), c.text);
    const std::optional<DateTime> parsed = DateTime::Parse(c.text);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->Ticks(), c.value.Ticks());
    // The kind is recovered from the end of the text: nothing for unspecified, Z for UTC, and a
    // signed offset for local.
    EXPECT_EQ(parsed->Kind(), c.value.Kind());
    EXPECT_EQ(parsed->OffsetMinutes(), c.value.OffsetMinutes());
}

// An offset of 180 minutes is written +03:00 and -570 is written -09:30. A local time at offset
// zero ends in +00:00 and not in Z, or it would come back as UTC. The fraction is left out when it
// is zero and otherwise keeps all seven digits. The first and last cases are the two ends of the
// calendar.
INSTANTIATE_TEST_SUITE_P(
    Forms, DateTimeText,
    ::testing::Values(
        DateCase{"ZeroValue", DateTime(), "0001-01-01T00:00:00"},
        DateCase{"NoFractionWhenZero", Make(2024, 3, 5, 14, 30, 0, 0), "2024-03-05T14:30:00"},
        DateCase{"SevenDigitFraction", Make(2024, 3, 5, 14, 30, 0, 1234567), "2024-03-05T14:30:00.1234567"},
        DateCase{"FractionKeepsTrailingZeros", Make(2024, 3, 5, 14, 30, 0, 5000000), "2024-03-05T14:30:00.5000000"},
        DateCase{"LocalCarriesItsOffset", Make(2024, 3, 5, 14, 30, 0, 1234567, DateTimeKind::Local, 180),
                 "2024-03-05T14:30:00.1234567+03:00"},
        DateCase{"NegativeOffset", Make(1999, 12, 31, 23, 59, 59, 0, DateTimeKind::Local, -(9 * 60 + 30)),
                 "1999-12-31T23:59:59-09:30"},
        DateCase{"LocalAtZeroOffset", Make(2020, 1, 1, 0, 0, 0, 0, DateTimeKind::Local, 0), "2020-01-01T00:00:00+00:00"},
        DateCase{"UtcEndsInZ", Make(2024, 2, 29, 8, 0, 0, 0, DateTimeKind::Utc), "2024-02-29T08:00:00Z"},
        DateCase{"LastTick", DateTime(DateTime::kMaxTicks), "9999-12-31T23:59:59.9999999"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DateParseCase {
    const char* text;
    bool accepted;
};
std::ostream& operator<<(std::ostream& os, const DateParseCase& c) { return os << '"' << c.text << '"'; }

class DateTimeParse : public ::testing::TestWithParam<DateParseCase> {};

TEST_P(DateTimeParse, RefusesWhatIsNotADate) {
    EXPECT_EQ(DateTime::Parse(GetParam().text).has_value(), GetParam().accepted);
}

// A date may stand alone or have a time without seconds. 2023 is no leap year, so 29 February is
// refused; months run from 1 to 12, and hour 24 is refused. An offset needs its minutes, and
// +15:00 is too large. Unlike a time span, a fraction of more than seven digits is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeParse,
    ::testing::Values(DateParseCase{"2024-03-05", true}, DateParseCase{"2024-03-05T14:30", true},
                      DateParseCase{" 2024-03-05T14:30:00.1Z ", true}, DateParseCase{"2024-03-05T14:30:00.123456789", true},
                      DateParseCase{"2023-02-29T00:00:00", false}, DateParseCase{"2024-13-01T00:00:00", false},
                      DateParseCase{"2024-00-10T00:00:00", false}, DateParseCase{"2024-01-01T24:00:00", false},
                      DateParseCase{"2024-01-01T00:00:00+15:00", false}, DateParseCase{"2024-01-01T00:00:00+03", false},
                      DateParseCase{"2024-01-01T00:00:00.", false}, DateParseCase{"0000-01-01T00:00:00", false},
                      DateParseCase{"24-01-01", false}, DateParseCase{"2024-01-01x", false}, DateParseCase{"", false}));

TEST(DateTime, LongerFractionsKeepTheirFirstSevenDigits) {
    // The extra digits are cut off, not rounded: the next digit is an 8, and rounding would give
    // 1234568.
    EXPECT_EQ(DateTime::Parse("2024-03-05T14:30:00.123456789")->FractionTicks(), 1234567);
    // A short fraction is filled up with zeros on the right, so .5 is 5000000 ticks and not 5.
    EXPECT_EQ(DateTime::Parse("2024-03-05T14:30:00.5")->FractionTicks(), 5000000);
}

TEST(DateTime, PartsComeBackFromTicks) {
    // A leap day with different values in its parts, so mixed-up fields or a wrong month length
    // would show.
    const DateTime value = Make(2024, 2, 29, 23, 58, 57, 42);
    EXPECT_EQ(value.Year(), 2024);
    EXPECT_EQ(value.Month(), 2);
    EXPECT_EQ(value.Day(), 29);
    EXPECT_EQ(value.Hour(), 23);
    EXPECT_EQ(value.Minute(), 58);
    EXPECT_EQ(value.Second(), 57);
    EXPECT_EQ(value.FractionTicks(), 42);
}

TEST(DateTime, ArithmeticWithSpans) {
    const DateTime start = Make(2024, 12, 31, 23, 0, 0, 0, DateTimeKind::Local, 120);
    // Two hours from 23:00 carry over into the next day, month and year at once, while the offset
    // of 120 minutes stays with the result.
    const DateTime later = start + TimeSpan::FromHours(2);
    EXPECT_EQ(later.ToString(), "2025-01-01T01:00:00+02:00");
    EXPECT_EQ((later - start).ToString(), "02:00:00");
    EXPECT_LT(start, later);
    // Clamped at the ends of the calendar rather than wrapping round.
    EXPECT_EQ((DateTime() - TimeSpan::FromDays(1)).Ticks(), 0);
    // The last tick is the upper end, so adding a day leaves the value where it was.
    EXPECT_EQ((DateTime(DateTime::kMaxTicks) + TimeSpan::FromDays(1)).Ticks(), DateTime::kMaxTicks);
}

TEST(DateTime, NowIsLocalAndAgreesWithUtc) {
    const DateTime utc = DateTime::UtcNow();
    // Read after the UTC time, so the drift is normally a tiny positive span.
    const DateTime local = DateTime::Now();
    EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // The local reading minus its offset is the UTC reading, give or take the time between the two calls.
    const TimeSpan drift = (local - TimeSpan::FromMinutes(local.OffsetMinutes())) - utc;
    // The minute of slack allows for a slow machine yet is far smaller than an offset error: at
    // 120 minutes, an offset with the wrong sign would show as four hours.
    EXPECT_LT(drift, TimeSpan::FromSeconds(60));
    EXPECT_GT(drift, TimeSpan::FromSeconds(-60));
}

}  // namespace
