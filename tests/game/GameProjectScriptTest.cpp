// The framework's panel script on the game's whole content, installed the way the game starts (the framework
// and module start-up hooks, every installer the content lists, the audio manager among them).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/assets/AssetCatalogue.h"
#include "engine/data/Preferences.h"
#include "engine/di/ProjectContext.h"
#include "engine/platform/audio/AudioSystem.h"
#include "engine/script/ScriptRunner.h"
#include "engine/testing/TestRuntime.h"
#include "engine/time/StartupHooks.h"
#include "framework/FrameworkServices.h"
#include "framework/FrameworkTypes.h"
#include "game/GameStartup.h"
#include "game/GameTypes.h"
#include "gamecore/ScriptCommands.h"
#include "modules/ModulesServices.h"
#include "modules/ModulesTypes.h"
#include "publisher/PublisherServices.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;

// The member order matters: the runner is built on the runtime and so has to be declared after it.
// The process id in the folder's name keeps test processes running side by side apart.
struct GameProject {
    fs::path data = fs::temp_directory_path() / ("posefight-game-project-" + std::to_string(::getpid()));
    // 1/64 is exact in binary, so 64 of these add up to exactly 1 without rounding.
    engine::TestRuntime rt{1.0f / 64.0f};
    engine::ScriptRunner runner{rt.Rt()};

    // Hooks are registered and services bound before the hooks run, and the content is indexed
    // before Install, which takes its installers from it.
    GameProject() {
        Game::RegisterGameTypes();
        Korvo::Core::RegisterFrameworkStartupHooks(rt.Rt());
        Modules::Core::RegisterModulesStartupHooks(rt.Rt());
        Game::RegisterGameStartupHooks(rt.Rt());
        Korvo::Core::BindFrameworkServices(rt.Rt().Get<engine::ProjectContext>().GetContainer());
        Modules::Core::BindModulesServices(rt.Rt().Get<engine::ProjectContext>().GetContainer());
        Publisher::BindPublisherServices(rt.Rt().Get<engine::ProjectContext>().GetContainer());
        // Clears what an earlier process with the same id may have left, so the preferences start
        // empty.
        fs::remove_all(data);
        rt.Rt().Get<engine::PreferencesService>().Open(data);
        rt.Rt().Get<engine::AssetCatalogue>().Index(fs::path(POSEFIGHT_TEST_DATA "/../../content").lexically_normal());
        rt.Rt().Get<engine::StartupHooks>().Run(engine::StartupStage::BeforeSceneLoad);
        rt.Rt().Get<engine::ProjectContext>().Install();
        Korvo::GameCore::RegisterGameScriptCommands(runner, rt.Rt().Get<engine::ProjectContext>().GetContainer());
        // The script advances once a frame, at its end. The hook keeps a pointer to this object,
        // so it must not be copied or moved.
        rt.Rt().AddHook(engine::FrameStage::EndOfFrame, [this] {
            if (!runner.Finished()) runner.Tick();
        });
    }
    ~GameProject() {
        // The error code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(data, ec);
    }
};

TEST(GameProject, TheFrameworkPanelScriptRunsWithoutAWarningAndTheDialoguesButtonClicks) {
    GameProject game;
    ASSERT_TRUE(game.runner.LoadFile(std::string(POSEFIGHT_TEST_DATA) + "/framework/scripts/overlay_dialogue_curtain.script"));
    // Finished is also true for a script that failed, hence the separate check after it; 4000
    // steps is the limit for one that hangs.
    ASSERT_TRUE(game.rt.StepUntil([&] { return game.runner.Finished(); }, 4000));
    EXPECT_FALSE(game.runner.Failed()) << game.runner.FailureText();
    // The game installer's own warning is the one the start-up logs on purpose.
    for (const auto& e : game.rt.Log().Entries()) {
        if (e.text == "GameInstaller -> InstallBindings()") continue;
        EXPECT_EQ(e.level, engine::log::Level::Info) << e.text;
    }
    // The script presses the dialogue's confirm button once.
    EXPECT_EQ(game.rt.Rt().Get<engine::AudioSystem>().NullDevice()->CountPlayed("Click"), 1);
}

}  // namespace
}  // namespace GameTests
