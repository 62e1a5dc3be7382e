#pragma once
// A signed length of time in 100-nanosecond ticks, with the text form saved records use:
// [-][d.]hh:mm:ss[.fffffff] (days only when not zero, seven fraction digits only when the fraction is not zero).
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/storage/StorageValueType.h"

namespace framework {

class TimeSpan {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

    /// Zero.
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : m_ticks(ticks) {}
    /// Rounded to the nearest tick; beyond the range of 64-bit ticks (or NaN) it is clamped (NaN gives zero).
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes) { return FromSeconds(minutes * 60.0); }
    static TimeSpan FromHours(double hours) { return FromSeconds(hours * 3600.0); }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86400.0); }

    constexpr std::int64_t Ticks() const { return m_ticks; }
    /// Whole days; the sign follows the span.
    constexpr int Days() const { return static_cast<int>(m_ticks / kTicksPerDay); }
    /// Hours of the day (-23..23), minutes and seconds (-59..59) as the span's components.
    constexpr int Hours() const { return static_cast<int>((m_ticks / kTicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((m_ticks / kTicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((m_ticks / kTicksPerSecond) % 60); }
    double TotalSeconds() const { return static_cast<double>(m_ticks) / static_cast<double>(kTicksPerSecond); }

    /// The saved form: "00:00:00", "1.02:03:04", "-00:00:01.5000000".
    std::string ToString() const;
    /// Reads [ws][-][d.]h[h]:mm[:ss[.fraction]][ws] or a whole number of days; hours 0-23, minutes and seconds
    /// 0-59, a fraction of 1 to 7 digits. nullopt for anything else or a value beyond the tick range.
    static std::optional<TimeSpan> Parse(std::string_view text);

    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;
    /// Sums and differences saturate at the ends of the tick range.
    friend TimeSpan operator+(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a, TimeSpan b);
    friend TimeSpan operator-(TimeSpan a);

private:
    std::int64_t m_ticks = 0;
};

}  // namespace framework

namespace Korvo::Storage::detail {
class TimeSpanFieldType final : public StorageValueType {
public:
    TimeSpanFieldType() : StorageValueType(StorageValueKind::TimeSpan, sizeof(framework::TimeSpan)) {}
    void Copy(void* dst, const void* src) const override {
        *static_cast<framework::TimeSpan*>(dst) = *static_cast<const framework::TimeSpan*>(src);
    }
};
}  // namespace Korvo::Storage::detail

template <>
struct engine::FieldTypeTrait<framework::TimeSpan> {
    static const engine::FieldType& Get() {
        static const Korvo::Storage::detail::TimeSpanFieldType type;
        return type;
    }
};
