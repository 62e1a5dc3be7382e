/*
 * Removes a panel within a single Start call, so there is no intermediate state to poll or to
 * cancel. The constructor stores the panel's id next to its handle, so a panel that is destroyed
 * before Start runs can still be named in the log.
 */
#include "framework/ui/commands/UnloadPanelCommand.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"
#include "framework/ui/PanelLayer.h"
#include "framework/ui/UIManager.h"

namespace Korvo::Modules::Core::Ui::Scripts::Commands {

using Korvo::Core::UI::PanelLayer;
using Korvo::Core::UI::UIPanel;

// A null panel is accepted: the id stays empty, and Start later completes with false.
UnloadPanelCommand::UnloadPanelCommand(UIPanel* panel) : PanelCommand(panel ? panel->PanelId() : std::string()) {
    SetPanel(panel);
}

void UnloadPanelCommand::Describe(engine::TypeBuilder<UnloadPanelCommand>& t) {
    t.Name("Korvo.Modules.Core.Ui.Scripts.Commands.UnloadPanelCommand").Base<PanelCommand>();
    t.Inject(&UnloadPanelCommand::m_uiManager);
}

void UnloadPanelCommand::Start() {
    UIPanel* panel = Panel();
    if (!panel) {
        engine::log::Warning("UnloadPanelCommand: the panel of '" + m_panelId + "' is gone already");
        Complete(false);
        return;
    }
    panel->DeInitialize();
    // The layer the panel sits on; its order's layer when it was moved off it.
    PanelLayer* layer = panel->Object().GetComponentInParent<PanelLayer>(true);
    if (!layer && m_uiManager) layer = m_uiManager->GetOrCreateLayer(panel->GetPanelOrder());
    if (layer) layer->RemovePanel(panel);
    engine::Destroy(&panel->Object());
    // Comes after RemovePanel, so the unloaded panel no longer counts when the layer is tested for
    // being empty.
    if (layer && m_uiManager) m_uiManager->TryDestroyLayer(layer);
    Complete(true);
}

}  // namespace Korvo::Modules::Core::Ui::Scripts::Commands
