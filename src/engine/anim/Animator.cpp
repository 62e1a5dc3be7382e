/*
 * Plays an animator controller on a scene object: a step advances the layers' states and
 * cross-fades, writes sampled properties and bones, runs IK callbacks and then fires clip events.
 * The public Animator methods reach the running state through EnsureMachine, which builds a
 * Machine on demand from the current controller. Within Step the layers move first and record the
 * clip time they crossed, property curves are written next, then bones, and events come last. User
 * code called on the way may reset or replace the machine, so the step checks after each callback
 * whether it may go on.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/anim/AnimPropertyRegistry.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventMethods.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/Avatar.h"
#include "engine/anim/detail/IkSolver.h"
#include "engine/anim/detail/PoseBuffer.h"
#include "engine/anim/detail/CompiledController.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"

namespace engine {

using anim_detail::CompiledController;
using anim_detail::CompiledLayer;
using anim_detail::CompiledTransition;
using anim_detail::Placement;
using namespace anim_detail;  // ChannelBits

namespace {

// Loops one step may cross in a looping clip before older wraps are skipped (a tiny clip at a huge step
// would otherwise fire events without end).
constexpr float kMaxWrapsPerStep = 64.0f;

// One slot serves all parameter types; the type at the same index of controller->parameters
// decides which member counts, so both lists must keep the same order and size.
struct ParamValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;            // bools; for triggers: set
    std::uint64_t stamp = 0;   // triggers: the step number current when set; visible in later steps only
};

// The handle is tested before each access.get or access.set, because the object may be destroyed
// while the binding stays in the list.
struct Binding {
    Handle<SceneObject> target;
    AnimPropertyBinding access;
};

// A stretch of clip time crossed by one advance; its events fire after sampling.
struct EventSpan {
    const AnimationClip* clip;
    float from;
    float to;
    bool includeFrom;  // the state's first advance: events exactly at its start fire too
};

// Playback state of one layer. The next* members, elapsed and the snapshots have meaning while
// transition is set; the source of the cross-fade stays in current until the fade completes.
struct LayerRun {
    int current = -1;
    float time = 0.0f;  // seconds of clip time in the current state (may exceed the length)
    // True from entry until the first advance has been recorded as a span; that span then includes
    // an event lying exactly on the start time.
    bool fresh = false;
    std::uint64_t currentEntered = 0;  // the step that entered the current state

    const CompiledTransition* transition = nullptr;  // running cross-fade
    int next = -1;
    float nextTime = 0.0f;
    bool nextFresh = false;
    std::uint64_t nextEntered = 0;
    float elapsed = 0.0f;
    std::vector<float> snapshot;  // per binding: its value when the cross-fade began
    std::vector<Placement> boneSnapshot;  // per pose node: its local placement when the cross-fade began
};

// Sampled local placements of the pose nodes, with the channels each sample set.
struct BonePose {
    // Entries here may be left over from earlier samples; a channel counts when its bit is set in
    // has.
    std::vector<Placement> value;
    std::vector<std::uint8_t> has;
    void Reset(std::size_t n) {
        value.resize(n);
        has.assign(n, 0);
    }
};

// Mixes all three channels without looking at any channel mask, so a caller has to fill the unset
// channels beforehand, as SampleLayerBones does, or restore them afterwards, as EvaluateBones
// does.
Placement Blend(const Placement& a, const Placement& b, float w) {
    return {math::Lerp(a.position, b.position, w), math::Lerp(a.rotation, b.rotation, w),
            math::Lerp(a.scale, b.scale, w)};
}

}  // namespace

// The run-time side of one controller. It holds plain pointers into the controller, and a machine
// replaced during its own step is parked in m_retired so that the running member functions still
// have a valid object to return through.
struct Animator::Machine {
    const AnimatorController* controller = nullptr;
    const CompiledController* compiled = nullptr;
    std::vector<ParamValue> params;
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> behaviours;  // [layer][state]
    // The class each behaviour was created as, which BehaviourObjects hands out together with the
    // object.
    std::unordered_map<const StateMachineBehaviour*, const TypeInfo*> behaviourTypes;
    std::vector<LayerRun> layers;

    std::vector<Binding> bindings;
    std::unordered_map<const AnimationClip*, std::vector<int>> clipCurves;  // curve index -> binding, or -1
    // False makes the next Step call Bind; SetAvatar and a failed pose.Read clear it.
    bool bound = false;

    // The bone pose path: clips' bone tracks and the avatar's bones, sampled into the pose buffer.
    PoseBuffer pose;
    std::unordered_map<const AnimationClip*, std::vector<int>> clipBones;  // bone track index -> pose node, or -1
    std::shared_ptr<const Avatar> avatar;  // bound; null when the animator is not a humanoid
    HumanNodes humanNodes{};
    IkState ik;
    // While set, BodyPosition and BodyRotation answer from ik instead of from the last finished
    // pass.
    bool inIkPass = false;
    bool evaluated = false;  // bodyPosition / bodyRotation come from a pass
    Vec3 bodyPosition{0.0f};
    Quat bodyRotation{1.0f, 0.0f, 0.0f, 0.0f};
    BonePose poseA, poseB, poseLayer, poseFinal;

    // Raised at the start of each Step and left alone by ResetState. A trigger set before the
    // first step carries stamp 0, and that step runs as number 1, so the trigger is seen there.
    std::uint64_t step = 0;
    std::uint64_t epoch = 0;  // moves on every reset: a callback that resets the machine ends the step
    bool stepping = false;
    bool abandoned = false;   // the animator replaced this machine during its own step

    // Per-step scratch, kept to avoid allocations.
    std::vector<float> layerValue, finalValue, valueA, valueB;
    std::vector<std::uint8_t> layerHas, finalHas, hasA, hasB;
    std::vector<EventSpan> spans;

    // Creates the behaviours and default parameters at once, so parameters can be set before the
    // first step. Binding to scene objects waits for Step or Rebind.
    explicit Machine(const AnimatorController& c) : controller(&c), compiled(&c.Compiled()) {
        behaviours.resize(compiled->layers.size());
        for (std::size_t l = 0; l < compiled->layers.size(); ++l) {
            const CompiledLayer& cl = compiled->layers[l];
            behaviours[l].resize(cl.states.size());
            for (std::size_t s = 0; s < cl.states.size(); ++s)
                for (const AnimatorBehaviourEntry& e : cl.states[s].source->behaviours)
                    if (auto b = MakeBehaviour(e)) {
                        // Recorded before the move, because b is empty afterwards.
                        behaviourTypes.emplace(b.get(), e.type);
                        behaviours[l][s].push_back(std::move(b));
                    }
        }
        ResetState();
    }

    // Builds a separate behaviour for this machine from the entry's type and copies the
    // prototype's fields into it. Returns null when the type is absent, cannot be created or is
    // not a StateMachineBehaviour; the constructor then leaves the entry out.
    static std::unique_ptr<StateMachineBehaviour> MakeBehaviour(const AnimatorBehaviourEntry& e) {
        if (!e.type || !e.type->CanCreate()) return nullptr;
        void* obj = e.type->Create();
        // The cast to const void* yields the start of the whole prototype object, which may differ
        // from the address of the base it is held through.
        if (e.prototype) e.type->CopyFields(obj, dynamic_cast<const void*>(e.prototype.get()));
        StateMachineBehaviour* b = Cast<StateMachineBehaviour>(obj, *e.type);
        if (!b) {
            // The object is not owned by a smart pointer yet, so the failure path has to destroy
            // it through its own type.
            e.type->Destroy(obj);
            return nullptr;
        }
        return std::unique_ptr<StateMachineBehaviour>(b);
    }

    // Returns parameters to their defaults and layers to the point before their first entry, where
    // current is -1. Bindings, pose nodes, IK values and behaviours stay, and no exit callbacks
    // are sent.
    void ResetState() {
        params.assign(controller->parameters.size(), {});
        for (std::size_t i = 0; i < params.size(); ++i) {
            const AnimatorParameter& p = controller->parameters[i];
            params[i].f = p.defaultFloat;
            params[i].i = p.defaultInt;
            // Triggers start unset even if their defaultBool is true.
            params[i].b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        }
        layers.assign(compiled->layers.size(), {});
        for (LayerRun& r : layers) {
            // Take writes one snapshot entry per binding without growing the list, so the size has
            // to match bindings from here on.
            r.snapshot.assign(bindings.size(), 0.0f);
            r.boneSnapshot.assign(pose.Size(), {});
        }
        // Makes Going fail for a step in progress, which stops that step before it uses layer data
        // replaced here.
        ++epoch;
    }

    // ---- names ----

    int Param(const Animator& a, std::string_view name, AnimatorParameterType want, const char* call) const {
        const auto it = compiled->parameterIndex.find(name);
        if (it == compiled->parameterIndex.end()) {
            log::Warning("Animator on '" + a.Object().Name() + "': " + call + "('" + std::string(name) +
                         "'): no such parameter; ignored.");
            return -1;
        }
        const AnimatorParameterType type = controller->parameters[static_cast<std::size_t>(it->second)].type;
        // A trigger may be read through GetBool but not written through SetBool. The text in call
        // decides this, so it is more than wording for the warning.
        const bool fits = type == want || (want == AnimatorParameterType::Bool && type == AnimatorParameterType::Trigger &&
                                           std::string_view(call) == "GetBool");
        if (!fits) {
            log::Warning("Animator on '" + a.Object().Name() + "': " + call + "('" + std::string(name) +
                         "'): the parameter has another type; ignored.");
            return -1;
        }
        return it->second;
    }

    // ---- state facts ----

    const AnimationClip* Clip(int layer, int state) const {
        return compiled->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].source->clip.get();
    }
    // A state without a clip, or with an empty one, counts as one second long. This keeps
    // divisions by the length away from zero: with exit time 0.5 and speed 1 such a state can be
    // left after half a second.
    float Length(int layer, int state) const {
        const AnimationClip* clip = Clip(layer, state);
        return clip && clip->Length() > 0.0f ? clip->Length() : 1.0f;
    }
    // The state's own speed times its speed parameter, if it has one: 2 with a parameter of 0.5
    // gives 1. A product that is not finite becomes 0, so that it cannot spoil the state's time.
    float StateSpeed(int layer, int state) const {
        const auto& cs = compiled->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
        float speed = cs.source->speed;
        if (cs.speedParameter >= 0) speed *= params[static_cast<std::size_t>(cs.speedParameter)].f;
        return std::isfinite(speed) ? speed : 0.0f;
    }
    AnimatorStateInfo Info(int layer, int state, float time) const {
        AnimatorStateInfo info;
        // A layer that has not been entered has state -1 and reports a default info.
        if (state < 0) return info;
        const auto& cs = compiled->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
        const AnimationClip* clip = cs.source->clip.get();
        info.name = cs.source->name;
        info.length = Length(layer, state);
        // Whole loops are counted in: 2.5 seconds into a clip of length 2 gives 1.25.
        info.normalizedTime = time / info.length;
        info.speed = StateSpeed(layer, state);
        info.loop = clip && clip->IsLooping();
        return info;
    }

    // ---- conditions ----

    bool TriggerVisible(int p) const {
        const ParamValue& v = params[static_cast<std::size_t>(p)];
        // A trigger set by a callback during step 7 gets stamp 7 and fails 7 < 7, so transitions
        // see it in step 8. One set between steps 7 and 8 also has stamp 7 and is seen in step 8.
        // This keeps the result independent of which layer's callback set it.
        return v.b && v.stamp < step;
    }

    // All conditions must hold together, and the exit time too if there is one. A transition with
    // neither holds at once.
    bool Holds(const CompiledTransition& t, int layer, const LayerRun& r) const {
        for (const auto& c : t.conditions) {
            const ParamValue& v = params[static_cast<std::size_t>(c.parameter)];
            const AnimatorParameterType type = controller->parameters[static_cast<std::size_t>(c.parameter)].type;
            const bool isTrigger = type == AnimatorParameterType::Trigger;
            // Greater and Less compare integers as floats against the unrounded threshold: 3 is
            // greater than 2.5.
            const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
            bool ok = false;
            switch (c.mode) {
                case AnimatorConditionMode::If: ok = isTrigger ? TriggerVisible(c.parameter) : v.b; break;
                case AnimatorConditionMode::IfNot: ok = isTrigger ? !TriggerVisible(c.parameter) : !v.b; break;
                case AnimatorConditionMode::Greater: ok = number > c.threshold; break;
                case AnimatorConditionMode::Less: ok = number < c.threshold; break;
                // The threshold is rounded to the nearest integer, so 2.6 matches the value 3.
                case AnimatorConditionMode::Equals: ok = v.i == static_cast<int>(std::lround(c.threshold)); break;
                case AnimatorConditionMode::NotEqual: ok = v.i != static_cast<int>(std::lround(c.threshold)); break;
            }
            if (!ok) return false;
        }
        if (t.hasExitTime) {
            // With length 2 and exit time 0.75 on a looping clip, time 5 gives n = 2.5 and
            // progress 0.5, which is too early; time 5.5 gives 2.75 and 0.75, which holds. An exit
            // time of 1.5 is compared with n itself and holds from time 3 onward.
            const float n = r.time / Length(layer, r.current);
            const AnimationClip* clip = Clip(layer, r.current);
            const bool loop = clip && clip->IsLooping();
            // Below 1 on a looping state the exit point comes round in every loop.
            const float progress = loop && t.exitTime < 1.0f ? n - std::floor(n) : n;
            if (progress < t.exitTime) return false;
        }
        return true;
    }

    // Any-state transitions come before the state's own, and within each list the first that holds
    // wins. The layer must have been entered, since r.current is used as an index.
    const CompiledTransition* Choose(int layer, const LayerRun& r) const {
        const CompiledLayer& cl = compiled->layers[static_cast<std::size_t>(layer)];
        for (const CompiledTransition& t : cl.anyState) {
            // Without this an any-state transition whose conditions stay true would restart its
            // own destination again and again.
            if (t.destination == r.current && !t.canTransitionToSelf) continue;
            if (Holds(t, layer, r)) return &t;
        }
        for (const CompiledTransition& t : cl.states[static_cast<std::size_t>(r.current)].transitions)
            if (Holds(t, layer, r)) return &t;
        return nullptr;
    }

    // ---- callbacks ----

    enum class Call { Enter, Update, Exit };

    // False when the step must stop: the animator died, was reset or got another machine.
    bool Notify(Animator& a, Call call, int layer, int state, float time, std::uint64_t epoch0) {
        const auto& list = behaviours[static_cast<std::size_t>(layer)][static_cast<std::size_t>(state)];
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Built anew for each behaviour, because the one before may have changed the parameter
            // that drives the state's speed.
            const AnimatorStateInfo info = Info(layer, state, time);
            StateMachineBehaviour& b = *list[i];
            switch (call) {
                case Call::Enter: b.OnStateEnter(a, info, layer); break;
                case Call::Update: b.OnStateUpdate(a, info, layer); break;
                case Call::Exit: b.OnStateExit(a, info, layer); break;
            }
            // Checked after each call, before anything else of the machine is used: a callback may
            // have reset it, and the remaining behaviours must then not hear of the old state.
            if (!Going(a, epoch0)) return false;
        }
        return true;
    }

    // Reading these members stays valid after a replacement, since the old machine lives in
    // m_retired until Tick has left Step.
    bool Going(const Animator& a, std::uint64_t epoch0) const { return a.IsAlive() && !abandoned && epoch == epoch0; }

    // ---- binding ----

    void Bind(Animator& a) {
        // Resolves each distinct clip's curves to slots in bindings. Curves of different clips
        // with the same path and property share one slot, which is what lets cross-fades and
        // layers mix them. Failed lookups are remembered in byKey as -1, so one bad curve key
        // warns once per Bind even if several clips contain it.
        bindings.clear();
        clipCurves.clear();
        bound = true;
        AnimBindContext context;
        std::map<std::pair<std::string, std::string>, int> byKey;
        for (const CompiledLayer& cl : compiled->layers) {
            for (const auto& cs : cl.states) {
                const AnimationClip* clip = cs.source->clip.get();
                // Several states may play the same clip; its curve map must be filled once or the
                // indexes would no longer line up with Curves().
                if (!clip || clipCurves.count(clip)) continue;
                std::vector<int>& map = clipCurves[clip];
                for (const AnimationCurveBinding& curve : clip->Curves()) {
                    auto key = std::pair{curve.path, curve.property};
                    auto found = byKey.find(key);
                    if (found == byKey.end()) found = byKey.emplace(key, MakeBinding(a, *clip, curve, context)).first;
                    map.push_back(found->second);
                }
            }
        }
        const std::size_t n = bindings.size();
        // These arrays are all indexed by binding, so they are resized together whenever the list
        // of bindings changes.
        for (auto* v : {&layerValue, &finalValue, &valueA, &valueB}) v->assign(n, 0.0f);
        for (auto* v : {&layerHas, &finalHas, &hasA, &hasB}) v->assign(n, 0);
        for (LayerRun& r : layers) r.snapshot.assign(n, 0.0f);
        BindBones(a);
    }

    // Works in three passes: collect the distinct paths of avatar bones and bone tracks, let the
    // pose buffer build its nodes from all of them together, then turn path slots into node
    // indexes. The pose is built once, so every path has to be known before Build.
    void BindBones(Animator& a) {
        clipBones.clear();
        avatar = a.m_avatar;
        humanNodes.fill(-1);
        std::vector<std::string> paths;
        std::map<std::string, int, std::less<>> pathIndex;
        auto want = [&](const std::string& path) {
            // A path already collected keeps its slot, so an avatar bone and a track on the same
            // object lead to the same node.
            const auto [it, added] = pathIndex.emplace(path, static_cast<int>(paths.size()));
            if (added) paths.push_back(path);
            return it->second;
        };
        std::array<int, kHumanBoneCount> humanPath{};
        humanPath.fill(-1);
        if (avatar)
            for (int b = 0; b < kHumanBoneCount; ++b)
                if (avatar->IsMapped(static_cast<HumanBone>(b)))
                    humanPath[static_cast<std::size_t>(b)] = want(avatar->Get(static_cast<HumanBone>(b)).path);
        std::vector<std::pair<const AnimationClip*, std::vector<int>>> clipPaths;
        for (const CompiledLayer& cl : compiled->layers)
            for (const auto& cs : cl.states) {
                const AnimationClip* clip = cs.source->clip.get();
                if (!clip || clip->BoneTracks().empty() || clipBones.count(clip)) continue;
                // Creates an empty entry as a mark that the clip is taken care of, so a second
                // state with this clip is skipped; the third pass fills it.
                clipBones[clip];
                std::vector<int> slots;
                for (const BoneTrack& track : clip->BoneTracks()) {
                    if (track.path.empty()) {
                        log::Warning("Animator on '" + a.Object().Name() + "': clip '" + clip->Name() +
                                     "' has a bone track without a path; bone tracks move objects below the animator, "
                                     "track ignored.");
                        // The placeholder keeps slots parallel to BoneTracks(), because
                        // SampleBones pairs the two by index.
                        slots.push_back(-1);
                        continue;
                    }
                    slots.push_back(want(track.path));
                }
                clipPaths.emplace_back(clip, std::move(slots));
            }
        std::vector<int> nodeOf;
        pose.Build(a.GetTransform(), paths, nodeOf);
        for (auto& [clip, slots] : clipPaths) {
            std::vector<int>& map = clipBones[clip];
            for (std::size_t k = 0; k < slots.size(); ++k) {
                const int node = slots[k] < 0 ? -1 : nodeOf[static_cast<std::size_t>(slots[k])];
                // Tracks with an empty path have slot -1 and were already reported above, so this
                // warning is for paths that found no node.
                if (slots[k] >= 0 && node < 0)
                    log::Warning("Animator on '" + a.Object().Name() + "': clip '" + clip->Name() + "' animates '" +
                                 clip->BoneTracks()[k].path + "', which is not below the animator; track ignored.");
                map.push_back(node);
            }
        }
        if (avatar) {
            for (int b = 0; b < kHumanBoneCount; ++b) {
                const int slot = humanPath[static_cast<std::size_t>(b)];
                if (slot < 0) continue;
                const int node = nodeOf[static_cast<std::size_t>(slot)];
                if (node < 0) {
                    log::Error("Animator on '" + a.Object().Name() + "': the avatar's " +
                               std::string(HumanBoneName(static_cast<HumanBone>(b))) + " ('" +
                               avatar->Get(static_cast<HumanBone>(b)).path +
                               "') is not below the animator; no IK pass for it.");
                    // One missing bone gives up the whole avatar for this machine, and node
                    // indexes already stored for earlier bones are cleared with it. The animator's
                    // own m_avatar stays set, and bone tracks still play.
                    avatar.reset();
                    humanNodes.fill(-1);
                    break;
                }
                humanNodes[static_cast<std::size_t>(b)] = node;
            }
        }
        for (LayerRun& r : layers) r.boneSnapshot.assign(pose.Size(), {});
        for (BonePose* p : {&poseA, &poseB, &poseLayer, &poseFinal}) p->Reset(pose.Size());
    }

    // Resolves one curve to an object and a property accessor and returns its index in bindings,
    // or -1 after a warning. An empty path means the animator's own object.
    int MakeBinding(Animator& a, const AnimationClip& clip, const AnimationCurveBinding& curve, AnimBindContext& context) {
        SceneObject* target = &a.Object();
        if (!curve.path.empty()) {
            Transform* t = a.GetTransform().Find(curve.path);
            if (!t) {
                log::Warning("Animator on '" + a.Object().Name() + "': clip '" + clip.Name() + "' animates '" +
                             curve.path + "', which is not below the animator; curve ignored.");
                return -1;
            }
            target = &t->Object();
        }
        const AnimPropertyRegistry& properties = a.Rt().Get<AnimPropertyRegistry>();
        AnimPropertyBinding access = properties.Bind(curve.property, *target, context);
        if (!access) {
            if (!properties.Contains(curve.property))
                log::Warning("Animator on '" + a.Object().Name() + "': clip '" + clip.Name() + "' animates unknown property '" +
                             curve.property + "'; curve ignored.");
            else
                log::Warning("Animator on '" + a.Object().Name() + "': object '" + target->Name() + "' cannot take '" +
                             curve.property + "' (clip '" + clip.Name() + "'); curve ignored.");
            return -1;
        }
        bindings.push_back({Handle<SceneObject>(target), std::move(access)});
        // Curve maps store this position, so bindings may only grow until the next Bind clears
        // both.
        return static_cast<int>(bindings.size()) - 1;
    }

    // ---- the step ----

    void Step(Animator& a, float dt) {
        // The order matters: layers settle their states, properties are written, bones are
        // evaluated and written, then events fire, so an event method finds the object already in
        // this step's pose. Each early return has to clear stepping, or Tick would ignore this
        // machine from then on.
        stepping = true;
        ++step;
        // Taken before any callback can run; a later difference means that the machine was reset
        // during this step.
        const std::uint64_t epoch0 = epoch;
        if (!bound) Bind(a);
        spans.clear();
        const float advance = dt * a.m_speed;
        for (int l = 0; l < static_cast<int>(layers.size()); ++l) {
            // A step stopped here writes no property or bone and fires no event, since the spans
            // and states may belong to a machine that has been reset.
            if (!StepLayer(a, l, advance, epoch0)) {
                stepping = false;
                return;
            }
        }
        Write();
        if (!EvaluateBones(a, epoch0)) {
            stepping = false;
            return;
        }
        FireEvents(a, epoch0);
        stepping = false;
    }

    void BeginState(float& time, bool& fresh, std::uint64_t& entered) const {
        time = 0.0f;
        fresh = true;
        // Compared with step in StepLayer, so a state gets no update callback in the step that
        // entered it.
        entered = step;
    }

    // Takes `t` from the layer's current state: consumes its triggers, then cuts (exit, then enter) or starts
    // its cross-fade (the destination enters now). False when the step must stop.
    bool Take(Animator& a, int l, const CompiledTransition& t, std::uint64_t epoch0) {
        LayerRun& r = layers[static_cast<std::size_t>(l)];
        // Cleared before the callbacks run. If OnStateEnter sets the same trigger again, it gets a
        // new stamp and counts for the next step instead of being wiped here.
        for (int p : t.triggers) params[static_cast<std::size_t>(p)].b = false;
        if (t.duration <= 0.0f) {
            // On failure the layer is left untouched, because a reset has already put new contents
            // into it. The exit callback runs while the old state is still current.
            if (!Notify(a, Call::Exit, l, r.current, r.time, epoch0)) return false;
            r.current = t.destination;
            BeginState(r.time, r.fresh, r.currentEntered);
            return Notify(a, Call::Enter, l, r.current, r.time, epoch0);
        }
        // Reads the live properties before this step writes any, so the snapshot holds what was
        // visible when the fade began, other layers' influence included. A destroyed target gives
        // 0.
        for (std::size_t b = 0; b < bindings.size(); ++b)
            r.snapshot[b] = bindings[b].target.Get() ? bindings[b].access.get() : 0.0f;
        pose.ReadLocals(r.boneSnapshot);
        r.transition = &t;
        r.next = t.destination;
        r.elapsed = 0.0f;
        BeginState(r.nextTime, r.nextFresh, r.nextEntered);
        // The destination is entered as the fade starts, while the source gets its exit callback
        // in StepLayer when the fade ends.
        return Notify(a, Call::Enter, l, r.next, r.nextTime, epoch0);
    }

    // The part of `advance` (animator seconds) that came after `t`'s exit point, when the state's time moved
    // from `from` to its present time at `speed`. `t` did not hold at `from` (else it was taken before the
    // advance), so the exit point lies inside the advance.
    float RestAfterExit(int l, const LayerRun& r, const CompiledTransition& t, float from, float advance,
                        float speed) const {
        // Without an exit time, or when time does not run forward, there is no exit point to
        // measure from, so the transition starts at the end of the step.
        if (!t.hasExitTime || advance <= 0.0f || speed <= 0.0f) return 0.0f;
        const float length = Length(l, r.current);
        const AnimationClip* clip = Clip(l, r.current);
        const bool loop = clip && clip->IsLooping();
        // Below 1 on a looping state the exit point comes round in every loop: the first one after `from`.
        const float exitAt = (loop && t.exitTime < 1.0f ? std::floor(from / length) + t.exitTime : t.exitTime) * length;
        // Dividing by speed turns clip seconds into animator seconds. For a looping clip of length
        // 2 with exit time 0.75 and speed 2, moving from 1.2 to 1.8 takes 0.3 seconds; the exit
        // point is 1.5, so 0.15 seconds are left.
        return std::clamp((r.time - exitAt) / speed, 0.0f, advance);
    }

    bool StepLayer(Animator& a, int l, float advance, std::uint64_t epoch0) {
        LayerRun& r = layers[static_cast<std::size_t>(l)];
        const CompiledLayer& cl = compiled->layers[static_cast<std::size_t>(l)];
        // A layer without a default state plays nothing. Its current stays -1, which the sampling
        // functions check for.
        if (cl.defaultState < 0) return true;

        // The default state is entered in the first step after creation or a reset, not when the
        // machine is built.
        if (r.current < 0) {
            r.current = cl.defaultState;
            BeginState(r.time, r.fresh, r.currentEntered);
            if (!Notify(a, Call::Enter, l, r.current, r.time, epoch0)) return false;
        }

        // Set when a transition was taken before the advance, so that the check after the advance
        // does not take a second one in the same step. A running cross-fade is not interrupted: no
        // transition is looked for until it has ended.
        bool took = false;
        if (!r.transition) {
            if (const CompiledTransition* t = Choose(l, r)) {
                took = true;
                if (!Take(a, l, *t, epoch0)) return false;
            }
        }

        // Read after a possible Take: following a cut it is 0, the start of the new state. The
        // speed below is read late too, since callbacks may have changed its parameter.
        float from = r.time;
        const float speed = StateSpeed(l, r.current);
        // During a cross-fade the source state goes on playing.
        r.time += advance * speed;
        float nextAdvance = advance;  // the share of this step a cross-fade and its destination play
        if (!took && !r.transition) {
            // An exit time reached by this advance is taken now; the part of the step after the exit point is
            // played by the transition (and its destination).
            if (const CompiledTransition* t = Choose(l, r)) {
                const float rest = RestAfterExit(l, r, *t, from, advance, speed);
                // For a cut, the old state's time is wound back to the exit point, so that neither
                // its events nor its exit callback lie beyond it. Its span has to be stored before
                // Take replaces current, time and fresh. The new state then plays the rest at its
                // own speed: 0.2 seconds left at speed 2 bring it to 0.4.
                if (t->duration <= 0.0f) {
                    r.time -= rest * speed;
                    if (const AnimationClip* clip = Clip(l, r.current)) spans.push_back({clip, from, r.time, r.fresh});
                    if (!Take(a, l, *t, epoch0)) return false;
                    from = r.time;
                    r.time += rest * StateSpeed(l, r.current);
                } else {
                    if (!Take(a, l, *t, epoch0)) return false;
                    // The source keeps its full advance, while the destination and the fade itself
                    // start at the exit point and get just the time after it.
                    nextAdvance = rest;
                }
            }
        }
        // After a late cut this span belongs to the new state, and r.fresh is true again through
        // BeginState, so an event at its very start fires.
        if (const AnimationClip* clip = Clip(l, r.current)) spans.push_back({clip, from, r.time, r.fresh});
        r.fresh = false;
        if (r.transition) {
            const float nextFrom = r.nextTime;
            r.nextTime += nextAdvance * StateSpeed(l, r.next);
            if (const AnimationClip* clip = Clip(l, r.next)) spans.push_back({clip, nextFrom, r.nextTime, r.nextFresh});
            r.nextFresh = false;
            // The fade runs in animator seconds, unaffected by either state's speed. A fade of 0.1
            // seconds that gets 0.3 here completes within this very step.
            r.elapsed += std::abs(nextAdvance);
            if (r.elapsed >= r.transition->duration) {
                // Kept aside because current and time are overwritten before the exit callback. A
                // callback asking for the current state therefore already sees the destination,
                // while the info passed to it describes the state that ended.
                const int old = r.current;
                const float oldTime = r.time;
                r.current = r.next;
                r.time = r.nextTime;
                r.currentEntered = r.nextEntered;
                r.transition = nullptr;
                r.next = -1;
                if (!Notify(a, Call::Exit, l, old, oldTime, epoch0)) return false;
            }
        }

        // Updates follow the advance, so they report the new time. During a cross-fade both states
        // are updated, except one that was entered in this step.
        if (r.currentEntered != step && !Notify(a, Call::Update, l, r.current, r.time, epoch0)) return false;
        if (r.transition && r.nextEntered != step && !Notify(a, Call::Update, l, r.next, r.nextTime, epoch0))
            return false;
        return true;
    }

    // ---- sampling ----

    static float SampleTime(const AnimationClip& clip, float time) {
        const float length = clip.Length();
        // A looping clip wraps: time 5.5 with length 2 samples at 1.5. Others hold their first or
        // last moment, and a clip of length 0 is sampled at 0.
        if (clip.IsLooping() && length > 0.0f) return math::Repeat(time, length);
        return std::clamp(time, 0.0f, length);
    }

    // Fills the slots this clip animates and leaves the rest alone. The caller has to clear has
    // first; value may hold old numbers wherever has is 0.
    void SampleClip(const AnimationClip* clip, float time, std::vector<float>& value, std::vector<std::uint8_t>& has) {
        if (!clip) return;
        const auto it = clipCurves.find(clip);
        if (it == clipCurves.end()) return;
        const float t = SampleTime(*clip, time);
        const auto& curves = clip->Curves();
        for (std::size_t i = 0; i < curves.size() && i < it->second.size(); ++i) {
            const int b = it->second[i];
            if (b < 0) continue;
            value[static_cast<std::size_t>(b)] = curves[i].curve.Evaluate(t);
            has[static_cast<std::size_t>(b)] = 1;
        }
    }

    // This layer's values into layerValue / layerHas.
    void SampleLayer(int l) {
        // Without a clip the flags stay 0, so a state that has none leaves the properties to the
        // lower layers or to their present values.
        std::fill(layerHas.begin(), layerHas.end(), 0);
        const LayerRun& r = layers[static_cast<std::size_t>(l)];
        if (r.current < 0) return;
        if (!r.transition) {
            SampleClip(Clip(l, r.current), r.time, layerValue, layerHas);
            return;
        }
        std::fill(hasA.begin(), hasA.end(), 0);
        std::fill(hasB.begin(), hasB.end(), 0);
        SampleClip(Clip(l, r.current), r.time, valueA, hasA);
        SampleClip(Clip(l, r.next), r.nextTime, valueB, hasB);
        // The duration is above 0 here, because Take starts a cross-fade for positive durations
        // alone and cuts otherwise. With 0.1 of 0.25 seconds elapsed w is 0.4, which turns 10 and
        // 20 into 14.
        const float w = std::clamp(r.elapsed / r.transition->duration, 0.0f, 1.0f);
        for (std::size_t b = 0; b < bindings.size(); ++b) {
            if (!hasA[b] && !hasB[b]) continue;
            // A side that does not animate the property holds the value it had when the cross-fade began.
            const float from = hasA[b] ? valueA[b] : r.snapshot[b];
            const float to = hasB[b] ? valueB[b] : r.snapshot[b];
            // A discrete property cannot hold a value in between, so it takes the destination's
            // value from the beginning of the fade.
            if (bindings[b].access.discrete) layerValue[b] = hasB[b] ? to : from;
            else layerValue[b] = math::LerpUnclamped(from, to, w);
            layerHas[b] = 1;
        }
    }

    // Combines the layers from the first upward in finalValue and touches the objects once at the
    // end, so no half-mixed value becomes visible to them.
    void Write() {
        if (bindings.empty()) return;
        std::fill(finalHas.begin(), finalHas.end(), 0);
        for (int l = 0; l < static_cast<int>(layers.size()); ++l) {
            const float weight = compiled->layers[static_cast<std::size_t>(l)].weight;
            // The first layer is the base and plays in full whatever its weight says; later layers
            // at weight 0 are not even sampled.
            if (l > 0 && weight <= 0.0f) continue;
            SampleLayer(l);
            for (std::size_t b = 0; b < bindings.size(); ++b) {
                if (!layerHas[b]) continue;
                if (l == 0 || bindings[b].access.discrete || weight >= 1.0f) {
                    finalValue[b] = layerValue[b];
                } else {
                    // The base is what lower layers produced in this step, or the live property if
                    // none animates it. A base of 10 and a layer value of 30 at weight 0.25 give
                    // 15.
                    const float base = finalHas[b] ? finalValue[b]
                                                   : (bindings[b].target.Get() ? bindings[b].access.get() : 0.0f);
                    finalValue[b] = math::LerpUnclamped(base, layerValue[b], weight);
                }
                finalHas[b] = 1;
            }
        }
        for (std::size_t b = 0; b < bindings.size(); ++b)
            if (finalHas[b] && bindings[b].target.Get()) bindings[b].access.set(finalValue[b]);
    }

    // ---- bones ----

    void SampleBones(const AnimationClip* clip, float time, BonePose& out) const {
        // Sets a has bit for each channel the track really has keys for. A track with rotation
        // alone leaves position and scale to the snapshot, lower layers or present pose.
        if (!clip) return;
        const auto it = clipBones.find(clip);
        if (it == clipBones.end()) return;
        const float t = SampleTime(*clip, time);
        const auto& tracks = clip->BoneTracks();
        for (std::size_t k = 0; k < tracks.size() && k < it->second.size(); ++k) {
            const int node = it->second[k];
            if (node < 0) continue;
            const BoneTrack& track = tracks[k];
            Placement& v = out.value[static_cast<std::size_t>(node)];
            std::uint8_t& has = out.has[static_cast<std::size_t>(node)];
            if (!track.position.Empty()) {
                v.position = track.position.Sample(t);
                has |= kPosition;
            }
            if (!track.rotation.Empty()) {
                v.rotation = track.rotation.Sample(t);
                has |= kRotation;
            }
            if (!track.scale.Empty()) {
                v.scale = track.scale.Sample(t);
                has |= kScale;
            }
        }
    }

    // This layer's bone placements into poseLayer.
    void SampleLayerBones(int l) {
        std::fill(poseLayer.has.begin(), poseLayer.has.end(), 0);
        const LayerRun& r = layers[static_cast<std::size_t>(l)];
        if (r.current < 0) return;
        if (!r.transition) {
            SampleBones(Clip(l, r.current), r.time, poseLayer);
            return;
        }
        std::fill(poseA.has.begin(), poseA.has.end(), 0);
        std::fill(poseB.has.begin(), poseB.has.end(), 0);
        SampleBones(Clip(l, r.current), r.time, poseA);
        SampleBones(Clip(l, r.next), r.nextTime, poseB);
        const float w = std::clamp(r.elapsed / r.transition->duration, 0.0f, 1.0f);
        for (std::size_t n = 0; n < pose.Size(); ++n) {
            // A node takes part if either side animates any of its channels, and the result claims
            // the channels of both.
            const std::uint8_t has = poseA.has[n] | poseB.has[n];
            if (!has) continue;
            // A side that does not animate a channel holds the placement it had when the cross-fade began.
            const Placement& snap = r.boneSnapshot[n];
            // Copies are needed, since missing channels are filled in before mixing. If A has
            // rotation alone and B position alone, the position runs from the snapshot to B and
            // the rotation from A to the snapshot.
            Placement from = poseA.value[n], to = poseB.value[n];
            if (!(poseA.has[n] & kPosition)) from.position = snap.position;
            if (!(poseA.has[n] & kRotation)) from.rotation = snap.rotation;
            if (!(poseA.has[n] & kScale)) from.scale = snap.scale;
            if (!(poseB.has[n] & kPosition)) to.position = snap.position;
            if (!(poseB.has[n] & kRotation)) to.rotation = snap.rotation;
            if (!(poseB.has[n] & kScale)) to.scale = snap.scale;
            poseLayer.value[n] = Blend(from, to, w);
            poseLayer.has[n] = has;
        }
    }

    // Samples every layer into the pose buffer, runs the IK pass of a humanoid and writes the bones. False when
    // a callback ended the step.
    bool EvaluateBones(Animator& a, std::uint64_t epoch0) {
        // Having no bones is no failure: returning true lets Step go on to the events.
        if (pose.Empty()) return true;
        if (!pose.Read(a.GetTransform())) {
            bound = false;  // an object of the skeleton is gone: bind afresh on the next step
            return true;
        }
        std::fill(poseFinal.has.begin(), poseFinal.has.end(), 0);
        for (int l = 0; l < static_cast<int>(layers.size()); ++l) {
            const float weight = compiled->layers[static_cast<std::size_t>(l)].weight;
            if (l > 0 && weight <= 0.0f) continue;
            SampleLayerBones(l);
            for (std::size_t n = 0; n < pose.Size(); ++n) {
                const std::uint8_t has = poseLayer.has[n];
                if (!has) continue;
                Placement& out = poseFinal.value[n];
                // Starting from the complete local placement keeps poseFinal complete from the
                // first layer that touches the node, so the next layer can use it as a whole base
                // even though its has mask names fewer channels.
                const Placement base = poseFinal.has[n] ? out : pose.Local(static_cast<int>(n));
                Placement mixed =
                    (l == 0 || weight >= 1.0f) ? poseLayer.value[n] : Blend(base, poseLayer.value[n], weight);
                // Channels this layer did not sample hold leftovers in poseLayer, so whatever the
                // mixing made of them is replaced with the base again.
                if (!(has & kPosition)) mixed.position = base.position;
                if (!(has & kRotation)) mixed.rotation = base.rotation;
                if (!(has & kScale)) mixed.scale = base.scale;
                out = mixed;
                // Adds just the sampled channels; those copied from the base were not animated and
                // must not be reported as such.
                poseFinal.has[n] |= has;
            }
        }
        for (std::size_t n = 0; n < pose.Size(); ++n) {
            const std::uint8_t has = poseFinal.has[n];
            if (!has) continue;
            Placement& local = pose.Local(static_cast<int>(n));
            if (has & kPosition) local.position = poseFinal.value[n].position;
            if (has & kRotation) local.rotation = poseFinal.value[n].rotation;
            if (has & kScale) local.scale = poseFinal.value[n].scale;
            pose.Mark(static_cast<int>(n), has);
        }
        // The locals have just changed, so world placements are refreshed before the IK pass and
        // ReadBody work with the pose.
        pose.UpdateWorld();
        if (avatar) {
            // BeginPass has to come before the callbacks, which adjust ik through the Animator
            // setters, and Solve after them. The body is read last, so that later queries give the
            // solved body.
            BeginPass(pose, *avatar, humanNodes, ik);
            inIkPass = true;
            const bool going = RunIkCallbacks(a, epoch0);
            inIkPass = false;
            // The transforms keep their old placement, because pose.Write is not reached.
            if (!going) return false;
            Solve(pose, *avatar, humanNodes, ik);
            ReadBody(pose, *avatar, humanNodes, bodyPosition, bodyRotation);
            evaluated = true;
        }
        pose.Write();
        return true;
    }

    // Runs once per step, after all layers have been combined, and hence passes layer 0 whatever
    // the controller's layer count.
    bool RunIkCallbacks(Animator& a, std::uint64_t epoch0) {
        for (Component* c : a.Object().Components()) {
            auto* receiver = dynamic_cast<IAnimatorIK*>(c);
            if (!receiver || !c->IsAlive() || !c->IsActiveAndEnabled()) continue;
            receiver->OnAnimatorIK(0);
            if (!Going(a, epoch0)) return false;
        }
        return true;
    }

    // The body of the pose the transforms hold now (before the first pass).
    void ReadBodyNow(const Animator& a) {
        // If the pose cannot be read, the stored body keeps its last value. The evaluated flag is
        // not set here, so queries read the transforms afresh until the first IK pass has run.
        if (!avatar || !pose.Read(a.GetTransform())) return;
        pose.UpdateWorld();
        ReadBody(pose, *avatar, humanNodes, bodyPosition, bodyRotation);
    }

    // ---- events ----

    void FireEvents(Animator& a, std::uint64_t epoch0) {
        // Copied: an event may reset the machine, and a reset must not pull the list from under us.
        const std::vector<EventSpan> list = spans;
        for (const EventSpan& s : list)
            if (!FireSpan(a, s, epoch0)) return;
    }

    bool Fire(Animator& a, const AnimationClip& clip, const AnimationEvent& e, std::uint64_t epoch0) {
        const int calls = AnimationEventMethods::Dispatch(a.Object(), e);
        // FirstMissingReceiver is asked only if nothing received the event; the order of the two
        // tests matters if asking leaves a mark in the clip.
        if (calls == 0 && clip.FirstMissingReceiver(e.functionName))
            log::Warning("Animator on '" + a.Object().Name() + "': clip '" + clip.Name() + "' calls '" + e.functionName +
                         "', which no component of the object receives.");
        return Going(a, epoch0);
    }

    // Fires the events between from and to in playing order, backwards if time ran backwards. The
    // start is left out and the end included, so neighbouring spans fire a boundary event once:
    // with an event at 0.5, the span 0.3 to 0.5 fires it and 0.5 to 0.7 does not. Returns false
    // when an event ended the step.
    bool FireSpan(Animator& a, const EventSpan& s, std::uint64_t epoch0) {
        const AnimationClip& clip = *s.clip;
        const auto& events = clip.Events();
        // A step of zero length crosses nothing, except in a state just entered, whose events at
        // the start are still due.
        if (events.empty() || (s.from == s.to && !s.includeFrom)) return true;
        const bool forward = s.to >= s.from;
        const float length = clip.Length();
        auto crossed = [&](float t, float from, float to) {
            if (t == from) return s.includeFrom;
            return forward ? (t > from && t <= to) : (t < from && t >= to);
        };
        if (!clip.IsLooping() || length <= 0.0f) {
            const float from = std::clamp(s.from, 0.0f, length);
            const float to = std::clamp(s.to, 0.0f, length);
            // Once a clip has ended, both ends clamp to the same point: with length 1, the span
            // 1.2 to 1.5 becomes 1 to 1 and fires nothing, so final events are not repeated.
            if (from == to && !(s.includeFrom && s.from == from)) return true;
            for (std::size_t k = 0; k < events.size(); ++k) {
                const AnimationEvent& e = events[forward ? k : events.size() - 1 - k];
                if (crossed(e.time, from, to) && !Fire(a, clip, e, epoch0)) return false;
            }
            return true;
        }
        float from = s.from;
        const float to = s.to;
        const float span = std::abs(to - from);
        // Moves the start closer to the end, so the most recent loops are the ones kept. With
        // length 0.1 and a span of 100 seconds, the last 6.4 seconds are searched.
        if (span > kMaxWrapsPerStep * length) from = forward ? to - kMaxWrapsPerStep * length : to + kMaxWrapsPerStep * length;
        // Each loop touched by the span is searched with the event times shifted by whole lengths.
        // With length 2 and a span from 1.5 to 4.5, loops 0 to 2 are visited; an event at 0.5 is
        // tried at 0.5, 2.5 and 4.5 and fires for the last two.
        const long first = static_cast<long>(std::floor(std::min(from, to) / length));
        const long last = static_cast<long>(std::floor(std::max(from, to) / length));
        for (long i = 0; i <= last - first; ++i) {
            const long loop = forward ? first + i : last - i;
            for (std::size_t k = 0; k < events.size(); ++k) {
                const AnimationEvent& e = events[forward ? k : events.size() - 1 - k];
                const float t = static_cast<float>(loop) * length + e.time;
                if (crossed(t, from, to) && !Fire(a, clip, e, epoch0)) return false;
            }
        }
        return true;
    }
};

// ---- Animator ----

Animator::Animator() = default;
// Defined here because destroying the owned machines needs the full definition of Machine.
Animator::~Animator() = default;

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Name("Engine.Animator").Base<Component>();
    t.Field("m_controller", &Animator::m_controller);
    t.Field("m_avatar", &Animator::m_avatar);
    t.Field("m_speed", &Animator::m_speed);
    t.Field("m_keepAnimatorStateOnDisable", &Animator::m_keepAnimatorStateOnDisable);
}

// Gives the machine for the present controller, or null without one. It builds lazily and compares
// controller pointers, so a controller written straight into the described field is noticed as
// well. Even const queries may therefore create a machine.
Animator::Machine* Animator::EnsureMachine() const {
    if (!m_controller) {
        if (m_machine && !m_machine->stepping) m_machine.reset();
        return nullptr;
    }
    if (!m_machine || m_machine->controller != m_controller.get()) {
        // The old machine is still on the call stack below, so it is marked and parked instead of
        // destroyed; Going then ends its step.
        if (m_machine && m_machine->stepping) {
            m_machine->abandoned = true;
            m_retired.push_back(std::move(m_machine));
        }
        m_machine = std::make_unique<Machine>(*m_controller);
    }
    return m_machine.get();
}

// Drops the running machine even when the same controller is passed again, so states, parameters
// and IK values start over.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (m_machine && m_machine->stepping) {
        m_machine->abandoned = true;
        m_retired.push_back(std::move(m_machine));
    }
    // Goes before the assignment, because the machine holds plain pointers into the controller
    // that the next line may release.
    m_machine.reset();
    m_controller = std::move(controller);
}

void Animator::Awake() {
    Rt().Get<AnimatorSystem>().Add(*this);
}

// Without the keep flag, disabling puts parameters and states back to their defaults. Done from a
// callback, this also ends the running step, since ResetState moves the epoch.
void Animator::OnDisable() {
    if (m_keepAnimatorStateOnDisable) return;
    if (Machine* m = EnsureMachine()) m->ResetState();
}

// Speed 0 is accepted: states stand still, but steps go on and transitions can still be taken. A
// refused value leaves the old speed in force.
void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0.0f) {
        log::Warning("Animator on '" + Object().Name() + "': speed " + std::to_string(speed) + " refused; kept " +
                     std::to_string(m_speed) + ".");
        return;
    }
    m_speed = speed;
}

namespace {
void NoController(const Animator& a, const char* call, std::string_view name) {
    log::Warning("Animator on '" + a.Object().Name() + "' has no controller; " + call + "('" + std::string(name) +
                 "') ignored.");
}
}  // namespace

void Animator::SetTrigger(std::string_view name) {
    Machine* m = EnsureMachine();
    if (!m) return NoController(*this, "SetTrigger", name);
    const int p = m->Param(*this, name, AnimatorParameterType::Trigger, "SetTrigger");
    if (p < 0) return;
    ParamValue& v = m->params[static_cast<std::size_t>(p)];
    // With a new stamp, a trigger set after step 4 and set again by a callback in step 5 would be
    // hidden from the layers still to run in step 5.
    if (!v.b) v.stamp = m->step;  // set again while set: it keeps its first stamp
    v.b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    Machine* m = EnsureMachine();
    if (!m) return NoController(*this, "ResetTrigger", name);
    const int p = m->Param(*this, name, AnimatorParameterType::Trigger, "ResetTrigger");
    if (p >= 0) m->params[static_cast<std::size_t>(p)].b = false;
}

// 32-bit FNV-1a over the bytes of the name, with multiplication wrapping as unsigned arithmetic
// does. Reading the bytes as unsigned char gives the same result whether or not char is signed.
// The int may be negative: an empty name gives -2128831035.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return static_cast<int>(h);
}

namespace {
// The name of the controller's parameter whose hash is `id`; empty (with a warning) when there is none.
std::string_view NameOfHash(const Animator& a, const AnimatorController* controller, int id, const char* call) {
    // Hashes the parameter names in order and returns the first match, so of two names with equal
    // hashes the earlier is used. The view points into the controller's own string.
    if (controller)
        for (const AnimatorParameter& p : controller->parameters)
            if (Animator::StringToHash(p.name) == id) return p.name;
    log::Warning("Animator on '" + a.Object().Name() + "': " + call + "(" + std::to_string(id) +
                 "): no parameter has that hash; ignored.");
    return {};
}
}  // namespace

void Animator::SetTrigger(int id) {
    const std::string_view name = NameOfHash(*this, m_controller.get(), id, "SetTrigger");
    // An empty name means that NameOfHash has already warned.
    if (!name.empty()) SetTrigger(name);
}

void Animator::ResetTrigger(int id) {
    const std::string_view name = NameOfHash(*this, m_controller.get(), id, "ResetTrigger");
    if (!name.empty()) ResetTrigger(name);
}

void Animator::SetBool(std::string_view name, bool value) {
    Machine* m = EnsureMachine();
    if (!m) return NoController(*this, "SetBool", name);
    const int p = m->Param(*this, name, AnimatorParameterType::Bool, "SetBool");
    if (p >= 0) m->params[static_cast<std::size_t>(p)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    Machine* m = EnsureMachine();
    if (!m) {
        NoController(*this, "GetBool", name);
        return false;
    }
    const int p = m->Param(*this, name, AnimatorParameterType::Bool, "GetBool");
    // For a trigger this is the plain flag without the stamp test, so it reads true as soon as it
    // is set, before transitions can see it.
    return p >= 0 && m->params[static_cast<std::size_t>(p)].b;
}

void Animator::SetInteger(std::string_view name, int value) {
    Machine* m = EnsureMachine();
    if (!m) return NoController(*this, "SetInteger", name);
    const int p = m->Param(*this, name, AnimatorParameterType::Int, "SetInteger");
    if (p >= 0) m->params[static_cast<std::size_t>(p)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    Machine* m = EnsureMachine();
    if (!m) {
        NoController(*this, "GetInteger", name);
        return 0;
    }
    const int p = m->Param(*this, name, AnimatorParameterType::Int, "GetInteger");
    return p >= 0 ? m->params[static_cast<std::size_t>(p)].i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    Machine* m = EnsureMachine();
    if (!m) return NoController(*this, "SetFloat", name);
    const int p = m->Param(*this, name, AnimatorParameterType::Float, "SetFloat");
    if (p < 0) return;
    // Refused because NaN fails both Greater and Less and would pass through arithmetic; the
    // parameter keeps its old value. An unknown name has been reported before this point.
    if (!std::isfinite(value)) {
        log::Warning("Animator on '" + Object().Name() + "': SetFloat('" + std::string(name) + "') with a non-finite value; ignored.");
        return;
    }
    m->params[static_cast<std::size_t>(p)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    Machine* m = EnsureMachine();
    if (!m) {
        NoController(*this, "GetFloat", name);
        return 0.0f;
    }
    const int p = m->Param(*this, name, AnimatorParameterType::Float, "GetFloat");
    return p >= 0 ? m->params[static_cast<std::size_t>(p)].f : 0.0f;
}

int Animator::LayerCount() const {
    const Machine* m = EnsureMachine();
    return m ? static_cast<int>(m->layers.size()) : 0;
}

bool Animator::IsInTransition(int layer) const {
    const Machine* m = EnsureMachine();
    if (!m || layer < 0 || layer >= static_cast<int>(m->layers.size())) return false;
    return m->layers[static_cast<std::size_t>(layer)].transition != nullptr;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    const Machine* m = EnsureMachine();
    if (!m || layer < 0 || layer >= static_cast<int>(m->layers.size())) return {};
    // During a cross-fade this is still the source state. Before the first step current is -1 and
    // Info gives a default.
    const LayerRun& r = m->layers[static_cast<std::size_t>(layer)];
    return m->Info(layer, r.current, r.time);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    const Machine* m = EnsureMachine();
    if (!m || layer < 0 || layer >= static_cast<int>(m->layers.size())) return {};
    const LayerRun& r = m->layers[static_cast<std::size_t>(layer)];
    return r.transition ? m->Info(layer, r.next, r.nextTime) : AnimatorStateInfo{};
}

std::string Animator::GetCurrentStateName(int layer) const { return std::string(GetCurrentStateInfo(layer).name); }

bool Animator::IsInState(int layer, std::string_view stateName) const {
    const AnimatorStateInfo info = GetCurrentStateInfo(layer);
    // The test for an empty name keeps an unentered layer from matching an empty stateName.
    return !info.name.empty() && info.name == stateName;
}

// The checked entry for stepping by hand. A bad dt still makes a step of length 0, so transitions,
// callbacks and sampling take place.
void Animator::Update(float dt) {
    if (!IsAlive() || !IsActiveAndEnabled()) return;
    if (m_machine && m_machine->stepping) {
        log::Warning("Animator on '" + Object().Name() + "': Update called from inside its own step; ignored.");
        return;
    }
    if (!std::isfinite(dt) || dt < 0.0f) {
        log::Warning("Animator on '" + Object().Name() + "': Update(" + std::to_string(dt) + ") stepped by 0 instead.");
        dt = 0.0f;
    }
    Tick(dt);
}

// Does not check dt or whether the animator is active; that is up to the caller. The guard also
// keeps a nested call from clearing m_retired while the outer step may still be running in one of
// those machines.
void Animator::Tick(float dt) {
    if (m_machine && m_machine->stepping) return;
    if (Machine* m = EnsureMachine()) m->Step(*this, dt);
    // Machines replaced during the step can go now, since Step has returned.
    m_retired.clear();
}

bool Animator::IsInitialized() const {
    // Looks at m_machine directly, so asking does not create one. Binding takes place in the first
    // step or in Rebind, so before either of them the answer is false.
    if (!m_machine || !m_machine->bound || !IsAlive()) return false;
    // Disabled, it stays initialised only when it keeps its state.
    return IsActiveAndEnabled() || (m_keepAnimatorStateOnDisable && Object().ActiveInHierarchy());
}

void Animator::SetAvatar(std::shared_ptr<const Avatar> avatar) {
    m_avatar = std::move(avatar);
    // States and parameters go on; just the binding is renewed in the next step. Until then the
    // machine holds on to the avatar it was bound with.
    if (m_machine) m_machine->bound = false;
}

// Tells whether the bound avatar is in use, so it is false before binding and also after BindBones
// gave up an avatar with a missing bone.
bool Animator::IsHuman() const { return m_machine && m_machine->bound && m_machine->avatar; }

Transform* Animator::GetBoneTransform(HumanBone bone) const {
    const int b = static_cast<int>(bone);
    if (!m_avatar || b < 0 || b >= kHumanBoneCount || !m_avatar->IsMapped(bone)) return nullptr;
    // The node table is usable only if it was built for this same avatar. After SetAvatar, or when
    // binding gave the avatar up, the bone is looked up by its path below the animator.
    if (m_machine && m_machine->bound && m_machine->avatar == m_avatar) {
        const int node = m_machine->humanNodes[static_cast<std::size_t>(b)];
        SceneObject* o = node >= 0 ? m_machine->pose.Object(node) : nullptr;
        return o ? &o->GetTransform() : nullptr;
    }
    return GetTransform().Find(m_avatar->Get(bone).path);
}

namespace {
// Infinity and NaN both become 0, which turns the influence off instead of passing a bad number on
// to the solver.
float Weight01(float w) { return std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : 0.0f; }
// Keeps the array index within 0 to 3 even for an enum value made by a cast: 7 lands in slot 3.
int IkSlot(AvatarIKGoal g) { return std::clamp(static_cast<int>(g), 0, 3); }
int IkSlot(AvatarIKHint h) { return std::clamp(static_cast<int>(h), 0, 3); }
}  // namespace

// Chooses among four sources: the animator's transform without a controller or bound avatar, the
// values being edited during the IK pass, the present transforms before the first pass, and the
// stored result afterwards. BodyRotation follows the same order.
Vec3 Animator::BodyPosition() const {
    Machine* m = EnsureMachine();
    if (!m) return GetTransform().Position();
    if (m->inIkPass) return m->ik.bodyPosition;
    if (!m->evaluated) {
        if (!m->bound || !m->avatar) return GetTransform().Position();
        m->ReadBodyNow(*this);
    }
    return m->bodyPosition;
}

Quat Animator::BodyRotation() const {
    Machine* m = EnsureMachine();
    if (!m) return GetTransform().Rotation();
    if (m->inIkPass) return m->ik.bodyRotation;
    if (!m->evaluated) {
        if (!m->bound || !m->avatar) return GetTransform().Rotation();
        m->ReadBodyNow(*this);
    }
    return m->bodyRotation;
}

void Animator::SetBodyPosition(const Vec3& position) {
    if (Machine* m = EnsureMachine()) {
        m->ik.bodyPosition = position;
        m->ik.bodyMoved = true;
    }
}

void Animator::SetBodyRotation(const Quat& rotation) {
    if (Machine* m = EnsureMachine()) {
        const float len = glm::length(rotation);
        // Written as a negated comparison so that a NaN length is refused too. The rest is
        // normalised: (2, 0, 0, 0) is stored as (1, 0, 0, 0).
        if (!(len > 1e-6f)) return;
        m->ik.bodyRotation = rotation / len;
        m->ik.bodyMoved = true;
    }
}

// IK values live in the machine: replacing the controller loses them, while ResetState leaves them
// as they are.
void Animator::SetIKPosition(AvatarIKGoal goal, const Vec3& position) {
    if (Machine* m = EnsureMachine()) m->ik.goals[static_cast<std::size_t>(IkSlot(goal))].position = position;
}
Vec3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    const Machine* m = EnsureMachine();
    return m ? m->ik.goals[static_cast<std::size_t>(IkSlot(goal))].position : Vec3(0.0f);
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quat& rotation) {
    const float len = glm::length(rotation);
    // A rotation too short to normalise is dropped, and the goal keeps its former one.
    if (!(len > 1e-6f)) return;
    if (Machine* m = EnsureMachine()) m->ik.goals[static_cast<std::size_t>(IkSlot(goal))].rotation = rotation / len;
}
Quat Animator::GetIKRotation(AvatarIKGoal goal) const {
    const Machine* m = EnsureMachine();
    return m ? m->ik.goals[static_cast<std::size_t>(IkSlot(goal))].rotation : math::Identity();
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (Machine* m = EnsureMachine())
        m->ik.goals[static_cast<std::size_t>(IkSlot(goal))].positionWeight = Weight01(weight);
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    const Machine* m = EnsureMachine();
    return m ? m->ik.goals[static_cast<std::size_t>(IkSlot(goal))].positionWeight : 0.0f;
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (Machine* m = EnsureMachine())
        m->ik.goals[static_cast<std::size_t>(IkSlot(goal))].rotationWeight = Weight01(weight);
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    const Machine* m = EnsureMachine();
    return m ? m->ik.goals[static_cast<std::size_t>(IkSlot(goal))].rotationWeight : 0.0f;
}
void Animator::SetIKHintPosition(AvatarIKHint hint, const Vec3& position) {
    if (Machine* m = EnsureMachine()) m->ik.hints[static_cast<std::size_t>(IkSlot(hint))].position = position;
}
Vec3 Animator::GetIKHintPosition(AvatarIKHint hint) const {
    const Machine* m = EnsureMachine();
    return m ? m->ik.hints[static_cast<std::size_t>(IkSlot(hint))].position : Vec3(0.0f);
}
void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
    if (Machine* m = EnsureMachine()) m->ik.hints[static_cast<std::size_t>(IkSlot(hint))].weight = Weight01(weight);
}
float Animator::GetIKHintPositionWeight(AvatarIKHint hint) const {
    const Machine* m = EnsureMachine();
    return m ? m->ik.hints[static_cast<std::size_t>(IkSlot(hint))].weight : 0.0f;
}
void Animator::SetLookAtPosition(const Vec3& position) {
    if (Machine* m = EnsureMachine()) m->ik.lookAt = position;
}
// The five weights are set together and each is brought into 0 to 1, so a call replaces all
// earlier look-at weights.
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    Machine* m = EnsureMachine();
    if (!m) return;
    m->ik.lookWeight = Weight01(weight);
    m->ik.lookBody = Weight01(bodyWeight);
    m->ik.lookHead = Weight01(headWeight);
    m->ik.lookEyes = Weight01(eyesWeight);
    m->ik.lookClamp = Weight01(clampWeight);
}

void Animator::Rebind() {
    Machine* m = EnsureMachine();
    if (!m) return;
    // Resetting first moves the epoch, so a Rebind from inside a callback ends the running step.
    // Bind then looks the objects up again at once, without waiting for the next step.
    m->ResetState();
    m->Bind(*this);
}

// Lists behaviours by layer, then state, then their order in the state. The machine owns them, so
// the pointers end with it when the controller is replaced.
std::vector<StateMachineBehaviour*> Animator::AllBehaviours() const {
    std::vector<StateMachineBehaviour*> out;
    const Machine* m = EnsureMachine();
    if (!m) return out;
    for (const auto& layer : m->behaviours)
        for (const auto& state : layer)
            for (const auto& b : state) out.push_back(b.get());
    return out;
}

std::vector<Animator::BehaviourObject> Animator::BehaviourObjects() const {
    std::vector<BehaviourObject> out;
    const Machine* m = EnsureMachine();
    if (!m) return out;
    for (StateMachineBehaviour* b : AllBehaviours()) {
        auto it = m->behaviourTypes.find(b);
        // The behaviour was made as its registered class, so its most-derived address is that class's.
        if (it != m->behaviourTypes.end()) out.push_back({b, dynamic_cast<void*>(b), it->second});
    }
    return out;
}

}  // namespace engine
