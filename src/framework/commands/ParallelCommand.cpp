/*
 * Starts all its children in one pass and completes with true once each has succeeded, or with
 * false when one fails. _commands holds the children that have not yet succeeded, and
 * m_subscriptions the handlers still to be removed. Execute subscribes to and starts each child;
 * OnChildCompleted then shrinks both lists.
 */
#include "framework/commands/ParallelCommand.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Korvo::Core::Platform::Commands {

namespace {
// Registered at start-up, so error lines name the class even before anything asked for its type.
[[maybe_unused]] const bool kRegistered = (engine::TypeOf<ParallelCommand>(), true);
}  // namespace

void ParallelCommand::Describe(engine::TypeBuilder<ParallelCommand>& t) {
    t.Name("Korvo.Core.Platform.Commands.ParallelCommand").Base<MacroCommand>();
}

ParallelCommand::~ParallelCommand() {
    // Children may be shared with someone else: none may call back into a freed command.
    for (auto& [child, id] : m_subscriptions) child->RemoveCompleted(id);
}

void ParallelCommand::Add(std::shared_ptr<ICommand> command) {
    if (!command) {
        engine::log::Error("ParallelCommand: Add was given no command; it is ignored.");
        return;
    }
    if (m_executed)
        engine::log::Warning("ParallelCommand: a child added after Execute is never started; the command "
                             "cannot complete with true.");
    _commands.push_back(std::move(command));
}

void ParallelCommand::Execute() {
    m_executed = true;
    // With no children there is no completion to wait for, so success is reported at once.
    if (_commands.empty()) {
        OnCompleted(true);
        return;
    }
    // A synchronous child is erased from _commands inside its own Execute, which would upset a
    // loop over that list.
    const auto children = _commands;
    const engine::LifetimeGuard guard(this);
    for (const auto& child : children) {
        const HandlerId id = child->AddCompleted([this](ICommand& c, bool r) { OnChildCompleted(c, r); });
        // Filed before Execute, so a child that completes synchronously finds its subscription to
        // remove.
        m_subscriptions.emplace_back(child.get(), id);
        child->Execute();
        // The child's completion may have led a Completed handler to destroy this command.
        if (!guard.Alive()) return;
    }
}

void ParallelCommand::OnChildCompleted(ICommand& child, bool result) {
    auto sub = std::find_if(m_subscriptions.begin(), m_subscriptions.end(),
                            [&](const auto& s) { return s.first == &child; });
    if (sub != m_subscriptions.end()) {
        // A child may raise Completed again; without its handler only the first result counts.
        child.RemoveCompleted(sub->second);
        m_subscriptions.erase(sub);
    }
    if (result) {
        auto it = std::find_if(_commands.begin(), _commands.end(), [&](const auto& c) { return c.get() == &child; });
        if (it != _commands.end()) {
            // Keeps the child owned here, as it is still running its own completion call.
            m_finished.push_back(std::move(*it));
            _commands.erase(it);
        }
        if (_commands.empty()) OnCompleted(true);
        return;
    }
    engine::log::Error(engine::Format("Error on execute command {0}. Parallel command failed.", CommandText(child)));
    // The failed child stays in _commands, so later successes cannot empty the list and report
    // true.
    OnCompleted(false);
}

}  // namespace Korvo::Core::Platform::Commands
