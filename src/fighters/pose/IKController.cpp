#include "fighters/pose/IKController.h"

#include "engine/core/HandleField.h"
#include "engine/scene/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include "engine/core/Math.h"

namespace Fighters {

void IKController::Describe(engine::TypeBuilder<IKController>& t) {
    t.Name("Fighters.IKController").Base<engine::Component>();
    t.Field("m_animator", &IKController::m_animator);
    t.Field("m_ikWeight", &IKController::m_ikWeight);
    t.Field("m_rootRigidbody", &IKController::m_rootRigidbody);
    t.Field("m_rotationConstraints", &IKController::m_rotationConstraints);
}

void IKController::SetIKWeight(float weight) {
    m_ikWeight = weight;
    for (const auto& c : m_rotationConstraints)
        if (engine::RotationConstraint* constraint = c.Get()) constraint->SetWeight(weight);
}

bool IKController::IsIK() const { return engine::math::Approximately(1.0f, m_ikWeight); }

}  // namespace Fighters
