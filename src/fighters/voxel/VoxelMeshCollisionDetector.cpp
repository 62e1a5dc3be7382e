#include "fighters/voxel/VoxelMeshCollisionDetector.h"

#include "engine/core/HandleField.h"
#include "engine/core/SharedFieldType.h"
#include "engine/core/TypeRegistry.h"

namespace Fighters {

void VoxelMeshCollisionDetector::Describe(engine::TypeBuilder<VoxelMeshCollisionDetector>& t) {
    t.Name("Fighters.VoxelMeshCollisionDetector").Base<engine::Component>();
    t.Field("m_meshController", &VoxelMeshCollisionDetector::m_meshController);
}

// Whatever it touches, obstacles (ObstaclesBase) included, the touch changes nothing, so it looks nothing up.
void VoxelMeshCollisionDetector::OnTriggerEnter(engine::Collider* /*other*/) {}

}  // namespace Fighters
