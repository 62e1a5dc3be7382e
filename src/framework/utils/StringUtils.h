#pragma once
// Short number texts (K for thousands, M for millions), substring replacement, prefix and suffix removal,
// and Pascal-case to kebab-case conversion.
#include <cstdint>
#include <string>
#include <string_view>

namespace Korvo::Core::Utils {

/// How two texts are compared.
enum class StringComparison : std::uint8_t {
    Ordinal = 0,            ///< byte for byte, case-sensitive
    OrdinalIgnoreCase = 1,  ///< byte for byte, ASCII letters without case
};

class StringUtils {
public:
    static constexpr float C_THOUSAND = 1000.0f;
    static constexpr float C_MILLION = 1000000.0f;

    /// 1500 -> "1.50K", 2500000 -> "2.50M" (two decimals, rounded); below 1000, and every negative value, the
    /// plain number. The quotient is taken in single precision: 999999 gives "1000.00K".
    static std::string ToFormatedValue(std::int64_t value);
    static std::string ToFormatedValue(int value);
    /// The value cut to a whole number toward zero first (2.9 -> "2"); NaN counts as 0 and values beyond
    /// the 64-bit range are clamped to it.
    static std::string ToFormatedValue(double value);

    /// `text` with [startIndex, endIndex) replaced by `newString`. A range outside the text is logged and
    /// leaves the text unchanged.
    static std::string ReplaceSubstr(std::string_view text, int startIndex, int endIndex, std::string_view newString);
    /// `text` without a trailing `suffix` when it ends with it under `comparison`, else unchanged.
    static std::string RemoveSuffix(std::string_view text, std::string_view suffix,
                                    StringComparison comparison = StringComparison::Ordinal);
    /// `text` without a leading `prefix` when it starts with it under `comparison`, else unchanged.
    static std::string RemovePrefix(std::string_view text, std::string_view prefix,
                                    StringComparison comparison = StringComparison::Ordinal);
    /// "PascalCaseText" -> "pascal-case-text", "HTMLParser" -> "html-parser": a hyphen before every capital
    /// (not the first character) that starts a capitalised word or follows a small letter; then trimmed and
    /// lower-cased. Empty text is returned unchanged.
    static std::string PascalToKebabCase(std::string_view text);
};

}  // namespace Korvo::Core::Utils
