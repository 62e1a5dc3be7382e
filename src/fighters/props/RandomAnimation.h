#pragma once
// An animator state that picks one of its animations at random: on entry the int parameter "dance_index" (by
// default) is set to 0..3 (by default).
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

namespace Mono {

class RandomAnimation final : public engine::StateMachineBehaviour {
public:
    static void Describe(engine::TypeBuilder<RandomAnimation>& t);

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

    std::string m_animationIndexName = "dance_index";
    int m_animationsCount = 4;
};

}  // namespace Mono
