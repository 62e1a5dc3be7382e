// The floating name labels of the arena and labels stands, run headless by the game executable at the game's
// window size and at a landscape one: the script checks every frame that no label overlaps another or covers
// another fighter's face ("assert-labels-clear").
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include <unistd.h>

#include "engine/testing/ChildProcess.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;

struct LabelsCase {
    const char* name;
    const char* content;  ///< the stand's content folder under tests/data
    const char* script;   ///< its script in that folder
    const char* size;     ///< --window-size
};
void PrintTo(const LabelsCase& c, std::ostream* os) { *os << c.name; }

class LabelsLayout : public ::testing::TestWithParam<LabelsCase> {};

TEST_P(LabelsLayout, NoLabelOverlapsAnotherOrCoversAnotherFightersFace) {
    const LabelsCase& c = GetParam();
    const fs::path exe = engine::testing::GameExecutable();
    if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "game executable not found at '" << exe << "'";
    const fs::path dir =
        fs::temp_directory_path() / ("posefight-labels-" + std::string(c.name) + "-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string data = std::string(POSEFIGHT_TEST_DATA) + "/" + c.content;
    engine::testing::ChildOptions options;
    options.timeout = std::chrono::seconds(180);
    options.workingDir = dir;
    const engine::testing::ChildResult run = engine::testing::RunChild(
        exe, {"--headless", "--window-size", c.size, "--content", data, "--data-dir", (dir / "data").string(),
              "--script", data + "/" + c.script},
        dir / "labels.txt", options);
    std::error_code ec;
    fs::remove_all(dir, ec);
    ASSERT_TRUE(run.started && !run.timedOut) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("assert-labels-clear:"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Stands, LabelsLayout,
                         ::testing::Values(LabelsCase{"Arena540x960", "arena", "labels.script", "540x960"},
                                           LabelsCase{"Arena1280x960", "arena", "labels.script", "1280x960"},
                                           LabelsCase{"Labels540x960", "labels", "labels_clear.script", "540x960"},
                                           LabelsCase{"Labels1280x960", "labels", "labels_clear.script", "1280x960"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace GameTests
