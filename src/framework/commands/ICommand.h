#pragma once
// The command contract: one asynchronous step that reports its end once through Completed.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/TypeRegistry.h"

namespace Korvo::Core::Platform::Commands {

class ICommand {
public:
    /// Receives the command that completed and its result (true = success).
    using CompletedHandler = std::function<void(ICommand& command, bool result)>;
    /// Identifies one added handler; 0 is never handed out.
    using HandlerId = std::uint32_t;

    virtual ~ICommand() = default;

    /// Adds a Completed handler. Subscribe before Execute: a synchronous command completes inside it.
    virtual HandlerId AddCompleted(CompletedHandler handler) = 0;
    /// Removes a handler added by AddCompleted; unknown ids are ignored.
    virtual void RemoveCompleted(HandlerId id) = 0;
    /// Starts the command.
    virtual void Execute() = 0;

    static void Describe(engine::TypeBuilder<ICommand>& t) { t.Name("Korvo.Core.Platform.Commands.ICommand"); }
};

/// The text form of a command in logs: the registered full name of its run-time class (the framework's
/// commands register at start-up; other described classes once TypeOf has been called for them), else
/// its C++ name written with dots.
std::string CommandText(const ICommand& command);

}  // namespace Korvo::Core::Platform::Commands
