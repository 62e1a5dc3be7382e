/*
 * Registers the game event and levels zone classes with the engine's type registry through one
 * function, a flat run of TypeOf calls without branches. The data model takes a second step that
 * declares it bindable. Nested config types are listed ahead of the config that encloses them.
 */
#include "event/EventTypes.h"

#include "engine/core/TypeRegistry.h"
#include "event/configs/GameEventConfig.h"
#include "event/configs/GameEventLevelsConfig.h"
#include "event/data/GameEventData.h"
#include "event/data/GameEventDataModel.h"
#include "event/levels/GameEventLevelLoader.h"
#include "event/levels/GameEventSessionArgs.h"
#include "event/main/GameEventDebugGame.h"
#include "event/main/GameEventMainLevelLoader.h"
#include "event/main/GameEventModule.h"
#include "event/main/GameEventWaiter.h"
#include "event/main/Installer.h"
#include "event/main/ScriptedEventLevelInfo.h"
#include "event/mono/GameEventLevelInfo.h"
#include "event/mono/ProjectionPerson.h"
#include "event/states/GameEventStateManagerProxy.h"
#include "event/states/GameEventStates.h"
#include "event/ui/GameEventPanelsData.h"
#include "event/zones/LevelsZoneModule.h"
#include "event/zones/ZonesConfig.h"

namespace Korvo::Modules::GameEvent {

void RegisterEventTypes() {
    using engine::TypeOf;
    // The call is made for its effect and the result is dropped. A new class needs its own line
    // here, with its header included above so that the template argument can be named.
    TypeOf<Configs::GameEventConfig::TimeGameEvent>();
    TypeOf<Configs::GameEventConfig::LevelRewardItem>();
    TypeOf<Configs::GameEventConfig>();
    TypeOf<Configs::GameEventLevelsConfig>();
    TypeOf<Data::GameEventData>();
    // The data model is registered first, then handed to DeclareBindable on the next line; keep
    // the two together when moving them.
    TypeOf<Data::GameEventDataModel>();
    ::Modules::Core::Modules::Scripts::Model::Common::DataModel<>::DeclareBindable<Data::GameEventDataModel>();
    TypeOf<Main::GameEventWaiter>();
    TypeOf<Main::Installer>();
    TypeOf<States::GameEventStateManagerProxy>();
    TypeOf<States::GameEventBaseGameState>();
    TypeOf<States::GameEventPanelState>();
    TypeOf<UI::Panels::GameEventLevelGiftPanelData>();
    TypeOf<UI::Panels::GameEventLosePanelData>();
    TypeOf<UI::Panels::GameEventReviewPanelData>();
    TypeOf<States::GameEventMapState>();
    TypeOf<States::GameEventLevelStartState>();
    TypeOf<States::GameEventSubLevelStartState>();
    TypeOf<States::GameEventSubLevelCompleteState>();
    TypeOf<States::GameEventLevelEndState>();
    TypeOf<States::GameEventLevelCompleteState>();
    TypeOf<States::GameEventLevelFailState>();
    TypeOf<Main::GameEventModule>();
    // Each template instantiation is a separate type, so the two built on GameEventModule are
    // listed by their full arguments; naming the module alone would not cover them. The leading ::
    // is needed because inside this namespace a plain Modules finds Korvo::Modules first.
    TypeOf<::Modules::Core::Modules::Scripts::UI::DependedUi<Main::GameEventModule, ::Modules::Core::Modules::Scripts::Base::Module>>();
    TypeOf<::Modules::Core::Modules::Scripts::UI::ModuleUi<Main::GameEventModule>>();
    TypeOf<Main::GameEventModuleUi>();
    TypeOf<Main::GameEventInstaller>();
    TypeOf<Main::GameEventLevelLoader>();
    TypeOf<Main::GameEventLevelLoaderInstaller>();
    TypeOf<Main::GameEventMainLevelLoader>();
    TypeOf<Main::GameEventSessionArgs>();
    TypeOf<Main::GameEventDebugGame>();
    TypeOf<Main::ScriptedEventLevelInfo>();
    TypeOf<Mono::ProjectionPerson>();
    TypeOf<Mono::GameEventLevelInfo>();
    // As with GameEventConfig, the types nested in ZonesConfig come before it, and the zones
    // module follows.
    TypeOf<LevelsZone::Configs::ZonesConfig::ZoneItem>();
    TypeOf<LevelsZone::Configs::ZonesConfig::ZoneFlag>();
    TypeOf<LevelsZone::Configs::ZonesConfig>();
    TypeOf<LevelsZone::Main::LevelsZoneModule>();
}

}  // namespace Korvo::Modules::GameEvent
