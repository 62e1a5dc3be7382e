/*
 * Steps a runtime through fixed-length frames and checks, at chosen moments of a timeline, which
 * floats have moved and which callbacks have run. A sequence is put together before its first
 * frame. From then on its playhead drives the children, and their own updates no longer do. The
 * tweens read and write local floats through captured references, so those floats have to live as
 * long as the runtime keeps stepping. The cases cover placement, completing and killing, loops,
 * easing, refused changes, dying targets and nesting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

using Calls = std::vector<std::string>;

// Both lambdas keep a reference to v, so v must outlive the tween. Linear easing makes the
// expected values plain fractions of the time passed.
Tween Linear(TestRuntime& rt, float& v, float end, float duration) {
    return Tweens(rt).To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
}

// 0      0.25   0.5    0.75   1.0    1.5          2.5
// |-- a: x 0 -> 1 ---------|
// |-- b: y 0 -> 2 -|
//        |-- d: z 0 -> 1 --|
//                     "ins"        "cb"
//                                   |-- c: x -> 3 -|
struct Fixture {
    // A quarter second is exact in binary, so frames add up without rounding and land right on the
    // marks of the timeline, which are multiples of 0.25 s.
    TestRuntime rt{0.25f};
    float x = 0.0f, y = 0.0f, z = 0.0f;
    Calls calls;
    Sequence seq;

    Fixture() {
        // The callbacks hold this fixture's address, so a Fixture must stay where it was built;
        // copying or moving it would leave them writing to the old object.
        auto note = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        seq = Tweens(rt).NewSequence();
        // Append puts a tween at the current end: a at 0 and, after a's 1 s and the 0.5 s gap, c
        // at 1.5. Join shares the start of a. Insert takes a time on the timeline, and since z
        // ends at 0.75 the length stays 1.5 + 1 = 2.5 s.
        seq.Append(Linear(rt, x, 1.0f, 1.0f).OnComplete(note("a")))
            .Join(Linear(rt, y, 2.0f, 0.5f))
            .AppendInterval(0.5f)
            .AppendCallback(note("cb"))
            .Append(Linear(rt, x, 3.0f, 1.0f).OnStart(note("c start")).OnComplete(note("c")))
            .Insert(0.25f, Linear(rt, z, 1.0f, 0.5f))
            .InsertCallback(0.75f, note("ins"))
            .OnComplete(note("complete"))
            .OnKill(note("kill"));
    }
};

TEST(Sequence, PlacesAppendJoinInsertIntervalAndCallbacksOnOneTimeline) {
    Fixture f;
    EXPECT_EQ(f.seq.Duration(), 2.5f);
    EXPECT_EQ(Tweens(f.rt).ActiveCount(), 1u);  // the children are the sequence's
    f.rt.Step(2);                                // 0.5 s
    EXPECT_NEAR(f.x, 0.5f, 1e-5f);
    EXPECT_EQ(f.y, 2.0f);
    EXPECT_NEAR(f.z, 0.5f, 1e-5f);
    EXPECT_TRUE(f.calls.empty());
    f.rt.Step();  // 0.75 s
    EXPECT_EQ(f.calls, Calls{"ins"});
    EXPECT_EQ(f.z, 1.0f);
    f.rt.Step(3);  // 1.5 s: a done at 1 s, then the interval; c starts from where a left x
    // "cb" and the start of c share the mark at 1.5 s, so they run in the order they were added.
    EXPECT_EQ(f.calls, (Calls{"ins", "a", "cb", "c start"}));
    EXPECT_EQ(f.x, 1.0f);
    f.rt.Step(2);  // 2.0 s
    EXPECT_NEAR(f.x, 2.0f, 1e-5f);
    EXPECT_TRUE(f.seq.IsPlaying());
    f.rt.Step(2);  // 2.5 s
    EXPECT_EQ(f.x, 3.0f);
    EXPECT_EQ(f.calls, (Calls{"ins", "a", "cb", "c start", "c", "complete", "kill"}));
    EXPECT_FALSE(f.seq.IsActive());
}

TEST(Sequence, CompleteRunsTheCallbacksAheadInOrderAndEndsEveryChild) {
    // Kill(true) and Complete() must give the same result, down to the order of the callbacks.
    for (bool viaKill : {false, true}) {
        Fixture f;
        f.rt.Step();  // 0.25 s
        if (viaKill) f.seq.Kill(true);
        else f.seq.Complete();
        EXPECT_EQ(f.calls, (Calls{"ins", "a", "cb", "c start", "c", "complete", "kill"}));
        EXPECT_EQ(f.x, 3.0f);
        EXPECT_EQ(f.y, 2.0f);
        EXPECT_EQ(f.z, 1.0f);
        EXPECT_FALSE(f.seq.IsActive());
        // Ten more frames would carry a live sequence to its end at 2.5 s, so an unchanged count
        // shows that nothing runs twice.
        f.rt.Step(10);
        EXPECT_EQ(f.calls.size(), 7u);
    }
}

TEST(Sequence, KillStopsEverythingWithoutCompleting) {
    Fixture f;
    f.rt.Step(2);
    f.seq.Kill();
    // Neither "a" nor "complete" is reported, and x stays half way at 0.5 from here on.
    EXPECT_EQ(f.calls, Calls{"kill"});
    f.rt.Step(10);
    EXPECT_NEAR(f.x, 0.5f, 1e-5f);
    EXPECT_EQ(f.calls, Calls{"kill"});
    EXPECT_EQ(Tweens(f.rt).ActiveCount(), 0u);
}

struct TimerCase {
    const char* name;
    float timeScale;
    bool unscaled;
    int frameOfCall;  // frames of 0.1 s
};
// GoogleTest finds this overload by the argument's type and prints the case name in messages
// instead of raw bytes.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class SequenceTimer : public ::testing::TestWithParam<TimerCase> {};

TEST_P(SequenceTimer, IntervalOnlySequenceCallsOnCompleteOnce) {
    const TimerCase& c = GetParam();
    TestRuntime rt(0.1f);
    rt.Time().SetTimeScale(c.timeScale);
    // The frame counter lives outside the loop because the callback reads it by reference to
    // record when it ran; calledAt stays 0 if it never does.
    int calls = 0, calledAt = 0, frame = 0;
    Tweens(rt).NewSequence().AppendInterval(1.0f).SetUnscaled(c.unscaled).OnComplete([&] {
        ++calls;
        calledAt = frame;
    });
    // Forty frames are twice what the slowest case needs: 0.1 s at scale 0.5 gives 0.05 s a frame,
    // so 1 s takes 20. A second call would show up in the rest.
    for (frame = 1; frame <= 40; ++frame) rt.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledAt, c.frameOfCall);
    EXPECT_EQ(Tweens(rt).ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sequence, SequenceTimer,
                         ::testing::Values(TimerCase{"Scaled", 1.0f, false, 10},
                                           TimerCase{"SlowMotion", 0.5f, false, 20},
                                           TimerCase{"UnscaledInSlowMotion", 0.5f, true, 10},
                                           TimerCase{"UnscaledWhilePaused", 0.0f, true, 10}),
                         [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST(Sequence, RestartLoopsReplayChildrenAndCallbacks) {
    TestRuntime rt(0.25f);
    float x = 0.0f, y = 0.0f;
    int marks = 0, steps = 0, completes = 0;
    Tweens(rt)
        .NewSequence()
        .Append(Linear(rt, x, 1.0f, 0.5f))
        .Append(Linear(rt, y, 1.0f, 0.5f))
        .InsertCallback(0.5f, [&] { ++marks; })
        .SetLoops(2)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    rt.Step(3);  // 0.75 s
    EXPECT_EQ(x, 1.0f);
    EXPECT_NEAR(y, 0.5f, 1e-5f);
    rt.Step();  // 1.0 s: the first loop ends and the second begins, children back at their starts
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    // Now at 1.5 s, which is 0.5 s into the second loop, so the inserted callback is reached
    // again.
    rt.Step(2);
    EXPECT_EQ(marks, 2);
    rt.Step(2);
    // The last loop stays on its end values; going back to the start happens just between loops.
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
}

TEST(Sequence, YoyoPlaysTheTimelineBackwards) {
    TestRuntime rt(0.25f);
    float x = 0.0f, y = 0.0f;
    Tweens(rt)
        .NewSequence()
        .Append(Linear(rt, x, 1.0f, 0.5f))
        .Append(Linear(rt, y, 1.0f, 0.5f))
        .SetLoops(2, LoopType::Yoyo);
    rt.Step(4);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    rt.Step();  // 0.25 s back
    // At 1.25 s the playhead is back at 0.75 s. That is still past x's stretch, so x keeps its end
    // value while y is half undone.
    EXPECT_EQ(x, 1.0f);
    EXPECT_NEAR(y, 0.5f, 1e-5f);
    rt.Step(2);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    EXPECT_EQ(y, 0.0f);
    rt.Step();
    EXPECT_EQ(x, 0.0f);
}

TEST(Sequence, ItsEaseShapesTheWholeTimeline) {
    TestRuntime rt(0.25f);
    float x = 0.0f;
    // The interval doubles the length to 1 s, so the ease works on progress through child and gap
    // together, not on the child alone.
    Tweens(rt).NewSequence().Append(Linear(rt, x, 1.0f, 0.5f)).AppendInterval(0.5f).SetEase(Ease::InQuad);
    rt.Step(2);  // half way through 1 s: InQuad puts the playhead at 0.25 s, half of the child
    EXPECT_NEAR(x, 0.5f, 1e-5f);
}

TEST(Sequence, ChildrenFollowTheSequenceOnly) {
    TestRuntime rt(0.25f);
    float x = 0.0f;
    Tween child = Linear(rt, x, 1.0f, 1.0f).SetUpdate(UpdateType::Late);
    Sequence seq = Tweens(rt).NewSequence().Append(child).SetDelay(0.5f);
    EXPECT_EQ(Tweens(rt).ActiveCount(), 1u);
    rt.Step(2);  // the sequence's delay
    EXPECT_EQ(x, 0.0f);
    child.Pause();  // ignored: the sequence drives it
    rt.Step(2);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    seq.Pause();
    rt.Step(2);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    seq.Play();
    child.Kill();  // leaves the sequence, which runs on to its end
    rt.Step(2);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequence, RefusesToChangeOnceStartedAndTweensThatCannotJoin) {
    TestRuntime rt(0.25f);
    float x = 0.0f;
    Sequence seq = Tweens(rt).NewSequence().AppendInterval(1.0f);
    Tween running = Linear(rt, x, 1.0f, 1.0f);
    rt.Step();
    seq.Append(Linear(rt, x, 1.0f, 1.0f));
    EXPECT_TRUE(rt.Log().Contains("Sequence: Append ignored"));
    Sequence other = Tweens(rt).NewSequence();
    // The single frame above has started this tween, which is enough for it to be refused; a
    // duration of 0 below shows that neither Append took effect.
    other.Append(running);  // already started
    other.Append(other);    // itself
    EXPECT_EQ(other.Duration(), 0.0f);
    EXPECT_EQ(seq.Duration(), 1.0f);
}

TEST(Sequence, ChildWhoseTargetDiesIsDroppedSilently) {
    TestRuntime rt(0.25f);
    SceneObject* obj = rt.Create();
    float x = 0.0f, y = 0.0f;
    int childCalls = 0;
    bool done = false;
    Tweens(rt)
        .NewSequence()
        .Append(Linear(rt, x, 1.0f, 1.0f).SetTarget(obj).OnUpdate([&] { ++childCalls; }).OnKill([&] {
            ++childCalls;
        }))
        .Join(Linear(rt, y, 1.0f, 1.0f))
        .OnComplete([&] { done = true; });
    rt.Step();
    // OnUpdate has already counted during the first frame. Clearing it here leaves just what
    // happens after the object is destroyed.
    childCalls = 0;
    Destroy(obj);
    rt.Step(3);
    EXPECT_NEAR(x, 0.25f, 1e-5f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(childCalls, 0);
    EXPECT_TRUE(done);
}

TEST(Sequence, NestedSequencePlaysInsideItsParent) {
    TestRuntime rt(0.25f);
    float x = 0.0f, y = 0.0f;
    Calls calls;
    Sequence inner = Tweens(rt).NewSequence().Append(Linear(rt, y, 1.0f, 0.5f)).AppendCallback([&] {
        calls.push_back("inner");
    });
    Tweens(rt).NewSequence().Append(Linear(rt, x, 1.0f, 0.5f)).Append(inner).AppendCallback([&] {
        calls.push_back("outer");
    });
    rt.Step(3);
    EXPECT_EQ(x, 1.0f);
    EXPECT_NEAR(y, 0.5f, 1e-5f);
    EXPECT_TRUE(calls.empty());
    // At 1 s both callbacks fall due in one frame: the inner one at the end of its 0.5 s, placed
    // at 0.5 s in the parent, then the one appended after it.
    rt.Step();
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(calls, (Calls{"inner", "outer"}));
}

}  // namespace
}  // namespace engine
