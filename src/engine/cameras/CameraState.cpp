/*
 * Holds the arithmetic of camera pictures: mixing placements and lenses, easing, choosing a blend
 * for a pair of cameras, and damping. The brain gets a blend from FindCameraBlend or a selector,
 * turns elapsed time into a weight with Weight, and passes that to CameraState::Lerp, which mixes
 * the lens through LensSettings::Lerp. Nothing here keeps state between calls.
 */
#include "engine/cameras/CameraState.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"

namespace engine {

using namespace math;

void LensSettings::Describe(TypeBuilder<LensSettings>& t) {
    t.Name("Engine.Cameras.LensSettings");
    t.Field("fieldOfView", &LensSettings::fieldOfView);
    t.Field("orthographicSize", &LensSettings::orthographicSize);
    t.Field("nearClipPlane", &LensSettings::nearClipPlane);
    t.Field("farClipPlane", &LensSettings::farClipPlane);
    t.Field("orthographic", &LensSettings::orthographic);
}

LensSettings LensSettings::Lerp(const LensSettings& a, const LensSettings& b, float t) {
    LensSettings out;
    // Unclamped, so a t outside 0..1 would extrapolate; Weight stays within that range.
    out.fieldOfView = LerpUnclamped(a.fieldOfView, b.fieldOfView, t);
    out.orthographicSize = LerpUnclamped(a.orthographicSize, b.orthographicSize, t);
    out.nearClipPlane = LerpUnclamped(a.nearClipPlane, b.nearClipPlane, t);
    out.farClipPlane = LerpUnclamped(a.farClipPlane, b.farClipPlane, t);
    out.orthographic = t > 0.0f ? b.orthographic : a.orthographic;
    return out;
}

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
    CameraState out;
    out.position = a.position + (b.position - a.position) * t;
    out.rotation = Slerp(a.rotation, b.rotation, t);
    out.lens = LensSettings::Lerp(a.lens, b.lens, t);
    return out;
}

std::span<const EnumName> EnumNames<CameraBlendStyle>::Get() {
    // The numbers must match the order of the CameraBlendStyle enumerators. The array is static
    // because the returned span only points at it.
    static constexpr EnumName kNames[] = {{0, "Cut"}, {1, "EaseInOut"}, {2, "Linear"}};
    return kNames;
}

void CameraBlendDefinition::Describe(TypeBuilder<CameraBlendDefinition>& t) {
    t.Name("Engine.Cameras.CameraBlendDefinition");
    t.Field("style", &CameraBlendDefinition::style);
    t.Field("time", &CameraBlendDefinition::time);
}

float CameraBlendDefinition::Weight(float elapsed) const {
    // Also catches a time of 0 or less, which must not reach the division below.
    if (IsCut()) return 1.0f;
    const float x = Clamp01(elapsed / time);
    switch (style) {
        case CameraBlendStyle::Linear: return x;
        // At 0.5 s of a 2 s blend x is 0.25 and the weight is 0.0625 * 2.5, about 0.156.
        case CameraBlendStyle::EaseInOut: return x * x * (3.0f - 2.0f * x);
        case CameraBlendStyle::Cut: break;
    }
    return 1.0f;
}

void CameraCustomBlend::Describe(TypeBuilder<CameraCustomBlend>& t) {
    t.Name("Engine.Cameras.CameraCustomBlend");
    t.Field("from", &CameraCustomBlend::from);
    t.Field("to", &CameraCustomBlend::to);
    t.Field("blend", &CameraCustomBlend::blend);
}

CameraBlendDefinition FindCameraBlend(const std::vector<CameraCustomBlend>& blends, std::string_view from,
                                      std::string_view to, const CameraBlendDefinition& fallback) {
    // Separate passes let a more exact entry win wherever it stands in the list. An entry from "*"
    // to "*" matches no ordinary pair; the fallback fills that role.
    for (const auto& b : blends)
        if (b.from == from && b.to == to) return b.blend;
    for (const auto& b : blends)
        if (b.from == from && b.to == "*") return b.blend;
    for (const auto& b : blends)
        if (b.from == "*" && b.to == to) return b.blend;
    return fallback;
}

float CameraDampFactor(float damping, float dt) {
    if (dt < 0.0f || !(damping > 0.0f)) return 1.0f;
    // ln(100): after `damping` seconds 1% of the gap is left.
    constexpr float kLn100 = 4.60517019f;
    // Exponential decay does not depend on how time is cut into frames: with a damping of 1 s, one
    // step of 0.5 s or two of 0.25 s leave 10% of the gap.
    return 1.0f - std::exp(-kLn100 * dt / damping);
}

}  // namespace engine
