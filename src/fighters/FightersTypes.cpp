/*
 * Touches the type description of each fighter class that content or saved data refers to by name,
 * one TypeOf call per class, and drops the results. The calls matter for their effect on the
 * registry alone, so a line that seems to do nothing must stay. Pose types go through their own
 * function, called from within the list.
 */
#include "fighters/FightersTypes.h"

#include "engine/core/TypeRegistry.h"
#include "fighters/enemy/Enemy.h"
#include "fighters/player/Player.h"
#include "fighters/person/BonesDuplicator.h"
#include "fighters/person/CollisionDetector.h"
#include "fighters/person/InvulnerabilityCollider.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/person/ShapeMeshController.h"
#include "fighters/person/MaterialExtension.h"
#include "gameconfig/ExplosionEffects.h"
#include "gameconfig/PersonConfig.h"
#include "gameconfig/WeaponSet.h"
#include "fighters/person/BaseHandItem.h"
#include "fighters/person/HandItemAnchor.h"
#include "fighters/person/HandItemView.h"
#include "fighters/person/ShieldController.h"
#include "fighters/person/ShootWeaponController.h"
#include "fighters/person/WeaponController.h"
#include "fighters/person/IWeaponSetupListener.h"
#include "fighters/person/PersonBase.h"
#include "fighters/person/PersonMovement.h"
#include "fighters/pose/PoseTypes.h"
#include "fighters/choose/PersonController.h"
#include "fighters/props/EmojiController.h"
#include "fighters/coins/CoinController.h"
#include "fighters/props/InteractionWithBonusItem.h"
#include "fighters/props/ObstaclesBase.h"
#include "fighters/props/RandomAnimation.h"
#include "fighters/props/RotationLogic.h"
#include "fighters/props/TriggerSchedule.h"
#include "fighters/stats/StatsManager.h"
#include "fighters/stats/UIStatsController.h"
#include "fighters/stats/UIStatsMessage.h"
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
    // Each weapon kind needs its own line: TypeOf is a separate instantiation per class, and
    // naming BaseHandItem does not name the classes beside it.
    TypeOf<HandItemAnchor>();
    TypeOf<HandItemView>();
    TypeOf<BaseHandItem>();
    TypeOf<WeaponController>();
    TypeOf<DynamicWeaponController>();
    TypeOf<ShootWeaponController>();
    TypeOf<BowWeaponController>();
    TypeOf<ThrownWeaponController>();
    TypeOf<ShieldController>();
    // Registers the pose classes as a group, so a new pose type belongs in that function rather
    // than here.
    RegisterPoseTypes();
    // The registered name is the string given in the class's Describe, here
    // "Mono.CollisionDetector", not something derived from the C++ name. Moving or renaming the
    // class therefore leaves the name that content uses unchanged as long as that string stays.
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
    // Scene props, and the animator state behaviours content controllers name.
    TypeOf<ProjectAssets::Scripts::Mono::EmojiController>();
    TypeOf<Mono::TriggerSchedule>();
    TypeOf<Mono::RandomAnimation>();
    TypeOf<Mono::RotationLogic>();
    TypeOf<Mono::InteractionWithBonusItem>();
    TypeOf<Mono::CoinController>();
    TypeOf<Mono::VoxelCoinBase>();
    TypeOf<Mono::ObstaclesBase>();
    // The floating name labels.
    TypeOf<Mono::Stats::UIStatsMessage>();
    TypeOf<Mono::Stats::UIStatsController>();
    TypeOf<Mono::Stats::StatsManager>();
    // The fighters.
    TypeOf<Mono::Person::Player::Player>();
    TypeOf<Mono::Person::Enemy::Enemy>();
    TypeOf<Mono::Person::Enemy::DummyEnemy>();
    TypeOf<ProjectAssets::Scripts::Mono::PersonController>();
}

}  // namespace Fighters
