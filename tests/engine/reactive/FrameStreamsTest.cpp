/*
 * Steps a runtime with a fixed frame length and checks on which frame the time-based streams
 * deliver. Handlers record values or frame counts, so an early, late, repeated or misordered
 * delivery shows up as a different list. Besides plain firing, the tests dispose and subscribe
 * from inside handlers, change the time scale, destroy an owner component and dispose handles
 * after the runtime has gone.
 */
#include "engine/reactive/FrameStreams.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Format.h"

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

class Probe final : public Component {};

// Quarter-second frames keep every sum of deltas exact.
constexpr float kFrame = 0.25f;

TEST(FrameStreams, EveryUpdateGivesTheFrameCountFromTheNextFrameUntilDisposed) {
    TestRuntime rt(kFrame);
    std::vector<std::int64_t> got;
    Disposable d = EveryUpdate(rt).Subscribe([&](std::int64_t frame) {
        // Checked inside the handler, because the current stage is that of the delivery only while
        // the stream is firing.
        EXPECT_EQ(rt.Rt().CurrentStage(), FrameStage::Streams);
        got.push_back(frame);
    });
    EXPECT_TRUE(got.empty());
    rt.Step(3);
    EXPECT_EQ(got, (std::vector<std::int64_t>{1, 2, 3}));

    // Joining in the middle of frame 4 (its Update stage): the first value is frame 5.
    std::vector<std::int64_t> late;
    Disposable lateSub;
    rt.Rt().AddHook(FrameStage::Update, [&] {
        // The hook runs in each frame, so without this guard it would subscribe again in frame 5
        // and replace the handle under test.
        if (rt.Time().FrameCount() != 4) return;
        lateSub = EveryUpdate(rt).Subscribe([&](std::int64_t f) { late.push_back(f); });
    });
    rt.Step(2);
    EXPECT_EQ(late, (std::vector<std::int64_t>{5}));

    d.Dispose();
    lateSub.Dispose();
    rt.Step(2);
    // Three frames before the hook was added plus two after it make 5; the late subscriber only
    // lived through frame 5.
    EXPECT_EQ(got.size(), 5u);
    EXPECT_EQ(late.size(), 1u);
}

TEST(FrameStreams, EveryUpdateHandlersMayDisposeAndSubscribeWhileFiring) {
    TestRuntime rt(kFrame);
    std::vector<std::string> log;
    Disposable a, b, spawned;
    a = EveryUpdate(rt).Subscribe([&](std::int64_t f) {
        log.push_back(engine::Format("a{0}", f));
        if (f == 2) {
            // In frame 2, a ends itself and b before b has had its turn, so there is no "b2". The
            // stream subscribed here waits for the next frame, which gives "s3" and no "s2".
            a.Dispose();
            b.Dispose();
            spawned = EveryUpdate(rt).Subscribe([&](std::int64_t g) { log.push_back(engine::Format("s{0}", g)); });
        }
    });
    b = EveryUpdate(rt).Subscribe([&](std::int64_t f) { log.push_back(engine::Format("b{0}", f)); });
    rt.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a2", "s3"}));
}

TEST(FrameStreams, NextFrameFiresOnceThenCompletes) {
    TestRuntime rt(kFrame);
    std::vector<std::string> log;
    Disposable chained;
    Disposable d = NextFrame(rt).Subscribe(
        [&](const Unit&) {
            log.push_back(engine::Format("next{0}", rt.Time().FrameCount()));
            // Subscribed while frame 1 is being delivered, so it fires in frame 2. Its handle must
            // live outside the handler to be checked afterwards.
            chained = NextFrame(rt).Subscribe(
                [&](const Unit&) { log.push_back(engine::Format("chained{0}", rt.Time().FrameCount())); });
        },
        [&] { log.push_back("done"); });
    EXPECT_TRUE(log.empty());
    rt.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"next1", "done"}));
    EXPECT_TRUE(d.IsDisposed());
    rt.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"next1", "done", "chained2"}));
    EXPECT_TRUE(chained.IsDisposed());

    int cancelled = 0;
    // Disposed before any frame is stepped, so the pending delivery is cancelled.
    NextFrame(rt).Subscribe([&](const Unit&) { ++cancelled; }).Dispose();
    rt.Step();
    EXPECT_EQ(cancelled, 0);
}

// One row of the timer table: a one-second timer, the speed of scaled time, which clock the timer
// follows and the frame on which it should fire.
struct TimerCase {
    const char* name;
    float timeScale;
    bool unscaled;
    std::int64_t expectedFrame;  // 0: never
};
// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const TimerCase& c, std::ostream* os) { *os << c.name; }

class FrameStreamsTimer : public ::testing::TestWithParam<TimerCase> {};

TEST_P(FrameStreamsTimer, FiresOnceAfterItsSecondsThenCompletes) {
    const TimerCase& c = GetParam();
    TestRuntime rt(kFrame);
    rt.Time().SetTimeScale(c.timeScale);
    std::vector<std::int64_t> values;
    // Starts at 0 so that a timer that never fires matches the expectedFrame of the paused case.
    std::int64_t firedAt = 0;
    int completions = 0;
    Disposable d = Timer(rt, 1.0f, c.unscaled).Subscribe(
        [&](std::int64_t v) {
            EXPECT_EQ(rt.Rt().CurrentStage(), FrameStage::Timers);
            values.push_back(v);
            firedAt = rt.Time().FrameCount();
        },
        [&] { ++completions; });
    // 40 frames are 10 seconds of unscaled time, well past the slowest firing case at frame 8, so
    // a second firing or a wrongly running paused timer would be caught.
    rt.Step(40);
    EXPECT_EQ(firedAt, c.expectedFrame);
    if (c.expectedFrame == 0) {
        EXPECT_TRUE(values.empty());
        EXPECT_FALSE(d.IsDisposed());
    } else {
        EXPECT_EQ(values, (std::vector<std::int64_t>{0}));
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(d.IsDisposed());
    }
}

// A normal frame adds 0.25 s, so one second takes 4 frames; at half speed a frame adds 0.125 s and
// it takes 8. An unscaled timer counts 4 in both cases. The names become part of the test names,
// so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(TimeScales, FrameStreamsTimer,
                         ::testing::Values(TimerCase{"Scaled", 1.0f, false, 4},
                                           TimerCase{"HalfSpeedStretches", 0.5f, false, 8},
                                           TimerCase{"PausedNeverFires", 0.0f, false, 0},
                                           TimerCase{"UnscaledIgnoresHalfSpeed", 0.5f, true, 4},
                                           TimerCase{"UnscaledIgnoresPause", 0.0f, true, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameStreams, TimerDisposedBeforeItFiresOrByAnotherHandlerInTheSameFrame) {
    TestRuntime rt(kFrame);
    int calls = 0;
    Timer(rt, 0.5f).Subscribe([&](std::int64_t) { ++calls; }).Dispose();
    Disposable second;
    Disposable first = Timer(rt, 0.5f).Subscribe([&](std::int64_t) {
        ++calls;
        // Both timers fall due in frame 2. The first one subscribed fires first and cancels the
        // other, which must then stay silent although its time has already come.
        second.Dispose();
    });
    second = Timer(rt, 0.5f).Subscribe([&](std::int64_t) { ++calls; });
    rt.Step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(first.IsDisposed());
    EXPECT_TRUE(second.IsDisposed());
}

TEST(FrameStreams, IntervalCountsUpEveryPeriodUntilDisposed) {
    TestRuntime rt(kFrame);
    std::vector<std::int64_t> values, frames;
    Disposable d;
    // Half a second is two frames, so values 0, 1 and 2 arrive on frames 2, 4 and 6. Disposing at
    // 2 stops the stream; the 12 frames stepped would otherwise have given six values.
    d = Interval(rt, 0.5f).Subscribe([&](std::int64_t v) {
        values.push_back(v);
        frames.push_back(rt.Time().FrameCount());
        if (v == 2) d.Dispose();
    });
    rt.Step(12);
    EXPECT_EQ(values, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(frames, (std::vector<std::int64_t>{2, 4, 6}));

    std::vector<std::int64_t> everyFrame;
    // A period of zero gives one value per frame, not an endless run of values within one frame.
    Disposable zero = Interval(rt, 0.0f).Subscribe([&](std::int64_t v) { everyFrame.push_back(v); });
    rt.Step(3);
    EXPECT_EQ(everyFrame, (std::vector<std::int64_t>{0, 1, 2}));
    zero.Dispose();
    rt.Step(3);
    EXPECT_EQ(everyFrame.size(), 3u);

    // Stops scaled time only. Over 8 frames the unscaled interval still sees 8 * 0.25 = 2 seconds,
    // which is four periods, while the scaled one sees none.
    rt.Time().SetTimeScale(0.0f);
    int paused = 0, real = 0;
    Interval(rt, 0.5f).Subscribe([&](std::int64_t) { ++paused; });
    Interval(rt, 0.5f, true).Subscribe([&](std::int64_t) { ++real; });
    rt.Step(8);
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(real, 4);
}

TEST(FrameStreams, OwnerBoundStreamsStopWhenTheOwnerIsDestroyed) {
    TestRuntime rt(kFrame);
    auto* owner = rt.Create()->AddComponent<Probe>();
    int frames = 0, ticks = 0;
    Disposable a = EveryUpdate(rt).Subscribe(owner, [&](std::int64_t) { ++frames; });
    // The period equals one frame, so ticks and frames advance together and two steps give 2 of
    // each.
    Disposable b = Interval(rt, 0.25f).Subscribe(owner, [&](std::int64_t) { ++ticks; });
    rt.Step(2);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(ticks, 2);
    // Both handles are disposed before Destroy returns; the four frames stepped later only confirm
    // that nothing more arrives.
    rt.World().Destroy(owner);
    EXPECT_TRUE(a.IsDisposed());
    EXPECT_TRUE(b.IsDisposed());
    rt.Step(4);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(ticks, 2);
}

TEST(FrameStreams, DisposingAfterTheRuntimeIsGoneIsHarmless) {
    Disposable frame, timer;
    {
        TestRuntime rt(kFrame);
        frame = EveryUpdate(rt).Subscribe([](std::int64_t) {});
        timer = Interval(rt, 1.0f).Subscribe([](std::int64_t) {});
        rt.Step();
    }
    // Both subscriptions were still live when the runtime was destroyed at the end of the block,
    // so Dispose has to work without reaching into it.
    frame.Dispose();
    timer.Dispose();
    EXPECT_TRUE(frame.IsDisposed());
    EXPECT_TRUE(timer.IsDisposed());
}

}  // namespace
}  // namespace engine
