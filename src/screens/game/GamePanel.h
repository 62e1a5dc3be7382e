#pragma once
// The in-level HUD of the main game. One panel object lives from one show to the next hide; during a sub-level
// it passes through its stages, each entered by one operation only:
//   created  (Initialize)          nothing of the buttons; the settings button from the first frame
//   choosing (ShowWeaponsWidget)   weapons widget, shop button, exit button (not in the first level), coins panel,
//                                  the silhouettes whose cameras are active
//   posing   (OnWeaponSelected)    pose overlay, start button, silhouettes
//   running  (the start click)     nothing of the above; "OnPush" fired once
//   won      (ShowContinueButton)  the continue button (after the forced video when the host asks for one)
// The exit, shop and weapon buttons are disabled together while the shop is open and after an exit click. The
// real-time delays (the sub-level counter, the forced video) are bound to the panel: they do nothing after it
// is gone.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/SignalBus.h"
#include "engine/ui/ListenerList.h"
#include "levels/base/IGamePanel.h"
#include "levels/fight/IFightGamePanel.h"
#include "levels/choose/IChoosePersonPanel.h"
#include "screens/game/AbstractGamePanel.h"

class ButtonWidget;
class WeaponSetShopItemConfig;

namespace engine {
class Button;
class ParticleSystem;
class SceneObject;
}  // namespace engine
namespace UI::Widgets {
class DummyView;
class SilhouetteWidget;
}  // namespace UI::Widgets
namespace Korvo::ResultScreen::UI::Widgets {
class CustomAccuracyWidget;
class CustomAccuracyData;
}  // namespace Korvo::ResultScreen::UI::Widgets
namespace Managers {
class CamerasManager;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Publisher {
class StaticInstances;
class TJ;
}  // namespace Publisher
namespace ZORIDE {
class AdManager;
class CallActivity;
}  // namespace ZORIDE

namespace UI::Panels {

class GamePanel final : public ProjectAssets::Scripts::UI::Panels::AbstractGamePanel,
                        public Mono::CustomLevels::IGamePanel,
                        public Mono::CustomLevels::IFightGamePanel,
                        public ProjectAssets::Scripts::Mono::CustomLevels::IAssessmentGamePanel {
public:
    /// Seconds of real time before the sub-level counter is read after a show, and before the forced video.
    static constexpr float kRealTimeDelay = 1.0f;

    enum class Stage { created, choosing, posing, running, won };

    /// Base; start and continue buttons hidden at once and off; shop button, wardrobe and accuracy widgets hidden
    /// at once; a shown coins panel hidden; the start and exit click listeners.
    void Initialize(Korvo::Core::UI::UIPanelDataPtr data = nullptr) override;
    /// Removes the start listener and hides the pose overlay.
    void DeInitialize() override;
    /// Base; "OnNearWall" and the panel-hide signal heard until the hide; 1 s of real time later the sub-level
    /// counter takes the row's current number.
    void ShowPanel(bool showInstant = false) override;
    /// Base; the overlay hidden; the signals, the exit listener and the weapon choice's listeners removed; the
    /// enemy silhouettes hidden at once and off; the sub-level counter set.
    void HidePanel(bool hideInstant = false) override;

    /// The choosing stage: weapons widget, shop button, exit button (from the second level on), coins panel and
    /// the silhouettes whose cameras are active.
    void ShowWeaponsWidget() override;
    /// The weapon choice's answer: the posing stage, then EventWeaponSetSelected. Only while choosing.
    void OnWeaponSelected(WeaponSetShopItemConfig* config);
    /// The weapon choice asks for the coin offer: shown unless it already is.
    void OnTryOfferWatchAd();
    /// The shop was closed again: the weapon, exit and shop buttons become interactable.
    void OnShopClosed();

    // IGamePanel
    engine::ListenerList<>& EventContinueBtnClicked() override { return m_eventContinueBtnClicked; }
    /// "GAME_DANCE"; the continue button on at once, or after 1 s of real time and the "extra_win" video when
    /// the host asks for it (whatever the video's answer); the sub-level report at once.
    void ShowContinueButton() override;
    /// Hides the continue button, switches it off and removes its click listener.
    void HideContinueButton() override;

    void ShowAccuracyWidget(std::shared_ptr<Korvo::ResultScreen::UI::Widgets::CustomAccuracyData> data) override;
    /// The confetti and "LEVEL_WIN".
    void PlayConfetti() override;
    // IAssessmentGamePanel (the choose-person level's assessment)
    /// The panel's own animated show or hide, the panel staying registered; shown for the assessment, without
    /// the posing hint and the settings button.
    void SetAssessmentPanelVisible(bool visible) override;
    /// Hides the sub-level row; showing leaves it as it is.
    void SetSubLevelRowVisible(bool visible) override;
    /// The star bar's finish; an empty list when the panel has no star bar.
    engine::ListenerList<>& EventFinishAnimateProgress() override;
    void SetupStats() {}

    engine::ListenerList<WeaponSetShopItemConfig*> EventWeaponSetSelected;
    engine::ListenerList<> EventExitBtnClicked;
    // IFightGamePanel
    engine::ListenerList<WeaponSetShopItemConfig*>& WeaponSetSelectedEvent() override { return EventWeaponSetSelected; }
    engine::ListenerList<>& ExitBtnClickedEvent() override { return EventExitBtnClicked; }

    Stage CurrentStage() const { return m_stage; }
    /// What the weapon buttons are to be: off while the shop is open and after an exit click.
    bool WeaponButtonsInteractable() const { return m_weaponButtonsInteractable; }
    engine::Button* ButSetting() const { return m_settings.Get(); }
    Korvo::ResultScreen::UI::Widgets::CustomAccuracyWidget* AccuracyWidget() const { return m_accuracyWidget.Get(); }
    /// Set the shop button's interactable flag, the weapon buttons' and the exit button's together.
    void SetChoiceButtonsInteractable(bool on);

    static void Describe(engine::TypeBuilder<GamePanel>& t);

    engine::Handle<UI::Widgets::DummyView> m_dummyView;
    engine::Handle<ButtonWidget> m_startButton;
    /// The weapon choice; any animated widget until the weapon choice's own widget comes, which answers
    /// through OnWeaponSelected and OnTryOfferWatchAd.
    engine::Handle<Korvo::Core::Ui::Widgets::UiAnimatedWidget<void>> m_weaponsWidget;
    engine::Handle<ButtonWidget> m_continueButtonWidget;
    /// The shop button; a plain animated button until the shop's own button comes (its close answers through
    /// OnShopClosed).
    engine::Handle<ButtonWidget> m_shopButtonWidget;
    engine::Handle<ButtonWidget> m_exitButton;
    engine::Handle<Korvo::ResultScreen::UI::Widgets::CustomAccuracyWidget> m_accuracyWidget;
    engine::Handle<UI::Widgets::SilhouetteWidget> m_damagingObjectsSilhouetteWidget;
    std::vector<engine::Handle<UI::Widgets::SilhouetteWidget>> m_enemySilhouetteWidgets;
    engine::Handle<engine::ParticleSystem> m_confettiParticleSystem;
    engine::Handle<engine::Button> m_settings;
    std::vector<engine::Handle<engine::SceneObject>> m_guide;

protected:
    void Start() override;

private:
    engine::ListenerList<> m_noAccuracyFinish;  // stands in for the star bar's finish without one
    void OnStartButtonClick();
    void OnExitButtonClick();
    void OnShopButtonClick();
    void OnContinueButtonClick();
    void OnNearWall(bool near);
    void SetDummyView(bool shown) const;
    void HideSilhouettes(bool immediate, bool damagingToo);
    void ShowSilhouettes();
    void SetSubLevelCounter() const;
    void HideCrossPromotion() const;
    void Play(int audioType) const;
    void RemoveExitListener();
    void EnableContinueButton();

    Stage m_stage = Stage::created;
    bool m_shopOpen = false;
    bool m_weaponChoiceHooked = false;  // the weapons widget's answers reach OnWeaponSelected / OnTryOfferWatchAd
    bool m_weaponButtonsInteractable = true;
    engine::ListenerList<> m_eventContinueBtnClicked;
    engine::ListenerToken m_startListener = 0;
    engine::ListenerToken m_exitListener = 0;
    engine::ListenerToken m_shopListener = 0;
    bool m_shopClosedHooked = false;  // the shop button's close notice reaches OnShopClosed
    engine::ListenerToken m_continueListener = 0;
    engine::ListenerToken m_settingsListener = 0;
    engine::SignalToken m_nearWallToken;
    engine::SignalToken m_hidePanelToken;

    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;  // injected
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;                        // injected
    Managers::CamerasManager* m_camerasManager = nullptr;  // injected when bound: the silhouette cameras
    engine::Handle<Publisher::StaticInstances> m_instances;  // injected when bound: sounds, cross-promotion
    Publisher::TJ* m_tj = nullptr;                            // injected when bound
    ZORIDE::CallActivity* m_activity = nullptr;               // injected when bound
    ZORIDE::AdManager* m_adManager = nullptr;                 // injected when bound
};

}  // namespace UI::Panels
