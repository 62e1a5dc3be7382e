#pragma once
// The short money text: a value, a blank and the first three letters of its power of a thousand
// ("1.50 k" for 1500, "2.50 tri" for 2.5e12).
#include <array>
#include <string>
#include <string_view>

namespace Modules::Core::Modules::Scripts::Utils {

class GameStrings {
public:
    /// Entry n - 1 names the power 1000^n, n = 1 ... 101 (entries 5 and 9 hold the same name). Only the first
    /// three characters of a name are ever shown.
    static const std::array<std::string_view, 101> NUMBERS_NAMES;

    /// Below 1000 (and for 0, negatives, NaN and infinities) the value in `defaultFormat` (a number format such
    /// as "0" or "0.00"); otherwise the value cut (not rounded) to two decimals of its power of a thousand, at
    /// most three digits with the separator, then the power's short name. Powers past the table use its last
    /// name. `decimalSeparator` is the culture's ('.' or ','; with ',' the group separator is '.').
    static std::string GetMoneyShortVariant(double doubleValue, std::string_view defaultFormat,
                                            char decimalSeparator = '.');
    /// The int form: the same, but the shown figure is rounded to two decimals instead of cut.
    static std::string GetMoneyShortVariant(int i, std::string_view defaultFormat, char decimalSeparator = '.');
};

}  // namespace Modules::Core::Modules::Scripts::Utils
