#pragma once
// The result shot: a target group (its own object is the camera's follow and look-at target) of the player at
// weight 1 and the enemies at 1/n each. A kill takes the fighter out; a loss takes the player out; a win and the
// camera going live add the player again, or, in an ordinary fight level that is not won, the active enemies.
// "OnReview" adds the player again.
#include "engine/core/Handle.h"
#include "engine/reactive/Disposable.h"
#include "levels/base/BaseCameraState.h"

namespace engine {
class TargetGroup;
}
namespace Mono::Person {
class PersonBase;
}
namespace Mono::Person::Player {
class Player;
}

namespace Mono::CameraStates {

class ResultCameraState final : public BaseCameraState {
public:
    void Init(CustomLevels::AbstractCustomLevelInfo* level) override;
    /// Base (shadow distance); then, in an ordinary fight level, the members the result shows are added again.
    void OnCameraLive() override;

    engine::TargetGroup* TargetGroup() const { return m_targetGroup.Get(); }

    static void Describe(engine::TypeBuilder<ResultCameraState>& t);

    engine::Handle<engine::TargetGroup> m_targetGroup;
    float m_playerRadius = 1.0f;  ///< world units
    float m_enemyRadius = 5.0f;   ///< world units

protected:
    void OnDestroy() override;

private:
    void Subscribe();
    void OnPersonKilled(Mono::Person::PersonBase* killed);

    engine::SignalBus* m_signalBus = nullptr;                       // injected
    engine::Handle<Mono::Person::Player::Player> m_player;          // injected: the player "OnReview" adds
    engine::SignalToken m_personKilled;
    engine::SignalToken m_review;
    engine::Disposable m_gameState;
};

}  // namespace Mono::CameraStates
