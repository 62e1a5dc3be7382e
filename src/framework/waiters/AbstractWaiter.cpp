#include "framework/waiters/AbstractWaiter.h"

#include "engine/core/Log.h"
#include "engine/time/Runtime.h"

namespace Korvo::Core::Platform::Waiters {

using Commands::AbstractCommand;
using Commands::ActionCommand;

void AbstractWaiter::Describe(engine::TypeBuilder<AbstractWaiter>& t) {
    t.Name("Korvo.Core.Platform.Waiters.AbstractWaiter").Interface<Interfaces::IWaiter>();
    t.Inject(&AbstractWaiter::m_commandFactory);
    t.Inject(&AbstractWaiter::m_runtime);
}

AbstractWaiter::~AbstractWaiter() {
    // The polling routine is owned by this waiter and ends with it; the runtime may already be gone here,
    // so the subscription is not disposed through it.
    MarkDead();
}

std::unique_ptr<AbstractCommand> AbstractWaiter::GetWaiter() {
    ActionCommand::Action action = [this, guard = engine::LifetimeGuard(this)](
                                       ActionCommand::CompletionCallback callback) {
        if (guard.Alive()) Execute(std::move(callback));
    };
    if (m_commandFactory) return m_commandFactory->Create(std::move(action));
    engine::log::Error("AbstractWaiter: no ActionCommand factory was injected; the wait command is made without "
                       "injection.");
    return std::make_unique<ActionCommand>(std::move(action));
}

void AbstractWaiter::Complete(bool result) {
    m_result = result;
    m_completed = true;
}

void AbstractWaiter::Execute(ActionCommand::CompletionCallback callback) {
    m_completedCallback = std::move(callback);
    if (!m_runtime) {
        // Without a frame loop the wait could never be polled; fail rather than hold start-up forever.
        engine::log::Error("AbstractWaiter: no runtime was injected; the wait completes with false.");
        auto done = m_completedCallback;
        if (done) done(false);
        return;
    }
    engine::Scheduler& tasks = m_runtime->Tasks();
    const engine::RoutineHandle routine = tasks.Start(WaitResult(), this);
    m_waitResult = engine::Disposable::Create([&tasks, routine] { tasks.Stop(routine); });
    Execute();
}

engine::Routine AbstractWaiter::WaitResult() {
    // Always at least one frame: a result set inside Execute(), or kept from an earlier wait, is reported
    // on the next frame.
    do {
        co_await engine::NextFrame{};
    } while (!m_completed);
    // The callback may end this waiter: take what is needed first.
    auto callback = m_completedCallback;
    const bool result = m_result;
    engine::Disposable wait = m_waitResult;
    wait.Dispose();
    if (callback) callback(result);
}

}  // namespace Korvo::Core::Platform::Waiters
