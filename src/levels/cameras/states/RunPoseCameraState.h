#pragma once
// The slow-motion shot of the meeting: a target group of the player and the second-camera transform in focus.
// Each kill moves the focus on: the killed fighter fades out of the group over 0.25 s (radius and weight to 0)
// while the next transform fades in. A loss takes the player out of the group, at once, or (when the player
// died on a level without a player platform) after the weapon-collision camera has turned to the player and
// widened to a field of view of 90 over 0.5 s. "OnReview" puts the player back.
#include <functional>

#include "engine/core/Handle.h"
#include "engine/reactive/Disposable.h"
#include "engine/tween/Tween.h"
#include "levels/base/BaseCameraState.h"

namespace engine {
class TargetGroup;
}
namespace Mono::Person {
class PersonBase;
}

namespace Mono::CameraStates {

class RunPoseCameraState final : public BaseCameraState {
public:
    static constexpr float kSmoothDuration = 0.25f;  ///< seconds of game time a fade in or out of the group takes
    static constexpr float kZoomFieldOfView = 90.0f;  ///< degrees
    static constexpr float kZoomDuration = 0.5f;     ///< seconds of game time

    /// Base Init; adds the player and the second-camera transform at the focus index; then follows the level's
    /// result (a loss: see above).
    void Init(CustomLevels::AbstractCustomLevelInfo* level) override;
    /// The weapon-collision camera follows and looks at the player and widens; then the player leaves the group.
    void ZoomCamera();
    void OnPersonKilled(Mono::Person::PersonBase* killed);
    void OnReview();

    engine::TargetGroup* TargetGroup() const { return m_targetGroup.Get(); }
    int CameraFocusIndex() const { return m_cameraFocusIndex; }

    static void Describe(engine::TypeBuilder<RunPoseCameraState>& t);

    engine::Handle<engine::TargetGroup> m_targetGroup;
    engine::Handle<engine::VirtualCamera> m_weaponCollisionCamera;
    float m_playerWeight = 0.8f;
    float m_playerRadius = 1.0f;  ///< world units
    float m_enemyWeight = 0.2f;
    float m_enemyRadius = 5.0f;   ///< world units

protected:
    void OnDestroy() override;

private:
    void Subscribe();
    void OnGameState(int state);
    /// Tweens the member's radius and weight over `duration` (linear); nothing when it is not a member. Each step
    /// finds the member again and writes nothing once it is gone; `onComplete` runs at the end.
    void SmoothTarget(engine::SceneObject* member, float fromRadius, float toRadius, float fromWeight, float toWeight,
                      float duration, std::function<void()> onComplete);

    int m_cameraFocusIndex = 0;
    engine::SignalBus* m_signalBus = nullptr;  // injected
    engine::SignalToken m_personKilled;
    engine::SignalToken m_review;
    engine::Disposable m_gameState;
};

}  // namespace Mono::CameraStates
