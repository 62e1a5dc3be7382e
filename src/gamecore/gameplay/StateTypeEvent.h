#pragma once
// A table of callbacks keyed by state class, for a state machine whose states all derive TState: a state is
// delivered to every key that is its class or a base of it, so a subscription under TState receives every
// state. Keys are the described classes' type records (the static type id and its base chain), never names.
#include <cstddef>
#include <deque>
#include <functional>
#include <typeindex>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "gamecore/interfaces/CallbackList.h"

namespace Korvo::GameCore::Gameplay {

template <class TState>
class StateTypeEvent {
public:
    using Callback = std::function<void(TState&)>;
    using Token = CallbackToken;

    StateTypeEvent() = default;
    StateTypeEvent(const StateTypeEvent&) = delete;
    StateTypeEvent& operator=(const StateTypeEvent&) = delete;

    /// Files `action` under the state class T (the key is made at its first subscription and stays). With an
    /// owner the callback is skipped once the owner has died.
    template <class T>
    Token Subscribe(Callback action, const engine::TrackedObject* owner = nullptr) {
        return Subscribe(engine::TypeOf<T>(), std::move(action), owner);
    }
    /// Files `action` under TState: it receives every state.
    Token Subscribe(Callback action, const engine::TrackedObject* owner = nullptr) {
        return Subscribe(engine::TypeOf<TState>(), std::move(action), owner);
    }
    Token Subscribe(const engine::TypeInfo& type, Callback action, const engine::TrackedObject* owner = nullptr) {
        Key* key = Find(type);
        if (!key) {
            key = &m_keys.emplace_back();
            key->type = &type;
        }
        return key->callbacks.Add(std::move(action), owner);
    }

    /// Removes the callback of `token` from the key of T; false when the key or the callback is absent.
    template <class T>
    bool Unsubscribe(Token token) {
        return Unsubscribe(engine::TypeOf<T>(), token);
    }
    /// From the key TState.
    bool Unsubscribe(Token token) { return Unsubscribe(engine::TypeOf<TState>(), token); }
    bool Unsubscribe(const engine::TypeInfo& type, Token token) {
        Key* key = Find(type);
        return key && key->callbacks.Remove(token);
    }

    /// For every key that is the state's class or a base of it, in the order the keys were first added, calls
    /// the callbacks the key holds when its turn comes (a snapshot: a callback may subscribe or unsubscribe
    /// while it runs, including a first subscription under a new key, which is called from the next event on).
    void CallEvent(TState& state) {
        const engine::TypeInfo* runtime = engine::TypeRegistry::Instance().Find(std::type_index(typeid(state)));
        if (!runtime) runtime = &engine::TypeOf<TState>();
        // Keys added by a callback (deque: the others stay where they are) wait for the next event.
        const std::size_t count = m_keys.size();
        for (std::size_t i = 0; i < count; ++i) {
            Key& key = m_keys[i];
            if (runtime->IsA(*key.type)) key.callbacks.Invoke(state);
        }
    }

    /// Keys made so far.
    std::size_t KeyCount() const { return m_keys.size(); }
    /// Live callbacks under the key of `type`; 0 when the key is absent.
    std::size_t Count(const engine::TypeInfo& type) const {
        for (const Key& key : m_keys)
            if (key.type == &type) return key.callbacks.Count();
        return 0;
    }

private:
    struct Key {
        const engine::TypeInfo* type = nullptr;
        CallbackList<TState&> callbacks;
    };
    Key* Find(const engine::TypeInfo& type) {
        for (Key& key : m_keys)
            if (key.type == &type) return &key;
        return nullptr;
    }

    std::deque<Key> m_keys;
};

/// The active and the previous state of a state machine and its enter and exit subscribers: what a state hub
/// keeps whatever its events are.
template <class TState>
class StateHubCore {
public:
    /// The state entered last and not yet left; null when none, or once it is gone.
    TState* CurrentState() const { return m_currentState.Get(); }
    /// The state left last.
    TState* PreviewState() const { return m_previewState.Get(); }

    /// The state becomes current; then its enter subscribers are called.
    void Enter(TState& state) {
        m_currentState = &state;
        m_enterSubscribers.CallEvent(state);
    }
    /// A current state that leaves is current no more (a later state entered early stays current); it becomes
    /// the previous state; then its exit subscribers are called.
    void Exit(TState& state) {
        if (m_currentState.Get() == &state) m_currentState.Reset();
        m_previewState = &state;
        m_exitSubscribers.CallEvent(state);
    }

    StateTypeEvent<TState>& EnterSubscribers() { return m_enterSubscribers; }
    StateTypeEvent<TState>& ExitSubscribers() { return m_exitSubscribers; }

private:
    engine::Handle<TState> m_currentState;
    engine::Handle<TState> m_previewState;
    StateTypeEvent<TState> m_enterSubscribers;
    StateTypeEvent<TState> m_exitSubscribers;
};

}  // namespace Korvo::GameCore::Gameplay
