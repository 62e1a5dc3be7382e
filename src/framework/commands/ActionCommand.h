#pragma once
// A command made from a procedure that is handed a completion callback.
#include <functional>

#include "engine/di/Container.h"
#include "framework/commands/AbstractCommand.h"

namespace Korvo::Core::Platform::Commands {

class ActionCommand : public AbstractCommand {
public:
    /// Called by the procedure with the result; every call completes the command (again).
    using CompletionCallback = std::function<void(bool result)>;
    using Action = std::function<void(CompletionCallback onCompleted)>;
    /// Bound in the project container; Create(action) makes an injected ActionCommand.
    using Factory = engine::Factory<ActionCommand, Action>;

    ActionCommand() = default;
    explicit ActionCommand(Action action) : m_action(std::move(action)) {}

    /// Runs the procedure inside this call. Without a procedure the command never completes.
    void Execute() override;

    static void Describe(engine::TypeBuilder<ActionCommand>& t);

private:
    Action m_action;
};

}  // namespace Korvo::Core::Platform::Commands
