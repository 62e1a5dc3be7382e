#pragma once
// The revive offer after a lost event level whose first enemy died: a rewarded video revives the fight in place
// (the level stays), or declining restarts the event level from its start after the curtain and an interstitial
// request; the decline button shows 3 s after the panel. A paid revive is final: nothing that the video's
// later answers bring arms the panel again.
#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "event/ui/GameEventPanelsData.h"
#include "framework/ui/UIPanel.h"
#include "gamecore/gameplay/InterstitialWait.h"

namespace engine {
class Button;
class SignalBus;
}  // namespace engine
namespace Korvo::Core::Platform::Interfaces {
class IAds;
}
namespace Korvo::Modules::GameEvent::Data {
class GameEventDataModel;
}
namespace Publisher {
class TJ;
}
namespace ZORIDE {
class AdManager;
}

namespace Korvo::Modules::GameEvent::UI::Panels {

class GameEventReviewPanel final : public Korvo::Core::UI::UiPanel<GameEventReviewPanelData> {
public:
    static constexpr float kNoThanksDelay = 3.0f;  ///< seconds (scaled) before the decline button shows
    static constexpr float kLeaveDelay = 1.0f;     ///< seconds (scaled) between the curtain and the restart

    /// The typed base; the decline button → OnCloseButtonClick, the revive button → OnAdsButtonClicked.
    void Initialize(Korvo::Core::UI::UIPanelDataPtr data = nullptr) override;
    /// Both listeners removed, the decline delay killed, then the base.
    void DeInitialize() override;
    /// "complete" 0; the base show; the revive button shown only when its placement is ready now; the decline
    /// button hidden for 3 s.
    void ShowPanel(bool showInstance = false) override;

    /// The revive video; its success fires "OnReview" (0), sets WasReviewReset and restarts in place.
    void OnAdsButtonClicked();
    /// The decline: "game_fail", the curtain, 1 s later the interstitial request, then the full restart.
    void OnCloseButtonClick();
    /// Kills the decline delay and hides the panel (a template binding may call it).
    void HideReviewPanel();

    bool Paid() const { return m_paid; }
    engine::Button* ReviewButton() const { return m_reviewButton.Get(); }
    engine::Button* NoThanksButton() const { return m_noThanksButton.Get(); }

    static void Describe(engine::TypeBuilder<GameEventReviewPanel>& t);

private:
    void AddListeners();
    void RemoveListeners();
    void LevelRestart();
    void OnInterstitialAdClosed();
    void KillNoThanks();

    engine::Handle<engine::Button> m_reviewButton;
    engine::Handle<engine::Button> m_noThanksButton;
    std::string m_reviveLevelPlacement = "event_revive";
    std::string m_reviveLevelInterPlacement = "after_event_level_failed";
    engine::Sequence m_noThanksSequence;

    bool m_paid = false;        // the revive paid: the closed callback that follows arms nothing
    bool m_restarting = false;  // LevelRestart ran: the data's restart is called once
    engine::ListenerToken m_reviewToken = 0;
    engine::ListenerToken m_noThanksToken = 0;
    Korvo::GameCore::Gameplay::States::InterstitialWait m_interstitial;

    Data::GameEventDataModel* m_gameEventDataModel = nullptr;      // injected when bound
    engine::SignalBus* m_signalBus = nullptr;                      // injected when bound
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;      // injected when bound: the game's ads
    ZORIDE::AdManager* m_adManager = nullptr;                      // injected when bound
    Publisher::TJ* m_tj = nullptr;                                 // injected when bound
};

}  // namespace Korvo::Modules::GameEvent::UI::Panels
