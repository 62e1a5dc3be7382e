/*
 * Turns the engine parser's success flag into an optional: a failed parse is logged with the
 * quoted text and gives nullopt, not the 0 that value starts with.
 */
#include "techart/extensions/StringExtentions.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Korvo::TechArt::Tools::Extensions {

std::optional<std::int32_t> StringExtentions::ToInt(std::string_view text) {
    int value = 0;
    if (!engine::ParseInt(text, value)) {
        engine::log::Error("StringExtentions -> ToInt: " + engine::Quote(text) + " is not a 32-bit whole number!");
        return std::nullopt;
    }
    return value;
}

}  // namespace Korvo::TechArt::Tools::Extensions
