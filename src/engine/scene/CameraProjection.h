#pragma once
// What the input layer needs of a camera: a ray through a screen point. Cameras (engine/render) implement
// it; it sits below both, so input reaches a camera without depending on the renderer.
#include "engine/core/Math.h"

namespace engine {

/// A ray in world space.
struct ScreenRay {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit length
};

class ICameraProjection {
public:
    virtual ~ICameraProjection() = default;
    /// The ray from the camera through `screenPoint` (pixels, origin bottom-left, y up).
    virtual ScreenRay ScreenPointToRay(Vec2 screenPoint) const = 0;
    /// The camera's viewing direction (unit length): depths are measured along it.
    virtual Vec3 Forward() const = 0;
};

}  // namespace engine
