/*
 * Drives the HUD of an event level from the weapon choice to the start, and back to the map.
 * ShowWeaponsWidget puts up the choice, the prompt and the silhouettes; OnWeaponSelected swaps
 * choice and prompt for the dummy view and the start button; OnStartButtonClick clears the screen
 * and fires kOnPush. The to-map button goes another way: it closes the curtain through
 * SetTransactPanelOpen and hides the panel only in the continuation. Listener tokens live in
 * members, with 0 for no listener, so that hooks can be taken off before new ones go on.
 */
#include "screens/event/GameEventGamePanel.h"

#include <algorithm>
#include <memory>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "event/states/GameEventInterfaces.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/transition/TransactPanel.h"
#include "gameconfig/GameSignals.h"
#include "levels/bonus/BonusLevelInfo.h"
#include "levels/cameras/CamerasManager.h"
#include "levels/cameras/silhouettes/SilhouetteCamerasManager.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "publisher/analytics/TJ.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/singletons/StaticInstance.h"
#include "screens/event/ProjectionPromptWidget.h"
#include "screens/panels/CustomCoinsPanel.h"
#include "screens/pose/DummyView.h"
#include "screens/weapons/WeaponsWidget.h"
#include "screens/widgets/ButtonWidget.h"
#include "screens/widgets/SilhouetteWidget.h"

namespace Korvo::Modules::GameEvent::UI::Panels {

namespace {
using CustomCoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel;
using TransactPanel = Korvo::TransactScreen::UI::Panels::TransactPanel;
using TransactData = Korvo::TransactScreen::UI::Panels::TransactData;
using SilhouetteWidget = ::UI::Widgets::SilhouetteWidget;

// A widget that never showed is hidden already (its template starts faded out).
void HideAtOnce(Korvo::Core::Ui::Widgets::UiAnimatedWidget<void>* widget) {
    if (widget && widget->IsShowed().Value()) widget->HideWidget(true);
}

// Leaves the button hidden and its object switched off, so whoever brings it back must call
// SetActive(true) before ShowWidget, as OnWeaponSelected and ShowContinueButton do.
void HideOff(::ButtonWidget* button) {
    if (!button) return;
    HideAtOnce(button);
    button->SetActive(false);
}
}  // namespace

void GameEventGamePanel::Describe(engine::TypeBuilder<GameEventGamePanel>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Panels.GameEventGamePanel")
        .Base<ProjectAssets::Scripts::UI::Panels::AbstractGamePanel>();
    t.Field("m_dummyView", &GameEventGamePanel::m_dummyView);
    t.Field("m_startButton", &GameEventGamePanel::m_startButton);
    t.Field("m_weaponsWidget", &GameEventGamePanel::m_weaponsWidget);
    t.Field("m_continueButtonWidget", &GameEventGamePanel::m_continueButtonWidget);
    t.Field("m_toMapButtonWidget", &GameEventGamePanel::m_toMapButtonWidget);
    t.Field("m_promptWidget", &GameEventGamePanel::m_promptWidget);
    t.Field("m_damagingObjectsSilhouetteWidget", &GameEventGamePanel::m_damagingObjectsSilhouetteWidget);
    t.Field("m_enemySilhouetteWidgets", &GameEventGamePanel::m_enemySilhouetteWidgets);
    // Optional injection leaves these members null when nothing is bound, hence the null checks
    // wherever they are used.
    t.InjectOptional(&GameEventGamePanel::m_gameDataModel);
    t.InjectOptional(&GameEventGamePanel::m_camerasManager);
    t.InjectOptional(&GameEventGamePanel::m_gameEventLevelExit);
    t.InjectOptional(&GameEventGamePanel::m_instances);
    t.InjectOptional(&GameEventGamePanel::m_tj);
}

void GameEventGamePanel::Initialize(Korvo::Core::UI::UIPanelDataPtr data) {
    AbstractGamePanel::Initialize(std::move(data));
    HideOff(m_startButton.Get());
    HideOff(m_continueButtonWidget.Get());
    HideAtOnce(m_toMapButtonWidget.Get());
    HidePrompt();
    HideAtOnce(m_wardrobeWidget.Get());
    Korvo::Core::UI::UIManager* ui = GetUIManager();
    if (ui && ui->IsShow<CustomCoinsPanel>()) ui->HidePanel<CustomCoinsPanel>();
    // The cast of a null level info gives null, so a level without custom info counts as not
    // bonus.
    const bool bonus = m_gameDataModel &&
                       dynamic_cast<::Mono::CustomLevels::BonusLevelInfo*>(m_gameDataModel->AbstractCustomLevelInfo());
    if (bonus) {
        // For a bonus level kOnPush goes out during Initialize itself. The return skips the start
        // listener, so m_startListener stays 0.
        OnStartButtonClick();
        return;
    }
    if (::ButtonWidget* start = m_startButton.Get()) m_startListener = start->AddListener([this] { OnStartButtonClick(); });
}

void GameEventGamePanel::DeInitialize() {
    if (::ButtonWidget* start = m_startButton.Get()) start->RemoveListener(m_startListener);
    m_startListener = 0;
    SetDummyView(false);
    // Also cancels a return to the map that is still waiting: the continuation may stay stored,
    // but the curtain no longer calls it.
    m_curtainSubscription.Dispose();
    AbstractGamePanel::DeInitialize();
}

void GameEventGamePanel::ShowPanel(bool showInstant) {
    if (m_tj) m_tj->Get().hint = 0;
    AbstractGamePanel::ShowPanel(showInstant);
    if (m_signalBus)
        m_nearWallToken = m_signalBus->Subscribe<bool>(this, ::Levels::Signals::kOnNearWall,
                                                       [this](const bool& near) { OnNearWall(near); });
    if (::ButtonWidget* map = m_toMapButtonWidget.Get()) {
        map->SetActive(true);
        map->ShowWidget();
        // The old token comes off first, so showing the panel twice still leaves one listener and
        // one reaction per press.
        map->RemoveListener(m_toMapListener);
        m_toMapListener = map->AddListener([this] { OnToMapButtonClicked(); });
        // A press on start or on the map button itself leaves it not interactable, so each show
        // has to switch it on again.
        map->SetInteractable(true);
    }
}

void GameEventGamePanel::HidePanel(bool hideInstant) {
    AbstractGamePanel::HidePanel(hideInstant);
    SetDummyView(false);
    HidePrompt();
    if (::ButtonWidget* map = m_toMapButtonWidget.Get()) {
        HideAtOnce(map);
        map->RemoveListener(m_toMapListener);
        map->SetInteractable(false);
    }
    m_toMapListener = 0;
    HideSilhouetteWidgets();
    if (m_signalBus) m_signalBus->Unsubscribe(m_nearWallToken);
    m_nearWallToken = {};
    UnhookWeapons();
}

void GameEventGamePanel::ShowWeaponsWidget() {
    if (::UI::Widgets::WeaponsWidget* weapons = m_weaponsWidget.Get()) {
        weapons->ShowWidget();
        // Drops the hook of an earlier call, otherwise one choice would reach OnWeaponSelected
        // twice.
        UnhookWeapons();
        m_weaponSelectedToken =
            weapons->EventWeaponSelected.AddListener([this](WeaponSetShopItemConfig* c) { OnWeaponSelected(c); }, this);
        // The weapons widget's wish to offer coins for a video has no listener here.
    }
    // Everything goes dark first, because the code below only switches widgets on. A widget whose
    // camera has become inactive since the last call thus stays off.
    for (const auto& h : m_enemySilhouetteWidgets)
        if (SilhouetteWidget* widget = h.Get()) {
            widget->HideWidget(true);
            widget->Object().SetActive(false);
        }
    if (SilhouetteWidget* widget = m_damagingObjectsSilhouetteWidget.Get()) {
        widget->HideWidget(true);
        widget->Object().SetActive(false);
    }
    if (Widgets::ProjectionPromptWidget* prompt = m_promptWidget.Get()) prompt->ShowWidget();
    Managers::SilhouetteCamerasManager* silhouettes =
        m_camerasManager ? m_camerasManager->SilhouetteCamerasManager() : nullptr;
    if (!silhouettes) return;
    const std::vector<engine::Camera*> cameras = silhouettes->EnemySilhouetteCameras();
    // Widgets and cameras are paired by index up to the shorter list: with 3 widgets and 2 cameras
    // n is 2, and the third widget stays off from the loop above.
    const std::size_t n = std::min(cameras.size(), m_enemySilhouetteWidgets.size());
    auto show = [](SilhouetteWidget* widget, engine::Camera* camera) {
        if (!widget || !camera || !camera->Object().ActiveInHierarchy()) return;
        // HideSilhouetteWidgets leaves the object active but the loop above switches it off, so it
        // must be activated again before it is shown.
        widget->Object().SetActive(true);
        auto data = std::make_shared<::UI::Widgets::SilhouetteWidgetData>();
        data->Camera = camera;
        widget->ShowWidget(data);
    };
    for (std::size_t i = 0; i < n; ++i) show(m_enemySilhouetteWidgets[i].Get(), cameras[i]);
    show(m_damagingObjectsSilhouetteWidget.Get(), silhouettes->DamagingObjectsSilhouetteCamera());
}

// Works for a repeated call too: once the token is 0 nothing is removed, so HidePanel may follow
// OnWeaponSelected.
void GameEventGamePanel::UnhookWeapons() {
    if (::UI::Widgets::WeaponsWidget* weapons = m_weaponsWidget.Get(); weapons && m_weaponSelectedToken)
        weapons->EventWeaponSelected.RemoveListener(m_weaponSelectedToken);
    m_weaponSelectedToken = 0;
}

void GameEventGamePanel::OnWeaponSelected(WeaponSetShopItemConfig* config) {
    // The listener takes itself off while the weapons widget is raising the event, so one choice
    // is accepted per ShowWeaponsWidget and ListenerList must allow removal during its own call.
    UnhookWeapons();
    if (::UI::Widgets::WeaponsWidget* weapons = m_weaponsWidget.Get()) weapons->HideWidget();
    HidePrompt();
    SetDummyView(true);
    if (::ButtonWidget* start = m_startButton.Get()) {
        start->SetActive(true);
        start->ShowWidget();
    }
    // Raised last, so listeners find the start button and the dummy view already in place.
    EventWeaponSetSelected.Invoke(config);
}

void GameEventGamePanel::OnStartButtonClick() {
    if (m_instances.Get()) ZORIDE::AudioManager::Play(*m_instances.Get(), ZORIDE::AudioType::CLICK_BTN);
    SetDummyView(false);
    // The button is off before kOnPush is fired, so a second press cannot send the signal again.
    HideOff(m_startButton.Get());
    HideSilhouetteWidgets();
    HidePrompt();
    if (::ButtonWidget* map = m_toMapButtonWidget.Get()) {
        map->SetInteractable(false);
        map->HideWidget();
    }
    engine::log::Info("GameEventGamePanel: start; \"OnPush\" fired");
    if (m_signalBus) m_signalBus->Fire<int>(::Levels::Signals::kOnPush, 0);
}

// Shares the dummy view with the weapon choice and the start button; whichever call comes last
// decides whether it is seen.
void GameEventGamePanel::OnNearWall(bool isNear) { SetDummyView(isNear); }

bool GameEventGamePanel::IsMapButtonInteractable() const {
    const ::ButtonWidget* map = m_toMapButtonWidget.Get();
    return map && map->IsInteractable();
}

void GameEventGamePanel::OnToMapButtonClicked() {
    ::ButtonWidget* map = m_toMapButtonWidget.Get();
    if (!map || !map->IsInteractable()) return;  // a second press while the curtain runs does nothing
    if (m_instances.Get()) ZORIDE::AudioManager::Play(*m_instances.Get(), ZORIDE::AudioType::CLICK_BTN);
    map->SetInteractable(false);
    // The canvas group may sit on a parent of the panel, so blocking it can also stop taps
    // elsewhere under that parent. The continuation must lift the block again.
    if (engine::CanvasGroup* raycaster = GraphicRaycaster()) raycaster->SetBlocksRaycasts(false);
    SetTransactPanelOpen(false, [this] {
        if (engine::CanvasGroup* raycaster = GraphicRaycaster()) raycaster->SetBlocksRaycasts(true);
        // Both pointers are read into locals before InvokeHidePanel, so the steps after it touch
        // no member even if hiding tears the panel down.
        Managers::SilhouetteCamerasManager* silhouettes =
            m_camerasManager ? m_camerasManager->SilhouetteCamerasManager() : nullptr;
        States::Interfaces::IGameEventLevelExit* exit = m_gameEventLevelExit;
        InvokeHidePanel();
        if (silhouettes) silhouettes->Dispose();
        if (exit) exit->OnReturnToMap();
    });
}

void GameEventGamePanel::SetTransactPanelOpen(bool isOpen, std::function<void()> then) {
    // There is room for one continuation only: a second call replaces a first one that has not run
    // yet.
    EventTransactPanelComplete = std::move(then);
    Korvo::Core::UI::UIManager* ui = GetUIManager();
    TransactPanel* curtain = ui ? ui->TryGetPanel<TransactPanel>() : nullptr;
    m_curtainSubscription.Dispose();
    if (curtain) {
        // The curtain can outlive this panel, so its callback holds a handle and does nothing when
        // the panel is gone.
        engine::Handle<GameEventGamePanel> self(this);
        m_curtainSubscription = curtain->EventCloseAnimationFinished().Subscribe([self](TransactPanel* const&) {
            GameEventGamePanel* panel = self.Get();
            if (!panel) return;
            // Disposing may destroy the lambda together with its captured handle, so from here on
            // only the local pointer is used.
            panel->m_curtainSubscription.Dispose();
            // Moved into a local before the call, so the continuation may call
            // SetTransactPanelOpen and store a new one without overwriting itself while it runs.
            if (std::function<void()> next = std::move(panel->EventTransactPanelComplete)) next();
        });
        m_curtainSubscription.AddTo(this);
    }
    // The update comes after the subscription, so a close animation that ends at once is not
    // missed.
    if (ui) {
        auto data = std::make_shared<TransactData>();
        data->IsOpen = isOpen;
        ui->UpdatePanel<TransactPanel>(data);
    }
    if (!curtain || (!isOpen && curtain->IsShow())) {
        // Without the curtain, or with it down already, no close animation would ever call back: go on at once.
        m_curtainSubscription.Dispose();
        // Runs inside the caller: without a UI manager curtain is null, and the to-map press hides
        // the panel before this method returns. It stays the last statement because the panel may
        // be gone afterwards.
        if (std::function<void()> next = std::move(EventTransactPanelComplete)) next();
    }
}

engine::CanvasGroup* GameEventGamePanel::GraphicRaycaster() {
    // The flag records the search, not its success, so a panel without a canvas group does not
    // search its parents on every call. A later change of parent goes unnoticed.
    if (!m_raycasterLooked) {
        m_raycasterLooked = true;
        if (auto* group = Object().GetComponentInParent<engine::CanvasGroup>(true))
            m_graphicRaycaster = engine::Handle<engine::CanvasGroup>(group);
    }
    return m_graphicRaycaster.Get();
}

void GameEventGamePanel::ShowContinueButton() {
    ::ButtonWidget* button = m_continueButtonWidget.Get();
    if (!button) return;
    button->SetActive(true);
    button->ShowWidget();
    // Makes repeated calls harmless: the previous listener is replaced, not joined by a second
    // one.
    button->RemoveListener(m_continueListener);
    m_continueListener = button->AddListener([this] { OnContinueBtnClicked(); });
}

void GameEventGamePanel::HideContinueButton() {
    ::ButtonWidget* button = m_continueButtonWidget.Get();
    if (!button) return;
    button->HideWidget();
    button->SetActive(false);
    button->RemoveListener(m_continueListener);
    m_continueListener = 0;
}

void GameEventGamePanel::OnContinueBtnClicked() { m_eventContinueBtnClicked.Invoke(); }

// Hides with the widgets' normal animation and leaves their objects active, unlike the instant
// switch-off at the top of ShowWeaponsWidget.
void GameEventGamePanel::HideSilhouetteWidgets() {
    for (const auto& h : m_enemySilhouetteWidgets)
        if (SilhouetteWidget* widget = h.Get()) widget->HideWidget();
    if (SilhouetteWidget* widget = m_damagingObjectsSilhouetteWidget.Get()) widget->HideWidget();
}

void GameEventGamePanel::SetDummyView(bool shown) const {
    ::UI::Widgets::DummyView* view = m_dummyView.Get();
    if (!view) return;
    // Showing is passed on each time, while hiding goes through only for a view that is up, so
    // HidePanel and DeInitialize can both ask for it.
    if (shown) view->ShowWidget();
    else if (view->IsShowed().Value()) view->HideWidget();
}

void GameEventGamePanel::HidePrompt() {
    Widgets::ProjectionPromptWidget* prompt = m_promptWidget.Get();
    if (prompt && prompt->IsShowed().Value()) prompt->HideWidget();
}

}  // namespace Korvo::Modules::GameEvent::UI::Panels
