#pragma once
// De-initialises a panel, takes it off its layer, destroys it and destroys the layer when it is left empty.
#include "engine/core/Handle.h"
#include "engine/di/Container.h"
#include "framework/ui/commands/PanelCommand.h"

namespace Korvo::Core::UI {
class UIManager;
}

namespace Korvo::Modules::Core::Ui::Scripts::Commands {

class UnloadPanelCommand final : public PanelCommand {
public:
    using Factory = engine::Factory<UnloadPanelCommand, Korvo::Core::UI::UIPanel*>;

    explicit UnloadPanelCommand(Korvo::Core::UI::UIPanel* panel);

    static void Describe(engine::TypeBuilder<UnloadPanelCommand>& t);

protected:
    void Start() override;

private:
    engine::Handle<Korvo::Core::UI::UIManager> m_uiManager;  // injected
};

}  // namespace Korvo::Modules::Core::Ui::Scripts::Commands
