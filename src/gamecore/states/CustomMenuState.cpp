/*
 * Puts a menu panel in front of the player, or moves the state machine on when no menu is due. The
 * game's state shows the target level first and decides in the callback, while the framework's
 * state decides on entry and shows the level only as an option. Both show the panel through
 * ShowMenuPanel, which turns a class name into a guid and numbers the shows. A panel that cannot
 * be found or shown ends in OnStateComplete, the same way out as a skipped menu.
 */
#include "gamecore/states/CustomMenuState.h"

#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/commands/PanelCommand.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/constants/GameState.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "gamecore/levels/LevelInfo.h"
#include "gamecore/levels/LevelKinds.h"
#include "gamecore/levels/LevelLoader.h"
#include "gamecore/states/LevelEndState.h"
#include "gamecore/ui/MenuPanel.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"

namespace Korvo::GameCore::Gameplay::States {

namespace {
using Names = Constants::GameState;
using Korvo::Core::Platform::Commands::ICommand;

template <class T>
bool PreviewIs(const Interfaces::IGameState* gameState) {
    // A null PreviewState fails the cast just as a state of another type does, so both give false.
    return gameState && dynamic_cast<const T*>(gameState->PreviewState()) != nullptr;
}
}  // namespace

// ---- Both menu states ----

void MenuStateBase::OnStateComplete() { SetTrigger(Names::OnNext); }

void MenuStateBase::ShowMenuPanel(const std::string& panelClass, std::shared_ptr<Korvo::Core::UI::UIPanelData> data) {
    Korvo::Core::UI::UIManager* ui = Ui();
    std::string guid;
    if (ui)
        if (auto it = ui->PanelGuids().find(panelClass); it != ui->PanelGuids().end()) guid = it->second;
    // Still empty when there is no panel manager, when the table lacks the class, and when its
    // entry holds an empty guid.
    if (guid.empty()) {
        engine::log::Error("MenuState: the panel table has no '" + panelClass + "'" + (ui ? "" : " (no panel manager)") +
                           "; the menu is skipped.");
        OnStateComplete();
        return;
    }
    auto command = ui->ShowPanel(guid, std::move(data));
    if (!command) return;
    // The callback keeps its own copy of this number. If show 1 is hidden before it finishes, the
    // counter stands at 2 and the late failure of show 1 is ignored.
    const unsigned show = ++m_panelShow;
    command->AddCompleted(Guarded([this, panelClass, show](ICommand&, bool shown) {
        if (shown || show != m_panelShow || !IsOnState()) return;
        engine::log::Error("MenuState: the menu panel '" + panelClass + "' could not be shown; the menu is skipped.");
        OnStateComplete();
    }));
}

void MenuStateBase::HideMenuPanel(const std::string& panelClass) {
    ++m_panelShow;  // a show this hide cancels is no failure
    Korvo::Core::UI::UIManager* ui = Ui();
    if (!ui) return;
    if (auto it = ui->PanelGuids().find(panelClass); it != ui->PanelGuids().end()) ui->HidePanel(it->second);
}

// ---- The game's menu state ----

void CustomMenuState::Describe(engine::TypeBuilder<CustomMenuState>& t) {
    t.Name("Korvo.GameCore.Gameplay.States.CustomMenuState").Base<BaseGameState>();
    DescribeParts(t);
    t.Inject(&CustomMenuState::GameDataModel);
}

void CustomMenuState::OnEnter() {
    ShowTargetLevel(Guarded([this](LevelInfo*) {
        // The machine waited in this state for the level; a state left meanwhile no longer decides.
        if (IsOnState()) MenuAppearanceLogic();
    }));
}

void CustomMenuState::MenuAppearanceLogic() {
    const Gameplay::LevelLoader* loader = Loader();
    const auto* profile = Profile();
    const bool choosePerson = loader && LevelKinds::IsA(loader->CurrentLevel(), LevelKinds::kChoosePersonLevelInfo);
    // Index 0 is the first level, which goes straight into play. A missing config or profile skips
    // the menu too.
    if (!GameConfig || !GameConfig->ShowMenu || choosePerson || !profile || profile->CurrentLevelIndex().Value() == 0) {
        if (GameDataModel) GameDataModel->IsFirstSublevelRun = false;
        OnStateComplete();
        return;
    }
    if (GameDataModel) GameDataModel->IsFirstSublevelRun = true;
    ShowMenuPanel(kMenuPanelClass, std::make_shared<UI::Data::MenuPanelData>(PreviewIs<CustomLevelCompleteState>(GameState)));
}

void CustomMenuState::OnExit() {
    // Tests only ShowMenu, so the hide also runs after a visit that skipped the menu for its
    // level.
    if (GameConfig && GameConfig->ShowMenu) HideMenuPanel(kMenuPanelClass);
}

// ---- The framework's menu state ----

void MenuState::Describe(engine::TypeBuilder<MenuState>& t) {
    t.Name("Korvo.GameCore.Gameplay.States.MenuState").Base<BaseGameState>();
    DescribeParts(t);
}

void MenuState::OnEnter() {
    if (!GameConfig || !GameConfig->ShowMenu) {
        OnStateComplete();
        return;
    }
    ShowMenuPanel(kMenuPanelClass, std::make_shared<UI::Data::MenuPanelData>(PreviewIs<LevelCompleteState>(GameState)));
    // Nothing here waits for the level, hence no callback: the panel has already been asked for.
    if (GameConfig->ShowLevelOnMenu) ShowTargetLevel(nullptr);
}

void MenuState::OnExit() {
    if (GameConfig && GameConfig->ShowMenu) HideMenuPanel(kMenuPanelClass);
}

}  // namespace Korvo::GameCore::Gameplay::States
