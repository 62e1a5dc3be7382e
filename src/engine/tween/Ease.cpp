#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kHalfPi = 1.57079632679f;
constexpr float kPi = 3.14159265359f;
// Overshoot of the back ease (about 10% past the end).
constexpr float kBackOvershoot = 1.70158f;

float OutBounce(float t) {
    constexpr float kScale = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1.0f / kSpan) return kScale * t * t;
    if (t < 2.0f / kSpan) {
        t -= 1.5f / kSpan;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kScale * t * t + 0.984375f;
}

// The flickers of the flash eases: two swings about the base progress b that shrink to nothing at the end,
// small enough that the progress never runs backwards by much.
constexpr float kFlashes = 2.0f;
float Flashing(float b) {
    const float w = 2.0f * kPi * kFlashes;
    return b + (1.0f - b) * std::sin(w * b) / w;
}
}  // namespace

float Evaluate(Ease ease, float t) {
    // The exact ends matter: a tween at its last frame must land on its end value.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * kPi));
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - u * u;
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - u * u * u;
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::OutCirc: return std::sqrt(1.0f - u * u);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::OutBack: {
            const float v = t - 1.0f;
            return 1.0f + (kBackOvershoot + 1.0f) * v * v * v + kBackOvershoot * v * v;
        }
        case Ease::InBack: return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
        case Ease::Flash: return Flashing(t);
        case Ease::InFlash: return Flashing(t * t);
        case Ease::OutFlash: return Flashing(1.0f - u * u);
        case Ease::InOutFlash: return Flashing(t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u);
    }
    return t;
}

std::span<const EnumName> EnumNames<Ease>::Get() {
    static constexpr EnumName kNames[] = {
        {0, "Linear"},  {1, "InSine"},   {2, "OutSine"},    {3, "InOutSine"}, {4, "OutQuad"},
        {5, "InOutCubic"}, {6, "OutCirc"}, {7, "OutBounce"}, {8, "OutBack"},  {9, "InOutQuad"},
        {10, "InQuad"}, {11, "InCubic"}, {12, "OutCubic"}, {13, "InBack"}, {14, "Flash"},
        {15, "InFlash"}, {16, "OutFlash"}, {17, "InOutFlash"},
    };
    return kNames;
}

}  // namespace engine
