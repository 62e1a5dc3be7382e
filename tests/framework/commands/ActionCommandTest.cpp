/*
 * Tests how an ActionCommand passes its procedure a completion callback and how commands raise
 * Completed to their handlers. Several tests move that callback into a local variable, so they
 * decide when, and how often, the command completes. The later ones change the handler list, or
 * destroy the command, in the middle of a raise.
 */
#include "framework/commands/ActionCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/commands/CommandTestSupport.h"
#include "engine/testing/TestRuntime.h"

namespace FrameworkTests {
namespace {

using Korvo::Core::Platform::Commands::ActionCommand;

// Execute only logs a warning here, so anything waiting for Completed would wait for good. The
// steps rule out a delayed completion.
TEST(ActionCommand, WithoutAProcedureNeverCompletes) {
    engine::TestRuntime rt;
    ActionCommand command;
    Completions done;
    done.Attach(command);
    command.Execute();
    rt.Step(3);
    EXPECT_EQ(done.Count(), 0);
    EXPECT_FALSE(command.IsCompleted());
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Warning, "ActionCommand: Execute without an action"));
}

// Completion is not limited to one raise: the second call reaches the handlers again with its own
// result, false.
TEST(ActionCommand, EveryCallOfTheCallbackRaisesCompleted) {
    engine::TestRuntime rt;
    ActionCommand::CompletionCallback kept;
    ActionCommand command([&kept](ActionCommand::CompletionCallback cb) { kept = std::move(cb); });
    Completions done;
    done.Attach(command);
    command.Execute();
    EXPECT_FALSE(command.IsCompleted());
    kept(true);
    EXPECT_TRUE(command.IsCompleted());
    kept(false);
    EXPECT_EQ(done.results, (std::vector<bool>{true, false}));
}

TEST(ActionCommand, CallbackAfterTheCommandIsGoneDoesNothing) {
    engine::TestRuntime rt;
    // Declared outside the block so that the callback outlives the command it belongs to.
    ActionCommand::CompletionCallback kept;
    {
        ActionCommand command([&kept](ActionCommand::CompletionCallback cb) { kept = std::move(cb); });
        command.Execute();
    }
    kept(true);  // must not touch the freed command
    SUCCEED();
}

TEST(AbstractCommand, RemovedHandlersAreNotCalled) {
    engine::TestRuntime rt;
    ActionCommand command([](ActionCommand::CompletionCallback cb) { cb(true); });
    int first = 0;
    int second = 0;
    const auto firstId = command.AddCompleted([&](FrameworkTests::ICommand&, bool) { ++first; });
    command.AddCompleted([&](FrameworkTests::ICommand&, bool) { ++second; });
    command.RemoveCompleted(firstId);
    command.Execute();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

// On the first raise handler 1 removes handler 2 and adds handler 3, and neither runs: {1}. On the
// second, handler 1 runs again and then the added one: {1, 1, 3}. Handler 1 also removes the same
// id a second time there, which must do no harm.
TEST(AbstractCommand, HandlerRemovedDuringTheRaiseIsSkippedAndOneAddedWaitsForTheNext) {
    engine::TestRuntime rt;
    ActionCommand::CompletionCallback kept;
    ActionCommand command([&kept](ActionCommand::CompletionCallback cb) { kept = std::move(cb); });
    std::vector<int> calls;
    // Captured by reference, because the id is known only after the second handler has been added.
    ICommand::HandlerId secondId = 0;
    command.AddCompleted([&](ICommand& c, bool) {
        calls.push_back(1);
        c.RemoveCompleted(secondId);
        c.AddCompleted([&](ICommand&, bool) { calls.push_back(3); });
    });
    secondId = command.AddCompleted([&](ICommand&, bool) { calls.push_back(2); });
    command.Execute();
    kept(true);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    kept(true);
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

// Once the first handler has freed the command, the raise must neither touch it again nor call the
// handlers that remain.
TEST(AbstractCommand, HandlerMayDestroyTheCommand) {
    engine::TestRuntime rt;
    auto command = std::make_unique<ActionCommand>([](ActionCommand::CompletionCallback cb) { cb(true); });
    int later = 0;
    command->AddCompleted([&](ICommand&, bool) { command.reset(); });
    command->AddCompleted([&](ICommand&, bool) { ++later; });
    command->Execute();
    EXPECT_EQ(command, nullptr);
    EXPECT_EQ(later, 0);
}

}  // namespace
}  // namespace FrameworkTests
