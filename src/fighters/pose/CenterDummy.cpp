/*
 * Moves the animator's body towards a dragged centre handle and takes other handles along. Init
 * settles who follows, OnSelect parents the followers to this handle for the length of the drag,
 * and Update clamps them while it lasts. ActionWithAnimator then blends the body position towards
 * the handle by the rig's IK weight.
 */
#include "fighters/pose/CenterDummy.h"

#include <algorithm>

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "fighters/pose/IKController.h"

namespace Fighters {

namespace m = engine::math;
using engine::Vec3;

void CenterDummy::Describe(engine::TypeBuilder<CenterDummy>& t) {
    t.Name("Fighters.CenterDummy").Base<DummyController>();
    t.Field("m_followControllers", &CenterDummy::m_followControllers);
    t.Field("m_lerpAnimationCurve", &CenterDummy::m_lerpAnimationCurve);
}

Vec3 CenterDummy::Position() {
    engine::Animator* animator = RigAnimator();
    return animator ? animator->BodyPosition() : Vec3(0.0f);
}

void CenterDummy::Init(EMovePlane movePlane) {
    DummyController::Init(movePlane);
    IKController* rig = Rig();
    if (movePlane != EMovePlane::Bonus || !rig) return;
    // In the Bonus plane all the rig's other handles follow, on top of those already listed. The
    // check for known ones keeps a repeated Init from adding duplicates.
    for (DummyController* handle : rig->DummyControllers()) {
        if (handle == this) continue;  // never a follower of itself
        const bool known = std::any_of(m_followControllers.begin(), m_followControllers.end(),
                                       [handle](const auto& h) { return h.Get() == handle; });
        if (!known) m_followControllers.emplace_back(handle);
    }
}

Vec3 CenterDummy::CalculateMovePosition(const Vec3& target) {
    Vec3 p = DummyController::CalculateMovePosition(target);
    // A drag in the Bonus plane never changes the centre's depth, whatever z the base returns.
    if (m_movePlane == EMovePlane::Bonus) p.z = HandlePosition().z;
    return p;
}

void CenterDummy::Update() {
    DummyController::Update();
    if (!m_isSelected) return;
    // Followers move through their parent, not through a drag of their own, so their limits have
    // to be applied here.
    for (const auto& h : m_followControllers)
        if (DummyController* follower = h.Get()) follower->ClampCurrentPosition();
}

void CenterDummy::OnSelect(bool isSelect) {
    DummyController::OnSelect(isSelect);
    IKController* rig = Rig();
    // With bone following left on, AvatarIKDummy::Update would pull idle handles back to their own
    // positions during the drag.
    if (m_movePlane == EMovePlane::Bonus && rig) rig->SetIsFollowByBone(!isSelect);
    // On release the followers become siblings of this handle, whatever parent they had before the
    // drag.
    engine::Transform* parent = isSelect ? &GetTransform() : GetTransform().Parent();
    for (const auto& h : m_followControllers) {
        DummyController* follower = h.Get();
        if (!follower) continue;
        follower->GetTransform().SetParent(parent, true);
        if (isSelect) follower->SkipReturnAnimation();
    }
    if (rig) rig->SetCenterSelected(isSelect);
}

void CenterDummy::ActionWithAnimator(engine::Animator& animator) {
    IKController* rig = Rig();
    if (!rig || !m_isInited) return;
    // The clamp keeps a curve that overshoots from pushing the body past the handle. With the
    // default line, weight 0.25 moves a body at height 1 towards a handle at 2 as far as 1.25.
    const float t = m::Clamp01(m_lerpAnimationCurve.Evaluate(rig->IKWeight()));
    animator.SetBodyPosition(m::Lerp(animator.BodyPosition(), HandlePosition(), t));
}

}  // namespace Fighters
