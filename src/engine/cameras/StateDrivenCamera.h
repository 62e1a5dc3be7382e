#pragma once
// A selector of virtual cameras driven by an animator: each state of the animator's layer names one child
// camera (a VirtualCamera on a child object), and the child of the current state is live. During a cross-fade
// the state being entered counts, so the camera changes as the transition starts. Triggers set on the animator
// in Update take effect in the same frame's camera stage (the animator steps before it).
//
// When the live child changes, the brain blends with the selector's blend for that pair of children
// (m_customBlends by camera object names, "*" for any), else with its m_defaultBlend.
//
// A state without an instruction keeps the child that was live (a warning, once per state); before the
// animator's first step, or without an animator, the first instruction's camera is live.
//
// In a template or scene, beside an Engine.Animator (whose graph holds the states), the cameras on child objects:
//   {"class": "Engine.Cameras.StateDrivenCamera", "fields": {"m_priority": 10, "m_layerIndex": 0,
//    "m_instructions": [{"state": "user_pose", "camera": {"ref": 41}}, {"state": "result", "camera": {"ref": 43}}],
//    "m_defaultBlend": {"style": "EaseInOut", "time": 2},
//    "m_customBlends": [{"from": "PlayerShot", "to": "*", "blend": {"style": "Linear", "time": 0.5}}]}}
#include <string>
#include <vector>

#include "engine/cameras/CameraState.h"
#include "engine/cameras/VirtualCamera.h"
#include "engine/core/Handle.h"

namespace engine {

class Animator;

class StateDrivenCamera final : public VirtualCameraBase {
public:
    struct Instruction {
        std::string state;               ///< the state's name in the animator's layer
        Handle<VirtualCamera> camera;    ///< the child camera it makes live

        static void Describe(TypeBuilder<Instruction>& t);
    };

    static void Describe(TypeBuilder<StateDrivenCamera>& t);

    /// The child of the current state; null while that child is switched off (the brain then holds).
    VirtualCamera* LiveCamera() override;

    /// The animator whose states choose the camera; null (default) uses the one on this object.
    Animator* AnimatedTarget() const;
    void SetAnimatedTarget(Animator* animator);
    std::vector<Instruction>& Instructions() { return m_instructions; }
    CameraBlendDefinition& DefaultBlend() { return m_defaultBlend; }
    std::vector<CameraCustomBlend>& CustomBlends() { return m_customBlends; }

    /// The blend for a change between two of its children.
    CameraBlendDefinition BlendBetween(const VirtualCamera* from, const VirtualCamera* to) const;

    /// Reads the animator's state and picks the live child; the camera stage calls it once a frame, before the
    /// cameras update.
    void ChooseLiveChild();

private:
    Handle<Animator> m_animatedTarget;
    int m_layerIndex = 0;
    std::vector<Instruction> m_instructions;
    CameraBlendDefinition m_defaultBlend;
    std::vector<CameraCustomBlend> m_customBlends;

    Handle<VirtualCamera> m_liveChild;
    std::vector<std::string> m_warnedStates;
    bool m_warnedNoAnimator = false;
};

}  // namespace engine
