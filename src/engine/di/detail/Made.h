#pragma once
// What the container's templates need to make and hand out objects of any class: the made object with the
// contracts it implements, and pointer casts. Included only from src/engine/di (Container.h's templates).
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Handle.h"
#include "engine/di/LifecycleContracts.h"
#include "engine/scene/Component.h"

namespace engine {
class Container;
}  // namespace engine

namespace engine::detail {

/// What a creator hands back: the object as a pointer to the binding's implementation class.
struct Made {
    void* object = nullptr;
    di::IInitializable* initializable = nullptr;
    LifetimeGuard guard;  // set for tracked objects (components), which may die while the container lives
};

/// Makes a binding's object (new, a creation method, a component factory), injected where that applies.
using Creator = std::function<Made(Container&)>;
/// Turns a pointer to one class into a pointer to another (a base or the class itself).
using Caster = void* (*)(void*);

template <class From, class To>
void* CastTo(void* p) {
    return static_cast<To*>(static_cast<From*>(p));
}

template <class T>
di::IInitializable* InitializableOf(T* p) {
    if constexpr (std::is_base_of_v<di::IInitializable, T>) {
        return p;
    } else if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<di::IInitializable*>(p);
    } else {
        return nullptr;
    }
}

template <class T>
di::IDisposable* DisposableOf(T* p) {
    if constexpr (std::is_base_of_v<di::IDisposable, T>) {
        return p;
    } else if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<di::IDisposable*>(p);
    } else {
        return nullptr;
    }
}

template <class T>
LifetimeGuard GuardOf(T* p) {
    if constexpr (std::is_base_of_v<TrackedObject, T>) {
        return LifetimeGuard(p);
    } else {
        return LifetimeGuard();
    }
}

template <class T>
Made MadeOf(T* p) {
    return {static_cast<void*>(p), InitializableOf(p), GuardOf(p)};
}

template <class T>
constexpr bool kContainerCanCreate =
    std::is_default_constructible_v<T> && !std::is_abstract_v<T> && !std::is_base_of_v<Component, T>;

template <class R>
struct MethodResult;
template <class U>
struct MethodResult<U*> {
    using Type = U;
};
template <class U>
struct MethodResult<std::unique_ptr<U>> {
    using Type = U;
};
template <class U>
struct MethodResult<std::shared_ptr<U>> {
    using Type = U;
};

}  // namespace engine::detail
