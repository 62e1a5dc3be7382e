/*
 * Brings the haptics in line with the saved vibration setting whenever the module's UI is enabled,
 * without waiting for the vibration switch itself to be shown.
 */
#include "screens/settings/SettingsPanelModuleUi.h"

#include "engine/platform/Haptics.h"
#include "modules/model/user/User.h"

namespace Korvo::Modules::SettingsPanel::Main {

void SettingsPanelModuleUi::Describe(engine::TypeBuilder<SettingsPanelModuleUi>& t) {
    t.Name("Korvo.Modules.SettingsPanel.Main.SettingsPanelModuleUi")
        .Base<::Modules::Core::Modules::Scripts::UI::ModuleUi<SettingsPanelModule>>();
    t.Inject(&SettingsPanelModuleUi::m_user);
    t.Inject(&SettingsPanelModuleUi::m_haptics);
}

void SettingsPanelModuleUi::OnEnable() {
    ModuleUi::OnEnable();
    // Until the profile's record is loaded, Data() is null and the haptics keep their current
    // state.
    if (m_haptics && m_user && m_user->Data()) m_haptics->SetEnabled(m_user->Data()->VibrationEnabled);
}

}  // namespace Korvo::Modules::SettingsPanel::Main
