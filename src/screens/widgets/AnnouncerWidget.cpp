/*
 * Shows a coloured message whose rect hops to its anchored origin, after which its scale shakes.
 * ShowWidget fills in the text, then builds both tweens and chains them in m_sequence, which
 * replaces the one from an earlier show. The start point and the progress live in shared state,
 * because the tween callbacks run long after ShowWidget has returned.
 */
#include "screens/widgets/AnnouncerWidget.h"

#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/tween/Shake.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

void AnnouncerWidgetData::Describe(engine::TypeBuilder<AnnouncerWidgetData>& t) {
    t.Name("AnnouncerWidgetData").Base<Korvo::Core::UI::UIPanelData>();
    t.Field("Message", &AnnouncerWidgetData::Message);
    t.Field("Color", &AnnouncerWidgetData::Color);
}

void AnnouncerWidget::Describe(engine::TypeBuilder<AnnouncerWidget>& t) {
    t.Name("AnnouncerWidget").Base<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    t.Field("m_text", &AnnouncerWidget::m_text);
}

void AnnouncerWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr widgetData, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(widgetData), immediate);
    engine::Text* text = m_text.Get();
    // The base show has already run by now; without a text or data only the message and its motion
    // are left out.
    if (!text || !Data()) return;
    text->SetText(Data()->Message);
    text->SetColor(Data()->Color);
    auto* rect = text->Object().GetComponent<engine::RectTransform>();
    if (!rect) return;

    engine::TweenManager& tweens = engine::Tweens(Rt());
    // A screen 1000 high gives a hop of 150.
    const float height = kJumpShare * Rt().Get<engine::UiSystem>().ScreenSize().y;
    engine::Handle<engine::RectTransform> target = rect;
    auto from = std::make_shared<engine::Vec2>(rect->AnchoredPosition());
    auto progress = std::make_shared<float>(0.0f);
    // One hop along a parabola that peaks `height` above the straight line halfway.
    engine::Tween jump = tweens.To([progress] { return *progress; },
                                   [progress, from, target, height](const float& p) {
                                       *progress = p;
                                       // The first term slides the start point to zero, the second
                                       // is 0 at both ends and `height` at p = 0.5. From (0, 200)
                                       // with height 150 the text is at y = 100 + 150 = 250
                                       // halfway and at 0 at the end.
                                       if (engine::RectTransform* r = target.Get())
                                           r->SetAnchoredPosition(*from * (1.0f - p) + engine::Vec2(0.0f, 4.0f * height * p * (1.0f - p)));
                                   },
                                   1.0f, kJumpSeconds);
    // The start point is read again when the jump begins, since the rect may have moved after the
    // tween was built.
    jump.SetEase(engine::Ease::Linear).OnStart([from, target] {
        if (engine::RectTransform* r = target.Get()) *from = r->AnchoredPosition();
    });
    engine::Tween shake = engine::ShakeScale(tweens, text->GetTransform(),
                                             {.duration = kShakeSeconds, .strength = 0.5f, .vibrato = 5, .randomness = 60.0f, .fadeOut = false},
                                             Rt().Rng());
    // Ends the previous run first, or two sequences would drive the same text when shows follow
    // closely.
    m_sequence.Kill();
    m_sequence = tweens.NewSequence();
    m_sequence.Append(jump).Append(shake).SetTarget(this);
}
