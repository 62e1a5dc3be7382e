#pragma once
// On each skinned mesh object of a training dummy: builds one voxel (VoxelBase) per vertex of the mesh from the
// voxel template, colours it from the mesh's vertex colours, and moves every voxel onto its vertex of the
// current pose each frame. The frame's positions are written by a parallel-for over the voxels
// (RepositionTransformsJob on engine::Jobs) that completes inside the frame's call.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkinnedMeshRenderer.h"
#include "engine/assets/AssetLoad.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/ui/ListenerList.h"
#include "fighters/voxel/VoxelBase.h"

namespace engine {
class AssetCatalogue;
class Container;
class Transform;
}  // namespace engine

namespace Fighters {

class PersonMesh;

/// Puts transform i at world position ParentLocalToWorldMatrix × TargetPositions[i]. Each index writes only its
/// own transform's local position (the voxels' shared parent is read through a matrix taken before the job).
struct RepositionTransformsJob {
    engine::Mat4 ParentLocalToWorldMatrix{1.0f};
    const std::vector<engine::Vec3>* TargetPositions = nullptr;
    /// World to the local space of the voxels' parent (identity for voxels at the scene root).
    engine::Mat4 VoxelParentWorldToLocal{1.0f};

    void Execute(std::size_t index, engine::Transform& transform) const;
    /// Runs Execute over every transform on the job facility and returns once all are placed; `parallel` false
    /// runs the same loop on the calling thread (for comparison).
    void Run(const std::vector<engine::Transform*>& transforms, bool parallel = true) const;
};

class VoxelMeshController final : public engine::Component {
public:
    /// Raised when the voxels have been built.
    engine::ListenerList<VoxelMeshController*> EventVoxelsInited;

    const std::vector<engine::Handle<VoxelBase>>& VoxelList() const { return m_voxelList; }
    const std::vector<engine::Vec3>& VertexList() const { return m_vertexList; }
    engine::SkinnedMeshRenderer* SkinnedMeshRenderer();
    const ColorMaterialsDictionary& ColorMaterials() const { return m_colorMaterialsDictionary; }
    bool IsLoaded() const { return m_loadVoxelOpHandle && m_loadVoxelOpHandle->IsDone(); }

    /// Makes the baked mesh, takes the source mesh and starts loading the voxel template; the voxels are built
    /// when it is in.
    void Init();
    /// Stores the body and (when this object is active) restarts the set-up routine: once the body's play
    /// animator is ready, every voxel gets its vertex colour, its bone name and its material.
    void SetupPersonMesh(PersonMesh* personMesh);
    /// Every voxel destroyed (isVoxelsDestroy) or released as a loose body; the controller then disables itself,
    /// which stops the repositioning.
    void ReleaseAllVoxels(const engine::Collision* collision, bool isVoxelsDestroy);
    void ReleaseAllVoxels(bool isVoxelsDestroy) { ReleaseAllVoxels(nullptr, isVoxelsDestroy); }
    /// The constraint flags on every voxel that has a rigid body.
    void SetConstraints(std::int32_t constraints);
    /// Authoring: removes every voxel (or, with none recorded, every child of this object) and the colour
    /// materials.
    void DestroyAllVoxels();
    /// Authoring and the template load: builds one voxel per vertex of the current pose.
    void FullingVoxel();
    void MardAsDirty() {}

    /// The per-frame move of the voxels onto the current pose (also run once by FullingVoxel, without a new bake).
    void Reposition(bool bake);

    static void Describe(engine::TypeBuilder<VoxelMeshController>& t);

    engine::AssetRef<engine::TemplateAsset> m_voxelAssetReference;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnLoadVoxelCompleted();
    void AddVoxel(std::size_t vertexIndex, const engine::BoneWeight& boneWeight);
    engine::Color32 VertexColor(std::size_t vertexIndex) const;
    std::string BoneNameOf(std::size_t vertexIndex);
    engine::Routine SetupPersonMeshRoutine();
    void ClearColorMaterials();
    engine::Mat4 ParentMatrix() const;

    std::vector<engine::Vec3> m_vertexList;
    std::vector<engine::Handle<VoxelBase>> m_voxelList;
    std::shared_ptr<const engine::Mesh> m_mesh;
    std::shared_ptr<engine::Mesh> m_bakedMesh;
    std::shared_ptr<engine::AssetLoad<engine::TemplateAsset>> m_loadVoxelOpHandle;
    engine::AsyncOperation::CallbackId m_loadCallback = 0;
    std::vector<engine::Handle<engine::SceneObject>> m_voxelsTransforms;  // the voxels' objects, fixed at build
    engine::Handle<engine::SkinnedMeshRenderer> m_skinnedMeshRenderer;
    engine::Handle<PersonMesh> m_personMesh;
    engine::RoutineHandle m_setupPersonMeshRoutine;
    ColorMaterialsDictionary m_colorMaterialsDictionary;

    engine::Container* m_container = nullptr;       // injected: injects every voxel made
    engine::AssetCatalogue* m_catalogue = nullptr;  // injected: loads the voxel template
};

}  // namespace Fighters
