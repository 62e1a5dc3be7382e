#pragma once
// The countdown beside the menu's event button: "hh:mm:ss" of the time left (hours not limited to 24), or a
// red-point marker while no countdown runs. IsTimeOver turns true when the countdown runs out (or at an Init
// with no time left). The reference moment is taken at every Init that starts a countdown, so a countdown that
// outlives one menu show still counts from its latest start.
#include <string>

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "framework/storage/DateTime.h"
#include "framework/storage/TimeSpan.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Korvo::Modules::GameEvent::UI::Widgets {

class TimerController final : public engine::Component {
public:
    TimerController();

    /// A positive `savedWaitingTime` starts (or goes on with) the countdown from now; zero or less: over at once,
    /// the remaining time 0 and the marker shown.
    void Init(framework::TimeSpan savedWaitingTime, framework::TimeSpan defaultTime);
    /// One step of the countdown at `now` (each frame with the clock's now while the countdown runs).
    void Refresh(framework::DateTime now);
    /// The countdown text shown again with `active` (when the text may show); the marker when not active.
    void UpdateWidget(bool active);

    /// "{0:00}:{1:00}:{2:00}": the whole hours (not limited to 24), minutes and seconds of `remaining`; a
    /// negative span reads 00:00:00.
    static std::string FormatRemaining(framework::TimeSpan remaining);

    framework::TimeSpan CurrentWaitingTime() const { return m_currentWaitingTime; }
    engine::Text* TextTimer() const { return m_textTimer.Get(); }
    bool IsShowTimer() const { return m_isShowTimer; }
    void SetIsShowTimer(bool value) { m_isShowTimer = value; }
    engine::BoolReactiveProperty& IsTimeOver() { return m_isTimeOver; }
    bool IsTimerActive() const { return m_isTimerActive; }

    static void Describe(engine::TypeBuilder<TimerController>& t);

protected:
    void Update() override;

private:
    engine::Handle<engine::Image> m_imageRedPoint;
    engine::Handle<engine::Text> m_textTimer;
    bool m_isTimerActive = false;
    bool m_isShowTimer = true;
    framework::DateTime m_currentTime = framework::DateTime::Now();
    framework::TimeSpan m_currentWaitingTime;
    framework::TimeSpan m_savedWaitingTime;
    engine::BoolReactiveProperty m_isTimeOver{false};
};

}  // namespace Korvo::Modules::GameEvent::UI::Widgets
