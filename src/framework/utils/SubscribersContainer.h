#pragma once
// Reactive subscriptions filed in groups under a key, freed per key or all at once.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"

namespace Korvo::Core::Utils {

/// A group key: an object (by identity), an enum or integer value, or a text (by value). The absent key
/// (default, or a null object) stands for the container itself.
class SubscriberKey {
public:
    SubscriberKey() = default;
    SubscriberKey(std::nullptr_t) {}
    SubscriberKey(const void* object) : m_kind(object ? Kind::Object : Kind::Absent), m_object(object) {}
    template <class V>
        requires(std::is_enum_v<V> || (std::is_integral_v<V> && !std::is_same_v<V, bool>))
    SubscriberKey(V value) : m_kind(Kind::Value), m_type(typeid(V)), m_value(static_cast<std::int64_t>(value)) {}
    SubscriberKey(const char* text) : SubscriberKey(std::string_view(text ? text : "")) {}
    SubscriberKey(std::string_view text) : m_kind(Kind::Text), m_text(text) {}
    SubscriberKey(const std::string& text) : SubscriberKey(std::string_view(text)) {}

    bool IsAbsent() const { return m_kind == Kind::Absent; }
    friend bool operator==(const SubscriberKey& a, const SubscriberKey& b) = default;

private:
    enum class Kind : std::uint8_t { Absent, Object, Value, Text };
    Kind m_kind = Kind::Absent;
    const void* m_object = nullptr;
    std::type_index m_type = typeid(void);
    std::int64_t m_value = 0;
    std::string m_text;
};

class SubscribersContainer {
public:
    SubscribersContainer() = default;
    /// Frees every subscription still filed, so none outlives its owner.
    ~SubscribersContainer();
    SubscribersContainer(const SubscribersContainer&) = delete;
    SubscribersContainer& operator=(const SubscribersContainer&) = delete;

    /// Subscribes `callback` to `observable` and files the subscription under `subscriptionKey` (the key's
    /// list is made on first use).
    template <class T, class F>
    void Subscribe(const engine::Observable<T>& observable, F&& callback, SubscriberKey subscriptionKey = {}) {
        File(std::move(subscriptionKey),
             observable.Subscribe(std::function<void(const T&)>(std::forward<F>(callback))));
    }
    /// The same for a reactive property, a read-only view or a subject (anything with AsObservable()).
    template <class S, class F>
        requires requires(const S& s) { s.AsObservable(); }
    void Subscribe(const S& source, F&& callback, SubscriberKey subscriptionKey = {}) {
        Subscribe(source.AsObservable(), std::forward<F>(callback), std::move(subscriptionKey));
    }
    /// Files a subscription made elsewhere under `subscriptionKey`.
    void Subscribe(SubscriberKey subscriptionKey, engine::Disposable subscription);

    /// Disposes the key's subscriptions in filing order and empties its list; the key stays. An unknown key
    /// does nothing.
    void FreeSubscribers(SubscriberKey subscriptionKey = {});
    /// Disposes every list in key order (each in filing order), then removes every key.
    void FreeAllSubscribers();
    /// True when there is no key or every key's list is empty.
    bool IsEmpty() const;

private:
    struct Group {
        SubscriberKey key;
        std::vector<engine::Disposable> subscriptions;
    };
    SubscriberKey Resolve(SubscriberKey key) const;
    void File(SubscriberKey key, engine::Disposable subscription);

    std::vector<Group> m_subscribeMap;  // in order of first use
};

}  // namespace Korvo::Core::Utils
