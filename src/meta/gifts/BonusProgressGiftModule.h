#pragma once
// The bonus progress gift as feature modules: the game's "CustomBonusProgressGiftModule" (a result screen
// after a won level) and the framework's "BonusProgressGiftModule" (debug options only), each with its show
// arguments, validator, installer and module UI, and the shared debug page.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/TypeRegistry.h"
#include "meta/gifts/BonusLevelsController.h"
#include "modules/base/Module.h"
#include "modules/debug/ModuleDebugShow.h"
#include "modules/loading/ModuleInstallers.h"
#include "modules/ui/UI3DObject.h"
#include "modules/ui/depended/DependedUi.h"

namespace Korvo::Modules::Gifts {

/// The view of a gift model without options of its own: scale 1, the holder's rotation.
class StubItemView final : public ::Modules::Core::Modules::Scripts::UI::IItemView {
public:
    float MultipleScale() const override { return m_multipleScale; }
    bool NeedOverrideRotation() const override { return m_needOverrideRotation; }
    engine::Vec3 OverrideRotation() const override { return m_overrideRotation; }
    void SetMultipleScale(float value) { m_multipleScale = value; }
    void SetNeedOverrideRotation(bool value) { m_needOverrideRotation = value; }
    void SetOverrideRotation(engine::Vec3 value) { m_overrideRotation = value; }

private:
    float m_multipleScale = 1.0f;
    bool m_needOverrideRotation = false;
    engine::Vec3 m_overrideRotation{0.0f, 0.0f, 0.0f};
};

class BonusProgressGiftModuleShowArgs : public ::Modules::Core::Modules::Scripts::Base::BaseModule::AbstractArgs {
public:
    int CompletedLevel = 0;
    const engine::AssetRef<engine::TemplateAsset>* GiftTemplate = nullptr;  ///< the gift's model; null for none
    std::shared_ptr<::Modules::Core::Modules::Scripts::UI::IItemView> GiftView;
    static void Describe(engine::TypeBuilder<BonusProgressGiftModuleShowArgs>& t);
};

class CustomBonusProgressGiftModuleShowArgs final : public BonusProgressGiftModuleShowArgs {
public:
    std::string WeaponId;  ///< the gift's id
    static void Describe(engine::TypeBuilder<CustomBonusProgressGiftModuleShowArgs>& t);
};

class CustomBonusProgressGiftModule final
    : public ::Modules::Core::Modules::Scripts::Base::ModuleWithArgs<CustomBonusProgressGiftModuleShowArgs> {
public:
    using ShowArgs = CustomBonusProgressGiftModuleShowArgs;
    static constexpr const char* MODULE_NAME = "CustomBonusProgressGiftModule";

    IBonusProgressGiftLevelProvider* GiftLevelProvider() const { return m_giftLevelProvider; }
    CustomBonusLevelsController* BonusLevelsController() const { return m_bonusLevelsController; }

    static void Describe(engine::TypeBuilder<CustomBonusProgressGiftModule>& t);

protected:
    /// The level just completed, its gift's model (none when the gift has no icon entry of its own), a stub
    /// view and the gift's own id; null when no gift is left.
    std::shared_ptr<ShowArgs> CreateDefaultModuleArgs() override;

private:
    IBonusProgressGiftLevelProvider* m_giftLevelProvider = nullptr;  // injected
    CustomBonusLevelsController* m_bonusLevelsController = nullptr;  // injected
};

class BonusProgressGiftModule final
    : public ::Modules::Core::Modules::Scripts::Base::ModuleWithArgs<BonusProgressGiftModuleShowArgs> {
public:
    using ShowArgs = BonusProgressGiftModuleShowArgs;
    static constexpr const char* MODULE_NAME = "BonusProgressGiftModule";

    IBonusProgressGiftLevelProvider* GiftLevelProvider() const { return m_giftLevelProvider; }
    Gifts::BonusLevelsController* BonusLevelsController() const { return m_bonusLevelsController; }

    static void Describe(engine::TypeBuilder<BonusProgressGiftModule>& t);

protected:
    std::shared_ptr<ShowArgs> CreateDefaultModuleArgs() override;

private:
    IBonusProgressGiftLevelProvider* m_giftLevelProvider = nullptr;      // injected
    Gifts::BonusLevelsController* m_bonusLevelsController = nullptr;     // injected
};

/// Shows the game's module when a gift is left to fill toward.
class CustomValidator final
    : public ::Modules::Core::Modules::Scripts::Base::ModuleShowValidatorArgs<CustomBonusProgressGiftModuleShowArgs> {
public:
    /// The arguments' level, or without arguments the level provider's; true when that level has a progress.
    bool CanShowArgs(const std::shared_ptr<CustomBonusProgressGiftModuleShowArgs>& args) override;
    static void Describe(engine::TypeBuilder<CustomValidator>& t);

private:
    CustomBonusLevelsController* m_bonusLevelsController = nullptr;  // injected
    IBonusProgressGiftLevelProvider* m_giftLevelProvider = nullptr;  // injected
};

class Validator final
    : public ::Modules::Core::Modules::Scripts::Base::ModuleShowValidatorArgs<BonusProgressGiftModuleShowArgs> {
public:
    bool CanShowArgs(const std::shared_ptr<BonusProgressGiftModuleShowArgs>& args) override;
    static void Describe(engine::TypeBuilder<Validator>& t);

private:
    Gifts::BonusLevelsController* m_bonusLevelsController = nullptr;  // injected
    IBonusProgressGiftLevelProvider* m_giftLevelProvider = nullptr;   // injected
};

namespace Ui {
class CustomBonusProgressGiftUi final
    : public ::Modules::Core::Modules::Scripts::UI::ModuleUiWithArgs<CustomBonusProgressGiftModule,
                                                                     CustomBonusProgressGiftModuleShowArgs> {
public:
    static void Describe(engine::TypeBuilder<CustomBonusProgressGiftUi>& t);
};
class BonusProgressGiftUi final
    : public ::Modules::Core::Modules::Scripts::UI::ModuleUiWithArgs<BonusProgressGiftModule, BonusProgressGiftModuleShowArgs> {
public:
    static void Describe(engine::TypeBuilder<BonusProgressGiftUi>& t);
};
}  // namespace Ui

namespace Debug {
/// The console page with the option "BonusProgressShow" (category "Modules"): the framework module at level 0.
class BonusProgressDebugShow final : public ::Modules::Core::Modules::Scripts::Debug::ModuleDebugShow {
public:
    void BonusProgressShow();
    static void Describe(engine::TypeBuilder<BonusProgressDebugShow>& t);

protected:
    std::vector<engine::DebugOption> Options() override;
};
}  // namespace Debug

/// The game's installer: a level provider per consumer, one CustomBonusLevelsController, the debug page.
class CustomBonusProgressInstaller final : public ::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller {
public:
    void InstallBindings(engine::Container& container) override;
    static void Describe(engine::TypeBuilder<CustomBonusProgressInstaller>& t);
};

/// The framework's installer: the same with BonusLevelsController.
class BonusProgressInstaller final : public ::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller {
public:
    void InstallBindings(engine::Container& container) override;
    static void Describe(engine::TypeBuilder<BonusProgressInstaller>& t);
};

}  // namespace Korvo::Modules::Gifts
