#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Runtime& runtime) : m_runtime(runtime) {
    m_hook = runtime.AddHook(FrameStage::Animators, [this] { Tick(); });
}

AnimatorSystem::~AnimatorSystem() { m_runtime.RemoveHook(m_hook); }

std::size_t AnimatorSystem::Count() const {
    std::size_t n = 0;
    for (const Entry& e : m_entries) n += e.animator.Get() ? 1 : 0;
    for (const Entry& e : m_added) n += e.animator.Get() ? 1 : 0;
    return n;
}

void AnimatorSystem::Add(Animator& animator) {
    Entry e{Handle<Animator>(&animator), animator.Object().CreationOrder(), m_nextSequence++};
    if (m_ticking) m_added.push_back(std::move(e));
    else Insert(std::move(e));
}

void AnimatorSystem::Insert(Entry entry) {
    const auto at = std::upper_bound(m_entries.begin(), m_entries.end(), entry, [](const Entry& a, const Entry& b) {
        return a.objectOrder != b.objectOrder ? a.objectOrder < b.objectOrder : a.sequence < b.sequence;
    });
    m_entries.insert(at, std::move(entry));
}

void AnimatorSystem::Tick() {
    const float dt = m_runtime.Time().DeltaTime();
    m_ticking = true;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // Looked up each time: a step may destroy other animators (their handles then read null).
        Animator* a = m_entries[i].animator.Get();
        if (a && a->IsActiveAndEnabled()) a->Tick(dt);
    }
    m_ticking = false;
    std::erase_if(m_entries, [](const Entry& e) { return !e.animator.Get(); });
    for (Entry& e : m_added)
        if (e.animator.Get()) Insert(std::move(e));
    m_added.clear();
}

}  // namespace engine
