#pragma once
// Hands out the one command that runs every start-up waiter in order.
#include <memory>

#include "engine/core/TypeRegistry.h"
#include "framework/commands/AbstractCommand.h"

namespace Korvo::Core::Platform::Interfaces {

class IWaitersController {
public:
    virtual ~IWaitersController() = default;
    /// The waiters' sequence, built on the first call and the same command on every later one.
    virtual std::shared_ptr<Commands::AbstractCommand> GetWaitersLoader() = 0;

    static void Describe(engine::TypeBuilder<IWaitersController>& t) {
        t.Name("Korvo.Core.Platform.Interfaces.IWaitersController");
    }
};

}  // namespace Korvo::Core::Platform::Interfaces
