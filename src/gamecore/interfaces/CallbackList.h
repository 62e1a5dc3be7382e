#pragma once
// The callback lists of the game flow's events: each call walks a snapshot of the list, so a callback added or
// removed while the list is being called changes the list, not the call in progress.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace Korvo::GameCore::Gameplay {

/// Identifies one callback of one list; 0 is never handed out.
using CallbackToken = std::uint64_t;

/// An ordered list of callbacks. Main thread only; callbacks run synchronously inside Invoke.
template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    /// Appends `fn` and returns its token (0, and nothing added, for an empty function). With an owner the
    /// callback is skipped once the owner has died, so it never reaches freed memory.
    CallbackToken Add(Callback fn, const engine::TrackedObject* owner = nullptr) {
        if (!fn) return 0;
        const CallbackToken token = m_next++;
        m_entries.push_back(Entry{token, engine::LifetimeGuard(owner), std::make_shared<Callback>(std::move(fn))});
        return token;
    }
    /// Removes the first callback with this token; false when there is none (which changes nothing).
    bool Remove(CallbackToken token) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->token == token) {
                m_entries.erase(it);
                return true;
            }
        return false;
    }
    /// Callbacks in the list whose owner (if any) still lives.
    std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& e : m_entries)
            if (e.guard.Alive()) ++n;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    /// Calls the callbacks the list holds when the call starts, in the order they were added.
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = m_entries;
        for (const Entry& e : snapshot)
            if (e.guard.Alive()) (*e.fn)(args...);
    }

private:
    struct Entry {
        CallbackToken token;
        engine::LifetimeGuard guard;
        std::shared_ptr<Callback> fn;
    };

    std::vector<Entry> m_entries;
    CallbackToken m_next = 1;
};

/// The hub's events: callbacks without arguments.
using GameFlowEvent = CallbackList<>;

}  // namespace Korvo::GameCore::Gameplay
