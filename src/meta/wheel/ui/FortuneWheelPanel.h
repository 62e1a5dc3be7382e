#pragma once
// The module framework's own fortune-wheel screen, the generic form of the game's: coin sectors only, no
// free-spin wait; each show allows a number of spins (m_maxTurnWheelCountFree on a free wheel, else
// m_maxTurnWheelCount, each paid by a rewarded video), sector n forced on the n-th spin of the show, a non-coin
// prize shown as a model looked up by its id, and the screen closes itself after the last allowed spin's prize.
// WheelProgressBar is its (unused) bar towards the next wheel level.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/HandleField.h"
#include "engine/core/LoadTicket.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "meta/wheel/FortuneWheelModule.h"
#include "meta/wheel/WheelGiftConfigs.h"
#include "meta/wheel/ui/WheelItem.h"
#include "meta/wheel/ui/WheelParts.h"
#include "modules/ui/depended/DependedUi.h"

namespace engine {
class Animator;
class Button;
class Container;
class Image;
class Localization;
class SceneObject;
class SignalBus;
class Text;
}  // namespace engine
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Korvo::Modules::Shop::Random {
class IRandomSource;
}
namespace Modules::Core::Modules::Scripts::Controller {
class ModulesController;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::Rewards {
class RewardsResourcesManager;
}
namespace Modules::Core::Modules::Scripts::UI {
class UI3DObject;
}
namespace Modules::Core::Adapters {
class ParticleEffect;
}

namespace Korvo::Modules::FortuneWheel::Ui {

class FortuneWheelPanel final : public ::Modules::Core::Modules::Scripts::UI::ModuleUiPanelOf<FortuneWheelModule> {
public:
    using Base = ::Modules::Core::Modules::Scripts::UI::ModuleUiPanelOf<FortuneWheelModule>;

    struct Templates {
        int m_itemsCount = 8;
        engine::Handle<CoinsItem> m_coinsTemplate;
        engine::Handle<CharacterWheelItem> m_characterTemplate;

        static void Describe(engine::TypeBuilder<Templates>& t);
    };

    FortuneWheelPanel();

    void Initialize(Korvo::Core::UI::UIPanelDataPtr data = nullptr) override;
    /// The framework's coin panel; the spin count of the show back to 0; the wheel chosen and built; the buttons.
    void ShowPanel(bool showInstance = false) override;
    /// The base hide, then the framework's coin panel goes.
    void HidePanel(bool hideInstance = false) override;

    /// The spin button: nothing while a video, a turn or a prize is on, or once the show's spins are used up; a
    /// free wheel spins at once, a paid one after a rewarded video of "wheel_spin".
    void TurnWheel();
    void OnHideButtonClicked() { Hide(true); }
    void Hide(bool isAnimated);
    void OnAnimationHideFinished();
    void GiveAwardByAngle();

    WheelGiftConfig* GetWheelGiftConfig() const { return m_wheelGiftConfig; }
    bool IsRewardVideoUnderShowing() const { return m_isRewardVideoUnderShowing; }
    int CurrentSpinsCount() const { return m_currentSpinsCount; }
    bool IsTurning() const { return m_turn.started; }
    const std::vector<engine::Handle<WheelItem>>& WheelItemsList() const { return m_wheelItemsList; }
    /// The spins this show allows.
    int MaxSpins() const;

    static void Describe(engine::TypeBuilder<FortuneWheelPanel>& t);

protected:
    void Update() override;

private:
    void FillInFortuneWheel();
    void CalculateChances();
    void RewardedTurnWheel();
    bool SpinsLeft() const;
    void RefreshCaption();
    void SendWheel(const char* eventName, const std::string& value) const;
    void PresentModel(WheelItem& target);
    void CloseWhenDone();

    // Template fields.
    engine::Handle<engine::Animator> m_mainAnimator;
    engine::Handle<engine::Button> m_closeButton;
    float m_closeButtonAppearanceDelay = 2.0f;
    engine::Handle<engine::SceneObject> m_circle;
    std::vector<Templates> m_templates;
    int m_fullCircles = 5;
    float m_maxLerpRotationTime = 3.0f;
    engine::Handle<engine::SceneObject> m_pointer;
    float m_pointerMoveTime = 0.15f;
    float m_pointerMoveAngle = -30.0f;
    engine::Handle<FortuneWheelAnimatorEvents> m_fortuneWheelAnimatorEvents;
    engine::Handle<engine::Animator> m_closeButtonAnimator;
    engine::Handle<engine::Text> m_spinButtonText;
    engine::Handle<engine::Animator> m_turnButtonAnimator;
    engine::Handle<engine::SceneObject> m_turnButtonAdIcon;
    engine::Handle<engine::SceneObject> m_camera3DTransform;
    engine::Handle<::Modules::Core::Modules::Scripts::UI::UI3DObject> m_rewardUI3DObject;
    engine::Handle<engine::Animator> m_rewardAnimator;
    engine::Handle<::Modules::Core::Adapters::ParticleEffect> m_rewardOpenParticleSystem;
    float m_showGiftDelay = 1.5f;

    // State.
    std::vector<std::pair<float, engine::Handle<WheelItem>>> m_wheelItems;
    std::vector<engine::Handle<WheelItem>> m_wheelItemsList;
    std::pair<float, engine::Handle<WheelItem>> m_targetItem{0.0f, {}};
    WheelGiftConfig* m_wheelGiftConfig = nullptr;
    WheelGiftConfig::PostLevelWheels* m_postLevelWheels = nullptr;
    int m_currentSpinsCount = 0;
    WheelTurn m_turn;
    bool m_showRewardModel = false;
    bool m_analyticWheelShowSended = false;
    bool m_isRewardVideoUnderShowing = false;
    bool m_closeInteractable = false;
    bool m_hiding = false;
    engine::Sequence m_closeWait;
    engine::Sequence m_presentation;
    engine::LoadTickets m_loads;
    HideClipWait m_hideWait;

    // Injected.
    engine::Container* m_container = nullptr;
    ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* m_rewards = nullptr;
    Korvo::Core::Platform::Interfaces::IAnalytics* m_analytics = nullptr;
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;
    ::Modules::Core::Modules::Scripts::Controller::ModulesController* m_modulesController = nullptr;
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;
    WheelGiftConfigs* m_wheelGiftConfigs = nullptr;
    DataModel* m_wheelData = nullptr;
    engine::SignalBus* m_signalBus = nullptr;
    Korvo::Modules::Shop::Random::IRandomSource* m_random = nullptr;
    engine::Localization* m_localization = nullptr;
};

/// The bar towards the next wheel level. Nothing in the game makes one.
class WheelProgressBar final : public engine::Component {
public:
    WheelProgressBar();

    /// Below the first wheel level `onFinished` runs at once; else the bar fills from the level's start to its
    /// end share of the way from the previous wheel level to the next over `fillTime` seconds.
    void Show(int currentLevel, float fillTime, std::function<void()> onFinished, bool crossEnable, bool checkEnable);
    WheelGiftConfig* Config() const { return m_config.Get(); }
    void SetConfig(engine::AssetRef<WheelGiftConfig> config) { m_config = std::move(config); }

    /// The share of the way to the next wheel at the start and end of `currentLevel`: (level - prev - 1) and
    /// (level - prev) over (next - prev); a bar with no next wheel ahead is full (1, 1).
    static std::pair<float, float> FillLevels(const WheelGiftConfig& config, int currentLevel);

    float StartFillLevel() const { return m_startFillLevel; }
    float EndFillLevel() const { return m_endFillLevel; }

    static void Describe(engine::TypeBuilder<WheelProgressBar>& t);

protected:
    void Update() override;

private:
    void SetFill(float fill);

    engine::AssetRef<WheelGiftConfig> m_config;
    engine::Handle<engine::Image> m_check;
    engine::Handle<engine::Image> m_progress;
    engine::Handle<engine::Image> m_disabled;
    engine::Handle<engine::Text> m_progressPercent;
    float m_startFillLevel = 0.0f;
    float m_endFillLevel = 0.0f;
    bool m_filling = false;
    float m_t = 0.0f;
    float m_fillTime = 0.0f;
    std::function<void()> m_onFinished;
};

}  // namespace Korvo::Modules::FortuneWheel::Ui
