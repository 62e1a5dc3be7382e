/*
 * Holds back the overlay's visual and then keeps it up for a minimum time, by comparing two
 * timestamps in Tick. ShowPanel resets the look and takes the first one; after the delay
 * ShowLoadingVisual starts the fade and the spin and takes the second. m_showLoading tells Tick
 * which of the two waits it is in, and m_canHide publishes the result. HidePanel doesn't test
 * m_canHide, so a caller that wants the minimum time kept has to wait for it first.
 */
#include "framework/ui/loading/LoadingPanel.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Dizo::UI::MessageBoards {

namespace {
// One turn of the indicator: -360 degrees about z every 2 s, for ever.
constexpr float kSpinDegrees = -360.0f;
constexpr float kSpinSeconds = 2.0f;
// The visual is reported a little after it starts, once the background is partly in.
constexpr float kTriggerVisualDelay = 0.1f;
}  // namespace

void LoadingPanel::Describe(engine::TypeBuilder<LoadingPanel>& t) {
    t.Name("Dizo.UI.MessageBoards.LoadingPanel").Base<::Korvo::Core::UI::UIPanel>();
    t.Field("m_bgImage", &LoadingPanel::m_bgImage);
    t.Field("m_loadingTransform", &LoadingPanel::m_loadingTransform);
    t.Field("m_delayBeforeShow", &LoadingPanel::m_delayBeforeShow);
    t.Field("m_minShowLoadingDuration", &LoadingPanel::m_minShowLoadingDuration);
    t.Field("m_currRotation", &LoadingPanel::m_currRotation);
}

float LoadingPanel::Now() const { return static_cast<float>(Rt().Time().Time()); }

void LoadingPanel::ShowPanel(bool showInstant) {
    UIPanel::ShowPanel(showInstant);
    if (engine::SceneObject* indicator = m_loadingTransform.Get())
        indicator->SetActive(false);
    else
        engine::log::Error("ERROR: LoadingPanel: ShowPanel: m_loadingTransform is NULL!");
    if (engine::Image* bg = m_bgImage.Get()) {
        engine::Color color = bg->GetColor();
        color.a = 0.0f;
        bg->SetColor(color);
    } else {
        engine::log::Error("ERROR: LoadingPanel: ShowPanel: m_bgImage is NULL!");
    }
    m_panelStartTime = Now();
}

void LoadingPanel::Tick() {
    if (State() != PanelState::Show && State() != PanelState::Showing) return;
    const float now = Now();
    if (m_showLoading) {
        if (m_canHide.Value()) return;
        // With the default 0.5 s for both times and a show at 10.0, a tick at 10.52 brings the
        // visual up, and this turns true at the first tick from 11.02 on. The minimum counts from
        // the tick that showed the visual, not from 10.5.
        if (now - m_showLoadingStartTime >= m_minShowLoadingDuration) m_canHide.SetValue(true);
        return;
    }
    if (now - m_panelStartTime >= m_delayBeforeShow) ShowLoadingVisual(now);
}

void LoadingPanel::ShowLoadingVisual(float now) {
    engine::TweenManager& tweens = engine::Tweens(Rt());
    if (engine::Image* bg = m_bgImage.Get()) {
        // The fade's callbacks go through a handle, because the image may be destroyed while the
        // tween still runs.
        engine::Handle<engine::Image> image(bg);
        tweens
            .FadeTo([image] { return image ? image->GetColor() : engine::Color(0.0f); },
                    [image](const engine::Color& c) {
                        if (engine::Image* i = image.Get()) i->SetColor(c);
                    },
                    1.0f, SHOW_ANIM_DURATION_SEC)
            .SetTarget(bg);
    }
    Invoke(kTriggerVisualDelay, [this] { m_triggerVisual.OnNext(true); });
    if (engine::SceneObject* indicator = m_loadingTransform.Get()) {
        indicator->SetActive(true);
        // Loops without end (-1), so it runs until HidePanel kills the tweens of this transform.
        tweens.RotateBy(indicator->GetTransform(), engine::Vec3(0.0f, 0.0f, kSpinDegrees), kSpinSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    }
    m_showLoadingStartTime = now;
    // m_canHide starts as true, so a load that ends within the delay can hide the panel at once;
    // from here on the minimum time applies.
    m_canHide.SetValue(false);
    m_showLoading = true;
}

void LoadingPanel::HidePanel(bool hideInstant) {
    UIPanel::HidePanel(hideInstant);
    // The spin stops; the background fade is left to finish.
    if (engine::SceneObject* indicator = m_loadingTransform.Get())
        engine::Tweens(Rt()).KillTarget(&indicator->GetTransform());
    // When the panel is hidden during the delay, the visual never came up and there is nothing to
    // report.
    if (m_showLoading) m_triggerVisual.OnNext(false);
}

}  // namespace Dizo::UI::MessageBoards
