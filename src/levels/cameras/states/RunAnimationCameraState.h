#pragma once
// The shot of the run after the push: a target group of the player and the first second-camera transform.
#include "engine/core/Handle.h"
#include "levels/base/BaseCameraState.h"

namespace engine {
class TargetGroup;
}

namespace Mono::CameraStates {

class RunAnimationCameraState final : public BaseCameraState {
public:
    /// Base Init; adds the player (m_playerWeight, m_playerRadius) and, when there is one, the first
    /// second-camera transform (m_enemyWeight, m_enemyRadius).
    void Init(CustomLevels::AbstractCustomLevelInfo* level) override;

    engine::TargetGroup* TargetGroup() const { return m_targetGroup.Get(); }

    static void Describe(engine::TypeBuilder<RunAnimationCameraState>& t);

    engine::Handle<engine::TargetGroup> m_targetGroup;
    float m_playerWeight = 0.8f;
    float m_playerRadius = 1.0f;  ///< world units
    float m_enemyWeight = 0.2f;
    float m_enemyRadius = 5.0f;   ///< world units
};

}  // namespace Mono::CameraStates
