#pragma once
// The settings module: a feature module shown and hidden by name ("SettingsPanelModule") through the module
// controller; its screen (the settings panel, with the sound, music and vibration switches) is the module's
// start panel. Its installer binds the module's saved model, a record without members.
#include "engine/core/TypeRegistry.h"
#include "modules/base/Module.h"
#include "modules/loading/ModuleInstallers.h"
#include "modules/model/common/DataModel.h"

namespace Korvo::Modules::SettingsPanel::Model {

/// The saved record: no fields (written as "{}").
struct Data {
    static void Describe(engine::TypeBuilder<Data>& t) { t.Name("Korvo.Modules.SettingsPanel.Model.Data"); }
};

/// Saved under "Korvo.Modules.SettingsPanel.Model.DataModel".
class DataModel final : public ::Modules::Core::Modules::Scripts::Model::Common::DataModel<Data> {
public:
    static void Describe(engine::TypeBuilder<DataModel>& t) {
        t.Name("Korvo.Modules.SettingsPanel.Model.DataModel")
            .Base<::Modules::Core::Modules::Scripts::Model::Common::DataModel<>>();
    }
};

}  // namespace Korvo::Modules::SettingsPanel::Model

namespace Korvo::Modules::SettingsPanel::Main {

class SettingsPanelModule final : public ::Modules::Core::Modules::Scripts::Base::Module {
public:
    /// The module's name in its configuration and for the module controller.
    static constexpr const char* kModuleName = "SettingsPanelModule";

    static void Describe(engine::TypeBuilder<SettingsPanelModule>& t);
};

/// The module's installer asset: the base bindings, then the settings data model.
class SettingsPanelInstaller final : public ::Modules::Core::Modules::Scripts::Loading::ScriptableModuleInstaller {
public:
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<SettingsPanelInstaller>& t);
};

/// Registers the module's classes (and lets its model be bound by class).
void RegisterSettingsPanelTypes();

}  // namespace Korvo::Modules::SettingsPanel::Main
