/*
 * Wraps an asset load in a panel command: Start requests the template from the provider, and the
 * load's callback turns its success or failure into the command's result.
 */
#include "framework/ui/commands/LoadPanelCommand.h"

#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "framework/catalogue/AssetsProvider.h"

namespace Korvo::Modules::Core::Ui::Scripts::Commands {

// The base's panel id holds the template GUID here, and Start passes it to the provider as the
// asset key.
LoadPanelCommand::LoadPanelCommand(std::string panelGuid) : PanelCommand(std::move(panelGuid)) {}

void LoadPanelCommand::Describe(engine::TypeBuilder<LoadPanelCommand>& t) {
    t.Name("Korvo.Modules.Core.Ui.Scripts.Commands.LoadPanelCommand").Base<PanelCommand>();
    t.Inject(&LoadPanelCommand::m_assetsProvider);
}

void LoadPanelCommand::Start() {
    if (!m_assetsProvider) {
        engine::log::Error("ERROR: LoadPanelCommand: Start('" + m_panelId + "'): m_assetsProvider is NULL!");
        Complete(false);
        return;
    }
    // Captured by the callback so that the command outlives the load.
    auto self = std::static_pointer_cast<LoadPanelCommand>(Self());
    m_assetsProvider->LoadByGuid<engine::TemplateAsset>(m_panelId)->OnCompleted(
        [self](engine::AssetLoad<engine::TemplateAsset>& load) {
            // Cancelled meanwhile: it reported false then.
            if (!self->Canceled) self->Complete(load.Succeeded());
        });
}

}  // namespace Korvo::Modules::Core::Ui::Scripts::Commands
