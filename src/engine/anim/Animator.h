#pragma once
// Plays an animator controller on a scene object: parameters, per-layer state machines, clip sampling onto
// the object and its children, state behaviours and animation events.
//
// One step, per layer: enter the entry state when the layer has none yet; unless a cross-fade is running,
// take at most one transition (any-state transitions first, then the current state's, each list in order)
// whose conditions hold (an exit-time condition holds once the state's normalised time has reached it),
// consuming the triggers it tested with If; advance state time by dt × animator speed × state
// speed; when nothing was taken before the advance and the advance reached an exit time, take that
// transition now, the part of the step after the exit point going to it (a cut plays it in the new state, a
// cross-fade starts at the exit point); finish a cross-fade whose duration has passed; run OnStateUpdate. Then the
// clips are sampled and written (a cross-fade blends numbers by its progress; on/off properties such as "active" take
// the destination's value as soon as the cross-fade starts), and the events whose times the advance crossed fire,
// wrapping with looping clips.
//
// A trigger stays set until a transition that tests it is taken (or ResetTrigger). Triggers set during a step
// (by a behaviour or an event) count from the next step, so a chain of states moves one state per step.
// A zero-time step (dt 0 or speed 0) still takes transitions whose conditions hold and samples the new state
// at its start.
// A running cross-fade is never interrupted. Layers after the first blend over the ones before by their
// weight. Disabling or resetting sends no OnStateExit.
//
// Bones: clips' bone tracks are sampled per state into local placements (positions and scales blended
// linearly, rotations as quaternions along the shorter arc) and blended across cross-fades and layers like
// the float curves. A humanoid animator (one with an avatar) then runs its IK pass: every enabled component
// of its object that is an IAnimatorIK gets OnAnimatorIK, where goals, hints, look-at and body may be set
// (goals and hints start each pass at the animated pose with weight 0, the look-at weight at 0), and the
// solve moves the body, turns the head toward the look-at, bends each limb toward its goal in its hint's
// plane and turns its end bone. Only then are the bones written to their transforms, so inside the callback
// the transforms still hold the previous frame's pose while the animator's getters give this pass's.
// Rotation constraints run after every animator of the frame (AnimatorSystem).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/Avatar.h"
#include "engine/anim/HumanBones.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Implemented by components on a humanoid animator's object that take part in its IK pass.
class IAnimatorIK {
public:
    virtual ~IAnimatorIK() = default;
    /// Once per evaluation of the animator, after its clips are sampled and before the solve; `layer` is 0.
    virtual void OnAnimatorIK(int layer) = 0;
};

class Animator final : public Component {
public:
    Animator();
    ~Animator() override;

    static void Describe(TypeBuilder<Animator>& t);

    /// Plays `controller` from its entry states on the next step; parameters take their defaults, behaviours
    /// are made afresh. Null stops animating.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return m_controller; }

    // Parameters by name. An unknown name, or one of another type, logs a warning and changes nothing (the
    // getters then return 0 / false).
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// The id of a parameter name, for callers that hash a name once (32-bit FNV-1a, the same in every run).
    static int StringToHash(std::string_view name);
    /// The same as by name, for the parameter whose name hashes to `id`; an unknown id warns.
    void SetTrigger(int id);
    void ResetTrigger(int id);
    void SetBool(std::string_view name, bool value);
    /// Bools, and triggers (true while set).
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    /// Multiplies every state's time advance and every cross-fade (default 1; 0 holds the pose but still
    /// takes transitions). Negative or non-finite values are refused with a warning.
    float Speed() const { return m_speed; }
    void SetSpeed(float speed);

    /// False (default): disabling resets to the entry states and the parameters' defaults, so re-enabling
    /// starts over. True: state, time and parameters are kept while disabled.
    bool KeepAnimatorStateOnDisable() const { return m_keepAnimatorStateOnDisable; }
    void SetKeepAnimatorStateOnDisable(bool keep) { m_keepAnimatorStateOnDisable = keep; }

    int LayerCount() const;
    /// True while `layer` cross-fades between two states.
    bool IsInTransition(int layer) const;
    /// The current state's name; empty before the first step or for a bad layer. During a cross-fade this
    /// is still the state being left.
    std::string GetCurrentStateName(int layer) const;
    bool IsInState(int layer, std::string_view stateName) const;
    /// The current state; a default-constructed info (empty name) before the first step or for a bad layer.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    /// The state a running cross-fade leads to; empty name when there is none.
    AnimatorStateInfo GetNextStateInfo(int layer) const;

    /// One step of `dt` seconds of game time, now (state machine, sampling, IK pass, bone write). Does nothing
    /// while the animator is not active and enabled, so a disabled animator keeps its pose; nor when called
    /// from inside its own step (an IK callback included).
    void Update(float dt);
    /// True once the animator has bound its controller and avatar to the objects below it (on its first step,
    /// or Rebind), while it is active and enabled; disabled on an active object, only when it keeps its state.
    bool IsInitialized() const;

    // ---- humanoid ----

    /// The avatar mapping humanoid bones to objects below this animator; null (default) for a plain animator.
    /// A new avatar is bound on the next step.
    void SetAvatar(std::shared_ptr<const Avatar> avatar);
    const std::shared_ptr<const Avatar>& GetAvatar() const { return m_avatar; }
    /// True when it has an avatar whose bones were all found below it (known once initialised).
    bool IsHuman() const;
    /// The object playing `bone`, or null when the avatar lacks it (or the animator has none).
    Transform* GetBoneTransform(HumanBone bone) const;

    // ---- the IK pass ----
    // Positions are world positions. Rotations of the body and the goals are in the humanoid body frame: the
    // bone's world rotation over its rest rotation in the model's frame, so identity means upright and facing
    // the model's +z. Weights are clamped to [0, 1]. Values set outside OnAnimatorIK are replaced at the start
    // of the next pass (the look-at position excepted: it stays until set again).

    /// The body centre (the hips plus the avatar's body offset) as the last pass left it; inside the pass,
    /// as animated until set. Before any pass, the pose the bones hold now.
    Vec3 BodyPosition() const;
    void SetBodyPosition(const Vec3& position);
    Quat BodyRotation() const;
    void SetBodyRotation(const Quat& rotation);

    void SetIKPosition(AvatarIKGoal goal, const Vec3& position);
    Vec3 GetIKPosition(AvatarIKGoal goal) const;
    void SetIKRotation(AvatarIKGoal goal, const Quat& rotation);
    Quat GetIKRotation(AvatarIKGoal goal) const;
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetIKHintPosition(AvatarIKHint hint, const Vec3& position);
    Vec3 GetIKHintPosition(AvatarIKHint hint) const;
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight);
    float GetIKHintPositionWeight(AvatarIKHint hint) const;
    void SetLookAtPosition(const Vec3& position);
    /// `weight` scales the rest; `clampWeight` limits the turn from the animated facing to 180° × (1 - clamp),
    /// so 0.5 allows ±90°. The model has no eye bones, so `eyesWeight` is kept but moves nothing.
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                         float clampWeight = 0.5f);
    /// Binds the clips' properties to the objects now below the animator (do it after changing the
    /// hierarchy) and resets to the entry states with default parameters.
    void Rebind();

    /// This animator's behaviour objects of class T (or derived), over every state of every layer.
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (StateMachineBehaviour* b : AllBehaviours())
            if (auto* t = dynamic_cast<T*>(b)) out.push_back(t);
        return out;
    }

    /// A behaviour with its registered class, for code that binds it by class.
    struct BehaviourObject {
        StateMachineBehaviour* behaviour;
        void* object;  ///< the behaviour as a pointer to `type`
        const TypeInfo* type;
    };
    /// Every behaviour object of this animator (made now when the animator has not built them yet).
    std::vector<BehaviourObject> BehaviourObjects() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;
    struct Machine;

    void Update() override {}  // no per-frame Update: the animator stage ticks it
    void Tick(float dt);
    Machine* EnsureMachine() const;
    std::vector<StateMachineBehaviour*> AllBehaviours() const;

    std::shared_ptr<const AnimatorController> m_controller;
    std::shared_ptr<const Avatar> m_avatar;
    float m_speed = 1.0f;
    bool m_keepAnimatorStateOnDisable = false;

    mutable std::unique_ptr<Machine> m_machine;
    mutable std::vector<std::unique_ptr<Machine>> m_retired;  // replaced during their own step; freed after it
};

}  // namespace engine
