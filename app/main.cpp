// The game executable: a window by default, --headless without one.
//
// Exit codes (stable; scripts and CI read them):
//   0  the run ended normally (also after --help, --version and --list-script-commands)
//   1  a script failed: a line did not parse (an unknown command, arguments that do not fit its syntax) or did
//      not hold, or the run ended before the script did; or a requested screenshot could not be saved
//   2  bad command line: an unknown option, a bad value, a --script that is not a readable file, a --content
//      that is not a folder, a --screenshot that cannot be written or that a headless run cannot take, a
//      --screenshot-frame without --screenshot
//   3  bad content: a content file that cannot be read, a configuration asset an installer lists that is not
//      there, or no start scene (build index 0)
//   4  no window could be opened
// Codes 1 (for a script that does not parse), 2 and 3 come before any window opens.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/EngineServices.h"
#include "engine/LayerSettings.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/SceneManager.h"
#include "engine/backend/BackendTestScreen.h"
#include "engine/backend/FrameStats.h"
#include "engine/backend/GameLoop.h"
#include "engine/backend/NullBackend.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/data/Preferences.h"
#include "engine/di/ProjectContext.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/ApplicationState.h"
#include "engine/platform/DebugConsole.h"
#include "engine/platform/DesktopHost.h"
#include "engine/script/ScriptRunner.h"
#include "engine/time/Runtime.h"
#include "engine/time/StartupHooks.h"
#include "fighters/pose/PoseTypes.h"
#include "framework/FrameworkServices.h"
#include "framework/FrameworkTypes.h"
#include "game/GameStartup.h"
#include "game/GameTypes.h"
#include "event/ScriptCommands.h"
#include "gamecore/ScriptCommands.h"
#include "modules/ModulesServices.h"
#include "modules/ModulesTypes.h"
#include "modules/controller/LoaderConfigs.h"
#include "publisher/PublisherServices.h"
#include "stands/FighterScriptCommands.h"
#include "stands/LightingLevelStand.h"
#include "stands/ShopScriptCommands.h"
#include "stands/GiftScriptCommands.h"
#include "stands/WheelScriptCommands.h"
#include "stands/StandTypes.h"
#include "stands/WardrobeStand.h"
#if POSEFIGHT_WINDOW
#include "engine/backend/sdl_gl/SdlAudioDevice.h"
#include "engine/backend/sdl_gl/SdlGlBackend.h"
#endif

namespace {

namespace fs = std::filesystem;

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

// Game time a frame advances on a fixed step: headless runs, and windowed runs with --fixed-step.
constexpr float kFixedStepSeconds = 1.0f / 60.0f;

// Whether this build can open a window at all.
constexpr bool kHasWindow = POSEFIGHT_WINDOW != 0;

struct Options {
    bool headless = false;
    bool fixedStep = false;
    bool testScreen = false;
    bool listScriptCommands = false;
    bool stats = false;
    bool debugConsole = false;
    long frames = -1;
    long screenshotFrame = -1;
    std::string screenshot;
    std::string dataDir;
    std::string contentDir = POSEFIGHT_CONTENT_DIR;
    std::string scriptFile;
    std::string logLevel = "info";
    std::string windowSize = "540x960";
};

// ---- Parse ----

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

// A file the run can write a picture to: its folder exists and takes files, and the path names no folder.
CLI::Validator WritableFile() {
    return CLI::Validator(
        [](std::string& text) {
            std::error_code ec;
            const fs::path file(text);
            if (text.empty()) return std::string("no file named");
            if (fs::is_directory(file, ec)) return "'" + text + "' is a folder";
            const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
            if (!fs::is_directory(folder, ec)) return "the folder '" + folder.string() + "' does not exist";
            const fs::path target = fs::exists(file, ec) ? file : folder;
            if (::access(target.c_str(), W_OK) != 0) return "'" + target.string() + "' cannot be written";
            return std::string();
        },
        "");
}

CLI::Validator WindowSize() {
    return CLI::Validator(
        [](std::string& text) {
            int w = 0, h = 0;
            const std::size_t x = text.find('x');
            if (x == std::string::npos || !engine::ParseInt(text.substr(0, x), w) ||
                !engine::ParseInt(text.substr(x + 1), h) || w < 1 || h < 1)
                return engine::Format("'{0}' is not a size such as 540x960", text);
            return std::string();
        },
        "");
}

void DescribeOptions(CLI::App& cli, Options& o) {
    cli.set_version_flag("--version", std::string("posefight ") + POSEFIGHT_VERSION, "Print the version and exit");
    cli.add_flag("--headless", o.headless, "Run without a window (default: a window)");
    cli.add_option("--frames", o.frames,
                   engine::Format("Stop after N frames (default: run until the window closes or the script ends; "
                                  "headless without a script: {0})",
                                  kDefaultHeadlessFrames))
        ->type_name("N")
        ->check(WholeNumberFrom(0));
    cli.add_flag("--fixed-step", o.fixedStep,
                 "Advance every frame of a windowed run by 1/60 s of game time, however long it took to draw, as "
                 "headless runs always do (default: the real time that passed)");
    cli.add_option("--data-dir", o.dataDir,
                   "Folder of the saved data (default: " + engine::Preferences::DefaultFolder().string() + ")")
        ->type_name("DIR");
    cli.add_option("--content", o.contentDir, "Folder of the game's content (default: " + o.contentDir + ")")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory.description(""));
    cli.add_option("--script", o.scriptFile,
                   "Drive the game from a script file; the game quits when it ends (default: none; "
                   "--list-script-commands lists the commands)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile.description(""));
    cli.add_option("--log-level", o.logLevel, "debug, info, warning, error or off (default: info)")
        ->type_name("LEVEL")
        ->check(CLI::IsMember({"debug", "info", "warning", "warn", "error", "off"}).description(""));
    CLI::Option* shot = cli.add_option("--screenshot", o.screenshot, "Save a PNG of a frame of a windowed run (default: none)")
                            ->type_name("FILE")
                            ->check(WritableFile());
    cli.add_option("--screenshot-frame", o.screenshotFrame, "Frame to save, from 1 (default: the last frame drawn)")
        ->type_name("N")
        ->check(WholeNumberFrom(1))
        ->needs(shot);
    cli.add_option("--window-size", o.windowSize,
                   "Window size in screen pixels, WIDTHxHEIGHT (default: 540x960; the UI scales from 1080x1920)")
        ->type_name("WxH")
        ->check(WindowSize());
    cli.add_flag("--test-screen", o.testScreen, "Show the backend test screen instead of the game (default: the game)");
    cli.add_flag("--list-script-commands", o.listScriptCommands, "Print every script command with its syntax and exit");
    cli.add_flag("--debug-console", o.debugConsole,
                 "Start the debug console whatever its configuration switch says; F1 opens it (default: off)");
    cli.add_flag("--stats", o.stats, "Print frame statistics when the run ends (default: off; headless: 0 draw calls)");
}

// Reads the command line into `o`. Returns the exit code when the process ends here: after --help and
// --version, and on a bad command line.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& o) {
    CLI::App cli{"PoseFight: pose a doll, pick its weapons and watch the fight."};
    DescribeOptions(cli, o);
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
    // What the parser cannot see: the combinations, and a file that exists but cannot be read.
    auto refuse = [](const std::string& why) {
        std::fputs((why + "\nRun with --help for more information.\n").c_str(), stderr);
        return kExitBadCommandLine;
    };
    if (!o.screenshot.empty() && (o.headless || !kHasWindow))
        return refuse("--screenshot: a headless run draws no pixels, so there is nothing to save.");
    if (!o.scriptFile.empty() && !std::ifstream(o.scriptFile)) return refuse("--script: '" + o.scriptFile + "' cannot be read.");
    return std::nullopt;
}

// ---- Boot ----

// Classes are described once per process, before the runtime exists; start-up hooks belong to the runtime.
void RegisterGame(const Options& o) {
    engine::log::Level level = engine::log::Level::Info;
    engine::log::ParseLevel(o.logLevel, level);  // checked by the parser
    engine::log::SetLevel(level);
    Game::RegisterGameTypes();
    Stands::RegisterStandTypes();
}

engine::Container& Project(engine::Runtime& runtime) { return runtime.Get<engine::ProjectContext>().GetContainer(); }

void BindServices(engine::Runtime& runtime) {
    Korvo::Core::RegisterFrameworkStartupHooks(runtime);
    Modules::Core::RegisterModulesStartupHooks(runtime);
    Game::RegisterGameStartupHooks(runtime);
    engine::BindEngineServices(runtime);
    Korvo::Core::BindFrameworkServices(Project(runtime));
    Modules::Core::BindModulesServices(Project(runtime));
    Publisher::BindPublisherServices(Project(runtime));
}

void RegisterScriptCommands(engine::ScriptRunner& runner, engine::Container& project) {
    Korvo::GameCore::RegisterGameScriptCommands(runner, project);
    Korvo::Modules::GameEvent::RegisterEventScriptCommands(runner, project);
    Fighters::RegisterPoseScriptCommands(runner, project);
    Fighters::RegisterFighterScriptCommands(runner);
    Levels::Testing::RegisterWardrobeScriptCommands(runner);
    Stands::RegisterShopScriptCommands(runner, project);
    Levels::Testing::RegisterLevelStandScriptCommands(runner, project);
    Stands::RegisterWheelScriptCommands(runner, project);
    Stands::RegisterGiftScriptCommands(runner, project);
}

// Indexes the content and reads the script: a run that cannot start says so before any window opens.
std::optional<int> CheckContentAndScript(engine::Runtime& runtime, engine::ScriptRunner& script, const Options& o) {
    auto& catalogue = runtime.Get<engine::AssetCatalogue>();
    if (!catalogue.Index(o.contentDir)) {
        engine::log::Error("The content folder '" + o.contentDir + "' cannot be read.");
        return kExitBadContent;
    }
    engine::log::Info(engine::Format("Content: {0} file(s) indexed from '{1}'.", catalogue.Count(), o.contentDir));
    if (!o.testScreen) {
        // A file the index left out (each is named above) would leave the game without what it names; so would
        // a configuration asset an installer lists that is not there at all (looked for once the files read,
        // so that a file left out is not counted twice).
        std::size_t bad = catalogue.IndexProblems().size();
        if (bad == 0)
            bad = Modules::Core::Modules::Scripts::Loading::LoaderConfigs::MissingRequiredConfigs(runtime).size();
        if (bad > 0) {
            engine::log::Error(engine::Format("The content in '{0}' has {1} problem(s) (above); nothing to run.",
                                              o.contentDir, bad));
            return kExitBadContent;
        }
        if (runtime.Get<engine::SceneManager>().SceneCountInBuildSettings() < 1) {
            engine::log::Error("The content in '" + o.contentDir + "' has no start scene (build index 0); nothing to run.");
            return kExitBadContent;
        }
    }
    if (!o.scriptFile.empty() && !script.LoadFile(o.scriptFile)) return kExitRunFailed;
    return std::nullopt;
}

void OpenSavedData(engine::Runtime& runtime, const Options& o) {
    auto& prefs = runtime.Get<engine::PreferencesService>();
    prefs.Open(o.dataDir.empty() ? engine::Preferences::DefaultFolder() : fs::path(o.dataDir));
    const engine::Preferences& store = prefs.Store();
    if (store.IsInMemory())
        engine::log::Warning("Saved data: kept in memory for this run only; '" + store.File().string() +
                             "' cannot be written.");
    else
        engine::log::Info("Saved data: '" + store.File().string() + "'.");
    // The stand-in host application; its journal sits beside the saved data.
    engine::UseDesktopHost(runtime, store.IsInMemory() ? fs::path() : store.File().parent_path() / kHostJournalFile);
}

// ---- Run ----

std::unique_ptr<engine::IBackend> MakeBackend(bool headless) {
#if POSEFIGHT_WINDOW
    if (!headless) return std::make_unique<engine::SdlGlBackend>();
#else
    if (!headless) engine::log::Warning("This build has no window backend; running headless.");
#endif
    return std::make_unique<engine::NullBackend>();
}

// Opens the window (or the headless backend) and starts the game in it: the project, then the start scene.
std::unique_ptr<engine::IBackend> OpenAndStart(engine::Runtime& runtime, const Options& o) {
    std::unique_ptr<engine::IBackend> backend = MakeBackend(o.headless);
    engine::BackendOptions window;
    const std::size_t by = o.windowSize.find('x');
    engine::ParseInt(o.windowSize.substr(0, by), window.width);
    engine::ParseInt(o.windowSize.substr(by + 1), window.height);
    if (!backend->Open(window)) {
        engine::log::Error("No window could be opened; run with --headless where there is no display.");
        return nullptr;
    }
    backend->Attach(runtime);
#if POSEFIGHT_WINDOW
    // Headless runs keep the null audio device, which records what plays.
    if (!o.headless) engine::UseSdlAudio(runtime);
#endif
    engine::LayerSettings::Apply(runtime);
    engine::PhysicsSettings::Apply(runtime);
    runtime.Get<engine::StartupHooks>().Run(engine::StartupStage::BeforeSceneLoad);
    runtime.Get<engine::ProjectContext>().Install();
    if (o.testScreen) {
        engine::BuildBackendTestScreen(runtime);
    } else {
        runtime.Get<engine::SceneManager>().LoadSceneAsync(0, engine::LoadSceneMode::Single)->OnCompleted(
            [&runtime](engine::SceneOperation& op) {
                if (!op.Succeeded()) return;
                engine::log::Info("Scene '" + op.GetScene().Name() + "' loaded.");
                runtime.Get<engine::StartupHooks>().Run(engine::StartupStage::AfterSceneLoad);
            });
    }
    return backend;
}

int Run(engine::Runtime& runtime, engine::ScriptRunner& script, const Options& o) {
    std::unique_ptr<engine::IBackend> backend = OpenAndStart(runtime, o);
    if (!backend) return kExitNoWindow;
    const bool scripted = !o.scriptFile.empty();
    if (scripted) {
        runtime.AddHook(engine::FrameStage::EndOfFrame, [&] {
            script.Tick();
            if (script.Finished()) runtime.RequestQuit();
        });
    }
    engine::LoopOptions loop;
    loop.frames = (o.headless && o.frames < 0 && !scripted) ? kDefaultHeadlessFrames : o.frames;
    loop.screenshotPath = o.screenshot;
    loop.screenshotFrame = o.screenshotFrame;
    if (o.headless) loop.targetFrameRate = 0;  // as fast as the machine allows
    if (o.headless || o.fixedStep) loop.fixedDelta = kFixedStepSeconds;
    const int code = engine::RunGameLoop(runtime, *backend, loop);
    runtime.Get<engine::ApplicationState>().Quit();
    if (o.stats) std::printf("%s\n", runtime.Get<engine::FrameStats>().Summary().c_str());
    return code;
}

// ---- Report ----

int Report(engine::Runtime& runtime, const engine::ScriptRunner& script, const Options& o, int code) {
    const auto& clock = runtime.Time();
    engine::log::Info(engine::Format("Ran {0} frame(s): {1:0.00} s of game time at time scale {2}.",
                                     clock.FrameCount(), clock.Time(), clock.TimeScale()));
    if (!o.scriptFile.empty()) {
        if (script.Failed()) {
            code = kExitRunFailed;
        } else if (!script.Finished()) {
            engine::log::Error("Script: the run ended before the script did.");
            code = kExitRunFailed;
        } else {
            engine::log::Info("Script finished.");
        }
    }
    std::fflush(stdout);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::optional<int> done = ParseCommandLine(argc, argv, options)) return *done;

    RegisterGame(options);
    engine::Runtime runtime;
    BindServices(runtime);
    if (options.debugConsole) runtime.Get<engine::DebugConsole>().Start();
    engine::ScriptRunner script(runtime);
    RegisterScriptCommands(script, Project(runtime));
    if (options.listScriptCommands) {
        std::fputs(script.CommandList().c_str(), stdout);
        return kExitOk;
    }
    if (const std::optional<int> bad = CheckContentAndScript(runtime, script, options)) return *bad;
    OpenSavedData(runtime, options);

    const int code = Run(runtime, script, options);
    return code == kExitNoWindow ? code : Report(runtime, script, options, code);
}
