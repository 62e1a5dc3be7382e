#pragma once
// The game's fortune-wheel screen, the start panel of "FortuneWheelModule". At each show it picks the wheel of
// the player's level, builds one sector per gift (the "Weapon" and "Skin" placeholders become the next weapon set
// and skin the player has not had), and counts down the free-spin wait saved in GameData. The free spin (or
// the spin after a rewarded skip of the wait) picks its sector first (a forced step, else a weighted draw), then
// turns the disc for m_maxLerpRotationTime seconds with m_fullCircles extra turns on a quintic ease so that the
// sector stops under the pointer; the prize is granted, a weapon set or skin is presented and flies into the shop
// button. Closing hides the module and brings the main menu back.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/HandleField.h"
#include "engine/core/LoadTicket.h"
#include "engine/core/TypeRegistry.h"
#include "engine/assets/AssetRef.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "framework/storage/DateTime.h"
#include "framework/storage/TimeSpan.h"
#include "meta/wheel/FortuneWheelModule.h"
#include "meta/wheel/WheelGiftConfigs.h"
#include "meta/wheel/ui/WheelParts.h"
#include "modules/ui/depended/DependedUi.h"
#include "screens/wheel/CustomWheelItem.h"

class ButtonWidget;
namespace UI {
class CustomUI3DObject;
}
class PersonSkinShopItemConfig;
class WeaponSetShopItemConfig;

namespace engine {
class Animator;
class Button;
class Container;
class SceneObject;
class SignalBus;
class TemplateAsset;
class Text;
class Transform;
}  // namespace engine
namespace Configs {
class GameConfig;
}
namespace Korvo::Core::Platform::Interfaces {
class IAds;
}
namespace Korvo::Core::Platform::Interfaces {
class IAnalytics;
}
namespace Korvo::GameCore::Gameplay::Interfaces {
class IGameState;
}
namespace Korvo::Modules::Shop::Configs {
class AlbumItemsConfig;
namespace Items {
class AbstractShopItemConfig;
}
}  // namespace Korvo::Modules::Shop::Configs
namespace Korvo::Modules::Shop::Random {
class IRandomSource;
}
namespace Korvo::Modules::FortuneWheel {
class CharacterWheelItem;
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
namespace Modules::Core::Modules::Scripts::Rewards {
class RewardsResourcesManager;
}
namespace Modules::Core::Modules::Scripts::UI {
class UI3DObject;
}
namespace Modules::Core::Adapters {
class ParticleEffect;
}
namespace Korvo::Modules::BonusProgressGift::Scripts {
class BonusProgressGiftAnimator;
}

namespace ProjectAssets::Scripts::Mono::FortuneWheel {

class CustomFortuneWheelPanel final
    : public ::Modules::Core::Modules::Scripts::UI::ModuleUiPanelOf<Korvo::Modules::FortuneWheel::FortuneWheelModule> {
public:
    using TypeItem = FortuneWheel::TypeItem;
    using Base = ::Modules::Core::Modules::Scripts::UI::ModuleUiPanelOf<Korvo::Modules::FortuneWheel::FortuneWheelModule>;
    using PostLevelWheels = Korvo::Modules::FortuneWheel::WheelGiftConfig::PostLevelWheels;

    /// The sector template for one sector count.
    struct Templates {
        int m_itemsCount = 8;
        engine::Handle<CustomCoinsItem> m_coinsTemplate;  ///< copied for every sector; inactive in the template
        engine::Handle<Korvo::Modules::FortuneWheel::CharacterWheelItem> m_characterTemplate;  ///< only switched off

        static void Describe(engine::TypeBuilder<Templates>& t);
    };

    CustomFortuneWheelPanel();

    /// The base step; "reset" and "show" on the main animator; the ad button hidden; every sector template off.
    void Initialize(Korvo::Core::UI::UIPanelDataPtr data = nullptr) override;
    /// The base show; the coin counter; the saved spin count; the preview effect and shop button off; the
    /// free-spin wait read back; the weapon prize holder reset; then the wheel is filled.
    void ShowPanel(bool showInstance = false) override;
    /// The base hide; "offer_skip_popup" when the skip offer was on screen.
    void HidePanel(bool hideInstance = false) override;

    /// The roll button: the free spin. The wait restarts (saved at once) only when a spin started.
    void TurnWheel();
    /// Picks the wheel and builds its sectors; an error and no sectors when the set has no wheel at all.
    void FillInFortuneWheel();
    /// Chooses the sector and starts the turn; false when no sector could be chosen even on a refilled wheel.
    bool RewardedTurnWheel();
    void CalculateChances();
    /// The end of a turn: the sector leaves the draw and its prize is granted.
    void GiveAwardByAngle();

    /// The wait's display: timer and skip offer exactly when `active`, the roll button when not. Acts only on a
    /// change.
    void UpdateWidget(bool active);
    /// The wait := `span` from now, shown as `active`, and saved.
    void ResetTimer(framework::TimeSpan span, bool active);
    /// LastGameTime := now, LastCurrentTime := the wait left; GameDataModel saved.
    void SaveTimeData();
    /// The skip offer: a rewarded video that ends the wait.
    void ShowAd();
    /// Grants one weapon set: into slot 0 (the set there before leaves it), listed, reported, both records saved.
    void ApplyWeapon(const Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig* config);

    /// Animated: the hide clip, then the module hides (after its event, or a time-out); else the module hides now.
    /// Either way the main menu comes back 0.5 s later and the wait is saved.
    void Hide(bool isAnimated);
    void OnHideButtonClicked() { Hide(true); }
    void OnAnimationHideFinished();

    // Read by tests and scripts.
    bool IsTurning() const { return m_turn.started; }
    bool IsShowingReward() const { return m_showRewardModel; }
    bool IsTimerActive() const { return m_isTimerActive; }
    framework::TimeSpan FireTimeSpan() const { return m_fireTimeSpan; }
    const std::vector<engine::Handle<CustomWheelItem>>& WheelItemsList() const { return m_wheelItemsList; }
    /// The sectors still in the draw, with their centre angles, in insertion order.
    const std::vector<std::pair<float, engine::Handle<CustomWheelItem>>>& WheelItems() const { return m_wheelItems; }
    CustomWheelItem* TargetItem() const { return m_targetItem.second.Get(); }
    float TargetAngle() const { return m_targetItem.first; }
    float FinalAngle() const { return m_turn.finalAngle; }
    TypeItem CurrentTypeItem() const { return m_currentTypeItem; }
    const PostLevelWheels* CurrentWheel() const { return m_postLevelWheels; }
    /// The disc's z angle in degrees.
    float DiscAngle() const;

    static void Describe(engine::TypeBuilder<CustomFortuneWheelPanel>& t);

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    using ShopItemConfig = Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig;

    framework::DateTime Now() const;
    framework::TimeSpan Period() const;
    void ClearSectors();
    const ::Modules::Core::Modules::Scripts::Rewards::RewardConfig* SetRightItem(
        Korvo::Modules::Shop::Configs::AlbumItemsConfig* album, bool random, int numberCoinReward);
    const ::Modules::Core::Modules::Scripts::Rewards::RewardConfig* FallbackCoins(int row) const;
    TypeItem KindOfPrize(const ::Modules::Core::Modules::Scripts::Rewards::RewardConfig* gift) const;
    void StartCloseWait();
    void OnCloseWaitEnded();
    void CountDown();
    void Turn();
    void GrantSkin(const PersonSkinShopItemConfig& skin);
    void SendGetItem(const std::string& itemType, const std::string& id);
    void SendPopup(const char* eventName) const;
    void ShowRewardModelRoutine(const ShopItemConfig* config);
    void ShowWeaponView(const engine::TemplateAsset* weaponTemplate);
    void ShowPersonSkinView(const PersonSkinShopItemConfig* skin, std::function<void()> onFinished);
    void ShowWeaponSetView(const PersonSkinShopItemConfig* skin);
    void MoveToShop(engine::Animator* holder, engine::SceneObject* preview, const std::string& trigger);
    void ShowClaim(std::function<void()> onClick);
    /// Ends a presentation that cannot go on (a failed load): the wheel comes back and can close again.
    void EndPresentation();
    void StopPresentation();
    void SetTimerObjects(bool on);

    // Template fields.
    engine::Handle<engine::Animator> m_mainAnimator;
    engine::Handle<engine::Button> m_closeButton;
    float m_closeButtonAppearanceDelay = 2.0f;
    engine::Handle<engine::Button> m_rollButton;
    engine::Handle<engine::Button> m_adButton;
    engine::Handle<engine::SceneObject> m_circle;
    std::vector<Templates> m_templates;
    int m_fullCircles = 5;
    float m_maxLerpRotationTime = 3.0f;
    engine::Handle<engine::SceneObject> m_pointer;
    float m_pointerMoveTime = 0.15f;
    float m_pointerMoveAngle = -30.0f;
    engine::AssetRef<Korvo::Modules::Shop::Configs::AlbumItemsConfig> m_albumWeaponItemsConfig;
    engine::AssetRef<Korvo::Modules::Shop::Configs::AlbumItemsConfig> m_albumSkinItemsConfig;
    engine::Handle<engine::Text> m_textTime;
    engine::Handle<ButtonWidget> m_claimButtonWidget;
    engine::Handle<::Modules::Core::Adapters::ParticleEffect> m_toolFxShow;
    engine::Handle<::Modules::Core::Modules::Scripts::UI::UI3DObject> m_rewardUI3DObject;
    engine::Handle<Korvo::Modules::FortuneWheel::FortuneWheelAnimatorEvents> m_fortuneWheelAnimatorEvents;
    engine::Handle<Korvo::Modules::BonusProgressGift::Scripts::BonusProgressGiftAnimator> m_bonusProgressGiftAnimator;  ///< holder of a weapon-set prize
    float m_bonusProgressGiftAnimatorDuration = 1.5f;
    engine::AnimationCurve m_bonusProgressGiftAnimatorSpeedAnimationCurve;
    engine::Handle<ButtonWidget> m_shopButtonWidget;
    engine::Handle<::Modules::Core::Adapters::ParticleEffect> m_confettiParticleSystem;
    engine::Handle<::Modules::Core::Adapters::ParticleEffect> m_3dModelFx;
    engine::Handle<engine::SceneObject> m_3dViewDummy;
    engine::Handle<::UI::CustomUI3DObject> m_3dRoot;
    engine::Handle<Korvo::Modules::BonusProgressGift::Scripts::BonusProgressGiftAnimator> m_bonusProgressGiftAnimatorSkin;  ///< holder of a skin prize
    std::string m_skipTimerPlacement = "wheel_timer_skip";
    std::string m_placement = "wheel";
    float m_hideTimeout = 2.0f;  ///< seconds an animated hide waits for the clip's event

    // State.
    std::vector<std::pair<float, engine::Handle<CustomWheelItem>>> m_wheelItems;
    std::vector<engine::Handle<CustomWheelItem>> m_wheelItemsList;
    Korvo::Modules::FortuneWheel::WheelGiftConfig* m_wheelGiftConfig = nullptr;
    PostLevelWheels* m_postLevelWheels = nullptr;
    TypeItem m_typeItem = TypeItem::None;
    TypeItem m_currentTypeItem = TypeItem::None;
    int m_currentSpinsCount = 0;
    int m_countTurnWheel = 0;
    std::pair<float, engine::Handle<CustomWheelItem>> m_targetItem{0.0f, {}};
    Korvo::Modules::FortuneWheel::WheelTurn m_turn;  // the turn state: started, start and final angle, elapsed
    bool m_showRewardModel = false;
    engine::Sequence m_closeWait;
    bool m_isWasFreeSpin = true;
    bool m_isTimerActive = false;
    bool m_isPause = false;
    bool m_timeRead = false;  // the saved wait has been read by a show
    framework::DateTime m_currentTime;
    framework::TimeSpan m_fireTimeSpan;
    engine::Handle<engine::SceneObject> m_itemPreview;
    engine::Handle<engine::SceneObject> m_3dModel;
    engine::Sequence m_reward;
    engine::LoadTickets m_loads;
    bool m_hiding = false;
    bool m_videoRunning = false;
    Korvo::Modules::FortuneWheel::HideClipWait m_hideWait;
    engine::ListenerToken m_rollListener = 0, m_adListener = 0, m_closeListener = 0;
    engine::ListenerToken m_claimListener = 0;
    std::vector<engine::Tween> m_flight;

    // Injected.
    engine::Container* m_container = nullptr;
    ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* m_rewards = nullptr;
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;
    Korvo::Modules::FortuneWheel::WheelGiftConfigs* m_wheelGiftConfigs = nullptr;
    Korvo::Modules::FortuneWheel::DataModel* m_wheelData = nullptr;
    Korvo::Modules::FortuneWheel::WheelClock* m_clock = nullptr;
    Korvo::Core::Platform::Interfaces::IAnalytics* m_analytics = nullptr;
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;
    ::Modules::Core::Modules::Scripts::Controller::ModulesController* m_modulesController = nullptr;
    engine::SignalBus* m_signalBus = nullptr;
    Korvo::GameCore::Gameplay::Interfaces::IGameState* m_gameState = nullptr;
    Korvo::Modules::Shop::Random::IRandomSource* m_random = nullptr;
    ::Configs::GameConfig* m_gameConfig = nullptr;
};

}  // namespace ProjectAssets::Scripts::Mono::FortuneWheel
