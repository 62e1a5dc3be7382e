/*
 * Holds what the two game core modules share: debug options, default analytics parameters, the
 * result screen call and the lookup of the sub-level id. OnInit registers a filler with the
 * analytics service; the filler runs DefaultParameters, which in turn asks GetSublevelId. Missing
 * collaborators lead to fallbacks such as zero, an empty id or a return to the menu.
 */
#include "gamecore/main/CustomGameCoreModule.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/platform/DebugConsole.h"
#include "framework/analytics/IAnalytics.h"
#include "gamecore/debug/DebugGame.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/config/LevelsConfig.h"
#include "gamecore/gameplay/SessionArgs.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "modules/model/user/User.h"

namespace Korvo::GameCore::Main {

namespace detail {

using Korvo::Core::Platform::Analytics::AnalyticsParameters;

void GameCoreModuleBase::OnInit() {
    Module::OnInit();
    InitDebug();
    if (!m_analytics) return;
    // The filler stays in the analytics service for the run; it reads nothing once the module is gone.
    const engine::LifetimeGuard alive(this);
    m_analytics->ParametersFiller().push_back([this, alive](AnalyticsParameters parameters) {
        return alive.Alive() ? DefaultParameters(std::move(parameters)) : parameters;
    });
}

GameCoreModuleBase::GameCoreModuleBase() = default;
GameCoreModuleBase::~GameCoreModuleBase() = default;

void GameCoreModuleBase::InitDebug() {
    engine::Container* container = Container();
    if (!container) return;
    // The previous DebugGame is let go before the next is made, so a repeated init does not hold
    // two at once.
    m_debugGame.reset();
    m_debugGame = container->Instantiate<Debug::DebugGame>();
    // The console gets a plain pointer, while m_debugGame keeps the ownership.
    if (auto* console = container->TryResolve<engine::DebugConsole>()) console->AddOptionContainer(m_debugGame.get());
}

void GameCoreModuleBase::PinDebugCategory(const std::string& category) {
    engine::Container* container = Container();
    if (auto* console = container ? container->TryResolve<engine::DebugConsole>() : nullptr)
        console->PinCategory(category, -1);
}

// Without a loading state there is nothing to wait for, so the answer is false.
bool GameCoreModuleBase::NeedWaitLoadingScreen() { return m_loadingState && !m_loadingState->IsComplete(); }

void GameCoreModuleBase::ShowResult(const std::shared_ptr<Gameplay::SessionArgs>& args) {
    // Show needs the container, so a missing container takes the way back to the menu as well.
    if (m_resultScreenController && Container()) {
        m_resultScreenController->Show(*Container(), args);
        return;
    }
    engine::log::Warning("GameCoreModule: no result screens are bound; back to the menu.");
    if (m_levelExit) m_levelExit->OnReturnToMenu();
}

AnalyticsParameters GameCoreModuleBase::DefaultParameters(AnalyticsParameters parameters) const {
    // Without a user or profile the keys are still set, with 0 or an empty id, so the set of
    // parameters stays the same.
    const auto* profile = m_user ? m_user->Data() : nullptr;
    parameters.Set("level_number", profile ? profile->CurrentLevelNumber : 0);
    parameters.Set("sublevel_id", GetSublevelId());
    parameters.Set("coins", m_user ? m_user->CoinsCount() : 0.0);
    return parameters;
}

std::string GameCoreModuleBase::GetSublevelId() const {
    const auto* profile = m_user ? m_user->Data() : nullptr;
    const Configs::LevelsConfig* levels = m_config ? m_config->LevelsConfig() : nullptr;
    if (!profile || !levels) return {};
    const int number = profile->CurrentLevelNumber;
    // CurrentLevelNumber counts from 1 and the lookup from 0: number 3 asks for index 2.
    const Configs::LevelEntry& entry = levels->GetLevelConfig(number - 1);
    const int count = static_cast<int>(entry.SubLevels.size());
    if (count == 0) return {};
    // The stored sub-level applies only while the level index is number - 1. Number 3 with index 2
    // and sub-level 1 gives 1; number 3 with index 3 no longer matches and gives the last
    // sub-level.
    const int running = number == profile->CurrentLevelIndex().Value() + 1 ? profile->CurrentSubLevel().Value() : count - 1;
    // The clamp keeps a stored value that does not fit inside the list: with 4 sub-levels, 6
    // becomes 3 and -1 becomes 0. It needs the check for an empty list above, or its upper bound
    // would be -1.
    return entry.SubLevels[static_cast<std::size_t>(std::clamp(running, 0, count - 1))];
}

}  // namespace detail

void CustomGameCoreModule::Describe(engine::TypeBuilder<CustomGameCoreModule>& t) {
    t.Name("Korvo.GameCore.Main.CustomGameCoreModule");
    DescribeParts(t);
}

void GameCoreModule::Describe(engine::TypeBuilder<GameCoreModule>& t) {
    t.Name("Korvo.GameCore.Main.GameCoreModule");
    DescribeParts(t);
}

}  // namespace Korvo::GameCore::Main
