/*
 * Passes the stored data to the panel in one call on the frame after Execute and completes with
 * true straight after it, or with false when the panel was destroyed in the meantime.
 */
#include "framework/ui/commands/UpdatePanelCommand.h"

#include "engine/core/Log.h"

namespace Korvo::Modules::Core::Ui::Scripts::Commands {

using Korvo::Core::UI::UIPanel;

UpdatePanelCommand::UpdatePanelCommand(UIPanel* uiPanel, Korvo::Core::UI::UIPanelDataPtr uiPanelData)
    : PanelCommand(uiPanel ? uiPanel->PanelId() : std::string()), m_uiPanelData(std::move(uiPanelData)) {
    SetPanel(uiPanel);
}

void UpdatePanelCommand::Describe(engine::TypeBuilder<UpdatePanelCommand>& t) {
    t.Name("Korvo.Modules.Core.Ui.Scripts.Commands.UpdatePanelCommand").Base<PanelCommand>();
}

void UpdatePanelCommand::Start() {
    UIPanel* panel = Panel();
    if (!panel) {
        engine::log::Warning("UpdatePanelCommand: the panel of '" + m_panelId + "' is gone; not updated");
        Complete(false);
        return;
    }
    // Null data is passed on as it is; the panel's own UpdatePanel decides what that means.
    panel->UpdatePanel(m_uiPanelData);
    Complete(true);
}

}  // namespace Korvo::Modules::Core::Ui::Scripts::Commands
