#pragma once
// One int Order: waiters, configuration installers and template-object installers run in ascending order.
#include "engine/core/TypeRegistry.h"

namespace Korvo::Core::Platform::Interfaces {

class IOrder {
public:
    virtual ~IOrder() = default;
    /// Lower runs first; equal orders run in no defined order.
    virtual int Order() const = 0;

    static void Describe(engine::TypeBuilder<IOrder>& t) { t.Name("Korvo.Core.Platform.Interfaces.IOrder"); }
};

}  // namespace Korvo::Core::Platform::Interfaces
