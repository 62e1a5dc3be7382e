/*
 * Pins how a sequence command works through its queue: one child at a time, the next only after a
 * success, and a stop at the first failure with an error naming the child. Children finish inside
 * Execute, at a Finish call or on later frames, and in each of these ways the sequence reports
 * once. A trace vector records the starts and Completions the results. The queue stays open while
 * a child runs, so a child added then still gets its turn.
 */
#include "framework/commands/SequenceCommand.h"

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
using Korvo::Core::Platform::Commands::SequenceCommand;

TEST(SequenceCommand, RunsLaterChildrenOneAfterAnother) {
    engine::TestRuntime rt;
    std::vector<std::string> trace;
    auto first = std::make_shared<LaterCommand>(&trace, "first");
    auto second = std::make_shared<LaterCommand>(&trace, "second");
    auto third = std::make_shared<LaterCommand>(&trace, "third");
    SequenceCommand seq;
    seq.Add(first);
    seq.Add(second);
    seq.Add(third);
    Completions done;
    done.Attach(seq);

    // Execute starts only the first child. Each Finish(true) then starts the next one from inside
    // that call, so no frame has to be stepped in between.
    seq.Execute();
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
    first->Finish(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
    second->Finish(true);
    // The second child is done but the third has only started, so the sequence is not complete
    // yet.
    EXPECT_FALSE(seq.IsCompleted());
    third->Finish(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(done.results, (std::vector<bool>{true}));
    EXPECT_TRUE(seq.IsCompleted());
}

TEST(SequenceCommand, FollowsChildrenCompletingOnLaterFrames) {
    engine::TestRuntime rt(0.25f);
    std::vector<int> frames;
    SequenceCommand seq;
    for (float delay : {0.5f, 0.75f}) {
        seq.Add(std::make_shared<ActionCommand>([&rt, &frames, delay](ActionCommand::CompletionCallback cb) {
            // The task keeps its own copy of the callback, since the action returns long before
            // the delay ends.
            rt.Rt().Tasks().Delay(delay, [&rt, &frames, cb] {
                frames.push_back(static_cast<int>(rt.Time().FrameCount()));
                cb(true);
            });
        }));
    }
    Completions done;
    done.Attach(seq);
    seq.Execute();
    // The cap of 60 steps keeps a stuck sequence from hanging the test; the two delays need only
    // 5.
    ASSERT_TRUE(rt.StepUntil([&] { return seq.IsCompleted(); }, 60));
    EXPECT_EQ(done.results, (std::vector<bool>{true}));
    ASSERT_EQ(frames.size(), 2u);
    // The second child's delay starts only when the first child has completed.
    EXPECT_EQ(frames[0], 2);
    // The first child takes 0.5 / 0.25 = 2 frames and the second 0.75 / 0.25 = 3 more. Had both
    // been started together, this would be 3 instead of 5.
    EXPECT_EQ(frames[1], 2 + 3);
}

struct FailureCase {
    const char* name;
    bool later;  // the failing child completes after Execute instead of inside it
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class SequenceFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SequenceFailure, StopsAtTheFirstFailureAndNamesTheChild) {
    engine::TestRuntime rt;
    // Only the common tail of the message, because the class name in front of it differs between
    // the two cases.
    rt.ExpectError("Sequence command failed.");
    std::vector<std::string> trace;
    // Made in both cases but queued only in the later one, where the test needs a handle to finish
    // it with.
    auto failingLater = std::make_shared<LaterCommand>(&trace, "second");
    SequenceCommand seq;
    seq.Add(std::make_shared<SyncCommand>(true, &trace, "first"));
    if (GetParam().later) {
        seq.Add(failingLater);
    } else {
        seq.Add(std::make_shared<SyncCommand>(false, &trace, "second"));
    }
    seq.Add(std::make_shared<SyncCommand>(true, &trace, "third"));
    Completions done;
    done.Attach(seq);

    seq.Execute();
    // By now the first child has run and the sequence is waiting on this one, so the failure
    // reaches it outside Execute.
    if (GetParam().later) failingLater->Finish(false);

    // The trace records starts, so the failing child is in it, and the missing "third" proves the
    // stop.
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(done.results, (std::vector<bool>{false}));
    // Of the three children the first and the failed second have left the queue, 3 - 2 = 1. A
    // parallel command differs here: its failed children stay pending.
    EXPECT_EQ(seq.PendingCount(), 1u);  // the third child stays queued, never run
    const std::string child = GetParam().later ? "Tests.Commands.LaterCommand" : "Tests.Commands.SyncCommand";
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error,
                                  "Error on execute command " + child + ". Sequence command failed."));
    EXPECT_EQ(rt.Log().Count(engine::log::Level::Error), 1u);
}

INSTANTIATE_TEST_SUITE_P(Timing, SequenceFailure,
                         ::testing::Values(FailureCase{"InsideExecute", false}, FailureCase{"Later", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SequenceCommand, FailingActionCommandIsNamedByItsFullClassName) {
    engine::TestRuntime rt;
    rt.ExpectError("Error on execute command Korvo.Core.Platform.Commands.ActionCommand.");
    SequenceCommand seq;
    // The action itself reports the failure through its callback; the error must then carry the
    // class name of the action command, not that of the sequence.
    seq.Add(std::make_shared<ActionCommand>([](ActionCommand::CompletionCallback cb) { cb(false); }));
    seq.Execute();
    EXPECT_TRUE(rt.Log().Contains(
        "Error on execute command Korvo.Core.Platform.Commands.ActionCommand. Sequence command failed."));
}

TEST(SequenceCommand, RunsAChildQueuedWhileItRuns) {
    engine::TestRuntime rt;
    std::vector<std::string> trace;
    auto first = std::make_shared<LaterCommand>(&trace, "first");
    SequenceCommand seq;
    seq.Add(first);
    Completions done;
    done.Attach(seq);
    seq.Execute();
    // Execute has returned but first is still running, so the sequence is not finished and takes
    // the new child.
    seq.Add(std::make_shared<SyncCommand>(true, &trace, "queued"));
    first->Finish(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "queued"}));
    // One true, and only after the queued child: finishing first alone must not complete the
    // sequence once more work waits.
    EXPECT_EQ(done.results, (std::vector<bool>{true}));
}

TEST(SequenceCommand, LongRunOfSynchronousChildrenFinishesInsideExecute) {
    engine::TestRuntime rt;
    int ran = 0;
    SequenceCommand seq;
    // Each child completes while it is being started. If every completion started the next child
    // from within itself, the calls would nest 20000 deep and could exhaust the stack, so the
    // count is large on purpose.
    for (int i = 0; i < 20000; ++i)
        seq.Add(std::make_shared<ActionCommand>([&ran](ActionCommand::CompletionCallback cb) {
            ++ran;
            cb(true);
        }));
    Completions done;
    done.Attach(seq);
    seq.Execute();
    EXPECT_EQ(ran, 20000);
    EXPECT_EQ(done.results, (std::vector<bool>{true}));
}

TEST(SequenceCommand, NestedSequencesRunInOrder) {
    engine::TestRuntime rt;
    std::vector<std::string> trace;
    auto inner = std::make_shared<SequenceCommand>();
    auto innerLater = std::make_shared<LaterCommand>(&trace, "inner-later");
    inner->Add(std::make_shared<SyncCommand>(true, &trace, "inner-sync"));
    inner->Add(innerLater);
    SequenceCommand outer;
    outer.Add(inner);
    outer.Add(std::make_shared<SyncCommand>(true, &trace, "outer-last"));
    Completions done;
    done.Attach(outer);
    outer.Execute();
    // The synchronous inner child is done, but inner still waits for its second child, and this
    // holds back outer-last.
    EXPECT_EQ(trace, (std::vector<std::string>{"inner-sync", "inner-later"}));
    // This one call ends inner, which counts as a completed child of outer and starts outer-last,
    // all before it returns.
    innerLater->Finish(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"inner-sync", "inner-later", "outer-last"}));
    EXPECT_EQ(done.results, (std::vector<bool>{true}));
}

TEST(SequenceCommand, DestroyedWhileAChildRunsIsNotCalledBack) {
    engine::TestRuntime rt;
    auto shared = std::make_shared<LaterCommand>();
    Completions childDone;
    // The test's own handler sits on the child before the sequence adds its own. When the sequence
    // goes, it may take away only its own handler.
    childDone.Attach(*shared);
    {
        SequenceCommand seq;
        seq.Add(shared);
        seq.Execute();
    }
    shared->Finish(true);  // the sequence is gone: only the test's own handler hears it
    EXPECT_EQ(childDone.results, (std::vector<bool>{true}));
}

TEST(SequenceCommand, NullChildIsRefusedWithAnError) {
    engine::TestRuntime rt;
    rt.ExpectError("SequenceCommand: Add was given no command; it is ignored.");
    SequenceCommand seq;
    // The null is logged and not queued, so the sequence is still empty and Execute completes it
    // with true straight away.
    seq.Add(nullptr);
    Completions done;
    done.Attach(seq);
    seq.Execute();
    EXPECT_EQ(done.results, (std::vector<bool>{true}));
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "SequenceCommand: Add was given no command"));
}

}  // namespace
}  // namespace FrameworkTests
