#pragma once
// What every in-level HUD shares (the main game's and the timed event's): the sub-level row at the top, the
// wardrobe roulette of the wardrobe finale and the full-screen flash. Each is optional on a template; an empty
// one is skipped.
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"
#include "levels/wardrobe/IWardrobeGamePanel.h"

namespace Korvo::Modules::LevelsZone::UI {
class SublevelsWidget;
}
namespace Contents::CommonContent::Scripts::UI::Widgets {
class FlashWidget;
}

namespace ProjectAssets::Scripts::UI::Panels {

class AbstractGamePanel : public Korvo::Core::UI::UIPanel, public ::Mono::CustomLevels::IWardrobeGamePanel {
public:
    /// Shows the wardrobe widget (no data), animated.
    void ShowWardrobeWidget() override;
    void HideWardrobeWidget() override;
    /// Hides the sub-level row, animated.
    void HideSublevelsWidget() override;
    /// Shows the flash widget (no data), animated.
    void ShowFlashWidget() override;

    Korvo::Modules::LevelsZone::UI::SublevelsWidget* SublevelsWidget() const { return m_sublevelsWidget.Get(); }

    static void Describe(engine::TypeBuilder<AbstractGamePanel>& t);

    engine::Handle<Korvo::Modules::LevelsZone::UI::SublevelsWidget> m_sublevelsWidget;
    /// The clothes roulette; any animated widget until the wardrobe's own widget comes.
    engine::Handle<Korvo::Core::Ui::Widgets::UiAnimatedWidget<void>> m_wardrobeWidget;
    engine::Handle<Contents::CommonContent::Scripts::UI::Widgets::FlashWidget> m_flashWidget;
};

}  // namespace ProjectAssets::Scripts::UI::Panels
