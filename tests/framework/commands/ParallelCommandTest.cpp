/*
 * Pins how a parallel command starts its children, waits for them and reports. LaterCommand
 * children finish when the test calls Finish, SyncCommand children finish inside Execute, and
 * delayed actions finish on stepped frames. Completions keeps one bool per report, so a test can
 * tell a single success from repeated failures. Children and the recorder are attached before
 * Execute, because a child added afterwards is not started.
 */
#include "framework/commands/ParallelCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/commands/CommandTestSupport.h"
#include "engine/testing/TestRuntime.h"
#include "framework/commands/ActionCommand.h"

namespace FrameworkTests {
namespace {

using Korvo::Core::Platform::Commands::ActionCommand;
using Korvo::Core::Platform::Commands::ParallelCommand;

// The message names the class of the failed child, so this text fits only tests whose failing
// child is a LaterCommand.
const char* const kParallelFailed = "Error on execute command Tests.Commands.LaterCommand. Parallel command failed.";

// A parallel command with three children that finish by hand, already wired to a recorder. trace
// comes first because the children take its address while they are being constructed.
struct Three {
    std::vector<std::string> trace;
    std::shared_ptr<LaterCommand> a = std::make_shared<LaterCommand>(&trace, "a");
    std::shared_ptr<LaterCommand> b = std::make_shared<LaterCommand>(&trace, "b");
    std::shared_ptr<LaterCommand> c = std::make_shared<LaterCommand>(&trace, "c");
    ParallelCommand parallel;
    Completions done;

    Three() {
        parallel.Add(a);
        parallel.Add(b);
        parallel.Add(c);
        done.Attach(parallel);
    }
};

TEST(ParallelCommand, StartsEveryChildInListOrderInsideExecute) {
    engine::TestRuntime rt;
    Three t;
    t.parallel.Execute();
    EXPECT_EQ(t.trace, (std::vector<std::string>{"a", "b", "c"}));
    // Starting is not completing: all three children have run, but none has finished yet.
    EXPECT_FALSE(t.parallel.IsCompleted());
}

// The parameter is the order in which the children finish, as indexes into a, b and c.
class ParallelSuccessOrder : public ::testing::TestWithParam<std::vector<int>> {};

TEST_P(ParallelSuccessOrder, CompletesTrueWhenTheLastChildSucceeds) {
    engine::TestRuntime rt;
    Three t;
    LaterCommand* children[] = {t.a.get(), t.b.get(), t.c.get()};
    t.parallel.Execute();
    const std::vector<int>& order = GetParam();
    // For the order 2, 1, 0 the children c, b and a finish in turn; the count is still 0 before
    // each of them, and true arrives only with a.
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(t.done.Count(), 0) << "before child " << order[i];
        children[order[i]]->Finish(true);
    }
    EXPECT_EQ(t.done.results, (std::vector<bool>{true}));
    // A child that succeeds leaves the pending list, so three successes bring it from 3 to 0.
    EXPECT_EQ(t.parallel.PendingCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Orders, ParallelSuccessOrder,
                         ::testing::Values(std::vector<int>{0, 1, 2}, std::vector<int>{2, 1, 0},
                                           std::vector<int>{1, 2, 0}));

TEST(ParallelCommand, EachFailureLogsAndCompletesFalseWhileLaterSuccessesStaySilent) {
    engine::TestRuntime rt;
    rt.ExpectError("Error on execute command Tests.Commands.LaterCommand. Parallel command failed.");
    Three t;
    t.parallel.Execute();

    // The first failure completes the command with false at once, although b and c are still
    // running.
    t.a->Finish(false);
    EXPECT_TRUE(t.parallel.IsCompleted());
    EXPECT_EQ(t.done.results, (std::vector<bool>{false}));

    // A second failure is reported again, so a listener on a parallel command must cope with more
    // than one false.
    t.b->Finish(false);
    EXPECT_EQ(t.done.results, (std::vector<bool>{false, false}));
    EXPECT_EQ(rt.Log().Count(engine::log::Level::Error), 2u);
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, kParallelFailed));

    // Only c leaves the pending list, 3 - 1 = 2. With two failed children left in it the list
    // cannot empty, which is why no true follows the two falses.
    t.c->Finish(true);
    EXPECT_EQ(t.done.results, (std::vector<bool>{false, false}));
    EXPECT_EQ(t.parallel.PendingCount(), 2u);  // the failed children stay
}

TEST(ParallelCommand, SynchronousChildrenCompleteItDuringExecute) {
    engine::TestRuntime rt;
    std::vector<std::string> trace;
    ParallelCommand parallel;
    // x finishes before y has even started. The command must count all its children from the
    // beginning, or it would report true after x and again later.
    for (const char* name : {"x", "y", "z"}) parallel.Add(std::make_shared<SyncCommand>(true, &trace, name));
    Completions done;
    done.Attach(parallel);
    parallel.Execute();
    EXPECT_EQ(trace, (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(done.results, (std::vector<bool>{true}));
}

TEST(ParallelCommand, SynchronousFailureKeepsStartingTheOthers) {
    engine::TestRuntime rt;
    rt.ExpectError("Error on execute command Tests.Commands.SyncCommand. Parallel command failed.");
    std::vector<std::string> trace;
    ParallelCommand parallel;
    parallel.Add(std::make_shared<SyncCommand>(true, &trace, "x"));
    parallel.Add(std::make_shared<SyncCommand>(false, &trace, "y"));
    parallel.Add(std::make_shared<SyncCommand>(true, &trace, "z"));
    Completions done;
    done.Attach(parallel);
    parallel.Execute();
    // The failure of y does not stop the loop: z is still started.
    EXPECT_EQ(trace, (std::vector<std::string>{"x", "y", "z"}));
    // The success of z adds no true, because y failed and the command has already reported false.
    EXPECT_EQ(done.results, (std::vector<bool>{false}));
    EXPECT_TRUE(
        rt.Log().Contains("Error on execute command Tests.Commands.SyncCommand. Parallel command failed."));
}

TEST(ParallelCommand, ChildAddedAfterExecuteIsNeverStarted) {
    engine::TestRuntime rt;
    Three t;
    t.parallel.Execute();
    // Children are started only by Execute, which has already run, so this one earns a warning
    // instead of a start.
    auto late = std::make_shared<LaterCommand>();
    t.parallel.Add(late);
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Warning, "never started"));
    t.a->Finish(true);
    t.b->Finish(true);
    t.c->Finish(true);
    EXPECT_EQ(late->Started(), 0);
    // The three successes do not complete the command: the late child holds it open although
    // nothing will ever start it.
    EXPECT_EQ(t.done.Count(), 0);
}

TEST(ParallelCommand, ChildrenCompletingOnLaterFrames) {
    // Each step advances 0.25 s, so the delays of 0.75, 0.25 and 0.5 s end on steps 3, 1 and 2.
    engine::TestRuntime rt(0.25f);
    ParallelCommand parallel;
    for (float delay : {0.75f, 0.25f, 0.5f})
        parallel.Add(std::make_shared<ActionCommand>([&rt, delay](ActionCommand::CompletionCallback cb) {
            // The callback is copied into the delayed task, because the action has long returned
            // when the delay ends.
            rt.Rt().Tasks().Delay(delay, [cb] { cb(true); });
        }));
    Completions done;
    done.Attach(parallel);
    parallel.Execute();
    // Two steps finish the two shorter delays, and the third step the longest. Delays run one
    // after another would need 1.5 s, or 6 steps.
    rt.Step(2);
    EXPECT_EQ(done.Count(), 0);
    rt.Step();
    EXPECT_EQ(done.results, (std::vector<bool>{true}));
}

TEST(ParallelCommand, DestroyedWhileChildrenRunIsNotCalledBack) {
    engine::TestRuntime rt;
    // The test shares ownership, so the child outlives the parallel command and can still finish
    // after it.
    auto shared = std::make_shared<LaterCommand>();
    Completions childDone;
    childDone.Attach(*shared);
    {
        ParallelCommand parallel;
        parallel.Add(shared);
        parallel.Execute();
    }
    // A failure rather than a success, because a parallel command logs an error for a failed
    // child: an error count of 0 shows that its handler did not run.
    shared->Finish(false);
    EXPECT_EQ(childDone.results, (std::vector<bool>{false}));
    EXPECT_EQ(rt.Log().Count(engine::log::Level::Error), 0u);
}

}  // namespace
}  // namespace FrameworkTests
