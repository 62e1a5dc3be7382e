/*
 * Covers a skinned mesh with voxels, one for each vertex, and keeps them on the moving surface.
 * Init loads the voxel template; its completion runs FullingVoxel, which bakes the pose, adds the
 * voxels and hides the mesh, and then the event is raised. From then on LateUpdate bakes again and
 * moves the voxels until ReleaseAllVoxels disables the component. The voxel list, the transform
 * list and the baked vertices are matched by index, so their order must stay the same.
 */
#include "fighters/voxel/VoxelMeshController.h"

#include "engine/anim/Animator.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Log.h"
#include "engine/core/HandleField.h"
#include "engine/core/SharedFieldType.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/Container.h"
#include "engine/platform/Jobs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "fighters/person/PersonMesh.h"
#include "framework/utils/TransformTools.h"

namespace Fighters {

// ---- the reposition job ----

void RepositionTransformsJob::Execute(std::size_t index, engine::Transform& transform) const {
    // The vertex goes from the space of this object's parent to the world, then into the local
    // space of the voxels' parent; w = 1 lets the translations count. With a parent moved by (1,
    // 0, 0) and the voxels' parent at world (1, 2, 0), the target (0, 3, 0) becomes (1, 3, 0) and
    // then (0, 1, 0).
    const engine::Vec3& target = (*TargetPositions)[index];
    const engine::Vec4 world = ParentLocalToWorldMatrix * engine::Vec4(target, 1.0f);
    transform.SetLocalPosition(engine::Vec3(VoxelParentWorldToLocal * world));
}

void RepositionTransformsJob::Run(const std::vector<engine::Transform*>& transforms, bool parallel) const {
    if (!TargetPositions) return;
    // The shorter list sets the count, so neither is read past its end. A null transform is
    // skipped but keeps its index, so the others still meet their own vertices.
    const std::size_t count = std::min(transforms.size(), TargetPositions->size());
    const auto body = [&](std::size_t i) {
        if (engine::Transform* t = transforms[i]) Execute(i, *t);
    };
    if (parallel) {
        engine::Jobs::ParallelFor(0, count, body);  // the facility's grain: a voxel's move is a light body
    } else {
        for (std::size_t i = 0; i < count; ++i) body(i);
    }
}

// ---- the controller ----

void VoxelMeshController::Describe(engine::TypeBuilder<VoxelMeshController>& t) {
    t.Name("Fighters.VoxelMeshController").Base<engine::Component>();
    t.Field("m_voxelAssetReference", &VoxelMeshController::m_voxelAssetReference);
    t.Inject(&VoxelMeshController::m_container);
    t.Inject(&VoxelMeshController::m_catalogue);
}

void VoxelMeshController::Awake() { SetTicks(engine::kTickLateUpdate); }

engine::SkinnedMeshRenderer* VoxelMeshController::SkinnedMeshRenderer() {
    if (!m_skinnedMeshRenderer.Get()) m_skinnedMeshRenderer = Object().GetComponent<engine::SkinnedMeshRenderer>();
    return m_skinnedMeshRenderer.Get();
}

void VoxelMeshController::Init() {
    m_bakedMesh = std::make_shared<engine::Mesh>();
    if (engine::SkinnedMeshRenderer* renderer = SkinnedMeshRenderer()) m_mesh = renderer->SharedMesh();
    // A handler left from an earlier Init is taken off, so the old load cannot start a build of
    // its own.
    if (m_loadVoxelOpHandle && m_loadCallback) m_loadVoxelOpHandle->RemoveOnCompleted(m_loadCallback);
    m_loadCallback = 0;
    if (!m_catalogue) {
        engine::log::Error("VoxelMeshController on '" + Object().Name() + "' was not injected; no voxel is made.");
        m_loadVoxelOpHandle.reset();
        return;
    }
    m_loadVoxelOpHandle = m_catalogue->LoadAsync<engine::TemplateAsset>(m_voxelAssetReference.Key());
    // The local copy keeps the operation alive while its handler runs, and shows afterwards
    // whether the member was replaced meanwhile.
    const auto handle = m_loadVoxelOpHandle;
    const engine::AsyncOperation::CallbackId id =
        handle->OnCompleted([this](engine::AssetLoad<engine::TemplateAsset>&) { OnLoadVoxelCompleted(); }, this);
    // A load that was done already has run the handler inside OnCompleted, which cleared the id.
    if (!handle->IsDone() || m_loadVoxelOpHandle != handle) m_loadCallback = id;
}

void VoxelMeshController::OnLoadVoxelCompleted() {
    if (!m_bakedMesh) return;  // the body went before its template came in
    m_loadCallback = 0;
    if (!m_loadVoxelOpHandle || !m_loadVoxelOpHandle->Result()) {
        engine::log::Error("VoxelMeshController: the voxel template '" + m_voxelAssetReference.Key() +
                           "' did not load; '" + Object().Name() + "' gets no voxels.");
    }
    FullingVoxel();
    // Raised after a failed load too, because DummyPersonMesh starts its setup and its freeze from
    // this event.
    EventVoxelsInited.Invoke(this);
}

// Baked vertices are read as lying in the space of this object's parent. AddVoxel and Reposition
// both use this matrix, so a voxel starts where the next update would put it. At the scene root
// the vertices count as world positions.
engine::Mat4 VoxelMeshController::ParentMatrix() const {
    const engine::Transform* parent = GetTransform().Parent();
    return parent ? parent->LocalToWorldMatrix() : engine::Mat4(1.0f);
}

void VoxelMeshController::FullingVoxel() {
    if (!m_bakedMesh) m_bakedMesh = std::make_shared<engine::Mesh>();
    engine::SkinnedMeshRenderer* renderer = SkinnedMeshRenderer();
    if (!m_mesh && renderer) m_mesh = renderer->SharedMesh();
    if (!renderer || !m_mesh) {
        engine::log::Error("VoxelMeshController: '" + Object().Name() + "' has no skinned mesh to build voxels on.");
        return;
    }
    // Baked before the loop, since AddVoxel places each voxel on a vertex of this pose.
    renderer->BakeMesh(*m_bakedMesh, true);
    ClearColorMaterials();
    const std::size_t count = m_bakedMesh->VertexCount();
    for (std::size_t v = 0; v < count; ++v)
        AddVoxel(v, v < m_mesh->boneWeights.size() ? m_mesh->boneWeights[v] : engine::BoneWeight{});
    m_voxelsTransforms.clear();
    for (const auto& voxel : m_voxelList)
        if (VoxelBase* vb = voxel.Get()) m_voxelsTransforms.emplace_back(&vb->Object());
    // Only the voxels are seen: the mesh itself is drawn fully transparent.
    if (engine::Material* material = renderer->GetMaterial()) material->SetColor("_BaseColor", engine::Color(0.0f));
    // No second bake is needed, as the pose was baked above.
    Reposition(false);
}

void VoxelMeshController::AddVoxel(std::size_t vertexIndex, const engine::BoneWeight& boneWeight) {
    const engine::TemplateAsset* asset = m_loadVoxelOpHandle ? m_loadVoxelOpHandle->Result() : nullptr;
    if (!asset) return;
    engine::SceneObject* instance = engine::Instantiate(*asset, nullptr, m_container);
    if (!instance) return;
    VoxelBase* voxel = instance->GetComponent<VoxelBase>();
    if (!voxel) {
        // Not a voxel: nothing of it is kept, so a broken template leaves no stray objects in the scene.
        if (vertexIndex == 0)  // once per build, not once per vertex
            engine::log::Error("VoxelMeshController: the voxel template '" + m_voxelAssetReference.Key() +
                               "' has no Fighters.VoxelBase; no voxel is made.");
        engine::Destroy(instance);
        return;
    }
    m_voxelList.emplace_back(voxel);
    engine::Transform& t = instance->GetTransform();
    t.SetParent(&GetTransform(), false);
    t.SetLocalScale(engine::Vec3(1.0f));
    // The slot is the number of vertices recorded so far; in a first build where each vertex got
    // its voxel it equals vertexIndex.
    const std::size_t slot = m_vertexList.size();
    if (slot < m_bakedMesh->vertices.size())
        t.SetPosition(engine::Vec3(ParentMatrix() * engine::Vec4(m_bakedMesh->vertices[slot], 1.0f)));
    // The colour goes in before Setup, which may apply it at once. While no body is known Setup is
    // left out, and SetupPersonMeshRoutine does it later.
    voxel->SetColor(VertexColor(vertexIndex));
    if (PersonMesh* body = m_personMesh.Get())
        voxel->Setup(body, BoneNameOf(static_cast<std::size_t>(boneWeight.boneIndex[0])), &m_colorMaterialsDictionary);
    m_vertexList.push_back(slot < m_mesh->vertices.size() ? m_mesh->vertices[slot] : engine::Vec3(0.0f));
}

engine::Color32 VoxelMeshController::VertexColor(std::size_t vertexIndex) const {
    if (m_mesh && vertexIndex < m_mesh->colors.size()) return m_mesh->colors[vertexIndex];
    return engine::Color32{0, 0, 0, 255};
}

std::string VoxelMeshController::BoneNameOf(std::size_t boneIndex) {
    engine::SkinnedMeshRenderer* renderer = SkinnedMeshRenderer();
    if (!renderer) return {};
    const std::vector<engine::Transform*> bones = renderer->Bones();
    // Only the first bone of a vertex's weights is asked for by the callers. An index out of range
    // or a missing bone gives an empty name.
    return boneIndex < bones.size() && bones[boneIndex] ? bones[boneIndex]->Object().Name() : std::string();
}

void VoxelMeshController::SetupPersonMesh(PersonMesh* personMesh) {
    m_personMesh = personMesh;
    // An inactive object still keeps the body, so voxels added later are set up with it.
    if (!Object().ActiveInHierarchy()) return;
    StopRoutine(&m_setupPersonMeshRoutine);
    m_setupPersonMeshRoutine = StartRoutine(SetupPersonMeshRoutine());
}

engine::Routine VoxelMeshController::SetupPersonMeshRoutine() {
    // The body and its animator are looked up anew each frame, so the wait lasts until both exist
    // and the animator is initialized.
    for (;;) {
        PersonMesh* body = m_personMesh.Get();
        engine::Animator* animator = body ? body->PlayModelAnimator() : nullptr;
        if (animator && animator->IsInitialized()) break;
        co_await engine::NextFrame{};
    }
    ClearColorMaterials();
    PersonMesh* body = m_personMesh.Get();
    // The voxel's index serves as its vertex index for colour and bone, which relies on the list
    // being in vertex order.
    for (std::size_t i = 0; i < m_voxelList.size(); ++i) {
        VoxelBase* voxel = m_voxelList[i].Get();
        if (!voxel) continue;
        voxel->SetColor(VertexColor(i));
        const engine::BoneWeight weight =
            m_mesh && i < m_mesh->boneWeights.size() ? m_mesh->boneWeights[i] : engine::BoneWeight{};
        voxel->Setup(body, BoneNameOf(static_cast<std::size_t>(weight.boneIndex[0])), &m_colorMaterialsDictionary);
    }
    m_setupPersonMeshRoutine = {};
}

void VoxelMeshController::LateUpdate() {
    if (!m_bakedMesh || !IsLoaded()) return;
    Reposition(true);
}

void VoxelMeshController::Reposition(bool bake) {
    engine::SkinnedMeshRenderer* renderer = SkinnedMeshRenderer();
    if (bake && renderer && m_bakedMesh) renderer->BakeMesh(*m_bakedMesh, true);
    if (m_voxelsTransforms.empty() || !m_bakedMesh) return;
    std::vector<engine::Transform*> transforms;
    transforms.reserve(m_voxelsTransforms.size());
    for (const auto& handle : m_voxelsTransforms) {
        engine::SceneObject* o = handle.Get();
        // A destroyed voxel leaves a null in its place, as dropping it would shift the later
        // voxels to the wrong vertices.
        transforms.push_back(o ? &o->GetTransform() : nullptr);
    }
    RepositionTransformsJob job;
    job.ParentLocalToWorldMatrix = ParentMatrix();
    job.TargetPositions = &m_bakedMesh->vertices;
    // The voxels hang under this object (released ones left it and are skipped: they stop following).
    job.VoxelParentWorldToLocal = GetTransform().WorldToLocalMatrix();
    for (engine::Transform*& t : transforms)
        if (t && t->Parent() != &GetTransform()) t = nullptr;
    job.Run(transforms);
}

void VoxelMeshController::ReleaseAllVoxels(const engine::Collision* collision, bool isVoxelsDestroy) {
    for (const auto& handle : m_voxelList) {
        VoxelBase* voxel = handle.Get();
        if (!voxel) continue;
        if (isVoxelsDestroy) {
            voxel->Object().SetActive(false);
            engine::Destroy(&voxel->Object());
        } else {
            voxel->ReleaseVoxel(collision);
        }
    }
    // Stops LateUpdate and its baking. The voxel list stays, so SetConstraints and
    // DestroyAllVoxels still reach the loose voxels.
    SetEnabled(false);
}

void VoxelMeshController::SetConstraints(std::int32_t constraints) {
    for (const auto& handle : m_voxelList)
        if (VoxelBase* voxel = handle.Get()) voxel->SetConstraints(constraints);
}

void VoxelMeshController::ClearColorMaterials() {
    // The materials are shared by the voxels; dropping the map's references frees them once no voxel holds one.
    m_colorMaterialsDictionary.clear();
}

// Loose voxels have left this object, so they are found through the list and not among the
// children. With an empty list the children of this object are removed instead, whether or not
// they are voxels.
void VoxelMeshController::DestroyAllVoxels() {
    if (m_voxelList.empty()) {
        Korvo::Core::Utils::TransformTools::RemoveAllChildren(GetTransform());
    } else {
        for (const auto& handle : m_voxelList)
            if (VoxelBase* voxel = handle.Get()) {
                voxel->Object().SetActive(false);
                engine::Destroy(&voxel->Object());
            }
    }
    m_voxelList.clear();
    m_vertexList.clear();
    m_voxelsTransforms.clear();
    ClearColorMaterials();
}

void VoxelMeshController::OnDestroy() {
    if (m_loadVoxelOpHandle && m_loadCallback) m_loadVoxelOpHandle->RemoveOnCompleted(m_loadCallback);
    m_loadCallback = 0;
    DestroyAllVoxels();
    m_loadVoxelOpHandle.reset();
    // A null baked mesh is the sign that the body is gone: OnLoadVoxelCompleted and LateUpdate
    // both return on it.
    m_bakedMesh.reset();
}

}  // namespace Fighters
