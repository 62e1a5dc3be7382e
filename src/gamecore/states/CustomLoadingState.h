#pragma once
// The first game state: the graph starts in it when the game-core module's scene comes up. It preloads the
// sub-level to be played and moves on; leaving it completes the loading, which lets the start-up loading
// screen go.
#include "gamecore/gameplay/BaseGameState.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"

namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Modules::GameCore::Configs {
class GameCoreAnalyticsConfig;
}

namespace Korvo::GameCore::Gameplay::States {

/// The game's loading state: resets the sub-level index before the preload.
class CustomLoadingState final : public BaseGameState, public Interfaces::ILoadingState {
public:
    /// False until the state is left, then true for good.
    bool IsComplete() const override { return m_isComplete; }

    void OnEnter() override;
    void OnExit() override;

    static void Describe(engine::TypeBuilder<CustomLoadingState>& t);

private:
    void StartLoading();
    void OnLeveLoaded();

    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;  // injected
    Korvo::Core::Platform::Interfaces::IAds* Ads = nullptr;  // injected under "CallBackADS": the game's own ads
    bool m_isComplete = false;
};

/// The framework's loading state: no reset of the sub-level index; "game_complete_load" only when its
/// analytics config allows it.
class LoadingState final : public BaseGameState, public Interfaces::ILoadingState {
public:
    bool IsComplete() const override { return m_isComplete; }

    void OnEnter() override;
    void OnExit() override;

    static void Describe(engine::TypeBuilder<LoadingState>& t);

private:
    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;                       // injected
    Korvo::Core::Platform::Interfaces::IAds* Ads = nullptr;                                   // injected
    ::Modules::GameCore::Configs::GameCoreAnalyticsConfig* m_gameCoreAnalyticsConfig = nullptr;  // injected
    bool m_isComplete = false;
};

}  // namespace Korvo::GameCore::Gameplay::States
