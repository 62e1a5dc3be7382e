/*
 * Checks the routines for delayed calls, interpolation over real time and waiting for a click, and
 * the helper that stops a held routine. Each routine runs on a Host component and advances when
 * the test runtime is stepped, so time and input are controlled frame by frame. Delayed calls
 * follow scaled game time while LerpRoutine follows unscaled time, and the tests change the time
 * scale to tell them apart. The click tests feed pointer edges through FakePointer or through the
 * engine's input.
 */
#include "framework/utils/RoutineUtility.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"
#include "framework/platform/PrimaryPointer.h"
#include "framework/utils/RoutineExtension.h"
#include "framework/FrameworkTestSupport.h"

namespace FrameworkTests {
namespace {

using DevTools::Common::RoutineUtility;
using Korvo::Core::Platform::IPrimaryPointer;
using Korvo::Core::Platform::PrimaryPointer;
using Korvo::Core::Utils::RoutineExtension;

// StartRoutine needs a component to run on, and this one adds nothing of its own.
class Host final : public engine::Component {};

struct DelayCase {
    const char* name;
    float delay;
    float timeScale;
    int frames;  // frames of 0.25 s real time before the callback; 0: inside the starting call
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DelayCase. Failures then show the case name instead of raw bytes.
void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.name; }

class DelayedCall : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayedCall, CallsBackAfterScaledSeconds) {
    const DelayCase& c = GetParam();
    engine::TestRuntime rt(0.25f);
    rt.Time().SetTimeScale(c.timeScale);
    auto* host = rt.Create()->AddComponent<Host>();
    int calls = 0;
    host->StartRoutine(RoutineUtility::CallActionDelayRoutine(c.delay, [&] { ++calls; }));
    int frames = 0;
    // The cap of 40 frames turns a callback that never comes into a failed expectation instead of
    // an endless loop. If the callback ran inside StartRoutine, the loop is skipped and frames
    // stays 0.
    while (calls == 0 && frames < 40) {
        rt.Step();
        ++frames;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(frames, c.frames);
    // Ten more frames show that the callback is made once and does not repeat.
    rt.Step(10);
    EXPECT_EQ(calls, 1);
}

// At full speed four frames of 0.25 s make up one second. At half speed a frame adds 0.125 s of
// game time, so eight are needed. A delay of zero or less does not wait at all, even while time is
// paused.
INSTANTIATE_TEST_SUITE_P(Delays, DelayedCall,
                         ::testing::Values(DelayCase{"Zero", 0.0f, 1.0f, 0}, DelayCase{"Negative", -1.0f, 1.0f, 0},
                                           DelayCase{"OneSecond", 1.0f, 1.0f, 4},
                                           DelayCase{"OneSecondAtHalfSpeed", 1.0f, 0.5f, 8},
                                           DelayCase{"ZeroWhilePaused", 0.0f, 0.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoutineUtility, DelayedCallHoldsWhileGameTimeIsPaused) {
    engine::TestRuntime rt(0.25f);
    rt.Time().SetTimeScale(0.0f);
    auto* host = rt.Create()->AddComponent<Host>();
    bool called = false;
    host->StartRoutine(RoutineUtility::CallActionDelayRoutine(0.5f, [&] { called = true; }));
    // Twenty frames are five seconds of real time, far more than the delay, but game time stands
    // still.
    rt.Step(20);
    EXPECT_FALSE(called);
    rt.Time().SetTimeScale(1.0f);
    // Two frames of 0.25 s are exactly the 0.5 s delay, so none of the paused time may have been
    // counted or lost.
    rt.Step(2);
    EXPECT_TRUE(called);
}

TEST(RoutineUtility, DelayedCallWithoutActionJustEnds) {
    engine::TestRuntime rt;
    auto* host = rt.Create()->AddComponent<Host>();
    engine::RoutineHandle h = host->StartRoutine(RoutineUtility::CallActionDelayRoutine(0.0f, nullptr));
    // With no delay and no action the routine finishes inside StartRoutine, so no step is needed
    // before asking.
    EXPECT_FALSE(rt.Rt().Tasks().IsRunning(h));
}

TEST(RoutineUtility, LerpEndsWithExactlyOneAfterRealTimeWhileGameTimeIsSlowed) {
    engine::TestRuntime rt(0.25f);
    rt.Time().SetTimeScale(0.3f);
    auto* host = rt.Create()->AddComponent<Host>();
    std::vector<float> values;
    engine::RoutineHandle h = host->StartRoutine(
        RoutineUtility::LerpRoutine(rt.Rt(), [&](float t) { values.push_back(t); }, 3.0f));
    EXPECT_TRUE(values.empty());  // always waits a frame first
    ASSERT_TRUE(rt.StepUntil([&] { return !rt.Rt().Tasks().IsRunning(h); }, 100));
    // Real time 0.25 s a frame: reports at 0.25 .. 3.0 s, one more at 3.25 s (past the end), then the final 1;
    // game time has moved only 0.3 times as far.
    EXPECT_DOUBLE_EQ(rt.Time().UnscaledTime(), 3.25);
    // The 0.3 scale has no exact binary form, so game time is compared with a tolerance, while the
    // sum of 0.25 s steps is exact.
    EXPECT_NEAR(rt.Time().Time(), 3.25 * 0.3, 1e-5);
    // Twelve reports up to 3.0 s, one at 3.25 s and the closing 1 make 14.
    ASSERT_EQ(values.size(), 14u);
    for (std::size_t i = 0; i < 13; ++i) EXPECT_FLOAT_EQ(values[i], 0.25f * static_cast<float>(i + 1) / 3.0f);
    // The report past the end is not clamped: 3.25 / 3 is about 1.083. Callers of LerpRoutine must
    // accept a value above 1 just before the final one.
    EXPECT_GT(values[12], 1.0f);
    EXPECT_EQ(values.back(), 1.0f);
}

TEST(RoutineUtility, LerpOfZeroDurationReportsOneAfterOneFrame) {
    engine::TestRuntime rt;
    auto* host = rt.Create()->AddComponent<Host>();
    std::vector<float> values;
    host->StartRoutine(RoutineUtility::LerpRoutine(rt.Rt(), [&](float t) { values.push_back(t); }, 0.0f));
    rt.Step(3);
    // The two values are the report of the single waited frame and the closing 1. The first must
    // be 1 and not the result of a division by the zero duration; the remaining steps add nothing.
    EXPECT_EQ(values, (std::vector<float>{1.0f, 1.0f}));
}

/// A pointer the test presses and releases frame by frame.
class FakePointer final : public IPrimaryPointer {
public:
    bool GetPointerDown() const override { return down; }
    bool GetPointerUp() const override { return up; }
    bool down = false;
    bool up = false;
};

// Installs the fake pointer before any routine can read it. The routine handle starts empty and is
// set by the test, so Running says something useful only after that.
struct ClickFixture {
    engine::TestRuntime rt;
    std::shared_ptr<FakePointer> pointer = std::make_shared<FakePointer>();
    Host* host = nullptr;
    engine::RoutineHandle routine;

    ClickFixture() {
        framework_test::Service<PrimaryPointer>(rt).SetPointer(pointer);
        host = rt.Create()->AddComponent<Host>();
    }
    bool Running() { return rt.Rt().Tasks().IsRunning(routine); }
    /// One frame with the given pointer edges.
    void Frame(bool down, bool up) {
        pointer->down = down;
        pointer->up = up;
        rt.Step();
        // Edges last for one frame. Clearing them here keeps a press from being seen again if the
        // runtime is stepped without Frame.
        pointer->down = pointer->up = false;
    }
};

TEST(RoutineUtility, WaitForClickNeedsANewPressAndRelease) {
    ClickFixture f;
    // The release of a press made before the wait started does not count.
    f.routine = f.host->StartRoutine(RoutineUtility::WaitForClick(framework_test::Service<PrimaryPointer>(f.rt)));
    f.Frame(false, true);
    EXPECT_TRUE(f.Running());
    f.Frame(false, false);
    // Now the press counts. The routine must go on waiting through the frame in which the button
    // is merely held and end with the release.
    f.Frame(true, false);
    EXPECT_TRUE(f.Running());
    f.Frame(false, false);
    EXPECT_TRUE(f.Running());
    f.Frame(false, true);
    EXPECT_FALSE(f.Running());
}

TEST(RoutineUtility, WaitForClickEndsInTheFrameOfAQuickTap) {
    ClickFixture f;
    f.routine = f.host->StartRoutine(RoutineUtility::WaitForClick(framework_test::Service<PrimaryPointer>(f.rt)));
    // Both edges fall in one frame, so the release must be checked in the same frame as the press;
    // waiting a frame in between would miss it.
    f.Frame(true, true);
    EXPECT_FALSE(f.Running());
}

TEST(RoutineUtility, WaitForClickReadsTheEngineInputByDefault) {
    engine::TestRuntime rt;
    auto* host = rt.Create()->AddComponent<Host>();
    // No pointer is set on the service here, so what it reports has to come from the engine's
    // input.
    const PrimaryPointer& pointers = framework_test::Service<PrimaryPointer>(rt);
    engine::RoutineHandle h = host->StartRoutine(RoutineUtility::WaitForClick(pointers));
    auto& input = rt.Rt().Get<engine::Input>();
    rt.Step(2);
    // Pointer events are pushed before the step in which the routine should see them.
    input.PushPointerDown(0, engine::Vec2(10, 10));
    rt.Step();
    EXPECT_TRUE(rt.Rt().Tasks().IsRunning(h));
    input.PushPointerUp(0, engine::Vec2(10, 10));
    rt.Step();
    EXPECT_FALSE(rt.Rt().Tasks().IsRunning(h));
}

TEST(RoutineExtension, TryStopRoutineStopsAndClearsOnlyAHeldRoutine) {
    engine::TestRuntime rt;
    auto* host = rt.Create()->AddComponent<Host>();
    int calls = 0;
    engine::RoutineHandle held = host->StartRoutine(RoutineUtility::CallActionDelayRoutine(1.0f, [&] { ++calls; }));
    ASSERT_TRUE(held);
    // The handle is passed as an lvalue and reads empty afterwards, so the caller cannot stop the
    // same routine twice by mistake.
    RoutineExtension::TryStopRoutine(*host, held);
    EXPECT_FALSE(held);
    // Two seconds are twice the delay, enough for the callback to have come if the routine were
    // still running.
    rt.StepSeconds(2.0);
    EXPECT_EQ(calls, 0);

    engine::RoutineHandle empty;
    RoutineExtension::TryStopRoutine(*host, empty);  // nothing held: nothing happens
    EXPECT_FALSE(empty);
}

}  // namespace
}  // namespace FrameworkTests
