#pragma once
// A value that tells its subscribers when it changes, and read-only views of it.
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/reactive/Observable.h"

namespace engine {

namespace detail {
/// Shared by a property and its views, so a view stays valid after the property is gone.
template <class T>
struct PropertyState {
    PropertyState() = default;
    PropertyState(T initial, bool has) : value(std::move(initial)), hasValue(has) {}

    Disposable Subscribe(Observer<T> o) {
        // Handlers get a copy: one that sets the property must not see its argument change under it.
        const T current = value;
        return observers->Add(std::move(o.onNext), std::move(o.onCompleted), 0, &current);
    }
    void Notify() {
        const T current = value;
        observers->OnNext(current);
    }
    static Observable<T> Stream(std::shared_ptr<PropertyState> state) {
        return Observable<T>([state](Observer<T> o) { return state->Subscribe(std::move(o)); });
    }

    T value{};
    bool hasValue = false;
    std::shared_ptr<ObserverList<T>> observers = std::make_shared<ObserverList<T>>();
};
}  // namespace detail

template <class T>
class ReactiveProperty;

/// A read-only view of a ReactiveProperty. It shares the property's state, so it may be stored and outlive
/// the property (it then keeps the last value and never notifies again). A default-constructed view has no
/// property behind it: T{}, no value, never notifies.
template <class T>
class ReadOnlyReactiveProperty {
public:
    ReadOnlyReactiveProperty() : m_state(std::make_shared<detail::PropertyState<T>>()) {}

    const T& Value() const { return m_state->value; }
    bool HasValue() const { return m_state->hasValue; }

    /// Delivers the current value at once, then every change.
    Disposable Subscribe(std::function<void(const T&)> onNext) const {
        return m_state->Subscribe({std::move(onNext), {}});
    }
    /// As Subscribe, bound to `owner`'s lifetime.
    Disposable Subscribe(const TrackedObject* owner, std::function<void(const T&)> onNext) const {
        return AsObservable().Subscribe(owner, std::move(onNext));
    }
    /// The current value on subscribe, then every change; use it for Where/Skip/First/Select.
    Observable<T> AsObservable() const { return detail::PropertyState<T>::Stream(m_state); }

private:
    friend class ReactiveProperty<T>;
    explicit ReadOnlyReactiveProperty(std::shared_ptr<detail::PropertyState<T>> state) : m_state(std::move(state)) {}

    std::shared_ptr<detail::PropertyState<T>> m_state;
};

/// A value with change notification: SetValue notifies only when the value differs (operator!=), and a new
/// subscriber gets the current value at once. Copying copies the value and HasValue, never the subscribers;
/// assigning from another property is a SetValue (this property's subscribers hear of a change).
/// Destroying the property drops its subscribers without calling them.
template <class T>
class ReactiveProperty {
public:
    /// No value yet: Value() is T{} and HasValue() false. Subscribers still get T{} on subscribe.
    ReactiveProperty() : m_state(std::make_shared<detail::PropertyState<T>>()) {}
    explicit ReactiveProperty(T initial)
        : m_state(std::make_shared<detail::PropertyState<T>>(std::move(initial), true)) {}
    ReactiveProperty(const ReactiveProperty& other)
        : m_state(std::make_shared<detail::PropertyState<T>>(other.Value(), other.HasValue())) {}
    ReactiveProperty& operator=(const ReactiveProperty& other) {
        if (this == &other) return *this;
        const bool has = other.HasValue();
        SetValue(other.Value());
        m_state->hasValue = has;
        return *this;
    }
    ~ReactiveProperty() { m_state->observers->Clear(); }

    const T& Value() const { return m_state->value; }
    /// Sets the value and HasValue; notifies only when the value changed.
    void SetValue(T value) {
        std::shared_ptr<detail::PropertyState<T>> state = m_state;
        state->hasValue = true;
        if (!(state->value != value)) return;
        state->value = std::move(value);
        state->Notify();
    }
    /// Sets the value and HasValue and notifies even when the value is unchanged.
    void SetValueAndForceNotify(T value) {
        std::shared_ptr<detail::PropertyState<T>> state = m_state;
        state->hasValue = true;
        state->value = std::move(value);
        state->Notify();
    }

    /// True once constructed with or given a value; saved data records it. It does not change delivery.
    bool HasValue() const { return m_state->hasValue; }
    /// For loaders restoring saved data; never notifies.
    void SetHasValue(bool hasValue) { m_state->hasValue = hasValue; }

    /// Delivers the current value at once, then every change.
    Disposable Subscribe(std::function<void(const T&)> onNext) const {
        return m_state->Subscribe({std::move(onNext), {}});
    }
    /// As Subscribe, bound to `owner`'s lifetime.
    Disposable Subscribe(const TrackedObject* owner, std::function<void(const T&)> onNext) const {
        return AsObservable().Subscribe(owner, std::move(onNext));
    }
    /// The current value on subscribe, then every change; use it for Where/Skip/First/Select.
    Observable<T> AsObservable() const { return detail::PropertyState<T>::Stream(m_state); }
    /// A view sharing this property's state (safe to keep after the property is destroyed).
    ReadOnlyReactiveProperty<T> AsReadOnly() const { return ReadOnlyReactiveProperty<T>(m_state); }

private:
    std::shared_ptr<detail::PropertyState<T>> m_state;
};

using IntReactiveProperty = ReactiveProperty<int>;
using BoolReactiveProperty = ReactiveProperty<bool>;
using FloatReactiveProperty = ReactiveProperty<float>;
using DoubleReactiveProperty = ReactiveProperty<double>;

}  // namespace engine
