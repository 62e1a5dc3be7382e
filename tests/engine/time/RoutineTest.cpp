/*
 * Drives coroutine routines through a TestRuntime, where frames pass only when a test calls Step,
 * so it can be said exactly in which frame a wait ends. Small routines write to counters, flags or
 * logs owned by the test, and the tests compare these after each batch of steps. Covered are the
 * wait types, nesting, stopping, the tie to an owning component, and exceptions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

class Host final : public Component {};

// Raises the counter frames + 1 times: once before each wait and once after the last. With frames
// = 3 it reads 1 after the start, then 2, 3 and 4, and the routine ends in the third step.
Routine CountFrames(int* counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        ++*counter;
        co_await NextFrame{};
    }
    ++*counter;
}

// fn is taken by value so that it lives in the coroutine frame; the caller's temporary is gone by
// the time a suspended routine resumes.
Routine DelayedCall(float delay, std::function<void()> fn) {
    co_await WaitSeconds{delay};  // a wait of 0 or less does not suspend
    fn();
}

TEST(Routine, FirstStepRunsInsideStartAndOneStepPerFrame) {
    TestRuntime rt;
    auto* host = rt.Create()->AddComponent<Host>();
    int counter = 0;
    RoutineHandle h = host->StartRoutine(CountFrames(&counter, 3));
    EXPECT_EQ(counter, 1);
    EXPECT_TRUE(rt.Rt().Tasks().IsRunning(h));
    rt.Step();
    EXPECT_EQ(counter, 2);
    rt.Step(5);
    EXPECT_EQ(counter, 4);
    EXPECT_FALSE(rt.Rt().Tasks().IsRunning(h));
}

TEST(Routine, DelayOfZeroOrLessRunsInTheFirstStep) {
    for (float delay : {0.0f, -1.0f}) {
        TestRuntime rt;
        auto* host = rt.Create()->AddComponent<Host>();
        bool called = false;
        host->StartRoutine(DelayedCall(delay, [&] { called = true; }));
        EXPECT_TRUE(called) << "delay " << delay;
    }
}

struct WaitCase {
    float scale;
    int framesOf100ms;  // frames until the 1 s wait ends; -1: never within 100 frames
};
// Lets GoogleTest show the scale when a case fails, in place of the raw bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << "time scale " << c.scale; }

class ScaledWait : public ::testing::TestWithParam<WaitCase> {};

// A frame adds 0.1 s times the scale to scaled time, so at 0.5 the 1 s wait takes 1 / 0.05 = 20
// frames. At scale 0 no scaled time passes, and the cap of 100 frames is what ends the loop; done
// is then still false and the result becomes -1.
TEST_P(ScaledWait, StretchesWithTheTimeScale) {
    TestRuntime rt(0.1f);
    rt.Time().SetTimeScale(GetParam().scale);
    auto* host = rt.Create()->AddComponent<Host>();
    bool done = false;
    host->StartRoutine(DelayedCall(1.0f, [&] { done = true; }));
    int frames = 0;
    while (!done && frames < 100) {
        rt.Step();
        ++frames;
    }
    EXPECT_EQ(done ? frames : -1, GetParam().framesOf100ms);
}

// Test names may not contain a dot, so the scale is written in hundredths: 0.25 gives scale_25.
INSTANTIATE_TEST_SUITE_P(Scales, ScaledWait,
                         ::testing::Values(WaitCase{1.0f, 10}, WaitCase{0.5f, 20}, WaitCase{0.25f, 40},
                                           WaitCase{0.0f, -1}),
                         [](const auto& info) { return "scale_" + std::to_string(static_cast<int>(info.param.scale * 100)); });

Routine RealWait(bool* done) {
    co_await WaitRealSeconds{1.0f};
    *done = true;
}

TEST(Routine, RealTimeWaitIgnoresTheTimeScale) {
    TestRuntime rt(0.1f);
    rt.Time().SetTimeScale(0.0f);
    auto* host = rt.Create()->AddComponent<Host>();
    bool done = false;
    host->StartRoutine(RealWait(&done));
    // Nine frames make 0.9 s of real time, just short of the wait; the tenth completes it although
    // scaled time stands still.
    rt.Step(9);
    EXPECT_FALSE(done);
    rt.Step();
    EXPECT_TRUE(done);
}

// The routine keeps the raw gate and log pointers across its waits, so both must outlive it; op is
// shared and is kept alive by the coroutine's own copy.
Routine Conditions(const bool* gate, std::shared_ptr<const IAsyncOperation> op, std::vector<std::string>* log) {
    co_await WaitUntil{[gate] { return *gate; }};
    log->push_back("gate");
    co_await WaitFor{op};
    log->push_back("op");
}

struct FlagOperation final : IAsyncOperation {
    bool done = false;
    bool IsDone() const override { return done; }
};

TEST(Routine, WaitsForAConditionAndAnOperation) {
    TestRuntime rt;
    auto* host = rt.Create()->AddComponent<Host>();
    bool gate = true;  // already true: still resumes only on a later frame
    auto op = std::make_shared<FlagOperation>();
    std::vector<std::string> log;
    host->StartRoutine(Conditions(&gate, op, &log));
    EXPECT_TRUE(log.empty());
    rt.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"gate"}));
    rt.Step(3);
    EXPECT_EQ(log.size(), 1u);
    // The test and the routine share one operation object, so setting the flag here is seen by the
    // wait in the next step.
    op->done = true;
    rt.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"gate", "op"}));
}

Routine Inner(std::vector<std::string>* log) {
    log->push_back("inner start");
    co_await NextFrame{};
    log->push_back("inner end");
}

Routine Outer(std::vector<std::string>* log) {
    log->push_back("outer start");
    co_await Inner(log);
    log->push_back("outer after inner");
    co_await NextFrame{};
    log->push_back("outer end");
}

// Awaiting Inner runs it at once up to its first wait, so both start lines appear before any step.
// When Inner ends, Outer goes on in that same step up to its own NextFrame, which is why "outer
// end" needs a second step.
TEST(Routine, NestedRoutineRunsInlineAndResumesItsParentInTheSameStep) {
    TestRuntime rt;
    auto* host = rt.Create()->AddComponent<Host>();
    std::vector<std::string> log;
    host->StartRoutine(Outer(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    rt.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer after inner"}));
    rt.Step();
    EXPECT_EQ(log.back(), "outer end");
}

TEST(Routine, StopByHandleAndFromInsideItself) {
    TestRuntime rt;
    auto* host = rt.Create()->AddComponent<Host>();
    int counter = 0;
    RoutineHandle h = host->StartRoutine(CountFrames(&counter, 100));
    rt.Step(2);
    // Stopping through the handle's address also empties the handle. The counter stays at 3: one
    // from the start and two from the steps.
    host->StopRoutine(&h);
    EXPECT_FALSE(h);
    rt.Step(3);
    EXPECT_EQ(counter, 3);

    RoutineHandle self;
    int steps = 0;
    // The address of self is passed because the first pass runs inside StartRoutine, before its
    // result is assigned. Only from the second pass on does *me hold the routine's own handle. The
    // lambda captures nothing: parameters are copied into the coroutine frame, while captures
    // would stay in the lambda object.
    auto selfStopping = [](Component* c, RoutineHandle* me, int* steps) -> Routine {
        for (;;) {
            if (++*steps == 2) c->StopRoutine(*me);
            co_await NextFrame{};
        }
    };
    self = host->StartRoutine(selfStopping(host, &self, &steps));
    rt.Step(5);
    EXPECT_EQ(steps, 2);
}

// Waits before it touches anything, so starting it adds nothing and touches equals the number of
// frames it has lived through.
Routine Touch(Host* host, int* touches) {
    for (;;) {
        co_await NextFrame{};
        (void)host->Object().Name();  // would be a use after free once the host is gone
        ++*touches;
    }
}

TEST(Routine, EndsWithItsOwnerAndStopsWhenTheObjectIsDeactivated) {
    TestRuntime rt;
    auto* obj = rt.Create();
    auto* host = obj->AddComponent<Host>();
    int touches = 0;
    host->StartRoutine(Touch(host, &touches));
    rt.Step(2);
    EXPECT_EQ(touches, 2);
    obj->SetActive(false);
    rt.Step(2);
    EXPECT_EQ(touches, 2);

    // Reactivating does not revive the stopped routine: a single step after the new start gives 3,
    // where two live routines would give 4.
    obj->SetActive(true);
    host->StartRoutine(Touch(host, &touches));
    rt.Step();
    EXPECT_EQ(touches, 3);
    rt.World().Destroy(obj);
    rt.Step(3);
    EXPECT_EQ(touches, 3);
    EXPECT_EQ(rt.Rt().Tasks().RunningRoutines(), 0u);
}

TEST(Routine, CannotStartOnAnInactiveObject) {
    TestRuntime rt;
    rt.ExpectError("Routine couldn't be started because the object 'Sleeper' is inactive.");
    auto* obj = rt.Create("Sleeper");
    auto* host = obj->AddComponent<Host>();
    obj->SetActive(false);
    int counter = 0;
    // The refused start returns an empty handle, and the counter at 0 shows that not even the part
    // before the first wait ran.
    EXPECT_FALSE(host->StartRoutine(CountFrames(&counter, 1)));
    EXPECT_EQ(counter, 0);
    EXPECT_TRUE(rt.Log().Contains("'Sleeper' is inactive"));
}

// The wait comes first so that the exception leaves a later resume during a frame and not the
// Start call itself.
Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
}

TEST(Routine, AnExceptionEndsTheRoutineWithAnError) {
    TestRuntime rt;
    rt.ExpectError("Routine ended by an exception: boom");
    auto h = rt.Rt().Tasks().Start(Throws());
    rt.Step(2);
    EXPECT_FALSE(rt.Rt().Tasks().IsRunning(h));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "boom"));
}

}  // namespace
}  // namespace engine
