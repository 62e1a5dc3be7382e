#pragma once
// One weapon slot of a fight level: which weapon set the slot's button of the in-level weapon choice offers.
// A specific slot always offers its own set. Otherwise the slot offers the player's set in slot WeaponSlotIndex;
// under Version_A slot 1 is the random slot, drawn from the album among the sets not excluded (the sets offered
// already in this level and the set drawn last time).
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/core/TypeRegistry.h"

class WeaponSetShopItemConfig;
namespace engine {
class Random;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Modules::Core::Modules::Scripts::Rewards {
class RewardsResourcesManager;
}
namespace Korvo::Modules::Shop::Configs {
class AlbumItemsConfig;
}
namespace Configs {
class GameConfig;
}

namespace Mono::CustomLevels {

class LevelWeaponSetItem {
public:
    using User = ::Modules::Core::Modules::Scripts::Model::User::User;
    using GameDataModel = ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel;
    using RewardsResourcesManager = ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager;
    using AlbumItemsConfig = ::Korvo::Modules::Shop::Configs::AlbumItemsConfig;

    bool IsSpecific = false;  ///< the slot always offers WeaponSetShopItemConfig
    engine::AssetRef<::WeaponSetShopItemConfig> WeaponSetShopItemConfig;
    int WeaponSlotIndex = 0;
    int Order = 0;  ///< position of the button on the panel (a stable sort)
    bool IsAd = false;  ///< the slot needs a rewarded video
    bool UseRandomAnimation = true;
    bool WithPrice = false;
    double Price = 100.0;  ///< coins, with WithPrice
    /// The set last drawn for the random slot; null before the first draw.
    ::WeaponSetShopItemConfig* RandomItem = nullptr;

    /// The set this slot offers, or null (the button then hides). `useRandomItemSelection` draws a new set for the
    /// random slot; false reuses the last draw. A set that is offered joins the exclusion list of the random draw
    /// (the game data is saved); an owned set in no slot is moved into this slot and the user is saved. Every
    /// service may be null: the slot then offers what it can without it.
    ::WeaponSetShopItemConfig* GetConfig(User* user, RewardsResourcesManager* rewardsResourcesManager,
                                         AlbumItemsConfig* albumItemsConfig, ::Configs::GameConfig* weaponSelect,
                                         bool useRandomItemSelection, GameDataModel* gameDataModel,
                                         engine::Random& random);

    /// A uniform draw among the album's sets that are not in the exclusion list; null when none is left.
    static ::WeaponSetShopItemConfig* GeneratorRandom(RewardsResourcesManager* rewardsResourcesManager,
                                                      AlbumItemsConfig* albumItemsConfig, GameDataModel* gameDataModel,
                                                      engine::Random& random);

    /// "[LevelWeaponSetItem IsSpecific={0} Order={1} IsAd={2} WeaponSlotIndex={3} UseRandomAnimation={4}]".
    std::string ToString() const;

    static void Describe(engine::TypeBuilder<LevelWeaponSetItem>& t);

private:
    ::WeaponSetShopItemConfig* GetRandomItem(RewardsResourcesManager* rewardsResourcesManager,
                                             AlbumItemsConfig* albumItemsConfig, bool useRandomItemSelection,
                                             GameDataModel* gameDataModel, engine::Random& random);
};

}  // namespace Mono::CustomLevels
