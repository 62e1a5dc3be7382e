/*
 * Delivers a game state to callbacks filed under its class or a base class. Subscribing finds or
 * makes the key for a class and appends the callback to that key's list. An event resolves the
 * state's runtime type, then walks the keys in creation order and invokes those the type matches.
 */
#include "gamecore/gameplay/BaseGameStateEvent.h"

#include <typeindex>

#include "gamecore/gameplay/BaseGameState.h"

namespace Korvo::GameCore::Main {

BaseGameStateEvent::Key* BaseGameStateEvent::Find(const engine::TypeInfo& type) {
    for (Key& key : m_keys)
        if (key.type == &type) return &key;
    return nullptr;
}

const BaseGameStateEvent::Key* BaseGameStateEvent::Find(const engine::TypeInfo& type) const {
    for (const Key& key : m_keys)
        if (key.type == &type) return &key;
    return nullptr;
}

BaseGameStateEvent::Token BaseGameStateEvent::Subscribe(Callback action, const engine::TrackedObject* owner) {
    return Subscribe(engine::TypeOf<BaseGameState>(), std::move(action), owner);
}

BaseGameStateEvent::Token BaseGameStateEvent::Subscribe(const engine::TypeInfo& type, Callback action,
                                                       const engine::TrackedObject* owner) {
    Key* key = Find(type);
    if (!key) {
        // The key is made before the callback is looked at, so an empty action yields token 0 but
        // still leaves a key behind.
        key = &m_keys.emplace_back();
        key->type = &type;
    }
    return key->callbacks.Add(std::move(action), owner);
}

bool BaseGameStateEvent::Unsubscribe(Token token) { return Unsubscribe(engine::TypeOf<BaseGameState>(), token); }

bool BaseGameStateEvent::Unsubscribe(const engine::TypeInfo& type, Token token) {
    Key* key = Find(type);
    return key && key->callbacks.Remove(token);
}

std::size_t BaseGameStateEvent::Count(const engine::TypeInfo& type) const {
    const Key* key = Find(type);
    return key ? key->callbacks.Count() : 0;
}

void BaseGameStateEvent::CallEvent(BaseGameState& state) {
    const engine::TypeInfo* runtime = engine::TypeRegistry::Instance().Find(std::type_index(typeid(state)));
    // A state whose class has no type record is delivered as a plain BaseGameState, so keys for
    // its own class are passed over.
    if (!runtime) runtime = &engine::TypeOf<BaseGameState>();
    // Keys added by a callback (deque: the others stay where they are) wait for the next event.
    const std::size_t count = m_keys.size();
    for (std::size_t i = 0; i < count; ++i) {
        Key& key = m_keys[i];
        if (runtime->IsA(*key.type)) key.callbacks.Invoke(state);
    }
}

}  // namespace Korvo::GameCore::Main
