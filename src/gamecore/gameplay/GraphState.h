#pragma once
// The base of a state machine's state behaviour on a node of an animator graph, whatever the machine: the
// enter and exit order every state keeps, the graph's parameters, and the muting of the master volume while a
// state waits for an exit interstitial. A machine's own base adds its hub: what the state subscribes to on
// its node's enter, drops on the exit, and whom it reports to.
#include <utility>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
class Animator;
}
namespace Korvo::GameCore::Gameplay::Interfaces {
class IMasterVolume;
}

namespace Korvo::GameCore::Gameplay::States {

class GraphState : public engine::StateMachineBehaviour, public engine::TrackedObject {
public:
    ~GraphState() override;

    /// True between this state's enter and exit.
    bool IsOnState() const { return m_isOnState; }

    // The engine's calls. Enter: OnInit at the first enter only, the hub subscriptions, on-state, OnEnter,
    // then the hub told. Exit: the hub told first, OnExit, off-state, the subscriptions dropped.
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) final;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) final;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) final;

    /// At the first enter only: stores the animator.
    virtual void OnInit(engine::Animator& animator);
    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}

    static void Describe(engine::TypeBuilder<GraphState>& t);

protected:
    GraphState() = default;

    /// The machine's hub: the state's reactions subscribed (enter) and dropped (exit), and the hub told.
    virtual void SubscribeHub() {}
    virtual void UnsubscribeHub() {}
    virtual void ReportEnter() {}
    virtual void ReportExit() {}

    /// The animator that runs the state; null before the first enter and once it is gone.
    engine::Animator* StateAnimator() const { return m_animator.Get(); }
    void SetTrigger(const char* name);
    void SetInteger(const char* name, int value);
    int GetInteger(const char* name) const;

    /// `fn` made safe to keep: it does nothing once this state is gone.
    template <class F>
    auto Guarded(F fn) const {
        return [guard = engine::LifetimeGuard(this), fn = std::move(fn)](auto&&... args) {
            if (guard.Alive()) fn(std::forward<decltype(args)>(args)...);
        };
    }

    /// Mutes the master volume while a state waits for its exit interstitial. Only the first mute of a visit
    /// keeps the volume it had in `previousAudioVolume` (`isMuted` says that one happened): a second mute
    /// would keep the silence. Once the exit trigger is set nothing is muted, as no restore would follow.
    void MuteMaster(float& previousAudioVolume, bool& isMuted, bool isSetTrigger);
    /// Gives back the volume the visit's mute kept; does nothing when the visit has not muted.
    void RestoreMaster(bool& isMuted, float previousAudioVolume);
    /// Sets `trigger` unless `isSetTrigger` is set already, restoring the master volume first.
    void TriggerOnce(const char* trigger, bool& isSetTrigger, bool& isMuted, float previousAudioVolume);

    bool m_isOnState = false;
    bool m_isInit = false;

private:
    Interfaces::IMasterVolume* m_masterVolume = nullptr;  // optional
    engine::Handle<engine::Animator> m_animator;
};

}  // namespace Korvo::GameCore::Gameplay::States
