#pragma once
// The level-end states: level complete after the last won sub-level, level fail after a lost one. Both fill
// the running level's SessionArgs, fire the SessionArgs signal and hand the arguments to the result screens;
// the screens end with a return to the menu or a restart, which the active level-end state turns into a trigger.
#include "gamecore/gameplay/BaseGameState.h"
#include "gamecore/gameplay/InterstitialWait.h"

namespace engine {
class SignalBus;
}
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Modules::Core::Modules::Scripts::Base {
class BaseModule;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Modules::GameCore::Configs {
class GameCoreAnalyticsConfig;
}
namespace Korvo::GameCore::Main {
class IGameCore;
}
namespace Korvo::GameCore::Gameplay {
class SessionArgs;
namespace Interfaces {
class ILevelCompleteListener;
}
}  // namespace Korvo::GameCore::Gameplay

namespace Korvo::GameCore::Gameplay::States::LevelEnd {

class LevelEndState : public BaseGameState {
public:
    /// PreConfigurateSessionData, then the SessionArgs signal with the running level's arguments.
    void OnEnter() override;
    /// Hides the level when NeedHideLevelOnExit.
    void OnExit() override;

    virtual bool NeedHideLevelOnExit() { return true; }
    virtual void PreConfigurateSessionData(SessionArgs& sessionData) = 0;

    static void Describe(engine::TypeBuilder<LevelEndState>& t);

protected:
    /// What both level-fail states put into the arguments: lost, with the restarts left ("restarts").
    void PreConfigurateLoss(SessionArgs& sessionData);
    /// The restarts left at this loss; counts "restarts" down by one while it is above 0.
    int CountRestartDown();

    engine::SignalBus* Signals = nullptr;  // injected
};

/// The game's level complete: progress raised and saved, the next level preloaded, the result handed over (a
/// choose-person level goes straight back to the menu); the menu behind the return interstitial.
class CustomLevelCompleteState final : public LevelEndState {
public:
    void OnEnter() override;
    void OnExit() override;
    void OnStateComplete() override;
    /// The replay from the result screen: the level index back by one, attempts counted afresh, "OnNext".
    void OnLevelRestart() override;
    void OnReturnToMenu() override;
    void PreConfigurateSessionData(SessionArgs& sessionData) override;
    /// "game_complete_level" for a fight level or a choose-person level.
    virtual void OnTrackEvent();

    static void Describe(engine::TypeBuilder<CustomLevelCompleteState>& t);

private:
    void OnInterstitialAdClosed();

    float m_previousAudioVolume = 1.0f;
    bool m_isSetTriggerToMenu = false;
    bool m_isMasterMuted = false;  // this visit muted the master volume and has not restored it
    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;                      // injected
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* GameDataModel = nullptr;  // injected
    Interfaces::ILevelCompleteListener* CompleteListener = nullptr;                          // optional
    Main::IGameCore* GameCore = nullptr;                                                     // injected
    Korvo::Core::Platform::Interfaces::IAds* Ads = nullptr;  // injected under "CallBackADS": the game's own ads
    InterstitialWait m_interstitial;
    // Read before anything is hidden: the level that just ended was a choose-person level, and its assessment.
    bool m_choosePerson = false;
    bool m_assessmentWon = false;
};

/// The game's level fail: the result screens (restart panel while restarts remain, else the lose panel); a
/// restart replays the lost sub-level, giving up goes to the menu behind the "after_level_failed" interstitial.
class CustomLevelFailState final : public LevelEndState {
public:
    void OnEnter() override;
    void OnExit() override;
    void OnLevelRestart() override;
    void OnReturnToMenu() override;
    void PreConfigurateSessionData(SessionArgs& sessionData) override;
    /// "game_fail_level" with the attempts.
    virtual void OnTrackFailEvent();

    static void Describe(engine::TypeBuilder<CustomLevelFailState>& t);

private:
    void OnInterstitialAdClosed();

    float m_previousAudioVolume = 1.0f;
    bool m_isSetTriggerToMenu = false;
    bool m_isMasterMuted = false;  // this visit muted the master volume and has not restored it
    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;  // injected
    Korvo::Core::Platform::Interfaces::IAds* Ads = nullptr;              // injected (the container's ads)
    Main::IGameCore* GameCore = nullptr;                                 // injected
    InterstitialWait m_interstitial;
};

/// The framework's level complete: the result screens only with ShowResultScreen; "OnMenu" at once.
class LevelCompleteState final : public LevelEndState {
public:
    void OnEnter() override;
    void OnStateComplete() override;
    void OnLevelRestart() override;
    void OnReturnToMenu() override;
    void PreConfigurateSessionData(SessionArgs& sessionData) override;
    virtual void OnTrackEvent();
    /// A hidden "ResultScreenModule" returns to the menu (nothing in the game subscribes it).
    void OnModuleHide(const ::Modules::Core::Modules::Scripts::Base::BaseModule& module);

    static void Describe(engine::TypeBuilder<LevelCompleteState>& t);

private:
    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;                       // injected
    ::Modules::GameCore::Configs::GameCoreAnalyticsConfig* m_gameCoreAnalyticsConfig = nullptr;  // injected
    Interfaces::ILevelCompleteListener* CompleteListener = nullptr;                           // optional
    Main::IGameCore* GameCore = nullptr;                                                      // injected
};

/// The framework's level fail.
class LevelFailState final : public LevelEndState {
public:
    void OnEnter() override;
    void OnStateComplete() override;
    void OnLevelRestart() override;
    void OnReturnToMenu() override;
    void PreConfigurateSessionData(SessionArgs& sessionData) override;
    virtual void OnTrackEvent();

    static void Describe(engine::TypeBuilder<LevelFailState>& t);

private:
    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;                       // injected
    ::Modules::GameCore::Configs::GameCoreAnalyticsConfig* m_gameCoreAnalyticsConfig = nullptr;  // injected
    Main::IGameCore* GameCore = nullptr;                                                      // injected
};

}  // namespace Korvo::GameCore::Gameplay::States::LevelEnd

namespace Korvo::GameCore::Gameplay::States {
using LevelEnd::CustomLevelCompleteState;
using LevelEnd::CustomLevelFailState;
using LevelEnd::LevelCompleteState;
using LevelEnd::LevelFailState;
}  // namespace Korvo::GameCore::Gameplay::States
