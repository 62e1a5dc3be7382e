/*
 * Ties the event's in-level panel to the states of the event. On init the UI subscribes to the
 * state hub: level and sub-level starts bring the panel up, a fail or a completion takes it down,
 * and two further subscriptions log the states entered and left. The panel's GUID is looked up by
 * class on each call, so without a UI manager or a table entry showing and hiding do nothing. The
 * m_subscribed flag pairs one set of subscriptions with one de-init.
 */
#include "event/main/GameEventModule.h"

#include <typeindex>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/time/Routine.h"
#include "engine/time/Runtime.h"
#include "event/data/GameEventDataModel.h"
#include "event/states/GameEventBaseGameState.h"
#include "event/states/GameEventStateManagerProxy.h"
#include "event/states/GameEventStates.h"
#include "framework/ui/UIManager.h"
#include "modules/model/common/DataModel.h"

namespace Korvo::Modules::GameEvent::Main {

namespace {

// For a polymorphic object typeid sees the real type, so the log names the concrete state and not
// its base class. A state type that is not registered is logged as "?".
std::string TypeNameOf(const States::GameEventBaseGameState& state) {
    const engine::TypeInfo* type = engine::TypeRegistry::Instance().Find(std::type_index(typeid(state)));
    return type ? ::Modules::Core::Modules::Scripts::Base::BaseModule::SimpleName(*type) : std::string("?");
}

}  // namespace

void GameEventModule::Describe(engine::TypeBuilder<GameEventModule>& t) {
    t.Name("Korvo.Modules.GameEvent.Main.GameEventModule").Base<::Modules::Core::Modules::Scripts::Base::Module>();
}

void GameEventModuleUi::Describe(engine::TypeBuilder<GameEventModuleUi>& t) {
    t.Name("Korvo.Modules.GameEvent.Main.GameEventModuleUi")
        .Base<::Modules::Core::Modules::Scripts::UI::ModuleUi<GameEventModule>>();
    t.Inject(&GameEventModuleUi::m_gameEventStateManager);
    // Without a runtime Frame() gives 0 and OnLevelStart shows the panel at once instead of
    // waiting.
    t.InjectOptional(&GameEventModuleUi::m_runtime);
}

void GameEventModuleUi::OnInit() {
    engine::log::Warning("GameEventModuleUi -> OnInit");
    ModuleUi<GameEventModule>::OnInit();
    // A second init without a de-init between must not subscribe again: the handlers would be
    // registered twice and the first tokens lost.
    if (!m_gameEventStateManager || m_subscribed) return;
    m_subscribed = true;
    auto& enter = m_gameEventStateManager->StateEnterSubscribers();
    auto& exit = m_gameEventStateManager->StateExitSubscribers();
    // Owned by this UI as well: a UI torn down without its de-init is skipped by the hub.
    m_levelStartToken = enter.Subscribe<States::GameEventLevelStartState>([this](State& s) { OnLevelStart(s); }, this);
    m_levelFailToken = enter.Subscribe<States::GameEventLevelFailState>([this](State& s) { OnLevelFail(s); }, this);
    m_levelCompleteToken =
        enter.Subscribe<States::GameEventLevelCompleteState>([this](State& s) { OnLevelComplete(s); }, this);
    m_subLevelStartToken =
        enter.Subscribe<States::GameEventSubLevelStartState>([this](State& s) { OnSubLevelStart(s); }, this);
    // No state type is named here, so this handler also runs for the four states that have
    // handlers of their own above.
    m_enterToken = enter.Subscribe([this](State& s) { OnEnterBaseGameState(s); }, this);
    m_exitToken = exit.Subscribe([this](State& s) { OnExitBaseGameState(s); }, this);
}

void GameEventModuleUi::OnDeInit() {
    engine::log::Warning("GameEventModuleUi -> OnDeInit");
    if (m_gameEventStateManager && m_subscribed && !m_destroying) {
        auto& enter = m_gameEventStateManager->StateEnterSubscribers();
        auto& exit = m_gameEventStateManager->StateExitSubscribers();
        // Each token goes back to the list and state type it was taken from; the last two were
        // taken without a type and are returned without one.
        enter.Unsubscribe<States::GameEventLevelStartState>(m_levelStartToken);
        enter.Unsubscribe<States::GameEventLevelFailState>(m_levelFailToken);
        enter.Unsubscribe<States::GameEventLevelCompleteState>(m_levelCompleteToken);
        enter.Unsubscribe<States::GameEventSubLevelStartState>(m_subLevelStartToken);
        enter.Unsubscribe(m_enterToken);
        exit.Unsubscribe(m_exitToken);
    }
    // Cleared even when the hub was left alone, so that a later OnInit can subscribe anew. The old
    // token values stay but count for nothing while this is false.
    m_subscribed = false;
    ModuleUi<GameEventModule>::OnDeInit();
}

void GameEventModuleUi::OnDestroy() {
    // Has to be set before the base call, since the de-init that runs from there reads it.
    m_destroying = true;
    ModuleUi<GameEventModule>::OnDestroy();
}

std::int64_t GameEventModuleUi::Frame() const { return m_runtime ? m_runtime->Time().FrameCount() : 0; }

// A GUID that is not empty also proves that the UI manager exists, which is why the three methods
// below use UiManager.Get() without a check of their own.
std::string GameEventModuleUi::GamePanelGuid() const {
    const Korvo::Core::UI::UIManager* ui = UiManager.Get();
    if (!ui) return {};
    auto it = ui->PanelGuids().find(kGamePanelClass);
    return it == ui->PanelGuids().end() ? std::string() : it->second;
}

bool GameEventModuleUi::IsGamePanelShown() const {
    const std::string guid = GamePanelGuid();
    return !guid.empty() && UiManager.Get()->IsShow(guid);
}

void GameEventModuleUi::ShowGamePanel() {
    if (const std::string guid = GamePanelGuid(); !guid.empty()) UiManager.Get()->ShowPanel(guid);
}

void GameEventModuleUi::HideGamePanel() {
    if (const std::string guid = GamePanelGuid(); !guid.empty()) UiManager.Get()->HidePanel(guid);
}

void GameEventModuleUi::OnLevelStart(State& state) {
    engine::log::Info(engine::Format("[{0}] ==SHOW GAME PANEL== GameEventModuleUi-OnGameStart({1})", Frame(),
                                     TypeNameOf(state)));
    // With no runtime there is nothing to run the wait on, so the panel is asked for directly even
    // if it is still up.
    if (!IsGamePanelShown() || !m_runtime) {
        ShowGamePanel();
        return;
    }
    // A panel still hiding from the previous level is let go first, then shown again.
    m_runtime->Tasks().Start(
        [](GameEventModuleUi* self) -> engine::Routine {
            while (self->IsGamePanelShown()) co_await engine::NextFrame{};
            // The UI comes in as a parameter, not a capture: a coroutine keeps its own copy of its
            // parameters, while captures would live in the temporary lambda, which is gone once
            // the wait has suspended.
            self->ShowGamePanel();
        }(this),
        this);
}

void GameEventModuleUi::OnSubLevelStart(State& state) {
    engine::log::Info(engine::Format("[{0}] ==SHOW GAME PANEL== GameEventModuleUi-OnSubLevelStart({1})", Frame(),
                                     TypeNameOf(state)));
    // No wait here, unlike OnLevelStart: a panel that is already up simply stays up from one
    // sub-level to the next.
    if (!IsGamePanelShown()) ShowGamePanel();
}

void GameEventModuleUi::OnLevelFail(State& state) {
    engine::log::Info(engine::Format("[{0}] ==HIDE GAME PANEL== GameEventModuleUi-OnLevelFail({1})", Frame(),
                                     TypeNameOf(state)));
    HideGamePanel();
}

void GameEventModuleUi::OnLevelComplete(State& state) {
    engine::log::Info(engine::Format("[{0}] ==HIDE GAME PANEL== GameEventModuleUi-OnLevelComplete({1})", Frame(),
                                     TypeNameOf(state)));
    HideGamePanel();
}

// Serves only the log. Entering a level start, for example, is logged both here and, with the
// frame number, in OnLevelStart.
void GameEventModuleUi::OnEnterBaseGameState(State& state) {
    engine::log::Info("GameEventModuleUi-OnEnterBaseGameState-" + TypeNameOf(state));
}

void GameEventModuleUi::OnExitBaseGameState(State& state) {
    engine::log::Info("GameEventModuleUi-OnExitBaseGameState-" + TypeNameOf(state));
}

void GameEventInstaller::Describe(engine::TypeBuilder<GameEventInstaller>& t) {
    t.Name("Korvo.Modules.GameEvent.Main.GameEventInstaller").Base<engine::InstallerComponent>();
}

void GameEventInstaller::InstallBindings(engine::Container& container) {
    ::Modules::Core::Modules::Scripts::Model::Common::DataModel<>::BindData<Data::GameEventDataModel>(container);
}

}  // namespace Korvo::Modules::GameEvent::Main
