/*
 * Derives a look-at point from where the handle lies relative to the head bone and feeds it to the
 * animator. Update refreshes the point, blending it in pose state, and ActionWithAnimator hands
 * over the result.
 */
#include "fighters/pose/HeadDummy.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "fighters/pose/IKController.h"

namespace Fighters {

namespace m = engine::math;
using engine::Vec3;

void HeadDummy::Describe(engine::TypeBuilder<HeadDummy>& t) {
    t.Name("Fighters.HeadDummy").Base<DummyController>();
    t.Field("m_lerpSpeed", &HeadDummy::m_lerpSpeed);
}

void HeadDummy::Update() {
    IKController* rig = Rig();
    if (!rig || !m_boneTransform.Get()) return;
    DummyController* centre = rig->CenterDummy();
    if ((centre && centre->IsSelected()) || rig->IKWeight() < 1.0f) {
        // While the centre handle is selected or the rig is not fully posed, the target moves
        // rigidly with the handle, using the offset stored by the last full update.
        m_targetLookPosition = HandlePosition() + m_targetLookPositionOffset;
        return;
    }
    CalculateLookPosition();
    Vec3 t = m_lookPosition;
    // At a 0.02 s frame and speed 10 the target covers 0.2 of the remaining gap. Outside pose
    // state it jumps straight to the new point.
    if (m_isPoseState) t = m::Lerp(m_targetLookPosition, m_lookPosition, Rt().Time().DeltaTime() * m_lerpSpeed);
    m_targetLookPosition = t;
    m_targetLookPositionOffset = t - HandlePosition();
}

void HeadDummy::CalculateLookPosition() {
    engine::SceneObject* bone = m_boneTransform.Get();
    engine::Animator* animator = RigAnimator();
    if (!bone || !animator) return;
    const Vec3 bonePosition = bone->GetTransform().Position();
    const Vec3 d = m::Normalized(HandlePosition() - bonePosition);
    const Vec3 right = animator->GetTransform().Right();
    // With the handle straight above the bone, d = (0,1,0) and right = (1,0,0) give (0,0,1), a
    // point straight ahead.
    m_lookPosition = bonePosition + m::Normalized(m::Cross(d, -right));
    if (!m_isSelected) return;
    const Vec3 p = m::ProjectOnPlane(d, -right);
    const float a = m::SignedAngle(Vec3(0.0f, 1.0f, 0.0f), p, -right);
    // Rotating an upright vector of the old length changes the offset's direction but keeps its
    // distance from the bone.
    m_fromBoneOffset = m::Euler(-a * right) * Vec3(0.0f, m::Magnitude(m_fromBoneOffset), 0.0f);
}

void HeadDummy::SetLookPosition(const Vec3& position, engine::Animator* animator) {
    m_lookPosition = m_targetLookPosition = position;
    if (animator) animator->SetLookAtPosition(position);
}

void HeadDummy::ActionWithAnimator(engine::Animator& animator) { animator.SetLookAtPosition(m_targetLookPosition); }

void HeadDummy::OnPoseStateChanged(bool isPose) {
    DummyController::OnPoseStateChanged(isPose);
    if (isPose) CalculateLookPosition();
}

void HeadDummy::OnSelect(bool isSelect) {
    DummyController::OnSelect(isSelect);
    if (!isSelect) CalculateOffset();
}

void HeadDummy::OnMoveAnimatedComplete() {
    DummyController::OnMoveAnimatedComplete();
    CalculateOffset();
}

}  // namespace Fighters
