#include "levels/LevelsTypes.h"

#include "engine/core/TypeRegistry.h"
#include "fighters/FightersTypes.h"
#include "levels/config/GameConfig.h"
#include "levels/installers/GameInstaller.h"
#include "levels/installers/GameSceneInstaller.h"
#include "meta/shop/items/ShopItemTypes.h"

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

}  // namespace Levels
