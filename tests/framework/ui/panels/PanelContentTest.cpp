/*
 * Copies five of the game's UI content files into a temporary folder, runs the engine's content
 * check on that folder and expects an empty problem list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/ContentCheck.h"
#include "framework/ui/panels/PanelTestSupport.h"

namespace PanelTests {
namespace {

// The panel system's own content files load, resolve and build without a single problem.
TEST(PanelContent, LoadsAndBuildsWithoutProblems) {
    RegisterTestTypes();
    // The process id keeps runs going on at the same time out of each other's folder; leftovers
    // under a reused id are removed first.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("panel-content-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const char* file : {"UIPanelAnimation.controller.json", "PanelLayer.template.json", "UIManager.template.json",
                             "CoreUIConfig.config.json", "UIInstaller.template.json"}) {
        std::filesystem::copy_file(GameContent("framework/ui") / file, folder / file);
    }
    const auto problems = engine::CheckContent(folder);
    std::string listed;
    for (const auto& p : problems) listed += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << listed;
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace PanelTests
