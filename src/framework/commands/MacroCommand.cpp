#include "framework/commands/MacroCommand.h"

namespace Korvo::Core::Platform::Commands {

namespace {
// Registered at start-up, so error lines name the class even before anything asked for its type.
[[maybe_unused]] const bool kRegistered = (engine::TypeOf<MacroCommand>(), true);
}  // namespace

void MacroCommand::Describe(engine::TypeBuilder<MacroCommand>& t) {
    t.Name("Korvo.Core.Platform.Commands.MacroCommand").Base<AbstractCommand>();
}

}  // namespace Korvo::Core::Platform::Commands
