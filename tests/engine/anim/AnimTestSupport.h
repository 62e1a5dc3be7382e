#pragma once
// Shared pieces of the animator tests: a behaviour that records its callbacks, and small builders.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine::anim_test {

/// Lines written by Recorder behaviours: "<object> enter <state>", "... exit ...", "... update ...".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

/// Records enter and exit (and update when asked); sets `m_trigger` on enter when it is not empty.
class Recorder : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int) override {
        Note(a, "enter", s);
        if (!m_trigger.empty()) a.SetTrigger(m_trigger);
    }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) override {
        if (m_updates) Note(a, "update", s);
    }
    void OnStateExit(Animator& a, const AnimatorStateInfo& s, int) override { Note(a, "exit", s); }

    static void Describe(TypeBuilder<Recorder>& t) {
        t.Name("Engine.Tests.Anim.Recorder").Base<StateMachineBehaviour>();
        t.Field("m_trigger", &Recorder::m_trigger);
        t.Field("m_updates", &Recorder::m_updates);
    }

    std::string m_trigger;
    bool m_updates = false;

private:
    static void Note(Animator& a, const char* what, const AnimatorStateInfo& s) {
        Journal().push_back(a.Object().Name() + " " + what + " " + std::string(s.name));
    }
};

/// A recorder entry for `state` with the given fields.
inline void AddRecorder(AnimatorState& state, std::string trigger = {}, bool updates = false) {
    auto proto = std::make_shared<Recorder>();
    proto->m_trigger = std::move(trigger);
    proto->m_updates = updates;
    state.behaviours.push_back({&TypeOf<Recorder>(), proto});
}

/// A clip holding `property` at `value` (one key at 0), `length` seconds long.
inline std::shared_ptr<AnimationClip> ConstantClip(const std::string& name, const std::string& property, float value,
                                                   float length = 1.0f, const std::string& path = {}) {
    auto clip = std::make_shared<AnimationClip>(name, length);
    clip->AddCurve(path, property, AnimationCurve({{0.0f, value, 0.0f, 0.0f}}));
    return clip;
}

/// An animator on a new object, playing `controller`.
inline Animator* MakeAnimator(SceneObject* object, std::shared_ptr<const AnimatorController> controller) {
    Animator* a = object->AddComponent<Animator>();
    a->SetController(std::move(controller));
    return a;
}

}  // namespace engine::anim_test
