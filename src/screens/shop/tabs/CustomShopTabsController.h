#pragma once
// The tabs of the game's shop screen: one vertical scroll view per tab, side by side in a horizontal row that
// slides to the selected tab. The controller shows the tab buttons, selects a tab by button, arrow or horizontal
// swipe, builds the tab's page (a grid of cells), preselects the cell of the item in use, scrolls the page to a
// cell and reports selections to the screen.
#include <memory>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Handle.h"
#include "engine/input/FingerGestures.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/ui/ListenerList.h"

namespace engine {
class Button;
class CanvasGroup;
class Container;
class LayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Korvo::Modules::Shop {
class ShopModuleShowArgs;
}
namespace UI::Widgets {
class SwipeCatcher;
}
namespace Korvo::Modules::Shop::Configs {
class ShopConfig;
}

namespace Korvo::Modules::Shop::Ui {

class ShopGridUIElement;
class ShopTabElement;
class ShopUIElement;

class CustomShopTabsController final : public engine::Component {
public:
    /// One entry per shop tab, in ShopConfig's tab order.
    struct TabItem {
        engine::Handle<Ui::ShopTabElement> ShopTabElement;           ///< the tab's button
        engine::AssetRef<engine::TemplateAsset> ShopGridUIElement;  ///< the page template (a ShopGridUIElement root)
        bool hasCoinsRandomButton = true;  ///< the screen may offer the next item for coins on this tab
        bool hasAdCoinsButton = true;      ///< the screen may offer coins for a video on this tab
        bool hasAdRandomButton = true;     ///< the screen may offer the next item for a video on this tab

        static void Describe(engine::TypeBuilder<TabItem>& t);
    };
    using ShowArgs = ShopModuleShowArgs;

    CustomShopTabsController();
    ~CustomShopTabsController() override;

    /// Stores the args, sets the tabs up (buttons, scroll widths, arrows, the start tab without animation) and
    /// listens to the swipe catcher.
    void Initialize(std::shared_ptr<ShowArgs> args);
    /// Undoes Initialize: tab buttons, arrows, the current page and its cells, the args, the swipe catcher.
    void DeInitialize();
    /// UpdateItem on every cell of the page.
    void UpdateItems();
    /// Highlights `cell` (the previous highlight off) and scrolls to it; `force` reports it (not as a tap).
    void SelectItem(ShopUIElement* cell, bool force);
    /// Scrolls the current page so `target` (a cell's rect) shows.
    void AutoscrollVerticalToTransform(engine::RectTransform& target);
    float ScrollVerticalNormalizedPosition() const;
    void SetScrollVerticalNormalizedPosition(float value);

    /// The selected tab's index (the scroll view in use).
    int CurrentTabIndex() const { return m_currentScrollIndex; }
    const std::vector<ShopUIElement*>& Items() const { return m_items; }
    ShopGridUIElement* CurrentPageGridUIElement() const { return m_page.Get(); }
    engine::ReadOnlyReactiveProperty<bool> SwipeSlide() const { return m_swipeSlide.AsReadOnly(); }
    const std::shared_ptr<ShowArgs>& Args() const { return m_args; }
    const std::vector<TabItem>& Tabs() const { return m_tabs; }
    /// True while a tab slide runs (taps are blocked).
    bool IsSliding() const { return m_sliding; }

    /// A swipe of the catcher's finger: mostly sideways ones change tab (right to left goes to the right).
    void OnFingerSwipe(const engine::Finger& finger);
    /// The arrows' clicks.
    void OnSwitchLeft();
    void OnSwitchRight();

    engine::ListenerList<ShopUIElement*, bool> EventSelectItem;   ///< (cell, isUserClick)
    engine::ListenerList<const TabItem&> EventSelectTab;
    engine::ListenerList<const std::vector<ShopUIElement*>&> EventItemInited;
    engine::ListenerList<const std::vector<ShopUIElement*>&> EventItemDeinited;
    engine::ListenerList<const std::vector<ShopUIElement*>&> EventPageTranslated;  ///< never raised

    static void Describe(engine::TypeBuilder<CustomShopTabsController>& t);

protected:
    void OnDestroy() override;

private:
    bool IsActiveTab(int index) const;
    void SelectTab(int index, bool animated);
    void UpdateArrows(int index);
    void ClearItems();
    void ClearPage(engine::Handle<ShopGridUIElement>& page);
    void SetItems(int index);
    void SetScrollsWidth();
    void OnItemSelect(ShopUIElement* cell);
    void OnTabClicked(Ui::ShopTabElement* tab);
    void SetTapsBlocked(bool blocked);
    engine::ScrollRect* CurrentScroll() const;
    /// The local x of the first scroll view in the row.
    float FirstScrollX() const;

    std::vector<TabItem> m_tabs;
    engine::Handle<engine::Button> m_switchToLeftButton;
    engine::Handle<engine::Button> m_switchToRightButton;
    engine::Handle<engine::RectTransform> m_pageContentRectTransform;
    engine::Handle<engine::LayoutGroup> m_scrollsLayoutGroup;
    std::vector<engine::Handle<engine::ScrollRect>> m_scrolls;
    float m_tabSwitchingAnimationDuration = 0.5f;  ///< seconds of the slide to another tab
    engine::Handle<UI::Widgets::SwipeCatcher> m_swipeCatcher;

    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;  // injected
    Configs::ShopConfig* m_config = nullptr;                                  // injected
    engine::Container* m_container = nullptr;                                 // injected

    std::shared_ptr<ShowArgs> m_args;
    engine::Handle<ShopUIElement> m_selectedElement;
    std::vector<ShopUIElement*> m_items;
    engine::Handle<ShopGridUIElement> m_page;
    engine::Handle<ShopGridUIElement> m_prevPage;
    engine::Handle<Ui::ShopTabElement> m_currentTab;
    int m_currentScrollIndex = 0;
    engine::Handle<engine::CanvasGroup> m_graphicRaycaster;  // the tap gate found in the parents on first use
    bool m_raycasterLooked = false;
    engine::BoolReactiveProperty m_swipeSlide{false};
    bool m_sliding = false;
    float m_rowRestX = 0.0f;  // the row's local x at set-up, where the first tab shows

    std::vector<std::pair<engine::Handle<Ui::ShopTabElement>, engine::ListenerToken>> m_tabTokens;
    std::vector<std::pair<engine::Handle<ShopUIElement>, engine::ListenerToken>> m_cellTokens;
    engine::ListenerToken m_leftToken = 0;
    engine::ListenerToken m_rightToken = 0;
    engine::ListenerToken m_swipeToken = 0;
};

}  // namespace Korvo::Modules::Shop::Ui
