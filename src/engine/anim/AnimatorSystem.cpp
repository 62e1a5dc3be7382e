/*
 * Runs once per frame from a runtime hook, ticking the active animators first and evaluating the
 * active rotation constraints after them. Both lists hold handles sorted by object creation order,
 * then by registration. Items that register during a tick wait in `added` until both loops are
 * done, and Merge then sorts them in and discards entries whose item is gone.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/RotationConstraint.h"
#include "engine/scene/SceneObject.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Runtime& runtime) : m_runtime(runtime) {
    m_hook = runtime.AddHook(FrameStage::Animators, [this] { Tick(); });
}

// The hook's callback captures `this`, so it must not outlive the system.
AnimatorSystem::~AnimatorSystem() { m_runtime.RemoveHook(m_hook); }

namespace {
// Includes items still waiting in `added`, and skips dead handles that Merge has not yet removed.
template <class L>
std::size_t Alive(const L& list) {
    std::size_t n = 0;
    for (const auto& e : list.entries) n += e.item.Get() ? 1 : 0;
    for (const auto& e : list.added) n += e.item.Get() ? 1 : 0;
    return n;
}
}  // namespace

std::size_t AnimatorSystem::Count() const { return Alive(m_animators); }
std::size_t AnimatorSystem::ConstraintCount() const { return Alive(m_constraints); }

void AnimatorSystem::Add(Animator& animator) { Add(m_animators, animator); }
void AnimatorSystem::Add(RotationConstraint& constraint) { Add(m_constraints, constraint); }

template <class T>
void AnimatorSystem::Add(List<T>& list, T& item) {
    Entry<T> e{Handle<T>(&item), item.Object().CreationOrder(), m_nextSequence++};
    // Inserting now could shift entries under Tick's index, stepping one item twice.
    if (m_ticking)
        list.added.push_back(std::move(e));
    else
        Insert(list, std::move(e));
}

template <class T>
void AnimatorSystem::Insert(List<T>& list, Entry<T> entry) {
    const auto at =
        std::upper_bound(list.entries.begin(), list.entries.end(), entry, [](const Entry<T>& a, const Entry<T>& b) {
            // With entries (3,0) and (5,1), a new (3,2) lands between them.
            return a.objectOrder != b.objectOrder ? a.objectOrder < b.objectOrder : a.sequence < b.sequence;
        });
    list.entries.insert(at, std::move(entry));
}

template <class T>
void AnimatorSystem::Merge(List<T>& list) {
    std::erase_if(list.entries, [](const Entry<T>& e) { return !e.item.Get(); });
    // An item destroyed in the tick that added it is skipped; the others first run next tick.
    for (Entry<T>& e : list.added)
        if (e.item.Get()) Insert(list, std::move(e));
    list.added.clear();
}

void AnimatorSystem::Tick() {
    const float dt = m_runtime.Time().DeltaTime();
    m_ticking = true;
    // Looked up each time: a step may destroy other animators (their handles then read null).
    for (std::size_t i = 0; i < m_animators.entries.size(); ++i) {
        Animator* a = m_animators.entries[i].item.Get();
        if (a && a->IsActiveAndEnabled()) a->Tick(dt);
    }
    for (std::size_t i = 0; i < m_constraints.entries.size(); ++i) {
        RotationConstraint* c = m_constraints.entries[i].item.Get();
        if (c && c->IsActiveAndEnabled()) c->Evaluate();
    }
    m_ticking = false;
    Merge(m_animators);
    Merge(m_constraints);
}

}  // namespace engine
