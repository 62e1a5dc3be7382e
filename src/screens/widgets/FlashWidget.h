#pragma once
// A full-screen flash: the image comes on in its colour and fades out (the wardrobe finale's photo flash).
#include "engine/core/HandleField.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace engine {
class Image;
}

namespace Contents::CommonContent::Scripts::UI::Widgets {

class FlashWidget final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<> {
public:
    /// Base show; the flash image on in its authored colour, fading to alpha 0 over m_durationFadeOut seconds
    /// shaped by m_easeFadeOut. A flash still fading is cut short by the new one.
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr widgetData = nullptr, bool immediate = false) override;
    void Awake() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<FlashWidget>& t);

private:
    engine::Handle<engine::Image> m_flash;
    float m_durationFadeOut = 2.0f;  ///< seconds of game time
    engine::AnimationCurve m_easeFadeOut = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    engine::Sequence m_flashSequence;
    engine::Color m_colour{1.0f};  // the image's authored colour
};

}  // namespace Contents::CommonContent::Scripts::UI::Widgets
