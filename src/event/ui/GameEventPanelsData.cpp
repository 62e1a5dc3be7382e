/*
 * Describes the event panels' data classes to the type registry, each under a name nested in its
 * panel's class name and linked to its base data type.
 */
#include "event/ui/GameEventPanelsData.h"

namespace Korvo::Modules::GameEvent::UI::Panels {

void GameEventLevelGiftPanelData::Describe(engine::TypeBuilder<GameEventLevelGiftPanelData>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Panels.GameEventLevelGiftPanel.GameEventLevelGiftPanelData")
        .Base<Korvo::Core::UI::UIPanelData>();
    // ShopItemConfig is left out of the described fields, so code working from this description
    // sees only these two values.
    t.Field("FromMap", &GameEventLevelGiftPanelData::FromMap);
    t.Field("LevelIndex", &GameEventLevelGiftPanelData::LevelIndex);
}

void GameEventLosePanelData::Describe(engine::TypeBuilder<GameEventLosePanelData>& t) {
    // No field is added here: EventLevelRestart, a callback, stays reachable from C++ alone.
    t.Name("Korvo.Modules.GameEvent.UI.Panels.GameEventLosePanel.GameEventLosePanelData")
        .Base<Korvo::ResultScreen::UI::Panels::LosePanelData>();
}

void GameEventReviewPanelData::Describe(engine::TypeBuilder<GameEventReviewPanelData>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Panels.GameEventReviewPanel.GameEventReviewPanelData")
        .Base<Korvo::ResultScreen::UI::Panels::LosePanelData>();
}

}  // namespace Korvo::Modules::GameEvent::UI::Panels
