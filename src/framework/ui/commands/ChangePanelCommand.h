#pragma once
// Replaces a shown panel by a new one: the new template loads, then the old panel starts hiding while the new
// one shows; completes with the show's result.
#include <string>

#include "engine/di/Container.h"
#include "framework/ui/commands/HidePanelCommand.h"
#include "framework/ui/commands/PanelCommand.h"
#include "framework/ui/commands/ShowPanelCommand.h"

namespace Korvo::Modules::Core::Ui::Scripts::Commands {

class ChangePanelCommand final : public PanelCommand {
public:
    using Factory = engine::Factory<ChangePanelCommand, Korvo::Core::UI::UIPanel*, std::string, engine::SceneObject*,
                                    Korvo::Core::UI::UIPanelDataPtr, engine::Container*, bool>;

    ChangePanelCommand(Korvo::Core::UI::UIPanel* panel, std::string showingPanelGuid, engine::SceneObject* camera,
                       Korvo::Core::UI::UIPanelDataPtr data, engine::Container* injectContainer,
                       bool isInstanceAnimAnim);

    static void Describe(engine::TypeBuilder<ChangePanelCommand>& t);

protected:
    void Start() override;

private:
    engine::Handle<Korvo::Core::UI::UIPanel> m_hidingPanel;
    std::string m_showingPanelGuid;
    engine::Handle<engine::SceneObject> m_camera;
    Korvo::Core::UI::UIPanelDataPtr m_data;
    engine::Container* m_injectContainer;
    bool m_isInstanceAnim;
    ShowPanelCommand::Factory* m_showPanelCommandFactory = nullptr;  // injected
    HidePanelCommand::Factory* m_hidePanelCommandFactory = nullptr;  // injected
};

}  // namespace Korvo::Modules::Core::Ui::Scripts::Commands
