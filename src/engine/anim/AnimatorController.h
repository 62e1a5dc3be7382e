#pragma once
// Animator controller graphs: parameters, layers of states with clips and behaviours, and the transitions
// between them. One controller is shared by every Animator that plays it; don't change it after an
// Animator has used it (the resolved form is built once, on first use).
//
// JSON form (the content file's header members guid/name/type/address/labels are allowed beside these):
//   {
//     "parameters": [
//       { "name": "Open", "type": "trigger" },
//       { "name": "IsInstant", "type": "bool", "default": false },     type: float | int | bool | trigger
//       { "name": "count", "type": "int", "default": 0 }
//     ],
//     "layers": [ {
//       "name": "Base Layer", "weight": 1,                              the first layer always weighs 1
//       "defaultState": "closed",                                      default: the first state
//       "states": [ {
//         "name": "closed",                                            required, unique in the layer
//         "clip": "CurtainClosed",                                     a clip reference (the loader fills in the clip),
//                                                                      or an inline clip object (AnimationClip.h)
//         "speed": 1, "speedParameter": "speedMul",                    a float parameter multiplying speed
//         "behaviours": [ "Game.Chime", { "$type": "Game.Flash", "m_count": 2 } ],   registered classes
//         "transitions": [ {
//           "to": "open",                                              required: a state of this layer
//           "conditions": [ { "parameter": "Open", "mode": "If" },     If / IfNot: bools and triggers
//                           { "parameter": "count", "mode": "Greater", "threshold": 0 } ],
//                                                                      Greater / Less: floats and ints;
//                                                                      Equals / NotEqual: ints
//           "hasExitTime": false, "exitTime": 1,                       normalised state time
//           "duration": 0.25                                           seconds of cross-fade (0: a cut)
//         } ]
//       } ],
//       "anyStateTransitions": [ { "to": "open", "conditions": [...], "canTransitionToSelf": false } ]
//     } ]
//   }
// Transitions are tried in the order written (any-state ones first); the first whose conditions hold wins.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SharedFieldType.h"
#include "engine/core/TypeRegistry.h"

namespace engine::data {
class ContentProblems;
class JsonValue;
}  // namespace engine::data

namespace engine {

class AnimationClip;
class StateMachineBehaviour;
class TypeInfo;

namespace anim_detail {
struct CompiledController;
}

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;  ///< bools only: a trigger always starts unset

    static AnimatorParameter Float(std::string name, float value = 0.0f);
    static AnimatorParameter Int(std::string name, int value = 0);
    static AnimatorParameter Bool(std::string name, bool value = false);
    static AnimatorParameter Trigger(std::string name);
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;  ///< Greater / Less compare numerically; Equals / NotEqual round it to an int
};

struct AnimatorTransition {
    std::string destination;  ///< a state of the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalised state time at which the exit-time condition holds. Below 1 on a looping state it holds
    /// from that point of every loop.
    float exitTime = 1.0f;
    float duration = 0.0f;  ///< seconds of cross-fade; 0 switches at once
    bool canTransitionToSelf = false;  ///< any-state transitions only: may restart the current state

    /// Adds a condition; returns this transition for chaining.
    AnimatorTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0.0f);
    AnimatorTransition& ExitTime(float normalizedTime);
    AnimatorTransition& Duration(float seconds);
};

/// A behaviour class of a state, with the field values every instance starts from (null: the defaults).
struct AnimatorBehaviourEntry {
    const TypeInfo* type = nullptr;
    std::shared_ptr<const StateMachineBehaviour> prototype;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  ///< null: the state animates nothing
    std::string clipRef;        ///< the reference the JSON gave, left for the content loader to resolve
    float speed = 1.0f;         ///< negative runs time backwards (a looping clip wraps, others hold their start)
    std::string speedParameter; ///< a float parameter multiplying speed; empty for none
    std::vector<AnimatorBehaviourEntry> behaviours;
    std::vector<AnimatorTransition> transitions;

    /// Adds a transition (the reference lasts until the next AddTransition on this state).
    AnimatorTransition& AddTransition(std::string destination);
    /// Adds a behaviour of a registered class; false (with an error in the log) when it is not a creatable
    /// StateMachineBehaviour.
    bool AddBehaviour(const TypeInfo& type);
    template <class T>
    bool AddBehaviour() {
        return AddBehaviour(TypeOf<T>());
    }
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;       ///< 0..1 over the layers below; the first layer always counts as 1
    std::string defaultState;  ///< the entry state; empty: the first state
    std::deque<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    /// Adds a state (references to states stay valid as more are added).
    AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
    AnimatorTransition& AddAnyStateTransition(std::string destination);
    AnimatorState* FindState(std::string_view name);
    const AnimatorState* FindState(std::string_view name) const;
};

class AnimatorController {
public:
    AnimatorController();
    ~AnimatorController();

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::deque<AnimatorLayer> layers;

    /// Adds a layer (references to layers stay valid as more are added).
    AnimatorLayer& AddLayer(std::string name);
    /// Index into `parameters`, or -1.
    int FindParameter(std::string_view name) const;

    /// Reads the JSON form above. Problems name their place ("layers[0].states[2].transitions[1].conditions[0]:
    /// unknown parameter 'OnNext'") and go to `problems` (may be null) and to the log as warnings; the part
    /// they spoil is dropped (a transition with a bad condition is dropped whole, so it can never fire by
    /// mistake). Null only when `j` is not an object.
    static std::shared_ptr<AnimatorController> FromJson(const data::JsonValue& j, data::ContentProblems* problems);

    /// The resolved graph the Animator runs, built on the first call; problems of a controller built in code
    /// (unknown names) are logged then, once.
    const anim_detail::CompiledController& Compiled() const;

private:
    mutable std::unique_ptr<anim_detail::CompiledController> m_compiled;
};

/// An Animator's controller member is shared, never deep-copied (an instantiated copy plays the same
/// controller). Content loaders read it through readCustom and SharedFieldType<AnimatorController>::Set.
template <>
struct FieldTypeTrait<std::shared_ptr<const AnimatorController>> : SharedFieldTrait<AnimatorController> {};

}  // namespace engine
