/*
 * Feeds the positions of scene objects to the Animator on the same object as IK goals, hints and a
 * look-at point. The setters only store handles; positions are read anew in each OnAnimatorIK
 * call, so a moving target is followed without being set again. Slots are picked by enum number,
 * so the arrays in the setters, Goals() and Hints() must all keep the order of the enums.
 */
#include "engine/anim/IKTargets.h"

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void IKTargets::Describe(TypeBuilder<IKTargets>& t) {
    t.Name("Engine.IKTargets").Base<Component>();
    t.Field("m_leftFoot", &IKTargets::m_leftFoot);
    t.Field("m_rightFoot", &IKTargets::m_rightFoot);
    t.Field("m_leftHand", &IKTargets::m_leftHand);
    t.Field("m_rightHand", &IKTargets::m_rightHand);
    t.Field("m_leftKnee", &IKTargets::m_leftKnee);
    t.Field("m_rightKnee", &IKTargets::m_rightKnee);
    t.Field("m_leftElbow", &IKTargets::m_leftElbow);
    t.Field("m_rightElbow", &IKTargets::m_rightElbow);
    t.Field("m_lookAt", &IKTargets::m_lookAt);
    t.Field("m_weight", &IKTargets::m_weight);
}

void IKTargets::SetGoalTarget(AvatarIKGoal goal, SceneObject* target) {
    Handle<SceneObject>* slots[4] = {&m_leftFoot, &m_rightFoot, &m_leftHand, &m_rightHand};
    *slots[static_cast<int>(goal)] = target;
}

void IKTargets::SetHintTarget(AvatarIKHint hint, SceneObject* target) {
    // The hint's number is the index: LeftElbow is 2 and so reaches m_leftElbow.
    Handle<SceneObject>* slots[4] = {&m_leftKnee, &m_rightKnee, &m_leftElbow, &m_rightElbow};
    *slots[static_cast<int>(hint)] = target;
}

void IKTargets::SetLookAtTarget(SceneObject* target) { m_lookAt = target; }

void IKTargets::OnAnimatorIK(int) {
    auto* animator = Object().GetComponent<Animator>();
    if (!animator) return;
    const auto goals = Goals();
    // An empty slot is skipped whole, position and weight alike, so nothing is set for that goal
    // from here.
    for (int i = 0; i < 4; ++i)
        if (const SceneObject* target = goals[static_cast<std::size_t>(i)].Get()) {
            animator->SetIKPosition(static_cast<AvatarIKGoal>(i), target->GetTransform().Position());
            animator->SetIKPositionWeight(static_cast<AvatarIKGoal>(i), m_weight);
        }
    const auto hints = Hints();
    for (int i = 0; i < 4; ++i)
        if (const SceneObject* target = hints[static_cast<std::size_t>(i)].Get()) {
            animator->SetIKHintPosition(static_cast<AvatarIKHint>(i), target->GetTransform().Position());
            animator->SetIKHintPositionWeight(static_cast<AvatarIKHint>(i), m_weight);
        }
    // The look-at shares m_weight with the goals and hints; one value scales them all.
    if (const SceneObject* target = m_lookAt.Get()) {
        animator->SetLookAtPosition(target->GetTransform().Position());
        animator->SetLookAtWeight(m_weight);
    }
}

}  // namespace engine
