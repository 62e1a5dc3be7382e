#pragma once
// The shop module's own generic shop screen, the start panel a shop module config may name instead of the
// game's: pages of cells swiped sideways with a dot per page (ShopTabsController), a plain tab where the
// selected item is bought for coins, got for a rewarded video or for free, or equipped (an item above the
// player's level is locked with "Complete level {0}"), an album tab that offers the next entry and then lets a
// highlight hop across its page to the new item, and a preview of the selected item's own model or icon.
// Videos go through the injected ads contract, only with success callbacks: a closed or failed video grants
// nothing. The in-level weapon choice refreshes its free entry when a panel of this class closes.
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/LoadTicket.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ListenerList.h"
#include "meta/shop/ShopModule.h"
#include "modules/ui/depended/DependedUi.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Korvo::Core::UI {
class CoreUIConfig;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::UI {
class UI3DObject;
}
namespace Korvo::Modules::Shop::Configs {
class ShopConfig;
}
namespace Korvo::Modules::Shop::Configs::Items {
class AbstractShopItemConfig;
class AlbumItemConfig;
}  // namespace Korvo::Modules::Shop::Configs::Items
namespace engine {
class Localization;
}

namespace Korvo::Modules::Shop::Ui {

class ShopElement;
class ShopTabElement;
class ShopTabsController;

class ShopPanel : public ::Modules::Core::Modules::Scripts::UI::UiPanelWithArgsOf<Korvo::Modules::Shop::ShopModule,
                                                                                  Korvo::Modules::Shop::ShopModuleShowArgs> {
public:
    using Base = ::Modules::Core::Modules::Scripts::UI::UiPanelWithArgsOf<Korvo::Modules::Shop::ShopModule,
                                                                        Korvo::Modules::Shop::ShopModuleShowArgs>;
    using ShopItemConfig = Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig;
    using AlbumItemConfig = Korvo::Modules::Shop::Configs::Items::AlbumItemConfig;

    /// Listens to the ads and the controller, hands it the show arguments and builds the tabs; with no tab
    /// configured only the error "Not found no one tabs config!".
    void Initialize(Korvo::Core::UI::UIPanelDataPtr data) override;
    /// The controller undone, the listeners removed, then the base.
    void DeInitialize() override;
    /// The base show, then "game_open_shop".
    void ShowPanel(bool showInstance = false) override;
    /// "game_close_shop", then the base hide.
    void HidePanel(bool hideInstance = false) override;

    /// Buys the selected item for coins (equipped when it can be), else the "not_enough_money" notice.
    void OnItemBuyClick();
    /// A rewarded video ("new_shop_item"); a watched one grants the selected item as OnGetFreeItemClick does.
    void OnGetItemRewardedClick();
    /// Grants the selected item without coins (equipped when it can be).
    void OnGetFreeItemClick();
    /// Wears the selected item (replacing the worn one of its kind).
    void OnItemEquipClick();
    /// Buys the album's next entry for coins and lets the highlight land on it; too few coins: the notice.
    void OnRandomItemBuyClick();
    /// A rewarded video ("random_shop_item"); a watched one grants the album's next entry as
    /// OnGetFreeRandomItemClick does.
    void OnGetRandomItemRewardedClick();
    /// Grants the album's next entry without coins, lets the highlight land on it and moves the album on.
    void OnGetFreeRandomItemClick();
    /// Raises the show arguments' EventShopWindowClosed, once per show.
    void ClosePanel();

    /// The refresh: buttons and marks by the selected cell and tab, every cell, then the preview.
    void UpdateSelected();

    ShopElement* SelectedElement() const { return m_selectedElement.Get(); }
    ShopTabElement* SelectedTab() const { return m_selectedTab.Get(); }
    ShopTabsController* TabsController() const { return m_tabsController.Get(); }
    const AlbumItemConfig* NextAlbumItemConfig() const { return m_nextAlbumItemConfig; }
    bool IsRandomAnimation() const { return m_isRandomAnimation; }
    /// The selected item's model in the preview; null when the preview shows an icon or nothing.
    engine::Transform* Model3D() const;

    static void Describe(engine::TypeBuilder<ShopPanel>& t);

protected:
    void OnDestroy() override;

private:
    void OnSelectTab(ShopTabElement* tab);
    void OnSelectItem(ShopElement* cell);
    void OnRandomFinished(ShopElement* target);
    bool SelectedTabIsAlbum() const;
    int LevelNumber() const;
    void EquipFresh(const ShopItemConfig& config);
    void SendGetSkin(const std::string& id, const std::string& currency);
    void ShowNotEnoughMoney();
    /// A rewarded video of `placement` through the ads contract; a watched one runs `grant` once.
    void ShowRewardedOnce(const std::string& placement, void (ShopPanel::*grant)());
    void UpdateCoinsPanel();
    void ShowView();
    void HideAll();

    engine::Handle<ShopTabsController> m_tabsController;
    engine::Handle<engine::SceneObject> m_buyButton;
    engine::Handle<engine::SceneObject> m_adsButton;
    engine::Handle<engine::SceneObject> m_freeButton;
    engine::Handle<engine::SceneObject> m_equipButton;
    engine::Handle<engine::SceneObject> m_lockedDummy;
    engine::Handle<engine::SceneObject> m_equipedDummy;
    engine::Handle<engine::SceneObject> m_adsRandomButton;
    engine::Handle<engine::SceneObject> m_freeRandomButton;
    engine::Handle<engine::SceneObject> m_coinsRandomButton;
    engine::Handle<engine::Button> m_closeButton;
    engine::Handle<engine::Text> m_unlockLevel;
    engine::Handle<engine::Text> m_randomPrice;
    engine::Handle<engine::SceneObject> m_3dViewDummy;
    engine::Handle<engine::SceneObject> m_2dViewDummy;
    engine::Handle<::Modules::Core::Modules::Scripts::UI::UI3DObject> m_3dRoot;
    engine::Handle<engine::Image> m_2dIcon;
    std::string m_unlockLevelFormat = "Complete level {0}";

    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;  // injected
    Korvo::Core::Platform::Interfaces::IAds* m_adsProxy = nullptr;            // injected: the ads contract
    Korvo::Core::Platform::Interfaces::IAnalytics* m_analytics = nullptr;     // injected
    Configs::ShopConfig* m_shopConfig = nullptr;                              // injected
    engine::Localization* m_localization = nullptr;                           // injected when bound
    Korvo::Core::UI::CoreUIConfig* m_coreUiConfig = nullptr;                  // injected when bound

    engine::Handle<ShopTabElement> m_selectedTab;
    engine::Handle<ShopElement> m_selectedElement;
    engine::Handle<engine::SceneObject> m_3dModel;
    bool m_isRandomAnimation = false;
    bool m_closed = false;
    AlbumItemConfig* m_nextAlbumItemConfig = nullptr;
    engine::LoadTickets m_viewLoads;  // the preview of the latest selection wins

    engine::ListenerToken m_availabilityToken = 0;
    engine::ListenerToken m_showFailedToken = 0;
    engine::ListenerToken m_selectItemToken = 0;
    engine::ListenerToken m_selectTabToken = 0;
    std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerToken>> m_buttonTokens;
};

}  // namespace Korvo::Modules::Shop::Ui
