#include "engine/assets/AsyncOperation.h"


namespace engine {

void AsyncOperation::RemoveOnCompleted(CallbackId id) {
    // Cleared rather than erased: Finish may be walking the list right now.
    for (auto& c : m_callbacks)
        if (c.id == id) c.fn = nullptr;
}

AsyncOperation::CallbackId AsyncOperation::AddCallback(std::function<void()> fn, const TrackedObject* owner) {
    const CallbackId id = m_nextId++;
    if (!fn) return id;
    LifetimeGuard guard(owner);
    if (IsDone()) {
        if (guard.Alive()) fn();
        return id;
    }
    m_callbacks.push_back(Callback{id, std::move(fn), std::move(guard)});
    return id;
}

void AsyncOperation::Finish(bool succeeded, std::string error) {
    if (IsDone()) return;
    m_status = succeeded ? AsyncStatus::Succeeded : AsyncStatus::Failed;
    m_error = succeeded ? std::string() : std::move(error);
    // Index loop: a callback may remove later callbacks; callbacks added now run at once (the operation is done).
    for (std::size_t i = 0; i < m_callbacks.size(); ++i) {
        if (!m_callbacks[i].fn || !m_callbacks[i].guard.Alive()) continue;
        auto fn = std::move(m_callbacks[i].fn);
        m_callbacks[i].fn = nullptr;
        fn();
    }
    m_callbacks.clear();
}

}  // namespace engine
