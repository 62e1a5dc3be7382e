/*
 * Builds animator graphs in two ways: through chained calls such as AddLayer, AddState and When,
 * or from JSON through FromJson. The JSON reader works downwards with a helper for each level of
 * the graph; each helper reports trouble to one shared Problems list and drops the part that is
 * spoiled. Order matters there: parameters are read before layers, and a layer's states before its
 * transitions, because later steps look up names stored by earlier ones. Compiled turns the
 * finished graph into its resolved form once and keeps that result.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/anim/detail/CompiledController.h"
#include "engine/anim/detail/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFields.h"

namespace engine {

using anim_detail::Index;
using anim_detail::Join;
using anim_detail::KindName;
using anim_detail::Problems;
using json = nlohmann::json;

// ---- parameters, transitions, states, layers ----

AnimatorParameter AnimatorParameter::Float(std::string name, float value) {
    // The four factories set at most the default that matches the type. The other default fields
    // keep their zero or false initialisers, so `type` decides which field counts.
    AnimatorParameter p{std::move(name), AnimatorParameterType::Float};
    p.defaultFloat = value;
    return p;
}

AnimatorParameter AnimatorParameter::Int(std::string name, int value) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Int};
    p.defaultInt = value;
    return p;
}

AnimatorParameter AnimatorParameter::Bool(std::string name, bool value) {
    AnimatorParameter p{std::move(name), AnimatorParameterType::Bool};
    p.defaultBool = value;
    return p;
}

AnimatorParameter AnimatorParameter::Trigger(std::string name) {
    return AnimatorParameter{std::move(name), AnimatorParameterType::Trigger};
}

// Conditions are kept in call order. Returning the same transition allows chains:
// AddTransition("open").When(AnimatorConditionMode::If, "Open").Duration(0.25f) leaves one
// condition and a quarter-second cross-fade. The parameter name is stored without a lookup, so it
// may be declared later.
AnimatorTransition& AnimatorTransition::When(AnimatorConditionMode mode, std::string parameter, float threshold) {
    conditions.push_back({mode, std::move(parameter), threshold});
    return *this;
}

// Sets the flag together with the time, since writing `exitTime` alone leaves `hasExitTime` false
// and the transition without an exit-time condition.
AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorTransition& AnimatorTransition::Duration(float seconds) {
    duration = seconds;
    return *this;
}

// The destination is stored as a name and not resolved here, so a transition may point at a state
// that is added afterwards.
AnimatorTransition& AnimatorState::AddTransition(std::string destination) {
    AnimatorTransition& t = transitions.emplace_back();
    t.destination = std::move(destination);
    return t;
}

namespace {

// The behaviour class `type` when it can be made per Animator; otherwise the reason it cannot.
std::string BehaviourProblem(const TypeInfo& type) {
    // An empty result means the class is usable. AddBehaviour and ReadBehaviour both ask here, so
    // code and JSON accept the same classes and word a refusal the same way.
    if (!type.IsA(TypeOf<StateMachineBehaviour>()))
        return "'" + type.FullName() + "' is not a StateMachineBehaviour";
    if (!type.CanCreate()) return "'" + type.FullName() + "' cannot be created (abstract or no default constructor)";
    return {};
}

}  // namespace

bool AnimatorState::AddBehaviour(const TypeInfo& type) {
    const std::string problem = BehaviourProblem(type);
    if (!problem.empty()) {
        log::Error("AnimatorState '" + name + "': " + problem + "; behaviour not added.");
        return false;
    }
    // The null prototype means instances start from the class's own default field values. The
    // entry keeps only the address of `type`, so the TypeInfo must outlive this state.
    behaviours.push_back({&type, nullptr});
    return true;
}

// Names are not compared with existing states here; ReadState does its own duplicate check before
// it calls this.
AnimatorState& AnimatorLayer::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip) {
    AnimatorState& s = states.emplace_back();
    s.name = std::move(stateName);
    s.clip = std::move(clip);
    return s;
}

// The reference points into a vector, so use it before the next AddAnyStateTransition, which may
// move the elements.
AnimatorTransition& AnimatorLayer::AddAnyStateTransition(std::string destination) {
    AnimatorTransition& t = anyStateTransitions.emplace_back();
    t.destination = std::move(destination);
    return t;
}

// Null when no state has that name. The pointer leads into a deque, so appending further states
// leaves it valid, which ReadLayer relies on between its two passes.
AnimatorState* AnimatorLayer::FindState(std::string_view stateName) {
    const int i = anim_detail::FindStateIndex(*this, stateName);
    return i < 0 ? nullptr : &states[static_cast<std::size_t>(i)];
}

const AnimatorState* AnimatorLayer::FindState(std::string_view stateName) const {
    const int i = anim_detail::FindStateIndex(*this, stateName);
    return i < 0 ? nullptr : &states[static_cast<std::size_t>(i)];
}

// Defaulted here and not in the header, because destroying the unique_ptr member needs the
// complete CompiledController type, which the header only forward declares.
AnimatorController::AnimatorController() = default;
AnimatorController::~AnimatorController() = default;

AnimatorLayer& AnimatorController::AddLayer(std::string layerName) {
    AnimatorLayer& l = layers.emplace_back();
    l.name = std::move(layerName);
    return l;
}

// Linear search with an exact, case-sensitive match. If code has added the same name twice, the
// lowest index wins.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

const anim_detail::CompiledController& AnimatorController::Compiled() const {
    // Built on demand and cached in a mutable member, which is how a const controller can fill it.
    // Once it is set, later edits to parameters, layers or states no longer reach the returned
    // graph, and the problems gathered by Compile are not collected again.
    if (!m_compiled) {
        Problems problems;
        problems.NameSource("AnimatorController '" + name + "'");
        m_compiled = anim_detail::Compile(*this, problems);
    }
    return *m_compiled;
}

// ---- JSON ----

namespace {

// Matches the exact spelling, so "If" is accepted and "if" is not. On failure `out` is left
// untouched and the caller must drop the condition, otherwise it would run with the default mode
// If.
bool ParseMode(const std::string& text, AnimatorConditionMode& out) {
    static const std::pair<const char*, AnimatorConditionMode> kModes[] = {
        {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
        {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
        {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
    for (const auto& [name, mode] : kModes)
        if (text == name) {
            out = mode;
            return true;
        }
    return false;
}

// Same contract as ParseMode: exact lower-case names, and `out` is written only on success.
bool ParseType(const std::string& text, AnimatorParameterType& out) {
    static const std::pair<const char*, AnimatorParameterType> kTypes[] = {
        {"float", AnimatorParameterType::Float},
        {"int", AnimatorParameterType::Int},
        {"bool", AnimatorParameterType::Bool},
        {"trigger", AnimatorParameterType::Trigger}};
    for (const auto& [name, type] : kTypes)
        if (text == name) {
            out = type;
            return true;
        }
    return false;
}

// Returns false when the text (or one of its conditions) is malformed; the caller drops the transition.
bool ReadTransition(const json& j, AnimatorTransition& t, bool anyState, const std::string& path, Problems& problems) {
    if (!j.is_object()) {
        problems.Add(path, std::string("expected a transition object, found ") + KindName(j) + "; transition dropped");
        return false;
    }
    // The self-restart key is listed, and further down read, only for any-state transitions; a
    // state's own transition keeps the field's default of false.
    if (anyState)
        anim_detail::CheckMembers(j, {"to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"},
                                  path, problems);
    else
        anim_detail::CheckMembers(j, {"to", "conditions", "hasExitTime", "exitTime", "duration"}, path, problems);
    const auto to = j.find("to");
    if (to == j.end() || !to->is_string()) {
        problems.Add(Join(path, "to"), "a transition needs a destination state name; transition dropped");
        return false;
    }
    t.destination = to->get<std::string>();
    // The flag and the time are separate keys: an "exitTime" without "hasExitTime": true does not
    // switch the exit-time condition on, unlike the ExitTime() call, which sets both.
    anim_detail::ReadBool(j, "hasExitTime", t.hasExitTime, path, problems);
    anim_detail::ReadFloat(j, "exitTime", t.exitTime, path, problems);
    anim_detail::ReadFloat(j, "duration", t.duration, path, problems);
    if (anyState) anim_detail::ReadBool(j, "canTransitionToSelf", t.canTransitionToSelf, path, problems);
    const json* conditions = anim_detail::FindArray(j, "conditions", path, problems);
    // No array was found, which has two meanings. With the key absent the transition simply has no
    // conditions and is kept; with the key present but holding something else it is refused,
    // because keeping it would let it fire without the conditions it was meant to have.
    if (!conditions) return !j.contains("conditions");
    // A bad condition clears this flag but the loop goes on, so one load reports the faults of all
    // conditions. With three conditions and the second malformed, the first and third are still
    // parsed, yet the result is false and the whole transition is dropped.
    bool ok = true;
    for (std::size_t i = 0; i < conditions->size(); ++i) {
        const json& c = (*conditions)[i];
        const std::string at = Index(Join(path, "conditions"), i);
        if (!c.is_object()) {
            problems.Add(at, std::string("expected a condition object, found ") + KindName(c) + "; transition dropped");
            ok = false;
            continue;
        }
        anim_detail::CheckMembers(c, {"parameter", "mode", "threshold"}, at, problems);
        AnimatorCondition cond;
        const auto p = c.find("parameter");
        const auto m = c.find("mode");
        if (p == c.end() || !p->is_string()) {
            problems.Add(Join(at, "parameter"), "a condition needs a parameter name; transition dropped");
            ok = false;
            continue;
        }
        cond.parameter = p->get<std::string>();
        if (m == c.end() || !m->is_string() || !ParseMode(m->get<std::string>(), cond.mode)) {
            problems.Add(Join(at, "mode"), "expected one of If, IfNot, Greater, Less, Equals, NotEqual; transition dropped");
            ok = false;
            continue;
        }
        anim_detail::ReadFloat(c, "threshold", cond.threshold, at, problems);
        t.conditions.push_back(std::move(cond));
    }
    return ok;
}

// Appends the valid entries in list order. Must run before any layer is read, since ReadState and
// the transition checks look parameters up in the controller.
void ReadParameters(AnimatorController& c, const json& list, Problems& problems) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& p = list[i];
        const std::string path = Index("parameters", i);
        if (!p.is_object()) {
            problems.Add(path, std::string("expected a parameter object, found ") + KindName(p) + "; dropped");
            continue;
        }
        anim_detail::CheckMembers(p, {"name", "type", "default"}, path, problems);
        AnimatorParameter param;
        const auto name = p.find("name");
        if (name == p.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
            problems.Add(Join(path, "name"), "a parameter needs a name; dropped");
            continue;
        }
        param.name = name->get<std::string>();
        const auto type = p.find("type");
        if (type == p.end() || !type->is_string() || !ParseType(type->get<std::string>(), param.type)) {
            problems.Add(Join(path, "type"), "expected one of float, int, bool, trigger; parameter '" + param.name +
                                                 "' dropped");
            continue;
        }
        // Checked after the type, so only accepted parameters block a name: if the first "count"
        // has an unknown type and the second is an int, the second is kept. Between two valid ones
        // the first wins.
        if (c.FindParameter(param.name) >= 0) {
            problems.Add(Join(path, "name"), "parameter '" + param.name + "' is declared twice; dropped");
            continue;
        }
        // The declared type picks which reader handles "default" and which field receives it, so
        // the type has to be parsed before this point.
        switch (param.type) {
            case AnimatorParameterType::Float: anim_detail::ReadFloat(p, "default", param.defaultFloat, path, problems); break;
            case AnimatorParameterType::Int: anim_detail::ReadInt(p, "default", param.defaultInt, path, problems); break;
            case AnimatorParameterType::Bool: anim_detail::ReadBool(p, "default", param.defaultBool, path, problems); break;
            case AnimatorParameterType::Trigger:
                if (p.contains("default")) problems.Add(Join(path, "default"), "a trigger always starts unset; ignored");
                break;
        }
        c.parameters.push_back(std::move(param));
    }
}

void ReadBehaviour(AnimatorState& state, const json& j, const std::string& path, Problems& problems) {
    // Both spellings end in one pointer to the class name: the value itself for "Game.Chime", or
    // its "$type" member for an object. Null marks an object that lacks "$type".
    const json* typeText = &j;
    if (j.is_object()) {
        const auto it = j.find("$type");
        typeText = it == j.end() ? nullptr : &*it;
    }
    if (!typeText || !typeText->is_string()) {
        problems.Add(path, "expected a class name or {\"$type\": class name, fields...}; behaviour dropped");
        return;
    }
    const std::string& className = typeText->get_ref<const std::string&>();
    const TypeInfo* type = TypeRegistry::Instance().Find(className);
    if (!type) {
        problems.Add(path, "'" + className + "' is not a registered class; behaviour dropped");
        return;
    }
    if (std::string why = BehaviourProblem(*type); !why.empty()) {
        problems.Add(path, why + "; behaviour dropped");
        return;
    }
    AnimatorBehaviourEntry entry{type, nullptr};
    // A prototype is made only when there are fields besides "$type". {"$type": "Game.Flash"} has
    // size 1 and keeps the null prototype, just like the plain string form, while adding "m_count"
    // makes the size 2 and creates one.
    if (j.is_object() && j.size() > 1) {
        void* obj = type->Create();
        // Two pointers to one object: Cast gives the StateMachineBehaviour view that the
        // shared_ptr owns, while ReadObject needs the uncast `obj` that belongs with `*type`.
        // Ownership is taken before reading, as a throw from there ends up in FromJson's catch.
        std::shared_ptr<StateMachineBehaviour> prototype(Cast<StateMachineBehaviour>(obj, *type));
        data::ReadContext ctx;
        data::ReadObject(*type, obj, j, ctx, path);
        problems.Append(ctx.problems);
        entry.prototype = std::move(prototype);
    }
    state.behaviours.push_back(std::move(entry));
}

// First pass over a state: everything but its transitions (which need every state name of the layer).
bool ReadState(AnimatorLayer& layer, const AnimatorController& c, const json& j, const std::string& path,
               Problems& problems) {
    if (!j.is_object()) {
        problems.Add(path, std::string("expected a state object, found ") + KindName(j) + "; state dropped");
        return false;
    }
    anim_detail::CheckMembers(j, {"name", "clip", "speed", "speedParameter", "behaviours", "transitions"}, path,
                              problems);
    const auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
        problems.Add(Join(path, "name"), "a state needs a name; state dropped");
        return false;
    }
    // Looks among the states accepted so far, so the first of two equal names stays and the later
    // one is dropped along with its transitions.
    if (layer.FindState(name->get_ref<const std::string&>())) {
        problems.Add(Join(path, "name"), "state '" + name->get<std::string>() + "' is declared twice; dropped");
        return false;
    }
    // Past this point the state is kept: faults in its clip, speed or behaviours are reported
    // without returning false. ReadLayer depends on that, taking layer.states.back() as the state
    // just read whenever the result is true.
    AnimatorState& s = layer.AddState(name->get<std::string>());
    if (const auto clip = j.find("clip"); clip != j.end()) {
        // A string is only recorded in `clipRef`, leaving `clip` null until it is resolved; an
        // object is read into a clip right away. An explicit null is accepted silently and means
        // no clip.
        if (clip->is_string()) s.clipRef = clip->get<std::string>();
        else if (clip->is_object()) s.clip = anim_detail::ReadClip(*clip, problems, Join(path, "clip"));
        else if (!clip->is_null())
            problems.Add(Join(path, "clip"), std::string("expected a clip reference or a clip object, found ") +
                                                 KindName(*clip) + "; the state animates nothing");
    }
    anim_detail::ReadFloat(j, "speed", s.speed, path, problems);
    anim_detail::ReadString(j, "speedParameter", s.speedParameter, path, problems);
    // Needs the controller's parameters already loaded. A name that is unknown or not of type
    // Float is cleared, so the state falls back to its plain `speed`.
    if (!s.speedParameter.empty()) {
        const int p = c.FindParameter(s.speedParameter);
        if (p < 0 || c.parameters[static_cast<std::size_t>(p)].type != AnimatorParameterType::Float) {
            problems.Add(Join(path, "speedParameter"), "'" + s.speedParameter + "' is not a float parameter; ignored");
            s.speedParameter.clear();
        }
    }
    if (const json* behaviours = anim_detail::FindArray(j, "behaviours", path, problems))
        for (std::size_t i = 0; i < behaviours->size(); ++i)
            ReadBehaviour(s, (*behaviours)[i], Index(Join(path, "behaviours"), i), problems);
    return true;
}

void ReadTransitions(const json& list, std::vector<AnimatorTransition>& out, const AnimatorController& c,
                     const AnimatorLayer& layer, bool anyState, const std::string& path, Problems& problems) {
    // Survivors are appended in the order written, which is also the order in which they are
    // tried. ReadTransition checks the shape of the JSON first; CheckTransition then checks the
    // result against the controller and the layer, so the layer must already hold all its states.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = Index(path, i);
        AnimatorTransition t;
        if (!ReadTransition(list[i], t, anyState, at, problems)) continue;
        if (anim_detail::CheckTransition(c, layer, t, anyState, at, problems)) out.push_back(std::move(t));
    }
}

void ReadLayer(AnimatorController& c, const json& j, const std::string& path, Problems& problems) {
    if (!j.is_object()) {
        problems.Add(path, std::string("expected a layer object, found ") + KindName(j) + "; layer dropped");
        return;
    }
    anim_detail::CheckMembers(j, {"name", "weight", "defaultState", "states", "anyStateTransitions"}, path, problems);
    // Added with an empty name and filled in place. An entry that is not an object returned above
    // without adding a layer, so later layers can sit at a lower index than in the JSON, while
    // `path` still shows the JSON position.
    AnimatorLayer& layer = c.AddLayer({});
    anim_detail::ReadString(j, "name", layer.name, path, problems);
    anim_detail::ReadFloat(j, "weight", layer.weight, path, problems);
    // The value is pulled to the nearest end after the report: 1.5 becomes 1 and -0.2 becomes 0.
    if (layer.weight < 0.0f || layer.weight > 1.0f) {
        problems.Add(Join(path, "weight"), "must be within 0..1; clamped");
        layer.weight = std::clamp(layer.weight, 0.0f, 1.0f);
    }
    // Pairs the JSON of each accepted state with the state built from it. The raw pointers hold
    // because the JSON is not modified and `states` is a deque that only grows at its end.
    std::vector<std::pair<const json*, AnimatorState*>> read;
    if (const json* states = anim_detail::FindArray(j, "states", path, problems)) {
        for (std::size_t i = 0; i < states->size(); ++i) {
            const std::string at = Index(Join(path, "states"), i);
            if (ReadState(layer, c, (*states)[i], at, problems))
                read.emplace_back(&(*states)[i], &layer.states.back());
        }
        // Second pass, run once every state name is known, so a transition may lead to a state
        // listed later. `i` walks the JSON and `k` the accepted states: if entry 1 of three was
        // dropped, `read` holds entries 0 and 2, i = 1 matches nothing, and i = 2 matches k = 1.
        // Messages thus keep the JSON index, states[2], and not the shifted one.
        for (std::size_t i = 0, k = 0; i < states->size() && k < read.size(); ++i) {
            if (read[k].first != &(*states)[i]) continue;
            const std::string at = Index(Join(path, "states"), i);
            if (const json* ts = anim_detail::FindArray(*read[k].first, "transitions", at, problems))
                ReadTransitions(*ts, read[k].second->transitions, c, layer, false, Join(at, "transitions"), problems);
            ++k;
        }
    }
    if (const json* any = anim_detail::FindArray(j, "anyStateTransitions", path, problems))
        ReadTransitions(*any, layer.anyStateTransitions, c, layer, true, Join(path, "anyStateTransitions"), problems);
    // Read after the states because the name is looked up among them. A default that names a
    // dropped state counts as unknown too, and clearing it selects the first state.
    anim_detail::ReadString(j, "defaultState", layer.defaultState, path, problems);
    if (!layer.defaultState.empty() && !layer.FindState(layer.defaultState)) {
        problems.Add(Join(path, "defaultState"),
                     "unknown state '" + layer.defaultState + "'; using the first state");
        layer.defaultState.clear();
    }
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const data::JsonValue& value, data::ContentProblems* out) {
    const json& j = value.Get();
    // The name is picked out before anything is validated, so that the source is set before the
    // first problem is added, even the one for a value that is not an object.
    std::string owner = "AnimatorController";
    if (j.is_object()) {
        const auto n = j.find("name");
        if (n != j.end() && n->is_string()) owner += " '" + n->get<std::string>() + "'";
    }
    // Stands in when the caller passes no list, so the helpers can take a reference and need no
    // null checks.
    Problems own;
    Problems& problems = out ? *out : own;
    problems.NameSource(owner);
    if (!j.is_object()) {
        problems.Add("", std::string("expected an object, found ") + KindName(j));
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    // An exception during reading is turned into a problem, and the controller is still returned
    // with whatever had been stored by then. Callers therefore cannot take a non-null result as
    // proof of a complete graph.
    try {
        anim_detail::CheckMembers(j, {"name", "parameters", "layers", "guid", "type", "address", "labels"}, "",
                                  problems);
        anim_detail::ReadString(j, "name", c->name, "", problems);
        if (const json* params = anim_detail::FindArray(j, "parameters", "", problems)) ReadParameters(*c, *params, problems);
        if (const json* layers = anim_detail::FindArray(j, "layers", "", problems))
            for (std::size_t i = 0; i < layers->size(); ++i)
                ReadLayer(*c, (*layers)[i], Index("layers", i), problems);
        // Also reached when "layers" was present but each entry was dropped. It is only reported;
        // the empty controller is still returned.
        if (c->layers.empty()) problems.Add("layers", "the controller has no layers; it animates nothing");
    } catch (const std::exception& e) {
        problems.Add("", std::string("reading stopped: ") + e.what());
    }
    return c;
}

}  // namespace engine
