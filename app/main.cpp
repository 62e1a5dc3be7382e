// The game executable: a window by default, --headless without one.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/EngineTypes.h"
#include "engine/LayerSettings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneManager.h"
#include "engine/backend/BackendTestScreen.h"
#include "engine/backend/GameLoop.h"
#include "engine/backend/NullBackend.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/di/ProjectContext.h"
#include "engine/scene/SceneWorld.h"
#include "engine/script/ScriptRunner.h"
#include "engine/time/Runtime.h"
#include "engine/time/StartupHooks.h"
#include "framework/FrameworkTypes.h"
#include "framework/ui/ScriptCommands.h"
#include "gamecore/GameCoreTypes.h"
#include "gamecore/ScriptCommands.h"
#include "modules/ModulesTypes.h"
#if POSEFIGHT_WINDOW
#include "engine/backend/sdl_gl/SdlGlBackend.h"
#endif

namespace {

std::unique_ptr<engine::IBackend> MakeBackend(bool headless) {
#if POSEFIGHT_WINDOW
    if (!headless) return std::make_unique<engine::SdlGlBackend>();
#else
    if (!headless) engine::log::Warning("This build has no window backend; running headless.");
#endif
    return std::make_unique<engine::NullBackend>();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"PoseFight"};
    bool headless = false;
    bool testScreen = false;
    long frames = -1;
    long screenshotFrame = -1;
    std::string screenshot;
    std::string dataDir;
    std::string contentDir = POSEFIGHT_CONTENT_DIR;
    std::string scriptFile;
    std::string logLevel = "info";
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_option("--frames", frames, "Stop after this many frames");
    cli.add_option("--data-dir", dataDir, "Folder for saved data (default: the user's data folder)");
    cli.add_option("--content", contentDir, "Folder of the game's content");
    cli.add_option("--script", scriptFile, "Drive the game from a script; the game quits when it ends");
    cli.add_option("--log-level", logLevel, "info, warning, error or off");
    cli.add_option("--screenshot", screenshot, "Save a PNG of a frame (windowed runs)");
    cli.add_option("--screenshot-frame", screenshotFrame, "Frame to save, from 1 (default: the last)");
    cli.add_flag("--test-screen", testScreen, "Show the backend test screen instead of the game");
    CLI11_PARSE(cli, argc, argv);

    engine::log::Level level;
    if (!engine::log::ParseLevel(logLevel, level)) {
        engine::log::Error("Unknown log level '" + logLevel + "'; using info.");
        level = engine::log::Level::Info;
    }
    engine::log::SetLevel(level);
    engine::RegisterEngineTypes();
    Korvo::Core::RegisterFrameworkTypes();
    Modules::Core::RegisterModulesTypes();
    Korvo::GameCore::RegisterGameCoreTypes();
    Korvo::Core::RegisterFrameworkStartupHooks();
    Modules::Core::RegisterModulesStartupHooks();

    engine::Runtime runtime;
    auto& prefs = runtime.Get<engine::PreferencesService>();
    prefs.Open(dataDir.empty() ? engine::Preferences::DefaultFolder() : std::filesystem::path(dataDir));

    std::unique_ptr<engine::IBackend> backend = MakeBackend(headless);
    if (!backend->Open(engine::BackendOptions{})) {
        engine::log::Error("No window could be opened; run with --headless where there is no display.");
        return 2;
    }
    backend->Attach(runtime);

    auto& catalogue = runtime.Get<engine::AssetCatalogue>();
    catalogue.Index(contentDir);
    engine::log::Info(engine::Format("Content: {0} file(s) indexed from '{1}'.", catalogue.Count(), contentDir));
    engine::LayerSettings::Apply(runtime);
    engine::StartupHooks::Run(runtime, engine::StartupStage::BeforeSceneLoad);
    runtime.Get<engine::ProjectContext>().Install();

    if (testScreen) {
        engine::BuildBackendTestScreen(runtime);
    } else {
        auto& scenes = runtime.Get<engine::SceneManager>();
        if (scenes.SceneCountInBuildSettings() < 1) {
            engine::log::Error("The content has no start scene (build index 0).");
        } else {
            scenes.LoadSceneAsync(0, engine::LoadSceneMode::Single)->OnCompleted([&runtime](engine::SceneOperation& op) {
                if (!op.Succeeded()) return;
                engine::log::Info("Scene '" + op.GetScene().Name() + "' loaded.");
                engine::StartupHooks::Run(runtime, engine::StartupStage::AfterSceneLoad);
            });
        }
    }

    std::unique_ptr<engine::ScriptRunner> script;
    if (!scriptFile.empty()) {
        script = std::make_unique<engine::ScriptRunner>(runtime);
        Korvo::Core::RegisterFrameworkScriptCommands(*script);
        Korvo::GameCore::RegisterGameCoreScriptCommands(*script, runtime.Get<engine::ProjectContext>().GetContainer());
        if (!script->LoadFile(scriptFile)) return 3;
        runtime.AddHook(engine::FrameStage::EndOfFrame, [&] {
            script->Tick();
            if (script->Finished()) runtime.RequestQuit();
        });
    }

    engine::LoopOptions loop;
    loop.frames = (headless && frames < 0 && !script) ? 120 : frames;
    loop.screenshotPath = screenshot;
    loop.screenshotFrame = screenshotFrame;
    if (headless) {
        // Headless frames run at a fixed 60 per second of game time, as fast as the machine allows.
        loop.targetFrameRate = 0;
        loop.fixedDelta = 1.0f / 60.0f;
    }
    int code = engine::RunGameLoop(runtime, *backend, loop);

    const auto& clock = runtime.Time();
    engine::log::Info(engine::Format("Ran {0} frame(s): {1:0.00} s of game time at time scale {2}.",
                                     clock.FrameCount(), clock.Time(), clock.TimeScale()));
    if (script) {
        if (script->Failed()) {
            code = code ? code : 4;
        } else if (!script->Finished()) {
            engine::log::Error("Script: the run ended before the script did.");
            code = code ? code : 4;
        } else {
            engine::log::Info("Script finished.");
        }
    }
    std::fflush(stdout);
    return code;
}
