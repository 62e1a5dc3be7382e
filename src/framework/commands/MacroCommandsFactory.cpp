/*
 * Forwards requests for composites to the injected factory, which chooses the class and owns the
 * fallbacks.
 */
#include "framework/commands/MacroCommandsFactory.h"

#include "engine/core/Log.h"

namespace Korvo::Core::Platform::Commands {

void MacroCommandsFactory::Describe(engine::TypeBuilder<MacroCommandsFactory>& t) {
    t.Name("Korvo.Core.Platform.Commands.MacroCommandsFactory");
    t.Inject(&MacroCommandsFactory::m_factory);
}

std::unique_ptr<MacroCommand> MacroCommandsFactory::Create(MacroCommandType type) {
    // A nullptr result therefore has two causes, a missing factory here or an unknown kind further
    // down; the log line tells them apart.
    if (!m_factory) {
        engine::log::Error("MacroCommandsFactory: no CustomMacroCommandsFactory to create with; no command made.");
        return nullptr;
    }
    return m_factory->Create(type);
}

}  // namespace Korvo::Core::Platform::Commands
