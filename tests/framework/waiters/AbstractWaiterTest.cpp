/*
 * Checks how a waiter's result reaches the command that stands for the wait. A test takes a
 * command from GetWaiter and executes it, which runs the waiter's own Execute; the waiter then
 * calls Complete, at once or later, and the command reports that result when a following frame is
 * stepped. A recorder notes each result with its frame number, so the tests can pin the timing as
 * well as the value. Waiters come from a container that supplies the runtime and the command
 * factory; the last test leaves both out.
 */
#include "framework/waiters/AbstractWaiter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "engine/testing/TestRuntime.h"
#include "framework/commands/SequenceCommand.h"

namespace FrameworkTests {
namespace {

using Korvo::Core::Platform::Commands::AbstractCommand;
using Korvo::Core::Platform::Commands::ActionCommand;
using Korvo::Core::Platform::Commands::ICommand;
using Korvo::Core::Platform::Commands::SequenceCommand;
using Korvo::Core::Platform::Waiters::AbstractWaiter;

/// Completes inside its Execute when told to, or later when the test calls Finish.
class TestWaiter : public AbstractWaiter {
public:
    int Order() const override { return order; }
    // Lets a test call Complete from outside, between frames of its choice.
    void Finish(bool result) { Complete(result); }

    static void Describe(engine::TypeBuilder<TestWaiter>& t) { t.Name("Tests.Waiters.TestWaiter").Base<AbstractWaiter>(); }

    int order = 0;
    bool completeInExecute = false;
    bool resultInExecute = true;
    // Counts the runs of Execute; 0 shows that a sequence never reached this waiter.
    int executed = 0;

protected:
    void Execute() override {
        ++executed;
        if (completeInExecute) Complete(resultInExecute);
    }
};

// The runtime is declared before the container, so the container, which holds a pointer into it,
// is destroyed first.
struct Fixture {
    engine::TestRuntime rt;
    engine::Container container;
    Fixture() {
        // A waiter needs this runtime and the factory below; without them its wait ends at once
        // with false and logged errors.
        container.BindInstance<engine::Runtime>(&rt.Rt());
        container.BindFactory<ActionCommand, ActionCommand::Action>();
    }
    std::unique_ptr<TestWaiter> MakeWaiter() { return container.Instantiate<TestWaiter>(); }
};

// Two parallel lists: entry i of both belongs to the same completion, and a second entry would
// reveal a double report.
struct Recorded {
    std::vector<bool> results;
    std::vector<std::int64_t> frames;
};

void Record(engine::TestRuntime& rt, ICommand& command, Recorded& out) {
    // Both captures are references, so the runtime and the record must still exist when the
    // command completes.
    command.AddCompleted([&rt, &out](ICommand&, bool result) {
        out.results.push_back(result);
        out.frames.push_back(rt.Time().FrameCount());
    });
}

class WaiterResult : public ::testing::TestWithParam<bool> {};

TEST_P(WaiterResult, CompleteInsideExecuteIsReportedOnTheNextFrame) {
    Fixture f;
    auto waiter = f.MakeWaiter();
    waiter->completeInExecute = true;
    waiter->resultInExecute = GetParam();
    std::unique_ptr<AbstractCommand> command = waiter->GetWaiter();
    ASSERT_NE(command, nullptr);
    Recorded seen;
    Record(f.rt, *command, seen);

    command->Execute();
    EXPECT_EQ(waiter->executed, 1);
    // Complete has already been called inside Execute, yet the command stays open until the next
    // step. A listener is therefore never called from within Execute here.
    EXPECT_FALSE(command->IsCompleted());
    f.rt.Step();
    EXPECT_EQ(seen.results, (std::vector<bool>{GetParam()}));
    EXPECT_EQ(seen.frames, (std::vector<std::int64_t>{1}));
    // Three more frames give a repeated report the chance to show up; the count must stay at 1.
    f.rt.Step(3);
    EXPECT_EQ(seen.results.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Results, WaiterResult, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "True" : "False"); });

TEST(AbstractWaiter, LaterCompleteIsReportedInTheNextRoutineStage) {
    Fixture f;
    auto waiter = f.MakeWaiter();
    std::unique_ptr<AbstractCommand> command = waiter->GetWaiter();
    Recorded seen;
    Record(f.rt, *command, seen);
    command->Execute();
    f.rt.Step(4);
    EXPECT_TRUE(seen.results.empty());
    waiter->Finish(true);  // between frames 4 and 5
    // Finish only stores the result. The listener hears of it in the next step, which is frame 5
    // after the four already run.
    EXPECT_TRUE(seen.results.empty());
    f.rt.Step();
    EXPECT_EQ(seen.results, (std::vector<bool>{true}));
    EXPECT_EQ(seen.frames, (std::vector<std::int64_t>{5}));
}

TEST(AbstractWaiter, SecondWaitReportsTheFirstResultOnTheNextFrame) {
    Fixture f;
    auto waiter = f.MakeWaiter();
    waiter->completeInExecute = true;
    waiter->resultInExecute = false;
    auto first = waiter->GetWaiter();
    first->Execute();
    f.rt.Step();
    ASSERT_TRUE(first->IsCompleted());

    // Both settings are flipped, so the second wait could not produce false by itself. The false
    // it reports can only be the result kept from the first wait.
    waiter->resultInExecute = true;
    waiter->completeInExecute = false;
    auto second = waiter->GetWaiter();
    Recorded seen;
    Record(f.rt, *second, seen);
    second->Execute();
    EXPECT_FALSE(second->IsCompleted());
    f.rt.Step();
    EXPECT_EQ(seen.results, (std::vector<bool>{false}));
}

TEST(AbstractWaiter, FailingWaiterStopsAStartUpSequence) {
    Fixture f;
    // Announces the error that the failing step is going to log.
    f.rt.ExpectError("Error on execute command Korvo.Core.Platform.Commands.ActionCommand.");
    auto failing = f.MakeWaiter();
    failing->completeInExecute = true;
    failing->resultInExecute = false;
    auto after = f.MakeWaiter();
    after->completeInExecute = true;
    SequenceCommand sequence;
    sequence.Add(failing->GetWaiter());
    sequence.Add(after->GetWaiter());
    Recorded seen;
    Record(f.rt, sequence, seen);
    sequence.Execute();
    f.rt.Step(3);
    EXPECT_EQ(seen.results, (std::vector<bool>{false}));
    // The second waiter would have completed with true, but the first result of false ends the
    // sequence before it starts.
    EXPECT_EQ(after->executed, 0);
    EXPECT_TRUE(f.rt.Log().Contains(
        "Error on execute command Korvo.Core.Platform.Commands.ActionCommand. Sequence command failed."));
}

TEST(AbstractWaiter, SequenceOfWaitersTakesOneFrameEach) {
    Fixture f;
    // Keeps the waiters alive while the sequence runs; a destroyed waiter never reports, and the
    // sequence would hang on its step.
    std::vector<std::unique_ptr<TestWaiter>> waiters;
    SequenceCommand sequence;
    for (int i = 0; i < 3; ++i) {
        waiters.push_back(f.MakeWaiter());
        waiters.back()->completeInExecute = true;
        sequence.Add(waiters.back()->GetWaiter());
    }
    Recorded seen;
    Record(f.rt, sequence, seen);
    sequence.Execute();
    // The limit of 10 frames turns a stuck sequence into a failure instead of an endless loop.
    ASSERT_TRUE(f.rt.StepUntil([&] { return sequence.IsCompleted(); }, 10));
    EXPECT_EQ(seen.results, (std::vector<bool>{true}));
    // Each waiter costs one frame and the next starts in the frame where the previous one reports,
    // so three waiters end on frame 3.
    EXPECT_EQ(seen.frames, (std::vector<std::int64_t>{3}));
}

TEST(AbstractWaiter, DestroyedWhileWaitingNeverReports) {
    Fixture f;
    auto waiter = f.MakeWaiter();
    auto command = waiter->GetWaiter();
    Recorded seen;
    Record(f.rt, *command, seen);
    command->Execute();
    waiter->Finish(true);
    // The result is already set but not yet reported. Destroying the waiter here must drop it,
    // although the command itself lives on.
    waiter.reset();
    f.rt.Step(3);
    EXPECT_TRUE(seen.results.empty());
}

TEST(AbstractWaiter, WithoutInjectionFailsAtOnceWithErrors) {
    engine::TestRuntime rt;
    rt.ExpectError("AbstractWaiter: no ActionCommand factory was injected; the wait command is made");
    rt.ExpectError("AbstractWaiter: no runtime was injected; the wait completes with false.");
    TestWaiter waiter;  // not made by a container: no factory, no runtime
    waiter.completeInExecute = true;
    auto command = waiter.GetWaiter();
    // Even without a factory a command comes back, so callers need no null check for this case.
    ASSERT_NE(command, nullptr);
    Recorded seen;
    Record(rt, *command, seen);
    command->Execute();
    // No frame was stepped: without a runtime there is nothing to wait on, so the result arrives
    // inside Execute. It is false although the waiter was set to complete with true.
    EXPECT_EQ(seen.results, (std::vector<bool>{false}));
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "AbstractWaiter: no ActionCommand factory"));
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "AbstractWaiter: no runtime was injected"));
}

}  // namespace
}  // namespace FrameworkTests
