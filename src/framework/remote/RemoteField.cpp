/*
 * Turns the text of a remote value into a typed RemoteValue, or reports that it does not parse.
 * Each parser writes `converted` on failure too, so the returned flag, not the value, tells
 * success: bool, int and float leave false or 0 there, enum and JSON an empty value. Bool and
 * float trim the text first, while enum compares it as it stands. Float text goes through a
 * hand-written scan that builds a plain number string for std::from_chars and applies the sign
 * last.
 */
#include "framework/remote/RemoteField.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/FieldType.h"
#include "engine/core/Format.h"
#include "framework/storage/RecordJson.h"

namespace Korvo::Core::RemoteConfigs::Attributes {

namespace {

constexpr std::string_view kCurrencySign = "\xC2\xA4";  // U+00A4, the invariant culture's currency sign

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Trailing NUL characters are removed along with white space, but a leading NUL stays. The result
// is a view into the caller's text and is valid only as long as that text.
std::string_view TrimWhite(std::string_view s) {
    while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
    while (!s.empty() && (IsWhite(s.back()) || s.back() == '\0')) s.remove_suffix(1);
    return s;
}

}  // namespace

// m_kind records which member holds the payload; the other members keep their defaults.
RemoteValue RemoteValue::FromBool(bool value) {
    RemoteValue v;
    v.m_kind = Kind::Bool;
    v.m_bool = value;
    return v;
}

RemoteValue RemoteValue::FromInt(int value) {
    RemoteValue v;
    v.m_kind = Kind::Int;
    v.m_int = value;
    return v;
}

RemoteValue RemoteValue::FromFloat(float value) {
    RemoteValue v;
    v.m_kind = Kind::Float;
    v.m_float = value;
    return v;
}

// Only the address of enumType is kept, so the type must outlive the value.
RemoteValue RemoteValue::FromEnum(const engine::FieldType& enumType, std::int64_t value) {
    RemoteValue v;
    v.m_kind = Kind::Enum;
    v.m_enum = value;
    v.m_type = &enumType;
    return v;
}

// Does not check the text itself; RemoteJSONField::TryParse calls it after CheckValue has accepted
// the text for the same type.
RemoteValue RemoteValue::FromJson(const engine::FieldType& objectType, std::string text) {
    RemoteValue v;
    v.m_kind = Kind::Json;
    v.m_json = std::move(text);
    v.m_type = &objectType;
    return v;
}

bool RemoteBoolField::TryParse(const std::string& value, RemoteValue& converted) const {
    const std::string_view text = TrimWhite(value);
    if (engine::EqualsIgnoreCase(text, "true")) {
        converted = RemoteValue::FromBool(true);
        return true;
    }
    // Set before the comparison: the word false and an unreadable text both leave false here and
    // differ only in the return value.
    converted = RemoteValue::FromBool(false);
    return engine::EqualsIgnoreCase(text, "false");
}

bool RemoteIntField::TryParse(const std::string& value, RemoteValue& converted) const {
    int parsed = 0;
    const bool ok = engine::ParseInt(value, parsed);
    converted = RemoteValue::FromInt(ok ? parsed : 0);
    return ok;
}

bool RemoteFloatField::TryParse(const std::string& value, RemoteValue& converted) const {
    const auto [ok, parsed] = ConvertToFloat(value);
    converted = RemoteValue::FromFloat(ok ? parsed : 0.0f);
    return ok;
}

std::pair<bool, float> RemoteFloatField::ConvertToFloat(std::string_view text) {
    constexpr std::pair<bool, float> kFailed{false, 0.0f};
    const std::string_view s = TrimWhite(text);
    // The words are matched before the scan, which accepts no letters except an exponent's e.
    if (engine::EqualsIgnoreCase(s, "NaN")) return {true, std::numeric_limits<float>::quiet_NaN()};
    if (engine::EqualsIgnoreCase(s, "Infinity") || engine::EqualsIgnoreCase(s, "+Infinity")) {
        return {true, std::numeric_limits<float>::infinity()};
    }
    if (engine::EqualsIgnoreCase(s, "-Infinity")) return {true, -std::numeric_limits<float>::infinity()};

    const std::size_t n = s.size();
    std::size_t i = 0;
    // The flags carry over from the leading to the trailing part, so a sign or currency sign
    // counts once in the whole text: "5-" gives -5, "-5-" is refused. A sign and a parenthesis
    // exclude each other.
    bool negative = false, sign = false, currency = false, parenOpen = false, parenClosed = false;
    // Leading part: white space, one sign or one opening parenthesis, one currency sign, in any order.
    while (i < n) {
        const char c = s[i];
        if (IsWhite(c)) {
            ++i;
        } else if ((c == '+' || c == '-') && !sign && !parenOpen) {
            sign = true;
            negative = c == '-';
            ++i;
        } else if (c == '(' && !parenOpen && !sign) {
            parenOpen = true;
            ++i;
        } else if (!currency && s.substr(i, kCurrencySign.size()) == kCurrencySign) {
            currency = true;
            // The sign takes two bytes in UTF-8, so the index moves by its length, not by one.
            i += kCurrencySign.size();
        } else {
            break;
        }
    }

    // The number: digits with thousands separators after the first digit, a point, more digits.
    std::string number;
    number.reserve(n);
    bool anyDigit = false, point = false;
    int integerDigits = 0;      // significant digits before the point
    int leadingFractionZeros = 0;  // zeros after the point before the first significant digit
    bool significant = false;
    while (i < n) {
        const char c = s[i];
        if (IsDigit(c)) {
            anyDigit = true;
            // Zeros before the first significant digit are kept out of the integer count: "007.5"
            // has one integer digit, and "0.002" has two leading fraction zeros.
            if (c != '0') significant = true;
            if (!point && significant) ++integerDigits;
            if (point && !significant) ++leadingFractionZeros;
            number += c;
            ++i;
        } else if (c == ',' && anyDigit && !point) {
            // Separators are dropped without checking group sizes, so "1,2,3" reads as 123.
            ++i;
        } else if (c == '.' && !point) {
            point = true;
            number += '.';
            ++i;
        } else {
            break;
        }
    }
    if (!anyDigit) return kFailed;

    long exponent = 0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < n && (s[j] == '+' || s[j] == '-')) expNegative = s[j++] == '-';
        if (j < n && IsDigit(s[j])) {
            number += 'e';
            if (expNegative) number += '-';
            while (j < n && IsDigit(s[j])) {
                number += s[j];
                // Capped so that a long run of digits cannot overflow: the last step starts below
                // 100000 and ends at 999999 at most. The number string still gets all the digits.
                if (exponent < 100000) exponent = exponent * 10 + (s[j] - '0');
                ++j;
            }
            if (expNegative) exponent = -exponent;
            i = j;
        }
        // An 'e' without digits is not part of the number; the trailing check below refuses it.
    }

    // Trailing part: white space, a sign when none led, the closing parenthesis, a currency sign.
    while (i < n) {
        const char c = s[i];
        if (IsWhite(c)) {
            ++i;
        } else if ((c == '+' || c == '-') && !sign && !parenOpen) {
            sign = true;
            negative = c == '-';
            ++i;
        } else if (c == ')' && parenOpen && !parenClosed) {
            parenClosed = true;
            ++i;
        } else if (!currency && s.substr(i, kCurrencySign.size()) == kCurrencySign) {
            currency = true;
            i += kCurrencySign.size();
        } else {
            return kFailed;
        }
    }
    if (parenOpen != parenClosed) return kFailed;
    // A sign is refused once a parenthesis is open, so this cannot clash with one: "(5)" gives -5.
    if (parenOpen) negative = true;

    double d = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), d);
    if (end != number.data() + number.size()) return kFailed;
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: the decimal exponent of the first significant digit decides.
        const long magnitude = significant ? (integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1)) + exponent : -1;
        if (magnitude > 0) return kFailed;
        d = 0.0;
    } else if (ec != std::errc()) {
        return kFailed;
    }
    const float f = static_cast<float>(d);  // IEEE: a double beyond the float range becomes an infinity
    // "1e39" fits a double but not a float and is refused here, while "1e-60" rounds to 0 and is
    // accepted.
    if (std::isinf(f)) return kFailed;
    return {true, negative ? -f : f};
}

bool RemoteEnumField::TryParse(const std::string& value, RemoteValue& converted) const {
    converted = RemoteValue();
    // The text is not trimmed, so a name followed by a space does not match.
    for (const engine::EnumName& entry : m_enumType->EnumNames()) {
        if (entry.name == value) {
            converted = RemoteValue::FromEnum(*m_enumType, entry.value);
            return true;
        }
    }
    return false;
}

bool RemoteJSONField::TryParse(const std::string& value, RemoteValue& converted) const {
    converted = RemoteValue();
    if (TrimWhite(value).empty()) return false;
    const Korvo::Storage::JsonReadSettings plain{false};
    // The check runs against the field's type now, but the value keeps the original text,
    // untrimmed, for a later read.
    if (!Korvo::Storage::RecordJson::CheckValue(value, *m_objectType, nullptr, plain)) return false;
    converted = RemoteValue::FromJson(*m_objectType, value);
    return true;
}

}  // namespace Korvo::Core::RemoteConfigs::Attributes
