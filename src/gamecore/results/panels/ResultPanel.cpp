/*
 * Runs a level's closing screen as chains of animated widgets in which the hide of one brings up
 * the next. ResultPanel hands each queue to StartResultWidgetQueue with two callbacks: one looks
 * up a widget's record in the session arguments, the other activates and shows the widget. The
 * queues file their subscriptions in the one Subscribers container, so freeing it cuts all the
 * chains together. ShowPanel and HidePanel both free it before they hide widgets, because a hide
 * under a live chain would count as a finished turn.
 */
#include "gamecore/results/panels/ResultPanel.h"

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Korvo::ResultScreen::UI::Panels {

void ResultPanelData::Describe(engine::TypeBuilder<ResultPanelData>& t) {
    t.Name("Korvo.ResultScreen.UI.Panels.ResultPanelData").Base<Korvo::Core::UI::UIPanelData>();
}

void ResultPanel::ResultWidgetQueue::Describe(engine::TypeBuilder<ResultWidgetQueue>& t) {
    t.Name("Korvo.ResultScreen.UI.Panels.ResultPanel.ResultWidgetQueue");
    t.Field("m_resultWidgetItems", &ResultWidgetQueue::m_resultWidgetItems);
}

void ResultPanel::Describe(engine::TypeBuilder<ResultPanel>& t) {
    t.Name("Korvo.ResultScreen.UI.Panels.ResultPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_raysRect", &ResultPanel::m_raysRect);
    t.Field("m_resultWidgetQueues", &ResultPanel::m_resultWidgetQueues);
    t.Field("m_ui3dObj", &ResultPanel::m_ui3dObj);
}

void ResultPanel::OnEnable() {
    if (engine::SceneObject* holder = m_ui3dObj.Get()) holder->SetActive(true);
}

void ResultPanel::ShowPanel(bool showInstance) {
    UiPanel::ShowPanel(showInstance);
    if (engine::SceneObject* rays = m_raysRect.Get()) rays->SetActive(true);
    if (!Data() || !Data()->Args)
        engine::log::Error("ERROR: ResultPanel: ShowPanel: Data.Args is NULL! Only widgets without data are shown.");
    // The chains of an earlier show go first: hiding its widgets must not pass their turn on.
    Subscribers.FreeAllSubscribers();
    HideActiveWidgets();
    for (const ResultWidgetQueue& queue : m_resultWidgetQueues) StartQueue(queue);
}

void ResultPanel::HidePanel(bool hideInstance) {
    Subscribers.FreeAllSubscribers();
    HideActiveWidgets();
    if (engine::SceneObject* rays = m_raysRect.Get()) rays->SetActive(false);
    UiPanel::HidePanel(hideInstance);
}

void HideActiveResultWidgets(const std::vector<engine::Handle<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>>& items) {
    for (const auto& item : items)
        if (auto* widget = item.Get(); widget && widget->Object().ActiveSelf()) widget->HideWidget(true);
}

void StartResultWidgetQueue(Korvo::Core::Utils::SubscribersContainer& subscribers,
                            const std::vector<engine::Handle<Korvo::Core::Ui::Widgets::UiAnimatedWidget<>>>& items,
                            const std::function<Korvo::Core::UI::UIPanelDataPtr(const Korvo::Core::Ui::Widgets::UiAnimatedWidget<>&)>& dataOf,
                            const std::function<void(Korvo::Core::Ui::Widgets::UiAnimatedWidget<>&)>& show) {
    using Widget = Korvo::Core::Ui::Widgets::UiAnimatedWidget<>;
    // Left-out items are dropped before any linking, so the chain closes over the gap: with A, B
    // and C queued and no record for B, C waits directly on A.
    std::vector<engine::Handle<Widget>> widgets;
    for (const engine::Handle<Widget>& item : items) {
        const Widget* widget = item.Get();
        if (!widget) continue;
        if (widget->RequiredPanelDataType() && !dataOf(*widget)) continue;
        widgets.push_back(item);
    }
    // The subscriptions keep this raw pointer, so the container must outlive them; ResultPanel
    // passes its own member.
    Korvo::Core::Utils::SubscribersContainer* chain = &subscribers;
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        Widget& widget = *widgets[i].Get();
        if (i > 0) {
            Widget* previous = widgets[i - 1].Get();
            const Korvo::Core::Utils::SubscriberKey key(static_cast<const void*>(previous));
            // The flag is delivered at once (false); only a hide after a show passes the turn on.
            auto shown = std::make_shared<bool>(false);
            // Held as a handle because the turn may come much later: if the widget is gone by
            // then, Get gives null and the chain ends there.
            engine::Handle<Widget> next = widgets[i];
            subscribers.Subscribe(previous->IsShowed(), [chain, shown, key, next, show](bool isShowed) {
                if (isShowed) {
                    *shown = true;
                    return;
                }
                if (!*shown) return;
                // Each link works once per run. It is dropped before the next widget shows, so
                // showing and hiding the previous widget again does not restart its successor.
                chain->FreeSubscribers(key);
                if (Widget* w = next.Get()) show(*w);
            }, key);
        }
        // The first widget is switched off here too; the show callback has to activate the object,
        // as ShowQueuedWidget does.
        widget.Object().SetActive(false);
    }
    if (!widgets.empty())
        if (Widget* first = widgets.front().Get()) show(*first);
}

void ResultPanel::HideActiveWidgets() {
    for (const ResultWidgetQueue& queue : m_resultWidgetQueues) HideActiveResultWidgets(queue.m_resultWidgetItems);
}

// Null has two meanings here, no record needed or none found, which is why StartResultWidgetQueue
// tests RequiredPanelDataType before it drops a widget.
Korvo::Core::UI::UIPanelDataPtr ResultPanel::WidgetData(const Widget& widget) const {
    const engine::TypeInfo* type = widget.RequiredPanelDataType();
    if (!type || !Data() || !Data()->Args) return nullptr;
    return Data()->Args->GetWidgetArgs(*type);
}

void ResultPanel::StartQueue(const ResultWidgetQueue& queue) {
    StartResultWidgetQueue(
        Subscribers, queue.m_resultWidgetItems, [this](const Widget& w) { return WidgetData(w); },
        [this](Widget& w) { ShowQueuedWidget(w); });
}

void ResultPanel::ShowQueuedWidget(Widget& widget) {
    widget.Object().SetActive(true);
    widget.ShowWidget(WidgetData(widget), false);
    engine::Handle<Widget> shown(&widget);
    // Scheduled for each queued widget; the object's name is compared only when the delay ends, so
    // the others pass through unchanged.
    Invoke(kPendulumScaleResetDelay, [shown] {
        Widget* w = shown.Get();
        if (w && w->Object().Name() == kPendulumObjectName) w->GetTransform().SetLocalScale(engine::Vec3(0.0f));
    }, true);
}

}  // namespace Korvo::ResultScreen::UI::Panels
