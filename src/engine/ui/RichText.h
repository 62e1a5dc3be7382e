#pragma once
// Rich text: tags inside a string split it into runs of one style, and inline sprites into runs of their own.
//
//   <color=#rrggbb>..</color>, <color=#rrggbbaa>..</color>   colour (quotes around the value allowed)
//   <b>..</b>, <i>..</i>                                      bold, italic
//   <size=40>..</size>, <size=150%>..</size>                  font size in pixels, or relative to the current
//   <sprite index=0>, <sprite=0>, <sprite name=coin>          an inline sprite (name may be quoted)
// Tag names are case-insensitive; tags nest. A tag that is not one of these, or a closing tag with nothing
// open, stays in the text as written. A known tag with a bad value (a colour that is not hex, a sprite index
// that is not a number) stays in the text too, with a warning in the log.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// The style text starts with.
struct TextStyle {
    Color color{1.0f};       ///< straight alpha
    float fontSize = 32.0f;  ///< pixels in canvas units
    bool bold = false;
    bool italic = false;
};

/// A stretch of text in one style, or one inline sprite.
struct TextRun {
    std::string text;         ///< UTF-8; empty for a sprite
    Color color{1.0f};        ///< a tag's colour has its alpha multiplied by the base colour's alpha
    float fontSize = 32.0f;
    bool bold = false;
    bool italic = false;
    int spriteIndex = -1;     ///< inline sprite by index in the sprite sheet; -1 when none or by name
    std::string spriteName;   ///< inline sprite by name; empty when none or by index

    /// True for an inline sprite. Its colour is white with the alpha of the text around it.
    bool IsSprite() const { return spriteIndex >= 0 || !spriteName.empty(); }
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// Splits `text` into runs; adjacent text of the same style forms one run. `owner` names the object in
/// warnings. Empty text gives no runs.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base, std::string_view owner = {});

/// "#rrggbb" or "#rrggbbaa" (either case) into a colour; false, leaving `out` alone, for anything else.
bool ParseHexColor(std::string_view text, Color& out);

}  // namespace engine
