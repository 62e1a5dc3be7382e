#pragma once
// The start-up splash: plays its animation once, stretched to m_screenTime seconds.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/time/Scheduler.h"

namespace engine {
class Animator;
}

namespace Korvo::Modules::Core::Loading {

class SplashScreenController final : public engine::Component {
public:
    /// The splash graph's start trigger and its resting state.
    static constexpr const char* kShowTrigger = "show";
    static constexpr const char* kDefaultState = "default";

    /// Shows the splash and plays it: animator speed 1 ÷ m_screenTime, trigger "show", then one frame at a
    /// time until the graph is back in "default".
    void Initialize();
    /// Stops the routine and hides the splash.
    void DeInitialize();
    /// True while the play routine runs.
    bool IsShow() const;

    static void Describe(engine::TypeBuilder<SplashScreenController>& t);

private:
    engine::Routine ShowScreens();

    float m_screenTime = 2.5f;  ///< seconds
    engine::Handle<engine::Animator> m_animator;
    engine::RoutineHandle m_showScreensRoutine;
};

}  // namespace Korvo::Modules::Core::Loading
