/*
 * Offers a revive for a rewarded video while a countdown runs, and ends in a level restart or a
 * return to the menu. ShowPanel reports the offer and starts the timer; its end and the decline
 * button both arrive at OnReturnToMenu, while the revive buttons go through OnRestartLevel. Either
 * exit asks for the panel to be hidden before it tells the outside. TemplateButtons keeps each
 * click listener with its token, so that a panel can remove exactly what it added.
 */
#include "gamecore/results/panels/LosePanel.h"

#include "engine/core/HandleField.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/IAnalytics.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "gamecore/results/widgets/TimerWidget.h"

namespace Korvo::ResultScreen::UI::Panels {

using Korvo::Core::Platform::Analytics::AnalyticsParameters;

void LosePanelData::Describe(engine::TypeBuilder<LosePanelData>& t) {
    t.Name("Korvo.ResultScreen.UI.Panels.LosePanelData").Base<Korvo::Core::UI::UIPanelData>();
}

void RestartPanelData::Describe(engine::TypeBuilder<RestartPanelData>& t) {
    t.Name("Korvo.ResultScreen.UI.Panels.RestartPanelData").Base<LosePanelData>();
}

void TemplateButtons::Bind(engine::Button* button, const engine::TrackedObject* owner, std::function<void()> action) {
    // A template may lack a button; nothing is stored for it, so Unbind has no special case.
    if (!button) return;
    m_bound.emplace_back(engine::Handle<engine::Button>(button), button->OnClick().AddListener(std::move(action), owner));
}

void TemplateButtons::Unbind() {
    // A button destroyed since Bind has no listener left to remove. Clearing the list afterwards
    // makes a repeated Unbind harmless.
    for (auto& [button, token] : m_bound)
        if (engine::Button* b = button.Get()) b->OnClick().RemoveListener(token);
    m_bound.clear();
}

void LosePanel::Describe(engine::TypeBuilder<LosePanel>& t) {
    t.Name("Korvo.ResultScreen.UI.Panels.LosePanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_isReviveButtonSmall", &LosePanel::m_isReviveButtonSmall);
    t.Field("m_reviveSmallButton", &LosePanel::m_reviveSmallButton);
    t.Field("m_reviveDefaultButton", &LosePanel::m_reviveDefaultButton);
    t.Field("m_timerWidget", &LosePanel::m_timerWidget);
    t.Field("m_declineButton", &LosePanel::m_declineButton);
    t.Inject(&LosePanel::Ads);
    t.Inject(&LosePanel::Analytics);
    t.Inject(&LosePanel::GameCoreConfig);
    t.Inject(&LosePanel::LevelResult);
}

void RestartPanel::Describe(engine::TypeBuilder<RestartPanel>& t) {
    t.Name("Korvo.ResultScreen.UI.Panels.RestartPanel").Base<LosePanel>();
}

void LosePanel::Initialize(Korvo::Core::UI::UIPanelDataPtr data) {
    UiPanel::Initialize(std::move(data));
    if (engine::Button* small = m_reviveSmallButton.Get()) small->Object().SetActive(m_isReviveButtonSmall);
    if (engine::Button* large = m_reviveDefaultButton.Get()) large->Object().SetActive(!m_isReviveButtonSmall);
    // Clears the bindings of an earlier Initialize, which would otherwise make one click act
    // twice.
    m_templateButtons.Unbind();
    m_templateButtons.Bind(m_reviveSmallButton.Get(), this, [this] { OnRestartLevel(); });
    m_templateButtons.Bind(m_reviveDefaultButton.Get(), this, [this] { OnRestartLevel(); });
    m_templateButtons.Bind(m_declineButton.Get(), this, [this] { OnReturnToMenu(); });
}

void LosePanel::DeInitialize() {
    m_templateButtons.Unbind();
    UiPanel::DeInitialize();
}

void LosePanel::Tick() { UiPanel::Tick(); }

// Gives the show, accept and skip events the same popup name, so they can be matched; without
// analytics it does nothing.
void LosePanel::SendOffer(const char* eventName) {
    if (!Analytics) return;
    AnalyticsParameters parameters;
    parameters.Add("popup_name", std::string(kLevelRevivePopup));
    Analytics->CustomEvent(eventName, &parameters);
}

void LosePanel::ShowPanel(bool showInstance) {
    UiPanel::ShowPanel(showInstance);
    SendOffer("offer_show_popup");
    // Without a timer widget there is no countdown, and the panel waits for a button.
    if (Widgets::TimerWidget* timer = m_timerWidget.Get()) {
        auto data = std::make_shared<Widgets::TimerWidgetData>();
        // Without a config the countdown lasts 5 seconds.
        data->Seconds = GameCoreConfig ? GameCoreConfig->RetryTimerSeconds() : 5.0f;
        // The widget shares this record and could call back after the panel is gone; the guard
        // turns such a late finish into nothing.
        const engine::LifetimeGuard alive(this);
        data->EventTimerFinished = [this, alive](Widgets::TimerWidget& widget) {
            if (alive.Alive()) OnTimerFinished(widget);
        };
        timer->ShowWidget(data, false);
    }
}

void LosePanel::HidePanel(bool hideInstance) {
    UiPanel::HidePanel(hideInstance);
    if (Widgets::TimerWidget* timer = m_timerWidget.Get()) timer->HideWidget(false);
}

void LosePanel::OnRestartLevel() {
    // A subclass that asks for no video restarts directly and reports no accepted offer.
    if (!RestartNeedRv()) {
        RestartLevel();
        return;
    }
    // Sent at the click, before the video's outcome is known, so it counts accepted offers, not
    // watched videos.
    SendOffer("offer_accept_popup");
    if (!Ads) return;
    const engine::LifetimeGuard alive(this);
    // Just one outcome has a handler, the one that restarts; after others the panel stays as it
    // is.
    Ads->TryShowRewardedVideo(nullptr, [this, alive] {
        if (alive.Alive()) RestartLevel();
    }, nullptr, kLevelRevivePopup);
}

void LosePanel::RestartLevel() {
    InvokeHidePanel();
    if (LevelResult) LevelResult->OnLevelRestart();
}

void LosePanel::OnTimerFinished(Widgets::TimerWidget&) { OnReturnToMenu(); }

void LosePanel::OnReturnToMenu() {
    // The end of the timer arrives here too, so it is reported as a skip just like a decline.
    if (RestartNeedRv()) SendOffer("offer_skip_popup");
    InvokeHidePanel();
    // With no record or no callback in it, the return ends with the hide.
    if (Data() && Data()->EventReturnToMenu) {
        // The record may go with the panel: call a copy.
        const std::function<void()> eventReturnToMenu = Data()->EventReturnToMenu;
        eventReturnToMenu();
    }
}

}  // namespace Korvo::ResultScreen::UI::Panels
