#include "framework/commands/ActionCommand.h"

#include "engine/core/Log.h"

namespace Korvo::Core::Platform::Commands {

namespace {
// Registered at start-up, so error lines name the class even before anything asked for its type.
[[maybe_unused]] const bool kRegistered = (engine::TypeOf<ActionCommand>(), true);
}  // namespace

void ActionCommand::Describe(engine::TypeBuilder<ActionCommand>& t) {
    t.Name("Korvo.Core.Platform.Commands.ActionCommand").Base<AbstractCommand>();
}

void ActionCommand::Execute() {
    if (!m_action) {
        engine::log::Warning("ActionCommand: Execute without an action; the command never completes.");
        return;
    }
    // A copy: a Completed handler may destroy this command while the procedure is still running. The
    // procedure may also call back long after the command is gone; such a late call does nothing.
    const Action action = m_action;
    action([this, guard = engine::LifetimeGuard(this)](bool result) {
        if (guard.Alive()) OnCompleted(result);
    });
}

}  // namespace Korvo::Core::Platform::Commands
