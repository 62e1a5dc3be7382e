/*
 * Lights an image in its starting colour and fades its alpha to zero. Awake keeps that colour
 * once, and each show puts it back, since the fade before it leaves the image transparent. The
 * running fade is held in m_flashSequence so that the next show or the widget's destruction can
 * end it.
 */
#include "screens/widgets/FlashWidget.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace Contents::CommonContent::Scripts::UI::Widgets {

void FlashWidget::Describe(engine::TypeBuilder<FlashWidget>& t) {
    t.Name("Contents._CommonContent.Scripts.UI.Widgets.FlashWidget").Base<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    t.Field("m_flash", &FlashWidget::m_flash);
    t.Field("m_durationFadeOut", &FlashWidget::m_durationFadeOut);
    t.Field("m_easeFadeOut", &FlashWidget::m_easeFadeOut);
}

void FlashWidget::Awake() {
    if (engine::Image* flash = m_flash.Get()) m_colour = flash->GetColor();
}

void FlashWidget::OnDestroy() { m_flashSequence.Kill(); }

void FlashWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    engine::Image* flash = m_flash.Get();
    if (!flash) return;
    flash->Object().SetActive(true);
    flash->SetColor(m_colour);
    engine::Handle<engine::Image> image = flash;
    engine::TweenManager& tweens = engine::Tweens(Rt());
    // The callbacks hold a handle because the image may go while the fade runs; they then read a
    // zero colour and write nothing.
    engine::Tween fade = tweens.FadeTo(
        [image] { return image.Get() ? image->GetColor() : engine::Color(0.0f); },
        [image](const engine::Color& c) {
            if (engine::Image* i = image.Get()) i->SetColor(c);
        },
        0.0f, m_durationFadeOut);
    fade.SetEase(m_easeFadeOut);
    // Without this an older fade would go on writing its own alpha over the new flash.
    m_flashSequence.Kill();
    m_flashSequence = tweens.NewSequence();
    m_flashSequence.Append(fade).SetTarget(this);
}

}  // namespace Contents::CommonContent::Scripts::UI::Widgets
