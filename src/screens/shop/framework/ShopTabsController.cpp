/*
 * Runs the tabs and pages of the shop screen: choosing a tab rebuilds its pages, cells and page
 * dots, and swipes or a random draw move between the pages. Initialize stores the arguments,
 * ShowTabs wires the tabs and selects the starting one, and DeInitialize undoes both. SelectTab
 * empties the shared lists through ClearPages and refills them through SetItems. The dots and the
 * glide targets are worked out from m_currectScroll, the current page. Pages, dots and cells are
 * listed as raw pointers, which hold only until ClearPages destroys their objects.
 */
#include "screens/shop/framework/ShopTabsController.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/scene/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/platform/PrimaryPointer.h"
#include "framework/utils/RoutineUtility.h"
#include "meta/shop/ShopModule.h"
#include "meta/shop/configs/ShopConfig.h"
#include "meta/shop/items/AbstractShopItemConfig.h"
#include "meta/shop/random/RandomSource.h"
#include "meta/shop/random/ShopPages.h"
#include "modules/model/user/User.h"
#include "screens/shop/framework/ShopElement.h"
#include "screens/shop/framework/ShopGridElement.h"
#include "screens/shop/framework/ShopPageMapElement.h"
#include "screens/shop/tabs/ShopUIElement.h"

namespace Korvo::Modules::Shop::Ui {

namespace {
// Seconds of the glide to the next page after a swipe, and back to the current page after a short one.
constexpr float kPageGlideSeconds = 0.25f;
constexpr float kBackGlideSeconds = 0.15f;
// A lifted finger this close to the current page's position leaves it there.
constexpr float kSnapTolerance = 0.001f;
}  // namespace

void ShopTabsController::Describe(engine::TypeBuilder<ShopTabsController>& t) {
    t.Name("Korvo.Modules.Shop.Ui.ShopTabsController").Base<engine::Component>();
    t.Field("m_tabs", &ShopTabsController::m_tabs);
    t.Field("m_scroll", &ShopTabsController::m_scroll);
    t.Field("m_pagesLayoutGroup", &ShopTabsController::m_pagesLayoutGroup);
    t.Field("m_pageMapRoot", &ShopTabsController::m_pageMapRoot);
    t.Field("m_pageItem", &ShopTabsController::m_pageItem);
    t.Field("m_pageMapItem", &ShopTabsController::m_pageMapItem);
    t.Inject(&ShopTabsController::m_user);
    t.Inject(&ShopTabsController::m_config);
    t.Inject(&ShopTabsController::m_container);
    t.InjectOptional(&ShopTabsController::m_random);
    t.InjectOptional(&ShopTabsController::m_pointer);
}

ShopTabsController::ShopTabsController() { SetTicks(engine::kTickLateUpdate); }
ShopTabsController::~ShopTabsController() = default;

void ShopTabsController::OnDestroy() {
    // DeInitialize drops the arguments, so held arguments mean the teardown has not run yet and it
    // is not repeated here.
    if (m_args) DeInitialize();
}

void ShopTabsController::Initialize(std::shared_ptr<ShowArgs> args) { m_args = std::move(args); }

void ShopTabsController::ShowTabs() {
    int configured = 0;
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        ShopTabElement* tab = m_tabs[i].Get();
        if (!tab) continue;
        // Tabs and configs are paired by index. A tab without a config is still initialized, with
        // null, but gets no listener and does not count as configured.
        const Configs::ShopItemsConfigBase* config = m_config ? m_config->GetTabConfig(static_cast<int>(i)) : nullptr;
        tab->Initialize(config);
        if (!config) continue;
        ++configured;
        const engine::ListenerToken token = tab->OnSelectTabEvent.AddListener([this](ShopTabElement* clicked) {
            for (std::size_t k = 0; k < m_tabs.size(); ++k)
                if (m_tabs[k].Get() == clicked) SelectTab(static_cast<int>(k));
        });
        // The token is kept with a handle to its tab, so DeInitialize can remove the listener and
        // skip a tab that is already gone.
        m_tabTokens.emplace_back(m_tabs[i], token);
    }
    SelectTab(m_args ? m_args->StartTab : 0);
    // Has to follow SelectTab, which sets m_currentTab. A lone tab leaves the player nothing to
    // switch to.
    if (configured == 1)
        if (ShopTabElement* tab = m_currentTab.Get()) tab->Object().SetActive(false);
}

void ShopTabsController::SelectTab(int index) {
    const Configs::ShopItemsConfigBase* config = m_config ? m_config->GetTabConfig(index) : nullptr;
    // Rejected before anything is torn down, so a bad index leaves the current tab and its pages
    // as they were.
    if (index < 0 || index >= static_cast<int>(m_tabs.size()) || !m_tabs[index].Get() || !config) {
        engine::log::Error("ShopTabsController -> SelectTab: no tab " + std::to_string(index) + ".");
        return;
    }
    // Must come before ClearPages: stopping a glide jumps to the current page's position, which is
    // worked out from the old page count.
    StopGlide();
    if (ShopTabElement* previous = m_currentTab.Get()) previous->SelectTab(false);
    ClearPages();
    SetScrollHorizontalNormalizedPosition(0.0f);
    ShopTabElement* tab = m_tabs[index].Get();
    // Raised while m_currentTab still names the previous tab and the old pages are already
    // cleared, so listeners should rely on the argument.
    OnSelectTabEvent.Invoke(tab);
    m_currentTab = m_tabs[index];
    tab->SelectTab(true);
    // Reset here because SetItems selects nothing on a tab without cells, and the old page number
    // would otherwise remain.
    m_currectScroll = 0;
    SetItems();
}

int ShopTabsController::PageSize() const {
    const ShopGridElement* page = m_pageItem.Get();
    // At least 1, so the page arithmetic has a usable size even when the template is missing or
    // holds no cells.
    return page ? std::max(page->ItemsCount(), 1) : 1;
}

void ShopTabsController::SetItems() {
    const ShopTabElement* tab = m_currentTab.Get();
    const Configs::ShopItemsConfigBase* config = tab ? tab->Config() : nullptr;
    ShopGridElement* prototype = m_pageItem.Get();
    engine::ScrollRect* scroll = m_scroll.Get();
    if (!config || !prototype || !scroll || !scroll->Content() || !m_container) {
        engine::log::Error("ShopTabsController -> SetItems: the page template, the scroll view or the tab is missing.");
        return;
    }
    std::vector<const ShopGridElement::Config*> configs;
    for (const auto* entry : config->Items()) configs.push_back(dynamic_cast<const ShopGridElement::Config*>(entry));
    const int size = PageSize();
    m_pagesCount = Random::PagesCount(static_cast<int>(configs.size()), size);
    for (int p = 0; p < m_pagesCount; ++p) {
        if (ShopPageMapElement* dotPrototype = m_pageMapItem.Get()) {
            engine::RectTransform* rootRect = m_pageMapRoot.Get();
            engine::Transform* root = rootRect ? &rootRect->GetTransform() : nullptr;
            if (engine::SceneObject* dot = m_container->InstantiateTemplate(dotPrototype->Object(), root)) {
                // The prototype stays switched off in the template: its copies are switched on, as the pages are.
                dot->SetActive(true);
                if (auto* element = dot->GetComponent<ShopPageMapElement>()) m_pageMapElements.push_back(element);
            }
        }
        engine::SceneObject* made = m_container->InstantiateTemplate(prototype->Object(), &scroll->Content()->GetTransform());
        auto* page = made ? made->GetComponent<ShopGridElement>() : nullptr;
        if (!page) continue;
        made->SetActive(true);
        m_pages.push_back(page);
        // Both ends are clamped to the list, so the last page may be short: 8 configs on pages of
        // 6 give [0, 6) for page 0 and [6, 8) for page 1.
        const auto from = configs.begin() + std::min<std::size_t>(configs.size(), static_cast<std::size_t>(p * size));
        const auto to = configs.begin() + std::min<std::size_t>(configs.size(), static_cast<std::size_t>((p + 1) * size));
        page->CreateItems(std::vector<const ShopGridElement::Config*>(from, to), config->IsAlbum());
        for (ShopUIElement* cell : page->Items()) {
            // The cast is unchecked. It relies on ShopGridElement putting nothing but ShopElement
            // cells into Items().
            auto* element = static_cast<ShopElement*>(cell);
            m_items.push_back(element);
            // A cell's event is only passed on; it does not call SelectItem, so moving the
            // highlight is up to the listener.
            const engine::ListenerToken token =
                element->EventSelected.AddListener([this](ShopUIElement* c) { OnSelectItemEvent.Invoke(static_cast<ShopElement*>(c)); });
            m_cellTokens.emplace_back(engine::Handle<ShopElement>(element), token);
        }
    }
    // The new pages are laid out now because the selection below sets a normalized scroll
    // position, which is relative to the content's size.
    if (auto* rect = scroll->Content()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    if (!m_items.empty()) {
        ShopElement* chosen = m_items.front();
        const auto* firstConfig = chosen->GetConfig();
        if (m_user && firstConfig) {
            // The first entry's reward is created only for its runtime type, which is the key for
            // looking up the equipped item. The first entry thus decides the item type for the
            // whole tab.
            if (const auto fresh = firstConfig->GetRewardItem()) {
                const auto& item = *fresh;
                if (const auto equipped = m_user->GetEquippedItem(typeid(item)); equipped && equipped->Id())
                    for (ShopElement* cell : m_items)
                        if (cell->GetConfig() && cell->GetConfig()->Id() == *equipped->Id()) {
                            // The equipped item's cell replaces the default; if no id matches, the
                            // first cell stays chosen.
                            chosen = cell;
                            break;
                        }
            }
        }
        // Forced, so that listeners of OnSelectItemEvent hear of the initial choice too.
        SelectItem(chosen, true);
    }
    UpdatePageMap();
}

int ShopTabsController::IndexOf(const ShopElement* element) const {
    const auto found = std::find(m_items.begin(), m_items.end(), element);
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

void ShopTabsController::SelectItem(ShopElement* element, bool force) {
    if (ShopElement* previous = m_selectedElement.Get()) previous->SelectItem(false);
    m_selectedElement = engine::Handle<ShopElement>(element);
    if (!element) return;
    const int index = IndexOf(element);
    // An element outside m_items has index -1 and leaves the current page unchanged.
    if (index >= 0) m_currectScroll = Random::PageOfCell(index, PageSize());
    if (m_pagesCount > 1) SetScrollHorizontalNormalizedPosition(Random::PagePosition(m_currectScroll, m_pagesCount));
    element->SelectItem(true);
    UpdatePageMap();
    if (force) OnSelectItemEvent.Invoke(element);
}

void ShopTabsController::UpdateItems() {
    // Redraws the cells in place; the selection and the page do not change.
    for (ShopElement* cell : m_items) cell->UpdateItem();
}

void ShopTabsController::UpdatePageMap() {
    // Dot i stands for page i because SetItems adds the dots in page order.
    for (std::size_t i = 0; i < m_pageMapElements.size(); ++i)
        m_pageMapElements[i]->SetActive(static_cast<int>(i) == m_currectScroll);
}

float ShopTabsController::ScrollHorizontalNormalizedPosition() const {
    const engine::ScrollRect* scroll = m_scroll.Get();
    return scroll ? scroll->HorizontalNormalizedPosition() : 0.0f;
}

void ShopTabsController::SetScrollHorizontalNormalizedPosition(float value) {
    if (engine::ScrollRect* scroll = m_scroll.Get()) scroll->SetHorizontalNormalizedPosition(value);
}

void ShopTabsController::Glide(float to, float seconds) {
    StopGlide();
    m_isTranslate = true;
    // Read after StopGlide, which may have just moved the scroll. The glide then runs in a
    // straight line from here: from 0 to 0.5, a progress of 0.4 gives 0.2.
    const float from = ScrollHorizontalNormalizedPosition();
    m_translateRoutine = StartRoutine(DevTools::Common::RoutineUtility::LerpRoutine(
        Rt(),
        [this, from, to](float progress) {
            const float t = std::min(progress, 1.0f);
            SetScrollHorizontalNormalizedPosition(from + (to - from) * t);
            // Reaching the end frees LateUpdate to read swipes again.
            if (progress >= 1.0f) m_isTranslate = false;
        },
        seconds));
}

// Ends a running glide at its destination rather than halfway, since callers set m_currectScroll
// to the new page before they start one. The page count must still be that of the pages on screen.
void ShopTabsController::StopGlide() {
    if (m_translateRoutine) {
        StopRoutine(&m_translateRoutine);
        SetScrollHorizontalNormalizedPosition(Random::PagePosition(m_currectScroll, m_pagesCount));
    }
    m_isTranslate = false;
}

void ShopTabsController::LateUpdate() {
    // With fewer than two pages there is nowhere to swipe, and during a random draw the highlight
    // controls the page.
    if (!m_pointer || m_pagesCount < 2 || IsRandomRunning()) return;
    const auto& pointer = m_pointer->Pointer();
    if (pointer.GetPointerDown()) m_isTap = true;
    if (m_isTap && pointer.GetPointerUp()) {
        m_isTap = false;
        const float target = Random::PagePosition(m_currectScroll, m_pagesCount);
        // A release during a glide is left alone, as that glide already ends on a page. Otherwise
        // a drag too short to change the page is taken back.
        if (!m_isTranslate && std::abs(ScrollHorizontalNormalizedPosition() - target) > kSnapTolerance)
            Glide(target, kBackGlideSeconds);
        return;
    }
    // One glide at a time. m_isTap stays set while the finger is down, so a drag that is still
    // held can turn another page once the glide ends.
    if (!m_isTap || m_isTranslate) return;
    const int page = Random::SwipePage(ScrollHorizontalNormalizedPosition(), m_currectScroll, m_pagesCount);
    if (page == m_currectScroll) return;
    // Changed before the glide starts, so a glide that is cut short still lands on the new page.
    m_currectScroll = page;
    UpdatePageMap();
    Glide(Random::PagePosition(page, m_pagesCount), kPageGlideSeconds);
}

void ShopTabsController::StartRandom(const AlbumItemConfig& entry, std::function<void(ShopElement*)> endAction) {
    const auto* granted = entry.ShopItemConfig();
    ShopElement* target = nullptr;
    for (ShopElement* cell : m_items)
        if (granted && cell->GetConfig() && cell->GetConfig()->Id() == granted->Id()) target = cell;
    // The callback runs with null here, so the caller still learns that the draw has ended.
    if (!target) {
        engine::log::Error("ShopTabsController -> StartRandom: no cell holds the granted entry.");
        if (endAction) endAction(nullptr);
        return;
    }
    const int size = PageSize();
    const int page = Random::PageOfCell(IndexOf(target), size);
    std::vector<ShopElement*> candidates;
    for (ShopElement* cell : m_items) {
        const auto* config = cell->GetConfig();
        // Candidates come from the target's own page only, which keeps the highlight from jumping
        // between pages. Free items and those the player already has are left out below.
        if (cell == target || !config || Random::PageOfCell(IndexOf(cell), size) != page) continue;
        if (config->PriceType == Configs::ShopPriceType::Free) continue;
        if (m_user && m_user->GetItem(config->Id())) continue;
        candidates.push_back(cell);
    }
    // Goes in last because RandomRoutine takes the last candidate as the target.
    candidates.push_back(target);
    // An earlier draw is cut off here, and its endAction is not called.
    if (m_randomRoutine) StopRoutine(&m_randomRoutine);
    const float interval = m_config ? m_config->RandomSpeed() : 0.25f;
    const int loops = m_config ? m_config->RandomLoop() : 5;
    m_currectScroll = page;
    UpdatePageMap();
    Glide(Random::PagePosition(page, m_pagesCount), interval);
    m_randomRoutine = StartRoutine(RandomRoutine(target, std::move(candidates), interval, loops, std::move(endAction)));
}

engine::Routine ShopTabsController::RandomRoutine(ShopElement* target, std::vector<ShopElement*> candidates,
                                                  float interval, int loops,
                                                  std::function<void(ShopElement*)> endAction) {
    // A handle rather than the raw pointer, because the cell can be destroyed while the routine
    // waits.
    const engine::Handle<ShopElement> kept(target);
    const int targetIndex = static_cast<int>(candidates.size()) - 1;
    const auto hops = Random::HighlightHops(Random::SourceOr(m_random, Rt()), static_cast<int>(candidates.size()),
                                            targetIndex, loops);
    // A plan of at most one hop skips the waiting and highlights the target at once.
    if (hops.size() > 1) {
        for (const int hop : hops) {
            // Not forced: the hops move the highlight without raising OnSelectItemEvent, and the
            // result is reported through endAction.
            SelectItem(candidates[static_cast<std::size_t>(hop)], false);
            co_await engine::WaitSeconds(interval);
            // The candidates share the target's page and are destroyed with it, so this one handle
            // vouches for all the raw pointers used by the next hop.
            if (!kept) co_return;  // the page went while the highlight ran
        }
    } else {
        SelectItem(target, false);
    }
    // Cleared before the callback, which may call StartRandom again; a handle still set would make
    // that call stop the routine it is running in.
    m_randomRoutine = {};
    if (endAction) endAction(kept.Get());
}

void ShopTabsController::ClearPages() {
    // Listeners are removed before the pages are destroyed, and a cell that is already gone is
    // skipped.
    for (auto& [cell, token] : m_cellTokens)
        if (ShopElement* c = cell.Get()) c->EventSelected.RemoveListener(token);
    m_cellTokens.clear();
    // Dropped so that the next SelectItem does not try to deselect a cell of the old pages.
    m_selectedElement.Reset();
    for (ShopGridElement* page : m_pages) {
        page->ClearItems();
        engine::Destroy(&page->Object());
    }
    for (ShopPageMapElement* dot : m_pageMapElements) engine::Destroy(&dot->Object());
    m_pages.clear();
    m_pageMapElements.clear();
    m_items.clear();
    m_pagesCount = 0;
}

void ShopTabsController::DeInitialize() {
    // First for the same reason as in SelectTab: the jump to the current page needs the page count
    // that ClearPages sets to zero.
    StopGlide();
    // Stopped before ClearPages, since the routine holds raw pointers to the cells destroyed
    // there.
    if (m_randomRoutine) StopRoutine(&m_randomRoutine);
    for (auto& [tab, token] : m_tabTokens)
        if (ShopTabElement* t = tab.Get()) t->OnSelectTabEvent.RemoveListener(token);
    m_tabTokens.clear();
    for (const auto& tab : m_tabs)
        if (ShopTabElement* t = tab.Get()) t->DeInitialize();
    ClearPages();
    m_currentTab.Reset();
    // Last, and it marks the teardown as done for OnDestroy.
    m_args.reset();
}

}  // namespace Korvo::Modules::Shop::Ui
