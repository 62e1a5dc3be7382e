/*
 * Turns an amount of money into a short text. Both overloads first find the power of a thousand;
 * amounts with none, and those a logarithm cannot take, go through Plain in the caller's format.
 * Larger ones are divided by that power, written with two decimals, put into the culture's
 * separators by InCulture and cut down by Shorten, which also appends the name. The separators are
 * swapped before the cut, so Shorten has to recognise both the point and the comma.
 */
#include "modules/utils/GameStrings.h"

#include <cmath>
#include <limits>

#include "engine/core/Format.h"

namespace Modules::Core::Modules::Scripts::Utils {

// Position is meaning here: 2.5e12 has power 4, so it reads index 3, "trillion", and shows "tri".
// Leaving a name out still compiles, but it shifts every later power and leaves an empty name at
// the end. The shown letters are not unique: sextillion and sexvigintillion both give "sex".
const std::array<std::string_view, 101> GameStrings::NUMBERS_NAMES = {
    "k", "m", "billion", "trillion", "quadrillion", "quintillion", "sextillion", "septillion", "octillion",
    "quintillion", "decillion", "undecillion", "dodecillion", "tredecillion", "Quattuordecillion",
    "quindecillion", "seksdetsillionion", "septemdecillion", "octodecillion", "new million", "vigintillion",
    "unvigintillion", "duovigintillion", "trevigintillion", "quattuorvigintillion", "quinvigintillion",
    "sexvigintillion", "septenvigintillion", "octovigintillion", "novemvigintillion", "trigintillion",
    "untrigintillion", "duotrigintillion", "trestrigintillion", "quattuortrigintillion", "quintrigintillion",
    "sextrigintillion", "septentrigintillion", "octotrigintillion", "novemtrigintillion", "quadragintillion",
    "unquadragintillion", "duoquadragintillion", "trequadragintillion", "quattuorquadragintillion",
    "quinquadragintillion", "sexquadragintillion", "septenquadragintillion", "octoquadragintillion",
    "novemquadragintillion", "quinquagintillion", "unquinquagintillion", "duoquinquagintillion",
    "trequinquagintillion", "quattuorquinquagintillion", "quinquinquagintillion", "sexquinquagintillion",
    "septenquinquagintillion", "octoquinquagintillion", "novemquinquagintillion", "sexagintillion",
    "unsexagintillion", "duosexagintillion", "tresexagintillion", "quattuorsexagintillion", "quinsexagintillion",
    "sexsexagintillion", "septensexagintillion", "octosexagintillion", "novemsexagintillion", "septuagintillion",
    "unseptuagintillion", "duoseptuagintillion", "treseptuagintillion", "quattuorseptuagintillion",
    "quinseptuagintillion", "sexseptuagintillion", "septenseptuagintillion", "octoseptuagintillion",
    "novemseptuagintillion", "octogintillion", "unoctogintillion", "duooctogintillion", "treoctogintillion",
    "quattuoroctogintillion", "quinoctogintillion", "sexoctogintillion", "septoctogintillion",
    "octooctogintillion", "novemoctogintillion", "nonagintillion", "unnonagintillion", "duononagintillion",
    "trenonagintillion", "quattuornonagintillion", "quinnonagintillion", "sexnonagintillion",
    "septennonagintillion", "octononagintillion", "novemnonagintillion", "centillion",
};

namespace {

constexpr int kMaxPower = static_cast<int>(GameStrings::NUMBERS_NAMES.size());

// The invariant text in the culture's separators.
std::string InCulture(std::string text, char decimalSeparator) {
    if (decimalSeparator == '.') return text;
    // One pass changes each character at most once, so "1,234.5" becomes "1.234,5". Two
    // replacements in a row would turn the freshly written separators back again.
    for (char& c : text) {
        if (c == '.') {
            c = decimalSeparator;
        } else if (c == ',' && decimalSeparator == ',') {
            c = '.';
        }
    }
    return text;
}

std::string Plain(double value, std::string_view defaultFormat, char decimalSeparator) {
    // The caller's format goes inside the placeholder: "0.00" gives "{0:0.00}", while an empty
    // format gives the bare "{0}".
    const std::string format =
        defaultFormat.empty() ? std::string("{0}") : "{0:" + std::string(defaultFormat) + "}";
    return InCulture(engine::Format(format, value), decimalSeparator);
}

// Steps 5 to 7: at most three digits, no separator at either end, then the power's short name.
std::string Shorten(std::string s, int power) {
    // A separator takes one of the four places, so "12.34" is cut to "12.3". "123.45" is cut to
    // "123.", and the trim below removes the point left hanging.
    const bool hasSeparator = s.find_first_of(".,") != std::string::npos;
    const std::size_t keep = hasSeparator ? 4 : 3;
    if (s.size() > keep) s.resize(keep);
    const std::size_t first = s.find_first_not_of(".,");
    const std::size_t last = s.find_last_not_of(".,");
    s = first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
    // Needs a power from 1 to the table's size; both callers have returned or capped before they
    // get here.
    const std::string_view name = GameStrings::NUMBERS_NAMES[static_cast<std::size_t>(power - 1)];
    return s + " " + std::string(name.substr(0, 3));
}

// The power of a thousand of a positive value: its base-1000 logarithm, taken through single precision (which
// decides the boundary: 999999.9 counts as a million), rounded down, kept inside the name table.
int PowerOf(double value) {
    // The value must be above zero: the logarithm of 0 is minus infinity, which has no int form.
    const float log1000 = static_cast<float>(std::log(value) / std::log(1000.0));
    // Floor, not a plain cast, keeps fractions below zero: 0.5 has a logarithm of about -0.1 and
    // gives -1, while 1500 has about 1.06 and gives 1.
    const int power = static_cast<int>(std::floor(log1000));
    return power > kMaxPower ? kMaxPower : power;
}

}  // namespace

std::string GameStrings::GetMoneyShortVariant(double doubleValue, std::string_view defaultFormat,
                                              char decimalSeparator) {
    // These values have no usable logarithm. Positive amounts smaller than the smallest float are
    // treated like zero.
    if (!std::isfinite(doubleValue) || doubleValue < 0.0 ||
        std::fabs(doubleValue) < static_cast<double>(std::numeric_limits<float>::denorm_min()))
        return Plain(doubleValue, defaultFormat, decimalSeparator);
    const int power = PowerOf(doubleValue);
    // Amounts below a thousand have power 0 or less and no entry in the name table.
    if (power <= 0) return Plain(doubleValue, defaultFormat, decimalSeparator);

    // Two decimals cut, not rounded. The quotient of a decimal amount often lies a hair below its decimal
    // value (1150 / 1000 is 1.1499999...), so a billionth of a hundredth is allowed before cutting.
    const double scaled = doubleValue / std::pow(1000.0, power) * 100.0;
    const double cut = std::trunc(scaled + 1e-9) * 0.01;
    // The format always writes two decimals, which gives Shorten its separator: 1500 is cut to
    // 1.5, written "1.50" and shown as "1.50 k"; 12345 is cut to 12.34 and shown as "12.3 k".
    return Shorten(InCulture(engine::Format("{0:0.00}", cut), decimalSeparator), power);
}

// Works in single precision and leaves the rounding to the format, so 1999 becomes 1.999, then
// "2.00 k", where the double form shows "1.99 k".
std::string GameStrings::GetMoneyShortVariant(int i, std::string_view defaultFormat, char decimalSeparator) {
    if (i <= 0) return Plain(static_cast<double>(i), defaultFormat, decimalSeparator);
    const float log1000 = std::log(static_cast<float>(i)) / std::log(1000.0f);
    int power = static_cast<int>(std::floor(log1000));
    if (power > kMaxPower) power = kMaxPower;
    if (power <= 0) return Plain(static_cast<double>(i), defaultFormat, decimalSeparator);
    const float shown = static_cast<float>(i) / std::pow(1000.0f, static_cast<float>(power));
    return Shorten(InCulture(engine::Format("{0:0.00}", shown), decimalSeparator), power);
}

}  // namespace Modules::Core::Modules::Scripts::Utils
