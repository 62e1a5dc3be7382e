#pragma once
// One button of the in-level weapon choice: it binds a weapon slot of the level (LevelWeaponSetItem), shows the
// slot's set (icon, rarity background, bonus badge, price), marks ad entries with the ad badge and hides itself
// (scale 0) while their video is not ready, and on a random slot under Version_A plays the random pick over
// itself. A click raises EventWeaponClicked; the weapons widget decides what the click costs.
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/core/LoadTicket.h"
#include "engine/core/Math.h"
#include "engine/ui/ListenerList.h"
#include "screens/shop/random/AnimationSelectRandomItem.h"
#include "screens/widgets/ButtonWidget.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
class SceneObject;
class TemplateAsset;
class Text;
}  // namespace engine
namespace Korvo::Modules::Shop::Configs {
class AlbumItemsConfig;
class BonusEffectTips;
}  // namespace Korvo::Modules::Shop::Configs
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Modules::Core::Modules::Scripts::Rewards {
class RewardsResourcesManager;
}
namespace Modules::Core::Modules::Scripts::UI {
class UI3DObject;
}
namespace ZORIDE {
class AdManager;
}
namespace Publisher {
class StaticInstances;
}
namespace Mono::CustomLevels {
class LevelWeaponSetItem;
}

namespace UI::Widgets {

class WeaponSelectButton final : public ::ButtonWidget, public IRandomPickButton {
public:
    using ConfigSet = std::set<const WeaponSetShopItemConfig*>;

    /// Raised by a click, with this button.
    engine::ListenerList<WeaponSelectButton*> EventWeaponClicked;

    /// Binds `levelWeaponSetItem` (owned by the level, which outlives the choice). False: hide this button (the
    /// slot offers no set, or a non-specific slot resolved to a set a specific slot of the level offers).
    bool Setup(Mono::CustomLevels::LevelWeaponSetItem* levelWeaponSetItem, bool isAd,
               const ConfigSet& ignoreWeaponSetShopItemConfigs, bool showAnimationSelectRandomItem);

    void ShowWidget(::Korvo::Core::UI::UIPanelDataPtr widgetData = nullptr, bool immediate = false) override;
    void HideWidget(bool immediate = false) override;
    /// Raises EventWeaponClicked, hides the cross-promotion frame, plays the click, switches the panel's
    /// settings button off, and shows the first-posing hint the first time ever.
    void OnClick() override;

    /// The set's own preview model in place of its icon, when it has one (loaded asynchronously; the latest
    /// request wins); `callback` runs once the preview stands.
    void ShowWeapon3DModel(const WeaponSetShopItemConfig& config, std::function<void()> callback);
    void LoadingModel(const engine::AssetRef<engine::TemplateAsset>& reference, bool rotate, std::function<void()> callback);
    /// Removes the preview (and forgets a load still on its way).
    void HideWeapon3DModel();
    /// The 3D preview shown; null when there is none.
    engine::SceneObject* ItemPreview() const { return m_itemPreview.Get(); }

    Mono::CustomLevels::LevelWeaponSetItem* LevelWeaponSetItem() const { return m_levelWeaponSetItem; }
    engine::Image* IconImage() const { return m_iconImage.Get(); }
    bool UseRandom() const override { return m_useRandom; }
    void SetUseRandom(bool value) { m_useRandom = value; }
    bool IsLocked() const override { return m_isLocked; }
    void SetIsLocked(bool value) { m_isLocked = value; }
    bool IsAd() const { return m_isAd; }
    ::Configs::GameConfig* GameConfig() const override { return m_gameConfig; }

    static void Describe(engine::TypeBuilder<WeaponSelectButton>& t);

    engine::Handle<engine::Image> m_iconImage;
    engine::Handle<engine::Image> m_iconAdImage;
    engine::Handle<engine::SceneObject> m_adGroupRectTransform;
    engine::Handle<engine::Image> m_bgImage;
    engine::Handle<engine::Image> m_bg2Image;
    engine::Handle<engine::Image> m_bonusEffect;
    std::vector<engine::Handle<engine::Image>> m_effects;
    std::string m_defaultBgSprite;
    std::string m_adBgSprite;
    engine::AssetRef<Korvo::Modules::Shop::Configs::AlbumItemsConfig> m_albumItemsConfig;
    engine::AssetRef<engine::TemplateAsset> m_panelSelectRandomItem;  ///< the random-pick overlay
    engine::AssetRef<Korvo::Modules::Shop::Configs::BonusEffectTips> m_bonusEffectTips;
    engine::Handle<engine::SceneObject> m_priceGroupRectTransform;
    engine::Handle<engine::Text> m_priceText;
    std::string m_priceTextFormat = "{0} <sprite index=0>";
    std::vector<engine::Handle<engine::SceneObject>> m_guide;  ///< first-posing hint objects
    engine::Handle<::Modules::Core::Modules::Scripts::UI::UI3DObject> m_ui3DObject;  ///< holder of the 3D preview
    engine::Handle<engine::Animator> m_bonusProgressGiftAnimator;  ///< the preview's "show" and "rotate"
    engine::Vec3 m_position3DModelWeaponAd{0.0f, -67.0f, 0.0f};  ///< the preview's local place on ad entries

    /// The preference that remembers the first-posing hint was shown (1).
    static constexpr const char* kGuideClickKey = "Guide_Click";

private:
    void SetBonusEffect(const WeaponSetShopItemConfig& config);
    static void SetOn(engine::SceneObject* object, bool on);
    template <class T>
    static void SetOn(const engine::Handle<T>& handle, bool on);

    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;                              // injected
    ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* m_rewardsResourcesManager = nullptr;  // injected
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;       // injected
    ::Configs::GameConfig* m_gameConfig = nullptr;                                                       // injected
    ZORIDE::AdManager* m_adManager = nullptr;               // injected when bound: the video's readiness
    engine::Handle<Publisher::StaticInstances> m_instances;  // injected when bound: the overlay and the sounds

    Mono::CustomLevels::LevelWeaponSetItem* m_levelWeaponSetItem = nullptr;
    engine::Handle<AnimationSelectRandomItem> m_randomOverlay;
    engine::Handle<engine::SceneObject> m_itemPreview;
    engine::LoadTickets m_previewLoads;
    engine::ListenerToken m_clickToken = 0;
    bool m_useRandom = false;
    bool m_isLocked = false;
    bool m_isAd = false;
};

}  // namespace UI::Widgets
