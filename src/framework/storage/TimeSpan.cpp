/*
 * Converts a signed 64-bit tick count to and from text of the form [-][days.]hh:mm:ss[.fffffff]
 * and does arithmetic that stops at the limits instead of wrapping. ToString and Parse both work
 * on an unsigned magnitude and treat the sign apart, because the most negative count has no
 * positive counterpart in 64 signed bits. Values out of range are clamped by FromSeconds and the
 * operators, while Parse refuses them with nullopt.
 */
#include "framework/storage/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace framework {

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Reads 1..maxDigits digits at `pos`; false when there are none or more than maxDigits.
bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, std::uint64_t& out, int* digits = nullptr) {
    std::size_t start = pos;
    out = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        if (static_cast<int>(pos - start) >= maxDigits) return false;
        out = out * 10 + static_cast<std::uint64_t>(text[pos] - '0');
        ++pos;
    }
    if (digits) *digits = static_cast<int>(pos - start);
    return pos > start;
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    if (std::isnan(seconds)) return TimeSpan();
    const double ticks = std::round(seconds * static_cast<double>(kTicksPerSecond));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (ticks >= 9223372036854775808.0) return TimeSpan(kMax);
    // Both range checks must precede the cast, since converting a double outside the int64 range
    // is undefined. Infinities are caught by them too.
    if (ticks <= -9223372036854775808.0) return TimeSpan(kMin);
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

std::string TimeSpan::ToString() const {
    // For -5 the magnitude is -(-4) + 1 = 5; for kMin, -(kMin + 1) is kMax, and the 1 added as
    // unsigned makes 2^63.
    const bool negative = m_ticks < 0;
    // The magnitude as unsigned, so the most negative span has one too.
    const std::uint64_t magnitude = negative ? static_cast<std::uint64_t>(-(m_ticks + 1)) + 1u
                                             : static_cast<std::uint64_t>(m_ticks);
    const std::uint64_t days = magnitude / static_cast<std::uint64_t>(kTicksPerDay);
    std::uint64_t rest = magnitude % static_cast<std::uint64_t>(kTicksPerDay);
    const unsigned hours = static_cast<unsigned>(rest / kTicksPerHour);
    rest %= kTicksPerHour;
    const unsigned minutes = static_cast<unsigned>(rest / kTicksPerMinute);
    rest %= kTicksPerMinute;
    const unsigned seconds = static_cast<unsigned>(rest / kTicksPerSecond);
    const unsigned fraction = static_cast<unsigned>(rest % kTicksPerSecond);

    char buffer[64];
    int n = 0;
    if (negative) buffer[n++] = '-';
    if (days > 0) n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02u:%02u:%02u", hours, minutes, seconds);
    // Padding to seven digits keeps the place value: 500 ticks print as ".0000500".
    if (fraction > 0) n += std::snprintf(buffer + n, sizeof buffer - n, ".%07u", fraction);
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    text = Trim(text);
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && text[pos] == '-') {
        negative = true;
        ++pos;
    }
    std::uint64_t first = 0;
    if (!ReadNumber(text, pos, 8, first)) return std::nullopt;

    std::uint64_t days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    // A lone number means days, so "7" is seven days; otherwise the next character tells whether
    // it was days or hours.
    if (pos == text.size()) {
        days = first;
    } else {
        if (text[pos] == '.') {
            days = first;
            ++pos;
            if (!ReadNumber(text, pos, 2, hours)) return std::nullopt;
        } else {
            if (first > 99) return std::nullopt;
            hours = first;
        }
        if (pos >= text.size() || text[pos] != ':') return std::nullopt;
        ++pos;
        if (!ReadNumber(text, pos, 2, minutes)) return std::nullopt;
        // Seconds are optional, so "12:30" is twelve and a half hours; a fraction is accepted only
        // after seconds.
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadNumber(text, pos, 2, seconds)) return std::nullopt;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                int digits = 0;
                if (!ReadNumber(text, pos, 7, fraction, &digits)) return std::nullopt;
                // Scales to single ticks: ".5" has one digit, so 5 is multiplied by ten six times
                // to 5000000, while ".05" gives 500000.
                for (int i = digits; i < 7; ++i) fraction *= 10;
            }
        }
        if (pos != text.size()) return std::nullopt;
        // Nothing carries over into the next unit: "24:00" is refused rather than read as one day.
        if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    }

    std::uint64_t magnitude = 0;
    const std::uint64_t parts = hours * kTicksPerHour + minutes * kTicksPerMinute + seconds * kTicksPerSecond + fraction;
    // Eight digits of days can go past even 64 unsigned bits, so the product is checked; parts
    // stays below one day.
    if (__builtin_mul_overflow(days, static_cast<std::uint64_t>(kTicksPerDay), &magnitude)) return std::nullopt;
    if (__builtin_add_overflow(magnitude, parts, &magnitude)) return std::nullopt;
    const std::uint64_t limit = negative ? (static_cast<std::uint64_t>(kMax) + 1u) : static_cast<std::uint64_t>(kMax);
    if (magnitude > limit) return std::nullopt;
    if (!negative) return TimeSpan(static_cast<std::int64_t>(magnitude));
    // 2^63 has no positive int64 to negate, so kMin is returned directly.
    if (magnitude == static_cast<std::uint64_t>(kMax) + 1u) return TimeSpan(kMin);
    return TimeSpan(-static_cast<std::int64_t>(magnitude));
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
    std::int64_t out = 0;
    // A sum overflows only when both operands share a sign, so the sign of b tells which limit was
    // passed.
    if (__builtin_add_overflow(a.m_ticks, b.m_ticks, &out)) return TimeSpan(b.m_ticks > 0 ? kMax : kMin);
    return TimeSpan(out);
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
    std::int64_t out = 0;
    // Here overflow needs opposite signs: 0 - kMin has a negative b and gives kMax.
    if (__builtin_sub_overflow(a.m_ticks, b.m_ticks, &out)) return TimeSpan(b.m_ticks < 0 ? kMax : kMin);
    return TimeSpan(out);
}

// Negating kMin gives kMax, one tick short, so negating it twice yields kMin + 1.
TimeSpan operator-(TimeSpan a) { return a.m_ticks == kMin ? TimeSpan(kMax) : TimeSpan(-a.m_ticks); }

}  // namespace framework
