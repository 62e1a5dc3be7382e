#pragma once
// Poses a humanoid by objects of the scene: each hand and foot reaches for its target object, each elbow and
// knee bends towards its hint object, the head turns to its look-at object. Placed beside the Animator, it
// sets those goals in every IK pass; a slot without an object leaves that limb as animated. Authored scenes
// use it for posed figures (a menu's doll, a test scene); the fighters' own rig drives the IK in code.
#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {

class IKTargets final : public Component, public IAnimatorIK {
public:
    static void Describe(TypeBuilder<IKTargets>& t);

    /// The target of a goal (hand or foot); null leaves it animated.
    void SetGoalTarget(AvatarIKGoal goal, SceneObject* target);
    void SetHintTarget(AvatarIKHint hint, SceneObject* target);
    void SetLookAtTarget(SceneObject* target);
    /// How far the goals pull the limbs, 0..1; default 1.
    void SetWeight(float weight) { m_weight = weight; }

    void OnAnimatorIK(int layer) override;

private:
    std::array<Handle<SceneObject>, 4> Goals() const { return {m_leftFoot, m_rightFoot, m_leftHand, m_rightHand}; }
    std::array<Handle<SceneObject>, 4> Hints() const { return {m_leftKnee, m_rightKnee, m_leftElbow, m_rightElbow}; }

    Handle<SceneObject> m_leftFoot, m_rightFoot, m_leftHand, m_rightHand;
    Handle<SceneObject> m_leftKnee, m_rightKnee, m_leftElbow, m_rightElbow;
    Handle<SceneObject> m_lookAt;
    float m_weight = 1.0f;
};

}  // namespace engine
