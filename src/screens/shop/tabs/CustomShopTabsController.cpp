/*
 * Drives the shop's tabs, with one index addressing a tab's button, its config, its page template
 * and its scroll view. Button clicks, arrows and swipes all end in SelectTab, which puts the old
 * page aside, lets SetItems build the new one and moves the row of scroll views. SetItems
 * subscribes to the new cells, announces them and preselects one through SelectItem, which scrolls
 * to it. Initialize has to come first, because it measures the row's rest position that later
 * moves are computed from, and DeInitialize releases the listeners and pages again. Cells are kept
 * as raw pointers owned by the page, so the cell list is emptied before its page is destroyed.
 */
#include "screens/shop/tabs/CustomShopTabsController.h"

#include <algorithm>
#include <typeinfo>

#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/utils/TransformTools.h"
#include "meta/shop/ShopModule.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "modules/model/item/shop/WeaponSetItem.h"
#include "modules/model/user/User.h"
#include "screens/shop/tabs/ShopGridUIElement.h"
#include "screens/shop/tabs/ShopUIElement.h"
#include "screens/widgets/SwipeCatcher.h"

namespace Korvo::Modules::Shop::Ui {

void CustomShopTabsController::TabItem::Describe(engine::TypeBuilder<TabItem>& t) {
    t.Name("Korvo.Modules.Shop.Ui.CustomShopTabsController+TabItem");
    t.Field("ShopTabElement", &TabItem::ShopTabElement);
    t.Field("ShopGridUIElement", &TabItem::ShopGridUIElement);
    t.Field("hasCoinsRandomButton", &TabItem::hasCoinsRandomButton);
    t.Field("hasAdCoinsButton", &TabItem::hasAdCoinsButton);
    t.Field("hasAdRandomButton", &TabItem::hasAdRandomButton);
}

void CustomShopTabsController::Describe(engine::TypeBuilder<CustomShopTabsController>& t) {
    t.Name("Korvo.Modules.Shop.Ui.CustomShopTabsController").Base<engine::Component>();
    t.Field("m_tabs", &CustomShopTabsController::m_tabs);
    t.Field("m_switchToLeftButton", &CustomShopTabsController::m_switchToLeftButton);
    t.Field("m_switchToRightButton", &CustomShopTabsController::m_switchToRightButton);
    t.Field("m_pageContentRectTransform", &CustomShopTabsController::m_pageContentRectTransform);
    t.Field("m_scrollsLayoutGroup", &CustomShopTabsController::m_scrollsLayoutGroup);
    t.Field("m_scrolls", &CustomShopTabsController::m_scrolls);
    t.Field("m_tabSwitchingAnimationDuration", &CustomShopTabsController::m_tabSwitchingAnimationDuration);
    t.Field("m_swipeCatcher", &CustomShopTabsController::m_swipeCatcher);
    // m_user and m_config are checked for null before use; m_container is only handed on when a
    // page is instantiated.
    t.Inject(&CustomShopTabsController::m_user);
    t.Inject(&CustomShopTabsController::m_config);
    t.Inject(&CustomShopTabsController::m_container);
}

CustomShopTabsController::CustomShopTabsController() = default;
CustomShopTabsController::~CustomShopTabsController() = default;

// m_args doubles as the "initialized" mark: Initialize always sets it and DeInitialize resets it,
// so a controller already shut down is not shut down twice.
void CustomShopTabsController::OnDestroy() {
    if (m_args) DeInitialize();
}

// With no list this is false for every index, the start tab included, so arrows and swipes then
// find no tab to go to.
bool CustomShopTabsController::IsActiveTab(int index) const {
    if (!m_args || !m_args->ActiveTabIndexes || m_args->ActiveTabIndexes->empty()) return false;
    const auto& active = *m_args->ActiveTabIndexes;
    return std::find(active.begin(), active.end(), index) != active.end();
}

// Needs a DeInitialize before it may be called again: a second call would overwrite the stored
// tokens, and the first call's listeners could no longer be removed.
void CustomShopTabsController::Initialize(std::shared_ptr<ShowArgs> args) {
    // Null args become a default ShowArgs, so the rest of the set-up can read m_args without a
    // check.
    m_args = args ? std::move(args) : std::make_shared<ShowArgs>();
    const bool anyActive = m_args->ActiveTabIndexes && !m_args->ActiveTabIndexes->empty();
    if (!anyActive)
        engine::log::Warning("CustomShopTabsController -> Initialize: no active tab indexes; only the start tab " +
                             std::to_string(m_args->StartTab) + " shows.");
    for (int i = 0; i < static_cast<int>(m_tabs.size()); ++i) {
        ShopTabElement* tab = m_tabs[i].ShopTabElement.Get();
        if (!tab) continue;
        // Hidden tabs are initialized too, which matches DeInitialize running over all entries and
        // not just the active ones.
        tab->Initialize(m_config ? m_config->GetTabConfig(i) : nullptr);
        // Without a list of active tabs the start tab is the only one offered.
        const bool active = anyActive ? IsActiveTab(i) : i == m_args->StartTab;
        if (active) {
            tab->Object().SetActive(true);
            const engine::ListenerToken token = tab->OnSelectTabEvent.AddListener([this](ShopTabElement* clicked) {
                OnTabClicked(clicked);
            });
            // The token is kept with a handle, not a pointer, so DeInitialize can skip a button
            // that has been destroyed in the meantime.
            m_tabTokens.emplace_back(engine::Handle<ShopTabElement>(tab), token);
        } else {
            tab->Object().SetActive(false);
        }
    }
    // Must run before SelectTab, which needs the final scroll view positions and m_rowRestX to
    // place the row.
    SetScrollsWidth();
    if (auto* left = m_switchToLeftButton.Get()) m_leftToken = left->OnClick().AddListener([this] { OnSwitchLeft(); });
    if (auto* right = m_switchToRightButton.Get())
        m_rightToken = right->OnClick().AddListener([this] { OnSwitchRight(); });
    UpdateArrows(m_args->StartTab);
    SelectTab(m_args->StartTab, false);
    if (auto* catcher = m_swipeCatcher.Get())
        m_swipeToken = catcher->EventFingerSwipe.AddListener([this](const engine::Finger& f) { OnFingerSwipe(f); });
}

// Works on handles that may already be empty, since it also runs from OnDestroy when buttons or
// the catcher can be gone.
void CustomShopTabsController::DeInitialize() {
    for (auto& [tab, token] : m_tabTokens)
        if (ShopTabElement* t = tab.Get()) t->OnSelectTabEvent.RemoveListener(token);
    m_tabTokens.clear();
    for (const TabItem& entry : m_tabs)
        if (ShopTabElement* tab = entry.ShopTabElement.Get()) tab->DeInitialize();
    if (auto* left = m_switchToLeftButton.Get()) left->OnClick().RemoveListener(m_leftToken);
    if (auto* right = m_switchToRightButton.Get()) right->OnClick().RemoveListener(m_rightToken);
    m_leftToken = m_rightToken = 0;
    m_currentTab.Reset();
    // The cells go before their page: EventItemDeinited passes their raw pointers to listeners,
    // which need the cells to still exist.
    ClearItems();
    ClearPage(m_page);
    ClearPage(m_prevPage);
    m_args.reset();
    if (auto* catcher = m_swipeCatcher.Get()) catcher->EventFingerSwipe.RemoveListener(m_swipeToken);
    m_swipeToken = 0;
}

void CustomShopTabsController::UpdateItems() {
    for (ShopUIElement* cell : m_items)
        if (cell && cell->IsAlive()) cell->UpdateItem();
}

// An index outside m_tabs is logged and changes nothing. Selecting the tab already shown is not
// filtered out: it takes the same path and builds the page anew.
void CustomShopTabsController::SelectTab(int index, bool animated) {
    if (index < 0 || index >= static_cast<int>(m_tabs.size())) {
        engine::log::Error("CustomShopTabsController -> SelectTab: no tab entry " + std::to_string(index) + ".");
        return;
    }
    // A slide still running hands its page over: it is cleared now, not when that slide ends.
    if (m_prevPage && m_prevPage.Get() != m_page.Get()) ClearPage(m_prevPage);
    // The outgoing page is kept here instead of being destroyed, so that it stays visible while
    // the row slides away from it.
    m_prevPage = m_page;
    m_page.Reset();
    if (ShopTabElement* current = m_currentTab.Get()) {
        current->SelectTab(false);
        ClearItems();
    }
    m_currentTab = m_tabs[index].ShopTabElement;
    // Set before SetItems, because the preselection there scrolls through CurrentScroll, which
    // reads this index.
    m_currentScrollIndex = index;
    if (ShopTabElement* tab = m_currentTab.Get()) tab->SelectTab(true);
    // Listeners hear of the tab before its page is built: CurrentTabIndex is already the new one,
    // but the cells only follow with EventItemInited.
    EventSelectTab.Invoke(m_tabs[index]);
    SetItems(index);

    // Scroll view positions are local to the row, so the target does not depend on where the row
    // is now. With a rest x of 0, the first view at 540 and the selected one at 2700, the row goes
    // to 0 - (2700 - 540) = -2160.
    engine::LayoutGroup* row = m_scrollsLayoutGroup.Get();
    engine::ScrollRect* scroll = CurrentScroll();
    // The row slides so that the selected scroll view stands where the first one stood at set-up.
    const float x = row && scroll ? m_rowRestX - (scroll->GetTransform().LocalPosition().x - FirstScrollX()) : 0.0f;
    // Without a slide nothing will call the completion below, so the old page is cleared right
    // here.
    if (!animated || !row || !scroll) {
        if (row && scroll) {
            const engine::Vec3 p = row->GetTransform().LocalPosition();
            row->GetTransform().SetLocalPosition(engine::Vec3(x, p.y, p.z));
        }
        ClearPage(m_prevPage);
        return;
    }
    SetTapsBlocked(true);
    m_sliding = true;
    engine::Transform& moved = row->GetTransform();
    engine::Tweens(Rt())
        .To([&moved] { return moved.LocalPosition().x; },
            [&moved](const float& v) {
                // Only x is driven; y and z are read again at each step, so changes made to them
                // during the slide survive.
                const engine::Vec3 p = moved.LocalPosition();
                moved.SetLocalPosition(engine::Vec3(v, p.y, p.z));
            },
            x, m_tabSwitchingAnimationDuration)
        .SetTarget(&moved, &moved.Object())
        .OnComplete([self = engine::Handle<CustomShopTabsController>(this)] {
            // The callback holds a handle because the controller may be destroyed while the slide
            // is still running.
            CustomShopTabsController* c = self.Get();
            if (!c) return;
            c->m_sliding = false;
            c->SetTapsBlocked(false);
            c->ClearPage(c->m_prevPage);
        });
}

// Compares the index with the ends of the active list, which need not be sorted. With tabs 1, 3
// and 4 active, index 3 enables both arrows and index 4 only the left one.
void CustomShopTabsController::UpdateArrows(int index) {
    int lowest = index, highest = index;
    if (m_args && m_args->ActiveTabIndexes && !m_args->ActiveTabIndexes->empty()) {
        const auto& active = *m_args->ActiveTabIndexes;
        lowest = *std::min_element(active.begin(), active.end());
        highest = *std::max_element(active.begin(), active.end());
    }
    // Without active tabs both arrows stay off: there is nowhere to go.
    if (auto* left = m_switchToLeftButton.Get()) left->SetInteractable(lowest < index);
    if (auto* right = m_switchToRightButton.Get()) right->SetInteractable(index < highest);
    // Follows the plain index, not the active list: true on every tab but tab 0.
    m_swipeSlide.SetValue(index > 0);
}

// Goes to the nearest active tab on the left, skipping inactive ones: with 0 and 3 active, it
// steps from 3 straight to 0. There is no wrap-around, so at the leftmost active tab nothing
// happens. Swipes come here without looking at the arrow's state, so this loop is what stops them.
void CustomShopTabsController::OnSwitchLeft() {
    for (int i = m_currentScrollIndex - 1; i >= 0; --i)
        if (IsActiveTab(i)) {
            SelectTab(i, true);
            UpdateArrows(i);
            return;
        }
}

void CustomShopTabsController::OnSwitchRight() {
    for (int i = m_currentScrollIndex + 1; i < static_cast<int>(m_tabs.size()); ++i)
        if (IsActiveTab(i)) {
            SelectTab(i, true);
            UpdateArrows(i);
            return;
        }
}

// Finds the index from the clicked button. No IsActiveTab check is needed, as only tabs shown by
// Initialize have a listener; such a check would also refuse the start tab when there is no active
// list.
void CustomShopTabsController::OnTabClicked(ShopTabElement* tab) {
    for (int i = 0; i < static_cast<int>(m_tabs.size()); ++i)
        if (m_tabs[i].ShopTabElement.Get() == tab) {
            SelectTab(i, true);
            UpdateArrows(i);
            return;
        }
}

void CustomShopTabsController::OnFingerSwipe(const engine::Finger& finger) {
    const engine::Vec2 delta = finger.SwipeScreenDelta();
    // Mostly vertical swipes are ignored, since the pages scroll that way. A tie counts as
    // sideways: (-50, 50) goes right, while (0, 0) passes this test but moves nothing.
    if (std::abs(delta.y) > std::abs(delta.x)) return;
    if (delta.x > 0.0f) OnSwitchLeft();
    else if (delta.x < 0.0f) OnSwitchRight();
}

// The order matters: listeners come off first, then the event goes out while m_items is still
// filled, and only then is the list emptied. Resetting m_selectedElement keeps the next SelectItem
// from touching a cell of the old page.
void CustomShopTabsController::ClearItems() {
    for (auto& [cell, token] : m_cellTokens)
        if (ShopUIElement* c = cell.Get()) c->EventSelected.RemoveListener(token);
    m_cellTokens.clear();
    EventItemDeinited.Invoke(m_items);
    m_items.clear();
    m_selectedElement.Reset();
}

// Takes the handle by reference so that the caller's member ends up empty, even if the page was
// already gone.
void CustomShopTabsController::ClearPage(engine::Handle<ShopGridUIElement>& page) {
    if (ShopGridUIElement* grid = page.Get()) {
        grid->ClearItems();
        engine::Destroy(&grid->Object());
    }
    page.Reset();
}

// The index must be valid for m_tabs, which SelectTab has checked; m_scrolls may be shorter and is
// checked here. On a failure the tab stays selected but m_page is empty and EventItemInited is not
// raised.
void CustomShopTabsController::SetItems(int index) {
    const Configs::ShopItemsConfigBase* tabConfig = m_config ? m_config->GetTabConfig(index) : nullptr;
    engine::ScrollRect* scroll = index < static_cast<int>(m_scrolls.size()) ? m_scrolls[index].Get() : nullptr;
    const engine::TemplateAsset* pageTemplate = m_tabs[index].ShopGridUIElement.Get();
    if (!tabConfig || !scroll || !pageTemplate) {
        engine::log::Error("CustomShopTabsController -> SetItems: tab " + std::to_string(index) + " has no " +
                           (!tabConfig ? "tab config" : !scroll ? "scroll view" : "page template") + ".");
        return;
    }
    std::vector<const ShopGridUIElement::Config*> configs;
    // An entry of another type becomes null instead of being dropped, so positions are kept. This
    // is why cells are tested for a config further down.
    for (const auto* entry : tabConfig->Items()) configs.push_back(dynamic_cast<const ShopGridUIElement::Config*>(entry));

    engine::RectTransform* viewport = scroll->Viewport();
    engine::Transform& holder = viewport ? viewport->GetTransform() : scroll->GetTransform();
    Korvo::Core::Utils::TransformTools::RemoveAllChildren(holder);
    engine::SceneObject* made = engine::Instantiate(*pageTemplate, &holder, m_container);
    ShopGridUIElement* page = made ? made->GetComponent<ShopGridUIElement>() : nullptr;
    if (!page) {
        engine::log::Error("CustomShopTabsController -> SetItems: the page template of tab " + std::to_string(index) +
                           " has no ShopGridUIElement.");
        if (made) engine::Destroy(made);
        return;
    }
    // Has to precede the preselection, whose scrolling measures the scroll view's content.
    scroll->SetContent(made->GetComponent<engine::RectTransform>());
    page->CreateItems(configs, tabConfig->IsAlbum());

    m_items = page->Items();
    for (ShopUIElement* cell : m_items) {
        const engine::ListenerToken token = cell->EventSelected.AddListener([this](ShopUIElement* c) { OnItemSelect(c); });
        m_cellTokens.emplace_back(engine::Handle<ShopUIElement>(cell), token);
    }
    // Stored before the event, so that listeners can already reach the page through
    // CurrentPageGridUIElement.
    m_page = engine::Handle<ShopGridUIElement>(page);
    EventItemInited.Invoke(m_items);

    ShopUIElement* preselected = nullptr;
    if (!m_items.empty()) {
        // The kind of the page is read from its first cell with a config.
        const auto first = std::find_if(m_items.begin(), m_items.end(), [](ShopUIElement* c) { return c->GetConfig(); });
        // Stays empty without a user, without a config on the page or with nothing in use; the
        // choice then falls to the fallback below.
        std::string inUse;
        if (first != m_items.end() && m_user) {
            const auto fresh = (*first)->GetConfig()->GetRewardItem();
            // Weapon sets are looked up by slot: the one in slot 0 counts as in use. Other kinds
            // go through GetEquippedItem.
            if (fresh && dynamic_cast<const WeaponSetItem*>(fresh.get())) {
                for (const auto& set : m_user->GetItems<WeaponSetItem>())
                    if (set->SlotIndex == 0 && set->Id()) {
                        inUse = *set->Id();
                        break;
                    }
            } else if (fresh) {
                // Through this reference typeid gives the item's actual class, not the declared
                // base type, so the user is asked for the worn item of the page's own kind.
                const auto& item = *fresh;
                if (const auto worn = m_user->GetEquippedItem(typeid(item)); worn && worn->Id()) inUse = *worn->Id();
            }
        }
        if (!inUse.empty())
            for (ShopUIElement* cell : m_items)
                if (cell->GetConfig() && cell->GetConfig()->Id() == inUse) {
                    preselected = cell;
                    break;
                }
        // If the item in use has no cell here, the first cell with a config is taken, and if no
        // cell has one, simply the first cell.
        if (!preselected) preselected = first != m_items.end() ? *first : m_items.front();
    }

    if (auto* rect = made->GetComponent<engine::RectTransform>()) {
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        // Makes a short page at least as tall as the viewport: 600 of cells in a viewport of 900
        // gives a page with a minimum height of 900.
        if (auto* element = made->GetComponent<engine::LayoutElement>(); element && viewport)
            element->SetMinHeight(viewport->Size().y);
    }
    if (preselected) SelectItem(preselected, true);
}

// A null cell only switches the previous highlight off. The scrolling comes before the report, so
// listeners of EventSelectItem find the page already in position.
void CustomShopTabsController::SelectItem(ShopUIElement* cell, bool force) {
    if (ShopUIElement* previous = m_selectedElement.Get()) previous->SelectItem(false);
    if (!cell) return;
    if (auto* rect = cell->Object().GetComponent<engine::RectTransform>()) AutoscrollVerticalToTransform(*rect);
    m_selectedElement = engine::Handle<ShopUIElement>(cell);
    cell->SelectItem(true);
    if (force) EventSelectItem.Invoke(cell, false);
}

// A tap is only reported; the highlight does not move until SelectItem is called for the cell.
void CustomShopTabsController::OnItemSelect(ShopUIElement* cell) { EventSelectItem.Invoke(cell, true); }

void CustomShopTabsController::AutoscrollVerticalToTransform(engine::RectTransform& target) {
    engine::ScrollRect* scroll = CurrentScroll();
    if (!scroll) return;
    engine::RectTransform* viewport = scroll->Viewport();
    engine::RectTransform* content = scroll->Content();
    if (!viewport || !content) return;
    // The layouts are rebuilt first because the sizes and the target's position read below may be
    // stale just after cells were created.
    if (auto* pages = m_pageContentRectTransform.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*pages);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    if (auto* grid = m_page.Get())
        if (auto* gridRect = grid->Grid() ? grid->Grid()->Object().GetComponent<engine::RectTransform>() : nullptr)
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*gridRect);
    if (auto* scrollRect = scroll->Object().GetComponent<engine::RectTransform>())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*scrollRect);
    const float h = content->Size().y;
    const float v = viewport->Size().y;
    float position = 0.0f;
    // Computes the position that centres the target, with its y counted negative from the
    // content's top. For h = 2000, v = 800 and y = -1000 it is (-1000 + 2000 - 400) / 1200 = 0.5;
    // y = -200 gives 1.17, clamped to 1. Content no taller than the viewport keeps 0, which also
    // avoids dividing by zero.
    if (v <= h && h > v) position = engine::math::Clamp01((target.AnchoredPosition().y + h - 0.5f * v) / (h - v));
    SetScrollVerticalNormalizedPosition(position);
}

float CustomShopTabsController::ScrollVerticalNormalizedPosition() const {
    const engine::ScrollRect* scroll = CurrentScroll();
    return scroll ? scroll->VerticalNormalizedPosition() : 0.0f;
}

void CustomShopTabsController::SetScrollVerticalNormalizedPosition(float value) {
    if (engine::ScrollRect* scroll = CurrentScroll()) scroll->SetVerticalNormalizedPosition(value);
}

// Gives each scroll view the row's inner width: a row of 1080 with 20 of padding on both sides
// yields 1040. The row must stand at its rest position when this runs, since its x is recorded at
// the end.
void CustomShopTabsController::SetScrollsWidth() {
    engine::LayoutGroup* row = m_scrollsLayoutGroup.Get();
    auto* rowRect = row ? row->Object().GetComponent<engine::RectTransform>() : nullptr;
    if (!rowRect) return;
    const float width = rowRect->Size().x - static_cast<float>(row->Padding().Horizontal());
    for (const auto& handle : m_scrolls)
        if (engine::ScrollRect* scroll = handle.Get())
            if (auto* rect = scroll->Object().GetComponent<engine::RectTransform>())
                rect->SetSizeDelta(engine::Vec2(width, rect->SizeDelta().y));
    // The rebuild places the resized views at once, so the positions SelectTab reads next are the
    // new ones.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rowRect);
    m_rowRestX = row->GetTransform().LocalPosition().x;
}

// Skips empty handles, so the reference is the first scroll view that exists; 0 if there is none.
float CustomShopTabsController::FirstScrollX() const {
    for (const auto& handle : m_scrolls)
        if (const engine::ScrollRect* scroll = handle.Get()) return scroll->GetTransform().LocalPosition().x;
    return 0.0f;
}

void CustomShopTabsController::SetTapsBlocked(bool blocked) {
    if (!m_raycasterLooked) {
        // Set even when no group is found, so the parents are searched once; without a group,
        // blocking taps has no effect.
        m_raycasterLooked = true;
        if (auto* group = Object().GetComponentInParent<engine::CanvasGroup>(true))
            m_graphicRaycaster = engine::Handle<engine::CanvasGroup>(group);
    }
    if (engine::CanvasGroup* group = m_graphicRaycaster.Get()) group->SetBlocksRaycasts(!blocked);
}

// Null when the tab has no scroll view, for instance when m_scrolls is shorter than m_tabs;
// callers have to check.
engine::ScrollRect* CustomShopTabsController::CurrentScroll() const {
    if (m_currentScrollIndex < 0 || m_currentScrollIndex >= static_cast<int>(m_scrolls.size())) return nullptr;
    return m_scrolls[m_currentScrollIndex].Get();
}

}  // namespace Korvo::Modules::Shop::Ui
