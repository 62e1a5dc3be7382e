/*
 * Converts a value entered in the debug console to the alternative that a property's setter
 * expects, then calls that setter. Set switches on the entry's kind and relies on ConsoleNumber
 * for the Bool, Int, Enum and Double kinds and on ConsoleText for Text. The setter runs only after
 * the conversion has succeeded, so a refused value leaves the property as it was.
 */
#include "engine/core/ConsoleEntries.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {

namespace detail {

bool ConsoleNumber(const ConsoleValue& value, double& out) {
    if (const bool* b = std::get_if<bool>(&value)) {
        out = *b ? 1.0 : 0.0;
    } else if (const long long* i = std::get_if<long long>(&value)) {
        out = static_cast<double>(*i);
    } else if (const double* d = std::get_if<double>(&value)) {
        out = *d;
    } else {
        const std::string& text = std::get<std::string>(value);
        const char* begin = text.data();
        const char* end = begin + text.size();
        while (begin < end && *begin == ' ') ++begin;
        // from_chars stops at the first character it cannot use, so the rest is checked as well: "
        // 12 " gives 12, while "12px" and an empty text are refused.
        const std::from_chars_result parsed = std::from_chars(begin, end, out);
        if (parsed.ec != std::errc() || parsed.ptr == begin) return false;
        const char* rest = parsed.ptr;
        while (rest < end && *rest == ' ') ++rest;
        if (rest != end) return false;
    }
    // from_chars also reads "inf" and "nan"; they are refused here, so Set can rely on a finite
    // number when it calls llround.
    return std::isfinite(out);
}

std::string ConsoleText(const ConsoleValue& value) {
    if (const std::string* s = std::get_if<std::string>(&value)) return *s;
    if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    if (const long long* i = std::get_if<long long>(&value)) return std::to_string(*i);
    std::ostringstream out;
    out << std::get<double>(value);
    return out.str();
}

}  // namespace detail

bool ConsoleEntryInfo::Set(void* obj, const ConsoleValue& value) const {
    if (!m_set) return false;
    ConsoleValue converted;
    double number = 0.0;
    switch (m_kind) {
    case ConsoleEntryKind::Text: converted = detail::ConsoleText(value); break;
    case ConsoleEntryKind::Bool:
        if (const std::string* s = std::get_if<std::string>(&value); s && (*s == "true" || *s == "false")) {
            converted = *s == "true";
            break;
        }
        if (!detail::ConsoleNumber(value, number)) return false;
        converted = number != 0.0;
        break;
    case ConsoleEntryKind::Int:
    case ConsoleEntryKind::Enum:
        if (!detail::ConsoleNumber(value, number)) return false;
        // Out of the range of the property's type: refused rather than wrapped.
        if (number < -2147483648.0 || number > 2147483647.0) return false;
        // Halves round away from zero: 2.5 is stored as 3 and -2.5 as -3.
        converted = static_cast<long long>(std::llround(number));
        break;
    case ConsoleEntryKind::Double:
        if (!detail::ConsoleNumber(value, number)) return false;
        converted = number;
        break;
    case ConsoleEntryKind::Action: return false;
    }
    m_set(obj, converted);
    return true;
}

}  // namespace engine
