#pragma once
// What a virtual camera hands the brain each frame (a placement and a lens), and how the brain moves from one
// camera's picture to another's (a blend: a style and a duration in seconds of game time).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldType.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

/// The projection a virtual camera asks of the game camera.
struct LensSettings {
    float fieldOfView = 60.0f;      ///< vertical, degrees (perspective)
    float orthographicSize = 5.0f;  ///< half the picture's height in world units (orthographic)
    float nearClipPlane = 0.3f;     ///< world units
    float farClipPlane = 1000.0f;   ///< world units
    bool orthographic = false;

    static void Describe(TypeBuilder<LensSettings>& t);
    /// Numbers interpolated by `t` (0..1); the orthographic flag is the destination's once `t` > 0.
    static LensSettings Lerp(const LensSettings& a, const LensSettings& b, float t);
};

/// A camera's picture: world placement (looking along its +z) and lens.
struct CameraState {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    LensSettings lens;

    /// Position and lens by `t`, rotation along the shorter arc.
    static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

enum class CameraBlendStyle : std::uint8_t {
    Cut,        ///< at once
    EaseInOut,  ///< slow at both ends (smoothstep)
    Linear,
};

template <>
struct EnumNames<CameraBlendStyle> {
    static std::span<const EnumName> Get();
};

/// How a change of live camera moves the picture.
struct CameraBlendDefinition {
    CameraBlendStyle style = CameraBlendStyle::EaseInOut;
    float time = 2.0f;  ///< seconds of game time; 0 (or less) is a cut

    static void Describe(TypeBuilder<CameraBlendDefinition>& t);
    /// True when this blend changes the picture at once.
    bool IsCut() const { return style == CameraBlendStyle::Cut || !(time > 0.0f); }
    /// The blend weight of the destination after `elapsed` seconds: 0 at the start, 1 from `time` on.
    float Weight(float elapsed) const;
};

/// A blend for one pair of cameras, named by their objects' names ("*" stands for any camera).
struct CameraCustomBlend {
    std::string from;
    std::string to;
    CameraBlendDefinition blend;

    static void Describe(TypeBuilder<CameraCustomBlend>& t);
};

/// The blend for a change from the camera named `from` to the one named `to`: the first entry naming both,
/// else the first naming `from` → "*", else "*" → `to`, else `fallback`.
CameraBlendDefinition FindCameraBlend(const std::vector<CameraCustomBlend>& blends, std::string_view from,
                                      std::string_view to, const CameraBlendDefinition& fallback);

/// The share of a gap a damped value closes in `dt` seconds when `damping` is the time it takes to close 99% of
/// it: 1 for no damping (0 or less) and for a negative `dt` (a snap, on a camera's first update).
float CameraDampFactor(float damping, float dt);

}  // namespace engine
