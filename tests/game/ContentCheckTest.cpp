#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ContentCheck.h"
#include "engine/LayerSettings.h"
#include "game/GameTypes.h"

namespace {

// Every file under content/ must index, load and build without a single problem, with every class of the
// game registered and the project's layers named as the executable does it.
TEST(GameContent, HasNoProblems) {
    Game::RegisterGameTypes();
    const std::filesystem::path root = std::filesystem::path(POSEFIGHT_TEST_DATA "/../../content").lexically_normal();
    ASSERT_TRUE(std::filesystem::exists(root)) << root;
    const auto problems = engine::CheckContent(root, [](engine::Runtime& rt) { engine::LayerSettings::Apply(rt); });
    std::string listed;
    for (const auto& p : problems) listed += "\n  " + p;
    EXPECT_TRUE(problems.empty()) << problems.size() << " problem(s) in " << root.generic_string() << ":" << listed;
}

}  // namespace
