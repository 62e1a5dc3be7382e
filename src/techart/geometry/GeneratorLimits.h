#pragma once
// The generators' shared limits and helpers.
#include "engine/scene/SceneObject.h"

namespace Korvo::TechArt::Tools::Geometry::Generators {

/// The most vertices a generator builds; a bigger request is refused.
inline constexpr int kMaxGeneratedVertices = 65000;

/// Adds the mesh filter and mesh renderer that a generator needs on `object` when they are missing.
void RequireFilterAndRenderer(engine::SceneObject& object);

}  // namespace Korvo::TechArt::Tools::Geometry::Generators
