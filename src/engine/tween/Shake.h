#pragma once
// Shakes: a transform's local scale jolted around the value it has when the shake starts, through a row of
// random offsets that come back to that value at the end.
//
//   ShakeScale(Tweens(rt), bag->GetTransform(), {.duration = 1.0f, .strength = 1.0f, .vibrato = 10});
//
// The jolts lie in the x-y plane (the UI's): the first points a random way, each next one the opposite way
// turned by up to `randomness` degrees. They are evenly spaced over the duration, straight lines between them.
#include "engine/tween/Tween.h"

namespace engine {

class Random;
class Transform;

struct ShakeSettings {
    float duration = 1.0f;     ///< seconds (at least one frame's worth is not needed: any value > 0)
    float strength = 1.0f;     ///< the largest offset, in the shaken value's units
    int vibrato = 10;          ///< jolts per second (at least one jolt is made)
    float randomness = 90.0f;  ///< degrees, 0 to 180, a jolt may turn away from the opposite of the last
    bool fadeOut = true;       ///< the jolts shrink towards nothing by the end; otherwise all are full strength
};

/// Shakes the local scale. The tween's target key is the transform and it dies with its object; it ends (and
/// a Complete() puts it) on the scale it started from. Directions come from `random`.
Tween ShakeScale(TweenManager& tweens, Transform& transform, const ShakeSettings& settings, Random& random);

}  // namespace engine
