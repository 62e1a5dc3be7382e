#include "event/EventTypes.h"

#include "engine/core/TypeRegistry.h"
#include "event/configs/GameEventConfig.h"
#include "event/configs/GameEventLevelsConfig.h"
#include "event/data/GameEventData.h"
#include "event/data/GameEventDataModel.h"
#include "event/main/GameEventWaiter.h"
#include "event/main/Installer.h"
#include "event/zones/LevelsZoneModule.h"
#include "event/zones/ZonesConfig.h"

namespace Korvo::Modules::GameEvent {

void RegisterEventTypes() {
    using engine::TypeOf;
    TypeOf<Configs::GameEventConfig::TimeGameEvent>();
    TypeOf<Configs::GameEventConfig::LevelRewardItem>();
    TypeOf<Configs::GameEventConfig>();
    TypeOf<Configs::GameEventLevelsConfig>();
    TypeOf<Data::GameEventData>();
    TypeOf<Data::GameEventDataModel>();
    ::Modules::Core::Modules::Scripts::Model::Common::DataModel<>::DeclareBindable<Data::GameEventDataModel>();
    TypeOf<Main::GameEventWaiter>();
    TypeOf<Main::Installer>();
    TypeOf<LevelsZone::Configs::ZonesConfig::ZoneItem>();
    TypeOf<LevelsZone::Configs::ZonesConfig::ZoneFlag>();
    TypeOf<LevelsZone::Configs::ZonesConfig>();
    TypeOf<LevelsZone::Main::LevelsZoneModule>();
}

}  // namespace Korvo::Modules::GameEvent
