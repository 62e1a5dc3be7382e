#pragma once
// Named easing functions: progress in, eased progress out, both nominally in [0, 1].
#include <cstdint>
#include <span>

#include "engine/core/FieldType.h"

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    OutQuad,
    InOutCubic,
    OutCirc,
    OutBounce,
    OutBack,
    InOutQuad,
    InQuad,
    InCubic,
    OutCubic,
    InBack,      ///< pulls back below 0 first, the mirror of OutBack
    Flash,       ///< linear with two flickers that die out on the way (ends land exactly)
    InFlash,     ///< the flickers over an accelerating progress
    OutFlash,    ///< the flickers over a decelerating progress
    InOutFlash,  ///< the flickers over a progress that speeds up, then slows down
};

/// The ease of a new tween.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for progress `t`, clamped to [0, 1] first; 0 maps to exactly 0 and 1 to exactly 1.
/// OutBack overshoots above 1 on the way, InBack dips below 0; the flash eases flicker a little around
/// their base curve.
float Evaluate(Ease ease, float t);

/// Content names the eases by their enumerator names ("Linear", "OutSine").
template <>
struct EnumNames<Ease> {
    static std::span<const EnumName> Get();
};

}  // namespace engine
