#pragma once
// The limb handles: AvatarIKDummy drives one IK goal (a hand or a foot) by position (Translate) or by rotation
// (Rotate); HandIKDummy is a hand with a weapon sub-handle; LegDummy is a foot that also places its knee hint.
#include "engine/anim/HumanBones.h"
#include "fighters/pose/DummyController.h"

namespace Fighters {

class AvatarIKDummy : public DummyController {
public:
    enum class ControllerMode : int { Translate = 0, Rotate = 1 };

    AvatarIKDummy();

    const engine::Vec3& RotationEulerOffset() const { return m_rotationEulerOffset; }
    void SetRotationEulerOffset(const engine::Vec3& offset) { m_rotationEulerOffset = offset; }
    float CurrentAngle() const { return m_currentAngle; }
    const engine::Quat& TargetRotation() const { return m_targetRotation; }
    ControllerMode Mode() const { return m_controllerMode; }
    engine::AvatarIKGoal Goal() const { return m_goal; }

    /// Rotate mode: aims the goal's rotation along the handle's direction from its bone, in the x-y plane.
    void CalculateTargetRotation();

    void OnPoseStateChanged(bool isPose) override;
    void OnSelect(bool isSelect) override;
    void ActionWithAnimator(engine::Animator& animator) override;
    virtual void HandleIKHints(engine::Animator&) {}

    static void Describe(engine::TypeBuilder<AvatarIKDummy>& t);

    ControllerMode m_controllerMode = ControllerMode::Translate;
    engine::AvatarIKGoal m_goal = engine::AvatarIKGoal::LeftFoot;
    engine::Vec3 m_rotationEulerOffset{0.0f};  ///< Euler degrees applied after the look rotation
    float m_lerpRotationSpeed = 100.0f;        ///< blend per second in pose state
    float m_lerpPositionSpeed = 100.0f;        ///< blend per second in pose state

protected:
    void Update() override;
    void LateUpdate() override;

    engine::Vec3 m_lerpPosition{0.0f};
    float m_currentAngle = 0.0f;
    engine::Quat m_targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 m_projection{0.0f};
};

class HandIKDummy final : public AvatarIKDummy {
public:
    AvatarIKDummy* WeaponDummy() const { return m_weaponDummy.Get(); }

    void AttachTo(engine::Transform* point) override;
    void TryDisableAttach() override;
    void OnSelect(bool isSelect) override;
    void OnMoveAnimatedComplete() override;
    /// A glide cut short leaves the weapon grip where the release put it: it goes back under the hand too.
    void OnMoveAnimatedCutShort() override;
    void ActionWithAnimator(engine::Animator& animator) override;

    static void Describe(engine::TypeBuilder<HandIKDummy>& t);

    engine::Handle<AvatarIKDummy> m_weaponDummy;  ///< the weapon sub-handle, a child of this hand

protected:
    void Update() override;

private:
    /// The weapon grip back under the hand, keeping its world place.
    void GripUnderHand();

    engine::Vec3 m_startRotationEulerOffset{0.0f};
};

class LegDummy final : public AvatarIKDummy {
public:
    engine::AvatarIKHint Hint() const { return m_hint; }
    bool HintsInverse() const { return m_inverse; }
    void SetHintsInverse(bool inverse) { m_inverse = inverse; }
    const engine::Vec3& KneePosition() const { return m_kneePosition; }

    void HandleIKHints(engine::Animator& animator) override;

    static void Describe(engine::TypeBuilder<LegDummy>& t);

    engine::AvatarIKHint m_hint = engine::AvatarIKHint::LeftKnee;
    engine::Handle<engine::SceneObject> m_topPosition;
    engine::Handle<engine::SceneObject> m_bottomPosition;
    bool m_inverse = false;  ///< the knee on the other side of the leg line

protected:
    void Update() override;

private:
    engine::Vec3 m_kneePosition{0.0f};
    engine::Vec3 m_centerPosition{0.0f};
};

}  // namespace Fighters

template <>
struct engine::EnumNames<Fighters::AvatarIKDummy::ControllerMode> {
    static std::span<const EnumName> Get();
};
