/*
 * Runs a countdown as a routine that redraws the text and the fill once per frame, then calls the
 * record's finish callback. ShowWidget starts it and HideWidget stops it; both go through
 * m_routine, the handle to stop, and m_counting, the flag that says a countdown is under way.
 */
#include "gamecore/results/widgets/TimerWidget.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/HandleField.h"
#include "engine/time/Routine.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Korvo::ResultScreen::UI::Widgets {

void TimerWidgetData::Describe(engine::TypeBuilder<TimerWidgetData>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.TimerWidgetData").Base<Korvo::Core::UI::UIPanelData>();
    t.Field("Seconds", &TimerWidgetData::Seconds);
}

void TimerWidget::Describe(engine::TypeBuilder<TimerWidget>& t) {
    t.Name("Korvo.ResultScreen.UI.Widgets.TimerWidget").Base<UiAnimatedWidget<>>();
    t.Field("m_timeText", &TimerWidget::m_timeText);
    t.Field("m_progressImage", &TimerWidget::m_progressImage);
}

void TimerWidget::ShowWidget(Korvo::Core::UI::UIPanelDataPtr data, bool immediate) {
    UiAnimatedWidget::ShowWidget(std::move(data), immediate);
    StopRoutine(&m_routine);
    const float seconds = Data() ? Data()->Seconds : 0.0f;
    // Set before the start, because Countdown may run to its end inside StartRoutine and clear the
    // flag itself.
    m_counting = true;
    // A countdown of 0 or less ends inside this call.
    engine::RoutineHandle started = StartRoutine(Countdown(seconds));
    // A flag already cleared by Countdown keeps a finished handle out of m_routine.
    if (m_counting) m_routine = started;
}

void TimerWidget::HideWidget(bool immediate) {
    // A countdown stopped here does not reach its finish callback.
    StopRoutine(&m_routine);
    m_counting = false;
    UiAnimatedWidget::HideWidget(immediate);
}

void TimerWidget::Show(float left, float seconds) {
    // Rounded up, so 2.1 seconds left reads "3" and "0" appears when the time has run out.
    if (engine::Text* text = m_timeText.Get()) text->SetText(engine::Format("{0:0}", std::ceil(left)));
    if (engine::Image* image = m_progressImage.Get()) image->SetFillAmount(seconds > 0.0f ? left / seconds : 0.0f);
}

engine::Routine TimerWidget::Countdown(float seconds) {
    float left = seconds;
    while (left > 0.0f) {
        Show(left, seconds);
        co_await engine::NextFrame{};
        left -= Rt().Time().DeltaTime();
    }
    // The last frame usually overshoots to a negative rest, so the end is drawn with an exact 0.
    Show(0.0f, seconds);
    // Both fields are reset before the callback, so a ShowWidget made from it finds no old routine
    // to stop and its new countdown is not wiped afterwards.
    m_routine = {};
    m_counting = false;
    // The data may be replaced by the callback (a new show): keep the record alive through the call.
    if (std::shared_ptr<TimerWidgetData> data = Data(); data && data->EventTimerFinished) data->EventTimerFinished(*this);
}

}  // namespace Korvo::ResultScreen::UI::Widgets
