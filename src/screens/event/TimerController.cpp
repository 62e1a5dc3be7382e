/*
 * Runs a countdown against the wall clock and shows its state through a text, a marker and a
 * reactive flag. Init stores the span and the start moment, then Update passes the clock's time to
 * Refresh each frame while m_isTimerActive holds. Refresh works out the time left from the start
 * moment instead of adding up frame times, so skipped frames cause no drift. UpdateWidget switches
 * the display and the active flag together.
 */
#include "screens/event/TimerController.h"

#include <cstdio>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Korvo::Modules::GameEvent::UI::Widgets {

TimerController::TimerController() { SetTicks(engine::kTickUpdate); }

void TimerController::Describe(engine::TypeBuilder<TimerController>& t) {
    t.Name("Korvo.Modules.GameEvent.UI.Widgets.TimerController").Base<engine::Component>();
    t.Field("m_imageRedPoint", &TimerController::m_imageRedPoint);
    t.Field("m_textTimer", &TimerController::m_textTimer);
    t.Field("m_isShowTimer", &TimerController::m_isShowTimer);
}

std::string TimerController::FormatRemaining(framework::TimeSpan remaining) {
    const long long total = remaining.Ticks() > 0 ? remaining.Ticks() / framework::TimeSpan::kTicksPerSecond : 0;
    char text[32];
    // 90061 seconds give 90061 / 3600 = 25, 1501 % 60 = 1 and 90061 % 60 = 1, so "25:01:01".
    // Fractions of a second were cut above, so the last running second reads 00:00:00.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
    return text;
}

void TimerController::Init(framework::TimeSpan savedWaitingTime, framework::TimeSpan defaultTime) {
    m_savedWaitingTime = savedWaitingTime;
    if (savedWaitingTime.Ticks() > 0) {
        // The countdown counts from this start, however long the component has lived.
        m_currentTime = framework::DateTime::Now();
        UpdateWidget(true);
        m_isTimeOver.SetValue(false);
        return;
    }
    m_isTimeOver.SetValue(true);
    // Stored but not counted down: UpdateWidget(false) below keeps Update from calling Refresh.
    m_savedWaitingTime = defaultTime;
    m_currentWaitingTime = framework::TimeSpan();
    m_currentTime = framework::DateTime::Now();
    UpdateWidget(false);
}

void TimerController::Update() {
    if (m_isTimerActive) Refresh(framework::DateTime::Now());
}

void TimerController::Refresh(framework::DateTime now) {
    const framework::TimeSpan remaining = m_savedWaitingTime - (now - m_currentTime);
    m_currentWaitingTime = remaining;
    if (remaining.Ticks() > 0) {
        if (engine::Text* text = m_textTimer.Get()) text->SetText(FormatRemaining(remaining));
        return;
    }
    if (m_isTimeOver.Value()) return;
    // The display stops before the flag changes, so a listener that calls Init on the change keeps
    // its new countdown.
    UpdateWidget(false);
    m_isTimeOver.SetValue(true);
}

void TimerController::UpdateWidget(bool active) {
    if (engine::Text* text = m_textTimer.Get()) {
        text->Object().SetActive(false);
        if (m_isShowTimer) text->Object().SetActive(active);
    }
    m_isTimerActive = active;
    if (engine::Image* marker = m_imageRedPoint.Get()) marker->Object().SetActive(!active);
}

}  // namespace Korvo::Modules::GameEvent::UI::Widgets
