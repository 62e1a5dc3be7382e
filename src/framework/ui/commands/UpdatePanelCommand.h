/*
 * Carries a panel and its new data from construction to the deferred Start, where both are used;
 * the one-frame delay and the cancelling come from PanelCommand.
 */
#pragma once
// Hands a shown panel new data.
#include "engine/di/Container.h"
#include "framework/ui/commands/PanelCommand.h"

namespace Korvo::Modules::Core::Ui::Scripts::Commands {

class UpdatePanelCommand final : public PanelCommand {
public:
    using Factory = engine::Factory<UpdatePanelCommand, Korvo::Core::UI::UIPanel*, Korvo::Core::UI::UIPanelDataPtr>;

    // A null uiPanel is allowed; Start then completes with false.
    UpdatePanelCommand(Korvo::Core::UI::UIPanel* uiPanel, Korvo::Core::UI::UIPanelDataPtr uiPanelData);

    static void Describe(engine::TypeBuilder<UpdatePanelCommand>& t);

protected:
    void Start() override;

private:
    Korvo::Core::UI::UIPanelDataPtr m_uiPanelData;
};

}  // namespace Korvo::Modules::Core::Ui::Scripts::Commands
