#pragma once
// The menu state: entered after loading and after every level that returns to the menu. It shows the target
// sub-level behind the menu, then shows the menu panel and waits for its start button, or skips the menu.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "gamecore/gameplay/BaseGameState.h"

namespace Korvo::Core::UI {
class UIManager;
class UIPanelData;
}  // namespace Korvo::Core::UI
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}

namespace Korvo::GameCore::Gameplay::States {

/// What both menu states share (not a class of its own for the type registry): the panel manager, and a menu
/// panel shown by its class name.
class MenuStateBase : public BaseGameState {
public:
    void OnStateComplete() override;

protected:
    /// The shared injection entries, for the Describe of each menu state.
    template <class T>
    static void DescribeParts(engine::TypeBuilder<T>& t) {
        t.Inject(&MenuStateBase::UiManager);
    }

    Korvo::Core::UI::UIManager* Ui() const { return UiManager.Get(); }
    /// Shows the panel the panel table names `panelClass` with `data`. When the table has no such class, or
    /// the show fails while the state is active, the error goes to the log and the menu is skipped
    /// (OnStateComplete), so the flow never waits for a panel that cannot come.
    void ShowMenuPanel(const std::string& panelClass, std::shared_ptr<Korvo::Core::UI::UIPanelData> data);
    void HideMenuPanel(const std::string& panelClass);

private:
    engine::Handle<Korvo::Core::UI::UIManager> UiManager;  // injected
    unsigned m_panelShow = 0;  // the show whose outcome still counts; a hide of our own ends it
};

/// The game's menu state: the level is always shown first; the menu is skipped on the first level, for a
/// choose-person level and when ShowMenu is off.
class CustomMenuState final : public MenuStateBase {
public:
    /// The game's menu panel, by its name in the panel table.
    static constexpr const char* kMenuPanelClass = "CustomMenuPanel";

    void OnEnter() override;
    void OnExit() override;

    static void Describe(engine::TypeBuilder<CustomMenuState>& t);

private:
    void MenuAppearanceLogic();

    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* GameDataModel = nullptr;  // injected
};

/// The framework's menu state: the framework menu panel, and the level behind it only with ShowLevelOnMenu.
class MenuState final : public MenuStateBase {
public:
    static constexpr const char* kMenuPanelClass = "Korvo.GameCore.UI.Panels.MenuPanel";

    void OnEnter() override;
    void OnExit() override;

    static void Describe(engine::TypeBuilder<MenuState>& t);
};

}  // namespace Korvo::GameCore::Gameplay::States
