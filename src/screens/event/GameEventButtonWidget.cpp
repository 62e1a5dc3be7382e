/*
 * Decides at each menu show whether the timed event is offered, and carries a click through to the
 * event module. Init picks the window and applies its show rule, ShowWidget begins the window and
 * starts the countdown, and a subscription to the timer's over flag either offers or ends it. The
 * begun flag and finish time live in the saved data model, so a later menu show resumes the same
 * window. OpenModule chains curtain, optional interstitial and module through callbacks that do
 * not touch the button, which may be gone by then.
 */
#include "screens/event/GameEventButtonWidget.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Text.h"
#include "event/data/GameEventDataExtension.h"
#include "event/data/GameEventDataModel.h"
#include "event/main/GameEventDebugGame.h"
#include "event/main/GameEventModule.h"
#include "framework/ads/IAds.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/transition/TransactPanel.h"
#include "gamecore/ui/MenuPanel.h"
#include "levels/base/AbstractCustomLevelInfo.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/user/User.h"
#include "publisher/PublisherServices.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/singletons/StaticInstance.h"
#include "screens/event/GameEventStartPanel.h"
#include "screens/event/TimerController.h"
#include "screens/menu/CustomMenuPanel.h"

namespace Korvo::Modules::GameEvent::UI::Widgets {

namespace {

using Korvo::TransactScreen::UI::Panels::TransactData;
using Korvo::TransactScreen::UI::Panels::TransactPanel;
using ModulesControllerT = ::Modules::Core::Modules::Scripts::Controller::ModulesController;

constexpr const char* kGameEventModuleName = "GameEventModule";

/// The event's debug option container, made once per run.
struct EventDebugOptions {
    explicit EventDebugOptions(engine::Runtime&) {}
    std::unique_ptr<Main::GameEventDebugGame> debugGame;
};

/// Waits for the event module to hide and then brings the menu back when the button had hidden it. It holds
/// only the panel manager and that flag (the button that opened the module is gone with the menu by then) and
/// takes itself off the controller's list when it has run.
class ModuleHiddenHandler : public std::enable_shared_from_this<ModuleHiddenHandler> {
public:
    ModuleHiddenHandler(engine::Handle<Korvo::Core::UI::UIManager> ui, bool showParentPanel)
        : m_ui(std::move(ui)), m_showParentPanel(showParentPanel) {}

    // The lambda holds a shared pointer to the handler, so the controller's list keeps it alive
    // after the caller drops its own. This needs an object made by make_shared, as
    // shared_from_this requires an owner.
    void Listen(ModulesControllerT& modules) {
        auto self = shared_from_this();
        m_modules = &modules;
        m_token = modules.OnModuleHideEvent.AddListener([self](::Modules::Core::Modules::Scripts::Base::Module* module) {
            self->OnModuleHidden(module);
        });
    }

private:
    void OnModuleHidden(::Modules::Core::Modules::Scripts::Base::Module* module) {
        // The event reports other modules as well; the handler stays subscribed until the one that
        // hides is the event module.
        if (!dynamic_cast<Main::GameEventModule*>(module)) return;
        auto keep = shared_from_this();  // the list drops its copy below
        if (m_modules) m_modules->OnModuleHideEvent.RemoveListener(m_token);
        m_modules = nullptr;
        if (!m_showParentPanel) return;
        if (Korvo::Core::UI::UIManager* ui = m_ui.Get())
            ui->ShowPanel<CustomMenuPanel>(std::make_shared<Korvo::GameCore::UI::Data::MenuPanelData>());
    }

    engine::Handle<Korvo::Core::UI::UIManager> m_ui;
    bool m_showParentPanel = false;
    ModulesControllerT* m_modules = nullptr;
    engine::ListenerToken m_token = 0;
};

}  // namespace

void GameEventButtonWidget::Describe(engine::TypeBuilder<GameEventButtonWidget>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Widgets.GameEventButtonWidget").Base<::ButtonWidget>().Interface<IGameEventButtonWidget>();
    t.Field("m_timerController", &GameEventButtonWidget::m_timerController);
    t.Field("m_idleFx", &GameEventButtonWidget::m_idleFx);
    t.Inject(&GameEventButtonWidget::UIManager);
    // The optional members may stay null when nothing is bound, which is why the methods test them
    // before use.
    t.InjectOptional(&GameEventButtonWidget::ModulesController);
    t.InjectOptional(&GameEventButtonWidget::GameEventConfig);
    t.InjectOptional(&GameEventButtonWidget::User);
    t.InjectOptional(&GameEventButtonWidget::GameEventDataModel);
    t.InjectOptional(&GameEventButtonWidget::GameDataModel);
    t.InjectOptionalId(&GameEventButtonWidget::m_ads, Publisher::kCallBackAdsId);
    t.InjectOptional(&GameEventButtonWidget::m_instances);
    t.InjectOptional(&GameEventButtonWidget::m_container);
}

bool GameEventButtonWidget::IsGameEventHasBegun() const {
    const auto* data = GameEventDataModel ? GameEventDataModel->Data() : nullptr;
    return data && data->IsGameEventHasBegun;
}

void GameEventButtonWidget::InitButton() {
    if (!Button()) return;
    Init();
    auto& options = Rt().Get<EventDebugOptions>();
    // Without a container nothing is made and the slot stays empty, so a later menu show can still
    // fill it.
    if (!options.debugGame && m_container) {
        options.debugGame = std::make_unique<Main::GameEventDebugGame>();
        m_container->Inject(*options.debugGame);
    }
}

void GameEventButtonWidget::CustomHideWidget(bool) { HideWidget(false); }

// A threshold of 0, also used when no window is chosen, turns the level rule off; otherwise level
// 0 would pass it. With a threshold of 10, level 9 fails and 10 passes. A missing user counts as
// level 0.
bool GameEventButtonWidget::LevelTest() const {
    const int threshold = m_timeGameEvent ? m_timeGameEvent->LevelForShowGameEvent() : 0;
    if (threshold == 0) return false;
    const int level = User && User->Data() ? User->Data()->CurrentLevelIndex().Value() : 0;
    return level >= threshold;
}

// More than a test: it sets the timer to the time left until the window starts, and the
// subscription in Init then watches that countdown. The answer is true while the timer runs and
// the event has begun.
bool GameEventButtonWidget::TimeTest() {
    auto* data = GameEventDataModel ? GameEventDataModel->Data() : nullptr;
    TimerController* timer = m_timerController.Get();
    if (!data || !timer || !m_timeGameEvent) return false;
    timer->Init(data->EventStartDateTime - framework::DateTime::Now(),
                framework::TimeSpan::FromSeconds(m_timeGameEvent->TimeForShowGameEventInSeconds));
    return !timer->IsTimeOver().Value() && data->IsGameEventHasBegun;
}

void GameEventButtonWidget::Init() {
    if (m_idleFx.Get()) m_idleFx->Object().SetActive(false);
    auto* data = GameEventDataModel ? GameEventDataModel->Data() : nullptr;
    // The chosen window is a borrowed pointer, picked again at each Init, and null when the data
    // or the configuration is missing.
    m_timeGameEvent = data && GameEventConfig ? Data::GameEventDataExtension::GetCurrentTimeGameEvent(*data, *GameEventConfig) : nullptr;
    if (!m_timeGameEvent) return;
    SetInteractable(true);
    // No null check is needed on data here: a window was found, and that is looked up only when
    // data exists.
    if (data->IsGameEventHasBegun) {
        SetInteractable(true);
        ShowWidget();
    } else {
        switch (m_timeGameEvent->GetTypeShowGameEvent()) {
            case Configs::TypeShowingGameEvent::AfterLevel_or_ElapsedTime:
                // The order matters: when the level is enough, TimeTest does not run, so the timer
                // is not set to the window's start before ShowWidget sets it to the finish.
                if (LevelTest() || TimeTest()) {
                    SetInteractable(true);
                    ShowWidget();
                } else {
                    HideEventButton();
                }
                break;
            case Configs::TypeShowingGameEvent::AfterLevel:
                if (LevelTest()) {
                    SetInteractable(true);
                    ShowWidget();
                } else {
                    HideEventButton();
                }
                break;
            default:
                return;  // Disabled: the button stays as it was, nothing is saved
        }
    }
    if (TimerController* timer = m_timerController.Get()) {
        // Init runs at each menu show, so the previous subscription is dropped before the new one.
        // Subscribing comes after the branches above, so where they set the timer the first value
        // received belongs to the new countdown.
        m_timeOverSubscription.Dispose();
        // The flag is handed over at once: a countdown already over acts now.
        m_timeOverSubscription = timer->IsTimeOver().Subscribe(this, [this](const bool& over) {
            if (!over) return;
            // One flag serves two countdowns. Once the event has begun the timer was counting to
            // the finish, so the window ends; before that it was counting to the start, so the
            // window is offered.
            if (IsGameEventHasBegun()) {
                EndGameEvent();
            } else {
                SetInteractable(true);
                ShowWidget();
            }
        });
    }
    SaveData();
    if (GameDataModel)
        if (auto* level = GameDataModel->AbstractCustomLevelInfo(); level && m_timerController.Get())
            if (engine::Text* text = m_timerController->TextTimer()) text->SetColor(level->ColorTextTimer());
}

void GameEventButtonWidget::ShowWidget(::Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    ::ButtonWidget::ShowWidget(std::move(data), immediate);
    auto* eventData = GameEventDataModel ? GameEventDataModel->Data() : nullptr;
    // Without event data or a chosen window this is just the base show: nothing begins, is saved
    // or is counted.
    if (!eventData || !m_timeGameEvent) return;
    const framework::TimeSpan duration = framework::TimeSpan::FromSeconds(m_timeGameEvent->DurationGameEventInSeconds);
    if (!eventData->IsGameEventHasBegun) {
        auto start = std::make_shared<Panels::GameEventStartPanelData>();
        // The start panel may outlive this button, so its callback holds a handle and does nothing
        // once the button is gone.
        engine::Handle<GameEventButtonWidget> self(this);
        start->EventStartBtnClicked = [self] {
            if (GameEventButtonWidget* button = self.Get()) button->OpenModule(false);
        };
        if (Korvo::Core::UI::UIManager* ui = UIManager.Get()) ui->ShowPanel<Panels::GameEventStartPanel>(start);
        if (TimerController* timer = m_timerController.Get()) timer->SetIsShowTimer(true);
        // Marks the window as begun and fixes its finish once; later shows skip this block, so the
        // start panel does not return and the finish does not move.
        eventData->IsGameEventHasBegun = true;
        eventData->EventFinishDateTime = framework::DateTime::Now() + duration;
    }
    SaveData();
    // The time left is worked out from the stored finish. A window of 3600 seconds begun at 12:00
    // and shown again at 12:20 gets 40 minutes left out of a total of 60.
    if (TimerController* timer = m_timerController.Get()) timer->Init(eventData->EventFinishDateTime - framework::DateTime::Now(), duration);
    if (engine::ParticleSystem* fx = m_idleFx.Get()) fx->Object().SetActive(true);
}

void GameEventButtonWidget::HideWidget(bool immediate) {
    ::ButtonWidget::HideWidget(immediate);
    if (engine::ParticleSystem* fx = m_idleFx.Get()) fx->Object().SetActive(false);
}

void GameEventButtonWidget::HideEventButton() {
    if (engine::ParticleSystem* fx = m_idleFx.Get()) fx->Object().SetActive(false);
    // Turned off before the hide, which is not immediate, so a click during it is stopped by the
    // check in OnClick.
    SetInteractable(false);
    HideWidget(false);
}

void GameEventButtonWidget::SaveData() {
    if (GameEventDataModel) GameEventDataModel->Save();
}

void GameEventButtonWidget::EndGameEvent() {
    // Lowers the flag for the next countdown. The subscriber in Init ignores false, so this does
    // not end the event a second time.
    if (TimerController* timer = m_timerController.Get()) timer->IsTimeOver().SetValue(false);
    auto* data = GameEventDataModel ? GameEventDataModel->Data() : nullptr;
    if (data) {
        data->IsGameEventHasBegun = false;
        data->IsStartCountingDownToGameEvent = false;
        // The name is recorded before the save, so the choice of window at the next Init can pass
        // over this one.
        if (m_timeGameEvent) data->CompletedGameEventNames.push_back(m_timeGameEvent->Name);
        else engine::log::Error("ERROR: EndGameEvent() -> m_timeGameEvent is NULL!");
    }
    SaveData();
    HideEventButton();
}

void GameEventButtonWidget::OnClick() {
    if (!IsInteractable()) return;
    ::ButtonWidget::OnClick();
    if (Publisher::StaticInstances* instances = m_instances.Get()) ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::CLICK_BTN);
    // A second click while the curtain closes or the ad runs would open the module twice; Init
    // turns the button on again at a later menu show.
    SetInteractable(false);
    if (m_gameEventClickListener) m_gameEventClickListener->OnGameEventClick();
    OpenModule(true);
}

// Closes the curtain, then asks for an interstitial if the call came from the button, then opens
// the module. From the start panel the ad is skipped and that panel is hidden behind the closed
// curtain. Without a panel manager nothing opens.
void GameEventButtonWidget::OpenModule(bool fromButton) {
    if (GameEventDataModel) GameEventDataModel->FromStartPanel = !fromButton;
    Korvo::Core::UI::UIManager* ui = UIManager.Get();
    if (!ui) return;
    // What follows runs from the curtain and the ads: it holds only what outlives this button.
    engine::Handle<Korvo::Core::UI::UIManager> uiHandle = UIManager;
    ModulesControllerT* modules = ModulesController;
    Korvo::Core::Platform::Interfaces::IAds* ads = m_ads;
    auto openModule = [uiHandle, modules] {
        Korvo::Core::UI::UIManager* manager = uiHandle.Get();
        bool showParentPanel = false;
        if (manager && manager->IsShow<CustomMenuPanel>()) {
            showParentPanel = true;
            manager->HidePanel<CustomMenuPanel>();
        }
        if (!modules) return;
        // Listening starts before the module is asked for, so its hide cannot come before the
        // handler is in place. The flag is true only if the menu was showing and was hidden just
        // above.
        std::make_shared<ModuleHiddenHandler>(uiHandle, showParentPanel)->Listen(*modules);
        modules->TryShowModule(kGameEventModuleName);
    };
    auto onClosed = [uiHandle, fromButton, ads, openModule] {
        if (!fromButton)
            if (Korvo::Core::UI::UIManager* manager = uiHandle.Get(); manager && manager->IsShow<Panels::GameEventStartPanel>())
                manager->HidePanel<Panels::GameEventStartPanel>(nullptr, true);
        // The interstitial is only asked from the button; an answer of false (or none) opens at once.
        if (!fromButton || !ads) {
            openModule();
            return;
        }
        // Three paths lead to the handler: the ad closed, the ad failed, and a false answer from
        // ShowInterstitial. The shared flag lets the first one open the module and makes the
        // others return, for example when a failure event is followed by false.
        auto done = std::make_shared<bool>(false);
        // Shared because the handler is copied into both lists before the tokens are known; each
        // copy sees the values filled in afterwards.
        auto tokens = std::make_shared<std::pair<engine::ListenerToken, engine::ListenerToken>>(0, 0);
        auto handler = [ads, done, tokens, openModule] {
            if (*done) return;
            *done = true;
            ads->EventInterstitialAdClosed().RemoveListener(tokens->first);
            ads->EventInterstitialAdShowFailed().RemoveListener(tokens->second);
            openModule();
        };
        tokens->first = ads->EventInterstitialAdClosed().AddListener(handler);
        tokens->second = ads->EventInterstitialAdShowFailed().AddListener(handler);
        // Both listeners are in place before the ad is asked for, so an event raised inside this
        // call is not missed.
        if (!ads->ShowInterstitial(kEnterEventMapPlacement)) handler();
    };
    auto curtainData = std::make_shared<TransactData>();
    curtainData->IsOpen = false;
    if (ui->TryGetPanel<TransactPanel>()) ui->UpdatePanel<TransactPanel>(curtainData);
    else ui->ShowPanel<TransactPanel>(curtainData);
    TransactPanel* curtain = ui->TryGetPanel<TransactPanel>();
    if (!curtain) {
        // No curtain to wait for (its show is still loading or there is none): the module opens at once.
        onClosed();
        return;
    }
    // Shared with the callback so that it can end its own subscription: the first finished close
    // opens the module, and later closes of the same curtain do not.
    auto subscription = std::make_shared<engine::Disposable>();
    *subscription = curtain->EventCloseAnimationFinished().Subscribe([subscription, onClosed](TransactPanel* const&) {
        if (subscription->IsDisposed()) return;
        subscription->Dispose();
        onClosed();
    });
}

}  // namespace Korvo::Modules::GameEvent::UI::Widgets
