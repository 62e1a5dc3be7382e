/*
 * Converts between tick counts, calendar parts and the saved text form. Calendar dates pass
 * through a day number counted from 1970-01-01, which kDayOfYearOne shifts to the year 1 origin of
 * the ticks. Text is read by Parse, which checks only the layout and leaves the ranges to
 * FromParts. The constructor clamps ticks and offset, so the results of arithmetic and of the
 * clock stay within the supported dates. A local value stores wall-clock ticks, and its offset is
 * carried beside them without being subtracted.
 */
#include "framework/storage/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace framework {

namespace {

constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks since year 1

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month formula free of leap years. For 1970-01-01, y becomes 1969, era 4, yoe 369,
    // doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2;
    // The adjustment makes the division round down for negative years, so yoe stays within 0 to
    // 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months are numbered from March as 0 to February as 11. Adding -3 to an unsigned m wraps
    // round to m - 3, which is why it is done only for m above 2.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// This is -719162; subtracting it from a day number gives days since 0001-01-01.
constexpr std::int64_t kDayOfYearOne = DaysFromCivil(1, 1, 1);

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil. Day 0 becomes 719468, which gives era 4, doe 135080, yoe 369, doy
// 306 and mp 10, hence January 1; the year 1969 is then raised to 1970 because the month is
// January.
constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far, so that dividing by 365 gives the year even on the
    // last day of a leap year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return Civil{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Ticks are never negative, so the division drops the time of day and yields the whole days.
Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / TimeSpan::kTicksPerDay + kDayOfYearOne); }

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1 to 12, since it indexes the table; FromParts checks the month before calling this.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exactly `count` digits at `pos`.
bool Fixed(std::string_view text, std::size_t& pos, int count, int& out) {
    // On failure `pos` may already have moved and `out` may hold part of a number, so the caller
    // has to give up on the text.
    out = 0;
    for (int i = 0; i < count; ++i, ++pos) {
        if (pos >= text.size() || !IsDigit(text[pos])) return false;
        out = out * 10 + (text[pos] - '0');
    }
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind, int offsetMinutes)
    : m_ticks(std::clamp<std::int64_t>(ticks, 0, kMaxTicks)), m_kind(kind) {
    // The other kinds keep an offset of 0, whatever was passed.
    if (kind == DateTimeKind::Local) {
        m_offsetMinutes = static_cast<std::int16_t>(std::clamp(offsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes));
    }
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int fractionTicks, DateTimeKind kind, int offsetMinutes) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (fractionTicks < 0 || fractionTicks >= TimeSpan::kTicksPerSecond) return std::nullopt;
    // The offset is checked for all kinds, though only a local value keeps it.
    if (offsetMinutes < -kMaxOffsetMinutes || offsetMinutes > kMaxOffsetMinutes) return std::nullopt;
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kDayOfYearOne;
    const std::int64_t ticks = days * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
                               minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond + fractionTicks;
    return DateTime(ticks, kind, kind == DateTimeKind::Local ? offsetMinutes : 0);
}

DateTime DateTime::UtcNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // One tick is 100 nanoseconds, so the count since 1970 is divided by 100 before the epoch is
    // added.
    const std::int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(kUnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    const DateTime utc = UtcNow();
    const std::time_t seconds = static_cast<std::time_t>((utc.m_ticks - kUnixEpochTicks) / TimeSpan::kTicksPerSecond);
    std::tm local{};
    long offsetSeconds = 0;
    // If the conversion to local time fails, the offset stays 0 and the result is the UTC reading
    // marked as local.
    if (localtime_r(&seconds, &local)) offsetSeconds = local.tm_gmtoff;
    // The ticks move by the offset so that they count wall-clock time: at +03:00 that is 10800
    // seconds, stored as 180 minutes.
    return DateTime(utc.m_ticks + offsetSeconds * TimeSpan::kTicksPerSecond, DateTimeKind::Local,
                    static_cast<int>(offsetSeconds / 60));
}

int DateTime::Year() const { return CivilOf(m_ticks).year; }
int DateTime::Month() const { return CivilOf(m_ticks).month; }
int DateTime::Day() const { return CivilOf(m_ticks).day; }

std::string DateTime::ToString() const {
    const Civil c = CivilOf(m_ticks);
    // The longest text is 33 characters: 19 for date and time, 8 for the fraction and 6 for the
    // offset.
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, Hour(),
                          Minute(), Second());
    if (const int fraction = FractionTicks(); fraction > 0) {
        n += std::snprintf(buffer + n, sizeof buffer - n, ".%07d", fraction);
    }
    if (m_kind == DateTimeKind::Utc) {
        buffer[n++] = 'Z';
    } else if (m_kind == DateTimeKind::Local) {
        const int offset = m_offsetMinutes;
        // The sign is split off first, because dividing a negative offset would give negative
        // hours and minutes: -210 is written as "-03:30".
        const int magnitude = offset < 0 ? -offset : offset;
        n += std::snprintf(buffer + n, sizeof buffer - n, "%c%02d:%02d", offset < 0 ? '-' : '+', magnitude / 60,
                           magnitude % 60);
    }
    // The length is passed because 'Z' overwrites the terminator that snprintf left.
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);

    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, fraction = 0;
    if (!Fixed(text, pos, 4, year) || !Expect(text, pos, '-') || !Fixed(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !Fixed(text, pos, 2, day)) {
        return std::nullopt;
    }
    if (pos < text.size() && text[pos] == 'T') {
        ++pos;
        if (!Fixed(text, pos, 2, hour) || !Expect(text, pos, ':') || !Fixed(text, pos, 2, minute)) return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!Fixed(text, pos, 2, second)) return std::nullopt;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                int digits = 0;
                while (pos < text.size() && IsDigit(text[pos])) {
                    // Digits after the seventh are skipped but still counted, which keeps
                    // `fraction` below one second and free of overflow.
                    if (digits < 7) fraction = fraction * 10 + (text[pos] - '0');
                    ++digits;
                    ++pos;
                }
                if (digits == 0) return std::nullopt;
                // Scales a short fraction to ticks: ".5" becomes 5000000.
                for (int i = digits; i < 7; ++i) fraction *= 10;
            }
        }
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    int offset = 0;
    if (pos < text.size()) {
        const char sign = text[pos];
        if (sign == 'Z') {
            kind = DateTimeKind::Utc;
            ++pos;
        } else if (sign == '+' || sign == '-') {
            ++pos;
            int offsetHours = 0, offsetMinutes = 0;
            if (!Fixed(text, pos, 2, offsetHours) || !Expect(text, pos, ':') || !Fixed(text, pos, 2, offsetMinutes) ||
                offsetMinutes > 59) {
                return std::nullopt;
            }
            kind = DateTimeKind::Local;
            // "-03:30" becomes -210. An offset such as "+15:00" passes here, but FromParts refuses
            // it instead of clamping.
            offset = (offsetHours * 60 + offsetMinutes) * (sign == '-' ? -1 : 1);
        }
    }
    // Catches leftover text, including an unknown character where the zone should start, since
    // that branch does not move `pos`.
    if (pos != text.size()) return std::nullopt;
    return FromParts(year, month, day, hour, minute, second, fraction, kind, offset);
}

DateTime operator+(const DateTime& a, TimeSpan b) {
    std::int64_t ticks = 0;
    // The ticks of `a` are never negative, so only a positive span can overflow the sum; results
    // that fit 64 bits but leave the date range are clamped by the constructor.
    if (__builtin_add_overflow(a.m_ticks, b.Ticks(), &ticks)) ticks = b.Ticks() > 0 ? DateTime::kMaxTicks : 0;
    return DateTime(ticks, a.m_kind, a.m_offsetMinutes);
}

DateTime operator-(const DateTime& a, TimeSpan b) {
    std::int64_t ticks = 0;
    if (__builtin_sub_overflow(a.m_ticks, b.Ticks(), &ticks)) ticks = b.Ticks() < 0 ? DateTime::kMaxTicks : 0;
    return DateTime(ticks, a.m_kind, a.m_offsetMinutes);
}

// Offsets are ignored: 14:30+03:00 minus 11:30Z on the same day gives three hours, though both
// name the same instant.
TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.m_ticks - b.m_ticks); }

}  // namespace framework
