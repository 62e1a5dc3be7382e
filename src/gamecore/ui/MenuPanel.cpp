/*
 * Ties the menu's start button to the game flow while the panel is shown: showing adds the click
 * listener, hiding removes it by its token, and a click goes on to the injected menu state.
 * Showing also offers the rate-us module.
 */
#include "gamecore/ui/MenuPanel.h"

#include "engine/ui/Button.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "modules/controller/ModulesController.h"

namespace Korvo::GameCore::UI::Panels {

void MenuPanel::Describe(engine::TypeBuilder<MenuPanel>& t) {
    t.Name("Korvo.GameCore.UI.Panels.MenuPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_startButton", &MenuPanel::m_startButton);
    t.Inject(&MenuPanel::m_stateComplete);
    t.Inject(&MenuPanel::m_modulesController);
    t.Inject(&MenuPanel::m_gameCoreConfig);
}

void MenuPanel::ShowPanel(bool showInstance) {
    UiPanel::ShowPanel(showInstance);
    if (engine::Button* button = m_startButton.Get())
        m_startListener = button->OnClick().AddListener([this] { OnStartGame(); }, this);
    TryShowRateUs();
}

void MenuPanel::HidePanel(bool hideInstant) {
    // The listener goes before the base hides the panel, so a click during the hide can't complete
    // the menu state.
    if (engine::Button* button = m_startButton.Get()) button->OnClick().RemoveListener(m_startListener);
    m_startListener = 0;
    UiPanel::HidePanel(hideInstant);
}

void MenuPanel::TryShowRateUs() {
    const auto& data = Data();
    // Missing panel data counts as no completed level, so a plain menu visit asks for nothing.
    if (!data || !data->LevelCompleted || !m_gameCoreConfig || !m_gameCoreConfig->ShowRateUs || !m_modulesController)
        return;
    m_modulesController->TryShowModule(kRateUsModule, nullptr);
}

void MenuPanel::OnStartGame() {
    if (m_stateComplete) m_stateComplete->OnStateComplete();
}

}  // namespace Korvo::GameCore::UI::Panels
