/*
 * Drives a state through its visit to an animator node: the engine's enter, update and exit calls
 * are turned into the virtual hooks that derived states override. The animator stored at the first
 * enter serves the later parameter calls. The volume helpers share flags owned by the caller,
 * which tie one mute to one restore and one trigger.
 */
#include "gamecore/gameplay/GraphState.h"

#include "engine/anim/Animator.h"
#include "gamecore/interfaces/GameFlowInterfaces.h"

namespace Korvo::GameCore::Gameplay::States {

GraphState::~GraphState() = default;

void GraphState::Describe(engine::TypeBuilder<GraphState>& t) {
    t.Name("Korvo.GameCore.Gameplay.States.GraphState").Base<engine::StateMachineBehaviour>();
    t.InjectOptional(&GraphState::m_masterVolume);
}

void GraphState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (!m_isInit) {
        m_isInit = true;
        OnInit(animator);
    }
    // Subscribing comes before OnEnter, so a hub event raised from inside OnEnter already reaches
    // this state.
    SubscribeHub();
    m_isOnState = true;
    OnEnter();
    ReportEnter();
}

void GraphState::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int) { OnUpdate(); }

void GraphState::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    ReportExit();
    OnExit();
    m_isOnState = false;
    UnsubscribeHub();
}

void GraphState::OnInit(engine::Animator& animator) { m_animator = &animator; }

void GraphState::SetTrigger(const char* name) {
    if (engine::Animator* animator = m_animator.Get()) animator->SetTrigger(name);
}

void GraphState::SetInteger(const char* name, int value) {
    if (engine::Animator* animator = m_animator.Get()) animator->SetInteger(name, value);
}

int GraphState::GetInteger(const char* name) const {
    const engine::Animator* animator = m_animator.Get();
    // Zero is also the answer when there is no animator, so callers can't tell that from a stored
    // 0.
    return animator ? animator->GetInteger(name) : 0;
}

void GraphState::MuteMaster(float& previousAudioVolume, bool& isMuted, bool isSetTrigger) {
    if (isMuted || isSetTrigger) return;
    isMuted = true;
    // With a volume of 0.8, the first call keeps 0.8 and sets 0; a second call returns above, so
    // 0.8 survives for the restore.
    previousAudioVolume = m_masterVolume ? m_masterVolume->MasterVolume() : 1.0f;
    if (m_masterVolume) m_masterVolume->SetMasterVolume(0.0f);
}

void GraphState::RestoreMaster(bool& isMuted, float previousAudioVolume) {
    if (!isMuted) return;
    isMuted = false;
    if (m_masterVolume) m_masterVolume->SetMasterVolume(previousAudioVolume);
}

void GraphState::TriggerOnce(const char* trigger, bool& isSetTrigger, bool& isMuted, float previousAudioVolume) {
    if (isSetTrigger) return;
    // Set before the calls below, so a nested call returns at once and the trigger is set once.
    isSetTrigger = true;
    RestoreMaster(isMuted, previousAudioVolume);
    SetTrigger(trigger);
}

}  // namespace Korvo::GameCore::Gameplay::States
