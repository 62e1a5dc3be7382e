/*
 * Drives the main game's HUD through one sub-level after another. m_stage is the shared state:
 * created, then choosing (ShowWeaponsWidget), posing (OnWeaponSelected), running
 * (OnStartButtonClick) and won (ShowContinueButton). The weapon and start handlers act in their
 * own stage and ignore late or repeated clicks. Choices go out through the panel's events and the
 * push through the signal bus, while the game flow calls the public show and hide methods.
 * Listener tokens of 0 mean "not hooked", which lets the same panel object be used again for the
 * next sub-level.
 */
#include "screens/game/GamePanel.h"

#include <algorithm>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/signals/PanelSignals.h"
#include "gameconfig/GameSignals.h"
#include "gamecore/results/widgets/AccuracyWidget.h"
#include "levels/cameras/CamerasManager.h"
#include "levels/cameras/silhouettes/SilhouetteCamerasManager.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "publisher/ads/AdManager.h"
#include "publisher/analytics/TJ.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/host/CallActivity.h"
#include "publisher/overlays/YuansHTPanel.h"
#include "publisher/singletons/StaticInstance.h"
#include "screens/panels/CustomCoinsPanel.h"
#include "screens/panels/OfferWatchAdPanel.h"
#include "screens/pose/DummyView.h"
#include "screens/shop/button/ShopButtonWidget.h"
#include "screens/weapons/WeaponsWidget.h"
#include "screens/widgets/ButtonWidget.h"
#include "screens/widgets/SilhouetteWidget.h"
#include "screens/zones/SublevelsWidget.h"

namespace UI::Panels {

namespace {
using CustomCoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel;
using OfferWatchAdPanel = ProjectAssets::Scripts::UI::Panels::OfferWatchAdPanel;
using HidePanelSignal = Korvo::Modules::Core::Ui::Scripts::Signals::HidePanelSignal;

// A widget that never showed is hidden already (its template starts it faded out); hiding it again would drive
// an animator whose graph may not have loaded yet in the panel's first frame.
void HideAtOnce(Korvo::Core::Ui::Widgets::UiAnimatedWidget<void>* widget) {
    if (widget && widget->IsShowed().Value()) widget->HideWidget(true);
}

// Leaves the button hidden and its object inactive, whether or not it ever showed. Showing it
// again therefore takes SetActive(true) before ShowWidget, as EnableContinueButton does.
void HideOff(ButtonWidget* button) {
    if (!button) return;
    HideAtOnce(button);
    button->SetActive(false);
}
}  // namespace

void GamePanel::Describe(engine::TypeBuilder<GamePanel>& t) {
    t.Name("UI.Panels.GamePanel").Base<ProjectAssets::Scripts::UI::Panels::AbstractGamePanel>();
    t.Field("m_dummyView", &GamePanel::m_dummyView);
    t.Field("m_startButton", &GamePanel::m_startButton);
    t.Field("m_weaponsWidget", &GamePanel::m_weaponsWidget);
    t.Field("m_continueButtonWidget", &GamePanel::m_continueButtonWidget);
    t.Field("m_shopButtonWidget", &GamePanel::m_shopButtonWidget);
    t.Field("m_exitButton", &GamePanel::m_exitButton);
    t.Field("m_accuracyWidget", &GamePanel::m_accuracyWidget);
    t.Field("m_damagingObjectsSilhouetteWidget", &GamePanel::m_damagingObjectsSilhouetteWidget);
    t.Field("m_enemySilhouetteWidgets", &GamePanel::m_enemySilhouetteWidgets);
    t.Field("m_confettiParticleSystem", &GamePanel::m_confettiParticleSystem);
    t.Field("m_settings", &GamePanel::m_settings);
    t.Field("m_guide", &GamePanel::m_guide);
    // These may stay null, so the methods below test them before use and skip the part that needs
    // them.
    t.InjectOptional(&GamePanel::m_gameDataModel);
    t.InjectOptional(&GamePanel::m_user);
    t.InjectOptional(&GamePanel::m_camerasManager);
    t.InjectOptional(&GamePanel::m_instances);
    t.InjectOptional(&GamePanel::m_tj);
    t.InjectOptional(&GamePanel::m_activity);
    t.InjectOptional(&GamePanel::m_adManager);
}

void GamePanel::Initialize(Korvo::Core::UI::UIPanelDataPtr data) {
    AbstractGamePanel::Initialize(std::move(data));
    m_stage = Stage::created;
    HideOff(m_startButton.Get());
    HideOff(m_continueButtonWidget.Get());
    HideAtOnce(m_shopButtonWidget.Get());
    HideAtOnce(m_wardrobeWidget.Get());
    HideAtOnce(m_accuracyWidget.Get());
    Korvo::Core::UI::UIManager* ui = GetUIManager();
    // The coins belong to the choosing stage; ShowWeaponsWidget brings this panel back.
    if (ui && ui->IsShow<CustomCoinsPanel>()) ui->HidePanel<CustomCoinsPanel>();
    if (ButtonWidget* start = m_startButton.Get()) m_startListener = start->AddListener([this] { OnStartButtonClick(); });
    // Hooked here and, when the token is 0, again in ShowWeaponsWidget. Because this call sets the
    // token, the first choosing stage does not add a second listener.
    if (ButtonWidget* exit = m_exitButton.Get()) m_exitListener = exit->AddListener([this] { OnExitButtonClick(); });
    m_weaponButtonsInteractable = true;
}

void GamePanel::Start() {
    // The settings button comes on from the first frame; opening the settings is its own component's job.
    engine::Button* settings = m_settings.Get();
    if (!settings) return;
    settings->Object().SetActive(true);
    // The click also reaches the settings' own component; this listener just takes the
    // cross-promotion overlay away.
    if (!m_settingsListener)
        m_settingsListener = settings->OnClick().AddListener([this] { HideCrossPromotion(); }, this);
}

// Removes the start listener that Initialize added. The exit listener is not handled here because
// HidePanel, a weapon choice or an exit click removes it.
void GamePanel::DeInitialize() {
    if (ButtonWidget* start = m_startButton.Get()) start->RemoveListener(m_startListener);
    m_startListener = 0;
    SetDummyView(false);
    AbstractGamePanel::DeInitialize();
}

void GamePanel::ShowPanel(bool showInstant) {
    AbstractGamePanel::ShowPanel(showInstant);
    if (m_signalBus) {
        // Each token holds one subscription, so a HidePanel must come between two calls of
        // ShowPanel; otherwise the first token is overwritten and can no longer be unsubscribed.
        m_nearWallToken = m_signalBus->Subscribe<bool>(this, Levels::Signals::kOnNearWall,
                                                       [this](const bool& near) { OnNearWall(near); });
        m_hidePanelToken = m_signalBus->Subscribe<HidePanelSignal>(this, [this](const HidePanelSignal& s) {
            // An offer panel that hid itself is also unloaded.
            if (dynamic_cast<OfferWatchAdPanel*>(s.Panel()))
                if (Korvo::Core::UI::UIManager* ui = GetUIManager()) ui->HidePanel<OfferWatchAdPanel>();
        });
    }
    // Real time: slow motion does not stretch it; bound to this panel, so it does nothing once the panel went.
    engine::Tweens(Rt())
        .NewSequence()
        .AppendInterval(kRealTimeDelay)
        .AppendCallback([this] {
            // Does the same copy as SetSubLevelCounter, but reads the row when the delay ends, so
            // it takes the number the row holds by then.
            if (!m_tj) return;
            if (auto* row = SublevelsWidget()) m_tj->Get().levelPt = row->GetCurrentNum();
        })
        .SetUnscaled()
        .SetTarget(this);
}

void GamePanel::HidePanel(bool hideInstant) {
    AbstractGamePanel::HidePanel(hideInstant);
    SetDummyView(false);
    if (m_signalBus) {
        m_signalBus->Unsubscribe(m_nearWallToken);
        m_signalBus->Unsubscribe(m_hidePanelToken);
    }
    // Cleared so that a second HidePanel passes empty tokens and not ones already used.
    m_nearWallToken = {};
    m_hidePanelToken = {};
    RemoveExitListener();
    for (const auto& h : m_enemySilhouetteWidgets)
        if (UI::Widgets::SilhouetteWidget* widget = h.Get()) {
            widget->HideWidget(true);
            widget->Object().SetActive(false);
        }
    // Writes the row's number once more on the way out, so the counter holds the sub-level at
    // which the panel was left.
    SetSubLevelCounter();
}

void GamePanel::ShowWeaponsWidget() {
    // Set before the widget shows, because OnWeaponSelected drops a choice made in any other
    // stage.
    m_stage = Stage::choosing;
    if (auto* weapons = m_weaponsWidget.Get()) {
        // The weapon choice answers through the panel's own handlers; hooked once per panel object.
        if (auto* choice = dynamic_cast<UI::Widgets::WeaponsWidget*>(weapons); choice && !m_weaponChoiceHooked) {
            choice->EventWeaponSelected.AddListener([this](WeaponSetShopItemConfig* c) { OnWeaponSelected(c); }, this);
            choice->EventTryOfferWatchAd.AddListener([this] { OnTryOfferWatchAd(); }, this);
            m_weaponChoiceHooked = true;
        }
        weapons->ShowWidget();
    }
    if (ButtonWidget* shop = m_shopButtonWidget.Get()) {
        shop->SetInteractable(true);
        // The token is not reset after this, so later sub-levels reuse the one listener. Without
        // the test, each new choosing stage would add another and one click would run the handler
        // several times.
        if (!m_shopListener) m_shopListener = shop->AddListener([this] { OnShopButtonClick(); });
        // The shop's own button tells when the shop it opened has closed; hooked once per panel object.
        if (auto* shopButton = dynamic_cast<UI::Widgets::ShopButtonWidget*>(shop); shopButton && !m_shopClosedHooked) {
            shopButton->EventShopClosed.AddListener([this](UI::Widgets::ShopButtonWidget*) { OnShopClosed(); }, this);
            m_shopClosedHooked = true;
        }
        shop->ShowWidget();
    }
    const auto* profile = m_user ? m_user->Data() : nullptr;
    // A missing user or profile counts as the first level, so the exit button is not brought up
    // then. Level index 0 gives the same result; index 3 makes firstLevel false and the button is
    // shown, made clickable and hooked.
    const bool firstLevel = !profile || profile->CurrentLevelIndex().Value() == 0;
    if (ButtonWidget* exit = m_exitButton.Get(); exit && !firstLevel) {
        exit->SetActive(true);
        exit->ShowWidget();
        exit->SetInteractable(true);
        if (!m_exitListener) m_exitListener = exit->AddListener([this] { OnExitButtonClick(); });
    }
    if (Korvo::Core::UI::UIManager* ui = GetUIManager()) ui->ShowPanel<CustomCoinsPanel>();
    // ShowSilhouettes turns widgets on but never off, so the last sub-level's must go first. If
    // that one used three enemies and this one has two active cameras, the third widget would
    // otherwise stay on screen.
    HideSilhouettes(true, true);
    ShowSilhouettes();
}

void GamePanel::ShowSilhouettes() {
    Managers::SilhouetteCamerasManager* silhouettes =
        m_camerasManager ? m_camerasManager->SilhouetteCamerasManager() : nullptr;
    if (!silhouettes) return;
    const std::vector<engine::Camera*> cameras = silhouettes->EnemySilhouetteCameras();
    // Camera i feeds widget i, up to the shorter list: five cameras and three widgets give n = 3.
    // An inactive camera leaves its own widget off and the following pairs do not move up.
    const std::size_t n = std::min(cameras.size(), m_enemySilhouetteWidgets.size());
    for (std::size_t i = 0; i < n; ++i) {
        UI::Widgets::SilhouetteWidget* widget = m_enemySilhouetteWidgets[i].Get();
        if (!widget || !cameras[i] || !cameras[i]->Object().ActiveInHierarchy()) continue;
        // The object was switched off by the immediate hide, so it has to be active before its
        // show can run.
        widget->Object().SetActive(true);
        auto data = std::make_shared<UI::Widgets::SilhouetteWidgetData>();
        data->Camera = cameras[i];
        widget->ShowWidget(data);
    }
    engine::Camera* damaging = silhouettes->DamagingObjectsSilhouetteCamera();
    UI::Widgets::SilhouetteWidget* widget = m_damagingObjectsSilhouetteWidget.Get();
    if (widget && damaging && damaging->Object().ActiveInHierarchy()) {
        widget->Object().SetActive(true);
        auto data = std::make_shared<UI::Widgets::SilhouetteWidgetData>();
        data->Camera = damaging;
        widget->ShowWidget(data);
    }
}

void GamePanel::HideSilhouettes(bool immediate, bool damagingToo) {
    auto hide = [immediate](UI::Widgets::SilhouetteWidget* widget) {
        if (!widget) return;
        widget->HideWidget(immediate);
        // An animated hide leaves the object active, since switching it off at once would cut the
        // animation short.
        if (immediate) widget->Object().SetActive(false);
    };
    for (const auto& h : m_enemySilhouetteWidgets) hide(h.Get());
    if (damagingToo) hide(m_damagingObjectsSilhouetteWidget.Get());
}

// Moves the panel from choosing to posing. The stage changes first, so a second click during the
// hide animations is ignored. The config is not read here, just passed on by the event, which
// fires last so that its listeners find the ghost and the start button already up.
void GamePanel::OnWeaponSelected(WeaponSetShopItemConfig* config) {
    if (m_stage != Stage::choosing) return;
    m_stage = Stage::posing;
    if (auto* weapons = m_weaponsWidget.Get()) weapons->HideWidget();
    if (ButtonWidget* shop = m_shopButtonWidget.Get()) {
        shop->SetInteractable(false);
        shop->HideWidget();
    }
    if (ButtonWidget* exit = m_exitButton.Get()) {
        exit->SetInteractable(false);
        exit->HideWidget();
        exit->SetActive(false);
    }
    RemoveExitListener();
    SetDummyView(true);
    if (ButtonWidget* start = m_startButton.Get()) {
        start->SetActive(true);
        start->ShowWidget();
    }
    EventWeaponSetSelected.Invoke(config);
}

void GamePanel::OnTryOfferWatchAd() {
    Korvo::Core::UI::UIManager* ui = GetUIManager();
    // Repeated requests while the offer is shown open nothing more.
    if (ui && !ui->IsShow<OfferWatchAdPanel>()) ui->ShowPanel<OfferWatchAdPanel>();
}

void GamePanel::OnStartButtonClick() {
    if (m_stage != Stage::posing) return;  // one "OnPush" per posing stage
    // Changed before the signal goes out, so a click that arrives while its handlers run is
    // refused by the test above. The panel clears the guides, ghost, button and silhouettes before
    // those handlers start.
    m_stage = Stage::running;
    for (const auto& h : m_guide)
        if (engine::SceneObject* guide = h.Get()) guide->SetActive(false);
    SetDummyView(false);
    HideOff(m_startButton.Get());
    HideSilhouettes(false, true);
    if (m_signalBus) m_signalBus->Fire<int>(Levels::Signals::kOnPush, 0);
    if (m_tj) m_tj->StartLevel();
    Play(static_cast<int>(ZORIDE::AudioType::CLICK_BTN));
}

void GamePanel::OnExitButtonClick() {
    ButtonWidget* exit = m_exitButton.Get();
    if (!exit || !exit->IsInteractable()) return;
    m_weaponButtonsInteractable = false;
    if (ButtonWidget* shop = m_shopButtonWidget.Get()) shop->SetInteractable(false);
    // The listener goes before the event fires, so one choosing stage reports at most one exit,
    // and a handler that hides the panel finds nothing left to remove.
    RemoveExitListener();
    EventExitBtnClicked.Invoke();
}

// Several paths call this in turn, for example a weapon choice and later HidePanel. The token goes
// back to 0, which is what ShowWeaponsWidget tests before it hooks the button again.
void GamePanel::RemoveExitListener() {
    if (ButtonWidget* exit = m_exitButton.Get()) exit->RemoveListener(m_exitListener);
    m_exitListener = 0;
}

void GamePanel::OnShopButtonClick() {
    HideCrossPromotion();
    SetChoiceButtonsInteractable(false);
    // Pairs this click with the close event. OnShopClosed ignores a close without it, so the
    // choice buttons are not switched on by a shop that was not opened from here.
    m_shopOpen = true;
}

void GamePanel::OnShopClosed() {
    if (!m_shopOpen) return;
    m_shopOpen = false;
    SetChoiceButtonsInteractable(true);
}

void GamePanel::SetChoiceButtonsInteractable(bool on) {
    m_weaponButtonsInteractable = on;
    // The handle holds a base widget, and dynamic_cast of a null pointer gives null, so one test
    // covers both an empty handle and a widget of another kind.
    if (auto* choice = dynamic_cast<UI::Widgets::WeaponsWidget*>(m_weaponsWidget.Get())) choice->SetButtonsInteractable(on);
    if (ButtonWidget* shop = m_shopButtonWidget.Get()) shop->SetInteractable(on);
    if (ButtonWidget* exit = m_exitButton.Get()) exit->SetInteractable(on);
}

// Ends the sub-level as won. With driving ads on and an ad manager present, the continue button
// waits for the delay and the video's answer; otherwise it comes at once. The counters at the end
// are written immediately in both cases.
void GamePanel::ShowContinueButton() {
    m_stage = Stage::won;
    Play(static_cast<int>(ZORIDE::AudioType::GAME_DANCE));
    if (m_activity && m_activity->GetDrivingAd() && m_adManager) {
        // Bound to the panel twice over: the delay dies with it, and so does the video's late answer.
        engine::Tweens(Rt())
            .NewSequence()
            .AppendInterval(kRealTimeDelay)
            .AppendCallback([this] {
                // The answer's value is ignored: watched or not, the button comes on. In this
                // branch nothing else in the method shows it, so the callback must stay.
                m_adManager->OpenAd(ZORIDE::ADNAME::extra_win, [this](bool) { EnableContinueButton(); }, this);
            })
            .SetUnscaled()
            .SetTarget(this);
    } else {
        EnableContinueButton();
    }
    if (m_tj) {
        // The sub-level number and the completion mark are written before Self_inGame, so that
        // call runs with the values of the sub-level just won.
        SetSubLevelCounter();
        m_tj->Get().completePt = 1;
        m_tj->Self_inGame();
    }
}

void GamePanel::EnableContinueButton() {
    ButtonWidget* button = m_continueButtonWidget.Get();
    if (!button) return;
    button->SetActive(true);
    button->ShowWidget();
    // HideContinueButton sets the token back to 0, so each win hooks the button again exactly
    // once, even if this method runs twice for the same win.
    if (!m_continueListener) m_continueListener = button->AddListener([this] { OnContinueButtonClick(); });
}

void GamePanel::HideContinueButton() {
    ButtonWidget* button = m_continueButtonWidget.Get();
    if (!button) return;
    button->HideWidget();
    button->SetActive(false);
    button->RemoveListener(m_continueListener);
    m_continueListener = 0;
}

void GamePanel::OnContinueButtonClick() {
    // The game flow is told first. The game_win ad is opened without a callback, so nothing here
    // waits for it, unlike the extra_win video that holds back the button.
    m_eventContinueBtnClicked.Invoke();
    if (m_adManager) m_adManager->OpenAd(ZORIDE::ADNAME::game_win);
}

void GamePanel::ShowAccuracyWidget(std::shared_ptr<Korvo::ResultScreen::UI::Widgets::CustomAccuracyData> data) {
    // Without the widget the data is dropped and no progress animation runs; see
    // EventFinishAnimateProgress for what its listeners get then.
    if (auto* accuracy = m_accuracyWidget.Get()) accuracy->ShowWidget(std::move(data));
}

void GamePanel::PlayConfetti() {
    if (engine::ParticleSystem* confetti = m_confettiParticleSystem.Get()) confetti->Play();
    // The sound does not depend on the particle system, so a template without confetti still plays
    // it.
    Play(static_cast<int>(ZORIDE::AudioType::LEVEL_WIN));
}

// Goes through the full HidePanel and ShowPanel, so the signal subscriptions are dropped and made
// again and the delayed counter copy is started anew.
void GamePanel::SetAssessmentPanelVisible(bool visible) {
    if (!visible) {
        HidePanel(false);
        return;
    }
    ShowPanel(false);
    // The assessment has no posing: the posing hint and the settings button (on since the first frame) stay off,
    // so the stage shows only the star bar over it.
    for (const auto& h : m_guide)
        if (engine::SceneObject* guide = h.Get()) guide->SetActive(false);
    if (engine::Button* settings = m_settings.Get()) settings->Object().SetActive(false);
}

void GamePanel::SetSubLevelRowVisible(bool visible) {
    // Passing true leaves the row as it is; this method can just hide it.
    if (!visible) HideSublevelsWidget();
}

// Gives callers a list to add to in either case. The spare list is not invoked by any method here,
// so a caller must not rely on it to continue when the template has no accuracy widget.
engine::ListenerList<>& GamePanel::EventFinishAnimateProgress() {
    if (auto* accuracy = m_accuracyWidget.Get()) return accuracy->OnFinishAnimateProgressRoutine;
    return m_noAccuracyFinish;
}

// The ghost follows the signal's value: true shows it, false hides it.
void GamePanel::OnNearWall(bool near) { SetDummyView(near); }

void GamePanel::SetDummyView(bool shown) const {
    UI::Widgets::DummyView* view = m_dummyView.Get();
    if (!view) return;
    // A view that is not showing is left alone, because HidePanel and DeInitialize may both ask
    // for the hide in turn.
    if (shown) view->ShowWidget();
    else if (view->IsShowed().Value()) view->HideWidget();
}

void GamePanel::SetSubLevelCounter() const {
    if (!m_tj) return;
    // Without a row the counter keeps its earlier value and is not set to 0.
    if (auto* row = SublevelsWidget()) m_tj->Get().levelPt = row->GetCurrentNum();
}

void GamePanel::HideCrossPromotion() const {
    if (Publisher::StaticInstances* instances = m_instances.Get())
        if (ZORIDE::YuansHTPanel* overlay = ZORIDE::YuansHTPanel::Instance(*instances)) overlay->SetHTState(false);
}

// The argument must be the number of a ZORIDE::AudioType, since it is cast straight back. Without
// the instances the call is silent.
void GamePanel::Play(int audioType) const {
    if (Publisher::StaticInstances* instances = m_instances.Get())
        ZORIDE::AudioManager::Play(*instances, static_cast<ZORIDE::AudioType>(audioType));
}

}  // namespace UI::Panels
