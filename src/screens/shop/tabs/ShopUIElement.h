#pragma once
// The shop's tab button (ShopTabElement) and one item cell of a tab's grid (ShopUIElement, with its weapon-set
// and skin kinds): price, icon, lock, the "in use" mark, the selection highlight and, for some weapon sets, a
// turning showcase model.
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/ListenerList.h"
#include "framework/catalogue/AssetReferenceExtension.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace engine {
class AssetCatalogue;
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::Rewards {
class RewardsResourcesManager;
}
namespace Modules::Core::Modules::Scripts::UI {
class UI3DObject;
}
namespace Publisher {
class StaticInstances;
}
namespace Korvo::Modules::Shop::Configs {
class BonusEffectTips;
class ShopItemsConfigBase;
}  // namespace Korvo::Modules::Shop::Configs
namespace Korvo::Modules::Shop::Configs::Items {
class AbstractShopItemConfig;
}

namespace Korvo::Modules::Shop::Ui {

/// A tab button of the shop screens.
class ShopTabElement final : public engine::Component {
public:
    engine::Button* TabButton() const { return m_tabButton.Get(); }
    /// The tab's config; null before Initialize and after DeInitialize.
    const Configs::ShopItemsConfigBase* Config() const { return m_config; }

    /// Active iff a config is given; the unselected look shows, the indicator does not.
    void Initialize(const Configs::ShopItemsConfigBase* config);
    /// The selected look iff `isVisible`; selecting hides the indicator.
    void SelectTab(bool isVisible);
    void ShowIndicator();
    void DeInitialize();
    /// Raises OnSelectTabEvent with this tab (the button's click).
    void OnSelectTabClick();

    engine::ListenerList<ShopTabElement*> OnSelectTabEvent;

    static void Describe(engine::TypeBuilder<ShopTabElement>& t);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::SceneObject> m_select;
    engine::Handle<engine::SceneObject> m_unselect;
    engine::Handle<engine::SceneObject> m_indicator;
    engine::Handle<engine::Button> m_tabButton;
    const Configs::ShopItemsConfigBase* m_config = nullptr;
    engine::ListenerToken m_clickToken = 0;
};

/// One cell. Initialize fills it from a config (none keeps its body hidden); UpdateItem sets the state visuals
/// from the player's profile.
class ShopUIElement : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<> {
public:
    using Config = Configs::Items::AbstractShopItemConfig;

    /// The cell's config; null for an empty cell.
    const Config* GetConfig() const { return m_config; }
    bool IsEnabled() const { return m_config != nullptr; }
    /// The showcase model now shown; null when none.
    engine::SceneObject* ItemPreview() const { return m_itemPreview.Get(); }

    void Initialize(const Config* config, bool isAlbum);
    /// Config = none, the video-button listener removed, the showcase model destroyed.
    void DeInitialize();
    /// The state visuals: owned or locked, in use, price and video parts hidden.
    virtual void UpdateItem();
    void SelectItem(bool isSelect);
    /// Shows the widget after `delay` seconds (a routine stopped when the cell's object goes inactive).
    void ShowAnimated(float delay);
    void HideIcon();
    /// Every icon on; with `isAnimate` each pops from scale 0 to its scale over m_showIconDuration.
    void ShowIcon(bool isAnimate);
    void Hide3DModel();
    /// Raises EventSelected and plays the tab-switch sound (the cell's tap).
    void OnSelectItemClick();

    /// True while the delayed show is pending.
    bool IsAppearing() const { return static_cast<bool>(m_appearRoutine); }

    engine::ListenerList<ShopUIElement*> EventSelected;
    engine::ListenerList<ShopUIElement*> EventAdClicked;

    static void Describe(engine::TypeBuilder<ShopUIElement>& t);

protected:
    ShopUIElement() = default;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Owned: the player has an item with the config's id.
    bool Owned() const;
    /// Worn: owned, and the player's equipped item of the config's item class is this one.
    bool Equipped() const;
    /// The locked and owned looks, the cover, price and video parts, by ownership.
    void ApplyOwnership(bool owned);

    engine::Handle<engine::SceneObject> m_view;
    std::vector<engine::Handle<engine::Image>> m_icons;
    engine::Handle<engine::SceneObject> m_hideIcon;
    engine::Handle<engine::SceneObject> m_lockedBackground;
    engine::Handle<engine::SceneObject> m_background;
    engine::Handle<engine::Image> m_backgroundImage;
    std::vector<engine::Handle<engine::SceneObject>> m_selected;
    engine::Handle<engine::SceneObject> m_equiped;
    float m_showIconDuration = 0.25f;
    engine::AnimationCurve m_showIconCurve;
    engine::Handle<engine::SceneObject> m_priceDummy;
    engine::Handle<engine::Text> m_priceCount;
    engine::Handle<engine::Button> m_adButton;
    std::vector<engine::Handle<engine::RectTransform>> m_adElements;
    engine::AssetRef<Configs::BonusEffectTips> m_bonusEffectTips;
    engine::Handle<::Modules::Core::Modules::Scripts::UI::UI3DObject> m_ui3DObject;
    engine::Vec3 m_position3DModelWeaponAd{0.0f, 28.0f, 0.0f};
    engine::Handle<engine::SceneObject> m_itemPreview;
    engine::Handle<engine::Button> m_selectButton;  ///< the cell's tap area

    const Config* m_config = nullptr;
    bool m_isAlbum = false;  ///< the cell sits on an album tab
    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;                              // injected
    ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* m_rewardsResources = nullptr;  // injected

private:
    void SetInfo();
    void LoadShowcaseModel();
    void FinishSetup();

    engine::RoutineHandle m_appearRoutine;
    engine::ListenerToken m_adToken = 0;
    engine::ListenerToken m_selectToken = 0;
    int m_loadTicket = 0;  // a later Initialize makes an earlier model load's answer stale

    engine::AssetCatalogue* m_catalogue = nullptr;                                 // injected when bound
    DevTools::Common::AssetReferenceExtension::Table* m_pendingLoads = nullptr;    // injected when bound
    engine::Handle<Publisher::StaticInstances> m_instances;                        // injected when bound
};

class WeaponSetShopElement final : public ShopUIElement {
public:
    /// In use: owned and in a weapon slot.
    void UpdateItem() override;
    static void Describe(engine::TypeBuilder<WeaponSetShopElement>& t);
};

class PersonSkinShopElement final : public ShopUIElement {
public:
    /// In use: owned and worn; an owned skin's background by its rarity.
    void UpdateItem() override;
    static void Describe(engine::TypeBuilder<PersonSkinShopElement>& t);
};

}  // namespace Korvo::Modules::Shop::Ui
