#pragma once
// On a voxel body's trigger: finds the obstacle it touched and leaves it be (the dummy's obstacles take no part
// in its hits).
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "fighters/voxel/VoxelMeshController.h"

namespace Fighters {

class VoxelMeshCollisionDetector final : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider* other) override;

    static void Describe(engine::TypeBuilder<VoxelMeshCollisionDetector>& t);

    engine::Handle<VoxelMeshController> m_meshController;
};

}  // namespace Fighters
