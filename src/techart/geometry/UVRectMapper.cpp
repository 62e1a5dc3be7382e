/*
 * Projects a mesh straight down onto the world xz plane and stores where each vertex falls within
 * a rectangle, checking the input before anything is written.
 */
#include "techart/geometry/UVRectMapper.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Transform.h"

namespace Korvo::TechArt::Tools::Geometry::Utils {

using engine::Vec3;
using engine::Vec4;

bool UVRectMapper::Map(const engine::Transform& transform, engine::Mesh& mesh, const engine::UiRect& rect) {
    // A value differs from itself only when it is NaN, so NaN sizes are refused along with zero.
    if (rect.width == 0.0f || rect.height == 0.0f || !(rect.width == rect.width) || !(rect.height == rect.height)) {
        engine::log::Error("UVRectMapper -> Map: the rect of mesh '" + mesh.name + "' has no area!");
        return false;
    }
    std::vector<Vec4> uv = mesh.GetUVs(0);
    if (uv.size() < mesh.vertices.size()) {
        engine::log::Error("UVRectMapper -> Map: mesh '" + mesh.name + "' has " + std::to_string(uv.size()) +
                           " channel-0 entries for " + std::to_string(mesh.vertices.size()) + " vertices!");
        return false;
    }
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3 w = transform.TransformPoint(mesh.vertices[i]);
        // World x 3 in a rect starting at x 2 with width 4 gives 0.25; vertices outside the rect
        // get values below 0 or above 1, as nothing is clamped.
        uv[i] = Vec4((w.x - rect.XMin()) / rect.width, (w.z - rect.YMin()) / rect.height, 0.0f, 0.0f);
    }
    mesh.SetUVs(0, std::move(uv));
    mesh.MarkChanged();
    return true;
}

}  // namespace Korvo::TechArt::Tools::Geometry::Utils
