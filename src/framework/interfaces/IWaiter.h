#pragma once
// A start-up step that hands out a command performing its wait.
#include <memory>

#include "framework/commands/AbstractCommand.h"
#include "framework/interfaces/IOrder.h"

namespace Korvo::Core::Platform::Interfaces {

class IWaiter : public IOrder {
public:
    /// A new command that performs the wait; the caller owns it.
    virtual std::unique_ptr<Commands::AbstractCommand> GetWaiter() = 0;

    static void Describe(engine::TypeBuilder<IWaiter>& t) {
        t.Name("Korvo.Core.Platform.Interfaces.IWaiter").Interface<IOrder>();
    }
};

}  // namespace Korvo::Core::Platform::Interfaces
