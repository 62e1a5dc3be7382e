#pragma once
// Binding a service that is made over other services of the same container.
#include <memory>
#include <tuple>

#include "engine/di/Container.h"

namespace engine {

/// Binds S in `container` (one object, made on its first resolve) as `S(*deps...)` over the objects bound to
/// Deps in the container that holds the binding or its parents. When one of them is not bound, S is not made:
/// the missing binding and the null result are errors in the log.
template <class S, class... Deps>
BindingBuilder<S> BindOver(Container& container) {
    return container.Bind<S>()
        .FromMethod([](Container& c) -> std::unique_ptr<S> {
            auto deps = std::make_tuple(c.Resolve<Deps>()...);
            return std::apply(
                [](auto*... dep) -> std::unique_ptr<S> {
                    if ((!dep || ...)) return nullptr;
                    return std::make_unique<S>(*dep...);
                },
                deps);
        })
        .AsCached();
}

}  // namespace engine
