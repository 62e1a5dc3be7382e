#pragma once
// A calendar date and time of day in 100-nanosecond ticks since 0001-01-01 00:00 (the zero value), with the
// round-trip text form saved records use: "2024-03-05T14:30:00", a seven-digit fraction when the fraction is
// not zero (".1234567"), then "Z" for a UTC value or the offset ("+03:00") for a local one.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/storage/StorageValueType.h"
#include "framework/storage/TimeSpan.h"

namespace framework {

/// Whether a DateTime is a UTC time, a local time (which carries its offset from UTC) or neither.
enum class DateTimeKind : std::uint8_t { Unspecified, Utc, Local };

class DateTime {
public:
    /// 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
    /// The largest offset from UTC a local value may carry, in minutes (14 hours).
    static constexpr int kMaxOffsetMinutes = 14 * 60;

    /// Year 1, January 1, midnight, unspecified kind.
    constexpr DateTime() = default;
    /// `ticks` is clamped to 0..kMaxTicks; `offsetMinutes` (local values only, else 0) to +-kMaxOffsetMinutes.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified, int offsetMinutes = 0);
    /// nullopt when a part is out of range (year 1-9999, a real day of the month, hour 0-23, minute and second
    /// 0-59, fraction 0-9999999 ticks, offset within +-14 hours).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int fractionTicks = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified, int offsetMinutes = 0);
    /// The machine's local time, carrying the current offset from UTC.
    static DateTime Now();
    static DateTime UtcNow();

    /// For a local value these count the local wall-clock time.
    constexpr std::int64_t Ticks() const { return m_ticks; }
    constexpr DateTimeKind Kind() const { return m_kind; }
    /// Local values: minutes east of UTC; 0 for the other kinds.
    constexpr int OffsetMinutes() const { return m_offsetMinutes; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((m_ticks / TimeSpan::kTicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((m_ticks / TimeSpan::kTicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((m_ticks / TimeSpan::kTicksPerSecond) % 60); }
    /// The part below one second, in ticks (0-9999999).
    int FractionTicks() const { return static_cast<int>(m_ticks % TimeSpan::kTicksPerSecond); }

    /// The saved form ("0001-01-01T00:00:00", "2024-03-05T14:30:00.1234567+03:00", "2024-03-05T11:30:00Z").
    std::string ToString() const;
    /// Reads yyyy-MM-dd, optionally followed by T and HH:mm[:ss[.fraction]] (any number of fraction digits; the
    /// first seven count), then optionally Z (UTC) or +HH:mm / -HH:mm (local, with that offset); without either
    /// the kind is unspecified. White space around the text is allowed. nullopt for anything else.
    static std::optional<DateTime> Parse(std::string_view text);

    /// Compare the tick counts only, whatever the kinds (as the wall-clock readings they are).
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_ticks == b.m_ticks; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.m_ticks <=> b.m_ticks; }
    /// Keeps the kind and offset; the result is clamped to the date range.
    friend DateTime operator+(const DateTime& a, TimeSpan b);
    friend DateTime operator-(const DateTime& a, TimeSpan b);
    /// The difference of the tick counts.
    friend TimeSpan operator-(const DateTime& a, const DateTime& b);

private:
    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
    std::int16_t m_offsetMinutes = 0;
};

}  // namespace framework

namespace Korvo::Storage::detail {
class DateTimeFieldType final : public StorageValueType {
public:
    DateTimeFieldType() : StorageValueType(StorageValueKind::DateTime, sizeof(framework::DateTime)) {}
    void Copy(void* dst, const void* src) const override {
        *static_cast<framework::DateTime*>(dst) = *static_cast<const framework::DateTime*>(src);
    }
};
}  // namespace Korvo::Storage::detail

template <>
struct engine::FieldTypeTrait<framework::DateTime> {
    static const engine::FieldType& Get() {
        static const Korvo::Storage::detail::DateTimeFieldType type;
        return type;
    }
};
