#pragma once
// Composite text formatting for game texts ("{0:0.00} CpS", "x{0}", "{0:N0}") with invariant-culture
// numbers ('.' decimal separator, ',' group separator), plus ASCII string comparison and number parsing.
//
// Placeholders: {index}, {index,alignment}, {index:format}, {index,alignment:format}; "{{" and "}}" are
// literal braces. A positive alignment pads on the left to that width, a negative one on the right.
// Number formats:
//   custom   '0' digit or zero, '#' digit if significant, '.' decimal point, ',' between integer digit
//            placeholders turns on grouping by thousands, '%' multiplies by 100 and prints '%'; any other
//            character is copied. A pattern of only '#' prints nothing for a value that rounds to 0.
//   standard F/Fn fixed (default 2 decimals), N/Nn fixed with grouping (default 2), D/Dn integers only,
//            zero-padded to n digits, P/Pn percent (value x 100, default 2 decimals, "25.00 %"),
//            G/Gn or no format: shortest text that reads back as the same value (integers as they are;
//            float arguments at float precision), scientific ("1E+15", "1E-05") for very large or small.
// Rounding is half away from zero, applied to the shortest decimal text of the value rather than to its
// binary expansion: 2.675 with "0.00" gives "2.68" and 0.125f gives "0.13", as a reader of the number expects.
// A result that rounds to zero never carries a minus sign. NaN and infinities print "NaN", "Infinity" and
// "-Infinity". Strings and bools ("True"/"False") ignore number formats.
// An index out of range, a malformed placeholder or a format that does not apply to its argument never
// throws: it logs an error naming the format string and the placeholder text is emitted unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace engine {

/// One argument of Format, converted from the caller's value.
class FormatArg {
public:
    using Value = std::variant<std::int64_t, std::uint64_t, double, std::string, bool>;

    FormatArg(int v) : m_value(std::int64_t(v)) {}
    FormatArg(long v) : m_value(std::int64_t(v)) {}
    FormatArg(long long v) : m_value(std::int64_t(v)) {}
    FormatArg(unsigned v) : m_value(std::uint64_t(v)) {}
    FormatArg(unsigned long v) : m_value(std::uint64_t(v)) {}
    FormatArg(unsigned long long v) : m_value(std::uint64_t(v)) {}
    FormatArg(float v) : m_value(double(v)), m_wasFloat(true) {}
    FormatArg(double v) : m_value(v) {}
    FormatArg(bool v) : m_value(v) {}
    FormatArg(const char* v) : m_value(std::string(v ? v : "")) {}
    FormatArg(std::string v) : m_value(std::move(v)) {}
    FormatArg(std::string_view v) : m_value(std::string(v)) {}

    const Value& Get() const { return m_value; }
    /// True when the argument was a float: it is printed at float precision.
    bool WasFloat() const { return m_wasFloat; }

private:
    Value m_value;
    bool m_wasFloat = false;
};

/// Formats `fmt` with the arguments listed in `args` (see the top of this file).
std::string FormatImpl(std::string_view fmt, const FormatArg* args, std::size_t count);

/// Format("{0:0.00}M", 1.2345f) == "1.23M"; Format("{1} {0}", "a", "b") == "b a".
template <class... A>
std::string Format(std::string_view fmt, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatImpl(fmt, nullptr, 0);
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatImpl(fmt, list, sizeof...(A));
    }
}

/// Shortest text that reads back as v, as "{0}" prints it ("0.1", "1E+15").
std::string ToString(double v);
/// Shortest text that reads back as v at float precision ("0.1" for 0.1f).
std::string ToString(float v);

/// `text` between two `mark`s: Quote("Start") == "'Start'".
std::string Quote(std::string_view text, char mark = '\'');
/// ASCII case-insensitive equality.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
/// Decimal int with optional sign and surrounding whitespace. False (out untouched) when malformed or out of range.
bool ParseInt(std::string_view text, int& out);
/// Invariant decimal float: surrounding whitespace, sign, '.', exponent, "NaN", "Infinity". Values beyond
/// float range give +-Infinity or 0. False (out untouched) when malformed.
bool ParseFloat(std::string_view text, float& out);

}  // namespace engine
