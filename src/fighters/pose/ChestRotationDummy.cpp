/*
 * Turns the direction from the body centre to the handle into a lean angle and applies it to the
 * animator's body rotation. ActionWithAnimator stores the body centre during the IK pass, Update
 * measures the angle around it, and TurnHead hands the angle on to the head handle. Nothing is
 * measured before a first IK pass has run on an inited handle.
 */
#include "fighters/pose/ChestRotationDummy.h"

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"
#include "fighters/pose/IKController.h"
#include "gameconfig/GameSignals.h"

namespace Fighters {

namespace m = engine::math;
using engine::Quat;
using engine::Vec3;

void ChestRotationDummy::Describe(engine::TypeBuilder<ChestRotationDummy>& t) {
    t.Name("Fighters.ChestRotationDummy").Base<DummyController>();
    t.Field("m_centerDummy", &ChestRotationDummy::m_centerDummy);
    t.Field("m_headDummy", &ChestRotationDummy::m_headDummy);
    t.Field("m_startRotation", &ChestRotationDummy::m_startRotation);
    t.Field("m_lerpRotationSpeed", &ChestRotationDummy::m_lerpRotationSpeed);
}

void ChestRotationDummy::Init(EMovePlane movePlane) {
    DummyController::Init(movePlane);
    // The token test keeps a second Init from subscribing twice.
    if (m_signalBus && !m_onChestPush.id && m_signalBus->IsDeclared<int>(Levels::Signals::kOnPush))
        m_onChestPush = m_signalBus->Subscribe<int>(this, Levels::Signals::kOnPush, [this](const int&) { OnPush(); });
}

void ChestRotationDummy::DeInit() {
    if (m_signalBus) m_signalBus->Unsubscribe(m_onChestPush);
    m_onChestPush = {};
    DummyController::DeInit();
}

void ChestRotationDummy::OnPush() { m_isPushed = true; }

// The exact value (1, 1, 1) marks a centre that is not stored yet.
bool ChestRotationDummy::CentreUnknown() const { return m_centerBodyPosition == Vec3(1.0f, 1.0f, 1.0f); }

void ChestRotationDummy::Update() {
    IKController* rig = Rig();
    engine::Animator* animator = RigAnimator();
    if (CentreUnknown() || !rig || !animator || rig->CenterSelected()) return;
    const bool fight = m_movePlane == EMovePlane::Fight;
    // Once pushed, the angle stays frozen in Fight, while Bonus keeps measuring.
    if (!fight || !m_isPushed) {
        const Vec3 n = fight ? animator->GetTransform().Right() : -animator->GetTransform().Forward();
        m_projection = m::ProjectOnPlane(m::Normalized(HandlePosition() - m_centerBodyPosition), n);
        // Facing negative x mirrors the lean: a measured 15 degrees plus an offset of 5 gives 20,
        // or -20 when Forward().x is negative.
        const float angle = (m::SignedAngle(m_projection, Vec3(0.0f, 1.0f, 0.0f), n) + m_angleOffset) *
                            m::Sign(animator->GetTransform().Forward().x);
        m_totalAngle = m_isPoseState ? m::Lerp(m_totalAngle, angle, Rt().Time().DeltaTime() * m_lerpRotationSpeed)
                                     : angle;
    }
    if (m_isSelected) TurnHead();
}

void ChestRotationDummy::TurnHead() {
    if (DummyController* head = m_headDummy.Get()) {
        head->SetBoneOffsetRotation(m_totalAngle);
        head->SetDummyToBone();
    }
}

// After a release Update no longer turns the head, so the ticks of the return glide do it.
void ChestRotationDummy::OnMoveAnimatedTick() { TurnHead(); }

void ChestRotationDummy::CalculateOffset() {
    if (engine::Animator* animator = RigAnimator()) {
        const Vec3 axis = m_movePlane == EMovePlane::Fight ? animator->GetTransform().Right()
                                                           : animator->GetTransform().Forward();
        // Measures from the projection stored by the last Update, not from the handle's present
        // position.
        m_angleOffset = m::SignedAngle(m_projection, Vec3(0.0f, 1.0f, 0.0f), axis);
    }
    DummyController::CalculateOffset();
}

void ChestRotationDummy::ActionWithAnimator(engine::Animator& animator) {
    IKController* rig = Rig();
    if (!rig || !m_isInited) return;
    m_centerBodyPosition = animator.BodyPosition();
    const Vec3 a = m_movePlane == EMovePlane::Fight ? animator.GetTransform().Forward() : animator.GetTransform().Right();
    // The axis scaled by the angle serves as Euler angles: forward (1, 0, 0) with an angle of 20
    // gives Euler(-20, 0, 0).
    const Quat target = m_startRotation * m::Euler(-(a * m_totalAngle));
    const float w = rig->IKWeight();
    animator.SetBodyRotation(m::Lerp(animator.BodyRotation(), target, w));
    if (DummyController* centre = m_centerDummy.Get())
        centre->GetTransform().SetRotation(m::Lerp(centre->GetTransform().Rotation(), target, w));
}

}  // namespace Fighters
