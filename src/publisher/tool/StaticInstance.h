#pragma once
// The "static Instance set on creation" of the publisher tool's components, kept in the runtime (one per
// runtime and class) so that a new runtime starts without them.
#include "engine/core/Handle.h"
#include "engine/time/Runtime.h"

namespace Publisher {

template <class T>
class StaticInstance {
public:
    explicit StaticInstance(engine::Runtime&) {}

    /// The component last registered; nullptr before that and once it is destroyed.
    static T* Get(engine::Runtime& runtime) { return runtime.Get<StaticInstance<T>>().m_instance.Get(); }
    /// Called by the component on creation.
    static void Set(engine::Runtime& runtime, T* instance) { runtime.Get<StaticInstance<T>>().m_instance = instance; }

private:
    engine::Handle<T> m_instance;
};

}  // namespace Publisher
