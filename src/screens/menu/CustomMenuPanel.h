#pragma once
// The main menu, shown over the target level between levels: the start button with the next level's number,
// the coin counter, the settings button, and the slots of the shop and the game-event buttons (empty until
// those come; an empty slot is skipped). It publishes the level number to the publisher layer
// ("CurrentLevelIndex_L") and offers the rate-us module once per show after a completed level.
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reactive/Disposable.h"
#include "engine/ui/ListenerList.h"
#include "framework/ui/UIPanel.h"
#include "gamecore/ui/MenuPanel.h"
#include "screens/menu/GameEventButton.h"

class ButtonWidget;

namespace engine {
class Button;
class PreferencesService;
}  // namespace engine
namespace Korvo::GameCore::Gameplay::Interfaces {
class IStateComplete;
}
namespace Korvo::GameCore::Model {
class GameCoreConfig;
}
namespace Korvo::TransactScreen::UI::Panels {
class TransactPanel;
}
namespace Modules::Core::Modules::Scripts::Base {
class Module;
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

class CustomMenuPanel final : public Korvo::Core::UI::UiPanel<Korvo::GameCore::UI::Data::MenuPanelData>,
                              public IGameEventClickListener {
public:
    /// The preferences int the publisher layer reads as the level number: CurrentLevelIndex + 1.
    static constexpr const char* kLevelIndexKey = "CurrentLevelIndex_L";
    static constexpr const char* kRateUsModule = "RateUsModule";

    /// In order: base show; every button interactable (the shop widget shown); the listeners; the rate-us offer
    /// armed; the coin counter shown now, or once the curtain has opened when it covers the screen; the start
    /// button's "level_number" and "CurrentLevelIndex_L" := CurrentLevelIndex + 1; the event button set up
    /// (a show that begins or ends the event offers no rate-us); then TryShowRateUs.
    void ShowPanel(bool showInstance = false) override;
    /// The start button off, the shop widget hidden and off, the listeners removed, the event button hidden and
    /// off, the curtain no longer followed; then the base hide.
    void HidePanel(bool hideInstance = false) override;

    /// The event button was tapped: the buttons off (only while start is interactable).
    void OnGameEventClick() override;
    /// The start button: the buttons off and the menu state completes (only while start is interactable).
    void OnStartGame();
    /// The fortune-wheel button: the buttons off (the wheel's own button opens the wheel).
    void OnFortuneWheelButtonClicked();

    /// True while the rate-us offer may still be tried in this show.
    bool IsShowRateUs() const { return m_isShowRateUs; }

    static void Describe(engine::TypeBuilder<CustomMenuPanel>& t);

protected:
    void Awake() override;

private:
    void OnShopButtonClicked();
    void OnSettingsButtonClicked();
    void OnSettingsPanelModuleHide(::Modules::Core::Modules::Scripts::Base::Module* module);
    void OnTransactOpenAnimationFinished(Korvo::TransactScreen::UI::Panels::TransactPanel* curtain);
    void TryShowRateUs();
    void EnableAllButtons();
    void DisableAllButtons();
    void SetButtons(bool interactable);
    void ShowCoinsPanel();
    /// The event button as the menu sees it; null while its slot is empty.
    IGameEventButtonWidget* EventButton() const;
    void PlayClick() const;
    /// One more hide of the cross-promotion frame (HTState := false).
    void HideCrossPromotion() const;
    void StopFollowingSettings();
    int LevelNumber() const;

    engine::Handle<ButtonWidget> m_shopButtonWidget;        ///< empty until the shop comes
    engine::Handle<engine::Button> m_startButtonWidget;
    engine::Handle<engine::Button> m_settingsButton;
    engine::Handle<ButtonWidget> m_gameEventButtonWidget;   ///< empty until the game event comes
    engine::Handle<ButtonWidget> m_fortuneWheelButtonWidget;  ///< the wheel's button; its click is OnFortuneWheelButtonClicked
    bool m_isShowRateUs = false;

    engine::ListenerToken m_startListener = 0;
    engine::ListenerToken m_startSoundListener = 0;
    engine::ListenerToken m_shopListener = 0;
    engine::ListenerToken m_settingsListener = 0;
    engine::ListenerToken m_wheelListener = 0;
    engine::ListenerToken m_moduleHideListener = 0;
    engine::Disposable m_curtainSubscription;

    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* GameDataModel = nullptr;        // injected
    Korvo::GameCore::Gameplay::Interfaces::IStateComplete* m_stateComplete = nullptr;               // injected
    ::Modules::Core::Modules::Scripts::Controller::ModulesController* m_modulesController = nullptr;  // injected
    Korvo::GameCore::Model::GameCoreConfig* m_gameCoreConfig = nullptr;                             // injected
    ::Modules::Core::Modules::Scripts::Model::User::User* User = nullptr;                           // injected
    engine::PreferencesService* m_preferences = nullptr;                                            // injected
    engine::Handle<Publisher::StaticInstances> m_instances;  // injected: the sound player and the ad overlay
};
