#pragma once
// The result screen of a won event level without a reward: queues of result widgets (title, level number,
// the coin widget...) side by side, each run as a chain in which a widget shows once the one before it has
// hidden, every widget fed from the event level's result arguments. The panel never closes itself: its coin
// widget hides it once the coins are paid, and the event goes back to its map.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "event/levels/GameEventSessionArgs.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"
#include "framework/utils/SubscribersContainer.h"

namespace engine {
class SceneObject;
}
namespace Publisher {
class StaticInstances;
class TJ;
}  // namespace Publisher

namespace Korvo::Modules::GameEvent::UI::Panels {

class GameEventResultPanel final : public Korvo::Core::UI::UiPanel<Main::GameEventSessionArgs> {
public:
    using Widget = Korvo::Core::Ui::Widgets::UiAnimatedWidget<>;

    /// Widgets in display order.
    struct ResultWidgetQueue {
        std::vector<engine::Handle<Widget>> m_resultWidgetItems;
        const std::vector<engine::Handle<Widget>>& ResultWidgetItems() const { return m_resultWidgetItems; }

        static void Describe(engine::TypeBuilder<ResultWidgetQueue>& t);
    };

    /// The base show, the publisher's event report ("complete" 1), the rays on, every active widget hidden at
    /// once, then every queue started. Shown without the level's arguments it closes at once.
    void ShowPanel(bool showInstance = false) override;
    /// The chains freed, every active widget hidden at once, the rays off, the base hide, the native-ad frame on.
    void HidePanel(bool hideInstance = false) override;

    /// Asks for the panel's hide on a later frame (a widget may close it while the panel is still coming in, when
    /// an immediate hide would find it not yet registered).
    void CloseSoon();

    const std::vector<ResultWidgetQueue>& ResultWidgetQueues() const { return m_resultWidgetQueues; }

    static void Describe(engine::TypeBuilder<GameEventResultPanel>& t);

    /// The queue subscriptions, keyed by the widget waited on.
    Korvo::Core::Utils::SubscribersContainer Subscribers;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void SetYuans(bool on) const;
    Korvo::Core::UI::UIPanelDataPtr WidgetData(const Widget& widget) const;
    void ShowQueuedWidget(Widget& widget);

    engine::Handle<engine::SceneObject> m_raysRectTransform;  ///< optional decoration
    std::vector<ResultWidgetQueue> m_resultWidgetQueues;

    engine::Handle<Publisher::StaticInstances> m_instances;  // injected when bound: the native-ad frame
    Publisher::TJ* m_tj = nullptr;                           // injected when bound
};

}  // namespace Korvo::Modules::GameEvent::UI::Panels
