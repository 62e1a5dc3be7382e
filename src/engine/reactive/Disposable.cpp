#include "engine/reactive/Disposable.h"

namespace engine {

namespace detail {

void DisposableState::Dispose() {
    if (disposed) return;
    disposed = true;
    // Take everything out first: the action may dispose other subscriptions or even drop the last handle
    // to this state.
    auto links = std::move(owners);
    owners.clear();
    auto run = std::move(action);
    action = nullptr;
    for (const OwnerLink& link : links) {
        // A dead owner has already run (and dropped) its listeners, and its memory may be gone.
        if (link.slot && link.slot->alive) link.owner->RemoveDeathListener(link.listener);
    }
    if (run) run();
}

const std::shared_ptr<DisposableState>& DisposableAccess::State(const Disposable& d) { return d.m_state; }

Disposable DisposableAccess::FromState(std::shared_ptr<DisposableState> state) { return Disposable(std::move(state)); }

void DisposableAccess::SetAction(const Disposable& d, std::function<void()> action) {
    if (!d.m_state) return;
    if (d.m_state->disposed) {
        if (action) action();
        return;
    }
    d.m_state->action = std::move(action);
}

}  // namespace detail

Disposable Disposable::Create(std::function<void()> onDispose) {
    auto state = std::make_shared<detail::DisposableState>();
    state->action = std::move(onDispose);
    return Disposable(std::move(state));
}

void Disposable::Dispose() const {
    if (!m_state) return;
    // Keep the state alive through the action even if it releases the last other reference.
    std::shared_ptr<detail::DisposableState> keep = m_state;
    keep->Dispose();
}

Disposable& Disposable::AddTo(const TrackedObject* owner) {
    if (!owner || !m_state || m_state->disposed) return *this;
    if (!owner->IsAlive()) {
        Dispose();
        return *this;
    }
    // Death listeners are bookkeeping on the owner, not part of its observable state.
    auto* mutableOwner = const_cast<TrackedObject*>(owner);
    // The listener holds the state: an owner-bound subscription lives until its owner dies even when the
    // subscriber dropped every handle.
    std::shared_ptr<detail::DisposableState> state = m_state;
    const TrackedObject::ListenerId id = mutableOwner->AddDeathListener([state] { state->Dispose(); });
    m_state->owners.push_back({owner->Slot(), mutableOwner, id});
    return *this;
}

Disposable& Disposable::AddTo(CompositeDisposable& group) {
    group.Add(*this);
    return *this;
}

void CompositeDisposable::Add(Disposable item) {
    if (m_disposed) {
        item.Dispose();
        return;
    }
    m_items.push_back(std::move(item));
}

void CompositeDisposable::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    DisposeItems();
}

void CompositeDisposable::Clear() { DisposeItems(); }

void CompositeDisposable::DisposeItems() {
    // An item's disposal may add to this group (or clear it); work on a detached list.
    auto items = std::move(m_items);
    m_items.clear();
    for (const Disposable& d : items) d.Dispose();
}

}  // namespace engine
