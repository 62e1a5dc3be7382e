#pragma once
// The chest handle: dragging it about the body centre leans the body (in the Fight plane about the model's
// forward axis) and turns the head handle with it.
#include "fighters/pose/DummyController.h"

namespace Fighters {

class ChestRotationDummy final : public DummyController {
public:
    const engine::Quat& StartRotation() const { return m_startRotation; }
    void SetStartRotation(const engine::Quat& rotation) { m_startRotation = rotation; }
    /// Degrees the body leans from its start rotation.
    float TotalAngle() const { return m_totalAngle; }
    bool IsPushed() const { return m_isPushed; }

    void Init(EMovePlane movePlane) override;
    void DeInit() override;
    void OnMoveAnimatedTick() override;
    void ActionWithAnimator(engine::Animator& animator) override;
    void CalculateOffset() override;
    /// "OnPush" on every rig: the fight has started (this hides the player's pose-state handler of the base,
    /// which the base still calls for the player's chest).
    void OnPush();

    static void Describe(engine::TypeBuilder<ChestRotationDummy>& t);

    engine::Handle<DummyController> m_centerDummy;
    engine::Handle<DummyController> m_headDummy;
    engine::Quat m_startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float m_lerpRotationSpeed = 5.0f;  ///< blend per second of the lean in pose state

protected:
    void Update() override;

private:
    /// True until the first IK pass has stored the body centre.
    bool CentreUnknown() const;
    void TurnHead();

    engine::Vec3 m_centerBodyPosition{1.0f, 1.0f, 1.0f};
    float m_totalAngle = 0.0f;
    float m_angleOffset = 0.0f;
    bool m_isPushed = false;
    engine::Vec3 m_projection{0.0f};
    engine::SignalToken m_onChestPush;
};

}  // namespace Fighters
