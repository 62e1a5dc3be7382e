#pragma once
// A mesh deformed by bones: the data the renderer draws (shared mesh, bones in bind-pose order, the matrices
// that skin it now; the window backend skins on the GPU) and what game code reads of the pose (baked copies,
// bounds). No GPU state lives here.
#include <memory>
#include <vector>

#include "engine/core/SharedFieldType.h"
#include "engine/core/Handle.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& t);

    /// The mesh in its bind pose, shared with every copy; null draws nothing.
    const std::shared_ptr<const Mesh>& SharedMesh() const { return m_sharedMesh; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh) { m_sharedMesh = std::move(mesh); }

    /// The bones in the order of the mesh's bind poses; an empty or destroyed slot reads null.
    std::vector<Transform*> Bones() const;
    /// Rebinds the mesh to other bones (null leaves a slot empty); the count should match the bind poses.
    void SetBones(const std::vector<Transform*>& bones);
    std::size_t BoneCount() const { return m_bones.size(); }
    /// The skeleton's root; null when none is set.
    Transform* RootBone() const;
    void SetRootBone(Transform* bone);

    /// One matrix per bind pose, from bind-time mesh space to world space: the bone's placement now times its
    /// bind pose. A missing bone stands still with the renderer (this object's placement). A mesh without
    /// bind poses gets one matrix: this object's placement.
    void SkinMatrices(std::vector<Mat4>& out) const;
    /// The current pose as a static mesh in this object's space (its position and rotation; with `useScale`
    /// the object's scale stays in the vertices, without it the mesh is unscaled): vertices and normals
    /// skinned, colours, texture coordinates, triangles and sub-meshes copied; no bone weights or bind poses.
    void BakeMesh(Mesh& out, bool useScale = false) const;
    /// World-space box around the current pose (every vertex skinned); an empty box at this object's
    /// position without a mesh.
    Bounds WorldBounds() const override;
    /// A world-space box that holds every vertex of the current pose, from the bones alone: each bone's share of
    /// the mesh is boxed once in bind space and carried by the bone's matrix now. Never smaller than WorldBounds
    /// and far cheaper (a few corners per bone, not every vertex): what a renderer culls with.
    Bounds CullingBounds() const;
    bool HasMesh() const override { return m_sharedMesh != nullptr; }
    const Mesh* DrawnMesh() const override { return m_sharedMesh.get(); }

private:
    std::shared_ptr<const Mesh> m_sharedMesh;
    std::vector<Handle<SceneObject>> m_bones;
    // CullingBounds' boxes in bind space, one per bind pose (of the vertices the bone moves; none when it moves
    // none) and a last one of the vertices no usable bone moves, made for m_boneBoxesMesh on first use.
    struct BoneBox {
        Bounds box;
        bool used = false;
    };
    mutable std::vector<BoneBox> m_boneBoxes;
    mutable std::shared_ptr<const Mesh> m_boneBoxesMesh;
    Handle<SceneObject> m_rootBone;
};

}  // namespace engine
