/*
 * Turns handle positions into IK goals, hints and rotations on the animator. Update and LateUpdate
 * settle where a handle is and which way it points, and ActionWithAnimator later writes the
 * result, smoothed while in pose state. A hand also takes its weapon grip through attaching,
 * selection and release, so the grip's parent and active state change with the hand's. A leg works
 * out a knee point in Update that is written along with its foot goal.
 */
#include "fighters/pose/AvatarIKDummy.h"

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "fighters/pose/IKController.h"
#include "fighters/pose/IPlayerInfo.h"

namespace Fighters {

namespace m = engine::math;
using engine::Quat;
using engine::Vec3;

namespace {
float FrameTime(const engine::Component& c) { return c.Rt().Time().DeltaTime(); }
}  // namespace

// ---- AvatarIKDummy ----

AvatarIKDummy::AvatarIKDummy() { SetTicks(engine::kTickUpdate | engine::kTickLateUpdate); }

void AvatarIKDummy::Describe(engine::TypeBuilder<AvatarIKDummy>& t) {
    t.Name("Fighters.AvatarIKDummy").Base<DummyController>();
    t.Field("m_controllerMode", &AvatarIKDummy::m_controllerMode);
    t.Field("m_goal", &AvatarIKDummy::m_goal);
    t.Field("m_rotationEulerOffset", &AvatarIKDummy::m_rotationEulerOffset);
    t.Field("m_lerpRotationSpeed", &AvatarIKDummy::m_lerpRotationSpeed);
    t.Field("m_lerpPositionSpeed", &AvatarIKDummy::m_lerpPositionSpeed);
}

void AvatarIKDummy::Update() {
    DummyController::Update();
    IKController* rig = Rig();
    // An idle Translate handle is put back at Position() while the rig follows the bones. Selected
    // or attached handles are left out, or this would overwrite the drag or the attachment.
    if (m_controllerMode == ControllerMode::Translate && !IsAttached() && m_isInited && !m_isSelected &&
        m_boneTransform.Get() && rig && rig->IsFollowByBone())
        GetTransform().SetPosition(Position());
}

void AvatarIKDummy::LateUpdate() {
    IKController* rig = Rig();
    if (m_controllerMode != ControllerMode::Rotate || !rig) return;
    DummyController* centre = rig->CenterDummy();
    // While the centre handle is dragged the last rotation is kept; a rig without a centre handle
    // recalculates on each call.
    if (!centre || !centre->IsSelected()) CalculateTargetRotation();
}

void AvatarIKDummy::CalculateTargetRotation() {
    IKController* rig = Rig();
    const Vec3 bone = rig ? rig->GetBonePosition(*this) : Position();
    const Vec3 d = m::Normalized(HandlePosition() - bone);
    m_projection = m::ProjectOnPlane(d, Vec3(0.0f, 0.0f, 1.0f));
    // A handle on its bone, or straight in front of it along z, has no direction in the x-y plane,
    // so the previous rotation, angle and offset stay.
    if (m::IsZero(m_projection)) return;
    Quat t = m::LookRotation(m_projection) * m::Euler(m_rotationEulerOffset);
    // The blend starts from the last target. At speed 100 and a frame of 0.005 s the factor is
    // 0.5, half of the way.
    if (m_isPoseState) t = m::Lerp(m_targetRotation, t, m_lerpRotationSpeed * FrameTime(*this));
    m_targetRotation = t;
    // The sign is the reverse of CircleClamp's angle: a handle to the right (+x) gives -90. The
    // offset below keeps its length and takes the new direction, so a length of 0.3 becomes (0.3,
    // 0, 0).
    m_currentAngle = m::SignedAngle(Vec3(0.0f, 1.0f, 0.0f), m_projection, Vec3(0.0f, 0.0f, 1.0f));
    m_fromBoneOffset = m::Euler(0.0f, 0.0f, m_currentAngle) * Vec3(0.0f, m::Magnitude(m_fromBoneOffset), 0.0f);
}

void AvatarIKDummy::ActionWithAnimator(engine::Animator& animator) {
    // A Rotate handle writes only its rotation; the position and the hints belong to Translate
    // mode.
    if (m_controllerMode == ControllerMode::Rotate) {
        animator.SetIKRotation(m_goal, m_targetRotation);
        return;
    }
    Vec3 p = HandlePosition();
    if (m_isPoseState) {
        m_lerpPosition = m::Lerp(m_lerpPosition, p, m_lerpPositionSpeed * FrameTime(*this));
        p = m_lerpPosition;
    }
    animator.SetIKPosition(m_goal, p);
    HandleIKHints(animator);
}

void AvatarIKDummy::OnPoseStateChanged(bool isPose) {
    DummyController::OnPoseStateChanged(isPose);
    // The smoothing starts from the handle's present place; otherwise the first pose frames would
    // blend from a stale point.
    if (isPose) m_lerpPosition = HandlePosition();
}

void AvatarIKDummy::OnSelect(bool isSelect) {
    DummyController::OnSelect(isSelect);
    // On release the rotations are refreshed at once instead of waiting for LateUpdate, which
    // skips Translate handles and stops while the centre is selected.
    if (!isSelect)
        for (AvatarIKDummy* dummy : Object().GetComponentsInChildren<AvatarIKDummy>(true)) dummy->CalculateTargetRotation();
    m_lerpPosition = HandlePosition();
}

// ---- HandIKDummy ----

void HandIKDummy::Describe(engine::TypeBuilder<HandIKDummy>& t) {
    t.Name("Fighters.HandIKDummy").Base<AvatarIKDummy>();
    t.Field("m_weaponDummy", &HandIKDummy::m_weaponDummy);
}

void HandIKDummy::Update() {
    IKController* rig = Rig();
    if (!rig) return;
    if (engine::SceneObject* point = m_attachPoint.Get()) {
        // The IK weight is the share of the remaining gap closed per update: 0.25 moves the hand a
        // quarter of the way, 1 puts it on the point. The base update is skipped while attached.
        GetTransform().SetPosition(m::Lerp(HandlePosition(), point->GetTransform().Position(), rig->IKWeight()));
        return;
    }
    AvatarIKDummy::Update();
}

void HandIKDummy::AttachTo(engine::Transform* point) {
    DummyController::AttachTo(point);
    AvatarIKDummy* weapon = WeaponDummy();
    if (!weapon) return;
    weapon->SetDummyActive(false);
    // The offset is saved before it is zeroed, for TryDisableAttach to put back. A second AttachTo
    // without a detach in between would save the zero instead.
    m_startRotationEulerOffset = m_rotationEulerOffset;
    m_rotationEulerOffset = Vec3(0.0f);
    // When the point is itself a hand with a weapon, the two grips are joined as well.
    if (HandIKDummy* other = point ? point->Object().GetComponent<HandIKDummy>() : nullptr)
        if (AvatarIKDummy* otherWeapon = other->WeaponDummy()) weapon->AttachTo(&otherWeapon->GetTransform());
}

void HandIKDummy::TryDisableAttach() {
    DummyController::TryDisableAttach();
    AvatarIKDummy* weapon = WeaponDummy();
    if (!weapon) return;
    weapon->TryDisableAttach();
    weapon->SetDummyActive(true);
    m_rotationEulerOffset = m_startRotationEulerOffset;
}

void HandIKDummy::OnSelect(bool isSelect) {
    // An attached hand ignores selection, so its grip is neither reparented nor selected.
    if (IsAttached()) return;
    AvatarIKDummy* weapon = WeaponDummy();
    if (weapon) {
        if (!isSelect) {
            // Near its start the hand stays and carries the weapon grip; otherwise the grip stays put while the
            // hand glides back.
            engine::Transform* parent = IsNearStartPosition() ? &GetTransform() : GetTransform().Parent();
            weapon->GetTransform().SetParent(parent, true);
        }
        weapon->SetIsSelected(isSelect);
    }
    // The base call comes after the grip has its new parent, because on release it refreshes the
    // handles found under this hand.
    AvatarIKDummy::OnSelect(isSelect);
}

void HandIKDummy::OnMoveAnimatedComplete() {
    AvatarIKDummy::OnMoveAnimatedComplete();
    GripUnderHand();
}

void HandIKDummy::OnMoveAnimatedCutShort() { GripUnderHand(); }

void HandIKDummy::GripUnderHand() {
    if (AvatarIKDummy* weapon = WeaponDummy()) weapon->GetTransform().SetParent(&GetTransform(), true);
}

void HandIKDummy::ActionWithAnimator(engine::Animator& animator) {
    IKController* rig = Rig();
    if (!rig) return;
    IPlayerInfo* person = rig->PlayerInfo();
    // During a landing an attached hand writes no goal until the IK weight is about 1. Without
    // person info the goal is written regardless.
    if (IsAttached() && !m::Approximately(rig->IKWeight(), 1.0f) && person && person->IsLanding()) return;
    AvatarIKDummy::ActionWithAnimator(animator);
}

// ---- LegDummy ----

void LegDummy::Describe(engine::TypeBuilder<LegDummy>& t) {
    t.Name("Fighters.LegDummy").Base<AvatarIKDummy>();
    t.Field("m_hint", &LegDummy::m_hint);
    t.Field("m_topPosition", &LegDummy::m_topPosition);
    t.Field("m_bottomPosition", &LegDummy::m_bottomPosition);
    t.Field("m_inverse", &LegDummy::m_inverse);
}

void LegDummy::Update() {
    AvatarIKDummy::Update();
    engine::SceneObject* top = m_topPosition.Get();
    engine::SceneObject* bottom = m_bottomPosition.Get();
    // If either end is gone, the last knee point stays in use.
    if (!top || !bottom) return;
    const Vec3 t = top->GetTransform().Position(), b = bottom->GetTransform().Position();
    const Vec3 h = (t - b) * 0.5f;
    m_centerPosition = b + h;
    // This is the leg line turned a quarter in the x-y plane and cut to length 1, so the knee
    // point lies one unit beside the midpoint. Top (0, 2, 0) and bottom (0, 0, 0) give (1, 1, 0),
    // or (-1, 1, 0) when inverted.
    const Vec3 n = m::Normalized(m_inverse ? Vec3(-h.y, h.x, 0.0f) : Vec3(h.y, -h.x, 0.0f));
    m_kneePosition = m_centerPosition + n;
}

// Reached only through the Translate branch of ActionWithAnimator; it uses the knee point from the
// latest Update.
void LegDummy::HandleIKHints(engine::Animator& animator) {
    animator.SetIKHintPosition(m_hint, m_kneePosition);
    animator.SetIKHintPositionWeight(m_hint, IkWeight());
}

}  // namespace Fighters

std::span<const engine::EnumName> engine::EnumNames<Fighters::AvatarIKDummy::ControllerMode>::Get() {
    // The numbers must match the values of ControllerMode. The array is static because the
    // returned span only points to it.
    static constexpr EnumName kNames[] = {{0, "Translate"}, {1, "Rotate"}};
    return kNames;
}
