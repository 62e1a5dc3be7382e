// The game executable. There is no window backend yet: every run is headless and reports what it did.
#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

int main(int argc, char** argv) {
    CLI::App cli{"PoseFight"};
    bool headless = false;
    long frames = -1;
    std::string dataDir;
    std::string logLevel = "info";
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_option("--frames", frames, "Stop after this many frames");
    cli.add_option("--data-dir", dataDir, "Folder for saved data");
    cli.add_option("--log-level", logLevel, "info, warning, error or off");
    CLI11_PARSE(cli, argc, argv);

    engine::log::Level level;
    if (!engine::log::ParseLevel(logLevel, level)) {
        engine::log::Error("Unknown log level '" + logLevel + "'; using info.");
        level = engine::log::Level::Info;
    }
    engine::log::SetLevel(level);

    if (!headless) engine::log::Info("No window backend in this build yet; running headless.");
    if (frames < 0) frames = 120;

    engine::Runtime runtime;
    engine::SceneWorld& world = runtime.Get<engine::SceneWorld>();
    world.Create("Main");
    engine::log::Info(engine::Format("Runtime started: {0} object(s) in the world.", world.ObjectCount()));

    // Headless frames run at a fixed 60 per second of game time, as fast as the machine allows.
    constexpr float kFrameDelta = 1.0f / 60.0f;
    for (long i = 0; i < frames && !runtime.QuitRequested(); ++i) runtime.Frame(kFrameDelta);

    const auto& clock = runtime.Time();
    engine::log::Info(engine::Format("Ran {0} frame(s): {1:0.00} s of game time at time scale {2}.",
                                     clock.FrameCount(), clock.Time(), clock.TimeScale()));
    std::fflush(stdout);
    return 0;
}
