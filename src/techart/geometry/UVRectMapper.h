#pragma once
// Planar top-down texture coordinates from a world rectangle.
#include "engine/ui/UiTypes.h"

namespace engine {
class Mesh;
class Transform;
}  // namespace engine

namespace Korvo::TechArt::Tools::Geometry::Utils {

struct UVRectMapper {
    /// Texture channel 0 of `mesh` becomes each vertex's world x and z (through `transform`) as fractions of
    /// `rect` (x, y of the rect are world x and z). False (error, nothing changed) for a rect of zero width or
    /// height or a channel 0 with fewer entries than vertices.
    static bool Map(const engine::Transform& transform, engine::Mesh& mesh, const engine::UiRect& rect);
};

}  // namespace Korvo::TechArt::Tools::Geometry::Utils
