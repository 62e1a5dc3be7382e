/*
 * Fills a target group with at most two members when the level is set. It subscribes to nothing,
 * so this class never changes the group after Init. The weights and radii are registered fields;
 * the default weights, 0.8 and 0.2, add up to 1.
 */
#include "levels/cameras/states/RunAnimationCameraState.h"

#include "engine/cameras/TargetGroup.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "levels/base/AbstractCustomLevelInfo.h"

namespace Mono::CameraStates {

void RunAnimationCameraState::Describe(engine::TypeBuilder<RunAnimationCameraState>& t) {
    t.Name("Mono.CameraStates.RunAnimationCameraState").Base<BaseCameraState>();
    t.Field("m_targetGroup", &RunAnimationCameraState::m_targetGroup);
    t.Field("m_playerWeight", &RunAnimationCameraState::m_playerWeight);
    t.Field("m_playerRadius", &RunAnimationCameraState::m_playerRadius);
    t.Field("m_enemyWeight", &RunAnimationCameraState::m_enemyWeight);
    t.Field("m_enemyRadius", &RunAnimationCameraState::m_enemyRadius);
}

void RunAnimationCameraState::Init(CustomLevels::AbstractCustomLevelInfo* level) {
    BaseCameraState::Init(level);
    if (!level) return;
    AddMember(m_targetGroup.Get(), LevelPlayerObject(), m_playerWeight, m_playerRadius);
    // The lookup can give null for index 0; the player is then the only member added.
    if (engine::Transform* first = level->FollowSecondCameraTransform(0))
        AddMember(m_targetGroup.Get(), &first->Object(), m_enemyWeight, m_enemyRadius);
}

}  // namespace Mono::CameraStates
