#pragma once
// What the event's states show the event's panels with. The panels themselves come with the game screens;
// their data lives here so the states can fill it.
#include <functional>

#include "engine/core/TypeRegistry.h"
#include "framework/ui/UIPanelData.h"
#include "gamecore/results/panels/LosePanel.h"

namespace Korvo::Modules::Shop::Configs::Items {
class AbstractShopItemConfig;
}

namespace Korvo::Modules::GameEvent::UI::Panels {

/// The level gift panel's item: after a won level (the item for a video, coins for declining) or from the map,
/// once the step's video was watched (claim only).
class GameEventLevelGiftPanelData final : public Korvo::Core::UI::UIPanelData {
public:
    bool FromMap = false;
    /// The item to grant; both openers set it.
    const Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig* ShopItemConfig = nullptr;
    /// The event level index of the map step (map route only; analytics).
    int LevelIndex = 0;

    static void Describe(engine::TypeBuilder<GameEventLevelGiftPanelData>& t);
};

/// The lose panel's ways on: EventReturnToMenu (carried, never called by the panel) and the restart.
class GameEventLosePanelData final : public Korvo::ResultScreen::UI::Panels::LosePanelData {
public:
    std::function<void()> EventLevelRestart;

    static void Describe(engine::TypeBuilder<GameEventLosePanelData>& t);
};

/// The review (revive) offer's ways on, as the lose panel's.
class GameEventReviewPanelData final : public Korvo::ResultScreen::UI::Panels::LosePanelData {
public:
    std::function<void()> EventLevelRestart;

    static void Describe(engine::TypeBuilder<GameEventReviewPanelData>& t);
};

}  // namespace Korvo::Modules::GameEvent::UI::Panels
