#pragma once
// The enemy-pose shot: the camera follows and looks at the camera target of the enemy the level shows
// (SelectViewEnemyIndex). Each index (the current one included) waits, a frame at a time, until that enemy's
// model is there. A newer index stops the wait of an older one, so the shot always ends on the enemy shown
// last. Disabling the state drops the subscription.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/time/Scheduler.h"
#include "levels/base/BaseCameraState.h"

namespace Korvo::Core::Utils {
class SubscribersContainer;
}
namespace Mono::CustomLevels {
class FightLevelInfo;
}

namespace Mono::CameraStates {

class EnemyPoseCameraState final : public BaseCameraState {
public:
    EnemyPoseCameraState();
    ~EnemyPoseCameraState() override;

    /// Base Init; with a fight level that has enemies, follows its SelectViewEnemyIndex.
    void Init(CustomLevels::AbstractCustomLevelInfo* level) override;

    static void Describe(engine::TypeBuilder<EnemyPoseCameraState>& t);

protected:
    void OnDisable() override;

private:
    void OnSelectViewEnemy(int index);
    engine::Routine TargetEnemy(int index);

    std::unique_ptr<Korvo::Core::Utils::SubscribersContainer> m_subscribersContainer;
    engine::Handle<CustomLevels::FightLevelInfo> m_fightLevelInfo;
    engine::RoutineHandle m_targetRoutine;
};

}  // namespace Mono::CameraStates
