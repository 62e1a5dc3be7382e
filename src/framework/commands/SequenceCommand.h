#pragma once
// Children one after another: stops at the first failure; an empty sequence completes true.
#include <deque>
#include <memory>
#include <vector>

#include "engine/di/Container.h"
#include "framework/commands/MacroCommand.h"

namespace Korvo::Core::Platform::Commands {

class SequenceCommand : public MacroCommand {
public:
    /// Bound in the project container; Create() makes an injected, empty sequence.
    using Factory = engine::Factory<SequenceCommand>;

    SequenceCommand() = default;
    ~SequenceCommand() override;

    /// Runs the next child (completes true when none is left). Children that complete inside their own
    /// Execute are followed within this call, so a run of synchronous children finishes before it returns.
    void Execute() override;
    /// Queues a child; a child queued while the sequence runs is still run.
    void Add(std::shared_ptr<ICommand> command) override;

    /// Children not yet started (after a failure, the ones that were never run).
    std::size_t PendingCount() const { return _commands.size(); }

    static void Describe(engine::TypeBuilder<SequenceCommand>& t);

private:
    void RunNext();
    void OnChildCompleted(ICommand& child, bool result);

    std::deque<std::shared_ptr<ICommand>> _commands;
    std::shared_ptr<ICommand> m_current;
    HandlerId m_currentHandler = 0;
    // Children that already completed stay alive with the sequence: one may still be inside its own
    // Completed raise when the sequence moves on.
    std::vector<std::shared_ptr<ICommand>> m_finished;
    bool m_stepping = false;     // inside RunNext's loop
    bool m_advanceAgain = false; // a child completed true while RunNext was starting it
};

}  // namespace Korvo::Core::Platform::Commands
