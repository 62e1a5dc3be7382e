#pragma once
// Makes a new composite command of a kind through the container's command factories.
#include <memory>

#include "framework/commands/MacroCommand.h"
#include "framework/commands/ParallelCommand.h"
#include "framework/commands/SequenceCommand.h"

namespace Korvo::Core::Platform::Commands {

class CustomMacroCommandsFactory {
public:
    /// For the container, which injects both factories.
    CustomMacroCommandsFactory() = default;
    CustomMacroCommandsFactory(SequenceCommand::Factory& sequenceCommandFactory,
                               ParallelCommand::Factory& parallelCommandFactory)
        : _sequenceCommandFactory(&sequenceCommandFactory), _parallelCommandFactory(&parallelCommandFactory) {}
    virtual ~CustomMacroCommandsFactory() = default;

    /// A new SequenceCommand for Sequence, a new ParallelCommand for Parallel, nullptr for any other value.
    virtual std::unique_ptr<MacroCommand> Create(MacroCommandType type);

    static void Describe(engine::TypeBuilder<CustomMacroCommandsFactory>& t);

private:
    SequenceCommand::Factory* _sequenceCommandFactory = nullptr;
    ParallelCommand::Factory* _parallelCommandFactory = nullptr;
};

}  // namespace Korvo::Core::Platform::Commands
