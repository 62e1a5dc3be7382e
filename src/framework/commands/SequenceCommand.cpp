#include "framework/commands/SequenceCommand.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Korvo::Core::Platform::Commands {

namespace {
// Registered at start-up, so error lines name the class even before anything asked for its type.
[[maybe_unused]] const bool kRegistered = (engine::TypeOf<SequenceCommand>(), true);
}  // namespace

void SequenceCommand::Describe(engine::TypeBuilder<SequenceCommand>& t) {
    t.Name("Korvo.Core.Platform.Commands.SequenceCommand").Base<MacroCommand>();
}

SequenceCommand::~SequenceCommand() {
    // The running child may be shared with someone else: it must not call back into a freed sequence.
    if (m_current && m_currentHandler != 0) m_current->RemoveCompleted(m_currentHandler);
}

void SequenceCommand::Add(std::shared_ptr<ICommand> command) {
    if (!command) {
        engine::log::Error("SequenceCommand: Add was given no command; it is ignored.");
        return;
    }
    _commands.push_back(std::move(command));
}

void SequenceCommand::Execute() { RunNext(); }

void SequenceCommand::RunNext() {
    if (m_stepping) {
        // A child completed inside its own Execute: the loop below starts the next one, which keeps the
        // stack flat for long runs of synchronous children.
        m_advanceAgain = true;
        return;
    }
    const engine::LifetimeGuard guard(this);
    m_stepping = true;
    do {
        m_advanceAgain = false;
        if (_commands.empty()) {
            m_stepping = false;
            OnCompleted(true);
            return;
        }
        m_current = std::move(_commands.front());
        _commands.pop_front();
        std::shared_ptr<ICommand> child = m_current;
        m_currentHandler = child->AddCompleted([this](ICommand& c, bool r) { OnChildCompleted(c, r); });
        child->Execute();
        if (!guard.Alive()) return;
    } while (m_advanceAgain);
    m_stepping = false;
}

void SequenceCommand::OnChildCompleted(ICommand& child, bool result) {
    child.RemoveCompleted(m_currentHandler);
    m_currentHandler = 0;
    if (!result) {
        engine::log::Error(
            engine::Format("Error on execute command {0}. Sequence command failed.", CommandText(child)));
        OnCompleted(false);
        return;
    }
    if (m_current) m_finished.push_back(std::move(m_current));
    RunNext();
}

}  // namespace Korvo::Core::Platform::Commands
