/*
 * Chooses the concrete composite class for a kind and makes it through the matching injected
 * factory. When that factory is absent, it logs an error and constructs the command directly, so
 * the caller still gets a usable composite.
 */
#include "framework/commands/CustomMacroCommandsFactory.h"

#include <string>

#include "engine/core/Log.h"

namespace Korvo::Core::Platform::Commands {

void CustomMacroCommandsFactory::Describe(engine::TypeBuilder<CustomMacroCommandsFactory>& t) {
    t.Name("Korvo.Core.Platform.Commands.CustomMacroCommandsFactory");
    t.Inject(&CustomMacroCommandsFactory::_sequenceCommandFactory);
    t.Inject(&CustomMacroCommandsFactory::_parallelCommandFactory);
}

std::unique_ptr<MacroCommand> CustomMacroCommandsFactory::Create(MacroCommandType type) {
    switch (type) {
        case MacroCommandType::Sequence:
            if (_sequenceCommandFactory) return _sequenceCommandFactory->Create();
            // The fallback is default-constructed, so nothing the container would inject into the
            // command is set.
            engine::log::Error("CustomMacroCommandsFactory: no SequenceCommand factory; the sequence is made "
                               "without injection.");
            return std::make_unique<SequenceCommand>();
        case MacroCommandType::Parallel:
            if (_parallelCommandFactory) return _parallelCommandFactory->Create();
            engine::log::Error("CustomMacroCommandsFactory: no ParallelCommand factory; the parallel command is "
                               "made without injection.");
            return std::make_unique<ParallelCommand>();
    }
    // Reached only by a value outside the enumerators, such as 2 cast to MacroCommandType; callers
    // must be ready for the nullptr.
    engine::log::Error("CustomMacroCommandsFactory: unknown MacroCommandType " +
                       std::to_string(static_cast<int>(type)) + "; no command made.");
    return nullptr;
}

}  // namespace Korvo::Core::Platform::Commands
