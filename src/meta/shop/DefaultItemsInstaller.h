#pragma once
// The start-up services that grant every player the shop's default items: the framework's, over the shop's
// tabs, and the game's, over every registered shop item, which also puts default weapon sets into weapon slots
// and keeps the acquisition lists complete. Both run once, when their container has finished installing.
#include "engine/core/TypeRegistry.h"
#include "engine/di/LifecycleContracts.h"

namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Modules::Core::Modules::Scripts::Rewards {
class RewardsResourcesManager;
}
namespace Configs {
class GameConfig;
}

namespace Korvo::Modules::Shop {

namespace Configs {
class ShopConfig;
}

/// Reloads the profile; every default shop item of every tab that the player does not own is added (and worn
/// when nothing of its class is worn yet, weapon sets included); saves the profile.
class DefaultItemsInstaller final : public engine::di::IInitializable {
public:
    void Initialize() override;
    static void Describe(engine::TypeBuilder<DefaultItemsInstaller>& t);

private:
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;  // injected
    Configs::ShopConfig* m_shopConfig = nullptr;                               // injected
};

/// Reloads the profile and the game data; every registered default shop item the player does not own is added
/// (a skin or piece of clothing worn when nothing of its class is, a skin listed in the skins' acquisition list,
/// a weapon set placed by the default-items slot rule and listed in the weapon sets' list); then every owned
/// skin and weapon set missing from its list is appended; saves the game data, then the profile.
class CustomDefaultItemsInstaller final : public engine::di::IInitializable {
public:
    void Initialize() override;
    static void Describe(engine::TypeBuilder<CustomDefaultItemsInstaller>& t);

private:
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;                              // injected
    ::Configs::GameConfig* m_gameConfig = nullptr;                                                        // injected
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;         // injected
    ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* m_rewardsResources = nullptr;  // injected
};

}  // namespace Korvo::Modules::Shop
