#pragma once
// Collider outlines in the window: world-space segments seen through a camera's view and projection, drawn
// as 2-pixel lines by the 2D renderer over the 3D picture.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine::detail {

class GlRenderer;

/// Adds the segments, projected by `viewProjection` (world to clip space) for a `width` x `height` pixel
/// picture, as 2-pixel lines; segments behind the near plane are cut there.
void AddDebugLines(GlRenderer& renderer, const std::vector<DebugLine>& lines, const Mat4& viewProjection, int width,
                   int height);
/// The view and projection of the fixed camera that shows the outlines when no camera draws the screen:
/// above and behind the origin, looking at it along +z.
Mat4 FallbackDebugViewProjection(int width, int height);

}  // namespace engine::detail
