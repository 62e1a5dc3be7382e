#pragma once
// The game's shop screen, the start panel of "ShopModule": the tabs and cells of CustomShopTabsController, a
// preview of the player's person in the selected skin holding the selected weapon set, and four ways to get
// something: the album's next item for coins (with its reel and the icon flying into the item's cell), the
// album's next skin for a rewarded video (the same), coins for a rewarded video, and a tap on an owned item
// (a weapon set into slot 0, a skin worn). Closing raises the show arguments' EventShopWindowClosed, which hides
// the module and lets the opener bring its own screen back.
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/HandleField.h"
#include "engine/core/LoadTicket.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/ListenerList.h"
#include "framework/catalogue/AssetReferenceExtension.h"
#include "meta/shop/ShopModule.h"
#include "modules/ui/depended/DependedUi.h"
#include "screens/shop/tabs/CustomShopTabsController.h"

class WeaponSetShopItemConfig;
class PersonSkinShopItemConfig;

namespace engine {
class AssetCatalogue;
class Button;
class Image;
class SceneObject;
class SignalBus;
class Text;
class Transform;
}  // namespace engine
namespace Configs {
class GameConfig;
}
namespace Fighters {
class PersonMesh;
}
namespace Korvo::Core::Platform::Interfaces {
class IAds;
class IAnalytics;
}  // namespace Korvo::Core::Platform::Interfaces
namespace Korvo::Core::UI {
class CoreUIConfig;
}
namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Modules::Core::Modules::Scripts::Rewards {
class RewardConfig;
class RewardsResourcesManager;
}  // namespace Modules::Core::Modules::Scripts::Rewards
namespace Korvo::Modules::Shop::Configs::Items {
class AlbumItemConfig;
}
namespace Publisher {
class StaticInstances;
}
namespace UI {
class CustomUI3DObject;
}
namespace UI::Widgets {
class SelectedRandomRewardItem;
}
namespace ZORIDE {
class AdManager;
}
namespace engine {
class Localization;
class AudioSystem;
}  // namespace engine

namespace Korvo::Modules::Shop::Ui {

class CustomShopPanel
    : public ::Modules::Core::Modules::Scripts::UI::UiPanelWithArgsOf<Korvo::Modules::Shop::ShopModule,
                                                                      Korvo::Modules::Shop::ShopModuleShowArgs> {
public:
    using Base = ::Modules::Core::Modules::Scripts::UI::UiPanelWithArgsOf<Korvo::Modules::Shop::ShopModule,
                                                                        Korvo::Modules::Shop::ShopModuleShowArgs>;
    using ShopUIElement = Korvo::Modules::Shop::Ui::ShopUIElement;
    using TabItem = Korvo::Modules::Shop::Ui::CustomShopTabsController::TabItem;
    using ShopItemConfig = Korvo::Modules::Shop::Configs::Items::AbstractShopItemConfig;
    using AlbumItemConfig = Korvo::Modules::Shop::Configs::Items::AlbumItemConfig;
    using RewardConfig = ::Modules::Core::Modules::Scripts::Rewards::RewardConfig;

    /// Listens to the ads and the tabs, builds the tabs (which selects the start tab and a cell), the coins of
    /// one coins video, the coin counter shown, the close button on.
    void Initialize(Korvo::Core::UI::UIPanelDataPtr data) override;
    /// The tabs undone, the listeners removed, then the base.
    void DeInitialize() override;
    /// Base show, the red point, "game_open_shop".
    void ShowPanel(bool showInstance = false) override;
    /// "game_close_shop", the preview's model removed, then the base hide.
    void HidePanel(bool hideInstance = false) override;

    /// The coins button: buys the album's next item (a weapon set then spins its reel and flies into its cell).
    void OnRandomItemBuyClick();
    /// The skin-video button: after a watched video the album's next skin spins its reel and is granted.
    void OnGetRandomItemRewardedClick();
    /// The coins-video button: after a watched video the coins of one video fly into the counter.
    void OnGetSoftMoneyRewardedClick();
    /// The close button: once per show; asks for the "after_shop" interstitial when the player did something.
    void OnClosePanel();
    /// Grants the album's next item free (no reel, no fly-in).
    void OnGetFreeRandomItemClick();
    /// Equips the config's item, then refreshes for its kind.
    void OnItemEquipClick(const RewardConfig& config);

    /// A weapon set takes slot 0 (the first set there leaves it); anything else is worn through the module.
    virtual void EquipItem(const RewardConfig& config);
    /// The grant of a shop item: added to the inventory (unless `alreadyAdded`), worn or placed, its
    /// acquisition order and "game_get_item".
    void ApplyItem(const ShopItemConfig& config, bool alreadyAdded = false);
    /// Places a weapon set from the shop: every set in slot 0 leaves it, the set takes 0; saved.
    void ApplyWeaponSetConfig(const WeaponSetShopItemConfig& config);
    /// The refresh after any change: the buttons, the cells, the next album entry and the preview.
    void UpdateSelected(bool isUpdatePersonSkin);
    void CheckRedPoint();

    // The preview.
    /// Shows the highlighted (else worn) skin in 3D, or its icon; `eventFinished` after a change.
    void ShowPersonSkinView(std::function<void()> eventFinished);
    /// Puts the highlighted (else slot-0) weapon set into the shown person's hands.
    void ShowWeaponSetView();

    ShopUIElement* SelectedPersonSkinElement() const { return m_selectedPersonSkinElement.Get(); }
    ShopUIElement* SelectedWeaponSetElement() const { return m_selectedWeaponSetElement.Get(); }
    const AlbumItemConfig* NextAlbumItemConfig() const { return m_nextAlbumItemConfig; }
    Korvo::Modules::Shop::Ui::CustomShopTabsController* TabsController() const { return m_tabsController.Get(); }
    engine::SceneObject* PersonModel() const { return m_3dModel.Get(); }
    bool WasUserBrainActivity() const { return m_wasUserBrainActivity; }
    /// True from a reel's start until its fly-in has started.
    bool IsGranting() const { return m_granting; }

    static void Describe(engine::TypeBuilder<CustomShopPanel>& t);

protected:
    void OnDestroy() override;

private:
    void OnSelectTab(const TabItem& tab);
    void OnSelectItem(ShopUIElement* cell, bool isUserClick);
    void OnRewardedVideoAvailabilityChanged(bool available);
    void OnRewardedVideoAdShowFailed();
    void OnInterstitialAdClosed();
    void OnCoinsFlyAnimationFinished();
    void ApplyAdSoftMoney();
    /// The reel's finish: the grant of `granted`, then `icon` flies into the cell of `find` over `duration`.
    void FinishGrant(const ShopItemConfig& granted, const ShopItemConfig& find, float duration,
                     ::UI::Widgets::SelectedRandomRewardItem* icon, bool alreadyAdded);
    void DisableAllButtons();
    void EnableAllButtons();
    void ClearButtons();
    void SetTapsBlocked(bool blocked);
    void SendGetItem(const ShopItemConfig& config, bool rewarded);
    void RaiseClosed();
    void PlayClick() const;
    bool IsReady(int adName) const;
    bool SelectedTabIsAlbum() const;
    void ClearPersonModel();
    void ShowFlat(const std::string& sprite);
    void OnPersonModelLoaded(engine::TemplateAsset* loaded, std::function<void()> eventFinished);
    void SwitchToUi(Fighters::PersonMesh& mesh);

    engine::Handle<Korvo::Modules::Shop::Ui::CustomShopTabsController> m_tabsController;
    engine::Handle<engine::SceneObject> m_adsButton;
    engine::Handle<engine::SceneObject> m_adsRandomButton;
    engine::Handle<engine::SceneObject> m_coinsRandomButton;
    engine::Handle<engine::Button> m_closeButton;
    float m_weaponFlyDuration = 0.5f;      ///< seconds of the fly-in after a weapon-set reel
    float m_personSkinFlyDuration = 0.5f;  ///< seconds of the fly-in after a skin reel
    std::string m_coinsFormat = "{0} <sprite index=0>";
    engine::Handle<engine::Text> m_randomPrice;
    engine::Handle<engine::Text> m_priceBuyCoins;
    engine::Handle<engine::SceneObject> m_redPointObject;
    std::string m_softMoneyPlacement = "shop_get_coins";
    std::string m_personsPlacement = "shop_get_item";
    // The preview.
    engine::Handle<engine::SceneObject> m_3dViewDummy;
    engine::Handle<engine::SceneObject> m_2dViewDummy;
    engine::Handle<::UI::CustomUI3DObject> m_3dRoot;
    engine::Handle<engine::Image> m_2dIcon;

    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;                          // injected
    Korvo::Core::Platform::Interfaces::IAnalytics* m_analytics = nullptr;                            // injected
    Korvo::Modules::Shop::Configs::ShopConfig* m_shopConfig = nullptr;                               // injected
    ::Configs::GameConfig* m_gameConfig = nullptr;                                                   // injected
    ::Modules::Core::Modules::Scripts::Rewards::RewardsResourcesManager* m_rewardsResources = nullptr;  // injected
    ::Modules::Core::Modules::Scripts::Model::GameData::GameDataModel* m_gameDataModel = nullptr;     // injected
    engine::SignalBus* m_signalBus = nullptr;                                                        // injected
    engine::Container* m_container = nullptr;                                                        // injected
    Korvo::Core::Platform::Interfaces::IAds* m_ads = nullptr;  // injected when bound: the game's ads (CallBackADS)
    ZORIDE::AdManager* m_adManager = nullptr;                  // injected when bound
    engine::Handle<Publisher::StaticInstances> m_instances;    // injected when bound: sounds, the ad overlay
    engine::Localization* m_localization = nullptr;            // injected when bound
    Korvo::Core::UI::CoreUIConfig* m_coreUiConfig = nullptr;   // injected when bound
    engine::AssetCatalogue* m_catalogue = nullptr;                               // injected when bound
    DevTools::Common::AssetReferenceExtension::Table* m_pendingLoads = nullptr;  // injected when bound

    TabItem m_selectedTab;
    bool m_hasSelectedTab = false;
    engine::Handle<ShopUIElement> m_selectedPersonSkinElement;
    engine::Handle<ShopUIElement> m_selectedWeaponSetElement;
    AlbumItemConfig* m_nextAlbumItemConfig = nullptr;
    int m_valueCoins = 500;
    engine::Handle<engine::CanvasGroup> m_graphicRaycaster;
    bool m_raycasterLooked = false;
    float m_previousAudioVolume = 1.0f;
    bool m_wasUserBrainActivity = false;
    bool m_closed = false;
    bool m_granting = false;

    engine::Handle<engine::SceneObject> m_3dModel;
    const engine::AssetRef<engine::TemplateAsset>* m_rememberedSkinReference = nullptr;
    engine::LoadTickets m_skinLoads;  // the latest preview request wins: an older load that lands later is dropped

    engine::ListenerToken m_selectItemToken = 0;
    engine::ListenerToken m_selectTabToken = 0;
    engine::ListenerToken m_availabilityToken = 0;
    engine::ListenerToken m_showFailedToken = 0;
    engine::ListenerToken m_interstitialClosedToken = 0;
    engine::ListenerToken m_interstitialFailedToken = 0;
    engine::ListenerToken m_closeToken = 0;
    std::vector<std::pair<engine::Handle<engine::Button>, engine::ListenerToken>> m_buttonTokens;
    engine::ListenerToken m_weaponInitToken = 0;
    engine::Handle<Fighters::PersonMesh> m_weaponInitMesh;
    engine::ListenerToken m_personInitToken = 0;
    engine::Handle<Fighters::PersonMesh> m_personInitMesh;
};

}  // namespace Korvo::Modules::Shop::Ui
