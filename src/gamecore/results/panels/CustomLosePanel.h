#pragma once
// The game's lose panel, shown when a lost level has no restarts left. In the ads-reload segment, on a
// sub-level after the first, it offers a revive by rewarded video and a no-thanks button after 3 s; otherwise
// one free again button. Every way out closes the curtain first and goes on 1 s later: a restart
// (ILevelResult::OnLevelRestart) or the menu (ILevelExit::OnReturnToMenu), so no later result screen shows.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/UIPanel.h"
#include "gamecore/results/panels/LosePanel.h"
#include "gamecore/gameplay/InterstitialWait.h"

namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Korvo::GameCore::Gameplay::Interfaces {
class ILevelExit;
}
namespace Publisher {
class StaticInstances;
class TJ;
}  // namespace Publisher
namespace ZORIDE {
class AdManager;
class CallActivity;
}  // namespace ZORIDE
namespace Configs {
class GameConfig;
}

namespace Korvo::ResultScreen::UI::Panels {

class CustomLosePanel : public Korvo::Core::UI::UiPanel<LosePanelData> {
public:
    /// Seconds before the no-thanks button shows in revive mode (scaled time).
    static constexpr float kNoThanksDelay = 3.0f;
    /// Seconds between closing the curtain and going on (scaled time).
    static constexpr float kLeaveDelay = 1.0f;
    /// Seconds after the show before the driving-ad placement opens (real time).
    static constexpr float kExtraFailDelay = 1.0f;
    static constexpr const char* kAfterSublevelFailed = "after_sublevel_failed";

    /// Chooses the mode (see the top of this file) and binds the buttons.
    void Initialize(Korvo::Core::UI::UIPanelDataPtr data = nullptr) override;
    void DeInitialize() override;
    /// The base show, the lose sound, the publisher's level-fail report; with the driving-ad flag the again
    /// button stays invisible until the "extra_fail" placement answers.
    void ShowPanel(bool showInstance = false) override;
    /// Kills the pending no-thanks delay, then the base hide. A leave already started still goes on.
    void HidePanel(bool hideInstance = false) override;

    virtual bool RestartNeedRv() const { return true; }
    /// The revive: the rewarded video of m_reviveLevelPlacement; its success restarts without an interstitial
    /// and removes the no-thanks button; a failed or closed video changes nothing.
    virtual void OnRestartLevel();
    /// Leaves for a restart.
    virtual void RestartLevel(bool isShowInter);
    /// The free again button: the "game_fail" interstitial (unless the driving-ad flag is on), then the menu in
    /// the ads-reload segment and a restart elsewhere.
    void OnAgainButtonClick();
    /// The decline: leaves for the menu, once per initialisation.
    void OnReturnToMenu();

    /// True on the first sub-level of the level.
    bool IsFirstSublevel() const;
    bool IsReviveMode() const { return m_reviveMode; }

    /// The pending continuation of a leave; a new leave replaces it.
    std::function<void()> EventHideCallback;

    static void Describe(engine::TypeBuilder<CustomLosePanel>& t);

protected:
    /// What a restart goes on with once the panel has hidden: ILevelResult::OnLevelRestart here.
    virtual void ContinueRestart();
    /// What a return goes on with once the panel has hidden: ILevelExit::OnReturnToMenu here.
    virtual void ContinueReturn();
    /// The interstitial asked after the curtain on a leave.
    virtual const char* LeaveInterstitialPlacement() const { return kAfterSublevelFailed; }
    /// The lose sound and the publisher's level-fail report at show.
    virtual void PlayLoseFeedback();

private:
    /// Runs the pending continuation once and clears it.
    void InvokeHideCallback();
    /// Kills the held sequence, if any, and holds `sequence` instead.
    void SetNewSequence(const engine::Sequence& sequence);
    /// Closes the curtain, keeps `continuation`, and 1 s later the interstitial step.
    void Leave(bool isShowInter, std::function<void()> continuation);
    void OnAnimatedPanelHided(bool isShowInter);
    void OnInterstitialAdClosed();
    bool AdsReloadSegment() const;
    void SetActive(engine::Button* button, bool on);

    bool m_isReviveButtonSmall = false;
    engine::Handle<engine::Button> m_reviveSmallButton;
    engine::Handle<engine::Button> m_reviveDefaultButton;
    engine::Handle<engine::Button> m_reviveDefaultFreeButton;
    engine::Handle<engine::Button> m_nothanksButton;
    bool m_returnToMenuClicked = false;
    engine::Sequence m_curSequence;
    engine::Sequence m_nothanksSequence;
    std::string m_reviveLevelPlacement = "revive_level";

    bool m_reviveMode = false;
    bool m_nothanksHeld = false;  // m_nothanksSequence is set (until a revive drops it)
    engine::ListenerToken m_againListener = 0;
    TemplateButtons m_templateButtons;
    Korvo::GameCore::Gameplay::States::InterstitialWait m_interstitial;

    Korvo::Core::Platform::Interfaces::IAnalytics* Analytics = nullptr;            // injected
    Korvo::GameCore::Gameplay::Interfaces::ILevelResult* LevelResult = nullptr;    // injected
    Korvo::GameCore::Gameplay::Interfaces::ILevelExit* LevelExit = nullptr;        // injected
    ::Modules::Core::Modules::Scripts::Model::User::User* User = nullptr;          // injected
    ::Configs::GameConfig* GameConfig = nullptr;  // optional: a new asset's values without one
    engine::Handle<Publisher::StaticInstances> m_instances;  // injected: the sound player and the game's ads
    Publisher::TJ* m_tj = nullptr;                         // injected
    ZORIDE::CallActivity* m_activity = nullptr;            // injected
    ZORIDE::AdManager* m_adManager = nullptr;              // injected
};

}  // namespace Korvo::ResultScreen::UI::Panels
