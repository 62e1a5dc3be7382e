/*
 * Makes the level, camera and lighting classes known to the engine's type registry in one pass.
 * RegisterLevelsTypes calls TypeOf for one class after another and drops what it returns, since
 * the call itself is the purpose. A class's own Describe supplies the name, base, fields and
 * injections, so nothing about a class's content is repeated here. The function keeps no state of
 * its own.
 */
#include "levels/LevelsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "levels/base/AbstractCustomLevelInfo.h"
#include "levels/wardrobe/FinalWardrobeController.h"
#include "levels/wardrobe/MirrorController.h"
#include "levels/wardrobe/PhotoBakerController.h"
#include "levels/fight/WardrobeLevelInfo.h"
#include "levels/base/BaseCameraState.h"
#include "levels/base/CameraStatesManager.h"
#include "levels/cameras/CamerasManager.h"
#include "levels/cameras/silhouettes/CameraSilhouetteFollower.h"
#include "levels/cameras/silhouettes/DamagingObjectsSilhouetteBounds.h"
#include "levels/cameras/silhouettes/SilhouetteCamerasManager.h"
#include "levels/cameras/stack/AddMapCameraToStack.h"
#include "levels/cameras/stack/AddUICameraToStack.h"
#include "levels/cameras/stack/CameraBackgroundFromFog.h"
#include "levels/cameras/stack/CameraParamsCopyFrom.h"
#include "levels/cameras/states/EnemyPoseCameraState.h"
#include "levels/cameras/states/MenuCameraState.h"
#include "levels/cameras/states/PlayerCameraStates.h"
#include "levels/cameras/states/ResultCameraState.h"
#include "levels/cameras/states/RunAnimationCameraState.h"
#include "levels/cameras/states/RunPoseCameraState.h"
#include "levels/cameras/states/WeaponCollisionCameraState.h"
#include "levels/cameras/states/bonus/BonusMenuCamera.h"
#include "levels/cameras/states/bonus/BonusStartMenuCamera.h"
#include "levels/bonus/BonusChest.h"
#include "levels/bonus/BonusLevelConfig.h"
#include "levels/bonus/BonusLevelInfo.h"
#include "levels/bonus/BonusLevelPanelsData.h"
#include "levels/bonus/Wall.h"
#include "levels/choose/AssessmentLevel.h"
#include "levels/choose/ChoosePersonLevelInfo.h"
#include "levels/choose/LevelTasks.h"
#include "levels/fight/CustomLevelInfo.h"
#include "levels/lighting/DirectionLightManager.h"
#include "levels/lighting/EnvironmentController.h"
#include "levels/lighting/LightningSceneLoader.h"
#include "levels/lighting/RotateTransform.h"
#include "levels/lighting/TemplateLightmapData.h"
#include "levels/fight/FightLevelInfo.h"
#include "levels/fight/LevelWeaponSetItem.h"
#include "levels/fight/SlowMoConfig.h"

namespace Levels {

// A new class that content or saved data names needs its header above and a line here. The name
// that counts is the string its Describe passes to Name, such as
// "Mono.CustomLevels.AbstractCustomLevelInfo", so moving a class to another C++ namespace doesn't
// change what content refers to as long as that string stays.
void RegisterLevelsTypes() {
    using engine::TypeOf;
    // The levels themselves come first, together with the wardrobe, assessment and bonus classes
    // they work with. Includes and lines don't match one to one: WallsController, for example, has
    // no header under its own name and arrives through another include.
    TypeOf<Mono::CustomLevels::AbstractCustomLevelInfo>();
    TypeOf<Mono::CustomLevels::FightLevelInfo>();
    TypeOf<Mono::CustomLevels::WardrobeLevelInfo>();
    TypeOf<Mono::CustomLevels::FinalWardrobeController>();
    // A plain value type is listed beside the components, because a type that is stored inside
    // described data needs a description as well.
    TypeOf<PhotoBaker::Vector2Int>();
    TypeOf<PhotoBaker::PhotoBakerController>();
    TypeOf<MirrorController>();
    TypeOf<Mono::CustomLevels::PathPoints>();
    TypeOf<Mono::CustomLevels::CustomLevelInfo>();
    TypeOf<Mono::CustomLevels::LevelWeaponSetItem>();
    TypeOf<Configs::SlowMoConfig>();
    TypeOf<Mono::CustomLevels::BonusLevelInfo>();
    TypeOf<ProjectAssets::Scripts::Mono::CustomLevels::ChoosePersonLevelInfo>();
    TypeOf<ProjectAssets::Scripts::Mono::AssessmentLevel::AssessmentLevel>();
    TypeOf<ProjectAssets::Scripts::Configs::BaseLevelTasks>();
    TypeOf<Configs::BonusLevelConfig>();
    TypeOf<Mono::BonusLevel::Wall>();
    TypeOf<Mono::BonusLevel::WallsController>();
    TypeOf<Mono::BonusLevel::BonusChest>();
    TypeOf<UI::Panels::BonusLevelAnnouncerPanelData>();
    TypeOf<UI::Panels::BonusLevelGiftPanelData>();

    // The camera group: the manager, the rig that holds the states, the state base, then the
    // concrete states, with the bonus menu's two at the end.
    TypeOf<Managers::CamerasManager>();
    TypeOf<Mono::CameraStates::CameraStatesManager>();
    TypeOf<Mono::CameraStates::BaseCameraState>();
    TypeOf<Mono::CameraStates::UserPoseCameraState>();
    TypeOf<Mono::CameraStates::WardrobeCameraState>();
    TypeOf<Mono::CameraStates::BonusLevelPoseCameraState>();
    TypeOf<Mono::CameraStates::MenuCameraState>();
    TypeOf<Mono::CameraStates::RunAnimationCameraState>();
    TypeOf<Mono::CameraStates::RunPoseCameraState>();
    TypeOf<Mono::CameraStates::ResultCameraState>();
    TypeOf<Mono::CameraStates::EnemyPoseCameraState>();
    TypeOf<Mono::CameraStates::WeaponCollisionCameraState>();
    TypeOf<Mono::CameraStates::Bonus::BonusMenuCamera>();
    TypeOf<Mono::CameraStates::Bonus::BonusStartMenuCamera>();

    // The silhouette cameras and what they follow or measure.
    TypeOf<Managers::SilhouetteCamerasManager>();
    TypeOf<Mono::Cameras::CameraSilhouetteFollower>();
    TypeOf<Mono::Cameras::DamagingObjectsSilhouetteBounds>();

    // Components that sit on cameras in content and add them to a stack or copy settings to them.
    TypeOf<Mono::Cameras::AddMapCameraToStack>();
    TypeOf<Mono::Cameras::AddUICameraToStack>();
    TypeOf<Mono::Cameras::CameraBackgroundFromFog>();
    TypeOf<Mono::Cameras::CameraParamsCopyFrom>();

    // Lighting: the scene loader, lightmap data and the components that set up or turn the light.
    TypeOf<Mono::Lighting::LightningSceneLoader>();
    TypeOf<Mono::Lighting::TemplateLightmapData>();
    TypeOf<Mono::Lighting::EnvironmentController>();
    TypeOf<Mono::Lighting::DirectionLightManager>();
    TypeOf<Mono::Lighting::RotateTransform>();
}

}  // namespace Levels
