/*
 * Swaps panels by running a show command and hooking a hide into the middle of it. Start wires two
 * listeners to the show and then executes it: one launches the hide when the template has loaded,
 * the other copies the show's panel and result into this command. A failing hide therefore does
 * not alter the result.
 */
#include "framework/ui/commands/ChangePanelCommand.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Korvo::Modules::Core::Ui::Scripts::Commands {

using Korvo::Core::UI::UIPanel;

// A null panel is accepted: the id is then empty and the change acts as a plain show.
ChangePanelCommand::ChangePanelCommand(UIPanel* panel, std::string showingPanelGuid, engine::SceneObject* camera,
                                       Korvo::Core::UI::UIPanelDataPtr data, engine::Container* injectContainer,
                                       bool isInstanceAnimAnim)
    : PanelCommand(panel ? panel->PanelId() : std::string()), m_hidingPanel(panel),
      m_showingPanelGuid(std::move(showingPanelGuid)), m_camera(camera), m_data(std::move(data)),
      m_injectContainer(injectContainer), m_isInstanceAnim(isInstanceAnimAnim) {}

void ChangePanelCommand::Describe(engine::TypeBuilder<ChangePanelCommand>& t) {
    t.Name("Korvo.Modules.Core.Ui.Scripts.Commands.ChangePanelCommand").Base<PanelCommand>();
    t.Inject(&ChangePanelCommand::m_showPanelCommandFactory);
    t.Inject(&ChangePanelCommand::m_hidePanelCommandFactory);
}

void ChangePanelCommand::Start() {
    if (!m_showPanelCommandFactory || !m_hidePanelCommandFactory) {
        engine::log::Error("ERROR: ChangePanelCommand: '" + m_showingPanelGuid + "': a panel-command factory is NULL!");
        Complete(false);
        return;
    }
    std::shared_ptr<ShowPanelCommand> show = m_showPanelCommandFactory->Create(
        m_showingPanelGuid, m_camera.Get(), m_data, m_injectContainer, m_isInstanceAnim);
    auto self = std::static_pointer_cast<ChangePanelCommand>(Self());
    // The old panel starts hiding once the new template is in; that hide runs on its own, unobserved.
    show->PanelLoadedEvent.AddListener([self] {
        // Looked up again through the handle, because the old panel may have been destroyed during
        // the load.
        UIPanel* hiding = self->m_hidingPanel.Get();
        if (!hiding) return;
        std::shared_ptr<HidePanelCommand> hide = self->m_hidePanelCommandFactory->Create(hiding, self->m_isInstanceAnim);
        hide->Execute();
    });
    // Weak, because the show stores this listener; a strong pointer would make the show keep
    // itself alive.
    std::weak_ptr<ShowPanelCommand> weakShow = show;
    show->AddCompleted([self, weakShow](Korvo::Core::Platform::Commands::ICommand&, bool result) {
        // The panel is set before completing, so completion listeners already see the new one.
        if (auto shown = weakShow.lock()) self->SetPanel(shown->Panel());
        self->Complete(result);
    });
    show->Execute();
}

}  // namespace Korvo::Modules::Core::Ui::Scripts::Commands
