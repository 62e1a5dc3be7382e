#pragma once
// Base of the start-up waiters: turns a "done" flag set by Complete into a command that reports on a later
// frame.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/reactive/Disposable.h"
#include "engine/time/Routine.h"
#include "framework/commands/ActionCommand.h"
#include "framework/interfaces/IWaiter.h"

namespace engine {
class Runtime;
}

namespace Korvo::Core::Platform::Waiters {

/// Created by the container, which injects the ActionCommand factory and the runtime. Single-use: the
/// result of the first wait is kept, so a second wait reports it again on the next frame.
class AbstractWaiter : public Interfaces::IWaiter, public engine::TrackedObject {
public:
    ~AbstractWaiter() override;

    /// A new ActionCommand whose procedure starts the wait and then calls Execute(). The command completes
    /// in the routine stage of the first frame after Execute in which Complete has been called; never
    /// within the frame of Execute.
    std::unique_ptr<Commands::AbstractCommand> GetWaiter() override;
    int Order() const override = 0;

    static void Describe(engine::TypeBuilder<AbstractWaiter>& t);

protected:
    AbstractWaiter() = default;

    /// The subclass starts its own work here; it reports the end through Complete.
    virtual void Execute() = 0;
    /// Stores the result of the wait; the command reports it on a later frame.
    void Complete(bool result);

private:
    void Execute(Commands::ActionCommand::CompletionCallback callback);
    engine::Routine WaitResult();

    Commands::ActionCommand::Factory* m_commandFactory = nullptr;
    engine::Runtime* m_runtime = nullptr;
    Commands::ActionCommand::CompletionCallback m_completedCallback;
    bool m_completed = false;
    bool m_result = false;
    engine::Disposable m_waitResult;
};

}  // namespace Korvo::Core::Platform::Waiters
