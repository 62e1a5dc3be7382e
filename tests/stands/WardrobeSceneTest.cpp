// The wardrobe finale's test scene (tests/data/wardrobe) run by the game executable: the player walks into the
// wardrobe, swaps into its final model, is dressed in one piece of each clothes set, accepts the outfit (saved in
// the order it went on) and is photographed; in the window, the dressed doll stands before the mirror.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/testing/ChildProcess.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;

const std::string kData(POSEFIGHT_TEST_DATA);

TEST(WardrobeScene, TheFinaleDressesTheFinalModelSavesTheSetAndTakesThePhoto) {
    const fs::path exe = engine::testing::GameExecutable();
    if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "game executable not found at '" << exe << "'";
    const fs::path dir = fs::temp_directory_path() / ("posefight-wardrobe-" + std::to_string(getpid()));
    fs::create_directories(dir);
    engine::testing::ChildOptions options;
    options.timeout = std::chrono::seconds(180);
    options.workingDir = dir;
    const engine::testing::ChildResult run = engine::testing::RunChild(
        exe,
        {"--headless", "--content", kData + "/wardrobe", "--data-dir", (dir / "data").string(), "--script",
         kData + "/wardrobe/wardrobe_headless.script"},
        dir / "wardrobe.txt", options);
    std::error_code ec;
    fs::remove_all(dir, ec);
    ASSERT_TRUE(run.started && !run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("wardrobe-dress: 4 pieces go on."), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("wardrobe-finish: the set saved is [ClothShopItemConfig_Hat_Crown, "
                              "ClothShopItemConfig_Top_Hoodie, ClothShopItemConfig_Bottom_Skirt, "
                              "ClothShopItemConfig_Shoes_Boots]."),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("WardrobeStand: the finale is over; the photo is on the card."), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Script: wardrobe done"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace GameTests
