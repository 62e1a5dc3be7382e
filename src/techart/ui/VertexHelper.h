#pragma once
// The mesh a UI graphic fills for its rect: vertices with position, normal, tangent, 8-bit colour and first
// texture coordinate, and triangles. The base fill of a plain element is its four corners.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Korvo::TechArt::Tools::UI {

struct UIVertex {
    engine::Vec3 position{0.0f};
    engine::Vec3 normal{0.0f, 0.0f, -1.0f};
    engine::Vec4 tangent{1.0f, 0.0f, 0.0f, -1.0f};
    engine::Color32 color{255, 255, 255, 255};
    engine::Vec4 uv0{0.0f};
};

class VertexHelper {
public:
    void Clear() {
        m_vertices.clear();
        m_indices.clear();
    }
    int CurrentVertCount() const { return static_cast<int>(m_vertices.size()); }
    int CurrentIndexCount() const { return static_cast<int>(m_indices.size()); }
    /// Vertex `i` into `vertex`; false (nothing read) outside the vertices.
    bool PopulateUIVertex(UIVertex& vertex, int i) const;
    /// `vertex` into vertex `i`; false (nothing written) outside the vertices.
    bool SetUIVertex(const UIVertex& vertex, int i);
    void AddVert(const UIVertex& vertex) { m_vertices.push_back(vertex); }
    void AddTriangle(int a, int b, int c) { m_indices.insert(m_indices.end(), {a, b, c}); }
    /// The base graphic's fill: the corners bottom-left, top-left, top-right, bottom-right with first texture
    /// coordinates (0, 0), (0, 1), (1, 1), (1, 0), all in `color`, as two triangles.
    void FillRect(const engine::Vec2& min, const engine::Vec2& max, engine::Color32 color);

    const std::vector<UIVertex>& Vertices() const { return m_vertices; }
    const std::vector<int>& Indices() const { return m_indices; }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace Korvo::TechArt::Tools::UI
