/*
 * Registers the reflected types of the engine, the framework, the modules and the game in one
 * call. It runs each module's own registration function in turn, the engine's first, and then
 * names the types of the game's installers folder directly.
 */
#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"
#include "event/EventTypes.h"
#include "fighters/FightersTypes.h"
#include "framework/FrameworkTypes.h"
#include "game/installers/ChoosePersonInstaller.h"
#include "game/installers/GameInstaller.h"
#include "game/installers/GameSceneInstaller.h"
#include "gamecore/GameCoreTypes.h"
#include "gameconfig/GameConfigTypes.h"
#include "levels/LevelsTypes.h"
#include "meta/MetaTypes.h"
#include "modules/ModulesTypes.h"
#include "publisher/PublisherTypes.h"
#include "screens/ScreensTypes.h"
#include "screens/zones/ZonesWidgetTypes.h"
#include "techart/TechArtTypes.h"

namespace Game {

void RegisterGameTypes() {
    using engine::TypeOf;
    engine::RegisterEngineTypes();
    Korvo::Core::RegisterFrameworkTypes();
    Modules::Core::RegisterModulesTypes();
    Korvo::GameCore::RegisterGameCoreTypes();
    Publisher::RegisterPublisherTypes();
    Korvo::TechArt::RegisterTechArtTypes();
    Fighters::RegisterFightersTypes();
    Configs::RegisterGameConfigTypes();
    Meta::RegisterMetaTypes();
    Korvo::Modules::GameEvent::RegisterEventTypes();
    Korvo::Modules::LevelsZone::RegisterZonesWidgetTypes();
    Levels::RegisterLevelsTypes();
    Screens::RegisterScreensTypes();
    // These four types are covered by no module function above, so naming each in TypeOf is what
    // registers it. A new installer or waiter in this folder needs its own line here to be part of
    // this call.
    TypeOf<Installers::GameInstaller>();
    TypeOf<Installers::PlayerTemplateWaiter>();
    TypeOf<Installers::GameSceneInstaller>();
    TypeOf<ChoosePerson::Installers::ChoosePersonInstaller>();
}

}  // namespace Game
