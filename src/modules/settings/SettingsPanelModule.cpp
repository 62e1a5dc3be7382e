/*
 * Registers the settings module, its installer and its saved model under fixed names, and binds
 * the model in addition to what the base installer binds.
 */
#include "modules/settings/SettingsPanelModule.h"

namespace Korvo::Modules::SettingsPanel::Main {

void SettingsPanelModule::Describe(engine::TypeBuilder<SettingsPanelModule>& t) {
    t.Name("Korvo.Modules.SettingsPanel.Main.SettingsPanelModule").Base<::Modules::Core::Modules::Scripts::Base::Module>();
}

void SettingsPanelInstaller::Describe(engine::TypeBuilder<SettingsPanelInstaller>& t) {
    t.Name("Korvo.Modules.SettingsPanel.Main.SettingsPanelInstaller")
        .Base<::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller>();
}

void SettingsPanelInstaller::InstallBindings(engine::Container& container) {
    // This override replaces the base version, so without this call the base bindings would be
    // missing.
    ScriptableModuleInstaller::InstallBindings(container);
    BindData<Model::DataModel>();
}

void RegisterSettingsPanelTypes() {
    using engine::TypeOf;
    // The returned type infos are dropped; the calls are made for the registration alone.
    TypeOf<Model::Data>();
    TypeOf<Model::DataModel>();
    TypeOf<SettingsPanelModule>();
    TypeOf<SettingsPanelInstaller>();
    ::Modules::Core::Modules::Scripts::Model::Common::DataModel<>::DeclareBindable<Model::DataModel>();
}

}  // namespace Korvo::Modules::SettingsPanel::Main
