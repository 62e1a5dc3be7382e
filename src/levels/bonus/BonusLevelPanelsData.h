#pragma once
// The data records of the bonus level's two panels; the panels themselves live with the screens.
#include <functional>

#include "engine/core/TypeRegistry.h"
#include "framework/ui/UIPanelData.h"

namespace Korvo::Core::UI {
class UIPanel;
}
class PersonSkinShopItemConfig;

namespace UI::Panels {

class BonusLevelAnnouncerPanelData final : public Korvo::Core::UI::UIPanelData {
public:
    float Duration = 2.0f;  ///< seconds of game time the message stays
    /// Runs once the message has gone, with the panel; never empty.
    std::function<void(Korvo::Core::UI::UIPanel*)> EventAnimationFinished = [](Korvo::Core::UI::UIPanel*) {};

    static void Describe(engine::TypeBuilder<BonusLevelAnnouncerPanelData>& t);
};

class BonusLevelGiftPanelData final : public Korvo::Core::UI::UIPanelData {
public:
    /// The skin offered; null offers the heap of coins.
    PersonSkinShopItemConfig* personShopItemsConfig = nullptr;

    static void Describe(engine::TypeBuilder<BonusLevelGiftPanelData>& t);
};

}  // namespace UI::Panels
