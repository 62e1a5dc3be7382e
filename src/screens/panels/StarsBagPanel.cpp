/*
 * Runs a star counter and two scale animations on one bag object, fed by ItemStarViewPayload
 * signals from the bus. Showing subscribes and starts the pop-in; each accepted signal passes
 * through OnStarMoveEnd to the counter text, the model and the shake; hiding drops the
 * subscription and both tweens. The pop-in and the shake write the same local scale of m_bagDummy,
 * so the pop-in has to be killed before a shake starts.
 */
#include "screens/panels/StarsBagPanel.h"

#include "engine/core/Format.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/tween/Shake.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modules/model/gamedata/GameDataModel.h"

namespace UI::Panels {

void StarsBagPanelData::Describe(engine::TypeBuilder<StarsBagPanelData>& t) {
    t.Name("UI.Panels.StarsBagPanel.StarsBagPanelData").Base<Korvo::Core::UI::UIPanelData>();
}

void StarsBagPanel::Describe(engine::TypeBuilder<StarsBagPanel>& t) {
    t.Name("UI.Panels.StarsBagPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_coinsText", &StarsBagPanel::m_coinsText);
    t.Field("m_bagRect", &StarsBagPanel::m_bagRect);
    t.Field("m_bagDummy", &StarsBagPanel::m_bagDummy);
    t.Field("m_showDuration", &StarsBagPanel::m_showDuration);
    t.Field("m_shakeForce", &StarsBagPanel::m_shakeForce);
    t.Field("m_shakeDuration", &StarsBagPanel::m_shakeDuration);
    t.Inject(&StarsBagPanel::m_gameDataModel);
}

void StarsBagPanel::ShowPanel(bool showInstant) {
    UiPanel::ShowPanel(showInstant);
    SetStarCountText(0);
    // The token check keeps a second show with no hide between from subscribing again, which would
    // count each landing star twice.
    if (m_signalBus && !m_starToken)
        m_starToken = m_signalBus->Subscribe<Levels::Signals::ItemStarViewPayload>(
            this, [this](const Levels::Signals::ItemStarViewPayload& star) { OnStarMoveEnd(star); });
    engine::RectTransform* bag = m_bagDummy.Get();
    // Without a bag object the counter still works, since the subscription is already made; only
    // the pop-in and its EventShowFinished are skipped.
    if (!bag) return;
    bag->GetTransform().SetLocalScale(engine::Vec3(0.0f));
    m_showTween.Kill();
    m_showTween = engine::Tweens(Rt()).ScaleTo(bag->GetTransform(), 1.0f, m_showDuration);
    m_showTween.SetEase(engine::Ease::OutBounce).OnComplete([this] {
        if (const auto& data = Data(); data && data->EventShowFinished) data->EventShowFinished(this);
    });
}

void StarsBagPanel::HidePanel(bool hideInstant) {
    if (m_starToken) {
        if (m_signalBus) m_signalBus->Unsubscribe(m_starToken);
        m_starToken = {};
    }
    TryDisableTween();
    UiPanel::HidePanel(hideInstant);
}

void StarsBagPanel::OnStarMoveEnd(Levels::Signals::ItemStarViewPayload) {
    if (!m_isIncrementAllowed) return;
    ++m_starsCount;
    SetStarCountText(m_starsCount);
    if (m_gameDataModel) m_gameDataModel->CollectedStars = m_starsCount;
    TryDisableTween();
    engine::RectTransform* bag = m_bagDummy.Get();
    if (!bag) return;
    // A tween killed midway leaves the scale where it was, say 0.4 during the pop-in, so the bag
    // is put back to 1 before the new shake.
    bag->GetTransform().SetLocalScale(engine::Vec3(1.0f));
    m_shakeTween = engine::ShakeScale(engine::Tweens(Rt()), bag->GetTransform(),
                                      {.duration = m_shakeDuration, .strength = m_shakeForce, .vibrato = 10, .randomness = 90.0f, .fadeOut = true},
                                      Rt().Rng());
    m_shakeTween.OnComplete([this] { TryDisableTween(); });
}

void StarsBagPanel::SetStarCountText(int count) {
    if (engine::Text* text = m_coinsText.Get()) text->SetText(engine::Format("{0}", count));
}

void StarsBagPanel::TryDisableTween() {
    m_showTween.Kill();
    m_showTween = {};
    m_shakeTween.Kill();
    m_shakeTween = {};
}

}  // namespace UI::Panels
