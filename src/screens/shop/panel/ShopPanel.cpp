/*
 * Runs a shop screen in which the player buys, earns or equips items and sees the selected one
 * previewed. Events from the tabs controller set the selected tab and cell, and UpdateSelected
 * then works out from the inventory, level and price type which buttons to show and redraws the
 * preview. The button handlers change the inventory through the module and refresh the screen the
 * same way. A random grant raises m_isRandomAnimation, which makes selections and item buttons do
 * nothing until the reel's callback lowers it again. Model loads and ads finish later, so their
 * callbacks reach the panel through a handle that may have become empty.
 */
#include "screens/shop/panel/ShopPanel.h"

#include <cmath>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/IAds.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/IAnalytics.h"
#include "framework/ui/CoreUIConfig.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/popups/NotificationPopupPanel.h"
#include "meta/shop/configs/NextAlbumItemConfig.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/AbstractShopItemConfig.h"
#include "modules/model/user/User.h"
#include "modules/ui/UI3DObject.h"
#include "modules/utils/GameStrings.h"
#include "modules/utils/Layers.h"
#include "screens/panels/CustomCoinsPanel.h"
#include "screens/shop/framework/ShopElement.h"
#include "screens/shop/framework/ShopTabsController.h"
#include "screens/shop/tabs/ShopUIElement.h"

namespace Korvo::Modules::Shop::Ui {

namespace {

using Korvo::Modules::Shop::Configs::ShopPriceType;

// An empty handle is skipped, so a template that lacks one of the holders still works.
void SetActive(const engine::Handle<engine::SceneObject>& object, bool on) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(on);
}

// Gives the currency name reported to analytics for an item's price type.
std::string PriceTypeName(ShopPriceType type) {
    switch (type) {
        case ShopPriceType::Coins: return "coins";
        case ShopPriceType::Rewarded: return "rewarded";
        case ShopPriceType::Free: return "free";
    }
    // Reached only by a value outside the three named types, which is then reported as coins.
    return "coins";
}

/// Short money text with "0" below a thousand.
std::string ShortMoney(double amount) {
    return ::Modules::Core::Modules::Scripts::Utils::GameStrings::GetMoneyShortVariant(amount, "0");
}

}  // namespace

// Registers the fields under string names and asks for the services. Localization and the UI
// config are optional, so code that uses them has to cope with null, as the fallback text in
// ShowNotEnoughMoney does.
void ShopPanel::Describe(engine::TypeBuilder<ShopPanel>& t) {
    t.Name("Korvo.Modules.Shop.Ui.ShopPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_tabsController", &ShopPanel::m_tabsController);
    t.Field("m_buyButton", &ShopPanel::m_buyButton);
    t.Field("m_adsButton", &ShopPanel::m_adsButton);
    t.Field("m_freeButton", &ShopPanel::m_freeButton);
    t.Field("m_equipButton", &ShopPanel::m_equipButton);
    t.Field("m_lockedDummy", &ShopPanel::m_lockedDummy);
    t.Field("m_equipedDummy", &ShopPanel::m_equipedDummy);
    t.Field("m_adsRandomButton", &ShopPanel::m_adsRandomButton);
    t.Field("m_freeRandomButton", &ShopPanel::m_freeRandomButton);
    t.Field("m_coinsRandomButton", &ShopPanel::m_coinsRandomButton);
    t.Field("m_closeButton", &ShopPanel::m_closeButton);
    t.Field("m_unlockLevel", &ShopPanel::m_unlockLevel);
    t.Field("m_randomPrice", &ShopPanel::m_randomPrice);
    t.Field("m_3dViewDummy", &ShopPanel::m_3dViewDummy);
    t.Field("m_2dViewDummy", &ShopPanel::m_2dViewDummy);
    t.Field("m_3dRoot", &ShopPanel::m_3dRoot);
    t.Field("m_2dIcon", &ShopPanel::m_2dIcon);
    t.Field("m_unlockLevelFormat", &ShopPanel::m_unlockLevelFormat);
    t.Inject(&ShopPanel::m_user);
    t.Inject(&ShopPanel::m_adsProxy);
    t.Inject(&ShopPanel::m_analytics);
    t.Inject(&ShopPanel::m_shopConfig);
    t.InjectOptional(&ShopPanel::m_localization);
    t.InjectOptional(&ShopPanel::m_coreUiConfig);
}

// ---- panel life ----

void ShopPanel::Initialize(Korvo::Core::UI::UIPanelDataPtr data) {
    Base::Initialize(std::move(data));
    // Reopens the one-shot latch of ClosePanel; without this a panel initialized a second time
    // could not be closed.
    m_closed = false;
    // Availability decides nothing in UpdateSelected directly; both ad events just rebuild the
    // buttons and the preview from the current state.
    if (m_adsProxy) {
        m_availabilityToken = m_adsProxy->EventRewardedVideoAvailabilityChanged().AddListener(
            [this](bool) { UpdateSelected(); }, this);
        m_showFailedToken = m_adsProxy->EventRewardedVideoAdShowFailed().AddListener([this] { UpdateSelected(); }, this);
    }
    ShopTabsController* tabs = m_tabsController.Get();
    // The listeners go on before the tabs are built further down, so that a selection raised
    // during the build already reaches this panel.
    if (tabs) {
        m_selectItemToken = tabs->OnSelectItemEvent.AddListener([this](ShopElement* cell) { OnSelectItem(cell); });
        m_selectTabToken = tabs->OnSelectTabEvent.AddListener([this](ShopTabElement* tab) { OnSelectTab(tab); });
    }
    // The template's buttons: each holder's buttons call its handler.
    auto bind = [this](const engine::Handle<engine::SceneObject>& holder, void (ShopPanel::*handler)()) {
        // A missing holder binds nothing. Each button found is kept with its token, since
        // DeInitialize needs both to remove the listener.
        engine::SceneObject* o = holder.Get();
        if (!o) return;
        for (engine::Button* button : o->GetComponentsInChildren<engine::Button>(true))
            m_buttonTokens.emplace_back(engine::Handle<engine::Button>(button),
                                        button->OnClick().AddListener([this, handler] { (this->*handler)(); }));
    };
    bind(m_buyButton, &ShopPanel::OnItemBuyClick);
    bind(m_adsButton, &ShopPanel::OnGetItemRewardedClick);
    bind(m_freeButton, &ShopPanel::OnGetFreeItemClick);
    bind(m_equipButton, &ShopPanel::OnItemEquipClick);
    bind(m_coinsRandomButton, &ShopPanel::OnRandomItemBuyClick);
    bind(m_adsRandomButton, &ShopPanel::OnGetRandomItemRewardedClick);
    bind(m_freeRandomButton, &ShopPanel::OnGetFreeRandomItemClick);
    // This field is a button itself, not a holder, so it is bound directly, but it joins the same
    // list and is released with the others.
    if (engine::Button* close = m_closeButton.Get())
        m_buttonTokens.emplace_back(m_closeButton, close->OnClick().AddListener([this] { ClosePanel(); }));

    // Without tabs the panel stays up with nothing selected. The close button is already bound at
    // this point, so the player can still leave.
    if (!m_shopConfig || m_shopConfig->TabsCount() <= 0) {
        engine::log::Error("Not found no one tabs config!");
        return;
    }
    if (tabs) {
        tabs->Initialize(Args());
        tabs->ShowTabs();
    }
}

// Undoes Initialize. Pending model loads are dropped first, so a load that lands later cannot put
// a model into a panel that is down.
void ShopPanel::DeInitialize() {
    m_viewLoads.Invalidate();
    if (ShopTabsController* tabs = m_tabsController.Get()) {
        tabs->DeInitialize();
        tabs->OnSelectItemEvent.RemoveListener(m_selectItemToken);
        tabs->OnSelectTabEvent.RemoveListener(m_selectTabToken);
    }
    m_selectItemToken = m_selectTabToken = 0;
    if (m_adsProxy) {
        m_adsProxy->EventRewardedVideoAvailabilityChanged().RemoveListener(m_availabilityToken);
        m_adsProxy->EventRewardedVideoAdShowFailed().RemoveListener(m_showFailedToken);
    }
    m_availabilityToken = m_showFailedToken = 0;
    // A button may have been destroyed before the panel, in which case its handle is empty and
    // there is nothing to remove.
    for (auto& [button, token] : m_buttonTokens)
        if (engine::Button* b = button.Get()) b->OnClick().RemoveListener(token);
    m_buttonTokens.clear();
    m_selectedElement.Reset();
    m_selectedTab.Reset();
    // A reel cut short by closing must not leave the flag up, or the next opening would ignore
    // taps and show no buttons.
    m_isRandomAnimation = false;
    Base::DeInitialize();
}

void ShopPanel::OnDestroy() {
    // The ads service is left alone: when the whole game goes down it may have gone first; its listeners are
    // bound to this panel's life.
    m_viewLoads.Invalidate();
    Base::OnDestroy();
}

void ShopPanel::ShowPanel(bool showInstance) {
    Base::ShowPanel(showInstance);
    if (m_analytics) m_analytics->CustomEvent("game_open_shop");
}

void ShopPanel::HidePanel(bool hideInstance) {
    if (m_analytics) m_analytics->CustomEvent("game_close_shop");
    Base::HidePanel(hideInstance);
}

// Raises the closed event at most once per Initialize, so a double tap does not run the handlers
// twice.
void ShopPanel::ClosePanel() {
    if (m_closed) return;
    m_closed = true;
    // The handlers hide the module, which takes this panel down: hold the args while they run.
    if (const std::shared_ptr<Korvo::Modules::Shop::ShopModuleShowArgs> args = Args()) args->EventShopWindowClosed.Invoke();
}

// ---- tabs and cells ----

bool ShopPanel::SelectedTabIsAlbum() const {
    // False also when no tab is selected yet or the tab has no config.
    const ShopTabElement* tab = m_selectedTab.Get();
    return tab && tab->Config() && tab->Config()->IsAlbum();
}

int ShopPanel::LevelNumber() const {
    // The stored index counts from 0 and the shop's levels from 1, so index 3 is level 4. Without
    // user data the player counts as being on level 1.
    return m_user && m_user->Data() ? m_user->Data()->CurrentLevelIndex().Value() + 1 : 1;
}

// The old cell belongs to the tab being left, so it is forgotten, and the preview stays empty
// until a cell is selected.
void ShopPanel::OnSelectTab(ShopTabElement* tab) {
    if (m_isRandomAnimation) return;
    m_selectedTab = engine::Handle<ShopTabElement>(tab);
    m_selectedElement.Reset();
    UpdateSelected();
}

// Handles a tap on a cell and, through OnRandomFinished, the cell on which the reel stopped.
void ShopPanel::OnSelectItem(ShopElement* cell) {
    if (m_isRandomAnimation || !cell) return;
    // The old highlight goes off before the new one goes on. When the same cell is tapped again
    // both calls hit it, and the reverse order would leave it unhighlighted.
    if (ShopElement* old = m_selectedElement.Get()) old->SelectItem(false);
    m_selectedElement = engine::Handle<ShopElement>(cell);
    cell->SelectItem(true);
    const ShopItemConfig* config = cell->GetConfig();
    // Album tabs never show the equip button, so selecting an owned item is what wears it there.
    // On other tabs selection only previews, and OnItemEquipClick does the wearing.
    if (config && m_user && SelectedTabIsAlbum()) {
        const auto owned = m_user->GetItem(config->Id());
        if (owned && config->CanEquip() && !m_user->IsEquippedItem(owned)) {
            EquipFresh(*config);
        }
    }
    UpdateSelected();
}

// Gives UpdateSelected a blank start, so it only has to switch on what applies and no button of
// the former selection can linger.
void ShopPanel::HideAll() {
    for (const auto* o : {&m_buyButton, &m_adsButton, &m_freeButton, &m_equipButton, &m_lockedDummy, &m_equipedDummy,
                          &m_adsRandomButton, &m_freeRandomButton, &m_coinsRandomButton})
        SetActive(*o, false);
    // The unlock text is held as a text component apart from the locked holder, so its object is
    // switched separately.
    if (engine::Text* text = m_unlockLevel.Get()) text->Object().SetActive(false);
}

// The one place that turns the state into visible buttons; call it after any change of selection,
// inventory or reel flag. An album tab offers its next entry whatever cell is selected, while
// other tabs offer the selected cell.
void ShopPanel::UpdateSelected() {
    HideAll();
    // During a reel every button stays hidden, while the preview and m_nextAlbumItemConfig keep
    // their values.
    if (m_isRandomAnimation) return;
    if (ShopTabsController* tabs = m_tabsController.Get()) tabs->UpdateItems();
    const ShopTabElement* tab = m_selectedTab.Get();
    const auto* album = tab ? dynamic_cast<const Configs::AlbumItemsConfig*>(tab->Config()) : nullptr;
    // The next entry is asked for afresh on each refresh, because a grant may have used up the
    // former one. The random handlers later act on this stored entry.
    if (album && tab->Config()->IsAlbum()) {
        Configs::NextAlbumItemConfig* policy = m_shopConfig ? m_shopConfig->NextAlbumItemConfig() : nullptr;
        m_nextAlbumItemConfig = policy ? policy->GetNextAlbumItem(*album) : nullptr;
        const ShopItemConfig* next = m_nextAlbumItemConfig ? m_nextAlbumItemConfig->ShopItemConfig() : nullptr;
        // With no next entry all three random buttons stay hidden; otherwise the price type picks
        // exactly one.
        if (next) {
            SetActive(m_adsRandomButton, next->PriceType == ShopPriceType::Rewarded);
            SetActive(m_freeRandomButton, next->PriceType == ShopPriceType::Free);
            SetActive(m_coinsRandomButton, next->PriceType == ShopPriceType::Coins);
            if (engine::Text* price = m_randomPrice.Get()) price->SetText(ShortMoney(next->Price));
        }
    } else if (const ShopElement* cell = m_selectedElement.Get(); cell && cell->GetConfig() && m_user) {
        const ShopItemConfig& config = *cell->GetConfig();
        const auto owned = m_user->GetItem(config.Id());
        // The level gate concerns only items not owned, so one obtained early stays usable. With
        // UnlockLevel 5, a player at index 3 is on level 4 and sees the lock; at index 4 the level
        // is 5 and the item can be bought.
        if (!owned && LevelNumber() < config.UnlockLevel) {
            SetActive(m_lockedDummy, true);
            if (engine::Text* text = m_unlockLevel.Get()) {
                text->Object().SetActive(true);
                // Shows the level before the unlocking one: for UnlockLevel 5 the text gets 4, the
                // last level on which the item is still locked.
                text->SetText(engine::Format(m_unlockLevelFormat, config.UnlockLevel - 1));
            }
        } else if (!owned) {
            SetActive(m_adsButton, config.PriceType == ShopPriceType::Rewarded);
            SetActive(m_freeButton, config.PriceType == ShopPriceType::Free);
            SetActive(m_buyButton, config.PriceType == ShopPriceType::Coins);
        } else if (config.CanEquip()) {
            // An owned item shows either the worn mark or the equip button, never both; an owned
            // item that cannot be equipped shows neither.
            const bool worn = m_user->IsEquippedItem(owned);
            SetActive(m_equipedDummy, worn);
            SetActive(m_equipButton, !worn);
        }
    }
    ShowView();
}

// ---- the preview ----

engine::Transform* ShopPanel::Model3D() const {
    // Null while a flat icon is shown, while a model is still loading and after a failed load.
    engine::SceneObject* o = m_3dModel.Get();
    return o ? &o->GetTransform() : nullptr;
}

// Rebuilds the preview from nothing. UpdateSelected ends here outside a reel, so the model is
// taken down and requested again even when the cell has not changed.
void ShopPanel::ShowView() {
    if (auto* root = m_3dRoot.Get()) root->ClearModel();
    m_3dModel.Reset();
    SetActive(m_3dViewDummy, false);
    SetActive(m_2dViewDummy, false);
    // Issued before the early returns, so that switching to a flat icon or to no cell also
    // outdates a model load still under way.
    const engine::LoadTicket ticket = m_viewLoads.Issue();
    const ShopElement* cell = m_selectedElement.Get();
    const ShopItemConfig* config = cell ? cell->GetConfig() : nullptr;
    if (!config) return;
    const bool owned = m_user && m_user->GetItem(config->Id());
    auto flat = [this](const std::string& sprite) {
        SetActive(m_2dViewDummy, true);
        if (engine::Image* icon = m_2dIcon.Get()) icon->SetSprite(sprite);
    };
    // In an album an item not yet owned shows only its locked icon; its model and normal icon
    // appear once it is owned.
    if (SelectedTabIsAlbum() && !owned) {
        flat(config->LockedIcon);
        return;
    }
    // Items without a model fall back to their icon.
    if (!config->TemplateReference.IsValid()) {
        flat(config->Icon);
        return;
    }
    SetActive(m_3dViewDummy, true);
    const engine::Handle<ShopPanel> self(this);
    config->TemplateReference.LoadAsync(Rt().Get<engine::AssetCatalogue>())->OnCompleted(
        [self, ticket](engine::AssetLoad<engine::TemplateAsset>& load) {
            ShopPanel* panel = self.Get();
            // The panel may be gone, or a newer ShowView may have issued another ticket; in both
            // cases this result must not touch the preview.
            if (!panel || !ticket.IsValid()) return;
            auto* root = panel->m_3dRoot.Get();
            const engine::TemplateAsset* model = load.Result();
            if (!root || !model) {
                engine::log::Warning("ShopPanel -> ShowView: the item's model did not load.");
                return;
            }
            engine::Transform* shown = root->Setup(model);
            if (!shown) return;
            using Layers = ::Modules::Core::Modules::Scripts::Utils::Layers;
            // The model comes with the layers of its template and is moved to the UI layer to be
            // drawn with the panel.
            Layers::SetLayerOnAll(&shown->Object(), Layers(panel->World()).UI_INDEX);
            panel->m_3dModel = engine::Handle<engine::SceneObject>(&shown->Object());
        },
        this);
}

// ---- getting things ----

void ShopPanel::EquipFresh(const ShopItemConfig& config) {
    if (auto* module = Module()) module->EquipItem(config);
}

void ShopPanel::SendGetSkin(const std::string& id, const std::string& currency) {
    if (!m_analytics) return;
    Korvo::Core::Platform::Analytics::AnalyticsParameters parameters;
    parameters.Add("placement", "shop");
    parameters.Add("currency_type", currency);
    parameters.Add("skin_id", id);
    m_analytics->CustomEvent("game_get_skin", &parameters);
}

// Shown whenever the module refuses a purchase. A missing translation or localization service
// gives the English text.
void ShopPanel::ShowNotEnoughMoney() {
    Korvo::Core::UI::UIManager* ui = GetUIManager();
    if (!ui) return;
    auto data = std::make_shared<::NotificationPopupPanelData>(m_coreUiConfig);
    const auto text = m_localization ? m_localization->GetTranslation("not_enough_money") : std::nullopt;
    data->Message = text.value_or("Not enough coins");
    ui->ShowPanel<Korvo::Modules::Core::UI::MessageBoards::NotificationPopupPanel>(data);
}

void ShopPanel::UpdateCoinsPanel() {
    if (Korvo::Core::UI::UIManager* ui = GetUIManager())
        ui->UpdatePanel<::Modules::Core::Modules::Scripts::UI::Panels::CustomCoinsPanel>();
}

void ShopPanel::OnItemBuyClick() {
    const ShopElement* cell = m_selectedElement.Get();
    const ShopItemConfig* config = cell ? cell->GetConfig() : nullptr;
    auto* module = Module();
    if (!config || !module || m_isRandomAnimation) return;
    // Checked again at the tap, since the buy button is chosen by price type and level alone and
    // stays visible when the player has too few coins.
    if (!module->CanBuyItem(*config)) {
        ShowNotEnoughMoney();
        return;
    }
    // The item enters the inventory before it is equipped, and the refresh comes after both so
    // that it finds the item owned and worn.
    module->BuyItem(*config);
    if (config->CanEquip()) EquipFresh(*config);
    UpdateSelected();
    UpdateCoinsPanel();
    SendGetSkin(config->Id(), "coins");
}

// Plays a rewarded video and runs the given handler on success. The handler repeats its own checks
// and uses the selection of that moment, so it may still decline.
void ShopPanel::ShowRewardedOnce(const std::string& placement, void (ShopPanel::*grant)()) {
    if (!m_adsProxy || m_isRandomAnimation) return;
    // Only a watched video grants, and only once: a second success answer of the same video finds it taken.
    auto pending = std::make_shared<bool>(true);
    // The video can outlast the panel, so the callback holds a handle instead of a bare pointer.
    const engine::Handle<ShopPanel> self(this);
    m_adsProxy->TryShowRewardedVideo(
        nullptr,
        [self, pending, grant] {
            if (!*pending) return;
            *pending = false;
            if (ShopPanel* panel = self.Get()) (panel->*grant)();
        },
        nullptr, placement);
}

// The grant is shared with the free button; the item's price type is what keeps the two apart in
// analytics.
void ShopPanel::OnGetItemRewardedClick() { ShowRewardedOnce("new_shop_item", &ShopPanel::OnGetFreeItemClick); }

void ShopPanel::OnGetFreeItemClick() {
    const ShopElement* cell = m_selectedElement.Get();
    const ShopItemConfig* config = cell ? cell->GetConfig() : nullptr;
    auto* module = Module();
    if (!config || !module || m_isRandomAnimation) return;
    // A second grant of an owned item would add a copy.
    if (m_user && m_user->GetItem(config->Id())) return;
    module->GetRewardItem(*config);
    if (config->CanEquip()) EquipFresh(*config);
    UpdateSelected();
    SendGetSkin(config->Id(), PriceTypeName(config->PriceType));
}

// Has no ownership check of its own; it relies on UpdateSelected showing this button only for an
// owned item that is not worn.
void ShopPanel::OnItemEquipClick() {
    const ShopElement* cell = m_selectedElement.Get();
    const ShopItemConfig* config = cell ? cell->GetConfig() : nullptr;
    if (!config || m_isRandomAnimation) return;
    EquipFresh(*config);
    UpdateSelected();
}

// Buys the album's next entry. The purchase is complete before the reel starts, so the reel only
// presents a result already decided.
void ShopPanel::OnRandomItemBuyClick() {
    AlbumItemConfig* entry = m_nextAlbumItemConfig;
    const ShopItemConfig* config = entry ? entry->ShopItemConfig() : nullptr;
    auto* module = Module();
    ShopTabsController* tabs = m_tabsController.Get();
    if (!config || !module || !tabs || m_isRandomAnimation) return;
    if (!module->CanBuyItem(*config)) {
        ShowNotEnoughMoney();
        return;
    }
    // Raised before the refresh, which then just hides the buttons and returns. That prevents a
    // second purchase during the reel and keeps the entry read above unchanged.
    m_isRandomAnimation = true;
    UpdateSelected();
    module->BuyRandomItem(*config);
    if (config->CanEquip()) EquipFresh(*config);
    UpdateCoinsPanel();
    const ShopElement* selected = m_selectedElement.Get();
    SendGetSkin(selected && selected->GetConfig() ? selected->GetConfig()->Id() : config->Id(), "coins");
    const engine::Handle<ShopPanel> self(this);
    // The reel receives the bought entry and hands back the cell it stopped on, which
    // OnRandomFinished then selects.
    tabs->StartRandom(*entry, [self](ShopElement* target) {
        if (ShopPanel* panel = self.Get()) panel->OnRandomFinished(target);
    });
}

void ShopPanel::OnGetRandomItemRewardedClick() {
    ShowRewardedOnce("random_shop_item", &ShopPanel::OnGetFreeRandomItemClick);
}

// Serves both the free button and a watched video. It follows the paid path without the coin check
// and the counter update, since no coins are spent.
void ShopPanel::OnGetFreeRandomItemClick() {
    AlbumItemConfig* entry = m_nextAlbumItemConfig;
    const ShopItemConfig* config = entry ? entry->ShopItemConfig() : nullptr;
    auto* module = Module();
    ShopTabsController* tabs = m_tabsController.Get();
    if (!config || !module || !tabs || m_isRandomAnimation) return;
    m_isRandomAnimation = true;
    UpdateSelected();
    module->GetRewardItem(*config);
    // The granted entry is equipped and reported (not the cell that happened to be selected).
    if (config->CanEquip()) EquipFresh(*config);
    SendGetSkin(config->Id(), PriceTypeName(config->PriceType));
    const engine::Handle<ShopPanel> self(this);
    tabs->StartRandom(*entry, [self](ShopElement* target) {
        if (ShopPanel* panel = self.Get()) panel->OnRandomFinished(target);
    });
    // Tells the policy that chose the entry that it has been given out. The local pointer is
    // passed because a refresh after the reel may have replaced the field.
    if (Configs::NextAlbumItemConfig* policy = m_shopConfig ? m_shopConfig->NextAlbumItemConfig() : nullptr)
        policy->ApplyAlbumItem(entry);
}

void ShopPanel::OnRandomFinished(ShopElement* target) {
    // Lowered first, because both OnSelectItem and UpdateSelected return early while it is up, and
    // the buttons would stay hidden.
    m_isRandomAnimation = false;
    // Selecting the cell refreshes the screen as well. Without a target cell the refresh has to be
    // called directly to bring the buttons back.
    if (target) OnSelectItem(target);
    else UpdateSelected();
}

}  // namespace Korvo::Modules::Shop::Ui
