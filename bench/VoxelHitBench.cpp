// The training dummy's hit in the voxel test scene (tests/data/voxel), headless at a fixed 60 frames a second
// as the game runs it: the scene is loaded the way the game loads its start scene, and after 3 s of game time
// the dummy is hit and its 724 voxels become loose bodies that fall to the floor. The time is the mean CPU time
// of a frame over the hit frame and the next 59 (its first second of flight); the counters give the hit frame
// itself, the worst frame of that second, the frames 4 to 5 s after the hit (the voxels heaped and rolling on
// the floor) and the wall time of the first second. Target: at most 6 ms a frame in Release.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <time.h>

#include "engine/LayerSettings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneManager.h"
#include "engine/data/Preferences.h"
#include "engine/di/ProjectContext.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/testing/TestRuntime.h"
#include "engine/time/StartupHooks.h"
#include "framework/FrameworkServices.h"
#include "framework/FrameworkTypes.h"
#include "game/GameStartup.h"
#include "game/GameTypes.h"
#include "modules/ModulesServices.h"
#include "modules/ModulesTypes.h"
#include "publisher/PublisherServices.h"
#include "stands/StandTypes.h"

#include "GameBoot.h"

namespace {

constexpr const char* kHitLine = "VoxelHitStand: the training dummy was hit";
constexpr int kFlightFrames = 60;
constexpr int kRestFrom = 240;  // frames after the hit
constexpr int kRestFrames = 60;

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// CPU time of the calling thread, ms: what the frame costs, whatever else the machine runs.
double ThreadMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

std::filesystem::path DataDir() { return std::filesystem::temp_directory_path() / "posefight-voxel-bench"; }

struct VoxelHitScene {
    engine::TestRuntime rt;

    VoxelHitScene() {
        engine::Runtime& runtime = rt.Rt();
        bench::BootGame(runtime, POSEFIGHT_TEST_DATA "/voxel", DataDir());
        runtime.Get<engine::SceneManager>().LoadSceneAsync(0, engine::LoadSceneMode::Single);
    }
};

void BM_VoxelDummyHit(benchmark::State& state) {
    Game::RegisterGameTypes();
    Stands::RegisterStandTypes();
    std::vector<double> hitFrames, worstFrames, restFrames, wallFrames;
    for (auto _ : state) {
        auto scene = std::make_unique<VoxelHitScene>();
        engine::TestRuntime& rt = scene->rt;
        std::vector<double> after, wall;  // from the hit frame on
        for (int frame = 0; frame < 600 && static_cast<int>(after.size()) < kRestFrom + kRestFrames; ++frame) {
            const bool hitBefore = !after.empty();
            const auto start = std::chrono::steady_clock::now();
            const double cpu = ThreadMs();
            rt.Step(1);
            const double ms = ThreadMs() - cpu;
            if (hitBefore || rt.Log().Contains(kHitLine)) {
                after.push_back(ms);
                wall.push_back(Ms(std::chrono::steady_clock::now() - start));
            }
        }
        if (static_cast<int>(after.size()) < kRestFrom + kRestFrames) {
            state.SkipWithError("the dummy was never hit");
            break;
        }
        const auto flightEnd = after.begin() + kFlightFrames;
        state.SetIterationTime(std::accumulate(after.begin(), flightEnd, 0.0) / kFlightFrames / 1000.0);
        hitFrames.push_back(after.front());
        worstFrames.push_back(*std::max_element(after.begin(), flightEnd));
        restFrames.push_back(std::accumulate(after.begin() + kRestFrom, after.end(), 0.0) / kRestFrames);
        wallFrames.push_back(std::accumulate(wall.begin(), wall.begin() + kFlightFrames, 0.0) / kFlightFrames);
        scene.reset();
    }
    auto mean = [](const std::vector<double>& v) {
        return v.empty() ? 0.0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    };
    std::error_code ec;
    std::filesystem::remove_all(DataDir(), ec);
    state.counters["hit_frame_ms"] = mean(hitFrames);
    state.counters["worst_frame_ms"] = mean(worstFrames);
    state.counters["resting_frame_ms"] = mean(restFrames);
    state.counters["wall_frame_ms"] = mean(wallFrames);
}
BENCHMARK(BM_VoxelDummyHit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
