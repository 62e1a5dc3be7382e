// The load of a fight sub-level in the game's own process. BM_FightSubLevelLoad: the shipped content started
// as the game starts it (headless, a fresh data folder), then the first level's sub-level "level_1_1" let go
// and shown again through the game's level loader, from the call until its level is shown (the frames it
// takes, headless, counted); the files stay read in the catalogue, as when a sub-level is played again.
// BM_FightSubLevelFirstLoad: the same sub-level's template read from its file the first time in a runtime of
// its own (the files it names, models included, with it) and instantiated. Target: within 100 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "GameBoot.h"
#include "engine/assets/SceneManager.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/testing/TestRuntime.h"
#include "framework/loading/CoreLoader.h"
#include "game/GameTypes.h"
#include "gamecore/levels/LevelLoader.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSubLevel = "level_1_1";

void BM_FightSubLevelLoad(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / ("posefight-level-bench-" + std::to_string(::getpid()));
    fs::remove_all(data);
    {
        Game::RegisterGameTypes();
        engine::TestRuntime rt;
        engine::Runtime& runtime = rt.Rt();
        engine::Container& project = runtime.Get<engine::ProjectContext>().GetContainer();
        if (!bench::BootGame(runtime, POSEFIGHT_CONTENT_DIR, data)) {
            state.SkipWithError("the content did not index");
            return;
        }
        runtime.Get<engine::SceneManager>().LoadSceneAsync(0, engine::LoadSceneMode::Single)->OnCompleted(
            [&runtime](engine::SceneOperation& op) {
                if (op.Succeeded()) runtime.Get<engine::StartupHooks>().Run(engine::StartupStage::AfterSceneLoad);
            });
        using Korvo::Modules::Core::Loading::CoreLoader;
        auto* loader = project.TryResolve<Korvo::GameCore::Gameplay::LevelLoader>();
        const bool started = rt.StepUntil(
            [&] {
                CoreLoader* core = CoreLoader::Instance();
                return core && core->IsLoadingHidden();
            },
            2000);
        loader = project.TryResolve<Korvo::GameCore::Gameplay::LevelLoader>();
        if (!started || !loader || !loader->IsLevel(kSubLevel)) {
            state.SkipWithError("the game did not start in its first sub-level");
            return;
        }
        int frames = 0;
        for (auto _ : state) {
            state.PauseTiming();
            loader->TryUnload(kSubLevel);
            rt.Step(2);
            state.ResumeTiming();
            bool shown = false;
            loader->Show(kSubLevel, [&shown](Korvo::GameCore::Gameplay::LevelInfo* level) { shown = level != nullptr; });
            int steps = 0;
            while (!shown && steps < 600) {
                rt.Step();
                ++steps;
            }
            if (!shown) {
                state.SkipWithError("the sub-level was not shown within 600 frames");
                break;
            }
            frames = steps;
        }
        state.counters["frames"] = frames;
    }
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK(BM_FightSubLevelLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

void BM_FightSubLevelFirstLoad(benchmark::State& state) {
    Game::RegisterGameTypes();
    for (auto _ : state) {
        state.PauseTiming();
        {
            engine::TestRuntime rt;
            engine::Runtime& runtime = rt.Rt();
            auto& catalogue = runtime.Get<engine::AssetCatalogue>();
            if (!catalogue.Index(POSEFIGHT_CONTENT_DIR)) {
                state.SkipWithError("the content did not index");
                break;
            }
            engine::LayerSettings::Apply(runtime);
            engine::PhysicsSettings::Apply(runtime);
            const engine::AssetLocation* location = catalogue.Find("Levels/Fight/FightLevel_1_1");
            if (!location) {
                state.SkipWithError("no template Levels/Fight/FightLevel_1_1");
                break;
            }
            engine::SceneObject* root = rt.Create("Levels");
            state.ResumeTiming();
            auto* level = engine::AssetTraits<engine::TemplateAsset>::Cast(catalogue.LoadNow(*location));
            engine::SceneObject* made = level ? engine::Instantiate(*level, &root->GetTransform()) : nullptr;
            rt.Step();
            state.PauseTiming();
            if (!made) {
                state.SkipWithError("the sub-level's template did not load");
                break;
            }
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FightSubLevelFirstLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

}  // namespace
