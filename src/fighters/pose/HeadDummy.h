#pragma once
// The head handle: it sets the animator's look-at target. The rig keeps it inactive, so the player never drags
// it; the chest handle turns it about the head bone instead.
#include "fighters/pose/DummyController.h"

namespace Fighters {

class HeadDummy final : public DummyController {
public:
    const engine::Vec3& TargetLookPosition() const { return m_targetLookPosition; }
    void SetTargetLookPosition(const engine::Vec3& p) { m_targetLookPosition = p; }
    const engine::Vec3& LookPosition() const { return m_lookPosition; }

    /// Aims at `position` now; with an animator its look-at position too.
    void SetLookPosition(const engine::Vec3& position, engine::Animator* animator);
    /// The look target one unit from the head bone, across the handle's direction from it (and, while selected,
    /// the offset turned to that direction).
    void CalculateLookPosition();

    void OnPoseStateChanged(bool isPose) override;
    void OnSelect(bool isSelect) override;
    void OnMoveAnimatedComplete() override;
    void ActionWithAnimator(engine::Animator& animator) override;

    static void Describe(engine::TypeBuilder<HeadDummy>& t);

    float m_lerpSpeed = 10.0f;  ///< blend per second of the look target in pose state

protected:
    void Update() override;

private:
    engine::Vec3 m_targetLookPosition{0.0f};
    engine::Vec3 m_targetLookPositionOffset{0.0f};
    engine::Vec3 m_lookPosition{0.0f};
};

}  // namespace Fighters
