/*
 * Draws a new index each time the state is entered and hands it to the animator as an int
 * parameter.
 */
#include "fighters/props/RandomAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Runtime.h"

namespace Mono {

void RandomAnimation::Describe(engine::TypeBuilder<RandomAnimation>& t) {
    t.Name("Mono.RandomAnimation").Base<engine::StateMachineBehaviour>();
    t.Field("m_animationIndexName", &RandomAnimation::m_animationIndexName);
    t.Field("m_animationsCount", &RandomAnimation::m_animationsCount);
}

// The count itself is never drawn: 4 gives 0 to 3. The same index may come up twice running.
void RandomAnimation::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    animator.SetInteger(m_animationIndexName, animator.Rt().Rng().Range(0, m_animationsCount));
}

}  // namespace Mono
