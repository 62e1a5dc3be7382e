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
};

/// The ease of a new tween.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for progress `t`, clamped to [0, 1] first; 0 maps to exactly 0 and 1 to exactly 1.
/// OutBack overshoots above 1 on the way.
float Evaluate(Ease ease, float t);

/// Content names the eases by their enumerator names ("Linear", "OutSine").
template <>
struct EnumNames<Ease> {
    static std::span<const EnumName> Get();
};

}  // namespace engine
