/*
 * Passes the level to the rig's camera states and turns level phases into animator triggers. Init
 * reaches the states directly, while a trigger goes only to the animator, and the states hear of
 * the outcome through their own cameras' live events. Init should therefore come before the first
 * trigger, or a state could go live without its level.
 */
#include "levels/base/CameraStatesManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "levels/base/BaseCameraState.h"

namespace Mono::CameraStates {

void CameraStatesManager::Describe(engine::TypeBuilder<CameraStatesManager>& t) {
    t.Name("Mono.CameraStates.CameraStatesManager").Base<engine::Component>();
    t.Field("m_cameraStatesAnimator", &CameraStatesManager::m_cameraStatesAnimator);
    t.Field("m_cameraStates", &CameraStatesManager::m_cameraStates);
}

void CameraStatesManager::Init(CustomLevels::AbstractCustomLevelInfo* level) {
    // A state's Init may not destroy another state, but a copy keeps the walk safe whatever it does.
    const std::vector<engine::Handle<BaseCameraState>> states = m_cameraStates;
    for (const auto& handle : states)
        if (BaseCameraState* state = handle.Get()) state->Init(level);
}

// A rig without an animator drops the trigger for good: it is logged, not queued, so the current
// camera simply stays.
void CameraStatesManager::SetAnimatorTrigger(std::string_view triggerName) {
    engine::Animator* animator = m_cameraStatesAnimator.Get();
    if (!animator) {
        engine::log::Warning("CameraStatesManager on '" + Object().Name() + "': no m_cameraStatesAnimator; trigger '" +
                             std::string(triggerName) + "' is dropped.");
        return;
    }
    animator->SetTrigger(triggerName);
}

}  // namespace Mono::CameraStates
