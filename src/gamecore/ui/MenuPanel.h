#pragma once
// The menu's panel data, and the framework's menu panel: its start button completes the menu state, and after
// a completed level it offers the rate-us module.
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIPanelData.h"

namespace engine {
class Button;
}
namespace Modules::Core::Modules::Scripts::Controller {
class ModulesController;
}
namespace Korvo::GameCore::Model {
class GameCoreConfig;
}
namespace Korvo::GameCore::Gameplay::Interfaces {
class IStateComplete;
}

namespace Korvo::GameCore::UI::Data {

class MenuPanelData final : public Korvo::Core::UI::UIPanelData {
public:
    MenuPanelData() = default;
    explicit MenuPanelData(bool levelCompleted) : LevelCompleted(levelCompleted) {}

    /// The menu is shown right after a completed level.
    bool LevelCompleted = false;

    static void Describe(engine::TypeBuilder<MenuPanelData>& t) {
        t.Name("Korvo.GameCore.UI.Data.MenuPanelData").Base<Korvo::Core::UI::UIPanelData>();
    }
};

}  // namespace Korvo::GameCore::UI::Data

namespace Korvo::GameCore::UI::Panels {

class MenuPanel : public Korvo::Core::UI::UiPanel<Data::MenuPanelData> {
public:
    /// The panel base's show, then TryShowRateUs; the start button listens while the panel is shown.
    void ShowPanel(bool showInstance = false) override;
    void HidePanel(bool hideInstant = false) override;

    /// After a completed level, with ShowRateUs on: asks for the module "RateUsModule".
    virtual void TryShowRateUs();
    /// Completes the menu state (IStateComplete::OnStateComplete).
    virtual void OnStartGame();

    static constexpr const char* kRateUsModule = "RateUsModule";

    static void Describe(engine::TypeBuilder<MenuPanel>& t);

private:
    Gameplay::Interfaces::IStateComplete* m_stateComplete = nullptr;                          // injected
    ::Modules::Core::Modules::Scripts::Controller::ModulesController* m_modulesController = nullptr;  // injected
    Model::GameCoreConfig* m_gameCoreConfig = nullptr;                                         // injected
    engine::Handle<engine::Button> m_startButton;  ///< the button bound to OnStartGame; optional
    engine::ListenerToken m_startListener = 0;
};

}  // namespace Korvo::GameCore::UI::Panels
