#pragma once
// On a person model: the body-shaped death explosion. Its mesh side combines the model's meshes, as they are
// posed now, into one mesh in the model's own frame: the shape the burst comes out of.
#include <memory>
#include <vector>

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/core/Handle.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace Fighters {

class ShapeMeshController final : public engine::Component {
public:
    /// The explosion: GenerateMesh, then the burst from it.
    void PlayEffect();
    /// Bakes every skinned mesh's current pose (with scale) and combines them, in list order, into a new
    /// BakedMesh(). Each part's transform is first moved so that its world position and rotation equal its
    /// local ones: the parts come out as if the model stood at the origin unrotated (and stay moved; the
    /// released body is destroyed right after).
    void GenerateMesh();
    /// The last combined mesh; null before the first GenerateMesh.
    const std::shared_ptr<engine::Mesh>& BakedMesh() const { return m_bakedMesh; }

    static void Describe(engine::TypeBuilder<ShapeMeshController>& t);

    std::vector<engine::Handle<engine::SkinnedMeshRenderer>> m_skinnedMeshRenderers;

private:
    std::shared_ptr<engine::Mesh> m_bakedMesh;
};

/// Appends `part` to `into` with every vertex moved by `matrix` (normals turned by it): indices follow on, and
/// the parts' sub-meshes merge into one. Colours and texture coordinates stay only when every part has them.
void CombineInto(engine::Mesh& into, const engine::Mesh& part, const engine::Mat4& matrix, bool first);

}  // namespace Fighters
