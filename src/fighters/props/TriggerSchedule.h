#pragma once
// An animator state's delayed trigger: a random 5..10 s (by default) after the state is entered, "idle_action"
// (by default) is set once; the next entry of the state draws a new delay.
#include <string>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace Mono {

class TriggerSchedule final : public engine::StateMachineBehaviour {
public:
    static void Describe(engine::TypeBuilder<TriggerSchedule>& t);

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    /// Seconds of game time left before the trigger; 999 once it has fired.
    float Delay() const { return m_delay; }

    std::string m_triggerName = "idle_action";
    engine::Vec2 m_delayRange{5.0f, 10.0f};  ///< seconds: the delay is drawn between the two ends

private:
    /// What the delay becomes once the trigger has fired: far beyond any state's stay.
    static constexpr float kFiredDelay = 999.0f;

    engine::Handle<engine::Animator> m_animator;
    float m_delay = 0.0f;
};

}  // namespace Mono
