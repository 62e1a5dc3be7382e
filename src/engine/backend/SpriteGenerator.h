#pragma once
// Procedural sprites of the game's look: shapes and simple icons made at start-up into RGBA pixels, addressed
// by name. The window backend uploads them as textures; the pixels are plain data so tests can read them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// One generated sprite: straight (not premultiplied) RGBA8, row 0 at the top.
struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes
    /// Nine-slice border in texture pixels (left, bottom, right, top); zero for sprites that stretch whole.
    /// A border of 24 means 24 reference pixels on screen: the corner radius of the game's buttons.
    Vec4 border{0.0f};

    /// The pixel at (x, y), y counted from the top; transparent black outside the image.
    Color PixelAt(int x, int y) const;
};

/// Names of every sprite GenerateSprite knows, in a stable order:
/// "rounded-rect", "circle", "ring", "gradient", "icn-coin", "icn-star", "icn-play", "icn-gear", "icn-lock",
/// "icn-check", "icn-arrow", "icn-cross", "icn-bag", "icn-note", "icn-speaker", "icn-vibrate", "icn-pointer",
/// "icn-wheel", the fortune wheel's sectors "wheel-sector-6" and "wheel-sector-8" (one sector of a wheel of that
/// many, pointing up from the centre of a square that is the whole disc); then the levels
/// zone's: the label flags "flag-<kind>-<look>" (kinds bonus, party, date, office; looks prev, current, next) and
/// the zone icons "zone-<zone>" and "zone-<zone>-next" (zones park, city, office, endless); then the shop's
/// item icons in colour: "icn-weapon-nails-<kind>-<variant>" (kinds short, middle, long, axe, mace, jedy;
/// variants 1, pair, shieldbag-1, shieldsuitcase-1) and "icn-skin-girl-<0..5>", each also with "-locked" (a
/// flat dark silhouette) and "-wheel"; and the owned skin cells' backgrounds "bg-shop-<rarity>" (common, rare,
/// epic, legend).
const std::vector<std::string>& GeneratedSpriteNames();

/// The sprite of that name, or nullopt for a name the generator does not make. Shapes and icons are white
/// (tinted by the image colour) except the coin and the shop's item icons, which carry their own colours.
std::optional<SpriteImage> GenerateSprite(std::string_view name);

}  // namespace engine
