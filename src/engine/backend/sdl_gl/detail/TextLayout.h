#pragma once
// Lays out the UI's text runs in a rectangle (wrapping, alignment, truncation) and adds their glyph and inline
// sprite quads to the renderer. Private to the window backend.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"

namespace engine::detail {

class FontFace;
class GlRenderer;

/// The faces text is drawn with; bold runs use `bold`. Either may be missing (not loaded): the other stands in.
struct TextFonts {
    FontFace* regular = nullptr;
    FontFace* bold = nullptr;
};

/// A texture to show for an inline sprite run.
struct InlineSprite {
    std::uint32_t texture = 0;
    float aspect = 1.0f;  ///< width over height
};

struct TextBox {
    Vec2 size{0.0f};          ///< the rect in layout pixels (canvas units times the scale)
    float scale = 1.0f;       ///< layout pixels per canvas unit: run font sizes are multiplied by it
    float alignX = 0.0f;      ///< 0 left, 0.5 centre, 1 right
    float alignY = 0.0f;      ///< 0 top, 0.5 middle, 1 bottom
    bool wrap = true;         ///< break lines at spaces to fit the width
    bool truncate = true;     ///< drop the lines that do not fit the height (the first line always shows)
};

/// Maps a point of the box (layout pixels from its top-left corner, y down) to the screen (pixels, y down).
using BoxToScreen = std::function<Vec2(Vec2)>;
/// The texture of an inline sprite run, or nullopt to leave its room empty.
using InlineSpriteLookup = std::function<std::optional<InlineSprite>(const TextRun&)>;

/// Adds the runs' glyphs; runs whose face is not loaded draw nothing.
void AddText(GlRenderer& renderer, const std::vector<TextRun>& runs, const TextFonts& fonts, const TextBox& box,
             const BoxToScreen& toScreen, const InlineSpriteLookup& sprites);

}  // namespace engine::detail
