#pragma once
// The pose rig of a person model: its animator, its rotation constraints, its root rigid body and the one
// global IK weight with which the pose handles drive the limbs (1 fully posed, 0 pure animation). The fighters
// blend between pose and animation by tweening the weight. The pose handles themselves and the IK pass join
// the rig with the pose editor.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/RotationConstraint.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"

namespace Fighters {

class IKController final : public engine::Component {
public:
    float IKWeight() const { return m_ikWeight; }
    /// Stores the weight and gives the same weight to every rotation constraint of the rig.
    void SetIKWeight(float weight);
    /// True when the weight is approximately 1.
    bool IsIK() const;
    engine::Animator* Animator() const { return m_animator.Get(); }
    engine::Rigidbody* RootRigidbody() const { return m_rootRigidbody.Get(); }
    const std::vector<engine::Handle<engine::RotationConstraint>>& RotationConstraints() const {
        return m_rotationConstraints;
    }

    static void Describe(engine::TypeBuilder<IKController>& t);

    engine::Handle<engine::Animator> m_animator;
    float m_ikWeight = 1.0f;
    engine::Handle<engine::Rigidbody> m_rootRigidbody;
    std::vector<engine::Handle<engine::RotationConstraint>> m_rotationConstraints;
};

}  // namespace Fighters
