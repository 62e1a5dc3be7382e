#include "fighters/FightersTypes.h"

#include "engine/core/TypeRegistry.h"
#include "fighters/body/BonesDuplicator.h"
#include "fighters/body/CollisionDetector.h"
#include "fighters/body/InvulnerabilityCollider.h"
#include "fighters/body/PersonMesh.h"
#include "fighters/body/ShapeMeshController.h"
#include "fighters/body/MaterialExtension.h"
#include "fighters/configs/ExplosionEffects.h"
#include "fighters/configs/PersonConfig.h"
#include "fighters/configs/WeaponSet.h"
#include "fighters/items/BaseHandItem.h"
#include "fighters/items/HandItemAnchor.h"
#include "fighters/items/HandItemView.h"
#include "fighters/items/ShieldController.h"
#include "fighters/items/ShootWeaponController.h"
#include "fighters/person/IWeaponSetupListener.h"
#include "fighters/person/PersonBase.h"
#include "fighters/person/PersonMovement.h"
#include "fighters/pose/PoseTypes.h"
#include "fighters/testing/DuelLevel.h"
#include "fighters/testing/VoxelHitStand.h"
#include "fighters/voxel/DummyPersonMesh.h"
#include "fighters/voxel/VoxelBase.h"
#include "fighters/voxel/VoxelMeshCollisionDetector.h"
#include "fighters/voxel/VoxelMeshController.h"

namespace Fighters {

void RegisterFightersTypes() {
    using engine::TypeOf;
    TypeOf<Configs::WeaponSet>();
    TypeOf<Configs::PersonConfig>();
    TypeOf<Configs::ExplosionEffects>();
    TypeOf<HandItemAnchor>();
    TypeOf<HandItemView>();
    TypeOf<BaseHandItem>();
    TypeOf<WeaponController>();
    TypeOf<DynamicWeaponController>();
    TypeOf<ShootWeaponController>();
    TypeOf<BowWeaponController>();
    TypeOf<ThrownWeaponController>();
    TypeOf<ShieldController>();
    RegisterPoseTypes();
    TypeOf<Mono::CollisionDetector>();
    TypeOf<InvulnerabilityCollider>();
    TypeOf<BonesDuplicator>();
    TypeOf<ShapeMeshController>();
    TypeOf<SetMaterial>();
    TypeOf<PersonMesh>();
    TypeOf<VoxelBase>();
    TypeOf<VoxelMeshController>();
    TypeOf<VoxelMeshCollisionDetector>();
    TypeOf<DummyPersonMesh>();
    TypeOf<Mono::Person::IWeaponSetupListener>();
    TypeOf<Mono::Person::PersonBase>();
    TypeOf<Mono::Person::Player::PersonMovement>();
    TypeOf<Testing::DuelPlayer>();
    TypeOf<Testing::DuelLevel>();
    TypeOf<Testing::VoxelHitStand>();
}

}  // namespace Fighters
