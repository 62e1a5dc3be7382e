#pragma once
// The event's lose panel, shown when an event level is lost while its first enemy still stands: the game's
// lose panel (a free again button, or in the ads-reload segment a revive for a video with a no-thanks button
// after 3 s), with the event's restart, the event's way back to its map and the event's interstitial.
#include "gamecore/results/panels/CustomLosePanel.h"

namespace Korvo::Modules::GameEvent::States::Interfaces {
class IGameEventLevelExit;
}

namespace Korvo::Modules::GameEvent::UI::Panels {

class GameEventLosePanel final : public Korvo::ResultScreen::UI::Panels::CustomLosePanel {
public:
    static constexpr const char* kAfterEventLevelFailed = "after_event_level_failed";

    static void Describe(engine::TypeBuilder<GameEventLosePanel>& t);

protected:
    /// The panel data's EventLevelRestart (the fail state's restart).
    void ContinueRestart() override;
    /// IGameEventLevelExit::OnReturnToMap.
    void ContinueReturn() override;
    const char* LeaveInterstitialPlacement() const override { return kAfterEventLevelFailed; }
    /// The event's lose panel plays no lose sound and sends no level-fail report.
    void PlayLoseFeedback() override {}

private:
    States::Interfaces::IGameEventLevelExit* GameEventLevelExit = nullptr;  // when bound (the event's hub)
};

}  // namespace Korvo::Modules::GameEvent::UI::Panels
