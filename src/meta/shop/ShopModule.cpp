/*
 * Runs the shop as a feature module: buying, granting and equipping act on the user's profile and
 * save it, while the show arguments carry the event that closes the shop. OnShow subscribes to
 * that event, the handler asks the modules controller to hide the module, and OnHide drops the
 * subscription. The debug page opens the module under the same name. Both installers share
 * BindShop for the data and the random source, and Installer alone adds the default items service.
 */
#include "meta/shop/ShopModule.h"

#include "engine/di/Container.h"
#include "meta/shop/DefaultItemsInstaller.h"
#include "meta/shop/items/AbstractShopItemConfig.h"
#include "meta/shop/model/ShopDataModel.h"
#include "meta/shop/random/RandomSource.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/user/User.h"

namespace Korvo::Modules::Shop {

namespace {
// Used both to hide the module and to show it from the debug page, so the two cannot drift apart.
constexpr const char* kModuleName = "ShopModule";
}

void ShopModuleShowArgs::Describe(engine::TypeBuilder<ShopModuleShowArgs>& t) {
    t.Name("Korvo.Modules.Shop.ShopModule.ShowArgs")
        .Base<::Modules::Core::Modules::Scripts::Base::BaseModule::AbstractArgs>();
}

void ShopModule::Describe(engine::TypeBuilder<ShopModule>& t) {
    t.Name("Korvo.Modules.Shop.ShopModule")
        .Base<::Modules::Core::Modules::Scripts::Base::ModuleWithArgs<ShopModuleShowArgs>>();
    t.Inject(&ShopModule::m_user);
    t.Inject(&ShopModule::m_modulesController);
}

bool ShopModule::CanBuyItem(const Config& config) const {
    // A missing user counts as unable to pay. A price equal to the balance passes: 100 coins buy
    // an item for 100 but not one for 101.
    return m_user && config.Price <= m_user->CoinsCount();
}

bool ShopModule::BuyItem(const Config& config) {
    // Refused before anything changes: the coins never go below what the player has.
    if (!CanBuyItem(config)) return false;
    // CanBuyItem has already ruled out a null m_user. Payment and item both come before the single
    // save, so the saved profile holds both: 250 coins and a price of 100 leave 150.
    m_user->SetCoinsCount(m_user->CoinsCount() - config.Price);
    m_user->AddItem(config.GetRewardItem(), true, true);
    m_user->Save();
    return true;
}

// Nothing is drawn here; the config passed in is the one that is bought.
bool ShopModule::BuyRandomItem(const Config& config) { return BuyItem(config); }

// Returns nothing to the caller: the item goes to the user, and the price is neither checked nor
// taken.
void ShopModule::GetRewardItem(const Config& config) {
    if (!m_user) return;
    m_user->AddItem(config.GetRewardItem(), true, true);
    m_user->Save();
}

void ShopModule::EquipItem(const ::Modules::Core::Modules::Scripts::Rewards::RewardConfig& config) {
    if (!m_user) return;
    // Passes an item newly built from the config, not the entry the inventory holds.
    m_user->EquipItem(config.GetRewardItem(), true);
    m_user->Save();
}

void ShopModule::UnequipItem(const Config& config) {
    if (!m_user) return;
    // An item is built just to read its id. Both the item and its optional id are tested before
    // the id is dereferenced; the save below runs even when nothing was taken off.
    if (const auto item = config.GetRewardItem(); item && item->Id()) m_user->UnequipItem(*item->Id());
    m_user->Save();
}

std::shared_ptr<ShopModule::ShowArgs> ShopModule::CreateDefaultModuleArgs() { return std::make_shared<ShowArgs>(); }

void ShopModule::OnShow() {
    ModuleWithArgs::OnShow();
    // Kept so that OnHide removes the handler from the same object it was added to, whatever
    // Args() returns by then.
    m_handlerArgs = Args();
    // The lambda captures `this`, so the handler must not outlive the module; the token is what
    // OnHide needs to remove it.
    if (m_handlerArgs) m_closedToken = m_handlerArgs->EventShopWindowClosed.AddListener([this] { OnShopWindowClosed(); });
}

void ShopModule::OnHide() {
    // Removal needs both the args and the token, so it comes before they are cleared. A second
    // OnHide then finds no args and skips it.
    if (m_handlerArgs) m_handlerArgs->EventShopWindowClosed.RemoveListener(m_closedToken);
    m_handlerArgs.reset();
    m_closedToken = 0;
    ModuleWithArgs::OnHide();
}

void ShopModule::OnShopWindowClosed() {
    if (m_modulesController) m_modulesController->HideModule(kModuleName);
}

bool Validator::CanShow(const ::Modules::Core::Modules::Scripts::Base::BaseModule::ArgsPtr&) { return true; }

void Validator::Describe(engine::TypeBuilder<Validator>& t) {
    t.Name("Korvo.Modules.Shop.Validator").Base<::Modules::Core::Modules::Scripts::Base::ModuleShowValidator>();
}

void Ui::ShopModuleUi::Describe(engine::TypeBuilder<ShopModuleUi>& t) {
    t.Name("Korvo.Modules.Shop.Ui.ShopModuleUi")
        .Base<::Modules::Core::Modules::Scripts::UI::ModuleUiWithArgs<ShopModule, ShopModuleShowArgs>>();
}

void Debug::ShopDebugShow::Describe(engine::TypeBuilder<ShopDebugShow>& t) {
    t.Name("Korvo.Modules.Shop.Debug.ShopDebugShow").Base<::Modules::Core::Modules::Scripts::Debug::ModuleDebugShow>();
}

void Debug::ShopDebugShow::ShopShow() {
    // Without a controller the option does nothing.
    if (auto* controller = ModulesController()) controller->TryShowModule(kModuleName, std::make_shared<ShopModuleShowArgs>());
}

std::vector<engine::DebugOption> Debug::ShopDebugShow::Options() {
    // The option holds `this`, so it must not be run after the page is destroyed.
    return {engine::DebugOption{DebugCategory, "ShopShow", [this] { ShopShow(); }}};
}

namespace {

using ::Modules::Core::Modules::Scripts::Model::Common::DataModel;

// What both installers bind after the base step.
void BindShop(engine::Container& container) {
    DataModel<>::BindData<Model::DataModel>(container);
    // The one generator of the shop's draws, unless the project already has one (a test's scripted source).
    if (!container.HasBinding<Random::IRandomSource>())
        container.Bind<Random::IRandomSource>().To<Random::RuntimeRandomSource>().AsSingle();
}

}  // namespace

void Installer::Describe(engine::TypeBuilder<Installer>& t) {
    t.Name("Korvo.Modules.Shop.Installer").Base<::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller>();
}

void Installer::InstallBindings(engine::Container& container) {
    ScriptableModuleInstaller::InstallBindings(container);
    // BindShop tests for a random source at this moment, so one meant to replace the default has
    // to be bound earlier.
    BindShop(container);
    InitDebug<Debug::ShopDebugShow>();
    // Binding the interfaces as well lets the container find the service as an IInitializable and
    // call Initialize.
    container.BindInterfacesAndSelfTo<DefaultItemsInstaller>().AsSingle();
}

void CustomShopInstaller::Describe(engine::TypeBuilder<CustomShopInstaller>& t) {
    t.Name("Korvo.Modules.Shop.CustomShopInstaller")
        .Base<::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller>();
}

void CustomShopInstaller::InstallBindings(engine::Container& container) {
    ScriptableModuleInstaller::InstallBindings(container);
    BindShop(container);
    InitDebug<Debug::ShopDebugShow>();
}

}  // namespace Korvo::Modules::Shop
