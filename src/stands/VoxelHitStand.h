#pragma once
// The voxel test scene's stand-in for the training dummy's fighter: after `m_hitDelay` seconds of game time it
// deals the kill hit the dummy's fighter deals on a weapon's contact (release the voxels as loose bodies, keep
// them in the z plane, the damage effect at the hit point). The game's levels place none.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "fighters/voxel/DummyPersonMesh.h"

namespace Fighters::Testing {

class VoxelHitStand final : public engine::Component {
public:
    /// The rigid-body flag that freezes the z position.
    static constexpr std::int32_t kFreezePositionZ = 8;

    static void Describe(engine::TypeBuilder<VoxelHitStand>& t);

    engine::Handle<DummyPersonMesh> m_dummy;
    float m_hitDelay = 1.5f;
    engine::Vec3 m_hitPoint{0.0f, 1.0f, 0.0f};  ///< world position

protected:
    void Start() override;
};

}  // namespace Fighters::Testing
