#pragma once
// Listener lists for UI and input events: listeners are added and removed by token or by owner, and the list
// may change while it is being invoked.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

/// Identifies one listener of one list; 0 is never handed out, so a zero token means "none".
using ListenerToken = std::uint64_t;

/// An ordered list of callbacks. Main thread only; callbacks run synchronously inside Invoke.
template <class... Args>
class ListenerList {
public:
    using Callback = std::function<void(Args...)>;

    ListenerList() = default;
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    /// Adds a listener; adding the same function twice gives two listeners with two tokens.
    ListenerToken AddListener(Callback fn) { return Add(std::move(fn), nullptr, LifetimeGuard()); }
    /// Adds a listener grouped under `owner` (see RemoveListeners). When the owner is a scene object or a
    /// component, the listener is also skipped once the owner has been destroyed.
    template <class Owner>
    ListenerToken AddListener(Callback fn, const Owner* owner) {
        if constexpr (std::is_base_of_v<TrackedObject, Owner>) {
            return Add(std::move(fn), owner, LifetimeGuard(owner));
        } else {
            return Add(std::move(fn), owner, LifetimeGuard());
        }
    }
    /// Removes one listener; false when the token is unknown or was removed already.
    bool RemoveListener(ListenerToken token) {
        for (auto& e : m_entries)
            if (e.token == token && e.fn) {
                Drop(e);
                Compact();
                return true;
            }
        return false;
    }
    /// Removes every listener added with `owner`; returns how many.
    int RemoveListeners(const void* owner) {
        if (!owner) return 0;
        int removed = 0;
        for (auto& e : m_entries)
            if (e.owner == owner && e.fn) {
                Drop(e);
                ++removed;
            }
        Compact();
        return removed;
    }
    void RemoveAllListeners() {
        for (auto& e : m_entries)
            if (e.fn) Drop(e);
        Compact();
    }
    /// Listeners currently added (removed ones and ones whose owner died are not counted).
    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& e : m_entries)
            if (e.fn && e.guard.Alive()) ++n;
        return n;
    }

    /// Calls the listeners present when Invoke starts, in the order added. A listener removed meanwhile (by
    /// itself or another) is not called; one added meanwhile is first called by the next Invoke.
    void Invoke(Args... args) {
        ++m_depth;
        const std::size_t count = m_entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Copied: a callback may add listeners (moving the vector) or remove itself while it runs.
            std::shared_ptr<Callback> fn = m_entries[i].fn;
            if (!fn || !m_entries[i].guard.Alive()) continue;
            (*fn)(args...);
        }
        --m_depth;
        Compact();
    }

private:
    struct Entry {
        ListenerToken token = 0;
        const void* owner = nullptr;
        LifetimeGuard guard;
        std::shared_ptr<Callback> fn;
    };

    ListenerToken Add(Callback fn, const void* owner, LifetimeGuard guard) {
        if (!fn) return 0;
        const ListenerToken token = m_nextToken++;
        m_entries.push_back(Entry{token, owner, std::move(guard), std::make_shared<Callback>(std::move(fn))});
        return token;
    }
    void Drop(Entry& e) {
        e.fn.reset();
        e.owner = nullptr;
        m_holes = true;
    }
    // Entries are only erased outside Invoke, so indices stay put while listeners run.
    void Compact() {
        if (m_depth > 0 || !m_holes) return;
        std::erase_if(m_entries, [](const Entry& x) { return !x.fn; });
        m_holes = false;
    }

    std::vector<Entry> m_entries;
    ListenerToken m_nextToken = 1;
    int m_depth = 0;
    bool m_holes = false;
};

}  // namespace engine
