/*
 * Runs the rewarded-video offer from show to payout or refusal. The watch button asks the ads
 * service for a video, whose success callback leads to AddMoneyFromTag; the refusal button goes
 * straight to HideSelf. Two flags hold the order together: m_received lets the reward be granted
 * once and keeps late ad callbacks from reopening the buttons, and m_hiding lets the popup ask for
 * its own hide once. Ad and coin callbacks can outlive the popup, so they check a lifetime guard
 * before touching it.
 */
#include "screens/panels/OfferWatchAdPanel.h"

#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/ui/UIManager.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "modules/signals/CoinsAwaiter.h"
#include "publisher/ads/AdManager.h"
#include "publisher/PublisherServices.h"
#include "publisher/overlays/YuansHTPanel.h"
#include "publisher/singletons/StaticInstance.h"
#include "screens/panels/CustomCoinsPanel.h"

namespace ProjectAssets::Scripts::UI::Panels {

namespace {
using CustomCoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel;

// Scale 0 makes a button invisible while its object stays active and its listener stays attached.
void SetScale(engine::Button* button, float scale) {
    if (button) button->GetTransform().SetLocalScale(engine::Vec3(scale));
}
}  // namespace

void OfferWatchAdPanel::Describe(engine::TypeBuilder<OfferWatchAdPanel>& t) {
    t.Name("ProjectAssets.Scripts.UI.Panels.OfferWatchAdPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_showAdButton", &OfferWatchAdPanel::m_showAdButton);
    t.Field("m_noThanksButton", &OfferWatchAdPanel::m_noThanksButton);
    t.Field("m_softMoneyProfit", &OfferWatchAdPanel::m_softMoneyProfit);
    t.Field("m_RvForMoneyPlacement", &OfferWatchAdPanel::m_RvForMoneyPlacement);
    t.Inject(&OfferWatchAdPanel::m_user);
    t.Inject(&OfferWatchAdPanel::m_gameDataModel);
    t.Inject(&OfferWatchAdPanel::m_analytics);
    t.InjectId(&OfferWatchAdPanel::m_ads, Publisher::kCallBackAdsId);
    t.Inject(&OfferWatchAdPanel::m_instances);
    t.Inject(&OfferWatchAdPanel::m_adManager);
}

void OfferWatchAdPanel::ShowPanel(bool showInstant) {
    UIPanel::ShowPanel(showInstant);
    if (engine::Button* watch = m_showAdButton.Get()) {
        watch->SetInteractable(true);
        if (!m_showAdListener) m_showAdListener = watch->OnClick().AddListener([this] { OnShowAdButtonClick(); }, this);
        // Readiness is read once, at the show; without an ad manager the button counts as not
        // ready.
        const bool ready = m_adManager && m_adManager->IsAdReady(m_adManager->GetAdName(m_RvForMoneyPlacement));
        SetScale(watch, ready ? 1.0f : 0.0f);
    }
    SendOffer("offer_show_popup");
    if (engine::Button* refuse = m_noThanksButton.Get()) {
        refuse->SetInteractable(true);
        if (!m_noThanksListener)
            m_noThanksListener = refuse->OnClick().AddListener([this] { OnNoThanksButtonClick(); }, this);
        refuse->Object().SetActive(false);
        // The callback runs two seconds later, so it holds a handle and looks the button up again;
        // a button that is gone by then is skipped. Killing the previous sequence restarts the
        // wait when the popup is shown again.
        engine::Handle<engine::Button> later = m_noThanksButton;
        m_noThanksDelay.Kill();
        m_noThanksDelay = engine::Tweens(Rt()).NewSequence();
        m_noThanksDelay.AppendInterval(kNoThanksDelay).AppendCallback([later] {
            if (engine::Button* b = later.Get()) b->Object().SetActive(true);
        });
        m_noThanksDelay.SetTarget(this);
    }
    SetNativeFrame(true);
}

void OfferWatchAdPanel::HidePanel(bool hideInstant) {
    UIPanel::HidePanel(hideInstant);
    if (engine::Button* watch = m_showAdButton.Get()) watch->OnClick().RemoveListener(m_showAdListener);
    if (engine::Button* refuse = m_noThanksButton.Get()) refuse->OnClick().RemoveListener(m_noThanksListener);
    m_showAdListener = m_noThanksListener = 0;
    // Stops a pending wait from switching the refusal button on in a popup that is already hidden.
    m_noThanksDelay.Kill();
    SetNativeFrame(false);
}

void OfferWatchAdPanel::OnShowAdButtonClick() {
    if (m_received) return;
    SetButtonsInteractable(false);
    SendOffer("offer_accept_popup");
    if (!m_ads) {
        engine::log::Error("OfferWatchAdPanel: no ads are bound; no video.");
        // No callback will come without an ads service, so the buttons are turned back on here.
        SetButtonsInteractable(true);
        return;
    }
    // The answer may come after the popup went; and a close or an error after the reward leaves the buttons off:
    // this show has paid.
    const engine::LifetimeGuard alive(this);
    // Shared by the close and error callbacks. The guard is tested first because m_received may
    // only be read while the panel exists.
    auto reopen = [this, alive] {
        if (alive.Alive() && !m_received) SetButtonsInteractable(true);
    };
    // The order of close and reward does not matter. Closed first, the buttons come on and the
    // reward turns them off again; rewarded first, the close finds m_received set and does
    // nothing.
    m_ads->TryShowRewardedVideo(
        reopen,
        [this, alive] {
            if (!alive.Alive() || m_received) return;
            AddMoneyFromTag(m_softMoneyProfit, m_showAdButton.Get() ? &m_showAdButton->Object() : nullptr);
            ReleaseCrossPromotionHide();
        },
        [reopen](const std::string&) { reopen(); }, m_RvForMoneyPlacement);
}

// The buttons go off before the hide starts, so a second tap sends no second skip event and
// releases no second hide of the frame.
void OfferWatchAdPanel::OnNoThanksButtonClick() {
    engine::Button* refuse = m_noThanksButton.Get();
    if (!refuse || !refuse->Interactable()) return;
    SendOffer("offer_skip_popup");
    SetButtonsInteractable(false);
    HideSelf();
    ReleaseCrossPromotionHide();
}

// The flag is set first and not cleared in this class, so one panel instance pays once. The gain
// is announced before AddCoins so that the counter knows of it when the count rises.
void OfferWatchAdPanel::AddMoneyFromTag(double money, engine::SceneObject* coinsTag) {
    if (m_received) return;
    m_received = true;
    SetButtonsInteractable(false);
    Korvo::Core::UI::UIManager* ui = GetUIManager();
    const bool counter = ui && ui->IsShow<CustomCoinsPanel>();
    if (counter && m_signalBus) {
        const engine::LifetimeGuard alive(this);
        m_signalBus->Fire(::Modules::Core::Modules::Scripts::Signals::CoinsAwaiter(money, coinsTag, [this, alive] {
            if (alive.Alive()) HideSelf();
        }));
    }
    if (m_user) m_user->AddCoins(money);
    if (m_gameDataModel) m_gameDataModel->Save();
    // With 500 coins and the counter up, this is skipped and the popup waits for the
    // announcement's callback. Without a counter the 500 are already added and saved, and the
    // popup leaves now.
    if (money == 0.0 || !counter) {
        engine::log::Warning(kSoftMoneyWarning);
        HideSelf();
    }
}

// The refusal, the coin callback and the immediate exit can all lead here; m_hiding lets the first
// one through and drops the rest.
void OfferWatchAdPanel::HideSelf() {
    // Without a panel manager the game is being torn down: there is nothing left to hide from.
    if (m_hiding || !GetUIManager()) return;
    m_hiding = true;
    InvokeHidePanel(nullptr, false);
}

void OfferWatchAdPanel::SetButtonsInteractable(bool on) {
    if (engine::Button* watch = m_showAdButton.Get()) watch->SetInteractable(on);
    if (engine::Button* refuse = m_noThanksButton.Get()) refuse->SetInteractable(on);
}

// The placement name goes along as popup_name, so show, accept and skip events of one offer carry
// the same value.
void OfferWatchAdPanel::SendOffer(const char* eventName) const {
    if (!m_analytics) return;
    Korvo::Core::Platform::Analytics::AnalyticsParameters parameters;
    parameters.Add("popup_name", m_RvForMoneyPlacement);
    m_analytics->CustomEvent(eventName, &parameters);
}

// Called after a refusal and after a paid video, but not when a video closes without a reward,
// since the offer then stays open.
void OfferWatchAdPanel::ReleaseCrossPromotionHide() const {
    if (Publisher::StaticInstances* instances = m_instances.Get())
        if (ZORIDE::YuansHTPanel* overlay = ZORIDE::YuansHTPanel::Instance(*instances)) overlay->SetHTState(true);
}

// A separate switch from the cross-promotion state above: ShowPanel turns it on and HidePanel off,
// whatever the player chose.
void OfferWatchAdPanel::SetNativeFrame(bool on) const {
    if (Publisher::StaticInstances* instances = m_instances.Get())
        if (ZORIDE::YuansHTPanel* overlay = ZORIDE::YuansHTPanel::Instance(*instances)) overlay->SetYuans(on);
}

}  // namespace ProjectAssets::Scripts::UI::Panels
