#pragma once
// The screen that closes a level: queues of animated widgets laid out in its template (title, level number,
// coins with the multiplier offer, stars, photo, next button...). The queues run side by side; within a queue
// each widget shows when the one before it hides. A widget whose data record the level's SessionArgs lacks is
// left out.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ui/UIPanel.h"
#include "framework/ui/UIPanelData.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"
#include "framework/utils/SubscribersContainer.h"
#include "gamecore/gameplay/SessionArgs.h"

namespace engine {
class SceneObject;
}

namespace Korvo::ResultScreen::UI::Panels {

/// The data of ResultPanel: the finished level's arguments.
class ResultPanelData : public Korvo::Core::UI::UIPanelData {
public:
    explicit ResultPanelData(Korvo::GameCore::Gameplay::SessionArgsPtr args = nullptr) : Args(std::move(args)) {}
    Korvo::GameCore::Gameplay::SessionArgsPtr Args;

    static void Describe(engine::TypeBuilder<ResultPanelData>& t);
};

/// One queue of result widgets run as a chain: the widgets whose data record `dataOf` cannot give (those that
/// need one) are left out; the first of the rest is shown at once by `show`, and each later one by `show` when
/// the one before it hides after having been shown (the hidden flag a new subscription is handed at once does
/// not count). The chain's subscriptions are filed in `subscribers` under the widget waited on.
void StartResultWidgetQueue(Korvo::Core::Utils::SubscribersContainer& subscribers,
                            const std::vector<engine::Handle<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>>& items,
                            const std::function<Korvo::Core::UI::UIPanelDataPtr(const Korvo::Core::Ui::Widgets::UiAnimatedWidget<>&)>& dataOf,
                            const std::function<void(Korvo::Core::Ui::Widgets::UiAnimatedWidget<>&)>& show);

/// Hides at once every widget of `items` whose object is active.
void HideActiveResultWidgets(const std::vector<engine::Handle<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>>& items);

class ResultPanel : public Korvo::Core::UI::UiPanel<ResultPanelData> {
public:
    using Widget = Korvo::Core::Ui::Widgets::UiAnimatedWidget<>;

    /// The scene object of the coin-multiplier pendulum: its scale is set to zero 0.2 s (real time) after it
    /// is shown, and its own show animation brings it back.
    static constexpr const char* kPendulumObjectName = "CurrencyPendulumWidget";
    static constexpr float kPendulumScaleResetDelay = 0.2f;

    /// Widgets in display order.
    struct ResultWidgetQueue {
        std::vector<engine::Handle<Widget>> m_resultWidgetItems;
        const std::vector<engine::Handle<Widget>>& ResultWidgetItems() const { return m_resultWidgetItems; }

        static void Describe(engine::TypeBuilder<ResultWidgetQueue>& t);
    };

    /// The base show, the rays on, the chains of an earlier show freed, every active widget hidden at once, then
    /// every queue started.
    void ShowPanel(bool showInstance = false) override;
    /// The queue chains freed, every active widget hidden at once, the rays off, then the base hide.
    void HidePanel(bool hideInstance = false) override;
    /// Switches the 3D holder on.
    void OnEnable() override;

    const std::vector<ResultWidgetQueue>& ResultWidgetQueues() const { return m_resultWidgetQueues; }

    static void Describe(engine::TypeBuilder<ResultPanel>& t);

protected:
    /// The queue-chain subscriptions, keyed by the widget waited on.
    Korvo::Core::Utils::SubscribersContainer Subscribers;

private:
    void HideActiveWidgets();
    void StartQueue(const ResultWidgetQueue& queue);
    void ShowQueuedWidget(Widget& widget);
    /// The record the widget needs (null for a widget without a data type, or when the args lack one).
    Korvo::Core::UI::UIPanelDataPtr WidgetData(const Widget& widget) const;

    engine::Handle<engine::SceneObject> m_raysRect;  ///< optional decoration, on while the panel shows
    std::vector<ResultWidgetQueue> m_resultWidgetQueues;
    engine::Handle<engine::SceneObject> m_ui3dObj;  ///< the holder of 3D models inside the panel
};

}  // namespace Korvo::ResultScreen::UI::Panels
