#pragma once
// The menu shot (the rig's entry state): a target group of the player and every second-camera transform of the
// level. A killed fighter leaves the group ("PersonKilled", heard from injection to destruction).
#include "engine/core/Handle.h"
#include "levels/base/BaseCameraState.h"

namespace engine {
class TargetGroup;
}
namespace Mono::Person {
class PersonBase;
}

namespace Mono::CameraStates {

class MenuCameraState final : public BaseCameraState {
public:
    /// Base Init; adds the player (m_playerWeight, m_playerRadius), then each second-camera transform in order
    /// (m_enemyWeight, m_enemyRadius).
    void Init(CustomLevels::AbstractCustomLevelInfo* level) override;

    engine::TargetGroup* TargetGroup() const { return m_targetGroup.Get(); }

    static void Describe(engine::TypeBuilder<MenuCameraState>& t);

    engine::Handle<engine::TargetGroup> m_targetGroup;
    float m_playerWeight = 0.8f;
    float m_playerRadius = 1.0f;  ///< world units
    float m_enemyWeight = 0.2f;
    float m_enemyRadius = 5.0f;   ///< world units

protected:
    void OnDestroy() override;

private:
    void Subscribe();
    void OnPersonKilled(Mono::Person::PersonBase* killed);

    engine::SignalBus* m_signalBus = nullptr;  // injected
    engine::SignalToken m_personKilled;
};

}  // namespace Mono::CameraStates
