#pragma once
// The body-centre handle: dragging it moves the animator's body position and carries its followers rigidly,
// each kept inside its clamp.
#include <vector>

#include "engine/tween/AnimationCurve.h"
#include "fighters/pose/DummyController.h"

namespace Fighters {

class CenterDummy final : public DummyController {
public:
    /// The animator's body position (zero without a rig); not cached.
    engine::Vec3 Position() override;
    void Init(EMovePlane movePlane) override;
    engine::Vec3 CalculateMovePosition(const engine::Vec3& target) override;
    void OnSelect(bool isSelect) override;
    void ActionWithAnimator(engine::Animator& animator) override;

    static void Describe(engine::TypeBuilder<CenterDummy>& t);

    std::vector<engine::Handle<DummyController>> m_followControllers;
    /// IK weight to the share of the way the body moves onto the handle in a pass.
    engine::AnimationCurve m_lerpAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

protected:
    void Update() override;
};

}  // namespace Fighters
