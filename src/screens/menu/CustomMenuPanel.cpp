/*
 * Runs the main menu's buttons through a show and hide cycle. ShowPanel turns the buttons on,
 * subscribes to them, publishes the level number, sets up the event button and makes one attempt
 * at the rate-us offer; HidePanel undoes the subscriptions. In between, an accepted tap switches
 * the whole set of buttons off through SetButtons, so their interactable state doubles as the lock
 * against a second tap. The listener tokens are the shared record of what is subscribed, with 0
 * meaning nothing. After a settings tap, the hide of the settings module brings the buttons back.
 */
#include "screens/menu/CustomMenuPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/platform/LocalizedText.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/transition/TransactPanel.h"
#include "gamecore/config/GameCoreConfig.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "modules/settings/SettingsPanelModule.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/overlays/YuansHTPanel.h"
#include "publisher/singletons/StaticInstance.h"
#include "screens/panels/CustomCoinsPanel.h"
#include "screens/widgets/ButtonWidget.h"

namespace {
using Korvo::TransactScreen::UI::Panels::TransactPanel;
using CustomCoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel;
}  // namespace

// The button slots are registered under string names, so renaming a member does not change the
// name its slot is registered with. The injected members start out empty, which is why the methods
// here check them before use.
void CustomMenuPanel::Describe(engine::TypeBuilder<CustomMenuPanel>& t) {
    t.Name("CustomMenuPanel").Base<Korvo::Core::UI::UIPanel>().Interface<IGameEventClickListener>();
    t.Field("m_shopButtonWidget", &CustomMenuPanel::m_shopButtonWidget);
    t.Field("m_startButtonWidget", &CustomMenuPanel::m_startButtonWidget);
    t.Field("m_settingsButton", &CustomMenuPanel::m_settingsButton);
    t.Field("m_gameEventButtonWidget", &CustomMenuPanel::m_gameEventButtonWidget);
    t.Field("m_fortuneWheelButtonWidget", &CustomMenuPanel::m_fortuneWheelButtonWidget);
    t.Inject(&CustomMenuPanel::GameDataModel);
    t.Inject(&CustomMenuPanel::m_stateComplete);
    t.Inject(&CustomMenuPanel::m_modulesController);
    t.Inject(&CustomMenuPanel::m_gameCoreConfig);
    t.Inject(&CustomMenuPanel::User);
    t.Inject(&CustomMenuPanel::m_preferences);
    t.Inject(&CustomMenuPanel::m_instances);
}

// HidePanel does not remove this listener, so the binding carries over to later shows, unlike the
// listeners that ShowPanel adds.
void CustomMenuPanel::Awake() {
    // The start button's binding to OnStartGame, as the template makes it.
    if (engine::Button* start = m_startButtonWidget.Get())
        m_startListener = start->OnClick().AddListener([this] { OnStartGame(); }, this);
}

// The stored index counts from 0 and the shown number from 1: index 4 gives 5. Without a user or
// its data the index counts as 0, so the result is 1.
int CustomMenuPanel::LevelNumber() const {
    return (User && User->Data() ? User->Data()->CurrentLevelIndex().Value() : 0) + 1;
}

// The slot is typed as a plain ButtonWidget, so the event interface is reached by a cross-cast. An
// empty slot and a widget that does not implement the interface both give null, and callers skip
// the event steps.
IGameEventButtonWidget* CustomMenuPanel::EventButton() const {
    return dynamic_cast<IGameEventButtonWidget*>(m_gameEventButtonWidget.Get());
}

void CustomMenuPanel::ShowPanel(bool showInstance) {
    UiPanel::ShowPanel(showInstance);
    // An accepted tap leaves the buttons off, so a menu that is shown again has to turn them back
    // on here.
    EnableAllButtons();

    // A listener is added only while its token is 0. A second show without a hide between them
    // therefore adds no duplicate, and one tap still runs its handler once.
    if (ButtonWidget* shop = m_shopButtonWidget.Get(); shop && !m_shopListener)
        m_shopListener = shop->AddListener([this] { OnShopButtonClicked(); });
    if (ButtonWidget* wheel = m_fortuneWheelButtonWidget.Get(); wheel && !m_wheelListener)
        m_wheelListener = wheel->AddListener([this] { OnFortuneWheelButtonClicked(); });
    if (engine::Button* settings = m_settingsButton.Get(); settings && !m_settingsListener)
        m_settingsListener = settings->OnClick().AddListener([this] { OnSettingsButtonClicked(); }, this);
    // This is the start button's second listener and only plays the click; the one that starts the
    // game was added in Awake.
    if (engine::Button* start = m_startButtonWidget.Get(); start && !m_startSoundListener)
        m_startSoundListener = start->OnClick().AddListener([this] { PlayClick(); }, this);

    // Arms the offer for this show. It has to come before the event button's check below, which
    // may disarm it, and before TryShowRateUs, which uses it up.
    m_isShowRateUs = true;

    Korvo::Core::UI::UIManager* ui = GetUIManager();
    TransactPanel* curtain = ui ? ui->TryGetPanel<TransactPanel>() : nullptr;
    // While the curtain is up, the coin counter waits for its open animation to finish; with no
    // manager, no curtain or a hidden one it is shown right away.
    if (curtain && ui->IsShow<TransactPanel>() && curtain->IsShow()) {
        // Drops the subscription of an earlier show first, so that only the current one is
        // followed.
        m_curtainSubscription.Dispose();
        m_curtainSubscription = curtain->EventOpenAnimationFinished().Subscribe(
            this, [this](TransactPanel* const& opened) { OnTransactOpenAnimationFinished(opened); });
    } else {
        ShowCoinsPanel();
    }

    // Read once, so the button's label and the stored preference carry the same number.
    const int levelNumber = LevelNumber();
    if (engine::Button* start = m_startButtonWidget.Get())
        if (auto* parameters = start->Object().GetComponentInChildren<engine::LocalizedText>(true))
            parameters->SetParameterValue("level_number", std::to_string(levelNumber));
    // Not saved here: the preferences store writes on its own.
    if (m_preferences) m_preferences->Store().SetInt(kLevelIndexKey, levelNumber);

    if (IGameEventButtonWidget* eventButton = EventButton()) {
        // The state is read before InitButton because that call may begin the event. If it was
        // false before and true after, the flag drops and the TryShowRateUs below returns at once,
        // so the offer does not land on top of a fresh event.
        const bool begun = eventButton->IsGameEventHasBegun();
        eventButton->SetGameEventClickListener(this);
        eventButton->InitButton();
        if (m_isShowRateUs && eventButton->IsGameEventHasBegun() != begun) m_isShowRateUs = false;
    }

    TryShowRateUs();
}

// Subscriptions go before the base hide, and the tokens are zeroed even when a slot is empty, so
// the next ShowPanel can subscribe again.
void CustomMenuPanel::HidePanel(bool hideInstance) {
    if (engine::Button* start = m_startButtonWidget.Get()) start->Object().SetActive(false);
    if (ButtonWidget* shop = m_shopButtonWidget.Get()) {
        shop->HideWidget(true);
        shop->SetActive(false);
        shop->RemoveListener(m_shopListener);
    }
    m_shopListener = 0;
    // The wheel's button saves the free-spin wait as it hides.
    if (ButtonWidget* wheel = m_fortuneWheelButtonWidget.Get()) {
        wheel->RemoveListener(m_wheelListener);
        wheel->HideWidget(true);
    }
    m_wheelListener = 0;
    if (engine::Button* settings = m_settingsButton.Get()) settings->OnClick().RemoveListener(m_settingsListener);
    m_settingsListener = 0;
    if (engine::Button* start = m_startButtonWidget.Get()) start->OnClick().RemoveListener(m_startSoundListener);
    m_startSoundListener = 0;
    // The menu may be hidden while the settings module is still open; its later hide must not turn
    // a hidden menu's buttons on.
    StopFollowingSettings();
    if (IGameEventButtonWidget* eventButton = EventButton()) eventButton->CustomHideWidget(true);
    if (ButtonWidget* eventWidget = m_gameEventButtonWidget.Get()) eventWidget->SetActive(false);
    // Otherwise a curtain that finishes opening after this hide would still bring up the coin
    // counter.
    m_curtainSubscription.Dispose();
    UiPanel::HidePanel(hideInstance);
}

// The flag drops before the conditions are checked, so a show whose conditions fail does not try
// again. The offer needs panel data with LevelCompleted set, ShowRateUs in the config and a
// modules controller.
void CustomMenuPanel::TryShowRateUs() {
    if (!m_isShowRateUs) return;
    m_isShowRateUs = false;
    const auto& data = Data();
    if (!data || !data->LevelCompleted || !m_gameCoreConfig || !m_gameCoreConfig->ShowRateUs || !m_modulesController)
        return;
    engine::log::Warning("m_modulesController.TryShowModule(RateUsModule);");
    m_modulesController->TryShowModule(kRateUsModule, nullptr);
}

// One opening is enough, so the subscription ends first. TryShowRateUs does nothing here if
// ShowPanel has already used up the flag.
void CustomMenuPanel::OnTransactOpenAnimationFinished(TransactPanel*) {
    m_curtainSubscription.Dispose();
    TryShowRateUs();
    ShowCoinsPanel();
}

// The counter is shared with other screens, so it is left alone when it is already up.
void CustomMenuPanel::ShowCoinsPanel() {
    Korvo::Core::UI::UIManager* ui = GetUIManager();
    if (ui && !ui->IsShow<CustomCoinsPanel>()) ui->ShowPanel<CustomCoinsPanel>();
}

// Switches the five buttons together; code that checks only the start button relies on this.
void CustomMenuPanel::SetButtons(bool interactable) {
    if (ButtonWidget* shop = m_shopButtonWidget.Get()) shop->SetInteractable(interactable);
    if (ButtonWidget* eventWidget = m_gameEventButtonWidget.Get()) eventWidget->SetInteractable(interactable);
    if (ButtonWidget* wheel = m_fortuneWheelButtonWidget.Get()) wheel->SetInteractable(interactable);
    if (engine::Button* start = m_startButtonWidget.Get()) start->SetInteractable(interactable);
    if (engine::Button* settings = m_settingsButton.Get()) settings->SetInteractable(interactable);
}

// More than the reverse of DisableAllButtons: it also shows the shop and wheel widgets, whereas
// disabling leaves them visible but inert.
void CustomMenuPanel::EnableAllButtons() {
    SetButtons(true);
    if (ButtonWidget* shop = m_shopButtonWidget.Get()) shop->ShowWidget();
    if (ButtonWidget* wheel = m_fortuneWheelButtonWidget.Get()) wheel->ShowWidget();
}

void CustomMenuPanel::DisableAllButtons() { SetButtons(false); }

// The buttons go off before the state completes, so a second tap during the change fails the check
// above.
void CustomMenuPanel::OnStartGame() {
    engine::Button* start = m_startButtonWidget.Get();
    if (!start || !start->Interactable()) return;
    DisableAllButtons();
    if (m_stateComplete) m_stateComplete->OnStateComplete();
}

// The check comes first so that a refused tap neither adds another hide of the cross-promotion
// frame nor plays the click.
void CustomMenuPanel::OnShopButtonClicked() {
    ButtonWidget* shop = m_shopButtonWidget.Get();
    if (!shop || !shop->IsInteractable()) return;
    HideCrossPromotion();
    DisableAllButtons();
    PlayClick();
}

void CustomMenuPanel::OnSettingsButtonClicked() {
    engine::Button* settings = m_settingsButton.Get();
    if (!settings || !settings->Interactable()) return;
    HideCrossPromotion();
    DisableAllButtons();
    // The token keeps this to one subscription however often settings is tapped; it ends when the
    // settings module hides or the menu does.
    if (m_modulesController && !m_moduleHideListener)
        m_moduleHideListener = m_modulesController->OnModuleHideEvent.AddListener(
            [this](::Modules::Core::Modules::Scripts::Base::Module* module) { OnSettingsPanelModuleHide(module); }, this);
    PlayClick();
}

// The event reports other modules too, so the cast picks out the settings module; a hide of
// another one leaves the buttons as they are and the menu still listening.
void CustomMenuPanel::OnSettingsPanelModuleHide(::Modules::Core::Modules::Scripts::Base::Module* module) {
    if (!dynamic_cast<Korvo::Modules::SettingsPanel::Main::SettingsPanelModule*>(module)) return;
    StopFollowingSettings();
    EnableAllButtons();
}

// Reached from both the module's hide and the menu's own; whichever comes second finds the token
// at 0 and removes nothing.
void CustomMenuPanel::StopFollowingSettings() {
    if (m_modulesController && m_moduleHideListener) m_modulesController->OnModuleHideEvent.RemoveListener(m_moduleHideListener);
    m_moduleHideListener = 0;
}

void CustomMenuPanel::OnFortuneWheelButtonClicked() { DisableAllButtons(); }

// The start button stands for the whole menu here, since SetButtons switches them together. With
// an empty start slot the tap is ignored.
void CustomMenuPanel::OnGameEventClick() {
    engine::Button* start = m_startButtonWidget.Get();
    if (!start || !start->Interactable()) return;
    DisableAllButtons();
}

void CustomMenuPanel::PlayClick() const {
    if (Publisher::StaticInstances* instances = m_instances.Get())
        ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::CLICK_BTN);
}

// Without the instances or the overlay nothing happens.
void CustomMenuPanel::HideCrossPromotion() const {
    if (Publisher::StaticInstances* instances = m_instances.Get())
        if (ZORIDE::YuansHTPanel* overlay = ZORIDE::YuansHTPanel::Instance(*instances)) overlay->SetHTState(false);
}
