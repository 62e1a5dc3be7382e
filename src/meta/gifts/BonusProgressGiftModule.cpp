/*
 * Wires two variants of the bonus gift, custom and framework, into the module system. Each module
 * turns the level provider's current level into show arguments by asking its levels controller for
 * that level's progress, and each validator asks the same controller type whether such a progress
 * exists. The installers bind the controllers and the provider that modules and validators receive
 * by injection, so they must run before those are resolved. The debug option skips the default
 * arguments and requests the framework module with blank ones.
 */
#include "meta/gifts/BonusProgressGiftModule.h"

#include "engine/di/Container.h"
#include "modules/controller/ModulesController.h"

namespace Korvo::Modules::Gifts {

namespace Base = ::Modules::Core::Modules::Scripts::Base;
namespace ModulesUi = ::Modules::Core::Modules::Scripts::UI;

// Registers the name and base only. The level, model and view are not registered as fields here;
// they are filled in code, by CreateDefaultModuleArgs or by whoever builds the arguments.
void BonusProgressGiftModuleShowArgs::Describe(engine::TypeBuilder<BonusProgressGiftModuleShowArgs>& t) {
    t.Name("Korvo.Modules.Gifts.BonusProgressGiftModule.ShowArgs").Base<Base::BaseModule::AbstractArgs>();
}

void CustomBonusProgressGiftModuleShowArgs::Describe(engine::TypeBuilder<CustomBonusProgressGiftModuleShowArgs>& t) {
    t.Name("Korvo.Modules.Gifts.CustomBonusProgressGiftModule.ShowArgs").Base<BonusProgressGiftModuleShowArgs>();
}

// ---- the modules ----

void CustomBonusProgressGiftModule::Describe(engine::TypeBuilder<CustomBonusProgressGiftModule>& t) {
    t.Name("Korvo.Modules.Gifts.CustomBonusProgressGiftModule")
        .Base<Base::ModuleWithArgs<CustomBonusProgressGiftModuleShowArgs>>();
    // Both pointers are null until injection fills them, which is why CreateDefaultModuleArgs
    // tests each before use.
    t.Inject(&CustomBonusProgressGiftModule::m_giftLevelProvider);
    t.Inject(&CustomBonusProgressGiftModule::m_bonusLevelsController);
}

// Builds the arguments in two stages: level and stub view first, then model and id from the
// level's progress. Without a level provider the level is 0. Without a progress the result is
// still non-null, with a null GiftTemplate and an empty WeaponId, so callers have to test those
// fields.
std::shared_ptr<CustomBonusProgressGiftModule::ShowArgs> CustomBonusProgressGiftModule::CreateDefaultModuleArgs() {
    auto args = std::make_shared<ShowArgs>();
    args->CompletedLevel = m_giftLevelProvider ? m_giftLevelProvider->CurrentLevelNumber() : 0;
    args->GiftView = std::make_shared<StubItemView>();
    const auto progress = m_bonusLevelsController ? m_bonusLevelsController->GetBonusLevelProgress(args->CompletedLevel) : nullptr;
    if (!progress) return args;
    // Only the gift's own icon entry gives a model: another gift's model would show a gift the player is not
    // given. The id is the target's own for the same reason.
    if (progress->OwnIcons && progress->OwnIcons->GiftTemplate.IsValid()) args->GiftTemplate = &progress->OwnIcons->GiftTemplate;
    // Set whether or not an icon entry gave a model, so a valid id can come with a null
    // GiftTemplate.
    args->WeaponId = progress->Config.GiftId;
    return args;
}

void BonusProgressGiftModule::Describe(engine::TypeBuilder<BonusProgressGiftModule>& t) {
    t.Name("Korvo.Modules.Gifts.BonusProgressGiftModule").Base<Base::ModuleWithArgs<BonusProgressGiftModuleShowArgs>>();
    t.Inject(&BonusProgressGiftModule::m_giftLevelProvider);
    t.Inject(&BonusProgressGiftModule::m_bonusLevelsController);
}

// Same lookup as the custom module's, without an id because these arguments have no WeaponId.
// GiftTemplate points into the icon entry and copies nothing, so that entry must outlive the
// arguments.
std::shared_ptr<BonusProgressGiftModule::ShowArgs> BonusProgressGiftModule::CreateDefaultModuleArgs() {
    auto args = std::make_shared<ShowArgs>();
    args->CompletedLevel = m_giftLevelProvider ? m_giftLevelProvider->CurrentLevelNumber() : 0;
    args->GiftView = std::make_shared<StubItemView>();
    const auto progress = m_bonusLevelsController ? m_bonusLevelsController->GetBonusLevelProgress(args->CompletedLevel) : nullptr;
    if (progress && progress->OwnIcons && progress->OwnIcons->GiftTemplate.IsValid())
        args->GiftTemplate = &progress->OwnIcons->GiftTemplate;
    return args;
}

// ---- validators ----

void CustomValidator::Describe(engine::TypeBuilder<CustomValidator>& t) {
    t.Name("Korvo.Modules.Gifts.CustomValidator")
        .Base<Base::ModuleShowValidatorArgs<CustomBonusProgressGiftModuleShowArgs>>();
    t.Inject(&CustomValidator::m_bonusLevelsController);
    t.Inject(&CustomValidator::m_giftLevelProvider);
}

bool CustomValidator::CanShowArgs(const std::shared_ptr<CustomBonusProgressGiftModuleShowArgs>& args) {
    if (!m_bonusLevelsController) return false;
    // Arguments win over the provider even when their level was left at its default: a fresh
    // object asks about level 0, while a null pointer asks about the current level.
    const int level = args ? args->CompletedLevel : (m_giftLevelProvider ? m_giftLevelProvider->CurrentLevelNumber() : 0);
    return m_bonusLevelsController->GetBonusLevelProgress(level) != nullptr;
}

void Validator::Describe(engine::TypeBuilder<Validator>& t) {
    t.Name("Korvo.Modules.Gifts.Validator").Base<Base::ModuleShowValidatorArgs<BonusProgressGiftModuleShowArgs>>();
    t.Inject(&Validator::m_bonusLevelsController);
    t.Inject(&Validator::m_giftLevelProvider);
}

// Follows the same rule as CustomValidator but against BonusLevelsController, so the two can
// answer differently for one level. Without a controller nothing can be shown.
bool Validator::CanShowArgs(const std::shared_ptr<BonusProgressGiftModuleShowArgs>& args) {
    if (!m_bonusLevelsController) return false;
    const int level = args ? args->CompletedLevel : (m_giftLevelProvider ? m_giftLevelProvider->CurrentLevelNumber() : 0);
    return m_bonusLevelsController->GetBonusLevelProgress(level) != nullptr;
}

// ---- UIs and the debug page ----

void Ui::CustomBonusProgressGiftUi::Describe(engine::TypeBuilder<CustomBonusProgressGiftUi>& t) {
    t.Name("Korvo.Modules.Gifts.Ui.CustomBonusProgressGiftUi")
        .Base<ModulesUi::ModuleUiWithArgs<CustomBonusProgressGiftModule, CustomBonusProgressGiftModuleShowArgs>>();
}

void Ui::BonusProgressGiftUi::Describe(engine::TypeBuilder<BonusProgressGiftUi>& t) {
    t.Name("Korvo.Modules.Gifts.Ui.BonusProgressGiftUi")
        .Base<ModulesUi::ModuleUiWithArgs<BonusProgressGiftModule, BonusProgressGiftModuleShowArgs>>();
}

void Debug::BonusProgressDebugShow::Describe(engine::TypeBuilder<BonusProgressDebugShow>& t) {
    t.Name("Korvo.Modules.Gifts.Debug.BonusProgressDebugShow")
        .Base<::Modules::Core::Modules::Scripts::Debug::ModuleDebugShow>();
}

void Debug::BonusProgressDebugShow::BonusProgressShow() {
    // The arguments are passed as constructed: level 0, no model and a null GiftView, unlike the
    // defaults, which carry a StubItemView. Without a modules controller the option does nothing.
    if (auto* controller = ModulesController())
        controller->TryShowModule(BonusProgressGiftModule::MODULE_NAME, std::make_shared<BonusProgressGiftModuleShowArgs>());
}

std::vector<engine::DebugOption> Debug::BonusProgressDebugShow::Options() {
    // The callback captures this page, so the page must live as long as the returned option can be
    // invoked.
    return {engine::DebugOption{DebugCategory, "BonusProgressShow", [this] { BonusProgressShow(); }}};
}

// ---- installers ----

void CustomBonusProgressInstaller::Describe(engine::TypeBuilder<CustomBonusProgressInstaller>& t) {
    t.Name("Korvo.Modules.Gifts.CustomBonusProgressInstaller")
        .Base<::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller>();
}

void CustomBonusProgressInstaller::InstallBindings(engine::Container& container) {
    ScriptableModuleInstaller::InstallBindings(container);
    container.Bind<IBonusProgressGiftLevelProvider>().To<BonusProgressGiftLevelProvider>().AsTransient();
    // Cached, so the module and its validator share one controller and judge a level from the same
    // state.
    container.Bind<CustomBonusLevelsController>().AsCached();
    InitDebug<Debug::BonusProgressDebugShow>();
}

void BonusProgressInstaller::Describe(engine::TypeBuilder<BonusProgressInstaller>& t) {
    t.Name("Korvo.Modules.Gifts.BonusProgressInstaller")
        .Base<::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller>();
}

void BonusProgressInstaller::InstallBindings(engine::Container& container) {
    ScriptableModuleInstaller::InstallBindings(container);
    // Keeps a provider that is already bound, such as the one from CustomBonusProgressInstaller.
    // That installer binds without asking, so in a shared container it belongs before this one.
    if (!container.HasBinding<IBonusProgressGiftLevelProvider>())
        container.Bind<IBonusProgressGiftLevelProvider>().To<BonusProgressGiftLevelProvider>().AsTransient();
    container.Bind<BonusLevelsController>().AsCached();
    InitDebug<Debug::BonusProgressDebugShow>();
}

}  // namespace Korvo::Modules::Gifts
