#pragma once
// A ring of upright quads whose pivots travel in texture channel 1, for a shader that turns each quad to the
// viewer; rebuilt when a value changes in the editor (OnValidate) and put on the mesh filter.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "techart/geometry/SimpleMesh.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
}  // namespace engine

namespace Korvo::TechArt::Tools::Geometry::Generators {

/// Needs a mesh filter and a mesh renderer on its object (added when missing).
class GasFireGenerator final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<GasFireGenerator>& t);

    /// `segments` quads round a circle of `radius` into `meshFilter`: each quad at the object's origin, its
    /// place on the circle in texture channel 1 (x, y, z, 1). False (error) without a filter or for more than
    /// kMaxGeneratedVertices vertices.
    bool UpdateMesh();
    /// The unit quad standing on its bottom edge, centred on x, facing +z.
    static Data::SimpleMesh Segment();
    /// One copy of `segment` scaled by `size` (not moved), its normals through `matrix` as directions, and the
    /// matrix's translation as channel 1 of each vertex.
    static void AddSegment(Data::SimpleMesh& mesh, const Data::SimpleMesh& segment, const engine::Mat4& matrix,
                           const engine::Vec3& size);
    /// The editor's value-changed hook: UpdateMesh.
    void OnValidate();
    /// The editor's add or reset hook: the object's mesh filter and renderer into the two fields.
    void Reset();

    void Awake() override;

    int m_segments = 5;
    float m_radius = 1.0f;
    engine::Vec2 m_size{1.0f, 1.0f};
    engine::Handle<engine::MeshFilter> m_meshFilter;
    engine::Handle<engine::MeshRenderer> m_meshRenderer;
};

}  // namespace Korvo::TechArt::Tools::Geometry::Generators
