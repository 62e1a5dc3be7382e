#pragma once
// Behaviour objects attached to animator states. A controller names them by registered class; every Animator
// makes its own instances (copying the fields the controller's content gave them).
#include <string>
#include <string_view>

namespace engine {

class Animator;
template <class T>
class TypeBuilder;

/// What a behaviour callback learns about the state it runs for.
struct AnimatorStateInfo {
    std::string_view name;       ///< the state's name (valid while the controller lives)
    float normalizedTime = 0.0f; ///< time in the state over the clip length; the integer part counts loops
    float length = 0.0f;         ///< seconds of the state's clip (1 when it has none)
    float speed = 1.0f;          ///< the state's speed times its multiplier parameter, without the animator's
    bool loop = false;

    bool IsName(std::string_view stateName) const { return name == stateName; }
};

/// Derive, describe with `.Base<StateMachineBehaviour>()`, and name the class in a state's "behaviours".
/// Callbacks run inside the animator's step; a trigger they set is seen on the next step.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    /// The state was entered (at the start of its transition when the transition has a duration).
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer) {}
    /// Each step while in the state, after the step's time advance; not on the step that entered the state.
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer) {}
    /// The state was left (at the end of the transition when it has a duration).
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer) {}

    static void Describe(TypeBuilder<StateMachineBehaviour>& t);
};

}  // namespace engine
