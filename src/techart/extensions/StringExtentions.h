#pragma once
// Text helpers of the toolkit.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Korvo::TechArt::Tools::Extensions {

struct StringExtentions {
    /// `text` as a decimal 32-bit integer: surrounding white space and a leading sign allowed ("  42 " is 42).
    /// Empty when the text is not such a number ("4.2", "", "12a") or does not fit in 32 bits; an error names
    /// the text.
    static std::optional<std::int32_t> ToInt(std::string_view text);
};

}  // namespace Korvo::TechArt::Tools::Extensions
