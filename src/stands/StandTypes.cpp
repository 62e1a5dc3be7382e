#include "stands/StandTypes.h"

#include "engine/core/TypeRegistry.h"
#include "stands/ArenaSetup.h"
#include "stands/DuelLevel.h"
#include "stands/EyesFollowStand.h"
#include "stands/LabelsStand.h"
#include "stands/VoxelHitStand.h"

namespace Stands {

void RegisterStandTypes() {
    using engine::TypeOf;
    using namespace Fighters::Testing;
    TypeOf<DuelPlayer>();
    TypeOf<DuelLevel>();
    TypeOf<VoxelHitStand>();
    TypeOf<LabelsFighter>();
    TypeOf<LabelsStand>();
    TypeOf<ArenaSetup>();
    TypeOf<Korvo::TechArt::Tools::Testing::EyesFollowStand>();
}

}  // namespace Stands
