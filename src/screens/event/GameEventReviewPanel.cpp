/*
 * Offers a failed event level a rewarded video, or a decline that leads through an interstitial;
 * both ways end in LevelRestart. The video way first fires a signal and marks the data model, so
 * the restart can be told apart from a declined one. Click listeners are detached while an ad or
 * the leaving delay runs, and the m_paid and m_restarting flags keep late callbacks from acting
 * twice.
 */
#include "screens/event/GameEventReviewPanel.h"

#include "engine/core/HandleField.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "event/data/GameEventDataModel.h"
#include "framework/ads/IAds.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/transition/TransactPanel.h"
#include "gameconfig/GameSignals.h"
#include "publisher/PublisherServices.h"
#include "publisher/ads/ADNAME.h"
#include "publisher/ads/AdManager.h"
#include "publisher/analytics/TJ.h"

namespace Korvo::Modules::GameEvent::UI::Panels {

void GameEventReviewPanel::Describe(engine::TypeBuilder<GameEventReviewPanel>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Panels.GameEventReviewPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_reviewButton", &GameEventReviewPanel::m_reviewButton);
    t.Field("m_noThanksButton", &GameEventReviewPanel::m_noThanksButton);
    t.Field("m_reviveLevelPlacement", &GameEventReviewPanel::m_reviveLevelPlacement);
    t.Field("m_reviveLevelInterPlacement", &GameEventReviewPanel::m_reviveLevelInterPlacement);
    t.InjectOptional(&GameEventReviewPanel::m_gameEventDataModel);
    t.InjectOptional(&GameEventReviewPanel::m_signalBus);
    t.InjectOptionalId(&GameEventReviewPanel::m_ads, Publisher::kCallBackAdsId);
    t.InjectOptional(&GameEventReviewPanel::m_adManager);
    t.InjectOptional(&GameEventReviewPanel::m_tj);
}

// A nonzero token means the listener is attached, so repeated calls don't register a click twice.
void GameEventReviewPanel::AddListeners() {
    if (engine::Button* decline = m_noThanksButton.Get(); decline && !m_noThanksToken)
        m_noThanksToken = decline->OnClick().AddListener([this] { OnCloseButtonClick(); }, this);
    if (engine::Button* review = m_reviewButton.Get(); review && !m_reviewToken)
        m_reviewToken = review->OnClick().AddListener([this] { OnAdsButtonClicked(); }, this);
}

void GameEventReviewPanel::RemoveListeners() {
    if (engine::Button* decline = m_noThanksButton.Get()) decline->OnClick().RemoveListener(m_noThanksToken);
    if (engine::Button* review = m_reviewButton.Get()) review->OnClick().RemoveListener(m_reviewToken);
    // Cleared even if a button is gone, because AddListeners attaches only where the token is
    // zero.
    m_noThanksToken = m_reviewToken = 0;
}

void GameEventReviewPanel::KillNoThanks() {
    m_noThanksSequence.Kill();
    m_noThanksSequence = {};
}

void GameEventReviewPanel::Initialize(Korvo::Core::UI::UIPanelDataPtr data) {
    UiPanel::Initialize(std::move(data));
    AddListeners();
}

void GameEventReviewPanel::DeInitialize() {
    RemoveListeners();
    KillNoThanks();
    m_interstitial.Cancel();
    UiPanel::DeInitialize();
}

void GameEventReviewPanel::ShowPanel(bool showInstance) {
    // Only sets the value; the event itself is sent from OnCloseButtonClick.
    if (m_tj) m_tj->Get().complete = 0;
    UiPanel::ShowPanel(showInstance);
    if (engine::Button* review = m_reviewButton.Get()) {
        // Checked once per show. Without an ad manager or a ready ad the button is scaled to 0,
        // which hides it while its object stays active.
        const bool ready = m_adManager && m_adManager->IsAdReady(m_adManager->GetAdName(m_reviveLevelPlacement));
        review->GetTransform().SetLocalScale(engine::Vec3(ready ? 1.0f : 0.0f));
    }
    if (engine::Button* decline = m_noThanksButton.Get()) decline->Object().SetActive(false);
    // The callback captures this handle rather than the panel, and a button destroyed during the
    // delay resolves to null.
    engine::Handle<engine::Button> decline = m_noThanksButton;
    // A sequence left from an earlier show would otherwise reveal the decline button before the
    // new delay is over.
    KillNoThanks();
    m_noThanksSequence = engine::Tweens(Rt()).NewSequence();
    m_noThanksSequence.AppendInterval(kNoThanksDelay)
        .AppendCallback([decline] {
            if (engine::Button* b = decline.Get()) b->Object().SetActive(true);
        })
        .OnComplete([this] { m_noThanksSequence = {}; })
        .SetTarget(this);
}

void GameEventReviewPanel::OnAdsButtonClicked() {
    if (m_paid || m_restarting) return;
    RemoveListeners();
    if (!m_ads) {
        // No video can be asked for, so the buttons are armed again at once.
        AddListeners();
        return;
    }
    // The ad callbacks can arrive after the panel is destroyed; the guard is tested before a
    // member is touched.
    const engine::LifetimeGuard alive(this);
    // The closed callback follows a success too: a panel that has paid stays unarmed.
    auto rearm = [this, alive] {
        if (alive.Alive() && !m_paid && !m_restarting) AddListeners();
    };
    m_ads->TryShowRewardedVideo(
        rearm,
        [this, alive] {
            if (!alive.Alive() || m_paid || m_restarting) return;
            // Set before anything else, so a closed callback that follows doesn't rearm the
            // buttons.
            m_paid = true;
            KillNoThanks();
            // The signal and the WasReviewReset mark come before LevelRestart, so both are in
            // place when the restart callback runs.
            if (m_signalBus) m_signalBus->Fire(Levels::Signals::kOnReview, 0);
            if (m_gameEventDataModel) m_gameEventDataModel->WasReviewReset = true;
            LevelRestart();
        },
        [rearm](const std::string&) { rearm(); }, m_reviveLevelPlacement);
}

void GameEventReviewPanel::OnCloseButtonClick() {
    if (m_paid || m_restarting) return;
    if (m_adManager) m_adManager->OpenAd(ZORIDE::ADNAME::game_fail);
    if (m_tj) m_tj->Self_event();
    // Neither flag is set until LevelRestart, so detaching the listeners is what stops a second
    // click during the delay and the interstitial.
    RemoveListeners();
    if (Korvo::Core::UI::UIManager* ui = GetUIManager()) {
        auto curtain = std::make_shared<Korvo::TransactScreen::UI::Panels::TransactData>();
        curtain->IsOpen = false;
        ui->UpdatePanel<Korvo::TransactScreen::UI::Panels::TransactPanel>(curtain);
    }
    // The interstitial is asked for only after kLeaveDelay, which gives the closing curtain time
    // to run; its callback then restarts the level.
    engine::Tweens(Rt())
        .NewSequence()
        .AppendInterval(kLeaveDelay)
        .AppendCallback([this] { m_interstitial.Ask(m_ads, m_reviveLevelInterPlacement, this, [this] { OnInterstitialAdClosed(); }); })
        .SetTarget(this);
}

void GameEventReviewPanel::OnInterstitialAdClosed() {
    m_interstitial.Cancel();
    LevelRestart();
}

void GameEventReviewPanel::LevelRestart() {
    KillNoThanks();
    // The first caller wins: a later call still stops the decline timer but neither hides the
    // panel nor restarts the level again.
    if (m_restarting) return;
    m_restarting = true;
    InvokeHidePanel();
    if (Data() && Data()->EventLevelRestart) Data()->EventLevelRestart();
}

// Hides the panel without restarting the level, and stops the timer so the decline button isn't
// revealed afterwards.
void GameEventReviewPanel::HideReviewPanel() {
    KillNoThanks();
    InvokeHidePanel();
}

}  // namespace Korvo::Modules::GameEvent::UI::Panels
