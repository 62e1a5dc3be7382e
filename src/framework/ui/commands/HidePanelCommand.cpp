/*
 * Hides a panel by polling. Start subscribes CheckState to every update and then tells the panel
 * to hide; CheckState waits for the Hide state, stops the polling and passes the panel to an
 * unload command, whose result finishes this one. The m_unloading flag makes that hand-over happen
 * once.
 */
#include "framework/ui/commands/HidePanelCommand.h"

#include "engine/core/Log.h"
#include "engine/reactive/FrameStreams.h"
#include "engine/time/Runtime.h"
#include "framework/catalogue/AssetsProvider.h"
#include "framework/ui/UIManager.h"

namespace Korvo::Modules::Core::Ui::Scripts::Commands {

using Korvo::Core::UI::UIPanel;

// The base copies the id, so the log messages can still name the panel after it is destroyed.
HidePanelCommand::HidePanelCommand(UIPanel* panel, bool isInstanceAnim)
    : PanelCommand(panel ? panel->PanelId() : std::string()), m_isInstanceAnim(isInstanceAnim) {
    SetPanel(panel);
}

HidePanelCommand::~HidePanelCommand() { m_disposable.Dispose(); }

void HidePanelCommand::Describe(engine::TypeBuilder<HidePanelCommand>& t) {
    t.Name("Korvo.Modules.Core.Ui.Scripts.Commands.HidePanelCommand").Base<PanelCommand>();
    t.Inject(&HidePanelCommand::m_assetsProvider);
    t.Inject(&HidePanelCommand::m_uiManager);
    t.Inject(&HidePanelCommand::m_unloadPanelCommandFactory);
}

void HidePanelCommand::Start() {
    UIPanel* panel = Panel();
    if (!panel) {
        engine::log::Warning("HidePanelCommand: the panel of '" + m_panelId + "' is gone; nothing to hide");
        Complete(false);
        return;
    }
    auto self = std::static_pointer_cast<HidePanelCommand>(Self());
    // The lambda holds a strong reference, so the command stays alive while it polls even if the
    // caller drops it. Disposing the subscription ends this.
    m_disposable = engine::EveryUpdate(Rt()).Subscribe([self](const std::int64_t&) { self->CheckState(); });
    panel->HidePanel(m_isInstanceAnim);
}

void HidePanelCommand::CheckState() {
    // Guards against a further tick after the outcome is settled, which would otherwise start a
    // second unload or complete again.
    if (m_unloading) return;
    UIPanel* panel = Panel();
    if (!panel) {
        m_unloading = true;
        m_disposable.Dispose();
        engine::log::Warning("HidePanelCommand: the panel of '" + m_panelId + "' was destroyed while hiding");
        Complete(false);
        return;
    }
    // Any other state means the hide is still playing, so the next update checks again; there is
    // no time limit here.
    if (panel->State() != UIPanel::PanelState::Hide) return;
    m_unloading = true;
    m_disposable.Dispose();
    if (!m_unloadPanelCommandFactory) {
        engine::log::Error("ERROR: HidePanelCommand: '" + m_panelId + "': m_unloadPanelCommandFactory is NULL!");
        Complete(false);
        return;
    }
    // Created only now, because unloading earlier would remove the panel in the middle of its hide
    // animation.
    std::shared_ptr<UnloadPanelCommand> unload = m_unloadPanelCommandFactory->Create(panel);
    auto self = std::static_pointer_cast<HidePanelCommand>(Self());
    unload->AddCompleted([self](Korvo::Core::Platform::Commands::ICommand&, bool result) {
        if (result) self->PanelUnloadedEvent.Invoke();
        // A hide cancelled after it started still unloads its panel, but completes only once.
        if (!self->Canceled) self->Complete(result);
    });
    unload->Execute();
}

}  // namespace Korvo::Modules::Core::Ui::Scripts::Commands
