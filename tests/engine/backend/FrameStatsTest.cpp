// Frame statistics: what the game loop records per frame and the summary line a run prints at its end.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/backend/FrameStats.h"
#include "engine/backend/GameLoop.h"
#include "engine/backend/NullBackend.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

TEST(FrameStats, MeanPercentileAndMaxOfTheRecordedFrames) {
    TestRuntime rt;
    FrameStats& stats = rt.Rt().Get<FrameStats>();
    EXPECT_EQ(stats.MeanFrameMs(), 0.0);
    EXPECT_EQ(stats.PercentileFrameMs(95.0), 0.0);
    // 1 to 20 ms; one frame in twenty is the slowest, so the 95th percentile is the second slowest.
    for (int ms = 20; ms >= 1; --ms)
        stats.RecordFrame(ms / 1000.0, ms / 2000.0, ms / 500.0, FrameDrawCounts{ms, 100 * ms});
    EXPECT_EQ(stats.Frames(), 20u);
    EXPECT_NEAR(stats.MeanFrameMs(), 10.5, 1e-4);
    EXPECT_NEAR(stats.PercentileFrameMs(95.0), 19.0, 1e-4);
    EXPECT_NEAR(stats.PercentileFrameMs(50.0), 10.0, 1e-4);
    EXPECT_NEAR(stats.MaxFrameMs(), 20.0, 1e-4);
    EXPECT_NEAR(stats.MeanCpuMs(), 5.25, 1e-4);
    EXPECT_NEAR(stats.MeanAllCpuMs(), 21.0, 1e-4);
    EXPECT_NEAR(stats.MeanDrawCalls(), 10.5, 1e-9);
    EXPECT_EQ(stats.MaxDrawCalls(), 20);
    EXPECT_EQ(stats.MaxTriangles(), 2000);
    EXPECT_EQ(stats.Summary(),
              "stats: frames=20 frame_ms_mean=10.500 frame_ms_p95=19.000 frame_ms_max=20.000 cpu_ms_mean=5.250 "
              "all_cpu_ms_mean=21.000 draw_calls_mean=10.5 draw_calls_max=20 triangles_mean=1050 triangles_max=2000 physics_ms_mean=0.000 "
              "physics_ms_max=0.000");
}

TEST(FrameStats, TheGameLoopRecordsEveryFrameWithItsPhysicsTime) {
    TestRuntime rt;
    // A physics step that takes a while: the stage's time reaches the frame's record.
    rt.Rt().AddHook(FrameStage::Physics, [] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2);
        while (std::chrono::steady_clock::now() < until) {
        }
    });
    NullBackend backend;
    backend.Open(BackendOptions{});
    LoopOptions loop;
    loop.frames = 6;
    loop.targetFrameRate = 0;
    loop.fixedDelta = 1.0f / 50.0f;
    rt.Rt().Time().SetFixedDeltaTime(loop.fixedDelta);  // one fixed step a frame
    EXPECT_EQ(RunGameLoop(rt.Rt(), backend, loop), 0);
    const FrameStats& stats = rt.Rt().Get<FrameStats>();
    EXPECT_EQ(stats.Frames(), 6u);
    EXPECT_GE(stats.MeanPhysicsMs(), 2.0);
    EXPECT_GE(stats.MeanFrameMs(), stats.MeanPhysicsMs());
    EXPECT_EQ(stats.MaxDrawCalls(), 0) << "a headless run draws nothing";
    static const std::regex line(
        R"(stats: frames=6 frame_ms_mean=[0-9.]+ frame_ms_p95=[0-9.]+ frame_ms_max=[0-9.]+ cpu_ms_mean=[0-9.]+ )"
        R"(all_cpu_ms_mean=[0-9.]+ )"
        R"(draw_calls_mean=0\.0 draw_calls_max=0 triangles_mean=0 triangles_max=0 physics_ms_mean=[0-9.]+ )"
        R"(physics_ms_max=[0-9.]+)");
    EXPECT_TRUE(std::regex_match(stats.Summary(), line)) << stats.Summary();
}

}  // namespace
}  // namespace engine
