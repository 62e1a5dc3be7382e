#pragma once
// The reward of an event level: a person skin or a weapon set. After a won level it is offered for a rewarded
// video (declining gives the event's default coins, whose button shows after 3 s); from the map, once the
// step's video was watched, it only waits for the claim. A granted item flies into the shop button, joins the
// inventory (a skin equipped with its weapon sets, a weapon set into weapon slot 0), is listed in the shop
// orders and reported; then the panel closes (after a won level behind the curtain). Each show grants at most
// once and closes once, whatever the video answers after it.
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "event/ui/GameEventPanelsData.h"
#include "framework/catalogue/AssetReferenceExtension.h"
#include "framework/ui/UIPanel.h"
#include "screens/widgets/GiftGrants.h"

class ButtonWidget;
class PersonSkinShopItemConfig;
class WeaponSetShopItemConfig;
namespace engine {
class AssetCatalogue;
class Button;
class Container;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine
namespace Configs {
class GameConfig;
}
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Korvo::Modules::GameEvent::Configs {
class GameEventConfig;
}
namespace Korvo::Modules::GameEvent::Data {
class GameEventDataModel;
}
namespace Korvo::ResultScreen::UI::Widgets {
class ResultLevelWidget;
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
namespace ZORIDE {
class AdManager;
}
namespace UI {
class CustomUI3DObject;
}

namespace Korvo::Modules::GameEvent::UI::Panels {

class GameEventLevelGiftPanel final : public Korvo::Core::UI::UiPanel<GameEventLevelGiftPanelData> {
public:
    static constexpr float kNoThanksDelay = 3.0f;  ///< seconds (scaled) before the decline shows
    static constexpr float kLeaveDelay = 1.0f;     ///< seconds (scaled) between the curtain and the hide

    void ShowPanel(bool showInstant = false) override;
    /// Unbinds the buttons, stops the decline delay, clears the models, hides the level widget, base hide.
    void HidePanel(bool hideInstant = false) override;

    /// The video of the button in use; a close or failure before the reward binds the buttons again; the reward
    /// flies the item to the shop button.
    void OnAdsButtonClicked();
    /// The map route's claim.
    void OnClaimButtonClicked();
    /// The decline: the default coins, then closing.
    void OnNoThanksButtonClick();
    /// The item granted and saved, or the video's coins; then closing. Only the first call grants.
    void ApplyGift();
    /// Only the first call closes: from the map at once, after a level behind the curtain and 1 s later.
    void Hide();

    bool Granted() const { return m_granted; }
    bool IsHideCalled() const { return m_isHideCalled; }
    ::ButtonWidget* CurrentButtonWidget() const { return m_currentButtonWidget.Get(); }

    static void Describe(engine::TypeBuilder<GameEventLevelGiftPanel>& t);

    engine::Handle<::ButtonWidget> m_adsSkinButtonWidget;
    engine::Handle<::ButtonWidget> m_adsMoneyButtonWidget;
    engine::Handle<::ButtonWidget> m_shopButtonWidget;
    engine::Handle<::ButtonWidget> m_claimButtonWidget;
    engine::Handle<engine::Text> m_adsMoneyText;
    engine::Handle<engine::Button> m_noThanksButton;
    engine::Handle<engine::Text> m_exitButtonText;
    std::string m_defaultMoneyTextFormat = "领取 {0} <sprite index=0>";
    std::string m_adsMoneyTextFormat = "{0} <sprite index=0>";
    engine::Handle<::UI::CustomUI3DObject> m_personUi3DObject;
    engine::Handle<::UI::CustomUI3DObject> m_weaponUi3DObject;
    engine::Handle<engine::SceneObject> m_bonusProgressGiftAnimator;  ///< the holder around the weapon-set model
    engine::Handle<engine::ParticleSystem> m_openParticle;
    engine::AssetRef<engine::TemplateAsset> m_bigGoldModelReference;
    engine::Handle<Korvo::ResultScreen::UI::Widgets::ResultLevelWidget> m_resultLevelWidget;
    engine::Handle<engine::Text> m_titleText;
    std::string m_titleName = "BONUS LEVEL";
    float m_bonusProgressGiftAnimatorDuration = 1.5f;  ///< seconds of the flight into the shop button
    engine::AnimationCurve m_bonusProgressGiftAnimatorSpeedAnimationCurve;
    engine::Handle<engine::ParticleSystem> m_confettiParticleSystem;
    std::string m_placement = "event_result_get_item";
    /// Optional: shows the item's icon where the item has no model of its own (weapon sets carry none).
    engine::Handle<engine::Image> m_rewardIcon;

private:
    bool HasItem() const;
    bool FromMap() const { return Data() && Data()->FromMap; }
    void BindButtons();
    void UnbindButtons();
    void LoadGift();
    void OnGiftLoaded(engine::TemplateAsset* loaded);
    void PreviewSkin(engine::Transform& model);
    void MoveToShop();
    void GrantCoins(int coins, engine::Text* from);
    void GrantWeaponSet(const WeaponSetShopItemConfig& set);
    void SendGetItem(const std::string& itemType, const std::string& id) const;
    int AdsMoneyCount() const;
    int DefaultMoneyCount() const;

    engine::Handle<::ButtonWidget> m_currentButtonWidget;
    engine::Sequence m_showNoThxRoutine;
    bool m_isHideCalled = false;
    bool m_granted = false;       // this show's item (or coins) went out
    bool m_videoRunning = false;  // a video of this show was asked for and not answered
    bool m_flying = false;        // the item is on its way to the shop button
    ::UI::Gifts::OfferButtons m_offerButtons;
    engine::ListenerToken m_claimToken = 0;

    Korvo::Core::Platform::Interfaces::IAnalytics* m_analytics = nullptr;                          // when bound
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;                        // when bound
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;  // when bound
    ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* RewardsResourcesManager = nullptr;  // when bound
    Data::GameEventDataModel* GameEventDataModel = nullptr;                                        // when bound
    const Configs::GameEventConfig* GameEventConfig = nullptr;                                     // when bound
    ::Configs::GameConfig* m_gameConfig = nullptr;                                                 // when bound
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;  // when bound: the game's ads (CallBackADS)
    ZORIDE::AdManager* m_adManager = nullptr;                  // when bound
    engine::Container* m_container = nullptr;                  // when bound
    engine::AssetCatalogue* m_catalogue = nullptr;                          // when bound
    DevTools::Common::AssetReferenceExtension::Table* m_pending = nullptr;  // when bound
};

}  // namespace Korvo::Modules::GameEvent::UI::Panels
