#pragma once
// The settings module's UI: it loads, shows and hides the settings panel with the module, and applies the
// player's vibration switch to the haptics each time it comes on.
#include "engine/core/TypeRegistry.h"
#include "modules/settings/SettingsPanelModule.h"
#include "modules/ui/depended/DependedUi.h"

namespace engine {
class Haptics;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}

namespace Korvo::Modules::SettingsPanel::Main {

class SettingsPanelModuleUi final : public ::Modules::Core::Modules::Scripts::UI::ModuleUi<SettingsPanelModule> {
public:
    /// The haptics on exactly when the player's VibrationEnabled is.
    void OnEnable() override;

    static void Describe(engine::TypeBuilder<SettingsPanelModuleUi>& t);

private:
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;  // injected
    engine::Haptics* m_haptics = nullptr;                                   // injected
};

}  // namespace Korvo::Modules::SettingsPanel::Main
