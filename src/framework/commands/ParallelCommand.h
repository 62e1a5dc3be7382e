#pragma once
// Children all at once: fails at the first failure, succeeds when every child succeeded.
#include <memory>
#include <utility>
#include <vector>

#include "engine/di/Container.h"
#include "framework/commands/MacroCommand.h"

namespace Korvo::Core::Platform::Commands {

class ParallelCommand : public MacroCommand {
public:
    /// Bound in the project container; Create() makes an injected, empty parallel command.
    using Factory = engine::Factory<ParallelCommand>;

    ParallelCommand() = default;
    ~ParallelCommand() override;

    /// Starts every child in list order (completes true at once when there is none). Each failing child
    /// logs its own error and raises Completed(false), so the first failure is not the last completion.
    void Execute() override;
    /// Appends a child. A child added after Execute is never started, and the command then cannot
    /// complete with true.
    void Add(std::shared_ptr<ICommand> command) override;

    /// Children that have not succeeded yet (a failed child stays counted).
    std::size_t PendingCount() const { return _commands.size(); }

    static void Describe(engine::TypeBuilder<ParallelCommand>& t);

private:
    void OnChildCompleted(ICommand& child, bool result);

    std::vector<std::shared_ptr<ICommand>> _commands;
    std::vector<std::pair<ICommand*, HandlerId>> m_subscriptions;
    // Succeeded children stay alive with the command: one may still be inside its own Completed raise.
    std::vector<std::shared_ptr<ICommand>> m_finished;
    bool m_executed = false;
};

}  // namespace Korvo::Core::Platform::Commands
