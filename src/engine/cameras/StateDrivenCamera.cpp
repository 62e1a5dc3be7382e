/*
 * Chooses which child camera of a selector is live from the state of one animator layer.
 * ChooseLiveChild looks the state's name up in the instructions and stores the match in
 * m_liveChild. LiveCamera reads that handle, and the choice persists across frames until another
 * state replaces it. ChooseLiveChild therefore has to run first in a frame, or LiveCamera answers
 * with the previous choice, or null at the start.
 */
#include "engine/cameras/StateDrivenCamera.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void StateDrivenCamera::Instruction::Describe(TypeBuilder<Instruction>& t) {
    t.Name("Engine.Cameras.StateDrivenCamera.Instruction");
    t.Field("state", &Instruction::state);
    t.Field("camera", &Instruction::camera);
}

void StateDrivenCamera::Describe(TypeBuilder<StateDrivenCamera>& t) {
    t.Name("Engine.Cameras.StateDrivenCamera").Base<VirtualCameraBase>();
    t.Field("m_animatedTarget", &StateDrivenCamera::m_animatedTarget);
    t.Field("m_layerIndex", &StateDrivenCamera::m_layerIndex);
    t.Field("m_instructions", &StateDrivenCamera::m_instructions);
    t.Field("m_defaultBlend", &StateDrivenCamera::m_defaultBlend);
    t.Field("m_customBlends", &StateDrivenCamera::m_customBlends);
}

// The stored choice is kept while the child is switched off, so the same child is returned again
// once it is re-enabled.
VirtualCamera* StateDrivenCamera::LiveCamera() {
    VirtualCamera* child = m_liveChild.Get();
    return child && child->IsActiveAndEnabled() ? child : nullptr;
}

Animator* StateDrivenCamera::AnimatedTarget() const {
    if (Animator* a = m_animatedTarget.Get()) return a;
    return Object().GetComponent<Animator>();
}

void StateDrivenCamera::SetAnimatedTarget(Animator* animator) { m_animatedTarget = Handle<Animator>(animator); }

// A null camera enters the lookup as an empty name.
CameraBlendDefinition StateDrivenCamera::BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const {
    const std::string& fromName = from ? from->Object().Name() : std::string();
    const std::string& toName = to ? to->Object().Name() : std::string();
    return FindCameraBlend(m_customBlends, fromName, toName, m_defaultBlend);
}

void StateDrivenCamera::ChooseLiveChild() {
    const Animator* animator = AnimatedTarget();
    if (!animator && !m_warnedNoAnimator) {
        m_warnedNoAnimator = true;
        log::Warning("StateDrivenCamera '" + Object().Name() + "': no animator; its first camera stays live");
    }
    std::string state;
    if (animator) {
        // In a cross-fade from "idle" to "result" this yields "result" while "idle" is still
        // fading out.
        state = animator->IsInTransition(m_layerIndex) ? std::string(animator->GetNextStateInfo(m_layerIndex).name)
                                                       : animator->GetCurrentStateName(m_layerIndex);
    }
    if (!state.empty()) {
        // The first matching instruction wins; a later entry for the same state is not looked at
        // here.
        const auto it = std::find_if(m_instructions.begin(), m_instructions.end(),
                                     [&](const Instruction& i) { return i.state == state; });
        if (it != m_instructions.end()) {
            // A matching instruction whose camera is gone leaves the live child as it was, without
            // a warning.
            if (it->camera.Get()) m_liveChild = it->camera;
        } else if (std::find(m_warnedStates.begin(), m_warnedStates.end(), state) == m_warnedStates.end()) {
            m_warnedStates.push_back(state);
            log::Warning("StateDrivenCamera '" + Object().Name() + "': state '" + state +
                         "' has no camera; the live camera stays");
        }
    }
    // The fallback below runs only when nothing is live: before the first match, or after the live
    // child was destroyed.
    if (m_liveChild.Get()) return;
    for (const Instruction& i : m_instructions)
        if (i.camera.Get()) {
            m_liveChild = i.camera;
            return;
        }
}

}  // namespace engine
