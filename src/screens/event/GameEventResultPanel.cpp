/*
 * Runs the result screen as several widget chains started together, with their subscriptions held
 * in Subscribers. Each show first drops old subscriptions and hides leftover widgets, then starts
 * the queues, which call back here for a widget's data and its display. Hiding undoes this in the
 * same order, subscriptions first. A show without data skips the chains and schedules its own
 * hide.
 */
#include "screens/event/GameEventResultPanel.h"

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "gamecore/results/panels/ResultPanel.h"
#include "publisher/analytics/TJ.h"
#include "publisher/overlays/YuansHTPanel.h"
#include "publisher/singletons/StaticInstance.h"

namespace Korvo::Modules::GameEvent::UI::Panels {

void GameEventResultPanel::ResultWidgetQueue::Describe(engine::TypeBuilder<ResultWidgetQueue>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Panels.GameEventResultPanel.ResultWidgetQueue");
    t.Field("m_resultWidgetItems", &ResultWidgetQueue::m_resultWidgetItems);
}

void GameEventResultPanel::Describe(engine::TypeBuilder<GameEventResultPanel>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Panels.GameEventResultPanel").Base<Korvo::Core::UI::UIPanel>();
    t.Field("m_raysRectTransform", &GameEventResultPanel::m_raysRectTransform);
    t.Field("m_resultWidgetQueues", &GameEventResultPanel::m_resultWidgetQueues);
    // Both injections are optional, so their uses check for null and the panel works without
    // either.
    t.InjectOptional(&GameEventResultPanel::m_instances);
    t.InjectOptional(&GameEventResultPanel::m_tj);
}

// Does nothing when the instances or the overlay are absent.
void GameEventResultPanel::SetYuans(bool on) const {
    if (Publisher::StaticInstances* instances = m_instances.Get())
        if (ZORIDE::YuansHTPanel* overlay = ZORIDE::YuansHTPanel::Instance(*instances)) overlay->SetYuans(on);
}

void GameEventResultPanel::OnEnable() { SetYuans(true); }
void GameEventResultPanel::OnDestroy() { SetYuans(false); }

void GameEventResultPanel::ShowPanel(bool showInstance) {
    UiPanel::ShowPanel(showInstance);
    if (m_tj) {
        m_tj->Get().complete = 1;
        m_tj->Self_event();
    }
    if (engine::SceneObject* rays = m_raysRectTransform.Get()) rays->SetActive(true);
    // Must come before the widgets are hidden: a chain moves on when its widget hides, so a live
    // subscription from an earlier show could start the next widget.
    Subscribers.FreeAllSubscribers();
    if (!Data()) {
        // Nothing to pay out and no widget that could close the panel: the event goes on at once.
        engine::log::Warning("GameEventResultPanel -> ShowPanel: the level's arguments are NULL; the panel closes.");
        for (const ResultWidgetQueue& queue : m_resultWidgetQueues)
            Korvo::ResultScreen::UI::Panels::HideActiveResultWidgets(queue.m_resultWidgetItems);
        CloseSoon();
        return;
    }
    // A separate pass, so that hiding the widgets of a later queue can't affect a queue already
    // started.
    for (const ResultWidgetQueue& queue : m_resultWidgetQueues)
        Korvo::ResultScreen::UI::Panels::HideActiveResultWidgets(queue.m_resultWidgetItems);
    for (const ResultWidgetQueue& queue : m_resultWidgetQueues)
        Korvo::ResultScreen::UI::Panels::StartResultWidgetQueue(
            Subscribers, queue.m_resultWidgetItems, [this](const Widget& w) { return WidgetData(w); },
            [this](Widget& w) { ShowQueuedWidget(w); });
}

void GameEventResultPanel::HidePanel(bool hideInstance) {
    // Freed first, so the forced hides below don't advance the chains and show new widgets on a
    // closing panel.
    Subscribers.FreeAllSubscribers();
    for (const ResultWidgetQueue& queue : m_resultWidgetQueues)
        Korvo::ResultScreen::UI::Panels::HideActiveResultWidgets(queue.m_resultWidgetItems);
    if (engine::SceneObject* rays = m_raysRectTransform.Get()) rays->SetActive(false);
    UiPanel::HidePanel(hideInstance);
    SetYuans(true);
}

void GameEventResultPanel::CloseSoon() {
    // A zero delay still goes through the scheduler, so the caller's own show finishes before the
    // hide begins.
    Invoke(0.0f, [this] { InvokeHidePanel(); }, true);
}

// Looks the arguments up by the data type the widget asks for. A widget that names no type gets
// null and is still shown.
Korvo::Core::UI::UIPanelDataPtr GameEventResultPanel::WidgetData(const Widget& widget) const {
    const engine::TypeInfo* type = widget.RequiredPanelDataType();
    if (!type || !Data()) return nullptr;
    return Data()->GetWidgetArgs(*type);
}

void GameEventResultPanel::ShowQueuedWidget(Widget& widget) {
    // The object is activated before its show runs, since a queued widget may have been left
    // inactive.
    widget.Object().SetActive(true);
    widget.ShowWidget(WidgetData(widget), false);
}

}  // namespace Korvo::Modules::GameEvent::UI::Panels
