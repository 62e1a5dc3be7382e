/*
 * Steps single tweens through frames of a known length and checks their values, the order of their
 * callbacks and the state of their handles. A tween is made with a getter, a setter, an end value
 * and a duration; it reads its start value at its first update, after any delay, and then writes
 * through the setter. Value and CallLog stand at the two ends of that path and record writes and
 * callbacks. Later cases change what drives the tween: the time scale, the frame stage, fixed
 * steps or manual updates.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace {

// A float behind a getter and setter that counts writes.
struct Value {
    float v = 0.0f;
    int writes = 0;
    // The returned lambda points back at this object, so a Value must stay in place and outlive
    // the tweens that use it.
    auto Get() {
        return [this] { return v; };
    }
    auto Set() {
        return [this](float x) {
            v = x;
            // Counting writes shows whether a tween has touched the value at all, which the value
            // alone can't when the same number is written again.
            ++writes;
        };
    }
};

// Records callbacks by name, in order.
struct CallLog {
    std::vector<std::string> calls;
    // The callbacks keep the log's address, so the log must outlive the tween.
    void Attach(Tween& t, bool withUpdate = true) {
        t.OnStart([this] { calls.push_back("start"); });
        // Updates come once a frame; leaving them out keeps the expected list short where just the
        // other events matter.
        if (withUpdate) t.OnUpdate([this] { calls.push_back("update"); });
        t.OnStepComplete([this] { calls.push_back("step"); });
        t.OnComplete([this] { calls.push_back("complete"); });
        t.OnKill([this] { calls.push_back("kill"); });
    }
    int Count(const std::string& name) const { return static_cast<int>(std::count(calls.begin(), calls.end(), name)); }
};

using Calls = std::vector<std::string>;

TEST(Tween, LinearValueMovesEvenlyAndEndsExactly) {
    TestRuntime rt(0.1f);
    Value x;
    Tween t = Tweens(rt).To(x.Get(), x.Set(), 10.0f, 1.0f).SetEase(Ease::Linear);
    EXPECT_EQ(x.writes, 0);  // nothing happens before the first frame
    for (int frame = 1; frame <= 9; ++frame) {
        rt.Step();
        // Ten units in 1 s make one unit per 0.1 s frame. The tolerance covers the rounding of
        // 0.1, which has no exact binary form.
        EXPECT_NEAR(x.v, frame * 1.0f, 1e-4f) << "frame " << frame;
        EXPECT_TRUE(t.IsPlaying());
    }
    EXPECT_NEAR(t.Elapsed(), 0.9f, 1e-5f);
    EXPECT_EQ(t.Duration(), 1.0f);
    rt.Step();
    // The last frame must give the end value itself, with no rounding left from the steps before,
    // so this comparison is exact.
    EXPECT_EQ(x.v, 10.0f);
    EXPECT_FALSE(t.IsActive());
    // The count is taken after the last write, so the five frames that follow would reveal a
    // finished tween that still writes.
    const int writes = x.writes;
    rt.Step(5);
    EXPECT_EQ(x.writes, writes);
    EXPECT_EQ(Tweens(rt).ActiveCount(), 0u);
}

struct EndCase {
    float duration;
    float dt;
    int framesToEnd;  // the first frame whose summed deltas reach the duration
};
// Writes the numbers of the case into failure messages, as this suite gives its cases no names.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.duration << " s in frames of " << c.dt << " s"; }

class TweenEndFrame : public ::testing::TestWithParam<EndCase> {};

TEST_P(TweenEndFrame, ReachesTheEndValueOnTheFrameTheDurationIsReached) {
    const EndCase& c = GetParam();
    TestRuntime rt(c.dt);
    Value x;
    bool completed = false;
    Tweens(rt).To(x.Get(), x.Set(), 3.0f, c.duration).OnComplete([&] { completed = true; });  // default ease
    rt.Step(c.framesToEnd - 1);
    // The default ease must stay below the end value up to the last frame, so reaching 3 early
    // counts as a failure too.
    EXPECT_LT(x.v, 3.0f);
    EXPECT_FALSE(completed);
    rt.Step();
    EXPECT_EQ(x.v, 3.0f);
    EXPECT_TRUE(completed);
}

// Sums of 0.1 or 1/60 can land a hair beside the duration, yet the last frame must still count as
// the end. The case of 0.5 s in frames of 0.2 s ends between frames: 0.4 is short of it and 0.6 is
// past it, so it takes 3.
INSTANTIATE_TEST_SUITE_P(Tween, TweenEndFrame,
                         ::testing::Values(EndCase{1.0f, 0.1f, 10}, EndCase{0.3f, 0.1f, 3},
                                           EndCase{1.0f, 1.0f / 60.0f, 60}, EndCase{0.5f, 0.2f, 3},
                                           EndCase{2.0f, 0.25f, 8}));

TEST(Tween, EveryValueTypeInterpolatesAndLandsOnItsEnd) {
    TestRuntime rt(0.25f);
    double d = 0.0;
    int i = 0;
    Vec2 v2(0.0f);
    Vec3 v3(0.0f);
    Color c(0.0f, 0.0f, 0.0f, 1.0f);
    Quat q = math::Identity();
    auto& tw = Tweens(rt);
    tw.To([&] { return d; }, [&](double x) { d = x; }, 4.0, 1.0f).SetEase(Ease::Linear);
    tw.To([&] { return i; }, [&](int x) { i = x; }, 10, 1.0f).SetEase(Ease::Linear);
    tw.To([&] { return v2; }, [&](const Vec2& x) { v2 = x; }, Vec2(2.0f, -2.0f), 1.0f).SetEase(Ease::Linear);
    tw.To([&] { return v3; }, [&](const Vec3& x) { v3 = x; }, Vec3(4.0f, 8.0f, -4.0f), 1.0f).SetEase(Ease::Linear);
    tw.ColorTo([&] { return c; }, [&](const Color& x) { c = x; }, Color(1.0f, 0.5f, 0.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    // The quarter turn is about the y axis, so half way the rotation must be 45 degrees about the
    // same axis.
    const Quat qEnd = math::AngleAxis(90.0f, Vec3(0, 1, 0));
    tw.To([&] { return q; }, [&](const Quat& x) { q = x; }, qEnd, 1.0f).SetEase(Ease::Linear);

    rt.Step(2);  // half way
    EXPECT_NEAR(d, 2.0, 1e-9);
    // Whole numbers are compared exactly: half of the way from 0 to 10 is 5.
    EXPECT_EQ(i, 5);
    EXPECT_NEAR(v2.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v3.y, 4.0f, 1e-5f);
    EXPECT_NEAR(c.g, 0.25f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
    EXPECT_NEAR(math::Angle(q, math::AngleAxis(45.0f, Vec3(0, 1, 0))), 0.0f, 0.05f);
    rt.Step(2);
    EXPECT_EQ(d, 4.0);
    EXPECT_EQ(i, 10);
    EXPECT_EQ(v2, Vec2(2.0f, -2.0f));
    EXPECT_EQ(v3, Vec3(4.0f, 8.0f, -4.0f));
    EXPECT_EQ(c, Color(1.0f, 0.5f, 0.0f, 0.0f));
    // Even the rotation must land on the very quaternion that was passed in, not just on one close
    // to it.
    EXPECT_EQ(q, qEnd);
}

TEST(Tween, StartValueIsReadWhenTheTweenStartsNotWhenMade) {
    TestRuntime rt(0.1f);
    Value x;
    Tweens(rt).To(x.Get(), x.Set(), 10.0f, 1.0f).SetEase(Ease::Linear);
    Value y;
    Tweens(rt).To(y.Get(), y.Set(), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    x.v = 5.0f;  // changed after the tween was made, before its first update
    rt.Step(3);
    y.v = 6.0f;  // changed during the delay
    rt.Step(7);  // x at 1 s, y at 0.5 s of its own time
    EXPECT_EQ(x.v, 10.0f);
    // y waits 0.5 s, reads 6 as its start and has run half its time: 6 + (10 - 6) / 2 = 8. With
    // the 0 it held when the tween was made, the result would be 5.
    EXPECT_NEAR(y.v, 8.0f, 1e-4f);
}

TEST(Tween, DelayHoldsTheTweenThenItRuns) {
    TestRuntime rt(0.1f);
    Value x;
    CallLog log;
    Tween t = Tweens(rt).To(x.Get(), x.Set(), 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    log.Attach(t, false);
    // Four frames make 0.4 s, still inside the delay. The tween counts as playing meanwhile, but
    // its own time stands at 0 and the setter isn't called.
    rt.Step(4);
    EXPECT_EQ(x.writes, 0);
    EXPECT_TRUE(log.calls.empty());
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(t.Elapsed(), 0.0f);
    rt.Step();  // the delay is over: start, at the start value
    EXPECT_EQ(log.calls, Calls{"start"});
    EXPECT_NEAR(x.v, 0.0f, 1e-4f);
    rt.Step(5);
    EXPECT_NEAR(x.v, 5.0f, 1e-4f);
    rt.Step(5);
    EXPECT_EQ(x.v, 10.0f);
    // A tween without loops still reports one step, just before it completes.
    EXPECT_EQ(log.calls, (Calls{"start", "step", "complete", "kill"}));
}

struct LoopCase {
    const char* name;
    LoopType type;
    int loops;
    std::vector<float> values;  // after each frame of 0.25 s, for a 1 s tween 0 -> 1
    std::vector<int> steps;     // OnStepComplete calls so far, after each frame
    bool activeAtEnd;
};
// Keeps failure messages to the case name; the value and step lists would be long to print.
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, ValuesAndStepCallbacksAtEachFrame) {
    const LoopCase& c = GetParam();
    TestRuntime rt(0.25f);
    Value x;
    int steps = 0, completes = 0;
    Tween t = Tweens(rt)
                  .To(x.Get(), x.Set(), 1.0f, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; });
    // Values and steps are read with the same index, so both lists of a case need one entry per
    // frame.
    for (std::size_t f = 0; f < c.values.size(); ++f) {
        rt.Step();
        EXPECT_NEAR(x.v, c.values[f], 1e-5f) << "frame " << f + 1;
        EXPECT_EQ(steps, c.steps[f]) << "frame " << f + 1;
    }
    EXPECT_EQ(t.IsActive(), c.activeAtEnd);
    // Endless cases never complete by themselves, and the others do so once, on their last listed
    // frame.
    EXPECT_EQ(completes, c.activeAtEnd ? 0 : 1);
}

// Four frames make a loop, so the step counter goes up at every fourth entry. A restart shows 0
// there, except at the very end, where the value stays at 1; a yoyo shows the turning point.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenLoops,
    ::testing::Values(
        // Restart: the frame that lands on a loop boundary shows the next loop's start.
        LoopCase{"RestartThree", LoopType::Restart, 3,
                 {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f},
                 {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3}, false},
        // Yoyo: back down on the second loop; two loops end at the start value.
        LoopCase{"YoyoTwo", LoopType::Yoyo, 2, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f},
                 {0, 0, 0, 1, 1, 1, 1, 2}, false},
        LoopCase{"YoyoThree", LoopType::Yoyo, 3,
                 {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f},
                 {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3}, false},
        LoopCase{"RestartEndless", LoopType::Restart, -1,
                 {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f},
                 {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3}, true},
        LoopCase{"YoyoEndless", LoopType::Yoyo, -1,
                 {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f},
                 {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3}, true}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST(Tween, EndlessLoopsKeepRunning) {
    TestRuntime rt(0.1f);
    Value x;
    int steps = 0;
    Tween t = Tweens(rt).To(x.Get(), x.Set(), 1.0f, 0.5f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    rt.Step(1000);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsPlaying());
    // A thousand frames of 0.1 s are 100 s, or 200 loops of 0.5 s. The last frame falls on a loop
    // boundary, so a rounding error building up over the run could cost a step here.
    EXPECT_EQ(steps, 200);
}

struct ControlCase {
    const char* name;
    int action;  // 0 Kill(), 1 Kill(true), 2 Complete(), 3 Complete() with auto-kill off
    Calls calls;
    float value;
    bool active;
};
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

class TweenControl : public ::testing::TestWithParam<ControlCase> {};

TEST_P(TweenControl, CallbacksAndValue) {
    const ControlCase& c = GetParam();
    TestRuntime rt(0.1f);
    Value x;
    CallLog log;
    Tween t = Tweens(rt).To(x.Get(), x.Set(), 10.0f, 1.0f).SetEase(Ease::Linear);
    log.Attach(t);
    if (c.action == 3) t.SetAutoKill(false);
    // After 0.3 s the value is 3, which is what a plain Kill leaves behind.
    rt.Step(3);
    // Drops the start and the three updates, so that the list holds just what the action itself
    // causes.
    log.calls.clear();
    switch (c.action) {
        case 0: t.Kill(); break;
        case 1: t.Kill(true); break;
        default: t.Complete(); break;
    }
    EXPECT_EQ(log.calls, c.calls);
    EXPECT_NEAR(x.v, c.value, 1e-4f);
    EXPECT_EQ(t.IsActive(), c.active);
    // This holds without auto-kill as well: the completed tween is still active but no longer
    // playing.
    EXPECT_FALSE(t.IsPlaying());
    // Nothing more happens later, and a second Complete or Kill(true) adds nothing but the kill.
    rt.Step(20);
    t.Complete();
    EXPECT_EQ(log.calls, c.calls);
    EXPECT_NEAR(x.v, c.value, 1e-4f);
}

// Completing writes the end value and reports an update for it before the step and the completion.
// The kill comes last, and is absent when auto-kill is off because the tween stays alive.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenControl,
    ::testing::Values(ControlCase{"Kill", 0, {"kill"}, 3.0f, false},
                      ControlCase{"KillCompleting", 1, {"update", "step", "complete", "kill"}, 10.0f, false},
                      ControlCase{"Complete", 2, {"update", "step", "complete", "kill"}, 10.0f, false},
                      ControlCase{"CompleteWithoutAutoKill", 3, {"update", "step", "complete"}, 10.0f, true}),
    [](const ::testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

struct CompleteLoopCase {
    int loops;
    LoopType type;
    float expected;
};

// A finite tween skips its remaining loops, so a yoyo's result depends on their number: two end
// back at 0, three end at 10. An endless one has no last loop and ends the one it is in.
TEST(Tween, CompleteJumpsToTheEndOfTheLastLoopOrOfTheCurrentEndlessOne) {
    const CompleteLoopCase cases[] = {{3, LoopType::Restart, 10.0f},
                                      {2, LoopType::Yoyo, 0.0f},
                                      {3, LoopType::Yoyo, 10.0f},
                                      {-1, LoopType::Restart, 10.0f},
                                      {-1, LoopType::Yoyo, 0.0f}};  // stopped in its second (backward) loop
    for (const CompleteLoopCase& c : cases) {
        TestRuntime rt(0.1f);
        Value x;
        int completes = 0;
        Tween t = Tweens(rt)
                      .To(x.Get(), x.Set(), 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completes; });
        // 1.3 s is 0.3 s into the second loop, which for a yoyo runs from 10 back to 0.
        rt.Step(13);  // in the second loop
        t.Complete();
        EXPECT_NEAR(x.v, c.expected, 1e-5f) << c.loops;
        // Complete reports a completion for the endless cases too, although they never reach one
        // by running.
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST(Tween, CompleteDuringTheDelayStartsTheTweenFirst) {
    TestRuntime rt(0.1f);
    Value x;
    x.v = 2.0f;
    CallLog log;
    Tween t = Tweens(rt).To(x.Get(), x.Set(), 10.0f, 1.0f).SetDelay(5.0f);
    log.Attach(t, false);
    rt.Step(2);
    t.Complete();
    // The remaining delay is skipped but the start isn't: the tween still reports "start" before
    // it jumps to the end.
    EXPECT_EQ(log.calls, (Calls{"start", "step", "complete", "kill"}));
    EXPECT_EQ(x.v, 10.0f);
}

TEST(Tween, CompleteFromItsOwnCallbackHappensWhenTheUpdateReturns) {
    TestRuntime rt(0.1f);
    Value x;
    CallLog log;
    Tween t = Tweens(rt).To(x.Get(), x.Set(), 10.0f, 1.0f).SetEase(Ease::Linear);
    log.Attach(t);
    // This takes the place of the update callback set by Attach; if both ran, each update would
    // appear twice in the list.
    t.OnUpdate([&] {
        log.calls.push_back("update");
        // The condition first holds in frame 3, at x = 3. Completion then writes 10 and reports a
        // fourth update, in which the condition holds again; that repeated Complete adds nothing
        // to the list.
        if (x.v > 2.5f) t.Complete();
    });
    rt.Step(3);
    EXPECT_EQ(x.v, 10.0f);
    EXPECT_EQ(log.calls, (Calls{"start", "update", "update", "update", "update", "step", "complete", "kill"}));
}

TEST(Tween, KilledAndEmptyHandlesAreSafeNoOps) {
    TestRuntime rt(0.1f);
    Value x;
    int calls = 0;
    Tween t = Tweens(rt).To(x.Get(), x.Set(), 10.0f, 1.0f).OnKill([&] { ++calls; });
    // A copy refers to the same tween, so killing through one handle ends it for the other as
    // well.
    Tween copy = t;
    t.Kill();
    rt.Step();  // the killed tween is freed here
    Tween empty;
    for (Tween* h : {&copy, &t, &empty}) {
        // Setters on a dead or empty handle still return something to chain on, but the callback
        // given here must never be called: the count stays at the one kill.
        h->SetEase(Ease::Linear).SetLoops(3).SetDelay(1.0f).SetId(3).OnComplete([&] { ++calls; });
        h->Pause();
        h->Play();
        h->Complete();
        h->Kill(true);
        EXPECT_FALSE(h->IsActive());
        EXPECT_FALSE(h->IsPlaying());
        EXPECT_EQ(h->Elapsed(), 0.0f);
        EXPECT_EQ(h->Duration(), 0.0f);
    }
    rt.Step(20);
    EXPECT_EQ(calls, 1);
    // The kill came before the first frame, so the setter was never called.
    EXPECT_EQ(x.writes, 0);
}

TEST(Tween, PauseHoldsAndPlayResumes) {
    TestRuntime rt(0.1f);
    Value x;
    Tween t = Tweens(rt).To(x.Get(), x.Set(), 10.0f, 1.0f).SetEase(Ease::Linear);
    rt.Step(2);
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    rt.Step(5);
    EXPECT_NEAR(x.v, 2.0f, 1e-4f);
    t.Play();
    rt.Step(3);
    // The five paused frames aren't made up for: 2 frames before and 3 after give 5.
    EXPECT_NEAR(x.v, 5.0f, 1e-4f);
}

TEST(Tween, KillAndCompleteByIdTargetOrAll) {
    TestRuntime rt(0.1f);
    auto& tw = Tweens(rt);
    Value a, b, c, d;
    // Just the address of this variable matters: it marks a tween's target and has no effect on
    // how long the tween lives.
    int key = 0;
    int killed = 0, completed = 0;
    // The lambda counts kills and completions for all the tweens made here, so the totals below
    // add up over the whole test.
    auto make = [&](Value& v) {
        return tw.To(v.Get(), v.Set(), 1.0f, 1.0f).OnKill([&] { ++killed; }).OnComplete([&] { ++completed; });
    };
    make(a).SetId("enemy");
    make(b).SetId("enemy");
    make(c).SetId(7);
    make(d).SetTarget(&key);
    rt.Step();
    EXPECT_EQ(tw.ActiveCount(), 4u);

    // An id that matches nothing gives 0 and leaves the tweens alone. String and number ids are
    // both accepted.
    EXPECT_EQ(tw.Kill("other"), 0);
    EXPECT_EQ(tw.Kill(8), 0);
    EXPECT_EQ(tw.Kill("enemy"), 2);
    EXPECT_EQ(killed, 2);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tw.ActiveCount(), 2u);

    // Completing also kills, as auto-kill is on; that makes the third kill, although it isn't
    // checked until the next block.
    EXPECT_EQ(tw.Complete(7), 1);
    EXPECT_EQ(c.v, 1.0f);
    EXPECT_EQ(completed, 1);

    EXPECT_EQ(tw.KillTarget(&key, true), 1);
    EXPECT_EQ(d.v, 1.0f);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(killed, 4);
    EXPECT_EQ(tw.ActiveCount(), 0u);

    make(a);
    make(b).SetTarget(&key);
    // One of the two new tweens is completed by its target, which leaves one for KillAll. Together
    // they bring the kills from 4 to 6.
    EXPECT_EQ(tw.CompleteTarget(&key), 1);
    EXPECT_EQ(tw.KillAll(), 1);
    EXPECT_EQ(tw.ActiveCount(), 0u);
    EXPECT_EQ(killed, 6);
}

TEST(Tween, DestroyedLifetimeObjectKillsWithoutAnyCallback) {
    TestRuntime rt(0.1f);
    SceneObject* owner = rt.Create("Owner");
    Value x;
    CallLog log;
    Tween t = Tweens(rt).To(x.Get(), x.Set(), 10.0f, 1.0f).SetTarget(owner);
    log.Attach(t);
    // Here the target is null and the owner is given just as the lifetime object, which must be
    // enough to end the tween, even an endless one.
    Tween other = Tweens(rt).To(x.Get(), x.Set(), 10.0f, 1.0f).SetTarget(nullptr, owner).SetLoops(-1);
    log.Attach(other);
    rt.Step(2);
    // The first two frames have logged starts and updates; clearing them lets the last check
    // demand an empty list.
    log.calls.clear();
    const int writes = x.writes;
    Destroy(owner);
    // Both tweens are gone right after Destroy, with no frame in between.
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(Tweens(rt).ActiveCount(), 0u);
    t.Kill(true);  // no-ops: neither completes nor reports a kill
    Tweens(rt).KillAll(true);
    rt.Step(20);
    EXPECT_EQ(x.writes, writes);
    EXPECT_TRUE(log.calls.empty());
}

TEST(Tween, UnscaledTweensRunAtTimeScaleZero) {
    TestRuntime rt(0.1f);
    rt.Time().SetTimeScale(0.0f);
    Value scaled, unscaled;
    int scaledUpdates = 0;
    Tweens(rt).To(scaled.Get(), scaled.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { ++scaledUpdates; });
    Tweens(rt).To(unscaled.Get(), unscaled.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled();
    rt.Step(5);
    EXPECT_EQ(scaled.v, 0.0f);
    EXPECT_EQ(scaledUpdates, 1);  // the first update starts it at its start value; then nothing moves
    EXPECT_NEAR(unscaled.v, 0.5f, 1e-5f);
    rt.Time().SetTimeScale(0.5f);
    rt.Step(2);
    // Two frames at half speed add 2 x 0.05 = 0.1 to the scaled tween, while the unscaled one
    // gains the full 0.2 on top of its 0.5.
    EXPECT_NEAR(scaled.v, 0.1f, 1e-5f);
    EXPECT_NEAR(unscaled.v, 0.7f, 1e-5f);
}

// Reads the value at chosen stages of every frame.
struct StageProbe {
    // One list of samples per stage, indexed by the stage's enum value, with one entry for each
    // time the stage runs.
    std::vector<float> at[static_cast<int>(FrameStage::Count)];
    // The hook stays in the runtime and holds this probe's address and a reference to v, so
    // neither may move or go away while the runtime is stepping.
    void Watch(Runtime& rt, FrameStage stage, const float& v) {
        rt.AddHook(stage, [this, stage, &v] { at[static_cast<int>(stage)].push_back(v); });
    }
    const std::vector<float>& operator[](FrameStage s) const { return at[static_cast<int>(s)]; }
};

TEST(Tween, NormalAndLateTweensAdvanceInTheirStages) {
    TestRuntime rt(0.1f);
    Value normal, late;
    Tweens(rt).To(normal.Get(), normal.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens(rt).To(late.Get(), late.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Late);
    StageProbe n, l;
    // Samples are taken around both tween stages: Update comes before the normal one, Animators
    // lies between the two, and CameraBrains comes after the late one.
    for (FrameStage s : {FrameStage::Update, FrameStage::Animators, FrameStage::CameraBrains}) {
        n.Watch(rt, s, normal.v);
        l.Watch(rt, s, late.v);
    }
    rt.Step(2);
    EXPECT_EQ(n[FrameStage::Update][0], 0.0f);
    EXPECT_NEAR(n[FrameStage::Animators][0], 0.1f, 1e-6f);  // moved in FrameStage::Tweens
    EXPECT_NEAR(n[FrameStage::Update][1], 0.1f, 1e-6f);
    EXPECT_EQ(l[FrameStage::Animators][0], 0.0f);
    EXPECT_NEAR(l[FrameStage::CameraBrains][0], 0.1f, 1e-6f);  // moved in FrameStage::LateTweens
    // The late tween's value from frame 1 is still there at this point of frame 2, because its
    // second move comes later in the frame.
    EXPECT_NEAR(l[FrameStage::Animators][1], 0.1f, 1e-6f);
}

TEST(Tween, FixedTweensAdvanceOncePerFixedStepWithTheFixedDelta) {
    TestRuntime rt(0.1f);  // five fixed steps of 0.02 s per frame
    Value x;
    Tweens(rt).To(x.Get(), x.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Fixed);
    StageProbe p;
    // Fixed tweens move between these two stages of a fixed step, so the first samples the value
    // before the move and the second after it.
    p.Watch(rt, FrameStage::FixedUpdate, x.v);
    p.Watch(rt, FrameStage::Physics, x.v);
    rt.Step();
    const auto& before = p[FrameStage::FixedUpdate];
    const auto& after = p[FrameStage::Physics];
    // Stops the test on a wrong count, as the loop below reads both lists by index.
    ASSERT_EQ(after.size(), 5u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Step i ends at 0.02 x (i + 1), so the fifth gives 0.1, the length of the frame. Moving
        // once per frame would show the same value in all five samples.
        EXPECT_NEAR(after[i], 0.02f * (i + 1), 1e-5f) << i;
        EXPECT_NEAR(before[i], 0.02f * i, 1e-5f) << i;
    }
}

TEST(Tween, ManualTweensMoveOnlyThroughManualUpdate) {
    TestRuntime rt(0.1f);
    Value x;
    Tweens(rt).To(x.Get(), x.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(UpdateType::Manual);
    rt.Step(10);
    // A whole second of ordinary frames, as long as the tween itself, doesn't even start it.
    EXPECT_EQ(x.writes, 0);
    Tweens(rt).ManualUpdate(0.25f);
    Tweens(rt).ManualUpdate(0.25f);
    // The first manual update both starts the tween and moves it on by its full 0.25 s, so two of
    // them reach the middle.
    EXPECT_NEAR(x.v, 0.5f, 1e-6f);
}

TEST(Tween, OneLongStepPassesEveryLoopItCovers) {
    TestRuntime rt(0.1f);
    struct Case {
        float duration;
        int loops;
        LoopType type;
        float step;
        int steps;
        float value;
    };
    // A 10 s step covers more than all the finite loops, so steps equals the loop count. In the
    // endless case 2.5 s passes two boundaries and leaves the value half way through the third
    // loop.
    const Case cases[] = {{1.0f, 3, LoopType::Restart, 10.0f, 3, 1.0f},
                          {1.0f, 4, LoopType::Yoyo, 10.0f, 4, 0.0f},
                          {1.0f, -1, LoopType::Restart, 2.5f, 2, 0.5f},
                          {0.0f, 2, LoopType::Restart, 0.0f, 2, 1.0f}};  // zero length: done on its first update
    for (const Case& c : cases) {
        Value x;
        int steps = 0, completes = 0;
        Tweens(rt)
            .To(x.Get(), x.Set(), 1.0f, c.duration)
            .SetEase(Ease::Linear)
            .SetLoops(c.loops, c.type)
            .SetUpdate(UpdateType::Manual)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Tweens(rt).ManualUpdate(c.step);
        EXPECT_EQ(steps, c.steps) << c.loops;
        // An endless tween reports the steps it passes but no completion, however long the update
        // is.
        EXPECT_EQ(completes, c.loops < 0 ? 0 : 1) << c.loops;
        EXPECT_NEAR(x.v, c.value, 1e-5f) << c.loops;
        // The endless case is still alive here and refers to this round's locals. Without this
        // call the next round's ManualUpdate would use them after they are gone.
        Tweens(rt).KillAll();
    }
}

TEST(Tween, MadeBeforeItsStageRunsThatFrameMadeDuringItRunsNextFrame) {
    TestRuntime rt(0.1f);
    Value fromUpdate, fromCallback;
    rt.Rt().AddHook(FrameStage::Update, [&] {
        // The hook runs in every frame; the check makes it create just one tween, in the first.
        if (rt.Time().FrameCount() == 1)
            Tweens(rt).To(fromUpdate.Get(), fromUpdate.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Value first;
    // This tween lasts exactly one frame, so its completion callback creates the next tween while
    // the tween stage is still running.
    Tweens(rt).To(first.Get(), first.Set(), 1.0f, 0.1f).OnComplete([&] {
        Tweens(rt).To(fromCallback.Get(), fromCallback.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    rt.Step();
    EXPECT_EQ(first.v, 1.0f);
    EXPECT_NEAR(fromUpdate.v, 0.1f, 1e-6f);
    // A tween made in the middle of the stage waits for the next frame, where it then gets a full
    // 0.1 s like any other.
    EXPECT_EQ(fromCallback.writes, 0);
    rt.Step();
    EXPECT_NEAR(fromCallback.v, 0.1f, 1e-6f);
}

TEST(Tween, CurveEaseIsEvaluatedOnProgress) {
    TestRuntime rt(0.25f);
    Value x;
    // Up to 1 by half time, then back to 0: an authored "there and back".
    const AnimationCurve curve({{0.0f, 0.0f, 2.0f, 2.0f}, {0.5f, 1.0f, 2.0f, -2.0f}, {1.0f, 0.0f, -2.0f, -2.0f}});
    Tweens(rt).To(x.Get(), x.Set(), 8.0f, 2.0f).SetEase(curve);
    rt.Step(2);
    EXPECT_NEAR(x.v, 4.0f, 1e-5f);  // progress 0.25
    rt.Step(2);
    EXPECT_NEAR(x.v, 8.0f, 1e-5f);
    rt.Step(4);
    // The last value goes through the curve as well. As the curve ends at 0, the tween finishes on
    // its start value and not on the 8 it was given as its end.
    EXPECT_NEAR(x.v, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
