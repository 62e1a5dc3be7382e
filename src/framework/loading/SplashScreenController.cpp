/*
 * Plays the splash animation and reports whether it is still going. Initialize starts a routine
 * that fires the trigger and then polls the animator's state; IsShow turns false once that routine
 * ends or DeInitialize stops it.
 */
#include "framework/loading/SplashScreenController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"

namespace Korvo::Modules::Core::Loading {

void SplashScreenController::Describe(engine::TypeBuilder<SplashScreenController>& t) {
    t.Name("Korvo.Modules.Core.Loading.SplashScreenController").Base<engine::Component>();
    t.Field("m_screenTime", &SplashScreenController::m_screenTime);
    t.Field("m_animator", &SplashScreenController::m_animator);
}

bool SplashScreenController::IsShow() const {
    return m_showScreensRoutine.id != 0 && Rt().Tasks().IsRunning(m_showScreensRoutine);
}

void SplashScreenController::Initialize() {
    Object().SetActive(true);
    StopRoutine(&m_showScreensRoutine);
    m_showScreensRoutine = StartRoutine(ShowScreens());
}

engine::Routine SplashScreenController::ShowScreens() {
    engine::Animator* animator = m_animator.Get();
    if (!animator) {
        // Without its animation the splash has nothing to play: it ends at once.
        engine::log::Error("SplashScreenController: m_animator is NULL! The splash is skipped");
        m_showScreensRoutine = {};
        co_return;
    }
    // A time of 2.5 s gives speed 0.4, which stretches a one-second animation to 2.5 s; zero or
    // less falls back to speed 1 and avoids dividing by zero.
    animator->SetSpeed(m_screenTime > 0.0f ? 1.0f / m_screenTime : 1.0f);
    animator->SetTrigger(kShowTrigger);
    // The graph needs a frame to act on the trigger; checked at once, it could still be in
    // "default" and end the splash early.
    co_await engine::NextFrame{};
    while (true) {
        // Looked up again each frame, since the animator may go away while the routine is
        // suspended.
        animator = m_animator.Get();
        if (!animator || animator->GetCurrentStateName(0) == kDefaultState) {
            m_showScreensRoutine = {};
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void SplashScreenController::DeInitialize() {
    StopRoutine(&m_showScreensRoutine);
    Object().SetActive(false);
}

}  // namespace Korvo::Modules::Core::Loading
