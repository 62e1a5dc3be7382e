/*
 * Offers the projection look for a rewarded video or, once the shared event model records a
 * watched video, for free. ShowWidget reads that flag, switches to the matching group of objects
 * and arms only that group's button. Both ways end in FireLook, which sends the signal, and in
 * HideWidget, which detaches the listeners. The token fields record which button is armed, and
 * zero means none.
 */
#include "screens/event/ProjectionPromptWidget.h"

#include "engine/core/HandleField.h"
#include "engine/di/SignalBus.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "event/data/GameEventDataModel.h"
#include "framework/ads/IAds.h"
#include "gameconfig/GameSignals.h"
#include "publisher/PublisherServices.h"
#include "publisher/ads/AdManager.h"
#include "publisher/analytics/TJ.h"
#include "techart/extensions/ComponentExtensions.h"

namespace Korvo::Modules::GameEvent::UI::Widgets {

using Korvo::TechArt::Tools::Extensions::ComponentExtensions;

void ProjectionPromptWidget::Describe(engine::TypeBuilder<ProjectionPromptWidget>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Widgets.ProjectionPromptWidget").Base<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    t.Field("m_adsButton", &ProjectionPromptWidget::m_adsButton);
    t.Field("m_freeButton", &ProjectionPromptWidget::m_freeButton);
    t.Field("m_adsObject", &ProjectionPromptWidget::m_adsObject);
    t.Field("m_freeObject", &ProjectionPromptWidget::m_freeObject);
    t.Field("m_particleSystem", &ProjectionPromptWidget::m_particleSystem);
    t.Field("m_placement", &ProjectionPromptWidget::m_placement);
    t.InjectOptional(&ProjectionPromptWidget::m_signalBus);
    t.InjectOptional(&ProjectionPromptWidget::m_gameEventDataModel);
    t.InjectOptionalId(&ProjectionPromptWidget::m_ads, Publisher::kCallBackAdsId);
    t.InjectOptional(&ProjectionPromptWidget::m_adManager);
    t.InjectOptional(&ProjectionPromptWidget::m_tj);
}

void ProjectionPromptWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(data), immediate);
    // The flag lives in the event model, not in this widget, so it outlasts a hide and decides the
    // look of the next show.
    const bool watched = m_gameEventDataModel && m_gameEventDataModel->IsAdsWasWatched;
    SetButtonState(!watched);
    if (engine::Button* ads = m_adsButton.Get()) {
        const bool ready = m_adManager && m_adManager->IsAdReady(ZORIDE::ADNAME::level_up_mfzs);
        // An unready ad shrinks the button to nothing instead of deactivating it. Readiness is
        // read only here, so a video that becomes ready while the prompt is open does not bring
        // the button back until the next show.
        ads->GetTransform().SetLocalScale(ready ? engine::Vec3(1.0f) : engine::Vec3(0.0f));
    }
    // Earlier listeners go first, so a repeated show does not leave two on one button, nor the
    // other look's button armed.
    RemoveListeners();
    if (watched) {
        if (engine::Button* free = m_freeButton.Get()) {
            ComponentExtensions::SetActive(free, true);
            m_freeToken = free->OnClick().AddListener([this] { OnFreeButtonClicked(); }, this);
        }
    } else {
        if (engine::SceneObject* group = m_adsObject.Get()) group->SetActive(true);
        ArmAdsButton();
    }
}

void ProjectionPromptWidget::HideWidget(bool immediate) {
    RemoveListeners();
    StopParticles();
    // A faded prompt keeps no button under the taps (the start button lies beneath it); the next show switches
    // the look's group on again.
    if (engine::SceneObject* group = m_adsObject.Get()) group->SetActive(false);
    if (engine::SceneObject* group = m_freeObject.Get()) group->SetActive(false);
    UiAnimatedWidget::HideWidget(immediate);
}

// The two groups are exclusive: one goes on as the other goes off. The particles belong to the ad
// look and are switched separately, through their own object.
void ProjectionPromptWidget::SetButtonState(bool isAdsActive) {
    if (engine::SceneObject* group = m_adsObject.Get()) group->SetActive(isAdsActive);
    if (engine::SceneObject* group = m_freeObject.Get()) group->SetActive(!isAdsActive);
    if (engine::ParticleSystem* particles = m_particleSystem.Get()) {
        particles->Object().SetActive(isAdsActive);
        if (isAdsActive) particles->Play();
    }
}

void ProjectionPromptWidget::ArmAdsButton() {
    engine::Button* ads = m_adsButton.Get();
    // The token test makes this harmless to call twice, which matters because several answers from
    // the ad service may lead here.
    if (!ads || m_adsToken) return;
    m_adsToken = ads->OnClick().AddListener([this] { OnAdsButtonClicked(); }, this);
}

void ProjectionPromptWidget::RemoveListeners() {
    if (engine::Button* ads = m_adsButton.Get(); ads && m_adsToken) ads->OnClick().RemoveListener(m_adsToken);
    if (engine::Button* free = m_freeButton.Get(); free && m_freeToken) free->OnClick().RemoveListener(m_freeToken);
    // Zeroed even when a button is gone, so that a later show can arm again.
    m_adsToken = 0;
    m_freeToken = 0;
}

void ProjectionPromptWidget::StopParticles() {
    if (engine::ParticleSystem* particles = m_particleSystem.Get()) {
        particles->Stop();
        particles->Object().SetActive(false);
    }
}

void ProjectionPromptWidget::OnAdsButtonClicked() {
    // Off until the video answers: a second tap asks for no second video.
    if (engine::Button* ads = m_adsButton.Get(); ads && m_adsToken) ads->OnClick().RemoveListener(m_adsToken);
    m_adsToken = 0;
    // Without an ad service no answer will ever come, so the button is armed again at once.
    if (!m_ads) {
        ArmAdsButton();
        return;
    }
    m_videoPending = true;
    // The ad service may answer after this widget has been destroyed. Each callback checks the
    // guard before touching a member, because the captured this would then be dangling.
    const engine::LifetimeGuard alive(this);
    auto rearm = [this, alive] {
        if (!alive.Alive()) return;
        m_videoPending = false;
        ArmAdsButton();
    };
    // On success the look is fired and the flag set before the prompt hides, so the next show
    // takes the free branch.
    auto success = [this, alive] {
        if (!alive.Alive()) return;
        if (m_tj) m_tj->Get().hint = 1;
        StopParticles();
        FireLook();
        if (m_gameEventDataModel) m_gameEventDataModel->IsAdsWasWatched = true;
        HideWidget(false);
    };
    // The first callback and the failure both lead to rearm, and the failure's text is ignored, so
    // a failed video leaves the button ready for another try.
    m_ads->TryShowRewardedVideo(rearm, success, [rearm](const std::string&) { rearm(); }, m_placement);
}

void ProjectionPromptWidget::OnFreeButtonClicked() {
    // Hiding removes the free button's listener before the signal goes out, so further taps during
    // the fade do not fire the look again. The watched flag is left set, and the next show is free
    // too.
    HideWidget(false);
    FireLook();
}

// Does the same as a successful video, except that the prompt is not hidden and the hint value is
// not set.
void ProjectionPromptWidget::OnAdsWatched() {
    FireLook();
    if (m_gameEventDataModel) m_gameEventDataModel->IsAdsWasWatched = true;
}

void ProjectionPromptWidget::FireLook() {
    // With no signal bus bound the look is silently skipped; the callers still hide the prompt or
    // set the flag.
    if (m_signalBus) m_signalBus->Fire<int>(::Levels::Signals::kOnProjectionPromptLook, 0);
}

}  // namespace Korvo::Modules::GameEvent::UI::Widgets
