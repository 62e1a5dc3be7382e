#pragma once
// The short "bonus level" message at the start of a bonus sub-level: shows, stays Duration seconds, hides,
// then hands control back to the level through the data's EventAnimationFinished.
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/ui/UIPanel.h"
#include "levels/bonus/BonusLevelPanelsData.h"

namespace engine {
class Animator;
}

namespace UI::Panels {

class BonusLevelAnnouncerPanel final : public Korvo::Core::UI::UiPanel<BonusLevelAnnouncerPanelData> {
public:
    /// Base show; "show" on the message; after Duration seconds of game time "hide", the panel's own hide,
    /// then the finishing action. The delay dies with the panel.
    void ShowPanel(bool showInstant = false) override;

    static void Describe(engine::TypeBuilder<BonusLevelAnnouncerPanel>& t);

    engine::Handle<engine::Animator> m_messageAnimator;

private:
    engine::Sequence m_delay;
};

}  // namespace UI::Panels
