#pragma once
// Collider outlines in the window: world-space segments seen through a fixed debug camera, drawn as thin
// quads by the 2D renderer until a 3D renderer takes them over.
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine::detail {

class GlRenderer;

/// Adds the segments, projected for a `width` x `height` pixel screen, as 2-pixel lines.
void AddDebugLines(GlRenderer& renderer, const std::vector<DebugLine>& lines, int width, int height);

}  // namespace engine::detail
