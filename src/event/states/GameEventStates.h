#pragma once
// The event's states, on the nodes of the event's graph: the map, then a level made of sub-levels, then the
// level's reward or result, and back to the map; a lost sub-level leads to the lose panel or the review offer,
// then to a restart or back to the map. Each logs "<class> -> OnEnter()" as a warning when entered.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/ListenerList.h"
#include "event/states/GameEventBaseGameState.h"
#include "framework/ui/UIPanelData.h"
#include "gamecore/gameplay/InterstitialWait.h"

namespace engine {
class SignalBus;
}
namespace Configs {
class GameConfig;
}
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Korvo::Core::UI {
class UIManager;
class UIPanel;
class UIPanelData;
}  // namespace Korvo::Core::UI
namespace Korvo::GameCore::Gameplay {
class LevelInfo;
class SessionArgs;
}  // namespace Korvo::GameCore::Gameplay
namespace Modules::Core::Modules::Scripts::Controller {
class ModulesController;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Korvo::Modules::GameEvent::States::Interfaces {
class IGameEventHide;
}
namespace Korvo::Modules::Shop::Configs::Items {
class AbstractShopItemConfig;
}

namespace Korvo::Modules::GameEvent::States {

/// The classes the panel table names the event's panels by.
struct GameEventPanels {
    static constexpr const char* kMap = "Korvo.Modules.GameEvent.UI.Panels.GameEventMapPanel";
    static constexpr const char* kLevelGift = "Korvo.Modules.GameEvent.UI.Panels.GameEventLevelGiftPanel";
    static constexpr const char* kResult = "Korvo.Modules.GameEvent.UI.Panels.GameEventResultPanel";
    static constexpr const char* kLose = "Korvo.Modules.GameEvent.UI.Panels.GameEventLosePanel";
    static constexpr const char* kReview = "Korvo.Modules.GameEvent.UI.Panels.GameEventReviewPanel";
};

/// The shared parts of the event states that show panels and wait for an exit interstitial.
class GameEventPanelState : public GameEventBaseGameState {
public:
    static void Describe(engine::TypeBuilder<GameEventPanelState>& t);

protected:
    /// Shows the panel the table names `panelClass`; a missing table entry is a warning (the panel comes with
    /// its own screen) and shows nothing.
    void ShowEventPanel(const char* panelClass, std::shared_ptr<Korvo::Core::UI::UIPanelData> data);
    void HideEventPanel(const char* panelClass);
    /// The GUID the panel table names `panelClass` by; empty when none.
    std::string PanelGuid(const char* panelClass) const;
    /// Sends `eventName` with "event_level_number" (CurrentLevelIndex + 1) and, with `attempts`,
    /// "attempts_count".
    void SendLevelEvent(const char* eventName, bool attempts, int coinsEarned = -1);
    /// Mutes the listener, asks the interstitial at `placement` and sets "OnMap" once it is over (once per
    /// visit, the volume restored).
    void ReturnToMapBehind(const char* placement);
    /// Only what the state has not done yet: the interstitial's wait dropped and the volume restored.
    void LeaveExitWait();
    /// The ad handler of the return to the map.
    void OnInterstitialAdClosed();

    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;  // injected
    engine::Handle<Korvo::Core::UI::UIManager> UiManager;                 // injected
    Korvo::Core::Platform::Interfaces::IAds* Ads = nullptr;  // injected under "CallBackADS": the game's own ads
    float m_previousAudioVolume = 1.0f;
    bool m_isSetTriggerToMenu = false;
    bool m_isMasterMuted = false;  // this visit muted the listener and has not restored it
    Korvo::GameCore::Gameplay::States::InterstitialWait m_interstitial;
};

class GameEventMapState final : public GameEventPanelState {
public:
    void OnEnter() override;
    void OnExit() override;
    /// The map's play: "OnNext".
    void OnStateComplete() override;

    // ---- Virtual operations after the base's ----

    /// The hub's hide while active: "OnHide".
    virtual void OnGameEventHide();

    static void Describe(engine::TypeBuilder<GameEventMapState>& t);

private:
    Interfaces::IGameEventHide* GameEventHide = nullptr;                                      // injected (the hub)
    ::Modules::Core::Modules::Scripts::Model::User::User* User = nullptr;                     // injected
    const Configs::GameEventConfig* GameEventConfig = nullptr;                                // injected
    ::Modules::Core::Modules::Scripts::Controller::ModulesController* ModulesController = nullptr;  // injected
    Korvo::GameCore::Gameplay::CallbackToken m_hideToken = 0;
};

class GameEventLevelStartState final : public GameEventBaseGameState {
public:
    void OnEnter() override;

    /// The level number, sub-level 0, saved; the ints "sublevels" and "restarts"; "event_start_level".
    virtual void SetLevelParams();

    static void Describe(engine::TypeBuilder<GameEventLevelStartState>& t);

private:
    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;                           // injected
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* GameDataModel = nullptr;  // injected
    const Configs::GameEventConfig* GameEventConfig = nullptr;                                    // injected
};

class GameEventSubLevelStartState final : public GameEventPanelState {
public:
    void OnEnter() override;
    void OnExit() override;
    /// Won: the sub-level index rises (saved with the record's next save), "sublevels" falls by one,
    /// "OnLevelComplete".
    void OnLevelComplete() override;
    /// The in-level "to map": the level unloaded, then "OnMap" behind "event_level_exit".
    void OnReturnToMap() override;

    // ---- Virtual operations after the base's ----

    virtual bool NeedHideLevelOnExit() { return true; }
    /// Lost: "OnLevelFail".
    virtual void OnLevelFail();
    /// Shows the target sub-level through the event's level loader.
    virtual void LoadLevel();
    virtual void OnLevelShowed(Korvo::GameCore::Gameplay::LevelInfo*) {}
    /// "event_exit_level".
    virtual void OnTrackFailEvent();

    static void Describe(engine::TypeBuilder<GameEventSubLevelStartState>& t);

private:
    const Configs::GameEventConfig* GameEventConfig = nullptr;                                    // injected
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* GameDataModel = nullptr;  // injected
    ::Modules::Core::Modules::Scripts::Model::User::User* User = nullptr;                         // injected
    Korvo::GameCore::Gameplay::CallbackToken m_levelFailToken = 0;
};

class GameEventSubLevelCompleteState final : public GameEventBaseGameState {
public:
    void OnEnter() override;
    void OnExit() override;

    static void Describe(engine::TypeBuilder<GameEventSubLevelCompleteState>& t);

private:
    void OnInterstitialAdClosed();

    const Configs::GameEventConfig* GameEventConfig = nullptr;                                    // injected
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* GameDataModel = nullptr;  // injected
    Korvo::Core::Platform::Interfaces::IAds* Ads = nullptr;  // injected under "CallBackADS"
    Korvo::GameCore::Gameplay::States::InterstitialWait m_interstitial;
};

/// The end-of-level steps as a base: entry fills and sends the running level's arguments, exit hides the
/// shown level. (The complete and fail states below keep the same steps themselves.)
class GameEventLevelEndState : public GameEventBaseGameState {
public:
    void OnEnter() override;
    void OnExit() override;

    virtual bool NeedHideLevelOnExit() { return true; }
    virtual void PreConfigurateSessionData(Korvo::GameCore::Gameplay::SessionArgs& sessionData) = 0;

    static void Describe(engine::TypeBuilder<GameEventLevelEndState>& t);

protected:
    engine::SignalBus* Signals = nullptr;  // injected
};

/// The end-of-level steps both end states run: the arguments filled and fired, the level hidden.
class GameEventEndSteps {
public:
    static void Enter(Korvo::GameCore::Main::DataModel* gameCoreDataModel, engine::SignalBus* signals,
                      const std::function<void(Korvo::GameCore::Gameplay::SessionArgs&)>& preConfigurate);
    static void HideLevel(Main::GameEventLevelLoader* loader);
};

class GameEventLevelCompleteState final : public GameEventPanelState {
public:
    void OnEnter() override;
    void OnExit() override;
    void OnStateComplete() override;
    /// The replay of the won level: the index back by one, the attempt counted afresh, "OnNext".
    void OnLevelRestart() override;
    /// The gift or result panel closed, or the hub: "OnMap" behind "after_event_result_screen".
    void OnReturnToMap() override;

    virtual bool NeedHideLevelOnExit() { return true; }
    virtual void PreConfigurateSessionData(Korvo::GameCore::Gameplay::SessionArgs& sessionData);
    /// "event_complete_level".
    virtual void OnTrackEvent();

    static void Describe(engine::TypeBuilder<GameEventLevelCompleteState>& t);

private:
    void OnPanelHide(Korvo::Core::UI::UIPanel* panel);
    void StopPanelWait();

    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* GameDataModel = nullptr;  // injected
    const Configs::GameEventConfig* GameEventConfig = nullptr;                                    // injected
    engine::SignalBus* Signals = nullptr;                                                         // injected
    const ::Configs::GameConfig* GameConfig = nullptr;                                            // injected
    engine::ListenerToken m_panelHideToken = 0;
    std::string m_waitedPanelGuid;  // the gift or the result panel this visit waits for
};

class GameEventLevelFailState final : public GameEventPanelState {
public:
    void OnEnter() override;
    void OnExit() override;
    /// The lose or review panel's restart: "OnLevelRestart".
    void OnLevelRestart() override;
    /// Given up: "OnMap" behind "after_event_level_failed".
    void OnReturnToMap() override;

    virtual bool NeedHideLevelOnExit() { return true; }
    virtual void PreConfigurateSessionData(Korvo::GameCore::Gameplay::SessionArgs& sessionData);
    /// "event_fail_level".
    virtual void OnTrackFailEvent();

    static void Describe(engine::TypeBuilder<GameEventLevelFailState>& t);

private:
    void ShowLosePanel();
    /// The first enemy died: the revive offer (its restart sends "event_fail_level" unless the review was taken).
    void ShowReviewPanel();

    ::Modules::Core::Modules::Scripts::Controller::ModulesController* ModulesController = nullptr;  // injected
    engine::SignalBus* Signals = nullptr;                                                         // injected
};

}  // namespace Korvo::Modules::GameEvent::States
