#pragma once
// The main menu's event button. At each menu show it picks the first event window not yet completed, offers it
// by the window's show rule (the player's level, or the end of the countdown to the window), begins it the
// first time it is offered (the start panel, the finish time fixed), counts the time left and ends the window
// when it is up. A click (or the start panel's start button) closes the curtain and opens "GameEventModule";
// the menu comes back when the module hides. The button dies with the menu, so what waits for the module's hide
// is a handler of its own.
#include <memory>

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reactive/Disposable.h"
#include "event/configs/GameEventConfig.h"
#include "framework/storage/TimeSpan.h"
#include "screens/menu/GameEventButton.h"
#include "screens/widgets/ButtonWidget.h"

namespace engine {
class Container;
class ParticleSystem;
}  // namespace engine
namespace Configs {
class GameConfig;
}
namespace Korvo::Core::Platform::Interfaces {
class IAds;
}
namespace Korvo::Core::UI {
class UIManager;
}
namespace Korvo::Modules::GameEvent::Configs {
class GameEventConfig;
}
namespace Korvo::Modules::GameEvent::Data {
class GameEventDataModel;
}
namespace Modules::Core::Modules::Scripts::Controller {
class ModulesController;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Publisher {
class StaticInstances;
}

namespace Korvo::Modules::GameEvent::UI::Widgets {

class TimerController;

class GameEventButtonWidget final : public ::ButtonWidget, public IGameEventButtonWidget {
public:
    static constexpr const char* kEnterEventMapPlacement = "enter_event_map";

    bool IsGameEventHasBegun() const override;
    void SetGameEventClickListener(IGameEventClickListener* listener) override { m_gameEventClickListener = listener; }
    /// Nothing without a button component; else Init() and the event's debug options made once per run.
    void InitButton() override;
    /// The button hidden (not at once); the argument has no effect.
    void CustomHideWidget(bool immediate) override;

    /// The set-up of one menu show (see the top of this file).
    void Init();
    /// The base show; a window not begun yet begins now (the start panel, IsGameEventHasBegun, the finish
    /// time); saved; the countdown to the finish; the idle effect on.
    void ShowWidget(::Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    /// The base hide, then the idle effect off.
    void HideWidget(bool immediate = false) override;
    /// The click animation and sound, the button off, the listener told, then the module opened.
    void OnClick() override;
    /// The window over: flags cleared, its name completed, saved, the button hidden.
    void EndGameEvent();

    TimerController* Timer() const { return m_timerController.Get(); }

    static void Describe(engine::TypeBuilder<GameEventButtonWidget>& t);

private:
    bool LevelTest() const;
    bool TimeTest();
    void HideEventButton();
    void SaveData();
    void OpenModule(bool fromButton);

    engine::Handle<TimerController> m_timerController;
    engine::Handle<engine::ParticleSystem> m_idleFx;  ///< optional
    IGameEventClickListener* m_gameEventClickListener = nullptr;
    const Configs::TimeGameEvent* m_timeGameEvent = nullptr;
    engine::Disposable m_timeOverSubscription;

    engine::Handle<Korvo::Core::UI::UIManager> UIManager;                                           // injected
    ::Modules::Core::Modules::Scripts::Controller::ModulesController* ModulesController = nullptr;  // injected
    const Configs::GameEventConfig* GameEventConfig = nullptr;                                      // when bound
    ::Modules::Core::Modules::Scripts::Model::User::User* User = nullptr;                           // when bound
    Data::GameEventDataModel* GameEventDataModel = nullptr;                                         // when bound
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* GameDataModel = nullptr;      // when bound
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;  // when bound: the game's ads
    engine::Handle<Publisher::StaticInstances> m_instances;    // when bound: the click sound
    engine::Container* m_container = nullptr;                  // when bound
};

}  // namespace Korvo::Modules::GameEvent::UI::Widgets
