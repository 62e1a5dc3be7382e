#pragma once
// The countdown of the lose and restart panels: whole seconds left in a text and a fill running from 1 to 0,
// then its finish callback.
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Scheduler.h"
#include "framework/ui/UIPanelData.h"
#include "framework/ui/widgets/UiAnimatedWidget.h"

namespace engine {
class Image;
class Routine;
class Text;
}  // namespace engine

namespace Korvo::ResultScreen::UI::Widgets {

class TimerWidget;

class TimerWidgetData : public Korvo::Core::UI::UIPanelData {
public:
    std::function<void(TimerWidget&)> EventTimerFinished;  ///< may be empty
    float Seconds = 0.0f;                                  ///< length of the countdown, scaled seconds

    static void Describe(engine::TypeBuilder<TimerWidgetData>& t);
};

class TimerWidget final : public Korvo::Core::Ui::Widgets::UiAnimatedWidget<TimerWidgetData> {
public:
    /// The base show, then a new countdown of the data's Seconds (a running one is stopped first). A countdown
    /// of 0 or less shows "0" and finishes at once.
    void ShowWidget(Korvo::Core::UI::UIPanelDataPtr data = nullptr, bool immediate = false) override;
    /// Stops the countdown, then the base hide.
    void HideWidget(bool immediate = false) override;
    /// True while a countdown runs.
    bool IsCounting() const { return m_counting; }

    static void Describe(engine::TypeBuilder<TimerWidget>& t);

private:
    engine::Routine Countdown(float seconds);
    void Show(float left, float seconds);

    engine::Handle<engine::Text> m_timeText;
    engine::Handle<engine::Image> m_progressImage;
    engine::RoutineHandle m_routine;
    bool m_counting = false;
};

}  // namespace Korvo::ResultScreen::UI::Widgets
