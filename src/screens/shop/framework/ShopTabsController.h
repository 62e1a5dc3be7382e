#pragma once
// The tabs and pages of the paged shop screen: the tab buttons, a horizontal scroll view of pages of a fixed
// number of cells, a dot per page, swiping page by page, the preselected cell of the item in use, and the
// highlight that hops across a page after an album grant.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/ListenerList.h"

namespace engine {
class Container;
class LayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine
namespace Korvo::Core::Platform {
class PrimaryPointer;
}
namespace Modules::Core::Modules::Scripts::Model::User {
class User;
}
namespace Korvo::Modules::Shop {
class ShopModuleShowArgs;
}
namespace Korvo::Modules::Shop::Configs {
class ShopConfig;
}
namespace Korvo::Modules::Shop::Configs::Items {
class AlbumItemConfig;
}
namespace Korvo::Modules::Shop::Random {
class IRandomSource;
}

namespace Korvo::Modules::Shop::Ui {

class ShopElement;
class ShopGridElement;
class ShopPageMapElement;
class ShopTabElement;

class ShopTabsController final : public engine::Component {
public:
    using ShowArgs = ShopModuleShowArgs;
    using AlbumItemConfig = Configs::Items::AlbumItemConfig;

    ShopTabsController();
    ~ShopTabsController() override;

    void Initialize(std::shared_ptr<ShowArgs> args);
    /// Tab button i gets tab config i (none hides it), then the start tab; a lone tab hides its button.
    void ShowTabs();
    /// The previous tab's pages and dots go, the scroll to 0, OnSelectTabEvent, then the new tab's pages with
    /// the cell of the equipped item (else the first cell) selected.
    void SelectTab(int index);
    /// Highlights `element` and scrolls to its page; `force` also raises OnSelectItemEvent.
    void SelectItem(ShopElement* element, bool force);
    void UpdateItems();
    /// Glides to the page of `entry`'s cell and hops the highlight across that page, `RandomLoop` + 1 hops of
    /// `RandomSpeed` seconds, landing on the entry's cell; `endAction` gets that cell.
    void StartRandom(const AlbumItemConfig& entry, std::function<void(ShopElement*)> endAction);
    void DeInitialize();

    float ScrollHorizontalNormalizedPosition() const;
    void SetScrollHorizontalNormalizedPosition(float value);

    const std::vector<ShopElement*>& Items() const { return m_items; }
    int PagesCount() const { return m_pagesCount; }
    int CurrentPage() const { return m_currectScroll; }
    const std::vector<ShopPageMapElement*>& PageMapElements() const { return m_pageMapElements; }
    const std::vector<ShopGridElement*>& Pages() const { return m_pages; }
    ShopTabElement* CurrentTab() const { return m_currentTab.Get(); }
    ShopElement* SelectedElement() const { return m_selectedElement.Get(); }
    bool IsRandomRunning() const { return static_cast<bool>(m_randomRoutine); }
    const std::shared_ptr<ShowArgs>& Args() const { return m_args; }

    engine::ListenerList<ShopElement*> OnSelectItemEvent;
    engine::ListenerList<ShopTabElement*> OnSelectTabEvent;

    static void Describe(engine::TypeBuilder<ShopTabsController>& t);

protected:
    void OnDestroy() override;
    /// The swipe, after the frame's updates.
    void LateUpdate() override;

private:
    void SetItems();
    void ClearPages();
    void UpdatePageMap();
    int PageSize() const;
    int IndexOf(const ShopElement* element) const;
    void Glide(float to, float seconds);
    void StopGlide();
    engine::Routine RandomRoutine(ShopElement* target, std::vector<ShopElement*> candidates, float interval,
                                  int loops, std::function<void(ShopElement*)> endAction);

    std::vector<engine::Handle<ShopTabElement>> m_tabs;
    engine::Handle<engine::ScrollRect> m_scroll;
    engine::Handle<engine::LayoutGroup> m_pagesLayoutGroup;
    engine::Handle<engine::RectTransform> m_pageMapRoot;
    engine::Handle<ShopGridElement> m_pageItem;          ///< the page prototype (inactive in the template)
    engine::Handle<ShopPageMapElement> m_pageMapItem;    ///< the dot prototype (inactive in the template)

    ::Modules::Core::Modules::Scripts::Model::User::User* m_user = nullptr;  // injected
    Configs::ShopConfig* m_config = nullptr;                                  // injected
    engine::Container* m_container = nullptr;                                 // injected
    Random::IRandomSource* m_random = nullptr;                                // injected when bound
    Korvo::Core::Platform::PrimaryPointer* m_pointer = nullptr;               // injected when bound

    std::shared_ptr<ShowArgs> m_args;
    engine::Handle<ShopElement> m_selectedElement;
    std::vector<ShopElement*> m_items;  // the cells of all pages in order; valid while the pages live
    std::vector<ShopGridElement*> m_pages;
    std::vector<ShopPageMapElement*> m_pageMapElements;
    engine::Handle<ShopTabElement> m_currentTab;
    int m_pagesCount = 0;
    int m_currectScroll = 0;
    bool m_isTap = false;
    bool m_isTranslate = false;
    engine::RoutineHandle m_translateRoutine;
    engine::RoutineHandle m_randomRoutine;
    std::vector<std::pair<engine::Handle<ShopTabElement>, engine::ListenerToken>> m_tabTokens;
    std::vector<std::pair<engine::Handle<ShopElement>, engine::ListenerToken>> m_cellTokens;
};

}  // namespace Korvo::Modules::Shop::Ui
