#pragma once
// What the UI asks the backend to draw: one item per visible graphic, in draw order.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class Graphic;

enum class UiDrawKind : std::uint8_t {
    Image,     ///< a sprite by name (or a plain colour when the name is empty)
    RawImage,  ///< a texture by id with a uv rect
    Text,      ///< text runs inside the rect
};

/// One thing to draw. Items come back to front; pointers are valid until the end of the frame.
struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    /// The rect's corners in screen pixels (origin bottom-left, y up): bottom-left, top-left, top-right,
    /// bottom-right. A rotated or scaled element gives a rotated or scaled quad. On a world-space canvas they
    /// are in the root canvas's own units and plane instead.
    std::array<Vec2, 4> corners{};
    /// Straight alpha, already multiplied by every canvas group above the graphic.
    Color color{1.0f};
    /// Sort order of the canvas layer the item is drawn in.
    int sortOrder = 0;
    /// That canvas layer (render mode, camera).
    const Canvas* canvas = nullptr;
    /// The graphic the item comes from.
    const Graphic* graphic = nullptr;
    /// Set when a RectMask2D above the graphic clips it: only the part inside `clip` (screen pixels, like the
    /// corners) is drawn. Masks work in screen space, so a world-space canvas's items are never clipped.
    bool clipped = false;
    UiRect clip{};

    // Image
    std::string sprite;  ///< sprite name; empty draws the colour alone
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;      ///< 0..1, used by Filled images
    bool preserveAspect = false;  ///< fit the sprite inside the rect keeping its proportions
    /// A plain-colour Image (no sprite) drawn with one colour per corner, blended across the rect, in place of
    /// `color`: corner i goes with corners[i]; straight alpha with the canvas groups' alpha applied.
    bool hasCornerColors = false;
    std::array<Color, 4> cornerColors{};

    // RawImage
    std::uint64_t texture = 0;         ///< texture id; 0 for none (draws the colour alone)
    UiRect uvRect{0.0f, 0.0f, 1.0f, 1.0f};  ///< part of the texture shown, in 0..1 texture space

    // Text
    std::vector<TextRun> runs;  ///< run colours carry the canvas groups' alpha too
    float fontSize = 32.0f;     ///< canvas units; multiply by the canvas scale factor for screen pixels
    float scaleFactor = 1.0f;   ///< screen pixels per canvas unit of the root canvas
    UiAnchor alignment = UiAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
};

/// Where and how a graphic is drawn this frame, handed to Graphic::AppendDrawItems.
struct UiDrawContext {
    std::array<Vec2, 4> corners{};  ///< the graphic's rect in screen pixels, as in UiDrawItem
    float groupAlpha = 1.0f;        ///< product of the canvas groups' alpha above the graphic
    float scaleFactor = 1.0f;       ///< screen pixels per canvas unit
    int sortOrder = 0;
    const Canvas* canvas = nullptr;
};

}  // namespace engine
