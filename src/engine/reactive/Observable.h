#pragma once
// Push streams: Observable (a subscribe function plus operators) and Subject (a stream fed by hand).
// Main thread only; every callback runs synchronously inside the call that produced the value.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/detail/ObserverList.h"

namespace engine {

/// The value of streams that only say "it happened".
struct Unit {
    friend bool operator==(Unit, Unit) { return true; }
};

/// The callbacks of one subscription; either may be empty.
template <class T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;
};

/// A stream description: subscribing runs its subscribe function, which hooks the observer to a source and
/// returns the subscription. Cheap to copy. A default-constructed Observable never delivers anything.
template <class T>
class Observable {
public:
    using SubscribeFn = std::function<Disposable(Observer<T>)>;

    Observable() = default;
    explicit Observable(SubscribeFn subscribe) : m_subscribe(std::move(subscribe)) {}

    /// Starts delivering to `onNext` (and `onCompleted` when the stream ends) until the result is disposed.
    Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const {
        if (!m_subscribe) return {};
        return m_subscribe(Observer<T>{std::move(onNext), std::move(onCompleted)});
    }

    /// As Subscribe, bound to `owner`: disposed when it dies, and no callback runs once it is dead.
    Disposable Subscribe(const TrackedObject* owner, std::function<void(const T&)> onNext,
                         std::function<void()> onCompleted = {}) const {
        if (owner && !owner->IsAlive()) return DisposedHandle();
        LifetimeGuard guard(owner);
        Disposable d = Subscribe(
            [guard, onNext = std::move(onNext)](const T& v) {
                if (guard.Alive() && onNext) onNext(v);
            },
            [guard, onCompleted = std::move(onCompleted)] {
                if (guard.Alive() && onCompleted) onCompleted();
            });
        d.AddTo(owner);
        return d;
    }

    /// The values for which `predicate` returns true.
    Observable Where(std::function<bool(const T&)> predicate) const {
        SubscribeFn source = m_subscribe;
        return Observable([source, predicate](Observer<T> down) -> Disposable {
            if (!source) return {};
            return source(Observer<T>{[predicate, onNext = std::move(down.onNext)](const T& v) {
                                          if (predicate(v) && onNext) onNext(v);
                                      },
                                      std::move(down.onCompleted)});
        });
    }

    /// Drops the first `count` values of each subscription (values delivered on subscribe count too).
    Observable Skip(int count) const {
        SubscribeFn source = m_subscribe;
        return Observable([source, count](Observer<T> down) -> Disposable {
            if (!source) return {};
            auto left = std::make_shared<int>(count);
            return source(Observer<T>{[left, onNext = std::move(down.onNext)](const T& v) {
                                          if (*left > 0) {
                                              --*left;
                                              return;
                                          }
                                          if (onNext) onNext(v);
                                      },
                                      std::move(down.onCompleted)});
        });
    }

    /// The first `count` values, then completes; the subscription then ends by itself (reads disposed).
    Observable Take(int count) const {
        SubscribeFn source = m_subscribe;
        return Observable([source, count](Observer<T> down) -> Disposable {
            if (!source) return {};
            if (count <= 0) {
                if (down.onCompleted) down.onCompleted();
                return DisposedHandle();
            }
            struct State {
                Disposable self;
                int left = 0;
                Observer<T> down;
            };
            auto st = std::make_shared<State>();
            st->self = Disposable::Create({});
            st->left = count;
            st->down = std::move(down);
            Disposable upstream = source(Observer<T>{
                [st](const T& v) {
                    if (st->left <= 0 || st->self.IsDisposed()) return;
                    const bool last = --st->left == 0;
                    if (st->down.onNext) st->down.onNext(v);
                    // The handler may have disposed the subscription itself: then it is over, quietly.
                    if (!last || st->self.IsDisposed()) return;
                    st->self.Dispose();
                    if (st->down.onCompleted) st->down.onCompleted();
                },
                [st] {
                    if (st->self.IsDisposed()) return;
                    st->self.Dispose();
                    if (st->down.onCompleted) st->down.onCompleted();
                }});
            // A value may arrive inside the source's subscribe (a property delivers its current value): the
            // subscription may already be over here, and then the upstream is disposed at once.
            detail::DisposableAccess::SetAction(st->self, [upstream] { upstream.Dispose(); });
            return st->self;
        });
    }

    /// The first value, then completes; the subscription then ends by itself (reads disposed).
    Observable First() const { return Take(1); }

    /// Each value mapped through `fn`.
    template <class F, class U = std::decay_t<std::invoke_result_t<F&, const T&>>>
    Observable<U> Select(F fn) const {
        SubscribeFn source = m_subscribe;
        return Observable<U>([source, fn = std::move(fn)](Observer<U> down) -> Disposable {
            if (!source) return {};
            return source(Observer<T>{[fn, onNext = std::move(down.onNext)](const T& v) mutable {
                                          if (onNext) onNext(fn(v));
                                      },
                                      std::move(down.onCompleted)});
        });
    }

private:
    static Disposable DisposedHandle() {
        Disposable d = Disposable::Create({});
        d.Dispose();
        return d;
    }

    SubscribeFn m_subscribe;
};

/// A stream fed by hand. OnNext delivers to the observers subscribed when it is called, skipping any disposed
/// meanwhile; observers added during a delivery get the next value. After OnCompleted new subscribers are
/// completed at once. Destroying the subject drops its observers without calling them.
template <class T>
class Subject {
public:
    Subject() : m_state(std::make_shared<State>()) {}
    ~Subject() { m_state->observers->Clear(); }
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    /// Sends `value` to the current observers; ignored after OnCompleted.
    void OnNext(const T& value) {
        std::shared_ptr<State> state = m_state;
        if (state->completed) return;
        state->observers->OnNext(value);
    }

    /// Ends the stream: every observer's subscription reads disposed and its onCompleted runs. Idempotent.
    void OnCompleted() {
        std::shared_ptr<State> state = m_state;
        if (state->completed) return;
        state->completed = true;
        state->observers->CompleteAll();
    }

    /// True while a subscription is live (never after OnCompleted).
    bool HasObservers() const { return !m_state->completed && m_state->observers->HasActive(); }

    /// The subject as a stream; it stays valid (and silent) after the subject is destroyed.
    Observable<T> AsObservable() const {
        std::shared_ptr<State> state = m_state;
        return Observable<T>([state](Observer<T> o) -> Disposable {
            if (state->completed) {
                if (o.onCompleted) o.onCompleted();
                Disposable d = Disposable::Create({});
                d.Dispose();
                return d;
            }
            return state->observers->Add(std::move(o.onNext), std::move(o.onCompleted));
        });
    }

    Disposable Subscribe(std::function<void(const T&)> onNext, std::function<void()> onCompleted = {}) const {
        return AsObservable().Subscribe(std::move(onNext), std::move(onCompleted));
    }
    /// Bound to `owner`'s lifetime; see Observable::Subscribe.
    Disposable Subscribe(const TrackedObject* owner, std::function<void(const T&)> onNext,
                         std::function<void()> onCompleted = {}) const {
        return AsObservable().Subscribe(owner, std::move(onNext), std::move(onCompleted));
    }

private:
    struct State {
        std::shared_ptr<detail::ObserverList<T>> observers = std::make_shared<detail::ObserverList<T>>();
        bool completed = false;
    };
    std::shared_ptr<State> m_state;
};

}  // namespace engine
