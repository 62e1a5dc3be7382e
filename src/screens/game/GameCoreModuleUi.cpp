/*
 * Turns game-flow state changes into panel calls and log lines. OnInit raises the transition
 * curtain and subscribes six handlers; OnDeInit lowers the curtain and removes them. The level
 * handlers write a trace line first and then act through ShowGamePanel or HideGamePanel, which do
 * nothing without a UI manager. The level start is the one handler that may act later, through a
 * routine.
 */
#include "screens/game/GameCoreModuleUi.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/time/Runtime.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/transition/TransactPanel.h"
#include "gamecore/gameplay/BaseGameState.h"
#include "gamecore/gameplay/StateManagerProxy.h"
#include "gamecore/states/CustomLevelStartState.h"
#include "gamecore/states/CustomSubLevelStartState.h"
#include "gamecore/states/LevelEndState.h"
#include "screens/game/GamePanel.h"

namespace UI {

namespace {
namespace States = Korvo::GameCore::Gameplay::States;
using TransactPanel = Korvo::TransactScreen::UI::Panels::TransactPanel;
using TransactData = Korvo::TransactScreen::UI::Panels::TransactData;

// typeid on a reference to a polymorphic object yields its run-time class, so the log names the
// concrete state and not BaseGameState. A class missing from the type registry reads "?".
std::string ClassName(const Korvo::GameCore::Gameplay::States::BaseGameState& state) {
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(std::type_index(typeid(state)));
    return type ? ::Modules::Core::Modules::Scripts::Base::BaseModule::SimpleName(*type) : std::string("?");
}
}  // namespace

void GameCoreModuleUi::Describe(engine::TypeBuilder<GameCoreModuleUi>& t) {
    t.Name("UI.GameCoreModuleUi").Base<::Modules::Core::Modules::Scripts::UI::ModuleUi<Korvo::GameCore::Main::CustomGameCoreModule>>();
    t.Inject(&GameCoreModuleUi::m_stateManager);
    t.Inject(&GameCoreModuleUi::m_uiManager);
}

void GameCoreModuleUi::OnInit() {
    engine::log::Warning("GameCoreModuleUi -> OnInit");
    ModuleUi::OnInit();
    if (m_uiManager) {
        auto data = std::make_shared<TransactData>();
        data->IsOpen = true;
        m_uiManager->ShowPanel<TransactPanel>(data);
    }
    // The curtain above needs just the UI manager, so it is raised even when there is no state
    // manager to follow.
    if (!m_stateManager) return;
    auto& enter = m_stateManager->StateEnterSubscribers();
    auto& exit = m_stateManager->StateExitSubscribers();
    // Each slot of m_tokens belongs to one state type and one list: 0 to 4 to the enter list, 5 to
    // the exit list. OnDeInit repeats the same pairs, so a change of order or type here must be
    // made there too.
    m_tokens[0] = enter.Subscribe<States::CustomLevelStartState>([this](BaseGameState& s) { OnLevelStart(s); }, this);
    m_tokens[1] = enter.Subscribe<States::CustomLevelFailState>([this](BaseGameState& s) { OnLevelFail(s); }, this);
    m_tokens[2] = enter.Subscribe<States::CustomLevelCompleteState>([this](BaseGameState& s) { OnLevelComplete(s); }, this);
    m_tokens[3] = enter.Subscribe<States::CustomSubLevelStartState>([this](BaseGameState& s) { OnSubLevelStart(s); }, this);
    m_tokens[4] = enter.Subscribe<BaseGameState>([this](BaseGameState& s) { OnEnterBaseGameState(s); }, this);
    m_tokens[5] = exit.Subscribe<BaseGameState>([this](BaseGameState& s) { OnExitBaseGameState(s); }, this);
    m_subscribed = true;
}

void GameCoreModuleUi::OnDeInit() {
    engine::log::Warning("GameCoreModuleUi -> OnDeInit");
    if (m_uiManager) m_uiManager->HidePanel<TransactPanel>();
    // m_subscribed is set after all six subscriptions, so an OnDeInit without them does not hand
    // default tokens to Unsubscribe.
    if (m_subscribed && m_stateManager) {
        auto& enter = m_stateManager->StateEnterSubscribers();
        enter.Unsubscribe<States::CustomLevelStartState>(m_tokens[0]);
        enter.Unsubscribe<States::CustomLevelFailState>(m_tokens[1]);
        enter.Unsubscribe<States::CustomLevelCompleteState>(m_tokens[2]);
        enter.Unsubscribe<States::CustomSubLevelStartState>(m_tokens[3]);
        enter.Unsubscribe<BaseGameState>(m_tokens[4]);
        m_stateManager->StateExitSubscribers().Unsubscribe<BaseGameState>(m_tokens[5]);
    }
    m_subscribed = false;
    ModuleUi::OnDeInit();
}

void GameCoreModuleUi::OnEnterBaseGameState(BaseGameState& state) {
    engine::log::Warning("GameCoreModuleUi-OnEnterBaseGameState-" + ClassName(state));
}

void GameCoreModuleUi::OnExitBaseGameState(BaseGameState& state) {
    engine::log::Warning("GameCoreModuleUi-OnExitBaseGameState-" + ClassName(state));
}

// The frame number shows which shows and hides fell into the same frame, for example "[120] ==HIDE
// GAME PANEL== GameCoreModuleUi-OnLevelFail(...)".
void GameCoreModuleUi::LogPanel(const char* what, const char* handler, const BaseGameState& state) const {
    engine::log::Warning("[" + std::to_string(Rt().Time().FrameCount()) + "] " + what + " GameCoreModuleUi-" +
                         handler + "(" + ClassName(state) + ")");
}

bool GameCoreModuleUi::GamePanelShown() const {
    return m_uiManager && m_uiManager->IsShow<UI::Panels::GamePanel>();
}

void GameCoreModuleUi::ShowGamePanel() {
    if (m_uiManager) m_uiManager->ShowPanel<UI::Panels::GamePanel>();
}

void GameCoreModuleUi::HideGamePanel() {
    if (m_uiManager) m_uiManager->HidePanel<UI::Panels::GamePanel>();
}

void GameCoreModuleUi::OnLevelStart(BaseGameState& state) {
    // The trace calls this handler OnGameStart, so search the log for that word and not for the
    // method's name.
    LogPanel("==SHOW GAME PANEL==", "OnGameStart", state);
    StartRoutine(ShowWhenNoneShown());
}

engine::Routine GameCoreModuleUi::ShowWhenNoneShown() {
    // A panel still fully shown (the last level's) delays the new show until something hides it.
    while (GamePanelShown()) co_await engine::NextFrame{};
    ShowGamePanel();
}

void GameCoreModuleUi::OnSubLevelStart(BaseGameState& state) {
    LogPanel("==SHOW GAME PANEL==", "OnSubLevelStart", state);
    // Unlike the level start, this does not wait: a panel that is already shown simply stays for
    // the next sub-level.
    if (!GamePanelShown()) ShowGamePanel();
}

void GameCoreModuleUi::OnLevelFail(BaseGameState& state) {
    LogPanel("==HIDE GAME PANEL==", "OnLevelFail", state);
    // Besides clearing the screen, this hide can end the wait in ShowWhenNoneShown, which goes on
    // once the panel no longer counts as shown.
    HideGamePanel();
}

void GameCoreModuleUi::OnLevelComplete(BaseGameState& state) {
    LogPanel("==HIDE GAME PANEL==", "OnLevelComplete", state);
    HideGamePanel();
}

}  // namespace UI
