/*
 * Draws a mesh's normals and its vertex labels into the debug view. Both components take the mesh
 * from the filter on their own object at each draw and store nothing between draws, so a changed
 * mesh shows up at the next one. They leave without drawing when the per-vertex data they need
 * does not match the vertex count.
 */
#include "techart/debug/DebugViews.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace Korvo::TechArt::Tools::Models::DebugTools {

void MeshNormals::Describe(engine::TypeBuilder<MeshNormals>& t) {
    t.Name("Korvo.TechArt.Tools.Models.DebugTools.MeshNormals").Base<engine::Component>();
    t.Field("show", &MeshNormals::m_show);
    t.Field("size", &MeshNormals::m_size);
}

void MeshNormals::Awake() {
    if (!Object().GetComponent<engine::MeshFilter>()) Object().AddComponent<engine::MeshFilter>();
}

void MeshNormals::OnDrawGizmosSelected(engine::DebugDraw& draw) const {
    const auto* filter = Object().GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->SharedMesh().get() : nullptr;
    // The loop reads normals by vertex index, so unequal counts would run past the end of the
    // shorter list.
    if (!mesh || mesh->normals.empty() || !m_show || mesh->normals.size() != mesh->vertices.size()) return;
    const engine::Mat4& toWorld = GetTransform().LocalToWorldMatrix();
    const engine::Color green(0.0f, 1.0f, 0.0f, 1.0f);
    draw.SetColor(green);
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        // A fourth component of 1 lets the object's translation apply to the point; the 0 below
        // keeps it out of the direction.
        const engine::Vec3 p(toWorld * engine::Vec4(mesh->vertices[i], 1.0f));
        const engine::Vec3 d(toWorld * engine::Vec4(mesh->normals[i], 0.0f));
        draw.Line(p, p + d * m_size, green);
    }
}

}  // namespace Korvo::TechArt::Tools::Models::DebugTools

namespace Korvo::TechArt::Tools::Models::DebugTools::VertexIndexes {

void VertexIndexes::Describe(engine::TypeBuilder<VertexIndexes>& t) {
    t.Name("Korvo.TechArt.Tools.Models.DebugTools.VertexIndexes.VertexIndexes").Base<engine::Component>();
    t.Field("Show", &VertexIndexes::m_show);
    t.Field("Info", &VertexIndexes::m_info);
    t.Field("LabelColor", &VertexIndexes::m_labelColor);
    t.Field("HighlightMode", &VertexIndexes::m_highlightMode);
    t.Field("HighlightIndexes", &VertexIndexes::m_highlightIndexes);
    t.Field("HighlightColor", &VertexIndexes::m_highlightColor);
}

bool VertexIndexes::IsHighlighted(int index) const {
    // Range mode reads the first entry, so an empty list has to leave before it.
    if (m_highlightIndexes.empty()) return false;
    if (m_highlightMode == SelectMode::Range) {
        const int a = m_highlightIndexes.front();
        const int b = m_highlightIndexes.size() > 1 ? m_highlightIndexes[1] : a;
        // The two bounds may come in either order: {8, 3} highlights 3 to 8, and {5} only 5.
        // Entries after the second are ignored in this mode.
        return index >= std::min(a, b) && index <= std::max(a, b);
    }
    return std::find(m_highlightIndexes.begin(), m_highlightIndexes.end(), index) != m_highlightIndexes.end();
}

void VertexIndexes::OnDrawGizmos(engine::DebugDraw& draw) const {
    if (!m_show) return;
    const auto* filter = Object().GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->SharedMesh().get() : nullptr;
    if (!mesh) return;
    std::vector<engine::Vec4> uv;
    // Index has the value -1, which is no texture channel, so no coordinates are fetched and uv
    // stays empty; the label code below does not read it in that mode.
    if (m_info != VertexInfo::Index) {
        uv = mesh->GetUVs(static_cast<int>(m_info));
        if (uv.size() != mesh->vertices.size()) return;
    }
    for (std::size_t i = 0; i < mesh->vertices.size(); ++i) {
        const int index = static_cast<int>(i);
        // Only the first two components are shown, with two decimals: (0.5, 0.25) reads "0.50,
        // 0.25".
        std::string text = m_info == VertexInfo::Index ? std::to_string(index)
                                                       : engine::Format("{0:0.00}, {1:0.00}", uv[i].x, uv[i].y);
        draw.Text(GetTransform().TransformPoint(mesh->vertices[i]), std::move(text),
                  IsHighlighted(index) ? m_highlightColor : m_labelColor);
    }
}

}  // namespace Korvo::TechArt::Tools::Models::DebugTools::VertexIndexes

std::span<const engine::EnumName>
engine::EnumNames<Korvo::TechArt::Tools::Models::DebugTools::VertexIndexes::SelectMode>::Get() {
    static constexpr EnumName kNames[] = {{0, "Exact"}, {1, "Range"}};
    return kNames;
}

std::span<const engine::EnumName>
engine::EnumNames<Korvo::TechArt::Tools::Models::DebugTools::VertexIndexes::VertexInfo>::Get() {
    // The numbers are the channel passed to GetUVs, so each name runs one ahead of its channel:
    // UV2 is channel 1.
    static constexpr EnumName kNames[] = {{-1, "Index"}, {0, "UV"},  {1, "UV2"}, {2, "UV3"}, {3, "UV4"},
                                          {4, "UV5"},    {5, "UV6"}, {6, "UV7"}, {7, "UV8"}};
    return kNames;
}
