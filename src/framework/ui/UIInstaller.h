#pragma once
// The UI framework's template-object installer: the UI config, the panel manager, the panel-command factories
// and the three panel signals.
#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/di/Installer.h"
#include "framework/ui/CoreUIConfig.h"

namespace Korvo::Core::UI::Main {

class Installer final : public engine::InstallerComponent {
public:
    static void Describe(engine::TypeBuilder<Installer>& t);

    /// In order: the CoreUIConfig instance (single, at once), UIManager under itself and its interfaces from
    /// its template (single, on first use), the loading awaiter (single, at once), the six panel-command
    /// factories, and the declarations of ShowPanelSignal, HidePanelSignal and StartHidePanelSignal (optional
    /// subscribers). A missing template or config is an error in the log; a default config is bound then.
    void InstallBindings(engine::Container& container) override;

    /// Binds the six panel-command factories (also used by tests that build a manager by hand).
    static void BindPanelCommandFactories(engine::Container& container);
    /// Declares the three panel signals on the container's signal bus (installed there first when missing).
    static void DeclarePanelSignals(engine::Container& container);

private:
    engine::AssetRef<engine::TemplateAsset> _uiManagerTemplate;
    engine::AssetRef<CoreUIConfig> m_coreUIConfig;
};

}  // namespace Korvo::Core::UI::Main
