/*
 * Turns numbers into short texts and edits strings without touching the input: each public method
 * builds and returns a new string. The int and double overloads convert to the 64-bit one, which
 * does the formatting. Prefix and suffix removal share one comparison helper, and the character
 * helpers test ASCII ranges only, so they do not depend on the locale.
 */
#include "framework/utils/StringUtils.h"

#include <cmath>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Korvo::Core::Utils {

namespace {
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool Same(std::string_view a, std::string_view b, StringComparison comparison) {
    if (comparison == StringComparison::OrdinalIgnoreCase) return engine::EqualsIgnoreCase(a, b);
    return a == b;
}
}  // namespace

std::string StringUtils::ToFormatedValue(std::int64_t value) {
    const float v = static_cast<float>(value);
    // Millions are tried first, since a value that large also passes the thousands test: 2500000 /
    // 1000 is 2500. A negative quotient is below 1 in both tests, so -5000 stays "-5000".
    if (v / C_MILLION >= 1.0f) return engine::Format("{0:0.00}M", v / C_MILLION);
    if (v / C_THOUSAND >= 1.0f) return engine::Format("{0:0.00}K", v / C_THOUSAND);
    return std::to_string(value);
}

std::string StringUtils::ToFormatedValue(int value) { return ToFormatedValue(static_cast<std::int64_t>(value)); }

std::string StringUtils::ToFormatedValue(double value) {
    std::int64_t whole = 0;
    // Casting NaN or a double outside the 64-bit range to an integer is undefined, so those cases
    // are sorted out before the cast. The upper literal rounds to 2^63 as a double, one past the
    // largest integer, which is why the test is >= and not >.
    if (std::isnan(value)) {
        whole = 0;
    } else if (value >= 9223372036854775807.0) {
        whole = std::numeric_limits<std::int64_t>::max();
    } else if (value <= -9223372036854775808.0) {
        whole = std::numeric_limits<std::int64_t>::min();
    } else {
        whole = static_cast<std::int64_t>(value);  // truncates toward zero
    }
    return ToFormatedValue(whole);
}

std::string StringUtils::ReplaceSubstr(std::string_view text, int startIndex, int endIndex, std::string_view newString) {
    // The order matters: once startIndex is not negative and endIndex is not below it, endIndex
    // can be cast to an unsigned size without wrapping.
    if (startIndex < 0 || endIndex < startIndex || static_cast<std::size_t>(endIndex) > text.size()) {
        engine::log::Error("StringUtils: ReplaceSubstr(" + std::to_string(startIndex) + ", " + std::to_string(endIndex) +
                           ") is outside a text of " + std::to_string(text.size()) + " characters; text unchanged.");
        return std::string(text);
    }
    std::string result;
    result.reserve(text.size() - static_cast<std::size_t>(endIndex - startIndex) + newString.size());
    result.append(text.substr(0, static_cast<std::size_t>(startIndex)));
    result.append(newString);
    result.append(text.substr(static_cast<std::size_t>(endIndex)));
    return result;
}

std::string StringUtils::RemoveSuffix(std::string_view text, std::string_view suffix, StringComparison comparison) {
    // The length test comes first because the unsigned subtraction would wrap for a suffix longer
    // than the text.
    if (suffix.size() <= text.size() && Same(text.substr(text.size() - suffix.size()), suffix, comparison))
        return std::string(text.substr(0, text.size() - suffix.size()));
    return std::string(text);
}

std::string StringUtils::RemovePrefix(std::string_view text, std::string_view prefix, StringComparison comparison) {
    if (prefix.size() <= text.size() && Same(text.substr(0, prefix.size()), prefix, comparison))
        return std::string(text.substr(prefix.size()));
    return std::string(text);
}

std::string StringUtils::PascalToKebabCase(std::string_view text) {
    if (text.empty()) return std::string(text);
    std::string hyphenated;
    hyphenated.reserve(text.size() + text.size() / 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A capital that opens a capitalised word ("Xy"), or a capital right after a small letter ("yX").
        const bool opensWord = IsUpper(c) && i + 1 < text.size() && IsLower(text[i + 1]);
        const bool followsSmall = IsUpper(c) && i > 0 && IsLower(text[i - 1]);
        // A capital gets one hyphen even when both tests hold. "myURLPath" gets one before U
        // (after y) and one before P (a follows), giving "my-url-path".
        if (i > 0 && (opensWord || followsSmall)) hyphenated += '-';
        hyphenated += c;
    }
    std::size_t first = 0;
    std::size_t last = hyphenated.size();
    while (first < last && IsSpace(hyphenated[first])) ++first;
    while (last > first && IsSpace(hyphenated[last - 1])) --last;
    std::string result;
    result.reserve(last - first);
    for (std::size_t i = first; i < last; ++i) result += ToLower(hyphenated[i]);
    return result;
}

}  // namespace Korvo::Core::Utils
