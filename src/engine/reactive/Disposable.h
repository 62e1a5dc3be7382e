#pragma once
// Subscription tokens: a shared handle that ends one subscription, groups of them, and owner binding.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class CompositeDisposable;
class Disposable;

namespace detail {
/// Shared by every copy of one Disposable.
struct DisposableState {
    struct OwnerLink {
        std::shared_ptr<HandleSlot> slot;  // read before touching `owner`: it may be gone
        TrackedObject* owner = nullptr;
        TrackedObject::ListenerId listener = 0;
    };
    std::function<void()> action;
    std::vector<OwnerLink> owners;
    bool disposed = false;

    void Dispose();
};

/// Reactive internals only: reach the shared state behind a Disposable.
struct DisposableAccess {
    static const std::shared_ptr<DisposableState>& State(const Disposable& d);
    static Disposable FromState(std::shared_ptr<DisposableState> state);
    /// Sets the action of a Disposable created without one; runs it at once when already disposed.
    static void SetAction(const Disposable& d, std::function<void()> action);
};
}  // namespace detail

/// A copyable handle to one subscription. Every copy refers to the same subscription; dropping the last copy
/// does not end it (the subscriber decides when). A default-constructed Disposable is empty.
class Disposable {
public:
    Disposable() = default;

    /// A Disposable that runs `onDispose` once, on the first Dispose (an empty function is allowed).
    static Disposable Create(std::function<void()> onDispose);

    /// Ends the subscription; later calls (from any copy) do nothing. Does nothing on an empty Disposable.
    void Dispose() const;
    /// True once disposed (by any copy, by its owner dying, or by the stream ending); also true when empty.
    bool IsDisposed() const { return !m_state || m_state->disposed; }

    /// Disposes this when `owner` dies (at once when it is already dead). Disposing earlier unhooks it from
    /// the owner, so long-lived owners keep nothing. A null owner does nothing.
    Disposable& AddTo(const TrackedObject* owner);
    /// Adds this to `group`; see CompositeDisposable::Add.
    Disposable& AddTo(CompositeDisposable& group);

private:
    friend struct detail::DisposableAccess;
    explicit Disposable(std::shared_ptr<detail::DisposableState> state) : m_state(std::move(state)) {}

    std::shared_ptr<detail::DisposableState> m_state;
};

/// A group of subscriptions disposed together, in the order they were added. Destroying the group does not
/// dispose its items; call Dispose (or Clear) where the subscriber ends.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    CompositeDisposable(CompositeDisposable&&) = default;
    CompositeDisposable& operator=(CompositeDisposable&&) = default;

    /// Holds `item`; when the group is already disposed, disposes `item` at once instead.
    void Add(Disposable item);
    /// Disposes every item in add order and marks the group disposed: later Adds dispose at once.
    void Dispose();
    /// Disposes every item in add order and empties the group; the group stays usable.
    void Clear();
    /// Items held (disposed items stay counted until Dispose or Clear).
    std::size_t Count() const { return m_items.size(); }
    bool IsDisposed() const { return m_disposed; }

private:
    void DisposeItems();

    std::vector<Disposable> m_items;
    bool m_disposed = false;
};

}  // namespace engine
