/*
 * Builds text from a format string with placeholders such as {0}, {0,8} or {0:F2}, and parses text
 * into int and float. FormatImpl copies the literal text, has ParsePlaceholder split each
 * placeholder, and sends numeric arguments through ToNumber and FormatNumber, which picks the
 * notation. A number becomes decimal digits once, and the later steps shift, round and lay out
 * those digits. A placeholder that cannot be filled is logged and stays in the output as written,
 * while the parsers return false and leave their output argument untouched.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Placeholder indices and alignments above this are treated as malformed rather than allocated.
constexpr int kMaxIndexOrWidth = 1'000'000;
// Largest precision a standard format may ask for ("F999").
constexpr int kMaxPrecision = 999;

// A number as decimal digits: value = 0.d1d2d3... x 10^scale. `digits` has no leading or trailing zeros and
// is empty for zero. All rounding works on this text, never on the binary value.
struct Decimal {
    bool negative = false;
    std::string digits;
    // Position of the decimal point counted from the first digit: 123.4 is "1234" with scale 3,
    // and 0.05 is "5" with scale -1.
    int scale = 0;
};

enum class Kind { Integer, Real, NaN, PositiveInfinity, NegativeInfinity };

struct Number {
    Kind kind = Kind::Integer;
    Decimal value;
    // Selects float precision in FromReal, and 7 instead of 15 as the smallest digit limit for
    // plain notation in FormatNumber.
    bool wasFloat = false;
};

void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

Decimal FromMagnitude(std::uint64_t magnitude, bool negative) {
    Decimal d;
    d.negative = negative;
    if (magnitude != 0) {
        d.digits = std::to_string(magnitude);
        // Taken before the zeros are stripped, because the scale must count them: 1200 becomes
        // "12" with scale 4.
        d.scale = int(d.digits.size());
        StripTrailingZeros(d);
    }
    return d;
}

// The shortest decimal text that reads back as the same value at the argument's own precision.
Decimal FromReal(double v, bool asFloat) {
    char buf[64];
    // A float is narrowed back first, so 0.1f yields the single digit 1 and not the long tail its
    // value has as a double.
    const std::to_chars_result r = asFloat
                                       ? std::to_chars(buf, buf + sizeof buf, float(v), std::chars_format::scientific)
                                       : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    Decimal d;
    d.negative = std::signbit(v);
    const std::string_view text(buf, std::size_t(r.ptr - buf));
    std::size_t i = text[0] == '-' ? 1 : 0;
    for (; i < text.size() && text[i] != 'e'; ++i)
        if (text[i] != '.') d.digits += text[i];
    int exponent = 0;
    if (i < text.size()) {
        std::size_t e = i + 1;
        // from_chars does not accept a leading plus sign, which to_chars writes for exponents of
        // zero and above.
        if (text[e] == '+') ++e;
        std::from_chars(text.data() + e, text.data() + text.size(), exponent);
    }
    const std::size_t firstNonZero = d.digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos) {
        d.digits.clear();
    } else {
        d.digits.erase(0, firstNonZero);
        // Scientific text has one digit before the point, hence the + 1: 1.25e+02 gives "125" with
        // scale 3.
        d.scale = exponent + 1 - int(firstNonZero);
    }
    StripTrailingZeros(d);
    return d;
}

// Takes numeric arguments only: std::get<double> throws for a string or a bool, so FormatImpl
// handles those two before it calls this.
Number ToNumber(const FormatArg& arg) {
    Number n;
    n.wasFloat = arg.WasFloat();
    if (const auto* i = std::get_if<std::int64_t>(&arg.Get())) {
        const bool negative = *i < 0;
        // Negated as unsigned, since the smallest 64-bit integer has no positive counterpart and
        // negating it as signed would overflow.
        const std::uint64_t magnitude = negative ? 0u - std::uint64_t(*i) : std::uint64_t(*i);
        n.value = FromMagnitude(magnitude, negative);
    } else if (const auto* u = std::get_if<std::uint64_t>(&arg.Get())) {
        n.value = FromMagnitude(*u, false);
    } else {
        const double v = std::get<double>(arg.Get());
        if (std::isnan(v)) n.kind = Kind::NaN;
        else if (std::isinf(v)) n.kind = v > 0 ? Kind::PositiveInfinity : Kind::NegativeInfinity;
        else n.kind = Kind::Real;
        if (n.kind == Kind::Real) n.value = FromReal(v, n.wasFloat);
    }
    return n;
}

// Keeps the first `keep` significant digits, rounding half away from zero on the digit after them.
void RoundToDigits(Decimal& d, int keep) {
    if (d.digits.empty() || keep >= int(d.digits.size())) return;
    // The rounding position lies more than one place left of the first digit, so the value is
    // below a tenth of the last kept unit and becomes zero. Rounding 0.04 to no decimals gives
    // keep = -1.
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    const bool up = d.digits[std::size_t(keep)] >= '5';
    d.digits.resize(std::size_t(keep));
    if (up) {
        // The carry turns trailing nines into zeros. If it runs past the front, a new leading 1
        // moves the point: 9.96 to one decimal keeps "99", which becomes "100" with scale 2, that
        // is 10. With keep = 0 there are no digits left and the same branch turns 0.7 into 1.
        int i = keep - 1;
        while (i >= 0 && d.digits[std::size_t(i)] == '9') d.digits[std::size_t(i--)] = '0';
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        } else {
            ++d.digits[std::size_t(i)];
        }
    }
    StripTrailingZeros(d);
}

// The integer part has `scale` digits, so 12.345 (scale 2) to two decimals keeps four digits and
// becomes 12.35. A negative scale reduces the count in the same way.
void RoundToDecimals(Decimal& d, int decimals) { RoundToDigits(d, d.scale + decimals); }

void MultiplyByPowerOfTen(Decimal& d, int power) {
    // Zero keeps scale 0, the one form in which it is stored.
    if (!d.digits.empty()) d.scale += power;
}

// Digits left of the decimal point; empty when the value is below 1.
std::string IntegerDigits(const Decimal& d) {
    if (d.digits.empty() || d.scale <= 0) return {};
    std::string s = d.digits.substr(0, std::size_t(std::min<int>(d.scale, int(d.digits.size()))));
    // Restores the zeros that were stripped: "12" with scale 4 becomes "1200".
    s.append(std::size_t(std::max(0, d.scale - int(d.digits.size()))), '0');
    return s;
}

// The i-th digit right of the decimal point (0 = tenths).
char FractionDigit(const Decimal& d, int i) {
    const int index = d.scale + i;
    // Positions before the first or after the last stored digit are zeros. For 0.05 (scale -1), i
    // = 0 gives index -1 and thus '0', and i = 1 gives the '5'.
    if (index < 0 || index >= int(d.digits.size())) return '0';
    return d.digits[std::size_t(index)];
}

std::string Grouped(const std::string& intDigits) {
    std::string out;
    for (std::size_t i = 0; i < intDigits.size(); ++i) {
        out += intDigits[i];
        const std::size_t fromRight = intDigits.size() - 1 - i;
        // The comma goes after a digit that still has a multiple of three digits to its right:
        // "1234567" becomes "1,234,567".
        if (fromRight > 0 && fromRight % 3 == 0) out += ',';
    }
    return out;
}

bool IsNegativeNonZero(const Decimal& d) { return d.negative && !d.digits.empty(); }

std::string Fixed(Decimal d, int decimals, bool grouping) {
    RoundToDecimals(d, decimals);
    std::string intDigits = IntegerDigits(d);
    if (intDigits.empty()) intDigits.push_back('0');
    // Tested after rounding, so -0.004 with two decimals prints "0.00" without a minus sign.
    std::string out = IsNegativeNonZero(d) ? "-" : "";
    out += grouping ? Grouped(intDigits) : intDigits;
    if (decimals > 0) {
        out += '.';
        for (int i = 0; i < decimals; ++i) out += FractionDigit(d, i);
    }
    return out;
}

// Plain notation unless the decimal exponent is beyond maxDigits or below -4 ("1E+15", "1E-05").
std::string General(const Decimal& d, int maxDigits, char exponentChar) {
    if (d.digits.empty()) return "0";
    std::string out = IsNegativeNonZero(d) ? "-" : "";
    // The scale is one more than the exponent. 0.0001 has scale -3 and stays plain, while 0.00001
    // has scale -4 and becomes "1E-05".
    if (d.scale > maxDigits || d.scale < -3) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
        const int exponent = d.scale - 1;
        out += exponentChar;
        out += exponent < 0 ? '-' : '+';
        std::string e = std::to_string(std::abs(exponent));
        if (e.size() < 2) e.insert(e.begin(), '0');
        out += e;
    } else if (d.scale <= 0) {
        out += "0.";
        out.append(std::size_t(-d.scale), '0');
        out += d.digits;
    } else {
        out += IntegerDigits(d);
        if (int(d.digits.size()) > d.scale) out += '.' + d.digits.substr(std::size_t(d.scale));
    }
    return out;
}

// Lays a number out by a pattern of '0' and '#' placeholders. The first pass over the pattern
// counts the placeholders, which fixes the rounding and the least number of digits; the second
// pass writes the digits and copies other characters as they are. The sign goes before everything,
// so -5 with "x0" gives "-x5".
std::string Custom(Decimal d, std::string_view pattern) {
    int intPlaceholders = 0, fracPlaceholders = 0, firstIntZero = -1, lastFracZero = -1, percents = 0;
    bool seenPoint = false, grouping = false, commaAfterDigit = false;
    for (char c : pattern) {
        if (c == '0' || c == '#') {
            if (!seenPoint) {
                if (c == '0' && firstIntZero < 0) firstIntZero = intPlaceholders;
                if (commaAfterDigit) grouping = true;
                ++intPlaceholders;
            } else {
                if (c == '0') lastFracZero = fracPlaceholders;
                ++fracPlaceholders;
            }
        } else if (c == '.') {
            seenPoint = true;
        } else if (c == ',') {
            // A comma turns grouping on only when an integer placeholder stands before it and
            // another one follows, as in "#,##0".
            if (!seenPoint && intPlaceholders > 0) commaAfterDigit = true;
        } else if (c == '%') {
            ++percents;
        }
    }
    // Every integer placeholder from the first '0' on demands a digit: "#,##0" needs one and
    // "#000" needs three. In the fraction, every placeholder up to the last '0' does, so "0.0#"
    // needs one decimal and may show two.
    const int minIntDigits = firstIntZero < 0 ? 0 : intPlaceholders - firstIntZero;
    const int minFracDigits = lastFracZero + 1;

    // Must come before rounding, so that the decimals count on the percentage: 0.1234 with "0.0%"
    // gives "12.3%".
    MultiplyByPowerOfTen(d, 2 * percents);
    RoundToDecimals(d, fracPlaceholders);
    std::string intDigits = IntegerDigits(d);
    if (int(intDigits.size()) < minIntDigits) intDigits.insert(0, std::size_t(minIntDigits) - intDigits.size(), '0');
    std::string fracDigits;
    for (int i = 0; i < fracPlaceholders; ++i) fracDigits += FractionDigit(d, i);
    while (int(fracDigits.size()) > minFracDigits && fracDigits.back() == '0') fracDigits.pop_back();

    std::string out = IsNegativeNonZero(d) ? "-" : "";
    const int intCount = int(intDigits.size());
    auto emitIntDigits = [&](int begin, int end) {
        for (int i = std::max(begin, 0); i < end; ++i) {
            out += intDigits[std::size_t(i)];
            const int fromRight = intCount - 1 - i;
            if (grouping && fromRight > 0 && fromRight % 3 == 0) out += ',';
        }
    };
    int intIndex = 0, fracIndex = 0;
    bool inFraction = false;
    for (char c : pattern) {
        if ((c == '0' || c == '#') && !inFraction) {
            // Digits are assigned to placeholders from the right; the leftmost one takes any surplus.
            const int remaining = intPlaceholders - intIndex;
            // With 12345 and "000", the first placeholder writes "123" and the others "4" and "5".
            // With fewer digits than placeholders the range ends at or below zero and nothing is
            // written, so 7 with "###" gives "7".
            emitIntDigits(intIndex == 0 ? 0 : intCount - remaining, intCount - remaining + 1);
            ++intIndex;
        } else if (c == '0' || c == '#') {
            if (fracIndex < int(fracDigits.size())) out += fracDigits[std::size_t(fracIndex)];
            ++fracIndex;
        } else if (c == '.') {
            if (inFraction) continue;
            inFraction = true;
            // Without an integer placeholder the integer digits would be lost, so they are written
            // before the point: 12.5 with ".00" gives "12.50".
            if (intPlaceholders == 0) emitIntDigits(0, intCount);
            // The point goes away together with the fraction: 3 with "0.##" gives "3".
            if (!fracDigits.empty()) out += '.';
        } else if (c != ',') {
            out += c;
        }
    }
    return out;
}

// A standard format is one ASCII letter followed by nothing but digits, such as "F2" or "g". Other
// non-empty formats are read as custom patterns.
bool IsStandardFormat(std::string_view numberFormat) {
    if (numberFormat.empty()) return false;
    const char first = numberFormat[0];
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) return false;
    return std::all_of(numberFormat.begin() + 1, numberFormat.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Formats one number; false when the format does not apply to it.
bool FormatNumber(const Number& n, std::string_view numberFormat, std::string& out) {
    const bool standard = IsStandardFormat(numberFormat);
    char letter = 'G';
    int precision = -1;
    if (standard) {
        letter = char(numberFormat[0] & ~0x20);  // ASCII upper case
        if (numberFormat.size() > 1) {
            // At most nine digits reach from_chars, so the precision always fits an int before it
            // is compared with the limit.
            if (numberFormat.size() > 10) return false;
            std::from_chars(numberFormat.data() + 1, numberFormat.data() + numberFormat.size(), precision);
            if (precision > kMaxPrecision) return false;
        }
        if (letter != 'F' && letter != 'N' && letter != 'D' && letter != 'P' && letter != 'G') return false;
    }
    // Checked before the special values are handled, so "D" is refused for NaN and the infinities
    // as well as for real numbers.
    if (letter == 'D' && n.kind != Kind::Integer) return false;
    // NaN and the infinities have no digits to lay out, so a precision or a custom pattern has no
    // effect on them.
    switch (n.kind) {
        case Kind::NaN: out = "NaN"; return true;
        case Kind::PositiveInfinity: out = "Infinity"; return true;
        case Kind::NegativeInfinity: out = "-Infinity"; return true;
        default: break;
    }
    if (!numberFormat.empty() && !standard) {
        out = Custom(n.value, numberFormat);
        return true;
    }
    switch (letter) {
        case 'F': out = Fixed(n.value, precision < 0 ? 2 : precision, false); return true;
        case 'N': out = Fixed(n.value, precision < 0 ? 2 : precision, true); return true;
        case 'P': {
            Decimal d = n.value;
            MultiplyByPowerOfTen(d, 2);
            out = Fixed(d, precision < 0 ? 2 : precision, true) + " %";
            return true;
        }
        case 'D': {
            std::string digits = IntegerDigits(n.value);
            // The precision is a minimum digit count that leaves out the sign: -42 with "D5" gives
            // "-00042".
            if (int(digits.size()) < precision) digits.insert(0, std::size_t(precision) - digits.size(), '0');
            if (digits.empty()) digits.push_back('0');
            out = (IsNegativeNonZero(n.value) ? "-" : "") + digits;
            return true;
        }
        default: {
            const char exponentChar = (!numberFormat.empty() && numberFormat[0] == 'g') ? 'e' : 'E';
            Decimal d = n.value;
            int maxDigits;
            // "G0" counts as having no precision. A given precision limits both the digits and the
            // plain notation: 1234.5 with "G2" gives "1.2E+03".
            if (precision > 0) {
                RoundToDigits(d, precision);
                maxDigits = precision;
            } else if (n.kind == Kind::Integer) {
                // Without a precision an integer is written out in full, however long it is.
                maxDigits = INT_MAX;
            } else {
                // The digit count is included so that a value with more significant digits than
                // the usual limit stays plain: 16777216 as a float has eight digits and prints in
                // full, while 1e7f has one digit and prints as "1E+07".
                maxDigits = std::max(int(d.digits.size()), n.wasFloat ? 7 : 15);
            }
            out = General(d, maxDigits, exponentChar);
            return true;
        }
    }
}

// Alignment counts code points and not bytes, so an accented letter stored in two bytes takes one
// column of padding.
std::size_t CodePoints(const std::string& s) {
    // UTF-8 continuation bytes are 10xxxxxx.
    return std::size_t(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Reads a run of decimal digits at s[i] into value, capped at kMaxIndexOrWidth; false when there is none.
bool ReadBoundedNumber(std::string_view s, std::size_t& i, int& value) {
    const std::size_t start = i;
    value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i] - '0');
        // Checked after each digit, so the next multiplication cannot overflow. The limit itself
        // is still accepted.
        if (value > kMaxIndexOrWidth) return false;
        ++i;
    }
    return i > start;
}

struct Placeholder {
    int index = 0;
    int alignment = 0;
    std::string_view numberFormat;
};

// Parses the text between '{' and '}': index, optional ",alignment", optional ":format".
bool ParsePlaceholder(std::string_view item, Placeholder& p) {
    std::size_t i = 0;
    if (!ReadBoundedNumber(item, i, p.index)) return false;
    while (i < item.size() && item[i] == ' ') ++i;
    if (i < item.size() && item[i] == ',') {
        ++i;
        while (i < item.size() && item[i] == ' ') ++i;
        const bool left = i < item.size() && item[i] == '-';
        if (left) ++i;
        if (!ReadBoundedNumber(item, i, p.alignment)) return false;
        if (left) p.alignment = -p.alignment;
        while (i < item.size() && item[i] == ' ') ++i;
    }
    if (i < item.size() && item[i] == ':') {
        // Everything after the colon belongs to the number format, spaces included. For "0,-8:F2"
        // the result is index 0, alignment -8 and format "F2"; "0:" leaves the format empty, the
        // same as having none.
        p.numberFormat = item.substr(i + 1);
        i = item.size();
    }
    return i == item.size();
}

std::string Quoted(std::string_view s) { return Quote(s, '"'); }

}  // namespace

std::string FormatImpl(std::string_view fmt, const FormatArg* args, std::size_t count) {
    std::string out;
    out.reserve(fmt.size() + 16);
    std::size_t i = 0;
    while (i < fmt.size()) {
        const char c = fmt[i];
        if (c == '}') {
            out += '}';
            if (i + 1 < fmt.size() && fmt[i + 1] == '}') {
                i += 2;
            } else {
                // The stray brace has already been written, so the output keeps it and only the
                // log shows the mistake.
                log::Error("Format: unmatched '}' at " + std::to_string(i) + " in format string " + Quoted(fmt));
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < fmt.size() && fmt[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const std::size_t close = fmt.find('}', i + 1);
        const std::string_view whole =
            fmt.substr(i, close == std::string_view::npos ? std::string_view::npos : close - i + 1);
        // Moved past the placeholder before it is checked, so each `continue` below resumes after
        // it and the loop always advances.
        i += whole.size();
        Placeholder p;
        // The missing '}' is tested first: a closed placeholder has at least two characters, and
        // without that `whole.size() - 2` could wrap around.
        if (close == std::string_view::npos || whole.find('{', 1) != std::string_view::npos ||
            !ParsePlaceholder(whole.substr(1, whole.size() - 2), p)) {
            log::Error("Format: malformed placeholder " + Quoted(whole) + " in format string " + Quoted(fmt));
            out += whole;
            continue;
        }
        if (std::size_t(p.index) >= count) {
            log::Error("Format: placeholder " + Quoted(whole) + " has no argument (" + std::to_string(count) +
                       " given) in format string " + Quoted(fmt));
            out += whole;
            continue;
        }
        const FormatArg& arg = args[p.index];
        std::string text;
        // Strings and bools ignore the number format but still get the alignment below.
        if (const auto* s = std::get_if<std::string>(&arg.Get())) {
            text = *s;
        } else if (const auto* b = std::get_if<bool>(&arg.Get())) {
            text = *b ? "True" : "False";
        } else if (!FormatNumber(ToNumber(arg), p.numberFormat, text)) {
            log::Error("Format: format " + Quoted(p.numberFormat) + " does not apply to argument " +
                       std::to_string(p.index) + " in format string " + Quoted(fmt));
            out += whole;
            continue;
        }
        const std::size_t width = std::size_t(std::abs(p.alignment));
        const std::size_t length = CodePoints(text);
        // A positive alignment pads on the left and a negative one on the right. Text longer than
        // the width is never cut.
        if (length < width && p.alignment > 0) out.append(width - length, ' ');
        out += text;
        if (length < width && p.alignment < 0) out.append(width - length, ' ');
    }
    return out;
}

std::string ToString(double v) { return Format("{0}", v); }

// Kept apart from the double overload so that the argument reaches Format as a float; widened to
// double, 0.1f would show extra digits.
std::string ToString(float v) { return Format("{0}", v); }

std::string Quote(std::string_view text, char mark) {
    // Built by appending: GCC 12 warns (-Wrestrict, falsely) on "'" + std::string(...) once inlined.
    std::string out;
    out.reserve(text.size() + 2);
    out += mark;
    out += text;
    out += mark;
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Folds ASCII letters only and does not depend on the locale; other bytes, UTF-8 ones
    // included, must match exactly.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

bool ParseInt(std::string_view text, int& out) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    // The sign is already consumed, so this refuses an empty text, a lone sign and a second sign
    // as in "+-5".
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    std::uint64_t magnitude = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    // The negative range reaches one further: "-2147483648" is accepted and "2147483648" is not.
    const std::uint64_t limit = negative ? std::uint64_t(INT_MAX) + 1u : std::uint64_t(INT_MAX);
    if (magnitude > limit) return false;
    out = negative ? int(-std::int64_t(magnitude)) : int(magnitude);
    return true;
}

namespace {

// For text that overflowed or underflowed double: true when its magnitude is at least 1 (so it overflowed).
bool MagnitudeAtLeastOne(std::string_view number) {
    const std::size_t e = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view exp = number.substr(e + 1);
        const bool negative = !exp.empty() && exp[0] == '-';
        if (!exp.empty() && (exp[0] == '-' || exp[0] == '+')) exp.remove_prefix(1);
        // Capped so that a very long exponent cannot overflow; at the cap its sign still decides
        // the result for ordinary text.
        for (char c : exp) exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000LL);
        if (negative) exponent = -exponent;
    }
    // Position of the first significant digit relative to the decimal point: 1 for "5", 0 for ".5", -1 for ".05".
    std::size_t point = mantissa.find('.');
    if (point == std::string_view::npos) point = mantissa.size();
    long long position = 0;
    for (std::size_t k = 0; k < mantissa.size(); ++k) {
        if (mantissa[k] == '.' || mantissa[k] == '0') continue;
        position = k < point ? (long long)(point - k) : -(long long)(k - point - 1);
        break;
    }
    // For "0.001e400" the position is -2 and the sum 398, so it overflowed. For "1e-400" the sum
    // is -399, so it underflowed.
    return position + exponent > 0;
}

}  // namespace

bool ParseFloat(std::string_view text, float& out) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    float value = 0.0f;
    if (EqualsIgnoreCase(text, "NaN")) {
        value = std::numeric_limits<float>::quiet_NaN();
    } else if (EqualsIgnoreCase(text, "Infinity")) {
        value = std::numeric_limits<float>::infinity();
    } else {
        // from_chars also reads "inf", "nan" and signs; only digits or a point may start the number here.
        if (text.empty() || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) return false;
        const char* end = text.data() + text.size();
        auto r = std::from_chars(text.data(), end, value, std::chars_format::general);
        // An out-of-range result covers both too large and too small and leaves `value` unset.
        // Parsing again as double tells many cases apart, such as "1e-50", which becomes 0. Text
        // beyond double as well is decided by its magnitude: "1e400" gives infinity and "1e-400"
        // gives 0.
        if (r.ec == std::errc::result_out_of_range && r.ptr == end) {
            double wide = 0.0;
            const auto rw = std::from_chars(text.data(), end, wide, std::chars_format::general);
            if (rw.ec == std::errc()) value = float(wide);
            else value = MagnitudeAtLeastOne(text) ? std::numeric_limits<float>::infinity() : 0.0f;
            r.ec = std::errc();
        }
        if (r.ec != std::errc() || r.ptr != end) return false;
    }
    // Applied last, so the sign also works for "-Infinity", and "-0" gives negative zero.
    out = negative ? -value : value;
    return true;
}

}  // namespace engine
