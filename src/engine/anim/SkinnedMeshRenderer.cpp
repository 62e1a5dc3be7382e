/*
 * Turns the bones' current placements into skinning matrices, and those into baked meshes and
 * world-space boxes. SkinMatrices is the shared step: BakeMesh, WorldBounds and CullingBounds each
 * call it for the pose of the moment. Bones are held as handles to scene objects and looked up at
 * each use, so a bone that is gone is met as null. CullingBounds also keeps boxes between calls,
 * tied to the mesh they were made from.
 */
#include "engine/anim/SkinnedMeshRenderer.h"

#include <algorithm>

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.Name("Engine.SkinnedMeshRenderer").Base<Renderer>();
    t.Field("m_sharedMesh", &SkinnedMeshRenderer::m_sharedMesh);
    t.Field("m_bones", &SkinnedMeshRenderer::m_bones);
    t.Field("m_rootBone", &SkinnedMeshRenderer::m_rootBone);
}

std::vector<Transform*> SkinnedMeshRenderer::Bones() const {
    std::vector<Transform*> out;
    out.reserve(m_bones.size());
    for (const auto& b : m_bones) {
        SceneObject* o = b.Get();
        // A null is kept rather than skipped, because a slot's index pairs the bone with its bind
        // pose.
        out.push_back(o ? &o->GetTransform() : nullptr);
    }
    return out;
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
    m_bones.clear();
    m_bones.reserve(bones.size());
    for (Transform* t : bones) m_bones.push_back(t ? Handle<SceneObject>(&t->Object()) : Handle<SceneObject>());
}

Transform* SkinnedMeshRenderer::RootBone() const {
    SceneObject* o = m_rootBone.Get();
    return o ? &o->GetTransform() : nullptr;
}

void SkinnedMeshRenderer::SetRootBone(Transform* bone) {
    m_rootBone = bone ? Handle<SceneObject>(&bone->Object()) : Handle<SceneObject>();
}

void SkinnedMeshRenderer::SkinMatrices(std::vector<Mat4>& out) const {
    const Mat4& self = GetTransform().LocalToWorldMatrix();
    const std::size_t n = m_sharedMesh ? m_sharedMesh->bindposes.size() : 0;
    if (n == 0) {
        out.assign(1, self);
        return;
    }
    out.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The mesh's bind poses set the count, not the bones. With 3 poses and 2 bones, matrix 2
        // is the renderer's own placement; bones beyond the poses are not read.
        const SceneObject* bone = i < m_bones.size() ? m_bones[i].Get() : nullptr;
        out[i] = bone ? bone->GetTransform().LocalToWorldMatrix() * m_sharedMesh->bindposes[i] : self;
    }
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out, bool useScale) const {
    // Reset first, so a reused mesh keeps nothing of an earlier bake and ends up empty when there
    // is no shared mesh.
    out = Mesh();
    if (!m_sharedMesh) return;
    const Mesh& src = *m_sharedMesh;
    const Transform& t = GetTransform();
    std::vector<Mat4> matrices;
    SkinMatrices(matrices);
    // With useScale only position and rotation are undone: on an object scaled by 2, a rigid
    // vertex at x = 1 bakes to x = 2. Without it the whole placement is undone, and the vertex
    // returns to 1.
    const Mat4 toLocal =
        useScale ? glm::inverse(math::TRS(t.Position(), t.Rotation(), Vec3(1.0f))) : t.WorldToLocalMatrix();
    for (Mat4& m : matrices) m = toLocal * m;
    // Without bind poses the single matrix belongs to no bone, so skinning gets an empty span and
    // the object's placement instead.
    const std::span<const Mat4> bones =
        src.bindposes.empty() ? std::span<const Mat4>() : std::span<const Mat4>(matrices);
    SkinVertices(src, bones, toLocal * t.LocalToWorldMatrix(), out.vertices, &out.normals);
    out.name = src.name;
    out.colors = src.colors;
    out.uv = src.uv;
    out.indices = src.indices;
    out.subMeshes = src.subMeshes;
    // The vertices have moved, so the source's bounds no longer fit them.
    out.RecalculateBounds();
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!m_sharedMesh || m_sharedMesh->vertices.empty()) return Bounds(GetTransform().Position(), Vec3(0.0f));
    std::vector<Mat4> matrices;
    SkinMatrices(matrices);
    return SkinnedBounds(*m_sharedMesh,
                         m_sharedMesh->bindposes.empty() ? std::span<const Mat4>() : std::span<const Mat4>(matrices),
                         GetTransform().LocalToWorldMatrix());
}

Bounds SkinnedMeshRenderer::CullingBounds() const {
    if (!m_sharedMesh || m_sharedMesh->vertices.empty()) return Bounds(GetTransform().Position(), Vec3(0.0f));
    const Mesh& mesh = *m_sharedMesh;
    const std::size_t poses = mesh.bindposes.size();
    auto corners = [](const Mat4& m, const Bounds& b, Bounds& out, bool& first) {
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the corner: i = 5 (binary 101) takes maximum x, minimum y and
            // maximum z.
            const Vec3 local(i & 1 ? b.Max().x : b.Min().x, i & 2 ? b.Max().y : b.Min().y, i & 4 ? b.Max().z : b.Min().z);
            const Vec3 world(m * Vec4(local, 1.0f));
            // The flag is shared by all calls, so one box grows over every bone and starts at a
            // real corner, not at the default box.
            if (first) out = Bounds(world, Vec3(0.0f)); else out.Encapsulate(world);
            first = false;
        }
    };
    Bounds out;
    bool first = true;
    // Boxes per bone need bind poses and one set of weights per vertex; failing either, the mesh's
    // own box is carried by the renderer's placement.
    if (poses == 0 || mesh.boneWeights.size() != mesh.vertices.size()) {
        corners(GetTransform().LocalToWorldMatrix(), mesh.bounds, out, first);
        return out;
    }
    if (m_boneBoxesMesh != m_sharedMesh) {
        // One box per bind pose, and a last one for the vertices no usable bone moves: drawn, those stand still
        // with the renderer (as the window backend's skinning has them, which also leaves bones past 64 out).
        m_boneBoxes.assign(poses + 1, BoneBox{});
        auto add = [this](std::size_t slot, const Vec3& p) {
            BoneBox& box = m_boneBoxes[slot];
            if (box.used) box.box.Encapsulate(p); else box.box = Bounds(p, Vec3(0.0f));
            box.used = true;
        };
        const std::size_t usableBones = std::min<std::size_t>(poses, 64);
        for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
            bool moved = false;
            for (std::size_t k = 0; k < 4; ++k) {
                const int bone = mesh.boneWeights[v].boneIndex[k];
                // Written as a negated comparison so that a NaN weight is skipped too.
                if (!(mesh.boneWeights[v].weight[k] > 0.0f) || bone < 0 || static_cast<std::size_t>(bone) >= poses) continue;
                add(static_cast<std::size_t>(bone), mesh.vertices[v]);
                // A bone from index 64 up fills its own box without counting as a mover. A vertex
                // bound to bone 70 alone, in a mesh of 80 poses, lands in box 70 and in the last
                // box, 80.
                moved = moved || static_cast<std::size_t>(bone) < usableBones;
            }
            if (!moved) add(poses, mesh.vertices[v]);
        }
        // Holding a shared pointer keeps this mesh alive, so no later mesh can take its address
        // and be mistaken for it.
        m_boneBoxesMesh = m_sharedMesh;
    }
    // A skinned vertex is a weighted mean of its bones' placements of it, so it lies within the box of theirs.
    std::vector<Mat4> matrices;
    SkinMatrices(matrices);
    for (std::size_t i = 0; i < poses && i < matrices.size(); ++i)
        if (m_boneBoxes[i].used) corners(matrices[i], m_boneBoxes[i].box, out, first);
    if (m_boneBoxes[poses].used) corners(GetTransform().LocalToWorldMatrix(), m_boneBoxes[poses].box, out, first);
    return first ? Bounds(GetTransform().Position(), Vec3(0.0f)) : out;
}

}  // namespace engine
