/*
 * Tests calls that the task service runs later: one-shot delays, repeats, and the next-frame and
 * end-of-frame queues. Callbacks count or record into locals while the test steps frames by hand.
 * Calls bound to a component are dropped with it or can be cancelled by name.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneWorld.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

class Host final : public Component {};

TEST(Timer, DelayedCallsOnScaledAndUnscaledTime) {
    TestRuntime rt(0.1f);
    rt.Time().SetTimeScale(0.5f);
    int scaledAt = 0, unscaledAt = 0, frame = 0;
    rt.Rt().Tasks().Delay(1.0f, [&] { scaledAt = frame; });
    // The leading true puts this timer on unscaled time: 1 s at 0.1 s a frame is due in frame 10.
    // The scaled one gains 0.05 s a frame and is due in frame 20.
    rt.Rt().Tasks().Delay(1.0f, [&] { unscaledAt = frame; }, TimerOptions{true, nullptr, {}});
    // The callbacks capture frame by reference, so the loop has to count in that same variable for
    // them to record when they ran.
    for (frame = 1; frame <= 30; ++frame) rt.Step();
    EXPECT_EQ(scaledAt, 20);
    EXPECT_EQ(unscaledAt, 10);
}

TEST(Timer, ZeroDelayRunsNextFrameAndRepeatKeepsGoingUntilCancelled) {
    TestRuntime rt(0.1f);
    int zero = 0, repeats = 0;
    rt.Rt().Tasks().Delay(0.0f, [&] { ++zero; });
    TimerHandle r = rt.Rt().Tasks().Repeat(0.25f, [&] { ++repeats; });
    EXPECT_EQ(zero, 0);
    rt.Step();
    EXPECT_EQ(zero, 1);
    rt.Step(11);  // 1.2 s in all: four whole intervals of 0.25 s
    EXPECT_EQ(repeats, 4);
    rt.Rt().Tasks().Cancel(r);
    rt.Step(10);
    EXPECT_EQ(repeats, 4);
    EXPECT_EQ(zero, 1);
}

TEST(Timer, OwnerBoundCallsNeverReachADestroyedOwner) {
    TestRuntime rt(0.1f);
    auto* obj = rt.Create();
    auto* host = obj->AddComponent<Host>();
    int calls = 0;
    host->Invoke(0.5f, [&] { ++calls; });
    rt.Rt().Tasks().NextFrame([&] { ++calls; }, host);
    rt.Rt().Tasks().EndOfFrame([&] { ++calls; }, host);
    // Only the component is destroyed, and before any step, so all three calls are still pending
    // when their owner goes.
    rt.World().Destroy(host);
    rt.Step(10);
    EXPECT_EQ(calls, 0);
}

TEST(Timer, NamedInvokesCancelByName) {
    TestRuntime rt(0.1f);
    auto* host = rt.Create()->AddComponent<Host>();
    int a = 0, b = 0;
    host->Invoke("SetContinue", 0.5f, [&] { ++a; });
    host->Invoke("Other", 0.5f, [&] { ++b; });
    host->CancelInvoke("SetContinue");
    rt.Step(10);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(Timer, NextFrameAndEndOfFrameQueues) {
    TestRuntime rt;
    std::vector<int> order;
    rt.Rt().Tasks().NextFrame([&] {
        order.push_back(1);
        rt.Rt().Tasks().NextFrame([&] { order.push_back(3); });  // queued during a frame: the next one
        rt.Rt().Tasks().EndOfFrame([&] { order.push_back(2); });  // the end of this one
    });
    rt.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    rt.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace engine
