#pragma once
// Contracts a container calls on the objects it provides: Initialize once when it starts, Dispose once when it
// is disposed.
#include "engine/core/TypeRegistry.h"

namespace engine::di {

/// Initialize() runs once at Container::Start, in binding order, for the object of every binding that is not
/// transient (a lazy one is created for it), after the queued injections and the non-lazy creations. List it
/// with Interface<di::IInitializable>() so BindInterfacesTo binds it too.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;

    static void Describe(TypeBuilder<IInitializable>& t) { t.Name("Engine.DI.IInitializable"); }
};

/// Dispose() runs once when the container that provided the object (created it, got it from a method or a
/// component factory, or was given it as an instance) is disposed, newest first, before any object of that
/// container is destroyed. Objects made by factories or Instantiate belong to the caller and are not disposed.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
    /// Lower orders are disposed first (default 0); within one order, newest first.
    virtual int DisposeOrder() const { return 0; }

    static void Describe(TypeBuilder<IDisposable>& t) { t.Name("Engine.DI.IDisposable"); }
};

}  // namespace engine::di
