/*
 * Deals one scripted hit to a training dummy and logs how many voxels came loose.
 */
#include "stands/VoxelHitStand.h"

#include "engine/core/Format.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace Fighters::Testing {

void VoxelHitStand::Describe(engine::TypeBuilder<VoxelHitStand>& t) {
    t.Name("Fighters.Testing.VoxelHitStand").Base<engine::Component>();
    t.Field("m_dummy", &VoxelHitStand::m_dummy);
    t.Field("m_hitDelay", &VoxelHitStand::m_hitDelay);
    t.Field("m_hitPoint", &VoxelHitStand::m_hitPoint);
}

void VoxelHitStand::Start() {
    // The delay counts from Start, and the dummy is looked up only once it has run out, so one
    // destroyed in the meantime ends in the error below.
    Invoke(m_hitDelay, [this] {
        DummyPersonMesh* dummy = m_dummy.Get();
        if (!dummy) {
            engine::log::Error("VoxelHitStand: no training dummy to hit.");
            return;
        }
        dummy->ReleaseMesh(true, true, nullptr, false);
        dummy->SetConstraints(kFreezePositionZ);
        dummy->ShowDamageFX(m_hitPoint);
        std::size_t voxels = 0;
        // Bodies that no longer exist are skipped; two live ones with 120 and 80 voxels log 200.
        for (const auto& body : dummy->VoxelMeshes())
            if (body.Get()) voxels += body->VoxelList().size();
        engine::log::Info(engine::Format("VoxelHitStand: the training dummy was hit; {0} voxels fly.", voxels));
    });
}

}  // namespace Fighters::Testing
