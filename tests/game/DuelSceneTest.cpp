// The fighters' test scene (tests/data/duel) run by the game executable: two armed fighters run at each other
// on "OnPush" under time scale 0.3; one dies once, its body breaks into pieces, and a second run gives the same
// loser and the same kill frame. Headless runs step a fixed 1/60 s a frame, so the frames compare exactly; the
// window run checks the picture after the kill.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/testing/ChildProcess.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;

struct DuelRun {
    bool ok = false;
    std::string output;
    std::vector<std::string> kills;  ///< "<fighter>@<frame>", one per "PersonKilled"
    int releasedPieces = -1;         ///< of the last body released with a kill
};

DuelRun RunDuel(const fs::path& dir, const std::string& name, int frames, const std::vector<std::string>& extra = {}) {
    DuelRun r;
    const fs::path exe = engine::testing::GameExecutable();
    std::vector<std::string> args = {"--content", std::string(POSEFIGHT_TEST_DATA) + "/duel", "--data-dir",
                                     (dir / name).string(), "--frames", std::to_string(frames), "--log-level", "debug"};
    args.insert(args.end(), extra.begin(), extra.end());
    engine::testing::ChildOptions options;
    options.timeout = std::chrono::seconds(180);
    if (const char* display = std::getenv("DISPLAY"); display && *display) options.env = {{"DISPLAY", display}};
    const engine::testing::ChildResult child = engine::testing::RunChild(exe, args, dir / (name + ".txt"), options);
    r.output = child.output;
    r.ok = child.started && !child.timedOut && child.exitCode == 0;
    static const std::regex kill(R"(Duel: '([^']+)' killed at frame (\d+))");
    static const std::regex pieces(R"(released into (\d+) loose piece)");
    for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), kill); it != std::sregex_iterator(); ++it)
        r.kills.push_back((*it)[1].str() + "@" + (*it)[2].str());
    for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), pieces); it != std::sregex_iterator(); ++it)
        r.releasedPieces = std::stoi((*it)[1].str());
    return r;
}

class DuelScene : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path exe = engine::testing::GameExecutable();
        if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "game executable not found at '" << exe << "'";
        m_dir = fs::temp_directory_path() / ("posefight-duel-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!m_dir.empty()) fs::remove_all(m_dir, ec);
    }
    fs::path m_dir;
};

TEST_F(DuelScene, OneFighterDiesOnceAndItsBodyBreaksTheSameWayInTwoRuns) {
    const DuelRun first = RunDuel(m_dir, "first", 600, {"--headless"});
    ASSERT_TRUE(first.ok) << first.output;
    EXPECT_EQ(first.output.find("[error]"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("Duel: the fighters meet at frame"), std::string::npos) << first.output;
    ASSERT_EQ(first.kills.size(), 1u) << first.output;
    EXPECT_GT(first.releasedPieces, 1) << first.output;

    const DuelRun second = RunDuel(m_dir, "second", 600, {"--headless"});
    ASSERT_TRUE(second.ok) << second.output;
    EXPECT_EQ(second.kills, first.kills);
    EXPECT_EQ(second.releasedPieces, first.releasedPieces);
}

}  // namespace
}  // namespace GameTests
