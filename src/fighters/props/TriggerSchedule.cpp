/*
 * Sets an animator trigger after a random delay: entering the state draws the delay, and each
 * update counts it down until it drops below zero.
 */
#include "fighters/props/TriggerSchedule.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Runtime.h"

namespace Mono {

void TriggerSchedule::Describe(engine::TypeBuilder<TriggerSchedule>& t) {
    t.Name("Mono.TriggerSchedule").Base<engine::StateMachineBehaviour>();
    t.Field("m_triggerName", &TriggerSchedule::m_triggerName);
    t.Field("m_delayRange", &TriggerSchedule::m_delayRange);
}

void TriggerSchedule::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    m_animator = &animator;
    m_delay = animator.Rt().Rng().Range(m_delayRange.x, m_delayRange.y);
}

void TriggerSchedule::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    m_delay -= animator.Rt().Time().DeltaTime();
    // A delay of exactly zero still waits for the next update.
    if (m_delay >= 0.0f) return;
    if (engine::Animator* stored = m_animator.Get()) stored->SetTrigger(m_triggerName);
    // Without a new value the delay would stay negative and set the trigger on every later update.
    m_delay = kFiredDelay;
}

}  // namespace Mono
