/*
 * Makes the test scenes' component classes known to the type registry, in one call made after the
 * game's own classes are registered.
 */
#include "stands/StandTypes.h"

#include "engine/core/TypeRegistry.h"
#include "stands/ArenaSetup.h"
#include "stands/WardrobeStand.h"
#include "stands/CameraFightStand.h"
#include "stands/DuelLevel.h"
#include "stands/EyesFollowStand.h"
#include "stands/LabelsStand.h"
#include "stands/LightingLevelStand.h"
#include "stands/VoxelHitStand.h"
#include "stands/ZonesRowsStand.h"

namespace Stands {

// Asking for a class's TypeOf is what registers it, so the results are dropped. A new stand
// component needs its own line here and its header above.
void RegisterStandTypes() {
    using engine::TypeOf;
    using namespace Fighters::Testing;
    TypeOf<DuelPlayer>();
    TypeOf<DuelLevel>();
    TypeOf<VoxelHitStand>();
    TypeOf<LabelsFighter>();
    TypeOf<LabelsStand>();
    TypeOf<ArenaSetup>();
    TypeOf<Levels::Testing::WardrobeStand>();
    TypeOf<Levels::Testing::CameraFightStand>();
    TypeOf<Levels::Testing::CameraStandInstaller>();
    TypeOf<Levels::Testing::LightingLevelStand>();
    TypeOf<Korvo::TechArt::Tools::Testing::EyesFollowStand>();
    TypeOf<Korvo::Modules::LevelsZone::Testing::ZonesRowsStand>();
}

}  // namespace Stands
