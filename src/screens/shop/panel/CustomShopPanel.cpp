/*
 * Runs the shop panel: reacts to tab and cell selection, offers the next album entry for coins or
 * a rewarded video, and previews the chosen skin with its weapons. Selections enter OnSelectItem
 * and pass through UpdateSelected, which refreshes buttons, cells and the next entry before the
 * preview methods run. Coin-bought sets and video skins open a reel panel, whose callback enters
 * FinishGrant and then ApplyItem. m_nextAlbumItemConfig links UpdateSelected to the buttons that
 * grant, and m_granting holds back a second grant while a reel runs. Initialize hooks up listeners
 * that DeInitialize removes; closing may first wait for an interstitial.
 */
#include "screens/shop/panel/CustomShopPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Localization.h"
#include "engine/platform/audio/AudioSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "fighters/pose/IKController.h"
#include "fighters/person/PersonMesh.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/ui/CoreUIConfig.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/popups/NotificationPopupPanel.h"
#include "framework/utils/RoutineUtility.h"
#include "framework/utils/TransformTools.h"
#include "gameconfig/GameConfig.h"
#include "meta/shop/WeaponSetSlots.h"
#include "meta/shop/configs/NextAlbumItemConfig.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/gamedata/GameDataModel.h"
#include "modules/model/item/shop/PersonSkinItem.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/model/user/User.h"
#include "modules/rewards/RewardsResourcesManager.h"
#include "modules/signals/CoinsAwaiter.h"
#include "modules/utils/Layers.h"
#include "publisher/PublisherServices.h"
#include "publisher/ads/AdManager.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/overlays/YuansHTPanel.h"
#include "publisher/singletons/StaticInstance.h"
#include "screens/panels/CustomCoinsPanel.h"
#include "screens/shop/random/RandomPanels.h"
#include "screens/shop/random/ShopAnimationSelectRandomItem.h"
#include "screens/shop/tabs/ShopGridUIElement.h"
#include "screens/shop/tabs/ShopUIElement.h"
#include "screens/widgets/CustomUI3DObject.h"

namespace Korvo::Modules::Shop::Ui {

namespace {

using CustomCoinsPanel = ::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel;
using Korvo::Modules::Shop::WeaponSetGrantPath;
using Korvo::Modules::Shop::WeaponSetSlots;

// An empty or dead handle is passed over, so callers can toggle a holder without first checking
// that it is there.
void SetActive(const engine::Handle<engine::SceneObject>& object, bool on) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(on);
}

// A missing object counts as inactive. In ApplyAdSoftMoney that leads to a SetActive call on the
// same handle, which then does nothing.
bool IsActive(const engine::Handle<engine::SceneObject>& object) {
    const engine::SceneObject* o = object.Get();
    return o && o->ActiveSelf();
}

/// Every button under a holder.
std::vector<engine::Button*> ButtonsIn(const engine::Handle<engine::SceneObject>& holder) {
    // A missing holder yields an empty list, so the loops that bind, enable or disable buttons
    // simply run zero times.
    engine::SceneObject* o = holder.Get();
    return o ? o->GetComponentsInChildren<engine::Button>(true) : std::vector<engine::Button*>{};
}

// Does not look for an existing entry: an id passed twice is listed twice. Saving the model is
// left to the caller.
void AppendOrder(std::vector<std::string>& list, const std::string& id) { list.push_back(id); }

}  // namespace

void CustomShopPanel::Describe(engine::TypeBuilder<CustomShopPanel>& t) {
    t.Name("Korvo.Modules.Shop.Ui.CustomShopPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_tabsController", &CustomShopPanel::m_tabsController);
    t.Field("m_adsButton", &CustomShopPanel::m_adsButton);
    t.Field("m_adsRandomButton", &CustomShopPanel::m_adsRandomButton);
    t.Field("m_coinsRandomButton", &CustomShopPanel::m_coinsRandomButton);
    t.Field("m_closeButton", &CustomShopPanel::m_closeButton);
    t.Field("m_weaponFlyDuration", &CustomShopPanel::m_weaponFlyDuration);
    t.Field("m_personSkinFlyDuration", &CustomShopPanel::m_personSkinFlyDuration);
    t.Field("m_coinsFormat", &CustomShopPanel::m_coinsFormat);
    t.Field("m_randomPrice", &CustomShopPanel::m_randomPrice);
    t.Field("m_priceBuyCoins", &CustomShopPanel::m_priceBuyCoins);
    t.Field("m_redPointObject", &CustomShopPanel::m_redPointObject);
    t.Field("m_softMoneyPlacement", &CustomShopPanel::m_softMoneyPlacement);
    t.Field("m_personsPlacement", &CustomShopPanel::m_personsPlacement);
    t.Field("m_3dViewDummy", &CustomShopPanel::m_3dViewDummy);
    t.Field("m_2dViewDummy", &CustomShopPanel::m_2dViewDummy);
    t.Field("m_3dRoot", &CustomShopPanel::m_3dRoot);
    t.Field("m_2dIcon", &CustomShopPanel::m_2dIcon);
    t.Inject(&CustomShopPanel::m_user);
    t.Inject(&CustomShopPanel::m_analytics);
    t.Inject(&CustomShopPanel::m_shopConfig);
    t.Inject(&CustomShopPanel::m_gameConfig);
    t.Inject(&CustomShopPanel::m_rewardsResources);
    t.Inject(&CustomShopPanel::m_gameDataModel);
    t.Inject(&CustomShopPanel::m_signalBus);
    t.Inject(&CustomShopPanel::m_container);
    // Optional services may stay unset, so the code below tests m_ads, m_adManager, m_instances,
    // m_localization, m_catalogue and m_pendingLoads before using them. Keep that test in new code
    // too.
    t.InjectOptionalId(&CustomShopPanel::m_ads, Publisher::kCallBackAdsId);
    t.InjectOptional(&CustomShopPanel::m_adManager);
    t.InjectOptional(&CustomShopPanel::m_instances);
    t.InjectOptional(&CustomShopPanel::m_localization);
    t.InjectOptional(&CustomShopPanel::m_coreUiConfig);
    t.InjectOptional(&CustomShopPanel::m_catalogue);
    t.InjectOptional(&CustomShopPanel::m_pendingLoads);
}

// ---- panel life ----

void CustomShopPanel::Initialize(Korvo::Core::UI::UIPanelDataPtr data) {
    Base::Initialize(std::move(data));
    if (m_ads) {
        m_availabilityToken =
            m_ads->EventRewardedVideoAvailabilityChanged().AddListener([this](bool a) { OnRewardedVideoAvailabilityChanged(a); }, this);
        m_showFailedToken = m_ads->EventRewardedVideoAdShowFailed().AddListener([this] { OnRewardedVideoAdShowFailed(); }, this);
    }
    // The panel subscribes before tabs->Initialize is called further down, so a selection raised
    // while the tabs set themselves up already reaches OnSelectTab and OnSelectItem.
    auto* tabs = m_tabsController.Get();
    if (tabs) {
        m_selectItemToken = tabs->EventSelectItem.AddListener([this](ShopUIElement* c, bool u) { OnSelectItem(c, u); });
        m_selectTabToken = tabs->EventSelectTab.AddListener([this](const TabItem& tab) { OnSelectTab(tab); });
    }
    // The buttons of the template call their handlers; the holders are found by their fields.
    auto bind = [this](const engine::Handle<engine::SceneObject>& holder, void (CustomShopPanel::*handler)()) {
        // Each token is stored beside a handle to its button, so DeInitialize can remove the
        // listener and pass over buttons that have gone by then. The listener holds a bare `this`,
        // which makes that removal necessary.
        for (engine::Button* button : ButtonsIn(holder))
            m_buttonTokens.emplace_back(engine::Handle<engine::Button>(button),
                                        button->OnClick().AddListener([this, handler] { (this->*handler)(); }));
    };
    bind(m_coinsRandomButton, &CustomShopPanel::OnRandomItemBuyClick);
    bind(m_adsRandomButton, &CustomShopPanel::OnGetRandomItemRewardedClick);
    bind(m_adsButton, &CustomShopPanel::OnGetSoftMoneyRewardedClick);
    if (engine::Button* close = m_closeButton.Get()) m_closeToken = close->OnClick().AddListener([this] { OnClosePanel(); });

    // With no tab configured the controller is left uninitialised, but the rest of the setup goes
    // on, so the coin price is still written and the close button still enabled.
    if (!m_shopConfig || m_shopConfig->TabsCount() <= 0) engine::log::Error("Not found no one tabs config!");
    else if (tabs) tabs->Initialize(Args());

    // The same amount is written on the button here and paid out by ApplyAdSoftMoney, so label and
    // reward agree. Without a game config it is 500.
    m_valueCoins = m_gameConfig ? m_gameConfig->NumberCoinsForViewingAds() : 500;
    if (engine::Text* price = m_priceBuyCoins.Get()) price->SetText(engine::Format(m_coinsFormat, m_valueCoins));
    // ApplyAdSoftMoney sends its flying coins only while this coins panel is showing, so it is
    // opened here unless it is up already.
    if (Korvo::Core::UI::UIManager* ui = GetUIManager(); ui && !ui->IsShow<CustomCoinsPanel>())
        ui->ShowPanel<CustomCoinsPanel>();
    // OnClosePanel and DisableAllButtons both switch this button off, and OnClosePanel ignores a
    // tap while it is not interactable.
    if (engine::Button* close = m_closeButton.Get()) close->SetInteractable(true);
}

// Takes back what Initialize hooked up. The tabs shut down first, while the panel is still
// subscribed to them, and the tokens go to 0 after removal so that no stale one is kept.
void CustomShopPanel::DeInitialize() {
    if (auto* tabs = m_tabsController.Get()) {
        tabs->DeInitialize();
        tabs->EventSelectItem.RemoveListener(m_selectItemToken);
        tabs->EventSelectTab.RemoveListener(m_selectTabToken);
    }
    m_selectItemToken = m_selectTabToken = 0;
    if (m_ads) {
        m_ads->EventRewardedVideoAvailabilityChanged().RemoveListener(m_availabilityToken);
        m_ads->EventRewardedVideoAdShowFailed().RemoveListener(m_showFailedToken);
    }
    m_availabilityToken = m_showFailedToken = 0;
    for (auto& [button, token] : m_buttonTokens)
        if (engine::Button* b = button.Get()) b->OnClick().RemoveListener(token);
    m_buttonTokens.clear();
    if (engine::Button* close = m_closeButton.Get()) close->OnClick().RemoveListener(m_closeToken);
    m_closeToken = 0;
    // A skin model still loading finds its ticket void when it arrives and is dropped, instead of
    // being set up in a panel that has been shut down.
    m_skinLoads.Invalidate();
    Base::DeInitialize();
}

void CustomShopPanel::OnDestroy() {
    m_skinLoads.Invalidate();
    // The mesh listeners capture a bare `this`. A mesh that outlives the panel would otherwise
    // call into a destroyed object when its weapons or its body finish initialising.
    if (Fighters::PersonMesh* mesh = m_weaponInitMesh.Get()) mesh->EventWeaponInitialized.RemoveListener(m_weaponInitToken);
    if (Fighters::PersonMesh* mesh = m_personInitMesh.Get()) mesh->EventInited.RemoveListener(m_personInitToken);
    // The ads service is not touched here: when the whole game goes down it may have gone first. Its listeners
    // are bound to this panel's life.
    Base::OnDestroy();
}

void CustomShopPanel::ShowPanel(bool showInstance) {
    Base::ShowPanel(showInstance);
    CheckRedPoint();
    if (m_analytics) m_analytics->CustomEvent("game_open_shop");
}

void CustomShopPanel::HidePanel(bool hideInstance) {
    if (m_analytics) m_analytics->CustomEvent("game_close_shop");
    if (auto* root = m_3dRoot.Get()) Korvo::Core::Utils::TransformTools::RemoveAllChildren(root->GetTransform());
    // With the children of the 3D root removed, the handle is dropped too, so ShowWeaponSetView
    // finds no mesh to arm. The invalidated ticket keeps a late load from filling the emptied
    // root.
    m_3dModel.Reset();
    m_skinLoads.Invalidate();
    // These listeners exist only while OnClosePanel waits for an interstitial. If the panel is
    // hidden in the meantime, they must go, or the end of the ad would still raise the closed
    // event.
    if (m_ads) {
        m_ads->EventInterstitialAdClosed().RemoveListener(m_interstitialClosedToken);
        m_ads->EventInterstitialAdShowFailed().RemoveListener(m_interstitialFailedToken);
    }
    m_interstitialClosedToken = m_interstitialFailedToken = 0;
    Base::HidePanel(hideInstance);
}

// ---- tabs and cells ----

bool CustomShopPanel::IsReady(int adName) const {
    // Without an ad manager no placement counts as ready, so the video buttons stay hidden.
    return m_adManager && m_adManager->IsAdReady(static_cast<ZORIDE::ADNAME>(adName));
}

// Asks the controller for the current index rather than reading m_selectedTab. A missing
// controller, shop config or tab config gives false, which turns off both equipping on selection
// and the locked icon in the preview.
bool CustomShopPanel::SelectedTabIsAlbum() const {
    auto* tabs = m_tabsController.Get();
    const auto* config = tabs && m_shopConfig ? m_shopConfig->GetTabConfig(tabs->CurrentTabIndex()) : nullptr;
    return config && config->IsAlbum();
}

void CustomShopPanel::OnSelectTab(const TabItem& tab) {
    m_selectedTab = tab;
    m_hasSelectedTab = true;
    // Both remembered cells are dropped with the old tab. Until a new cell is picked, the preview
    // falls back to the worn skin and to the set in the first weapon slot.
    m_selectedPersonSkinElement.Reset();
    m_selectedWeaponSetElement.Reset();
    SetActive(m_coinsRandomButton, tab.hasCoinsRandomButton);
    // A video button needs both the tab's flag and a loaded ad. These are first values:
    // UpdateSelected hides all three buttons again and decides the random ones by the price type
    // of the next album entry.
    SetActive(m_adsButton, tab.hasAdCoinsButton && IsReady(static_cast<int>(ZORIDE::ADNAME::shop_mfzs)));
    SetActive(m_adsRandomButton, tab.hasAdRandomButton && IsReady(static_cast<int>(ZORIDE::ADNAME::skin_mfzs)));
}

void CustomShopPanel::OnSelectItem(ShopUIElement* cell, bool isUserClick) {
    if (!cell) return;
    // Remembered for OnClosePanel, which tries an interstitial only after the player has tapped a
    // cell, bought something or asked for a random item by video. A preselected cell does not
    // count.
    if (isUserClick) m_wasUserBrainActivity = true;
    const ShopItemConfig* config = cell->GetConfig();
    const bool isSkin = dynamic_cast<const PersonSkinShopItemConfig*>(config) != nullptr;
    // Skins and the rest keep separate selections, so picking a weapon set leaves the chosen skin
    // highlighted and in the preview. A cell without a config falls into the weapon slot.
    engine::Handle<ShopUIElement>& slot = isSkin ? m_selectedPersonSkinElement : m_selectedWeaponSetElement;
    // The old cell is deselected before the new one is selected. When both are the same cell, the
    // reverse order would leave it without its highlight.
    if (ShopUIElement* old = slot.Get()) old->SelectItem(false);
    slot = engine::Handle<ShopUIElement>(cell);
    cell->SelectItem(true);

    // On an album tab, selecting is also equipping. An owned skin that is not yet worn is put on
    // even by a preselection, while an owned set needs a real tap. Items not owned are merely
    // previewed.
    if (config && m_user && SelectedTabIsAlbum()) {
        const auto owned = m_user->GetItem(config->Id());
        const auto* set = dynamic_cast<const WeaponSetShopItemConfig*>(config);
        if (owned && !set && config->CanEquip() && !m_user->IsEquippedItem(owned)) {
            EquipItem(*config);
        } else if (owned && set && isUserClick) {
            // Only a tap moves a set: the preselection of a page never does.
            WeaponSetSlots::Place(*m_user, config->Id(), WeaponSetGrantPath::ShopChoice,
                                  m_gameConfig ? m_gameConfig->WeaponSetSlotsCount() : 2);
            m_user->Save();
        }
    }
    UpdateSelected(isSkin);
}

void CustomShopPanel::ClearButtons() {
    SetActive(m_adsButton, false);
    SetActive(m_adsRandomButton, false);
    SetActive(m_coinsRandomButton, false);
}

// Brings buttons, cells, next entry and preview in line with the current state. The argument tells
// whether the skin may have changed: false keeps a model that is already standing and changes just
// its weapons. All buttons start hidden, so a tab without an album ends with neither random
// button.
void CustomShopPanel::UpdateSelected(bool isUpdatePersonSkin) {
    ClearButtons();
    SetActive(m_adsButton, m_hasSelectedTab && m_selectedTab.hasAdCoinsButton &&
                               IsReady(static_cast<int>(ZORIDE::ADNAME::shop_mfzs)));
    if (auto* tabs = m_tabsController.Get()) tabs->UpdateItems();
    auto* tabs = m_tabsController.Get();
    const auto* tabConfig = tabs && m_shopConfig ? m_shopConfig->GetTabConfig(tabs->CurrentTabIndex()) : nullptr;
    if (const auto* album = dynamic_cast<const Korvo::Modules::Shop::Configs::AlbumItemsConfig*>(tabConfig)) {
        // The policy picks the entry afresh on each call, so after a grant the buttons already
        // offer the following one. On a tab that is not an album this block is skipped and
        // m_nextAlbumItemConfig keeps its last value, which CheckRedPoint goes on using.
        auto* policy = m_shopConfig->NextAlbumItemConfig();
        m_nextAlbumItemConfig = policy ? policy->GetNextAlbumItem(*album) : nullptr;
        const ShopItemConfig* next = m_nextAlbumItemConfig ? m_nextAlbumItemConfig->ShopItemConfig() : nullptr;
        if (next) {
            // The price type picks the button, so the two random buttons never show together here:
            // a Rewarded entry shows the video one if an ad is ready, a Coins entry shows the coin
            // one with its price.
            SetActive(m_adsRandomButton, next->PriceType == Korvo::Modules::Shop::Configs::ShopPriceType::Rewarded &&
                                             IsReady(static_cast<int>(ZORIDE::ADNAME::skin_mfzs)));
            SetActive(m_coinsRandomButton, next->PriceType == Korvo::Modules::Shop::Configs::ShopPriceType::Coins);
            // The label shows whole coins, with halves rounded away from zero: a price of 249.5
            // reads as 250.
            if (engine::Text* price = m_randomPrice.Get())
                price->SetText(engine::Format(m_coinsFormat, static_cast<long long>(std::lround(next->Price))));
        }
    }
    // With a model standing, a weapon change goes straight to the weapons. Otherwise the skin must
    // come first, and since its model may load asynchronously, the weapons follow in the callback
    // rather than on the next line.
    if (!isUpdatePersonSkin && m_3dModel) {
        ShowWeaponSetView();
    } else {
        ShowPersonSkinView([this] { ShowWeaponSetView(); });
    }
}

// Depends on the entry UpdateSelected last chose, so a call before any album has been evaluated
// hides the point. It has to run again whenever the balance or the entry changes, as after a
// purchase or paid-out coins.
void CustomShopPanel::CheckRedPoint() {
    const ShopItemConfig* next = m_nextAlbumItemConfig ? m_nextAlbumItemConfig->ShopItemConfig() : nullptr;
    auto* module = Module();
    SetActive(m_redPointObject, next && module && module->CanBuyItem(*next));
}

// ---- getting things ----

void CustomShopPanel::OnRandomItemBuyClick() {
    AlbumItemConfig* entry = m_nextAlbumItemConfig;
    const ShopItemConfig* config = entry ? entry->ShopItemConfig() : nullptr;
    auto* module = Module();
    // m_granting refuses a second purchase while a reel is still running, before any coins are
    // spent.
    if (!config || !module || m_granting) return;
    const bool isSkin = dynamic_cast<const PersonSkinShopItemConfig*>(config) != nullptr;
    // Nothing has been charged at this point. The player gets a notice, with an English text when
    // no translation is found, and the refresh puts the buttons back in line with the current
    // entry.
    if (!module->CanBuyItem(*config)) {
        if (Korvo::Core::UI::UIManager* ui = GetUIManager()) {
            auto data = std::make_shared<::NotificationPopupPanelData>(m_coreUiConfig);
            const auto text = m_localization ? m_localization->GetTranslation("not_enough_money") : std::nullopt;
            data->Message = text.value_or("Not enough coins");
            ui->ShowPanel<Korvo::Modules::Core::UI::MessageBoards::NotificationPopupPanel>(data);
        }
        UpdateSelected(isSkin);
        return;
    }
    m_wasUserBrainActivity = true;
    module->BuyRandomItem(*config);
    // Something that can be equipped is put on right away. UpdateSelected then picks the next
    // album entry, so the red point check below judges the new entry and not the one just bought.
    if (config->CanEquip()) {
        EquipItem(*config);
        // A skin bought with coins joins the acquisition order at once: it gets no reel to do it later.
        if (isSkin && m_gameDataModel && m_gameDataModel->Data()) {
            AppendOrder(m_gameDataModel->Data()->ShopItemsOrderPersonSkins, config->Id());
            m_gameDataModel->Save();
        }
        UpdateSelected(isSkin);
    }
    if (Korvo::Core::UI::UIManager* ui = GetUIManager()) ui->UpdatePanel<CustomCoinsPanel>();
    CheckRedPoint();
    const auto* set = dynamic_cast<const WeaponSetShopItemConfig*>(config);
    Korvo::Core::UI::UIManager* ui = GetUIManager();
    // A bought skin is finished here. A set goes on to the reel, which is pure presentation by now
    // because BuyRandomItem has already run.
    if (!set || !ui) return;
    // Taps stay blocked and m_granting stays set until the reel's callback reaches FinishGrant,
    // which clears both. A reel that never reported its end would leave the panel locked.
    SetTapsBlocked(true);
    m_granting = true;
    auto data = std::make_shared<WeaponSetRandomPanelData>();
    data->WeaponSetShopItemConfig = set;
    // The reel may end after this panel is gone, so the callback goes through a handle. `set` is a
    // plain pointer, which means the item configs must outlive the reel.
    const engine::Handle<CustomShopPanel> self(this);
    data->EventAnimationFinished = [self, set](::UI::Widgets::SelectedRandomRewardItem* icon) {
        // The coins paid for the set added it already: the grant places it and reports it, no second copy.
        if (CustomShopPanel* panel = self.Get()) panel->FinishGrant(*set, *set, panel->m_weaponFlyDuration, icon, true);
    };
    ui->ShowPanel<WeaponSetRandomPanel>(data);
}

void CustomShopPanel::OnGetRandomItemRewardedClick() {
    if (m_granting) return;
    m_wasUserBrainActivity = true;
    if (!m_ads) {
        engine::log::Error("CustomShopPanel -> OnGetRandomItemRewardedClick: no ads are bound; no video.");
        return;
    }
    // The video outlasts this call, so the callback reaches the panel through a handle and tests
    // m_granting again, because another grant may have started meanwhile. The entry is read when
    // the callback runs, not at the tap.
    const engine::Handle<CustomShopPanel> self(this);
    m_ads->TryShowRewardedVideo(nullptr,
                                [self] {
                                    CustomShopPanel* panel = self.Get();
                                    if (!panel || panel->m_granting) return;
                                    const ShopItemConfig* next = panel->m_nextAlbumItemConfig
                                                                     ? panel->m_nextAlbumItemConfig->ShopItemConfig()
                                                                     : nullptr;
                                    const auto* skin = dynamic_cast<const PersonSkinShopItemConfig*>(next);
                                    Korvo::Core::UI::UIManager* ui = panel->GetUIManager();
                                    if (!skin || !ui) return;
                                    panel->SetTapsBlocked(true);
                                    panel->m_granting = true;
                                    auto data = std::make_shared<PersonSkinRandomPanelData>();
                                    data->PersonSkinShopItemConfig = skin;
                                    // Unlike a set paid for with coins, the skin has not been
                                    // added yet. The false at the end makes ApplyItem hand it over
                                    // once the reel is done.
                                    data->EventAnimationFinished = [self, skin](::UI::Widgets::SelectedRandomRewardItem* icon) {
                                        if (CustomShopPanel* p = self.Get())
                                            p->FinishGrant(*skin, *skin, p->m_personSkinFlyDuration, icon, false);
                                    };
                                    ui->ShowPanel<PersonSkinRandomPanel>(data);
                                },
                                nullptr, m_personsPlacement);
}

// Common end of both reels: applies the item, finds its cell and flies the reel's icon there while
// shrinking or growing it to the cell's width. `find` is matched by address, so it must be the
// very config object the cell holds, not an equal copy.
void CustomShopPanel::FinishGrant(const ShopItemConfig& granted, const ShopItemConfig& find, float duration,
                                  ::UI::Widgets::SelectedRandomRewardItem* icon, bool alreadyAdded) {
    m_granting = false;
    ApplyItem(granted, alreadyAdded);
    auto* tabs = m_tabsController.Get();
    ShopUIElement* cell = nullptr;
    if (tabs) {
        // Sorting comes after the grant and before the cell's position is read for the flight, so
        // a change of order caused by the new item is made first.
        if (auto* page = tabs->CurrentPageGridUIElement()) page->SortItems();
        for (ShopUIElement* c : tabs->Items())
            if (c->GetConfig() == &find) {
                cell = c;
                break;
            }
    }
    // Passing false keeps this from counting as a tap: the activity flag is untouched and an owned
    // set is not placed a second time as the player's choice.
    if (cell) OnSelectItem(cell, false);
    auto* cellRect = cell ? cell->Object().GetComponent<engine::RectTransform>() : nullptr;
    auto* iconRect = icon ? icon->Object().GetComponent<engine::RectTransform>() : nullptr;
    // Without a cell on this tab, or without an icon, there is nothing to fly. The icon is
    // destroyed, taps come back and the panel is refreshed, so the grant still ends properly.
    if (!cell || !cellRect || !iconRect) {
        if (icon) engine::Destroy(&icon->Object());
        SetTapsBlocked(false);
        UpdateSelected(false);
        return;
    }
    // Scrolling moves the cell, so it has to happen before the target position is read below. The
    // cell's own icon stays hidden until the flying one lands.
    tabs->AutoscrollVerticalToTransform(*cellRect);
    cell->HideIcon();
    const float iconWidth = iconRect->Size().x;
    // Ratio of the final width to the current one: a 200 wide icon heading for a 120 wide cell
    // gives 0.6. An icon of zero width keeps its scale, which avoids a division by zero.
    const float k = iconWidth > 0.0f ? cellRect->Size().x / iconWidth : 1.0f;
    engine::Transform& moved = icon->GetTransform();
    // Moving the icon under this panel takes it out of the reel's tree, so it no longer depends on
    // that panel staying alive. Start position and scale are read afterwards because a new parent
    // can change the local scale.
    moved.SetParent(&GetTransform(), true);
    const engine::Vec3 from = moved.Position();
    const float s0 = moved.LocalScale().x;
    const engine::Vec3 to = cell->GetTransform().Position();
    const engine::Handle<ShopUIElement> target(cell);
    const engine::Handle<CustomShopPanel> self(this);
    engine::Tweens(Rt())
        .MoveTo(moved, to, duration)
        .OnUpdate([&moved, from, to, s0, k] {
            // Scale follows the distance covered, not the time, so it matches whatever easing the
            // move has. With s0 = 1 and k = 0.6, halfway gives t = 0.5 and a scale of 1 + (0.6 -
            // 1) * 0.5 = 0.8. A flight of zero length goes straight to t = 1.
            const float whole = glm::length(to - from);
            const float t = whole > 0.0f ? engine::math::Clamp01(glm::length(moved.Position() - from) / whole) : 1.0f;
            moved.SetLocalScale(engine::Vec3(s0 + (s0 * k - s0) * t));
        })
        .OnComplete([self, target, &moved] {
            // The cell's icon comes back before the flying one is removed, so the cell does not
            // appear empty. The lambdas hold `moved` by reference, so nothing else may destroy the
            // icon before this point.
            if (ShopUIElement* c = target.Get()) c->ShowIcon(true);
            moved.Object().SetActive(false);
            engine::Destroy(&moved.Object());
            if (CustomShopPanel* panel = self.Get()) panel->UpdateSelected(false);
        });
    // Reached as soon as the tween has been started, so the player can already tap while the icon
    // is still flying.
    SetTapsBlocked(false);
}

void CustomShopPanel::OnGetSoftMoneyRewardedClick() {
    // All buttons stay off while the video runs. The first and third callbacks switch them back on
    // directly; the second pays the coins and leaves that to the end of the coin flight.
    DisableAllButtons();
    if (!m_ads) {
        engine::log::Error("CustomShopPanel -> OnGetSoftMoneyRewardedClick: no ads are bound; no video.");
        EnableAllButtons();
        return;
    }
    const engine::Handle<CustomShopPanel> self(this);
    m_ads->TryShowRewardedVideo(
        [self] {
            if (CustomShopPanel* p = self.Get()) p->EnableAllButtons();
        },
        [self] {
            if (CustomShopPanel* p = self.Get()) p->ApplyAdSoftMoney();
        },
        [self](const std::string&) {
            if (CustomShopPanel* p = self.Get()) p->EnableAllButtons();
        },
        m_softMoneyPlacement);
}

void CustomShopPanel::ApplyAdSoftMoney() {
    Korvo::Core::UI::UIManager* ui = GetUIManager();
    // The flight is decoration and needs the coins panel on screen. Its end callback,
    // OnCoinsFlyAnimationFinished, is what enables the buttons again.
    if (ui && ui->IsShow<CustomCoinsPanel>() && m_signalBus) {
        const engine::Handle<CustomShopPanel> self(this);
        engine::SceneObject* start = m_adsButton.Get();
        m_signalBus->Fire(::Modules::Core::Modules::Scripts::Signals::CoinsAwaiter(m_valueCoins, start, [self] {
            if (CustomShopPanel* p = self.Get()) p->OnCoinsFlyAnimationFinished();
        }));
    }
    // The coins are credited and saved at once rather than when the flight ends, so leaving the
    // panel in mid-flight loses none of them.
    if (m_user) {
        m_user->SetCoinsCount(m_user->CoinsCount() + m_valueCoins);
        m_user->Save();
    }
    if (!IsActive(m_coinsRandomButton)) SetActive(m_coinsRandomButton, m_nextAlbumItemConfig != nullptr);
}

void CustomShopPanel::OnCoinsFlyAnimationFinished() {
    // The higher balance may now cover the next entry. The buttons follow half a second later,
    // through a handle in case the panel has gone by then.
    CheckRedPoint();
    const engine::Handle<CustomShopPanel> self(this);
    StartRoutine(DevTools::Common::RoutineUtility::CallActionDelayRoutine(0.5f, [self] {
        if (CustomShopPanel* p = self.Get()) p->EnableAllButtons();
    }));
}

void CustomShopPanel::OnGetFreeRandomItemClick() {
    // The entry is kept in a local because ApplyItem runs UpdateSelected, which may move
    // m_nextAlbumItemConfig on. The policy at the end must be told about the entry that was given,
    // not its successor.
    AlbumItemConfig* entry = m_nextAlbumItemConfig;
    const ShopItemConfig* config = entry ? entry->ShopItemConfig() : nullptr;
    if (!config) return;
    ApplyItem(*config);
    if (dynamic_cast<const WeaponSetShopItemConfig*>(config)) {
        if (m_user) {
            WeaponSetSlots::Place(*m_user, config->Id(), WeaponSetGrantPath::ShopChoice,
                                  m_gameConfig ? m_gameConfig->WeaponSetSlotsCount() : 2);
            m_user->Save();
        }
        UpdateSelected(false);
    } else {
        UpdateSelected(true);
    }
    if (auto* policy = m_shopConfig ? m_shopConfig->NextAlbumItemConfig() : nullptr) policy->ApplyAlbumItem(entry);
}

// Hands over the item unless the purchase already did, then equips, records and reports it. An
// item that can be equipped returns from the first block, so the weapon set branch below serves
// sets for which CanEquip is false.
void CustomShopPanel::ApplyItem(const ShopItemConfig& config, bool alreadyAdded) {
    auto* module = Module();
    if (!alreadyAdded && module) module->GetRewardItem(config);
    if (config.CanEquip()) {
        EquipItem(config);
        UpdateSelected(dynamic_cast<const PersonSkinShopItemConfig*>(&config) != nullptr);
        if (m_gameDataModel && m_gameDataModel->Data())
            AppendOrder(m_gameDataModel->Data()->ShopItemsOrderPersonSkins, config.Id());
        if (const auto* skin = dynamic_cast<const PersonSkinShopItemConfig*>(&config)) {
            SendGetItem(config, true);
            // A skin brings its weapon sets along: one with two sets produces three analytics
            // events, one for itself and one per set. Empty entries in the list are skipped.
            for (const WeaponSetShopItemConfig* set : skin->WeaponConfigs()) {
                if (!set) continue;
                ApplyWeaponSetConfig(*set);
                SendGetItem(*set, true);
            }
            if (m_gameDataModel) m_gameDataModel->Save();
            UpdateSelected(true);
        } else {
            if (m_gameDataModel) m_gameDataModel->Save();
            UpdateSelected(false);
        }
        return;
    }
    if (const auto* set = dynamic_cast<const WeaponSetShopItemConfig*>(&config)) {
        ApplyWeaponSetConfig(*set);
        // False reports the set as bought with coins, with its price as the amount spent.
        SendGetItem(config, false);
    }
}

void CustomShopPanel::ApplyWeaponSetConfig(const WeaponSetShopItemConfig& config) {
    if (!m_user) return;
    // The ownership test keeps a set that was already added from being added twice, while the
    // placing below happens either way. Adding comes first, so the set is owned by the time it is
    // put in a slot.
    if (!m_user->GetItem(config.Id())) m_user->AddItem(config.GetRewardItem(), false, false);
    WeaponSetSlots::Place(*m_user, config.Id(), WeaponSetGrantPath::ShopGrant,
                          m_gameConfig ? m_gameConfig->WeaponSetSlotsCount() : 2);
    if (m_gameDataModel && m_gameDataModel->Data()) {
        AppendOrder(m_gameDataModel->Data()->ShopItemsOrderWeaponSets, config.Id());
        m_gameDataModel->Save();
    }
    m_user->Save();
    UpdateSelected(false);
}

void CustomShopPanel::EquipItem(const RewardConfig& config) {
    // Sets do not go through the module: they are placed in the user's weapon slots, two of them
    // when there is no game config, and saved here. Everything else is equipped by the module.
    if (dynamic_cast<const WeaponSetShopItemConfig*>(&config)) {
        if (!m_user) return;
        WeaponSetSlots::Place(*m_user, config.Id(), WeaponSetGrantPath::ShopChoice,
                              m_gameConfig ? m_gameConfig->WeaponSetSlotsCount() : 2);
        m_user->Save();
        return;
    }
    if (auto* module = Module()) module->EquipItem(config);
}

void CustomShopPanel::OnItemEquipClick(const RewardConfig& config) {
    EquipItem(config);
    UpdateSelected(dynamic_cast<const PersonSkinShopItemConfig*>(&config) != nullptr);
}

void CustomShopPanel::SendGetItem(const ShopItemConfig& config, bool rewarded) {
    if (!m_analytics) return;
    Korvo::Core::Platform::Analytics::AnalyticsParameters parameters;
    const bool skin = dynamic_cast<const PersonSkinShopItemConfig*>(&config) != nullptr;
    parameters.Add("item_type", skin ? "PersonSkinItem" : "WeaponSetItem");
    parameters.Add("item_id", config.Id());
    parameters.Add("qty", 1);
    parameters.Add("currency_type", rewarded ? "rewarded" : "coins");
    // The fraction is cut off, so a price of 249.5 is sent as 249. A rewarded item reports 0
    // coins.
    parameters.Add("coins_minus", rewarded ? 0 : static_cast<int>(std::trunc(config.Price)));
    parameters.Add("placement", "shop");
    m_analytics->CustomEvent("game_get_item", &parameters);
}

// ---- buttons and closing ----

void CustomShopPanel::SetTapsBlocked(bool blocked) {
    // The canvas group is looked up once, and a failed search is remembered as well, after which
    // the call has no effect. The group may sit on a parent, in which case blocking also covers
    // whatever else lies under it.
    if (!m_raycasterLooked) {
        m_raycasterLooked = true;
        if (auto* group = Object().GetComponentInParent<engine::CanvasGroup>(true))
            m_graphicRaycaster = engine::Handle<engine::CanvasGroup>(group);
    }
    if (engine::CanvasGroup* group = m_graphicRaycaster.Get()) group->SetBlocksRaycasts(!blocked);
}

void CustomShopPanel::DisableAllButtons() {
    // Blocking raycasts stops taps on the panel as a whole. Switching the buttons off as well
    // matters for closing, because OnClosePanel checks whether the close button is interactable.
    SetTapsBlocked(true);
    for (const auto* holder : {&m_adsButton, &m_adsRandomButton, &m_coinsRandomButton})
        for (engine::Button* button : ButtonsIn(*holder)) button->SetInteractable(false);
    if (engine::Button* close = m_closeButton.Get()) close->SetInteractable(false);
}

void CustomShopPanel::EnableAllButtons() {
    // Restores taps and interactability but leaves visibility alone: a holder hidden by
    // UpdateSelected stays hidden.
    SetTapsBlocked(false);
    for (const auto* holder : {&m_adsButton, &m_adsRandomButton, &m_coinsRandomButton})
        for (engine::Button* button : ButtonsIn(*holder)) button->SetInteractable(true);
    if (engine::Button* close = m_closeButton.Get()) close->SetInteractable(true);
}

void CustomShopPanel::OnRewardedVideoAvailabilityChanged(bool) { OnRewardedVideoAdShowFailed(); }

void CustomShopPanel::OnRewardedVideoAdShowFailed() {
    // Both ad events end here, and the availability value itself is not used. Each selected cell
    // is asked to refresh itself, and cells that are gone are skipped.
    if (ShopUIElement* cell = m_selectedPersonSkinElement.Get()) cell->UpdateItem();
    if (ShopUIElement* cell = m_selectedWeaponSetElement.Get()) cell->UpdateItem();
}

void CustomShopPanel::PlayClick() const {
    if (Publisher::StaticInstances* instances = m_instances.Get())
        ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::CLICK_BTN);
}

void CustomShopPanel::OnClosePanel() {
    PlayClick();
    engine::Button* close = m_closeButton.Get();
    // The click sound has already played, even for a tap that is ignored. m_closed lets the
    // closing sequence start once, so a double tap cannot show two ads.
    if (m_closed || (close && !close->Interactable())) return;
    m_closed = true;
    if (close) close->SetInteractable(false);
    if (Publisher::StaticInstances* instances = m_instances.Get())
        if (ZORIDE::YuansHTPanel* overlay = ZORIDE::YuansHTPanel::Instance(*instances)) overlay->SetHTState(true);
    engine::AudioSystem& audio = Rt().Get<engine::AudioSystem>();
    // The volume is saved before muting, and RaiseClosed puts it back. Each way out of here
    // therefore has to end there, or the game stays silent.
    m_previousAudioVolume = audio.MasterVolume();
    audio.SetMasterVolume(0.0f);
    if (m_wasUserBrainActivity && m_ads) {
        // Subscribed before the ad is requested, so an event raised during the request is not
        // missed. If the request is refused, the panel closes at once instead of waiting for an
        // event.
        m_interstitialClosedToken = m_ads->EventInterstitialAdClosed().AddListener([this] { OnInterstitialAdClosed(); }, this);
        m_interstitialFailedToken = m_ads->EventInterstitialAdShowFailed().AddListener([this] { OnInterstitialAdClosed(); }, this);
        if (!m_ads->ShowInterstitial("after_shop")) OnInterstitialAdClosed();
        return;
    }
    RaiseClosed();
}

void CustomShopPanel::OnInterstitialAdClosed() {
    // Closed and failed share this handler. Removing both listeners on the first event keeps the
    // other one from raising the closed event again.
    if (m_ads) {
        m_ads->EventInterstitialAdClosed().RemoveListener(m_interstitialClosedToken);
        m_ads->EventInterstitialAdShowFailed().RemoveListener(m_interstitialFailedToken);
    }
    m_interstitialClosedToken = m_interstitialFailedToken = 0;
    RaiseClosed();
}

void CustomShopPanel::RaiseClosed() {
    Rt().Get<engine::AudioSystem>().SetMasterVolume(m_previousAudioVolume);
    // The handlers hide the module, which takes this panel down: hold the args while they run.
    if (const std::shared_ptr<Korvo::Modules::Shop::ShopModuleShowArgs> args = Args()) args->EventShopWindowClosed.Invoke();
}

// ---- the preview ----

void CustomShopPanel::ClearPersonModel() {
    if (!m_3dModel) return;
    if (auto* root = m_3dRoot.Get()) root->ClearModel();
    m_3dModel.Reset();
}

void CustomShopPanel::ShowFlat(const std::string& sprite) {
    // Once the model is gone, a following ShowWeaponSetView finds no mesh and returns, and the
    // next UpdateSelected takes the skin path even for a weapon change.
    ClearPersonModel();
    SetActive(m_2dViewDummy, true);
    if (engine::Image* image = m_2dIcon.Get()) image->SetSprite(sprite);
}

// Shows the selected skin, or the worn one when no skin cell is selected, as a 3D model or as a
// flat icon. `eventFinished` runs once the view has settled, but not when there is no skin, the
// skin is already shown, or a newer request has overtaken this one.
void CustomShopPanel::ShowPersonSkinView(std::function<void()> eventFinished) {
    const PersonSkinShopItemConfig* skin = nullptr;
    if (ShopUIElement* cell = m_selectedPersonSkinElement.Get())
        skin = dynamic_cast<const PersonSkinShopItemConfig*>(cell->GetConfig());
    if (!skin && m_user && m_rewardsResources)
        if (const auto worn = m_user->GetEquippedItem<PersonSkinItem>(); worn && worn->Id())
            skin = m_rewardsResources->GetGiftConfig<PersonSkinShopItemConfig>(*worn->Id());
    if (!skin) return;
    // Compared by address, so the same config is recognised while its model is shown or still
    // loading. The view is left as it is and the callback is not run.
    if (&skin->TemplateReference == m_rememberedSkinReference) return;
    SetActive(m_3dViewDummy, false);
    SetActive(m_2dViewDummy, false);
    // Whatever was loading is no longer wanted: only this request may show its model.
    const engine::LoadTicket ticket = m_skinLoads.Issue();
    // On an album tab a skin the user does not own is shown as its locked picture, and its model
    // is never requested.
    if (SelectedTabIsAlbum() && m_user && !m_user->GetItem(skin->Id())) {
        ShowFlat(skin->LockedIcon);
        // The flat view forgets the remembered model, so picking that skin again loads it again.
        m_rememberedSkinReference = nullptr;
        if (eventFinished) eventFinished();
        return;
    }
    const engine::AssetRef<engine::TemplateAsset>& reference = skin->TemplateReference;
    // A model needs a key the catalogue accepts as well as both loading services. If any of these
    // is missing, the code falls through to the flat icon at the end.
    if (!reference.Key().empty() && m_catalogue && m_pendingLoads && m_catalogue->IsValidKey(reference.Key())) {
        SetActive(m_3dViewDummy, true);
        // Set before the load finishes, so further refreshes for the same skin return early
        // instead of starting the load again.
        m_rememberedSkinReference = &reference;
        const engine::Handle<CustomShopPanel> self(this);
        DevTools::Common::AssetReferenceExtension::LoadAssetReferenceAsync(
            *m_catalogue, *m_pendingLoads, reference,
            [self, ticket, eventFinished = std::move(eventFinished)](engine::TemplateAsset* loaded) {
                CustomShopPanel* panel = self.Get();
                // The ticket is void if a later request, a hide or a shutdown came in between.
                // Without this test a slow load could replace the model of a skin picked after it.
                if (!panel || !ticket.IsValid()) return;
                panel->OnPersonModelLoaded(loaded, eventFinished);
            });
        return;
    }
    ShowFlat(skin->Icon);
    m_rememberedSkinReference = nullptr;
    if (eventFinished) eventFinished();
}

void CustomShopPanel::OnPersonModelLoaded(engine::TemplateAsset* loaded, std::function<void()> eventFinished) {
    // The previous model is removed here, when its successor has arrived. From this point each
    // exit runs `eventFinished`, including the two failures, so the caller's next step is not
    // lost.
    ClearPersonModel();
    auto* root = m_3dRoot.Get();
    if (!loaded || !root) {
        engine::log::Warning("CustomShopPanel -> ShowPersonSkinView: the skin's model did not load.");
        if (eventFinished) eventFinished();
        return;
    }
    engine::Transform* model = root->Setup(loaded);
    if (!model) {
        if (eventFinished) eventFinished();
        return;
    }
    // Must be set before `eventFinished` runs, because ShowWeaponSetView looks for the mesh under
    // this object.
    m_3dModel = engine::Handle<engine::SceneObject>(&model->Object());
    if (m_container) m_container->InjectTree(model->Object());
    if (auto* mesh = model->Object().GetComponentInChildren<Fighters::PersonMesh>(true)) {
        if (auto* ik = mesh->Controller()) ik->SetIKWeight(0.0f);
        mesh->PlayIdleAnimation();
        // A mesh that is ready switches over now; one that is not does so from its event. Since a
        // single token is kept, the listener on the previous mesh is removed before the new one is
        // stored.
        if (mesh->IsInited()) {
            SwitchToUi(*mesh);
        } else {
            if (Fighters::PersonMesh* old = m_personInitMesh.Get()) old->EventInited.RemoveListener(m_personInitToken);
            m_personInitMesh = engine::Handle<Fighters::PersonMesh>(mesh);
            m_personInitToken = mesh->EventInited.AddListener([this](Fighters::PersonMesh* m) {
                // The listener serves one event. It is removed while m_personInitToken still holds
                // its value, and the token is cleared after that.
                if (m) m->EventInited.RemoveListener(m_personInitToken);
                m_personInitToken = 0;
                if (m) SwitchToUi(*m);
            });
        }
    } else {
        using ::Modules::Core::Modules::Scripts::Utils::Layers;
        // A model without a PersonMesh has no SwitchToUIState to call, so its whole tree is put on
        // the UI layer directly.
        Layers::SetLayerOnAll(&model->Object(), Layers(World()).UI_INDEX);
    }
    if (eventFinished) eventFinished();
}

void CustomShopPanel::SwitchToUi(Fighters::PersonMesh& mesh) { mesh.SwitchToUIState(); }

// Arms the standing model. The set comes from the selected cell, else from the first slot, else
// from the first set the user owns; if none is found, the weapons stay as they are.
void CustomShopPanel::ShowWeaponSetView() {
    engine::SceneObject* model = m_3dModel.Get();
    auto* mesh = model ? model->GetComponentInChildren<Fighters::PersonMesh>(true) : nullptr;
    if (!mesh) return;
    const WeaponSetShopItemConfig* set = nullptr;
    if (ShopUIElement* cell = m_selectedWeaponSetElement.Get())
        set = dynamic_cast<const WeaponSetShopItemConfig*>(cell->GetConfig());
    if (!set && m_user) {
        auto item = WeaponSetSlots::FirstInSlot(*m_user, 0);
        if (!item) {
            engine::log::Warning("CustomShopPanel ->[1] ShowWeaponSetView: weaponSetItem is NULL!");
            const auto all = m_user->GetItems<WeaponSetItem>();
            if (all.empty()) {
                engine::log::Warning("CustomShopPanel ->[2] ShowWeaponSetView: weaponSetItem is NULL!");
                return;
            }
            item = all.front();
        }
        const std::string id = item->Id() ? *item->Id() : std::string();
        set = m_rewardsResources ? m_rewardsResources->GetGiftConfig<WeaponSetShopItemConfig>(id) : nullptr;
        // An owned set whose config cannot be found is logged, and the model keeps its current
        // weapons.
        if (!set) {
            engine::log::Warning("CustomShopPanel -> ShowWeaponSetView: weaponSet is NULL! weaponSetItem.Id=" + id);
            return;
        }
    }
    if (!set) return;
    // Repeated selections would otherwise pile up listeners. The one left from an earlier call is
    // removed first, even when it sits on the same mesh.
    if (Fighters::PersonMesh* old = m_weaponInitMesh.Get()) old->EventWeaponInitialized.RemoveListener(m_weaponInitToken);
    m_weaponInitMesh = engine::Handle<Fighters::PersonMesh>(mesh);
    m_weaponInitToken = mesh->EventWeaponInitialized.AddListener([this](Fighters::PersonMesh* m) {
        if (!m) return;
        m->EventWeaponInitialized.RemoveListener(m_weaponInitToken);
        m_weaponInitToken = 0;
        using ::Modules::Core::Modules::Scripts::Utils::Layers;
        // Hand items are put on the UI layer once the weapons report ready, because that may
        // happen after SetupWeapons has returned.
        for (auto* hand : m->PersonHandItems())
            if (hand) Layers::SetLayerOnAll(&hand->Object(), Layers(World()).UI_INDEX);
    });
    // Called last so that the listener is already in place if the mesh raises its event during
    // this very call.
    mesh->SetupWeapons(set->WeaponSet());
}

}  // namespace Korvo::Modules::Shop::Ui
