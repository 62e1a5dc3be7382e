#include "engine/core/Handle.h"

#include <algorithm>

namespace engine {

TrackedObject::~TrackedObject() {
    // Freed without going through MarkDead (tear-down of an owner): handles must still read null and
    // owner-bound subscriptions must still end.
    MarkDead();
}

TrackedObject::ListenerId TrackedObject::AddDeathListener(std::function<void()> fn) {
    if (!m_slot->alive) {
        if (fn) fn();
        return 0;
    }
    ListenerId id = m_nextListener++;
    m_deathListeners.emplace_back(id, std::move(fn));
    return id;
}

void TrackedObject::RemoveDeathListener(ListenerId id) {
    auto it = std::find_if(m_deathListeners.begin(), m_deathListeners.end(),
                           [id](const auto& entry) { return entry.first == id; });
    if (it != m_deathListeners.end()) m_deathListeners.erase(it);
}

void TrackedObject::MarkDead() {
    if (!m_slot->alive) return;
    m_slot->alive = false;
    // A listener may remove others while we run; take them out first.
    auto listeners = std::move(m_deathListeners);
    m_deathListeners.clear();
    for (auto& [id, fn] : listeners)
        if (fn) fn();
}

}  // namespace engine
