#pragma once
// Base of the composite commands, and the kinds MacroCommandsFactory makes.
#include <memory>

#include "framework/commands/AbstractCommand.h"

namespace Korvo::Core::Platform::Commands {

enum class MacroCommandType : int {
    Sequence = 0,
    Parallel = 1,
};

class MacroCommand : public AbstractCommand {
public:
    /// Appends a child; add children before Execute. A null child is refused with an error.
    virtual void Add(std::shared_ptr<ICommand> command) = 0;

    static void Describe(engine::TypeBuilder<MacroCommand>& t);
};

}  // namespace Korvo::Core::Platform::Commands
