#pragma once
// Inspecting a mesh in the scene view: its vertex normals as short green lines while its object is selected, and
// labels with each vertex's index or texture coordinate, chosen vertices highlighted, while shown. Both draw
// only when the scene view draws its gizmos and do nothing in the running game.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/FieldType.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "techart/debug/Gizmos.h"

namespace Korvo::TechArt::Tools::Models::DebugTools {

/// Needs a mesh filter on its object (added when missing).
class MeshNormals final : public engine::Component, public IGizmoDrawer {
public:
    static void Describe(engine::TypeBuilder<MeshNormals>& t);

    /// For every vertex, a green line from the vertex along its normal (both carried to world by the object),
    /// `size` world units per unit of normal. Nothing when hidden, without a mesh or normals, or with a normal
    /// count other than the vertex count.
    void OnDrawGizmosSelected(engine::DebugDraw& draw) const override;
    void Awake() override;

    bool m_show = true;
    float m_size = 1.0f;
};

}  // namespace Korvo::TechArt::Tools::Models::DebugTools

namespace Korvo::TechArt::Tools::Models::DebugTools::VertexIndexes {

enum class SelectMode : std::int32_t { Exact = 0, Range = 1 };

/// What a label shows: the vertex index, or its entry in a texture channel (the value is the channel).
enum class VertexInfo : std::int32_t { Index = -1, UV = 0, UV2 = 1, UV3 = 2, UV4 = 3, UV5 = 4, UV6 = 5, UV7 = 6, UV8 = 7 };

class VertexIndexes final : public engine::Component, public IGizmoDrawer {
public:
    static void Describe(engine::TypeBuilder<VertexIndexes>& t);

    /// While shown, a label at every vertex of the object's mesh: its index, or "u, v" of its entry in the
    /// chosen channel (no labels when the mesh lacks that channel), in the label colour, or the highlight colour
    /// for the highlighted vertices: those listed (Exact), or those from the first listed index to the second,
    /// both included (Range; one entry highlights that vertex alone).
    void OnDrawGizmos(engine::DebugDraw& draw) const override;
    /// True when vertex `index` is highlighted.
    bool IsHighlighted(int index) const;

    bool m_show = false;
    VertexInfo m_info = VertexInfo::Index;
    engine::Color m_labelColor{0.0f, 0.0f, 0.0f, 1.0f};
    SelectMode m_highlightMode = SelectMode::Exact;
    std::vector<int> m_highlightIndexes;
    engine::Color m_highlightColor{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace Korvo::TechArt::Tools::Models::DebugTools::VertexIndexes

template <>
struct engine::EnumNames<Korvo::TechArt::Tools::Models::DebugTools::VertexIndexes::SelectMode> {
    static std::span<const EnumName> Get();
};
template <>
struct engine::EnumNames<Korvo::TechArt::Tools::Models::DebugTools::VertexIndexes::VertexInfo> {
    static std::span<const EnumName> Get();
};
