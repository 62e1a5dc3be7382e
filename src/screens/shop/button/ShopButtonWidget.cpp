/*
 * Opens the shop on a click and keeps the button's red point in step with the player's coins.
 * Showing the widget refreshes the point and follows the coin count, and each later change runs
 * the same check again. A click hides the main menu if it is up, then hands the shop module an
 * argument object whose close listener brings the menu back. That listener has to work whether or
 * not this widget outlives the menu.
 */
#include "screens/shop/button/ShopButtonWidget.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIManager.h"
#include "gamecore/ui/MenuPanel.h"
#include "meta/shop/ShopModule.h"
#include "meta/shop/configs/NextAlbumItemConfig.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/AbstractShopItemConfig.h"
#include "modules/controller/ModulesController.h"
#include "modules/model/user/User.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/singletons/StaticInstance.h"
#include "screens/menu/CustomMenuPanel.h"

namespace UI::Widgets {

namespace {
/// The main menu again, with a fresh MenuPanelData.
void ShowMenu(Korvo::Core::UI::UIManager& ui) {
    ui.ShowPanel<CustomMenuPanel>(std::make_shared<Korvo::GameCore::UI::Data::MenuPanelData>());
}
}  // namespace

void ShopButtonWidget::Describe(engine::TypeBuilder<ShopButtonWidget>& t) {
    t.Name("UI.Widgets.ShopButtonWidget").Base<::ButtonWidget>();
    t.Field("m_redPointRectTransform", &ShopButtonWidget::m_redPointRectTransform);
    t.Field("m_activeShopTabIndexes", &ShopButtonWidget::m_activeShopTabIndexes);
    t.Inject(&ShopButtonWidget::m_uiManager);
    t.Inject(&ShopButtonWidget::m_modulesController);
    t.Inject(&ShopButtonWidget::m_user);
    t.Inject(&ShopButtonWidget::m_shopConfig);
    t.InjectOptional(&ShopButtonWidget::m_instances);
}

void ShopButtonWidget::ShowWidget(::Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    ::ButtonWidget::ShowWidget(std::move(data), immediate);
    // Set here rather than left to the subscription: without a user there is none, and a repeated
    // show does not make a new one.
    UpdateRedPoint();
    // One subscription for the widget's life: a show after the first adds none.
    if (m_user && m_coinsSubscription.IsDisposed())
        m_coinsSubscription =
            m_user->CoinsCountReactive().Subscribe(this, [this](const double& coins) { OnUserCoinsCountChanged(coins); });
}

void ShopButtonWidget::OnDestroy() {
    // The coin listener captures a raw `this`, so it must be gone before the widget is.
    m_coinsSubscription.Dispose();
    ::ButtonWidget::OnDestroy();
}

void ShopButtonWidget::UpdateRedPoint() {
    engine::RectTransform* point = m_redPointRectTransform.Get();
    if (!point) return;
    bool on = false;
    // Null when there is no shop config, and also when tab 0 is missing or of another type; only
    // the second case logs the warning.
    const auto* album =
        m_shopConfig ? dynamic_cast<const Korvo::Modules::Shop::Configs::AlbumItemsConfig*>(m_shopConfig->GetTabConfig(0))
                     : nullptr;
    if (!album && m_shopConfig)
        engine::log::Warning("ShopButtonWidget -> UpdateRedPoint: the shop's tab 0 is not an album; no red point.");
    auto* policy = m_shopConfig ? m_shopConfig->NextAlbumItemConfig() : nullptr;
    if (album && policy && m_user) {
        const auto* entry = policy->GetNextAlbumItem(*album);
        const auto* config = entry ? entry->ShopItemConfig() : nullptr;
        // An equal price counts as affordable: with a price of 500 the point is on at 500 coins
        // and off at 499. No next entry, or an entry without a config, turns it off.
        on = config && config->Price <= m_user->CoinsCount();
    }
    point->Object().SetActive(on);
}

void ShopButtonWidget::OnUserCoinsCountChanged(double) { UpdateRedPoint(); }

void ShopButtonWidget::OnClick() {
    engine::Button* button = Button();
    if (!button || !button->Interactable()) return;
    ::ButtonWidget::OnClick();
    // Decided per click: a click from the in-level HUD (menu not shown) does not bring the menu back later.
    m_showParentPanel = false;
    if (m_uiManager && m_uiManager->IsShow<CustomMenuPanel>()) {
        m_showParentPanel = true;
        m_uiManager->HidePanel<CustomMenuPanel>();
    }
    auto args = std::make_shared<Korvo::Modules::Shop::ShopModuleShowArgs>();
    // The menu that holds this button goes when it hides, and this widget with it: the close brings the menu
    // back without it, and only a widget still alive hears of the close.
    const engine::Handle<ShopButtonWidget> self(this);
    // Copied out of the widget because the listener may run after it is destroyed, when reading
    // the members through `this` would touch freed memory.
    Korvo::Core::UI::UIManager* ui = m_uiManager;
    const bool showMenu = m_showParentPanel;
    args->EventShopWindowClosed.AddListener([self, ui, showMenu] {
        // A living widget also raises EventShopClosed; without one only the menu is restored.
        if (ShopButtonWidget* widget = self.Get()) {
            widget->OnShopWindowClosed();
            return;
        }
        if (showMenu && ui) ShowMenu(*ui);
    });
    args->StartTab = 0;
    args->ActiveTabIndexes = std::make_shared<std::vector<int>>(m_activeShopTabIndexes);
    if (m_modulesController) m_modulesController->TryShowModule("ShopModule", args);
    if (Publisher::StaticInstances* instances = m_instances.Get())
        ZORIDE::AudioManager::Play(*instances, ZORIDE::AudioType::CLICK_BTN);
}

void ShopButtonWidget::OnShopWindowClosed() {
    // The menu is requested before the event, so listeners of EventShopClosed run after that
    // request.
    if (m_showParentPanel && m_uiManager) ShowMenu(*m_uiManager);
    EventShopClosed.Invoke(this);
}

}  // namespace UI::Widgets
