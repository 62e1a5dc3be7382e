/*
 * Pays out a level's coins, either as they are or multiplied after a rewarded video, and then
 * closes the result panel. A show passes through BeginShow, which rejects unusable data, and
 * SetUpOffer, which fills the texts and binds the buttons; a paying click ends in AddMoneyFromTag,
 * which saves the sum and leads to OnCoinsAnimEnded. The m_received flag spans these steps and
 * limits a show to one payment, even when a video finishes after the player has declined.
 * CustomMoneyProfitWidget closes through the transition curtain, while MoneyProfitWidget hides the
 * panels directly.
 */
#include "gamecore/results/widgets/MoneyProfitWidget.h"

#include "engine/core/Format.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/catalogue/AssetReferenceExtension.h"
#include "framework/catalogue/AssetsProvider.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/transition/TransactPanel.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/results/LevelMultipliersConfig.h"
#include "framework/utils/TransformTools.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "gamecore/results/ResultScreenData.h"
#include "gameconfig/GameConfig.h"
#include "gamecore/results/panels/ResultPanel.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "modules/signals/CoinsAwaiter.h"
#include "modules/ui/UI3DObject.h"
#include "modules/ui/panels/CoinsPanel.h"
#include "modules/utils/GameStrings.h"
#include "publisher/ads/ADNAME.h"
#include "publisher/ads/AdManager.h"
#include "publisher/ads/CallBackADS.h"
#include "publisher/analytics/TJ.h"

namespace Korvo::ResultScreen::UI::Widgets {

namespace {

using Korvo::Core::Platform::Analytics::AnalyticsParameters;
using Korvo::TransactScreen::UI::Panels::TransactData;
using Korvo::TransactScreen::UI::Panels::TransactPanel;
using ResultPanel = Panels::ResultPanel;
// The coin counter the widgets fly the coins into. The game's own counter, CustomCoinsPanel, comes with the
// game screens; until then the game's widget shows the library counter as well.
using CoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CoinsPanel;

constexpr const char* kSoftMoneyWarning = "SoftMoney must be filled! Or may be not need show MoneyProfitWidget";

void SetText(engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

// Forces the layout within the same call, so the row fits the text that was just set instead of
// waiting for a later layout pass.
void RebuildLayout(engine::LayoutGroup* group) {
    if (!group) return;
    if (auto* rect = group->Object().GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Without a user nothing is written, the game data included. The game data is optional and is
// saved after the user's new balance.
void SaveData(::Modules::Core::Modules::Scripts::Model::User::User* user,
              ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* gameData, double money) {
    if (!user) return;
    user->SetCoinsCount(user->CoinsCount() + money);
    user->Save();
    if (gameData) gameData->Save();
}

}  // namespace

void MoneyProfitData::Describe(engine::TypeBuilder<MoneyProfitData>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.MoneyProfitData").Base<Korvo::Core::UI::UIPanelData>();
    t.Field("Multiplier", &MoneyProfitData::Multiplier);
    t.Field("IsWin", &MoneyProfitData::IsWin);
    t.Field("SoftMoneyProfit", &MoneyProfitData::SoftMoneyProfit);
}

// ---- The shared parts ----

namespace detail {

// Puts the shared fields and injections on the concrete widget's own type; each widget's Describe
// names the type first and adds its own members after this call.
template <class T>
void MoneyProfitWidgetParts::DescribeParts(engine::TypeBuilder<T>& t) {
    t.template Base<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>();
    t.Field("m_moneyProfitLayoutGroup", &MoneyProfitWidgetParts::m_moneyProfitLayoutGroup);
    t.Field("m_moneyProfitText", &MoneyProfitWidgetParts::m_moneyProfitText);
    t.Field("m_NoThanksButton", &MoneyProfitWidgetParts::m_NoThanksButton);
    t.Field("m_multiplierRect", &MoneyProfitWidgetParts::m_multiplierRect);
    t.Field("m_multiplierYesButton", &MoneyProfitWidgetParts::m_multiplierYesButton);
    t.Field("m_multiplierYesTitleText", &MoneyProfitWidgetParts::m_multiplierYesTitleText);
    t.Field("m_multiplierProfitText", &MoneyProfitWidgetParts::m_multiplierProfitText);
    t.Field("m_noMultiplierRect", &MoneyProfitWidgetParts::m_noMultiplierRect);
    t.Field("m_isShortNoMultiplier", &MoneyProfitWidgetParts::m_isShortNoMultiplier);
    t.Field("m_noMultiplierContinue", &MoneyProfitWidgetParts::m_noMultiplierContinue);
    t.Field("m_noMultiplierContinueShort", &MoneyProfitWidgetParts::m_noMultiplierContinueShort);
    t.Field("m_isReplayButton", &MoneyProfitWidgetParts::m_isReplayButton);
    t.Field("m_noMultiplierReplay", &MoneyProfitWidgetParts::m_noMultiplierReplay);
    t.Field("m_noMultiplierReplayShort", &MoneyProfitWidgetParts::m_noMultiplierReplayShort);
    t.Field("m_placementPopupName", &MoneyProfitWidgetParts::m_placementPopupName);
    t.Inject(&MoneyProfitWidgetParts::ResultScreenData);
    t.Inject(&MoneyProfitWidgetParts::UiManager);
    t.Inject(&MoneyProfitWidgetParts::Analytics);
    t.Inject(&MoneyProfitWidgetParts::User);
    t.Inject(&MoneyProfitWidgetParts::Signals);
    t.Inject(&MoneyProfitWidgetParts::LevelResult);
}

engine::Button* MoneyProfitWidgetParts::MultiplierYesButton() const { return m_multiplierYesButton.Get(); }
engine::Button* MoneyProfitWidgetParts::MultiplierNoButton() const { return m_NoThanksButton.Get(); }
// The short flag picks one of two template buttons. RemoveListeners resolves the button through
// this same getter, so the flag must not change while a listener is bound, or the token would be
// offered to the other button.
engine::Button* MoneyProfitWidgetParts::NoMultiplierContinue() const {
    return m_isShortNoMultiplier ? m_noMultiplierContinueShort.Get() : m_noMultiplierContinue.Get();
}
engine::Button* MoneyProfitWidgetParts::NoMultiplierReplay() const {
    return m_isShortNoMultiplier ? m_noMultiplierReplayShort.Get() : m_noMultiplierReplay.Get();
}

// Replaces the listener held under the token, so setting up the offer on each show leaves one
// handler per button and a click runs its action once. A missing button leaves the token as it
// was.
void MoneyProfitWidgetParts::Listen(engine::Button* button, engine::ListenerToken& token, std::function<void()> action) {
    if (!button) return;
    if (token) button->OnClick().RemoveListener(token);
    token = button->OnClick().AddListener(std::move(action), this);
}

// The token is zeroed even when its button is gone, so that a later Listen does not try to remove
// a stale one.
void MoneyProfitWidgetParts::RemoveListeners() {
    auto drop = [](engine::Button* button, engine::ListenerToken& token) {
        if (button && token) button->OnClick().RemoveListener(token);
        token = 0;
    };
    drop(MultiplierYesButton(), m_yesListener);
    drop(MultiplierNoButton(), m_noListener);
    drop(NoMultiplierReplay(), m_replayListener);
    drop(NoMultiplierContinue(), m_continueListener);
}

// The show, accept and skip events share the placement name as their parameter, which lets them be
// matched up; the same name is passed on with the video request.
void MoneyProfitWidgetParts::SendOffer(const char* eventName) const {
    if (!Analytics) return;
    AnalyticsParameters parameters;
    parameters.Add("popup_name", m_placementPopupName);
    Analytics->CustomEvent(eventName, &parameters);
}

void MoneyProfitWidgetParts::SetObjectActive(engine::SceneObject* object, bool on) {
    if (object) object->SetActive(on);
}

void MoneyProfitWidgetParts::SetButtonActive(engine::Button* button, bool on) {
    if (button) button->Object().SetActive(on);
}

// Hides the decline button and brings it back after the delay. Killing the previous sequence
// matters on a quick second show, where the old timer would reveal the button too early. The
// callback holds a handle to the button and does not touch the widget.
void MoneyProfitWidgetParts::DelayNoThanks(float delay) {
    SetButtonActive(MultiplierNoButton(), false);
    m_nothanksSequence.Kill();
    engine::Handle<engine::Button> nothanks = m_NoThanksButton;
    m_nothanksSequence = engine::Tweens(Rt()).NewSequence();
    m_nothanksSequence.AppendInterval(delay).AppendCallback([nothanks] { SetButtonActive(nothanks.Get(), true); });
    m_nothanksSequence.SetTarget(this);
}

// Pays the plain profit, without a skip event and without a change to the try index, unlike the
// decline button.
void MoneyProfitWidgetParts::OnNoMultiplierContinueClicked() {
    if (m_received || !Data()) return;
    AddMoneyFromTag(Data()->SoftMoneyProfit, NoMultiplierContinue() ? &NoMultiplierContinue()->Object() : nullptr);
}

// Restarts the level without paying the profit.
void MoneyProfitWidgetParts::OnReplayClicked() {
    if (LevelResult) LevelResult->OnLevelRestart();
}

// Common start of both shows; a null result tells the caller to stop. The base show runs first
// because Data() is read after it, so a record without a multiplier or with a profit of 0 or less
// is shown and then hidden at once. In a result queue, such a hide after a show is what hands the
// turn on.
std::shared_ptr<MoneyProfitData> MoneyProfitWidgetParts::BeginShow(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(data), immediate);
    std::shared_ptr<MoneyProfitData> money = Data();
    if (!money || !money->HasMultiplier() || money->SoftMoneyProfit <= 0.0) {
        HideWidget(true);
        return nullptr;
    }
    // Opens payment for this show; the flag may still be set from the previous one.
    m_received = false;
    return money;
}

// Each branch also switches off the parts that belong to the other, because the same widget may
// have shown the opposite outcome before. The decline button is bound on a win and on a loss, but
// whether it is visible is left to the caller.
void MoneyProfitWidgetParts::SetUpOffer(const MoneyProfitData& money, const std::string& profit,
                                        const std::string& multiplied, bool yesOn) {
    SetText(m_moneyProfitText.Get(), profit);
    RebuildLayout(m_moneyProfitLayoutGroup.Get());
    if (money.IsWin) {
        SendOffer("offer_show_popup");
        SetObjectActive(m_noMultiplierRect.Get(), false);
        SetButtonActive(NoMultiplierReplay(), false);
        SetObjectActive(m_multiplierRect.Get(), true);
        SetButtonActive(MultiplierYesButton(), yesOn);
        SetText(m_multiplierYesTitleText.Get(), engine::Format("x{0}", money.Multiplier));
        Listen(MultiplierYesButton(), m_yesListener, [this] { OnMultiplierYesButtonClicked(); });
        // A tap on the video button in an earlier show may have left it disabled.
        if (engine::Button* yes = MultiplierYesButton()) yes->SetInteractable(true);
        Listen(MultiplierNoButton(), m_noListener, [this] { OnMultiplierNoButtonClicked(); });
        SetText(m_multiplierProfitText.Get(), multiplied);
        Listen(NoMultiplierContinue(), m_continueListener, [this] { OnNoMultiplierContinueClicked(); });
    } else {
        SetObjectActive(m_multiplierRect.Get(), false);
        SetButtonActive(NoMultiplierContinue(), false);
        SetObjectActive(m_noMultiplierRect.Get(), true);
        Listen(MultiplierNoButton(), m_noListener, [this] { OnMultiplierNoButtonClicked(); });
        engine::Button* replay = NoMultiplierReplay();
        SetButtonActive(replay, m_isReplayButton);
        if (m_isReplayButton) Listen(replay, m_replayListener, [this] { OnReplayClicked(); });
    }
}

// The one place where money is credited. If the coin counter is up, the coins fly from the given
// object and the end step waits for them; without a counter the end step runs straight away.
void MoneyProfitWidgetParts::AddMoneyFromTag(double money, engine::SceneObject* tag) {
    // Set before anything else, so the click handlers and a late video success refuse a second
    // payment while the coins are still in flight.
    m_received = true;
    const bool counter = UiManager && UiManager->IsShow<CoinsPanel>();
    if (counter && Signals) {
        // The flight can outlast the widget; the guard keeps its callback from calling into a
        // destroyed object.
        const engine::LifetimeGuard alive(this);
        Signals->Fire(::Modules::Core::Modules::Scripts::Signals::CoinsAwaiter(money, tag, [this, alive] {
            if (alive.Alive()) OnCoinsAnimEnded();
        }));
    }
    // Credited now and not at the end of the flight, so leaving the game during the animation does
    // not cost the player the coins.
    SaveData(User, PaidGameData(), money);
    if (money == 0.0 || !counter) {
        engine::log::Warning(kSoftMoneyWarning);
        OnCoinsAnimEnded();
    }
}

}  // namespace detail

// ---- CustomMoneyProfitWidget ----

void CustomMoneyProfitWidget::Describe(engine::TypeBuilder<CustomMoneyProfitWidget>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.CustomMoneyProfitWidget");
    DescribeParts(t);
    t.Field("m_multipleMoneyProfitFormat", &CustomMoneyProfitWidget::m_multipleMoneyProfitFormat);
    t.Field("m_ui3DObject", &CustomMoneyProfitWidget::m_ui3DObject);
    t.Field("m_smallGoldModelReference", &CustomMoneyProfitWidget::m_smallGoldModelReference);
    t.Field("m_noThanksText", &CustomMoneyProfitWidget::m_noThanksText);
    t.Field("m_noThanksFormat", &CustomMoneyProfitWidget::m_noThanksFormat);
    t.Inject(&CustomMoneyProfitWidget::GameDataModel);
    t.InjectOptional(&CustomMoneyProfitWidget::GameConfig);
    t.InjectOptional(&CustomMoneyProfitWidget::m_assetsProvider);
    t.Inject(&CustomMoneyProfitWidget::m_instances);
    t.Inject(&CustomMoneyProfitWidget::m_tj);
    t.Inject(&CustomMoneyProfitWidget::m_adManager);
    t.InjectOptional(&CustomMoneyProfitWidget::m_pendingLoads);
}

// Falls back to 1, which leaves a multiplied sum unchanged when there is no record.
int CustomMoneyProfitWidget::Multiplier() const { return Data() ? Data()->Multiplier : 1; }

void CustomMoneyProfitWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    const std::shared_ptr<MoneyProfitData> money = BeginShow(std::move(data), immediate);
    if (!money) return;
    // The counter has to be up before a button can pay, since AddMoneyFromTag flies the coins only
    // while it is shown.
    if (UiManager && !UiManager->IsShow<CoinsPanel>()) UiManager->ShowPanel<CoinsPanel>();
    // Reached only by an accepted show, so a rejected record leaves the first-enter flag alone.
    // The flag is saved at once and later shows skip this block.
    if (ClearsFirstEnter() && GameDataModel && GameDataModel->Data() && GameDataModel->Data()->IsFirstEnter) {
        GameDataModel->Data()->IsFirstEnter = false;
        GameDataModel->Save();
    }
    LoadGoldModel();
    // The amount is rounded to whole coins first and then placed in the outer format as text: a
    // profit of 50 with multiplier 3 passes "150" to the multiplied format.
    SetUpOffer(*money, engine::Format("{0:0}", money->SoftMoneyProfit),
               engine::Format(m_multipleMoneyProfitFormat, engine::Format("{0:0}", money->SoftMoneyProfit * money->Multiplier)),
               IsVideoButtonOn());
    SetText(m_noThanksText.Get(), engine::Format(m_noThanksFormat, engine::Format("{0:0}", money->SoftMoneyProfit)));
    // The game config is an optional injection; without one, a default-built config supplies the
    // delay.
    static const ::Configs::GameConfig kNewAsset;
    DelayNoThanks((GameConfig ? GameConfig : &kNewAsset)->DelayShowButtonNoThanks());
}

// Asked once per show, when SetUpOffer decides whether the video button is visible; without an ad
// manager the button stays off.
bool CustomMoneyProfitWidget::IsVideoButtonOn() const {
    return m_adManager && m_adManager->IsAdReady(ZORIDE::ADNAME::double_mfzs);
}

void CustomMoneyProfitWidget::ReportFinishLevel() {
    if (m_tj) m_tj->FinishLevel();
}

void CustomMoneyProfitWidget::HideResultPanel() {
    if (UiManager && UiManager->IsShow<ResultPanel>()) UiManager->HidePanel<ResultPanel>();
}

// The model is decoration: if the holder, the provider, the pending loads or the key is absent,
// the show goes on without it. The load finishes later, so the callback checks that the holder
// still exists and that a model arrived.
void CustomMoneyProfitWidget::LoadGoldModel() {
    if (!m_ui3DObject.Get() || !m_assetsProvider || !m_pendingLoads || m_smallGoldModelReference.Key().empty()) return;
    engine::Handle<UI3DObject> holder = m_ui3DObject;
    DevTools::Common::AssetReferenceExtension::LoadAssetReferenceAsync(
        m_assetsProvider->Catalogue(), *m_pendingLoads, m_smallGoldModelReference, [holder](engine::TemplateAsset* model) {
            if (UI3DObject* h = holder.Get(); h && model) h->Setup(model);
        });
}

void CustomMoneyProfitWidget::StopShow() {
    if (UI3DObject* holder = m_ui3DObject.Get()) holder->ClearModel();
    m_nothanksSequence.Kill();
    m_destroyAllTargetSequence.Kill();
    m_loadBigGoldModelReference.Kill();
}

// BeginShow also gets here through the virtual call when it rejects a record, so the cleanup has
// to work before a show has set anything up. It runs ahead of the base hide, so the decline
// button's timer cannot fire during the hide animation.
void CustomMoneyProfitWidget::HideWidget(bool immediate) {
    StopShow();
    UiAnimatedWidget::HideWidget(immediate);
}

// Ties the counter's life to this widget's object: whatever disables the object also takes the
// counter away.
void CustomMoneyProfitWidget::OnDisable() {
    if (UiManager && UiManager->IsShow<CoinsPanel>()) UiManager->HidePanel<CoinsPanel>();
}

// Turning the button off blocks a second tap while a video is pending. It comes back on when the
// video closes or fails; after a payment a further tap is still refused by m_received.
void CustomMoneyProfitWidget::OnMultiplierYesButtonClicked() {
    engine::Button* yes = MultiplierYesButton();
    if (m_received || (yes && !yes->Interactable())) return;
    if (yes) yes->SetInteractable(false);
    SendOffer("offer_accept_popup");
    // The reopening step holds only a handle to the button, so it does not depend on the widget.
    engine::Handle<engine::Button> yesHandle = m_multiplierYesButton;
    auto reopen = [yesHandle] {
        if (engine::Button* b = yesHandle.Get()) b->SetInteractable(true);
    };
    Publisher::StaticInstances* instances = m_instances.Get();
    if (!instances) {
        reopen();
        return;
    }
    Publisher::CallBackADS::Instance(*instances).TryShowRewardedVideo(
        [this, reopen] {
            CloseRewardedVideo();
            reopen();
        },
        [this] {
            // "No thanks" may have paid while the video played: its success then pays nothing more.
            if (m_received) return;
            // Reported behind the m_received test, as in the decline handler, so accepting and
            // declining cannot both report the same show.
            ReportFinishLevel();
            CompleteRewardedVideo();
            if (ResultScreenData && ResultScreenData->Data()) ResultScreenData->Data()->ProfitMultiplierTryIndex = 0;
            const double profit = Data() ? Data()->SoftMoneyProfit : 0.0;
            // The sum is worked out when the reward arrives: a profit of 50 with multiplier 3 pays
            // 150, flown from the video button.
            AddMoneyFromTag(profit * Multiplier(), MultiplierYesButton() ? &MultiplierYesButton()->Object() : nullptr);
            // A decline button still waiting for its delay would otherwise appear after the
            // payment.
            m_nothanksSequence.Kill();
            m_nothanksSequence = {};
        },
        [this, reopen](const std::string&) {
            ErrorRewardedVideo();
            reopen();
        },
        m_placementPopupName, this);
}

void CustomMoneyProfitWidget::OnMultiplierNoButtonClicked() {
    if (m_received) return;
    SendOffer("offer_skip_popup");
    // Counts refusals since the last accepted video: starting from 0, two refusals and then a
    // watched video give 1, 2 and 0.
    if (ResultScreenData && ResultScreenData->Data()) ResultScreenData->Data()->ProfitMultiplierTryIndex += 1;
    AddMoneyFromTag(Data() ? Data()->SoftMoneyProfit : 0.0, MultiplierNoButton() ? &MultiplierNoButton()->Object() : nullptr);
    ReportFinishLevel();
}

// The completion is stored first because both ways out, with and without a curtain, run it through
// OnCloseAnimationFinished.
void CustomMoneyProfitWidget::OnCoinsAnimEnded() {
    EventTransactPanelComplete = [this] { HideResultPanel(); };
    TransactPanel* curtain = UiManager ? UiManager->TryGetPanel<TransactPanel>() : nullptr;
    if (!curtain) {
        // Without a curtain there is no close to wait for: the result panel goes at once.
        engine::log::Warning("CustomMoneyProfitWidget: no transition curtain is shown; the result panel hides at once.");
        OnCloseAnimationFinished();
        return;
    }
    // Drops a subscription left from an earlier run, so one close does not complete twice. The new
    // one is made before the curtain is told to close, so a close that finishes at once is still
    // heard.
    m_curtainSubscription.Dispose();
    m_curtainSubscription = curtain->EventCloseAnimationFinished().Subscribe(
        this, [this](TransactPanel* const&) { OnCloseAnimationFinished(); });
    auto closed = std::make_shared<TransactData>();
    closed->IsOpen = false;
    UiManager->UpdatePanel<TransactPanel>(closed);
}

// The subscription ends here, so later closes of the curtain do not hide the result panel again.
// The action is moved out and the member emptied before the call, because hiding the panel can
// lead back into this widget.
void CustomMoneyProfitWidget::OnCloseAnimationFinished() {
    m_curtainSubscription.Dispose();
    std::function<void()> complete = std::move(EventTransactPanelComplete);
    EventTransactPanelComplete = nullptr;
    if (complete) complete();
}

// ---- MoneyProfitWidget ----

void MoneyProfitWidget::Describe(engine::TypeBuilder<MoneyProfitWidget>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.MoneyProfitWidget");
    DescribeParts(t);
    t.Field("m_coinsPanelAnchorPosition", &MoneyProfitWidget::m_coinsPanelAnchorPosition);
    t.Inject(&MoneyProfitWidget::LevelMultipliersConfig);
    t.Inject(&MoneyProfitWidget::GameCoreConfig);
    t.Inject(&MoneyProfitWidget::Ads);
}

void MoneyProfitWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    const std::shared_ptr<MoneyProfitData> money = BeginShow(std::move(data), immediate);
    if (!money) return;
    if (UiManager) {
        auto counter = std::make_shared<CoinsPanel::CoinsPanelData>();
        counter->AnchorPosition = engine::Vec2(m_coinsPanelAnchorPosition.x, m_coinsPanelAnchorPosition.y);
        // Called even when the counter is already up, so that this widget's anchor position
        // reaches it.
        UiManager->ShowPanel<CoinsPanel>(counter);
    }
    using ::Modules::Core::Modules::Scripts::Utils::GameStrings;
    SetUpOffer(*money, GameStrings::GetMoneyShortVariant(money->SoftMoneyProfit, "0"),
               GameStrings::GetMoneyShortVariant(money->SoftMoneyProfit * money->Multiplier, "0"), true);
    // The library's no-thanks button waits only on a won level.
    if (money->IsWin) DelayNoThanks(kNoThanksDelay);
    else SetButtonActive(MultiplierNoButton(), true);
}

// Stops the decline button's timer, which would otherwise switch the button on after the hide.
void MoneyProfitWidget::HideWidget(bool immediate) {
    UiAnimatedWidget::HideWidget(immediate);
    m_nothanksSequence.Kill();
}

// The button stays enabled while the video runs, so a second request is possible; the test of
// m_received on success is what keeps the payment single.
void MoneyProfitWidget::OnMultiplierYesButtonClicked() {
    if (m_received) return;
    SendOffer("offer_accept_popup");
    if (!Ads) return;
    const engine::LifetimeGuard alive(this);
    Ads->TryShowRewardedVideo(nullptr, [this, alive] {
        // The guard is tested first, since m_received belongs to the widget and must not be read
        // once the widget is gone.
        if (!alive.Alive() || m_received) return;
        if (ResultScreenData && ResultScreenData->Data()) ResultScreenData->Data()->ProfitMultiplierTryIndex = 0;
        const std::shared_ptr<MoneyProfitData> money = Data();
        AddMoneyFromTag(money ? money->SoftMoneyProfit * money->Multiplier : 0.0,
                        MultiplierYesButton() ? &MultiplierYesButton()->Object() : nullptr);
        m_nothanksSequence.Kill();
    }, nullptr, m_placementPopupName);
}

void MoneyProfitWidget::OnMultiplierNoButtonClicked() {
    if (m_received) return;
    SendOffer("offer_skip_popup");
    if (ResultScreenData && ResultScreenData->Data()) ResultScreenData->Data()->ProfitMultiplierTryIndex += 1;
    AddMoneyFromTag(Data() ? Data()->SoftMoneyProfit : 0.0, MultiplierNoButton() ? &MultiplierNoButton()->Object() : nullptr);
}

// Closes the panels without a curtain. Each is checked first, because AddMoneyFromTag also calls
// this when no counter was up.
void MoneyProfitWidget::OnCoinsAnimEnded() {
    if (!UiManager) return;
    if (UiManager->IsShow<ResultPanel>()) UiManager->HidePanel<ResultPanel>();
    if (UiManager->IsShow<CoinsPanel>()) UiManager->HidePanel<CoinsPanel>();
}

}  // namespace Korvo::ResultScreen::UI::Widgets
