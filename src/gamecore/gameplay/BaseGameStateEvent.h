#pragma once
// A table of callbacks keyed by game-state class: a state is delivered to every key that is its class or a base
// of it, so a subscription under BaseGameState receives every state.
#include <cstddef>
#include <deque>
#include <functional>

#include "engine/core/TypeRegistry.h"
#include "gamecore/interfaces/CallbackList.h"

namespace Korvo::GameCore::Gameplay::States {
class BaseGameState;
}

namespace Korvo::GameCore::Main {

class BaseGameStateEvent {
public:
    using BaseGameState = Gameplay::States::BaseGameState;
    using Callback = std::function<void(BaseGameState&)>;
    using Token = Gameplay::CallbackToken;

    BaseGameStateEvent() = default;
    BaseGameStateEvent(const BaseGameStateEvent&) = delete;
    BaseGameStateEvent& operator=(const BaseGameStateEvent&) = delete;

    /// Files `action` under the state class T (the key is made at its first subscription and stays). With an
    /// owner the callback is skipped once the owner has died.
    template <class T>
    Token Subscribe(Callback action, const engine::TrackedObject* owner = nullptr) {
        return Subscribe(engine::TypeOf<T>(), std::move(action), owner);
    }
    /// Files `action` under BaseGameState: it receives every state.
    Token Subscribe(Callback action, const engine::TrackedObject* owner = nullptr);
    Token Subscribe(const engine::TypeInfo& type, Callback action, const engine::TrackedObject* owner = nullptr);

    /// Removes the callback of `token` from the key of T; false when the key or the callback is absent.
    template <class T>
    bool Unsubscribe(Token token) {
        return Unsubscribe(engine::TypeOf<T>(), token);
    }
    /// From the key BaseGameState.
    bool Unsubscribe(Token token);
    bool Unsubscribe(const engine::TypeInfo& type, Token token);

    /// For every key that is the state's class or a base of it, in the order the keys were first added, calls
    /// the callbacks the key holds when its turn comes (a snapshot: a callback may subscribe or unsubscribe
    /// while it runs, including a first subscription under a new key, which is called from the next event on).
    void CallEvent(BaseGameState& state);

    /// Keys made so far.
    std::size_t KeyCount() const { return m_keys.size(); }
    /// Live callbacks under the key of `type`; 0 when the key is absent.
    std::size_t Count(const engine::TypeInfo& type) const;

private:
    struct Key {
        const engine::TypeInfo* type;
        Gameplay::CallbackList<BaseGameState&> callbacks;
    };
    Key* Find(const engine::TypeInfo& type);
    const Key* Find(const engine::TypeInfo& type) const;

    std::deque<Key> m_keys;
};

}  // namespace Korvo::GameCore::Main
