// The game executable: a window by default, --headless without one.
//
// Exit codes (stable; scripts and CI read them):
//   0  the run ended normally (also after --help, --version and --list-script-commands)
//   1  a script failed: a line did not parse or did not hold, or the run ended before the script did; or a
//      requested screenshot could not be saved
//   2  bad command line: an unknown option, a bad value, a --script that is not a readable file, a
//      --content that is not a folder
//   3  bad content: the content folder has no start scene (build index 0)
//   4  no window could be opened
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/EngineServices.h"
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
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/ApplicationState.h"
#include "engine/platform/DesktopHost.h"
#include "engine/script/PlatformScriptCommands.h"
#include "engine/scene/SceneWorld.h"
#include "engine/script/ScriptRunner.h"
#include "engine/time/Runtime.h"
#include "engine/time/StartupHooks.h"
#include "framework/FrameworkServices.h"
#include "framework/FrameworkTypes.h"
#include "fighters/pose/PoseTypes.h"
#include "stands/FighterScriptCommands.h"
#include "stands/StandTypes.h"
#include "framework/ui/ScriptCommands.h"
#include "gamecore/ScriptCommands.h"
#include "game/GameStartup.h"
#include "game/GameTypes.h"
#include "modules/ModulesServices.h"
#include "modules/ModulesTypes.h"
#include "publisher/PublisherServices.h"
#if POSEFIGHT_WINDOW
#include "engine/backend/sdl_gl/SdlAudioDevice.h"
#include "engine/backend/sdl_gl/SdlGlBackend.h"
#endif

namespace {

enum ExitCode : int {
    kExitOk = 0,
    kExitRunFailed = 1,
    kExitBadCommandLine = 2,
    kExitBadContent = 3,
    kExitNoWindow = 4,
};

// The journal of the stand-in host's calls and messages, in the saved-data folder.
constexpr const char* kHostJournalFile = "host-journal.jsonl";

// Frames a headless run without --frames and without a script takes.
constexpr long kDefaultHeadlessFrames = 120;

// A whole number of at least `least`, checked on the text before it is converted.
CLI::Validator WholeNumberFrom(int least) {
    return CLI::Validator(
        [least](std::string& text) {
            int value = 0;
            if (!engine::ParseInt(text, value) || value < least)
                return engine::Format("'{0}' is not a whole number of at least {1}", text, least);
            return std::string();
        },
        "");
}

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
    CLI::App cli{"PoseFight: pose a doll, pick its weapons and watch the fight."};
    bool headless = false;
    bool testScreen = false;
    bool listScriptCommands = false;
    long frames = -1;
    long screenshotFrame = -1;
    std::string screenshot;
    std::string dataDir;
    std::string contentDir = POSEFIGHT_CONTENT_DIR;
    std::string scriptFile;
    std::string logLevel = "info";
    std::string windowSize = "540x960";
    cli.set_version_flag("--version", std::string("posefight ") + POSEFIGHT_VERSION, "Print the version and exit");
    cli.add_flag("--headless", headless, "Run without a window (default: a window)");
    cli.add_option("--frames", frames,
                   engine::Format("Stop after N frames (default: run until the window closes or the script ends; "
                                  "headless without a script: {0})",
                                  kDefaultHeadlessFrames))
        ->type_name("N")
        ->check(WholeNumberFrom(0));
    cli.add_option("--data-dir", dataDir,
                   "Folder of the saved data (default: " + engine::Preferences::DefaultFolder().string() + ")")
        ->type_name("DIR");
    cli.add_option("--content", contentDir, "Folder of the game's content (default: " + contentDir + ")")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory.description(""));
    cli.add_option("--script", scriptFile,
                   "Drive the game from a script file; the game quits when it ends (default: none; "
                   "--list-script-commands lists the commands)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile.description(""));
    cli.add_option("--log-level", logLevel, "debug, info, warning, error or off (default: info)")
        ->type_name("LEVEL")
        ->check(CLI::IsMember({"debug", "info", "warning", "warn", "error", "off"}).description(""));
    cli.add_option("--screenshot", screenshot, "Save a PNG of a frame of a windowed run (default: none)")
        ->type_name("FILE");
    cli.add_option("--screenshot-frame", screenshotFrame, "Frame to save, from 1 (default: the last frame drawn)")
        ->type_name("N")
        ->check(WholeNumberFrom(1));
    cli.add_option("--window-size", windowSize,
                   "Window size in screen pixels, WIDTHxHEIGHT (default: 540x960; the UI scales from 1080x1920)")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& text) {
                int w = 0, h = 0;
                const std::size_t x = text.find('x');
                if (x == std::string::npos || !engine::ParseInt(text.substr(0, x), w) ||
                    !engine::ParseInt(text.substr(x + 1), h) || w < 1 || h < 1)
                    return engine::Format("'{0}' is not a size such as 540x960", text);
                return std::string();
            },
            ""));
    cli.add_flag("--test-screen", testScreen, "Show the backend test screen instead of the game (default: the game)");
    cli.add_flag("--list-script-commands", listScriptCommands, "Print every script command with its syntax and exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return cli.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return cli.exit(e);
    } catch (const CLI::ParseError& e) {
        cli.exit(e);
        return kExitBadCommandLine;
    }

    engine::log::Level level = engine::log::Level::Info;
    engine::log::ParseLevel(logLevel, level);  // checked by the parser
    engine::log::SetLevel(level);
    Game::RegisterGameTypes();
    Stands::RegisterStandTypes();

    engine::Runtime runtime;
    Korvo::Core::RegisterFrameworkStartupHooks(runtime);
    Modules::Core::RegisterModulesStartupHooks(runtime);
    Game::RegisterGameStartupHooks(runtime);
    engine::Container& project = runtime.Get<engine::ProjectContext>().GetContainer();
    engine::BindEngineServices(runtime);
    Korvo::Core::BindFrameworkServices(project);
    Modules::Core::BindModulesServices(project);
    Publisher::BindPublisherServices(project);
    if (listScriptCommands) {
        engine::ScriptRunner runner(runtime);
        Korvo::GameCore::RegisterGameScriptCommands(runner, project);
        Fighters::RegisterPoseScriptCommands(runner, project);
        Fighters::RegisterFighterScriptCommands(runner);
        std::fputs(runner.CommandList().c_str(), stdout);
        return kExitOk;
    }

    // Content and script first: a run that cannot start says so before any window opens.
    auto& catalogue = runtime.Get<engine::AssetCatalogue>();
    if (!catalogue.Index(contentDir)) {
        engine::log::Error("The content folder '" + contentDir + "' cannot be read.");
        return kExitBadContent;
    }
    engine::log::Info(engine::Format("Content: {0} file(s) indexed from '{1}'.", catalogue.Count(), contentDir));
    if (!testScreen && runtime.Get<engine::SceneManager>().SceneCountInBuildSettings() < 1) {
        engine::log::Error("The content in '" + contentDir + "' has no start scene (build index 0); nothing to run.");
        return kExitBadContent;
    }
    std::unique_ptr<engine::ScriptRunner> script;
    if (!scriptFile.empty()) {
        if (!std::ifstream(scriptFile)) {
            engine::log::Error("--script: '" + scriptFile + "' cannot be read.");
            return kExitBadCommandLine;
        }
        script = std::make_unique<engine::ScriptRunner>(runtime);
        Korvo::GameCore::RegisterGameScriptCommands(*script, project);
        Fighters::RegisterPoseScriptCommands(*script, project);
        Fighters::RegisterFighterScriptCommands(*script);
        if (!script->LoadFile(scriptFile)) return kExitRunFailed;
    }

    auto& prefs = runtime.Get<engine::PreferencesService>();
    prefs.Open(dataDir.empty() ? engine::Preferences::DefaultFolder() : std::filesystem::path(dataDir));
    const engine::Preferences& store = prefs.Store();
    if (store.IsInMemory())
        engine::log::Warning("Saved data: kept in memory for this run only; '" + store.File().string() + "' cannot be used.");
    else
        engine::log::Info("Saved data: '" + store.File().string() + "'.");
    // The stand-in host application; its journal sits beside the saved data.
    engine::UseDesktopHost(runtime, store.IsInMemory() ? std::filesystem::path()
                                                       : store.File().parent_path() / kHostJournalFile);

    std::unique_ptr<engine::IBackend> backend = MakeBackend(headless);
    engine::BackendOptions window;
    const std::size_t by = windowSize.find('x');
    engine::ParseInt(windowSize.substr(0, by), window.width);
    engine::ParseInt(windowSize.substr(by + 1), window.height);
    if (!backend->Open(window)) {
        engine::log::Error("No window could be opened; run with --headless where there is no display.");
        return kExitNoWindow;
    }
    backend->Attach(runtime);
#if POSEFIGHT_WINDOW
    // Headless runs keep the null audio device, which records what plays.
    if (!headless) engine::UseSdlAudio(runtime);
#endif

    engine::LayerSettings::Apply(runtime);
    engine::PhysicsSettings::Apply(runtime);
    runtime.Get<engine::StartupHooks>().Run(engine::StartupStage::BeforeSceneLoad);
    runtime.Get<engine::ProjectContext>().Install();

    if (testScreen) {
        engine::BuildBackendTestScreen(runtime);
    } else {
        auto& scenes = runtime.Get<engine::SceneManager>();
        scenes.LoadSceneAsync(0, engine::LoadSceneMode::Single)->OnCompleted([&runtime](engine::SceneOperation& op) {
            if (!op.Succeeded()) return;
            engine::log::Info("Scene '" + op.GetScene().Name() + "' loaded.");
            runtime.Get<engine::StartupHooks>().Run(engine::StartupStage::AfterSceneLoad);
        });
    }

    if (script) {
        runtime.AddHook(engine::FrameStage::EndOfFrame, [&] {
            script->Tick();
            if (script->Finished()) runtime.RequestQuit();
        });
    }

    engine::LoopOptions loop;
    loop.frames = (headless && frames < 0 && !script) ? kDefaultHeadlessFrames : frames;
    loop.screenshotPath = screenshot;
    loop.screenshotFrame = screenshotFrame;
    if (headless) {
        // Headless frames run at a fixed 60 per second of game time, as fast as the machine allows.
        loop.targetFrameRate = 0;
        loop.fixedDelta = 1.0f / 60.0f;
    }
    int code = engine::RunGameLoop(runtime, *backend, loop);
    runtime.Get<engine::ApplicationState>().Quit();

    const auto& clock = runtime.Time();
    engine::log::Info(engine::Format("Ran {0} frame(s): {1:0.00} s of game time at time scale {2}.",
                                     clock.FrameCount(), clock.Time(), clock.TimeScale()));
    if (script) {
        if (script->Failed()) {
            code = kExitRunFailed;
        } else if (!script->Finished()) {
            engine::log::Error("Script: the run ended before the script did.");
            code = kExitRunFailed;
        } else {
            engine::log::Info("Script finished.");
        }
    }
    std::fflush(stdout);
    return code;
}
