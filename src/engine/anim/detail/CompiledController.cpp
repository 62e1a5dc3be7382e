/*
 * Turns an AnimatorController, which links states and parameters by name, into a
 * CompiledController that links them by index. Compile walks the layers, states and transitions;
 * CheckTransition vets each transition, and only a usable one reaches CompileTransition, which
 * relies on that check. Bad content does not stop the work: it is noted in problems under its
 * path, and compiling goes on without the part or with a fallback. The result points into the
 * controller's layers and states, so the controller must outlive it and those lists must not be
 * reallocated.
 */
#include "engine/anim/detail/CompiledController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/detail/JsonRead.h"

namespace engine::anim_detail {

namespace {

const char* ModeName(AnimatorConditionMode mode) {
    switch (mode) {
        case AnimatorConditionMode::If: return "If";
        case AnimatorConditionMode::IfNot: return "IfNot";
        case AnimatorConditionMode::Greater: return "Greater";
        case AnimatorConditionMode::Less: return "Less";
        case AnimatorConditionMode::Equals: return "Equals";
        case AnimatorConditionMode::NotEqual: return "NotEqual";
    }
    return "?";
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Equals and NotEqual fit ints alone, so a float has to be tested with Greater or Less; Equals on
// a float parameter gives false here and costs the transition.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Int;
    }
    return false;
}

}  // namespace

// Returns the first match, or -1 when there is none. For states Idle, Run, Run the name Run gives
// 1, so no name leads to the state at 2.
int FindStateIndex(const AnimatorLayer& layer, std::string_view name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Goes on after a failure, so one pass reports every problem of the transition. A true result
// promises CompileTransition that the destination and all parameters exist.
bool CheckTransition(const AnimatorController& controller, const AnimatorLayer& layer,
                     const AnimatorTransition& transition, bool anyState, const std::string& path, Problems& problems) {
    bool usable = true;
    if (FindStateIndex(layer, transition.destination) < 0) {
        problems.Add(path, "unknown destination state '" + transition.destination + "'; transition dropped");
        usable = false;
    }
    for (std::size_t i = 0; i < transition.conditions.size(); ++i) {
        const AnimatorCondition& c = transition.conditions[i];
        const std::string at = Index(Join(path, "conditions"), i);
        const int p = controller.FindParameter(c.parameter);
        if (p < 0) {
            problems.Add(at, "unknown parameter '" + c.parameter + "'; transition dropped");
            usable = false;
            // There is no type to check without a parameter, and -1 must not reach the index
            // below.
            continue;
        }
        const AnimatorParameterType type = controller.parameters[static_cast<std::size_t>(p)].type;
        if (!ModeFits(c.mode, type)) {
            problems.Add(at, std::string(ModeName(c.mode)) + " does not apply to " + TypeName(type) + " parameter '" +
                                 c.parameter + "'; transition dropped");
            usable = false;
        } else if (!std::isfinite(c.threshold)) {
            // The mode does not matter here: a NaN threshold drops the transition even for an If
            // condition, which is a yes-or-no test.
            problems.Add(at, "threshold is not a finite number; transition dropped");
            usable = false;
        }
    }
    if (anyState && transition.conditions.empty() && !transition.hasExitTime) {
        // It would fire on every step.
        problems.Add(path, "an any-state transition needs a condition or an exit time; transition dropped");
        usable = false;
    }
    // NaN fails every comparison, so the sign test alone would let it pass. A duration of 0 and a
    // negative exit time are accepted.
    if (!std::isfinite(transition.duration) || transition.duration < 0.0f || !std::isfinite(transition.exitTime)) {
        problems.Add(path, "duration and exit time must be finite, duration not negative; transition dropped");
        usable = false;
    }
    return usable;
}

namespace {

// Call it only after CheckTransition returned true: a parameter index of -1 would be used below
// unchecked.
CompiledTransition CompileTransition(const AnimatorController& controller, const AnimatorLayer& layer,
                                     const AnimatorTransition& t) {
    CompiledTransition out;
    out.destination = FindStateIndex(layer, t.destination);
    out.hasExitTime = t.hasExitTime;
    out.exitTime = t.exitTime;
    out.duration = t.duration;
    out.canTransitionToSelf = t.canTransitionToSelf;
    for (const AnimatorCondition& c : t.conditions) {
        const int p = controller.FindParameter(c.parameter);
        // Every condition is kept, in order, while triggers holds a parameter once: two If
        // conditions on one trigger give two conditions and one trigger entry.
        out.conditions.push_back({c.mode, p, c.threshold});
        // Only a trigger the transition waited for is used up; IfNot on a trigger leaves it alone.
        if (c.mode == AnimatorConditionMode::If &&
            controller.parameters[static_cast<std::size_t>(p)].type == AnimatorParameterType::Trigger &&
            std::find(out.triggers.begin(), out.triggers.end(), p) == out.triggers.end())
            out.triggers.push_back(p);
    }
    return out;
}

}  // namespace

std::unique_ptr<CompiledController> Compile(const AnimatorController& controller, Problems& problems) {
    auto out = std::make_unique<CompiledController>();
    for (std::size_t i = 0; i < controller.parameters.size(); ++i) {
        const std::string& name = controller.parameters[i].name;
        // emplace leaves an existing entry alone. Names A, B, A map A to 0 and B to 1, and index 2
        // is reported.
        if (!out->parameterIndex.emplace(name, static_cast<int>(i)).second)
            problems.Add(Index("parameters", i), "parameter '" + name + "' is declared twice; the first one is used");
    }
    for (std::size_t li = 0; li < controller.layers.size(); ++li) {
        const AnimatorLayer& layer = controller.layers[li];
        const std::string lpath = Index("layers", li);
        // The reference stays good while this layer is filled, since the list of layers grows
        // again only on the next turn.
        CompiledLayer& cl = out->layers.emplace_back();
        cl.source = &layer;
        // The first layer has full weight whatever its content says, so its own weight is neither
        // used nor reported.
        cl.weight = li == 0 ? 1.0f : layer.weight;
        if (!std::isfinite(cl.weight) || cl.weight < 0.0f || cl.weight > 1.0f) {
            problems.Add(Join(lpath, "weight"), "must be within 0..1; clamped");
            // 1.5 becomes 1 and -0.5 becomes 0. NaN and infinity become 0 as well, without passing
            // through the clamp.
            cl.weight = std::isfinite(cl.weight) ? std::clamp(cl.weight, 0.0f, 1.0f) : 0.0f;
        }
        if (!layer.states.empty()) {
            // No name means the first state. A layer without states skips this block, as the
            // fallback below needs a first state to name.
            cl.defaultState = layer.defaultState.empty() ? 0 : FindStateIndex(layer, layer.defaultState);
            if (cl.defaultState < 0) {
                problems.Add(Join(lpath, "defaultState"), "unknown state '" + layer.defaultState + "'; using '" +
                                                               layer.states.front().name + "'");
                cl.defaultState = 0;
            }
        }
        for (std::size_t si = 0; si < layer.states.size(); ++si) {
            const AnimatorState& state = layer.states[si];
            const std::string spath = Index(Join(lpath, "states"), si);
            // The search gives the first bearer of the name, so another index marks a repeat. The
            // repeat is still compiled: destinations are indices into the source's states, and the
            // compiled list must line up with them.
            if (FindStateIndex(layer, state.name) != static_cast<int>(si))
                problems.Add(spath, "state name '" + state.name + "' is used twice; transitions reach the first");
            CompiledState& cs = cl.states.emplace_back();
            cs.source = &state;
            if (!state.speedParameter.empty()) {
                const int p = controller.FindParameter(state.speedParameter);
                // The sign test has to come first, as it guards the lookup of the type.
                if (p < 0 || controller.parameters[static_cast<std::size_t>(p)].type != AnimatorParameterType::Float)
                    problems.Add(Join(spath, "speedParameter"),
                                 "'" + state.speedParameter + "' is not a float parameter; ignored");
                else
                    cs.speedParameter = p;
            }
            for (std::size_t ti = 0; ti < state.transitions.size(); ++ti) {
                const AnimatorTransition& t = state.transitions[ti];
                // A dropped transition leaves no gap, so later ones move up: if transition 0 of 3
                // fails, source 1 and 2 become 0 and 1. Their order stays, and problem paths still
                // count source positions.
                if (CheckTransition(controller, layer, t, false, Index(Join(spath, "transitions"), ti), problems))
                    cs.transitions.push_back(CompileTransition(controller, layer, t));
            }
        }
        for (std::size_t ti = 0; ti < layer.anyStateTransitions.size(); ++ti) {
            const AnimatorTransition& t = layer.anyStateTransitions[ti];
            // Passing true adds the demand for a condition or an exit time, which a state's own
            // transitions are not held to.
            if (CheckTransition(controller, layer, t, true, Index(Join(lpath, "anyStateTransitions"), ti), problems))
                cl.anyState.push_back(CompileTransition(controller, layer, t));
        }
    }
    return out;
}

}  // namespace engine::anim_detail
