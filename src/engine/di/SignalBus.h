#pragma once
// Typed signals, with or without a string id, declared before use and fired synchronously.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/di/detail/TypeName.h"

namespace engine {

namespace detail {
struct SignalBusState;
struct SignalEntry;
}  // namespace detail

/// One subscription; pass it to SignalBus::Unsubscribe. A default-constructed token subscribes to nothing.
struct SignalToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const SignalToken&, const SignalToken&) = default;
};

/// Edits a declaration right after SignalBus::DeclareSignal.
class SignalDeclaration {
public:
    /// Firing with nobody subscribed is fine (the default).
    SignalDeclaration& OptionalSubscribers();
    /// Firing with nobody subscribed logs an error.
    SignalDeclaration& RequiredSubscriber();

private:
    friend class SignalBus;
    explicit SignalDeclaration(detail::SignalEntry* entry) : m_entry(entry) {}
    detail::SignalEntry* m_entry;
};

/// A bus of signals keyed by payload type and optional id ("OnPush" with an int). A signal must be declared
/// on this bus or on a parent bus before it is subscribed to or fired; a declaration on a child bus hides
/// the parent's one of the same key. Subscribing or firing through a child reaches the bus that declared the
/// signal. Handlers run inside Fire, in subscription order; one may unsubscribe itself or another (a handler
/// not yet called is then skipped), and handlers added during a fire wait for the next one.
class SignalBus {
public:
    /// `parent` (may be null) must outlive this bus.
    explicit SignalBus(SignalBus* parent = nullptr);
    ~SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    SignalBus* Parent() const { return m_parent; }

    /// Declares the signal of payload T (and `id`). Declaring it again on the same bus is a warning and
    /// returns the first declaration.
    template <class T>
    SignalDeclaration DeclareSignal(std::string_view id = {}) {
        detail::RegisterForNames<T>();
        return DeclareRaw(typeid(T), id);
    }
    /// True when the signal is declared here or on a parent.
    template <class T>
    bool IsDeclared(std::string_view id = {}) const {
        return IsDeclaredRaw(typeid(T), id);
    }

    /// Subscribes to the signal of payload T; an undeclared signal logs an error and gives an empty token.
    template <class T>
    SignalToken Subscribe(std::function<void(const T&)> handler) {
        return SubscribeRaw(typeid(T), {}, nullptr, Erase<T>(std::move(handler)));
    }
    template <class T>
    SignalToken Subscribe(std::string_view id, std::function<void(const T&)> handler) {
        return SubscribeRaw(typeid(T), id, nullptr, Erase<T>(std::move(handler)));
    }
    /// Subscriptions bound to `owner`: they end when it is destroyed (an already dead owner subscribes nothing).
    template <class T>
    SignalToken Subscribe(const TrackedObject* owner, std::function<void(const T&)> handler) {
        return SubscribeRaw(typeid(T), {}, owner, Erase<T>(std::move(handler)));
    }
    template <class T>
    SignalToken Subscribe(const TrackedObject* owner, std::string_view id, std::function<void(const T&)> handler) {
        return SubscribeRaw(typeid(T), id, owner, Erase<T>(std::move(handler)));
    }
    /// Ends a subscription made through this bus (or its parents); false when the token is empty or already
    /// ended, which is not an error.
    bool Unsubscribe(SignalToken token);

    /// Calls every handler of the signal, now. An undeclared signal logs "Fired undeclared signal '<id or
    /// type>'" and calls nothing.
    template <class T>
    void Fire(const T& value) {
        detail::RegisterForNames<T>();
        FireRaw(typeid(T), {}, &value, true);
    }
    template <class T>
    void Fire(std::string_view id, const T& value) {
        detail::RegisterForNames<T>();
        FireRaw(typeid(T), id, &value, true);
    }
    /// As Fire, but an undeclared signal is silently ignored.
    template <class T>
    void TryFire(const T& value) {
        FireRaw(typeid(T), {}, &value, false);
    }
    template <class T>
    void TryFire(std::string_view id, const T& value) {
        FireRaw(typeid(T), id, &value, false);
    }

    /// Live subscriptions of the signal on the bus that declares it; 0 when undeclared.
    template <class T>
    std::size_t SubscriberCount(std::string_view id = {}) const {
        return SubscriberCountRaw(typeid(T), id);
    }

    using ErasedHandler = std::function<void(const void*)>;
    SignalDeclaration DeclareRaw(std::type_index type, std::string_view id);
    bool IsDeclaredRaw(std::type_index type, std::string_view id) const;
    SignalToken SubscribeRaw(std::type_index type, std::string_view id, const TrackedObject* owner,
                             ErasedHandler handler);
    void FireRaw(std::type_index type, std::string_view id, const void* value, bool reportUndeclared);
    std::size_t SubscriberCountRaw(std::type_index type, std::string_view id) const;

private:
    template <class T>
    static ErasedHandler Erase(std::function<void(const T&)> handler) {
        detail::RegisterForNames<T>();
        if (!handler) return {};
        return [fn = std::move(handler)](const void* value) { fn(*static_cast<const T*>(value)); };
    }
    detail::SignalEntry* FindEntry(std::type_index type, std::string_view id) const;
    bool UnsubscribeHere(std::uint64_t id);

    SignalBus* m_parent;
    std::shared_ptr<detail::SignalBusState> m_state;
};

}  // namespace engine
