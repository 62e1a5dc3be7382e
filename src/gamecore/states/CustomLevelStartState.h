#pragma once
// The level-start state: counts an attempt, sets the level's ints and moves on at once.
#include "engine/time/Scheduler.h"
#include "gamecore/gameplay/BaseGameState.h"

namespace Korvo::Core::Platform::Interfaces {
class IAnalytics;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Modules::GameCore::Configs {
class GameCoreAnalyticsConfig;
}

namespace Korvo::GameCore::Gameplay::States {

/// The game's level start: "game_start_level" once a fight or choose-person level has registered.
class CustomLevelStartState final : public BaseGameState {
public:
    void OnEnter() override;
    /// The level number, sub-level 0, the ints; then the wait for a registered level, which goes on in the
    /// background while the machine moves on (a new level start replaces a wait still running).
    virtual void SetLevelParams();

    static void Describe(engine::TypeBuilder<CustomLevelStartState>& t);

private:
    /// True once a level has registered (and the event went out when due).
    bool TrySendStartEvent();
    engine::Routine WaitForLevel();

    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;                      // injected
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* GameDataModel = nullptr;  // injected
    engine::RoutineHandle m_wait;
};

/// The framework's level start: "game_start_level" at once, without parameters, when its analytics config
/// allows it.
class LevelStartState final : public BaseGameState {
public:
    void OnEnter() override;
    virtual void SetLevelParams();

    static void Describe(engine::TypeBuilder<LevelStartState>& t);

private:
    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;                       // injected
    ::Modules::GameCore::Configs::GameCoreAnalyticsConfig* m_gameCoreAnalyticsConfig = nullptr;  // injected
};

}  // namespace Korvo::GameCore::Gameplay::States
