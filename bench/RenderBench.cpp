// Cost of a frame of the render test scene (tests/data/render/scene: two skinned dolls, a weapon, a floor with
// props, fog, a particle burst, a silhouette camera into a render texture, an overlay UI camera with a 3D coin
// and a canvas), at 540x960: with the window backend on this machine's renderer (Mesa's software renderer
// under Xvfb), waiting for the picture each frame so the whole cost is counted; and headless, where nothing is
// drawn. Target: the windowed frame within 16.7 ms (60 frames per second).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/EngineTypes.h"
#include "engine/LayerSettings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneManager.h"
#include "engine/backend/NullBackend.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/testing/TestRuntime.h"
#include "framework/FrameworkTypes.h"
#include "modules/ModulesTypes.h"
#if POSEFIGHT_WINDOW
#include <epoxy/gl.h>

#include "engine/backend/sdl_gl/SdlGlBackend.h"
#endif

namespace {

/// The scene loaded into a headless runtime of its own, attached to `backend`.
struct RenderScene {
    explicit RenderScene(engine::IBackend& backend) {
        engine::RegisterEngineTypes();
        Korvo::Core::RegisterFrameworkTypes();
        Modules::Core::RegisterModulesTypes();
        ok = rt.Rt().Get<engine::AssetCatalogue>().Index(POSEFIGHT_TEST_DATA "/render/scene");
        engine::LayerSettings::Apply(rt.Rt());
        engine::PhysicsSettings::Apply(rt.Rt());
        backend.Attach(rt.Rt());
        auto op = rt.Rt().Get<engine::SceneManager>().LoadSceneAsync(0);
        ok = ok && rt.StepUntil([&] { return op->IsDone(); }, 10) && op->Succeeded();
        rt.Step(30);  // the dolls in their poses, the burst in flight
    }
    engine::TestRuntime rt;
    bool ok = false;
};

void BM_RenderTestSceneHeadless(benchmark::State& state) {
    engine::NullBackend backend;
    backend.Open(engine::BackendOptions{});
    RenderScene scene(backend);
    if (!scene.ok) {
        state.SkipWithError("the render test scene did not load");
        return;
    }
    for (auto _ : state) scene.rt.Rt().Frame(1.0f / 60.0f);
}
BENCHMARK(BM_RenderTestSceneHeadless)->Unit(benchmark::kMicrosecond);

#if POSEFIGHT_WINDOW
void BM_RenderTestSceneWindow(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no display: DISPLAY is not set");
        return;
    }
    engine::SdlGlBackend backend;
    engine::BackendOptions options;
    options.vsync = false;
    if (!backend.Open(options)) {
        state.SkipWithError("no window could be opened");
        return;
    }
    RenderScene scene(backend);
    if (!scene.ok) {
        state.SkipWithError("the render test scene did not load");
        return;
    }
    for (auto _ : state) {
        scene.rt.Rt().Frame(1.0f / 60.0f);
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderTestSceneWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
#endif

}  // namespace
