#include "levels/LevelsTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"
#include "fighters/FightersTypes.h"
#include "framework/FrameworkTypes.h"
#include "gamecore/GameCoreTypes.h"
#include "levels/config/GameConfig.h"
#include "levels/installers/GameInstaller.h"
#include "levels/installers/GameSceneInstaller.h"
#include "meta/shop/items/ShopItemTypes.h"
#include "modules/ModulesTypes.h"
#include "publisher/PublisherTypes.h"
#include "techart/TechArtTypes.h"

namespace Levels {

void RegisterLevelsTypes() {
    using engine::TypeOf;
    Fighters::RegisterFightersTypes();
    Korvo::Modules::Shop::RegisterShopItemTypes();
    TypeOf<Configs::GameConfig>();
    TypeOf<Installers::GameInstaller>();
    TypeOf<Installers::PlayerTemplateWaiter>();
    TypeOf<Installers::GameSceneInstaller>();
}

void RegisterGameTypes() {
    engine::RegisterEngineTypes();
    Korvo::Core::RegisterFrameworkTypes();
    Modules::Core::RegisterModulesTypes();
    Korvo::GameCore::RegisterGameCoreTypes();
    Publisher::RegisterPublisherTypes();
    Korvo::TechArt::RegisterTechArtTypes();
    RegisterLevelsTypes();
}

}  // namespace Levels
