#pragma once
// The shop feature module ("ShopModule"): its show arguments, its buy, grant and equip operations on the
// player's profile, its show validator, module UI, debug page and the two installer assets.
#include <memory>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/ListenerList.h"
#include "modules/base/Module.h"
#include "modules/debug/ModuleDebugShow.h"
#include "modules/loading/ModuleInstallers.h"
#include "modules/ui/depended/DependedUi.h"

namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::Controller {
class ModulesController;
}
namespace Modules::Core::Modules::Scripts::Rewards {
class RewardConfig;
}
namespace Korvo::Modules::Shop::Configs::Items {
class AbstractShopItemConfig;
}

namespace Korvo::Modules::Shop {

/// The arguments of a shop show (ShopModule::ShowArgs).
class ShopModuleShowArgs final : public ::Modules::Core::Modules::Scripts::Base::BaseModule::AbstractArgs {
public:
    /// Raised by the shop panel when the player closes it; while shown the module's own handler comes last.
    engine::ListenerList<> EventShopWindowClosed;
    int StartTab = 0;                                   ///< the tab the panel opens on
    std::shared_ptr<std::vector<int>> ActiveTabIndexes;  ///< the tabs the panel offers; null for none given

    static void Describe(engine::TypeBuilder<ShopModuleShowArgs>& t);
};

class ShopModule final : public ::Modules::Core::Modules::Scripts::Base::ModuleWithArgs<ShopModuleShowArgs> {
public:
    using ShowArgs = ShopModuleShowArgs;
    using Config = Configs::Items::AbstractShopItemConfig;

    /// The config's price is at most the player's coins.
    bool CanBuyItem(const Config& config) const;
    /// When CanBuyItem: coins -= the price, a new item of the config is added (worn at once when it can be,
    /// replacing the worn item of its kind) and the profile is saved; true. Otherwise nothing changes; false.
    bool BuyItem(const Config& config);
    /// The same steps as BuyItem.
    bool BuyRandomItem(const Config& config);
    /// Adds a new item of the config as BuyItem does, without coins; saves the profile.
    void GetRewardItem(const Config& config);
    /// Wears a new item of the config, replacing the worn item of its kind (no equipability test); saves.
    void EquipItem(const ::Modules::Core::Modules::Scripts::Rewards::RewardConfig& config);
    /// Takes the config's item off (by its id); saves.
    void UnequipItem(const Config& config);

    static void Describe(engine::TypeBuilder<ShopModule>& t);

protected:
    /// A show without arguments gets a fresh ShowArgs (tab 0, no tab list, no callback).
    std::shared_ptr<ShowArgs> CreateDefaultModuleArgs() override;
    /// The framework's show, then the module's close handler goes behind the caller's.
    void OnShow() override;
    /// Removes the close handler, then the framework's hide.
    void OnHide() override;

private:
    /// Hides "ShopModule".
    void OnShopWindowClosed();

    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;                        // injected
    ::Modules::Core::Modules::Scripts::Controller::ModulesController* m_modulesController = nullptr;  // injected
    std::shared_ptr<ShowArgs> m_handlerArgs;  // the args the close handler was added to
    engine::ListenerToken m_closedToken = 0;
};

/// Lets the shop show whatever the arguments.
class Validator final : public ::Modules::Core::Modules::Scripts::Base::ModuleShowValidator {
public:
    bool CanShow(const ::Modules::Core::Modules::Scripts::Base::BaseModule::ArgsPtr& args) override;
    static void Describe(engine::TypeBuilder<Validator>& t);
};

namespace Ui {
/// Loads and shows the module's start panel with the module and its arguments.
class ShopModuleUi final : public ::Modules::Core::Modules::Scripts::UI::ModuleUiWithArgs<ShopModule, ShopModuleShowArgs> {
public:
    static void Describe(engine::TypeBuilder<ShopModuleUi>& t);
};
}  // namespace Ui

namespace Debug {
/// The console page with the option "ShopShow" (category "Modules").
class ShopDebugShow final : public ::Modules::Core::Modules::Scripts::Debug::ModuleDebugShow {
public:
    /// Shows "ShopModule" with a fresh ShowArgs.
    void ShopShow();
    static void Describe(engine::TypeBuilder<ShopDebugShow>& t);

protected:
    std::vector<engine::DebugOption> Options() override;
};
}  // namespace Debug

/// The framework's installer asset of the module: the shop record, the debug page and the framework's default
/// items (DefaultItemsInstaller), plus the shop's random source when none is bound.
class Installer final : public ::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller {
public:
    void InstallBindings(engine::Container& container) override;
    static void Describe(engine::TypeBuilder<Installer>& t);
};

/// The game's installer asset: the same without the framework's default items (the game's come from
/// CustomDefaultItemsInstaller, which the game installer binds).
class CustomShopInstaller final : public ::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller {
public:
    void InstallBindings(engine::Container& container) override;
    static void Describe(engine::TypeBuilder<CustomShopInstaller>& t);
};

}  // namespace Korvo::Modules::Shop
