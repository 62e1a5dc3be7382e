/*
 * Reads and writes single vertices with a bounds check, and builds the four-corner quad of a plain
 * element.
 */
#include "techart/ui/VertexHelper.h"

namespace Korvo::TechArt::Tools::UI {

bool VertexHelper::PopulateUIVertex(UIVertex& vertex, int i) const {
    if (i < 0 || i >= CurrentVertCount()) return false;
    vertex = m_vertices[static_cast<std::size_t>(i)];
    return true;
}

bool VertexHelper::SetUIVertex(const UIVertex& vertex, int i) {
    if (i < 0 || i >= CurrentVertCount()) return false;
    m_vertices[static_cast<std::size_t>(i)] = vertex;
    return true;
}

void VertexHelper::FillRect(const engine::Vec2& min, const engine::Vec2& max, engine::Color32 color) {
    // Starting from an empty mesh makes the four corners vertices 0 to 3, which the triangle
    // indices below rely on.
    Clear();
    const engine::Vec2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    const engine::Vec4 uvs[4] = {{0, 0, 0, 0}, {0, 1, 0, 0}, {1, 1, 0, 0}, {1, 0, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        UIVertex v;
        v.position = engine::Vec3(corners[i], 0.0f);
        v.color = color;
        v.uv0 = uvs[i];
        AddVert(v);
    }
    // Both triangles share the diagonal from corner 0 to corner 2 and wind the same way.
    AddTriangle(0, 1, 2);
    AddTriangle(2, 3, 0);
}

}  // namespace Korvo::TechArt::Tools::UI
