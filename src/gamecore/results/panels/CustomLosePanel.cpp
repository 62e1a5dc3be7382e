/*
 * Runs the lose panel from its choice of buttons to the restart or the return to the menu.
 * Initialize picks the mode and connects the clicks, and ShowPanel adds the feedback and, with the
 * driving-ad flag, a delayed ad. Restart and menu clicks meet in Leave, which stores what comes
 * next in EventHideCallback and starts a delay. After it comes an optional interstitial, and then
 * the stored continuation hides the panel and calls the level interface. The steps share that one
 * continuation, so it is cleared before it runs.
 */
#include "gamecore/results/panels/CustomLosePanel.h"

#include "engine/core/HandleField.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/transition/TransactPanel.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "gameconfig/GameConfig.h"
#include "modules/model/user/User.h"
#include "publisher/ads/AdManager.h"
#include "publisher/ads/CallBackADS.h"
#include "publisher/analytics/TJ.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/host/CallActivity.h"

namespace Korvo::ResultScreen::UI::Panels {

using Korvo::TransactScreen::UI::Panels::TransactData;
using Korvo::TransactScreen::UI::Panels::TransactPanel;

void CustomLosePanel::Describe(engine::TypeBuilder<CustomLosePanel>& t) {
    t.Name("Korvo.ResultScreen.UI.Panels.CustomLosePanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_isReviveButtonSmall", &CustomLosePanel::m_isReviveButtonSmall);
    t.Field("m_reviveSmallButton", &CustomLosePanel::m_reviveSmallButton);
    t.Field("m_reviveDefaultButton", &CustomLosePanel::m_reviveDefaultButton);
    t.Field("m_reviveDefaultFreeButton", &CustomLosePanel::m_reviveDefaultFreeButton);
    t.Field("m_nothanksButton", &CustomLosePanel::m_nothanksButton);
    t.Field("m_reviveLevelPlacement", &CustomLosePanel::m_reviveLevelPlacement);
    t.Inject(&CustomLosePanel::Analytics);
    // The optional services may stay null; ContinueRestart, ContinueReturn and AdsReloadSegment
    // each check for that.
    t.InjectOptional(&CustomLosePanel::LevelResult);
    t.InjectOptional(&CustomLosePanel::LevelExit);
    t.Inject(&CustomLosePanel::User);
    t.InjectOptional(&CustomLosePanel::GameConfig);
    t.Inject(&CustomLosePanel::m_instances);
    t.Inject(&CustomLosePanel::m_tj);
    t.Inject(&CustomLosePanel::m_activity);
    t.Inject(&CustomLosePanel::m_adManager);
}

bool CustomLosePanel::IsFirstSublevel() const {
    const auto* profile = User ? User->Data() : nullptr;
    // Sub-levels count from 0, and a missing profile counts as the first, which leads to the free
    // button.
    return !profile || profile->CurrentSubLevel().Value() == 0;
}

bool CustomLosePanel::AdsReloadSegment() const {
    // Stands in when no config was injected, so the segment question has an answer either way.
    static const ::Configs::GameConfig kNewAsset;
    return (GameConfig ? GameConfig : &kNewAsset)->IsAdsReloadSegment();
}

void CustomLosePanel::SetActive(engine::Button* button, bool on) {
    if (button) button->Object().SetActive(on);
}

void CustomLosePanel::SetNewSequence(const engine::Sequence& sequence) {
    m_curSequence.Kill();
    m_curSequence = sequence;
}

void CustomLosePanel::Initialize(Korvo::Core::UI::UIPanelDataPtr data) {
    UiPanel::Initialize(std::move(data));
    m_returnToMenuClicked = false;
    m_nothanksHeld = false;
    // Both conditions are needed: in the segment, sub-level value 1 offers the revive, while value
    // 0 shows the free button. Outside the segment the value does not matter.
    m_reviveMode = AdsReloadSegment() && !IsFirstSublevel();
    if (m_reviveMode) {
        SetActive(m_reviveDefaultFreeButton.Get(), false);
        SetActive(m_nothanksButton.Get(), false);
        // The callback holds a handle, not a raw pointer, so a button destroyed during the delay
        // is skipped.
        engine::Handle<engine::Button> nothanks = m_nothanksButton;
        engine::Sequence delay = engine::Tweens(Rt()).NewSequence();
        delay.AppendInterval(kNoThanksDelay).AppendCallback([nothanks] {
            if (engine::Button* b = nothanks.Get()) b->Object().SetActive(true);
        });
        delay.SetTarget(this);
        SetNewSequence(delay);
        // A second reference to the same delay: HidePanel stops it through m_curSequence, a
        // successful revive through this one.
        m_nothanksSequence = delay;
        m_nothanksHeld = true;
        SetActive(m_reviveSmallButton.Get(), m_isReviveButtonSmall);
        SetActive(m_reviveDefaultButton.Get(), !m_isReviveButtonSmall);
    } else {
        SetActive(m_reviveDefaultFreeButton.Get(), true);
        SetActive(m_nothanksButton.Get(), false);
        SetActive(m_reviveSmallButton.Get(), false);
        SetActive(m_reviveDefaultButton.Get(), false);
    }
    if (engine::Button* again = m_reviveDefaultFreeButton.Get()) {
        // A panel can be initialised again; without this removal one click would run the handler
        // twice. Token 0 means no listener is held.
        if (m_againListener) again->OnClick().RemoveListener(m_againListener);
        m_againListener = again->OnClick().AddListener([this] { OnAgainButtonClick(); }, this);
    }
    // What the template binds: the revive buttons and the decline button.
    m_templateButtons.Unbind();
    // Both revive buttons lead to one handler, since at most one of them is shown.
    m_templateButtons.Bind(m_reviveSmallButton.Get(), this, [this] { OnRestartLevel(); });
    m_templateButtons.Bind(m_reviveDefaultButton.Get(), this, [this] { OnRestartLevel(); });
    m_templateButtons.Bind(m_nothanksButton.Get(), this, [this] { OnReturnToMenu(); });
}

void CustomLosePanel::DeInitialize() {
    m_templateButtons.Unbind();
    // Drops an interstitial wait still pending, so its answer does not continue a leave on a
    // closed panel.
    m_interstitial.Cancel();
    UiPanel::DeInitialize();
}

void CustomLosePanel::ShowPanel(bool showInstance) {
    UiPanel::ShowPanel(showInstance);
    PlayLoseFeedback();
    if (!m_activity || !m_adManager || !m_activity->GetDrivingAd()) return;
    engine::Handle<engine::Button> again = m_reviveDefaultFreeButton;
    // Scale 0 hides the button without touching the active state that Initialize chose.
    if (engine::Button* b = again.Get()) b->GetTransform().SetLocalScale(engine::Vec3(0.0f));
    Invoke(kExtraFailDelay, [this, again] {
        // The answer's flag is ignored: the button comes back whether or not the ad was shown.
        m_adManager->OpenAd(ZORIDE::ADNAME::extra_fail, [again](bool) {
            if (engine::Button* b = again.Get()) b->GetTransform().SetLocalScale(engine::Vec3(1.0f));
        }, this);
    }, true);
}

void CustomLosePanel::PlayLoseFeedback() {
    if (Publisher::StaticInstances* instances = m_instances.Get())
        ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::GAME_LOSE);
    if (m_tj) m_tj->FailLevel();
}

void CustomLosePanel::ContinueRestart() {
    if (LevelResult) LevelResult->OnLevelRestart();
}

void CustomLosePanel::ContinueReturn() {
    if (LevelExit) LevelExit->OnReturnToMenu();
}

void CustomLosePanel::HidePanel(bool hideInstance) {
    // Stopped before the base hide, so the no-thanks button is not switched on in a hidden panel.
    // The delay of a leave is not held here and therefore survives.
    m_curSequence.Kill();
    m_curSequence = {};
    UiPanel::HidePanel(hideInstance);
}

void CustomLosePanel::OnRestartLevel() {
    // A subclass that needs no video restarts at once, but with the interstitial; the video path
    // below passes false, so the player does not get a second ad.
    if (!RestartNeedRv()) {
        RestartLevel(true);
        return;
    }
    Publisher::StaticInstances* instances = m_instances.Get();
    if (!instances) return;  // not injected: no video to ask
    Publisher::CallBackADS::Instance(*instances).TryShowRewardedVideo(nullptr, [this] {
        RestartLevel(false);
        // The leave takes another second, during which a no-thanks click would replace the restart
        // with the menu. If the video succeeds 2.5 s into the delay, the button would otherwise
        // appear at 3 s, before the leave ends at 3.5 s.
        if (m_nothanksHeld) {
            SetActive(m_nothanksButton.Get(), false);
            m_nothanksSequence.Kill();
            m_nothanksSequence = {};
            m_nothanksHeld = false;
        }
    }, nullptr, m_reviveLevelPlacement, this);
}

void CustomLosePanel::OnAgainButtonClick() {
    // The flag separates the two placements: when it is set, ShowPanel opens the other one
    // instead. No callback is passed, so the leave does not wait for this ad.
    if (m_activity && m_adManager && !m_activity->GetDrivingAd()) m_adManager->OpenAd(ZORIDE::ADNAME::game_fail);
    engine::Button* again = m_reviveDefaultFreeButton.Get();
    if (again) again->SetInteractable(false);
    // The segment alone decides here, not the revive mode: on the first sub-level of the segment
    // the free button is shown, yet it leads to the menu.
    if (AdsReloadSegment()) {
        OnReturnToMenu();
        return;
    }
    RestartLevel(true);
    if (again && m_againListener) again->OnClick().RemoveListener(m_againListener);
    m_againListener = 0;
}

void CustomLosePanel::OnReturnToMenu() {
    // Further clicks during the leave are ignored, so they start no second delay; Initialize
    // resets the flag.
    if (m_returnToMenuClicked) return;
    m_returnToMenuClicked = true;
    Leave(true, [this] {
        InvokeHidePanel();
        ContinueReturn();
    });
}

void CustomLosePanel::RestartLevel(bool isShowInter) {
    Leave(isShowInter, [this] {
        InvokeHidePanel();
        ContinueRestart();
    });
}

void CustomLosePanel::Leave(bool isShowInter, std::function<void()> continuation) {
    // Without a UI manager the curtain step is skipped, but the delay and the continuation still
    // follow.
    if (Korvo::Core::UI::UIManager* ui = GetUIManager()) {
        auto curtain = std::make_shared<TransactData>();
        curtain->IsOpen = false;
        ui->UpdatePanel<TransactPanel>(curtain);
    }
    // If two leaves overlap, the first to finish runs the newest continuation and the second finds
    // none.
    EventHideCallback = std::move(continuation);
    engine::Tweens(Rt()).NewSequence().AppendInterval(kLeaveDelay).AppendCallback([this, isShowInter] {
        OnAnimatedPanelHided(isShowInter);
    }).SetTarget(this);
}

void CustomLosePanel::OnAnimatedPanelHided(bool isShowInter) {
    if (!isShowInter) {
        OnInterstitialAdClosed();
        return;
    }
    Publisher::StaticInstances* instances = m_instances.Get();
    // No ads can be asked without the instances, so the leave goes straight on instead of
    // stalling.
    if (!instances) {
        OnInterstitialAdClosed();
        return;
    }
    m_interstitial.Ask(&Publisher::CallBackADS::Instance(*instances), LeaveInterstitialPlacement(), this,
                       [this] { OnInterstitialAdClosed(); });
}

void CustomLosePanel::OnInterstitialAdClosed() {
    // Also reached when no interstitial was asked; ending the wait here keeps one exit for each
    // path.
    m_interstitial.Cancel();
    InvokeHideCallback();
}

void CustomLosePanel::InvokeHideCallback() {
    // Moved out and cleared first, because the callback hides the panel and may itself lead to a
    // new leave, whose continuation must not be wiped afterwards.
    std::function<void()> callback = std::move(EventHideCallback);
    EventHideCallback = nullptr;
    if (callback) callback();
}

}  // namespace Korvo::ResultScreen::UI::Panels
