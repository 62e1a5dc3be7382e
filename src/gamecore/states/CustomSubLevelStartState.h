#pragma once
// The sub-level states: the sub-level start shows the target sub-level and waits for the level to report a
// win, a loss or an exit to the menu; the sub-level complete moves on to the next sub-level or to the level's
// end.
#include "gamecore/gameplay/BaseGameState.h"
#include "gamecore/gameplay/InterstitialWait.h"

namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}

namespace Korvo::GameCore::Gameplay::States {

/// The framework's sub-level start: the only state that listens to level fails.
class SubLevelStartState : public BaseGameState {
public:
    void OnEnter() override;
    void OnExit() override;
    /// Won: the sub-level index rises, "sublevels" falls by one, trigger "OnLevelComplete".
    void OnLevelComplete() override;
    /// Trigger "OnMenu".
    void OnReturnToMenu() override;

    // ---- Virtual operations after the base's ----

    /// Shows the target sub-level (a shown one is reused) with OnLevelShowed as the callback.
    virtual void LoadLevel();
    /// Does nothing.
    virtual void OnLevelShowed(LevelInfo* levelInfo) {}
    /// Lost: trigger "OnLevelFail".
    virtual void OnLevelFail();

    static void Describe(engine::TypeBuilder<SubLevelStartState>& t);

private:
    CallbackToken m_levelFailToken = 0;
};

/// The game's sub-level start: sub-level analytics, and the exit to the menu behind the "exit_level"
/// interstitial (none for a bonus level).
class CustomSubLevelStartState final : public SubLevelStartState {
public:
    void OnEnter() override;
    void OnExit() override;
    void OnLevelComplete() override;
    void OnReturnToMenu() override;
    void OnLevelFail() override;
    /// True: the level is hidden when the player leaves for the menu.
    virtual bool NeedHideLevelOnExit() { return true; }

    static void Describe(engine::TypeBuilder<CustomSubLevelStartState>& t);

private:
    bool IsFightLevel() const;
    void SendSubLevelEvent(const char* eventName);
    void OnInterstitialAdClosed();

    float m_previousAudioVolume = 1.0f;
    bool m_isSetTriggerToMenu = false;
    bool m_isMasterMuted = false;  // this visit muted the master volume and has not restored it
    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;                      // injected
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* GameDataModel = nullptr;  // injected
    Korvo::Core::Platform::Interfaces::IAds* Ads = nullptr;  // injected under "CallBackADS": the game's own ads
    InterstitialWait m_interstitial;
};

/// The framework's sub-level complete: "OnNext" at once.
class SubLevelCompleteState : public BaseGameState {
public:
    void OnEnter() override;

    static void Describe(engine::TypeBuilder<SubLevelCompleteState>& t);
};

}  // namespace Korvo::GameCore::Gameplay::States

/// The game's sub-level complete: between two won sub-levels the "after_sublevel_completed" interstitial, with
/// the sub-level index back on the sub-level just won while it is up; after the last one "OnNext" at once.
class CustomSubLevelCompleteState final : public Korvo::GameCore::Gameplay::States::SubLevelCompleteState {
public:
    void OnEnter() override;
    void OnExit() override;
    void OnInterstitialAdClosed();
    /// The index forward again when a sub-level is left, then "OnNext".
    void OnBaseEnter();

    static void Describe(engine::TypeBuilder<CustomSubLevelCompleteState>& t);

private:
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* GameDataModel = nullptr;  // injected
    Korvo::Core::Platform::Interfaces::IAds* Ads = nullptr;  // injected under "CallBackADS": the game's own ads
    Korvo::GameCore::Gameplay::States::InterstitialWait m_interstitial;
};
