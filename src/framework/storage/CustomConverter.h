#pragma once
// A creation converter that makes the objects a JSON reader asks for by resolving them from a DI container.
// The saved-game settings register no converters, so nothing uses it there.
#include "engine/di/Container.h"

namespace Korvo::Storage {

template <class T>
class CustomConverter {
public:
    explicit CustomConverter(engine::Container& container) : _container(&container) {}

    /// The T bound in the container; nullptr (with the container's error in the log) when none is bound.
    T* Create() const { return _container->Resolve<T>(); }

private:
    engine::Container* _container;
};

}  // namespace Korvo::Storage
