// End-to-end checks of the window backend through the game executable, run as a child process: the test
// program itself never links the window libraries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/testing/ChildProcess.h"
#define STB_IMAGE_IMPLEMENTATION  // the one definition in the engine tests
#include "support/Screenshot.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using testing::ChildOptions;
using testing::ChildResult;
using testing::GameExecutable;
using testing::RunChild;

class WindowedGame : public ::testing::Test {
protected:
    void SetUp() override {
        m_exe = GameExecutable();
        if (m_exe.empty() || !fs::exists(m_exe)) GTEST_SKIP() << "game executable not found at '" << m_exe << "'";
        m_dir = fs::temp_directory_path() / ("posefight-backend-" + std::to_string(getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!m_dir.empty()) fs::remove_all(m_dir, ec);
    }
    fs::path m_exe;
    fs::path m_dir;
};

using test_support::Rgb;

TEST_F(WindowedGame, DrawsTheTestScreenIntoAScreenshot) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: DISPLAY is not set";
    const fs::path shot = m_dir / "shot.png";
    ChildOptions options;
    options.env = {{"DISPLAY", display}};
    ChildResult run = RunChild(m_exe, {"--test-screen", "--fixed-step", "--frames", "20", "--screenshot", shot.string()},
                               m_dir / "out.txt", options);
    ASSERT_TRUE(run.started);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(fs::exists(shot)) << run.output;

    const test_support::Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << stbi_failure_reason();
    const int w = picture.Width(), h = picture.Height();
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    auto at = [&](int x, int y) { return picture.At(x, y); };
    auto near = [&](int x, int y, Rgb c, int tolerance) { return picture.Near(x, y, c, tolerance); };

    // The sky: light blue at the top, paler at the bottom, where the test screen leaves it clear.
    EXPECT_TRUE(near(4, 2, {0x7E, 0xC8, 0xF8}, 10));
    EXPECT_TRUE(near(4, h - 3, {0xDD, 0xF1, 0xFF}, 10));

    // The green button, with white text on it, and dark title text somewhere above.
    int green = 0, minX = w, maxX = 0, minY = h, maxY = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (near(x, y, {0x27, 0xAE, 0x60}, 12)) {
                ++green;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    ASSERT_GT(green, 4000) << "no green button in the screenshot";
    int white = 0;
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x)
            if (near(x, y, {255, 255, 255}, 30)) ++white;
    EXPECT_GT(white, 150) << "no label on the button";
    // Rounded corners: the button's bounding-box corner shows what is behind it, not green.
    EXPECT_FALSE(near(minX, minY, {0x27, 0xAE, 0x60}, 12));
    int dark = 0;
    for (int y = 0; y < minY; ++y)
        for (int x = 0; x < w; ++x)
            if (at(x, y)[0] < 90 && at(x, y)[1] < 90 && at(x, y)[2] < 120) ++dark;
    EXPECT_GT(dark, 300) << "no title text above the button";
}

// On --fixed-step every frame of the window is 1/60 s of game time, however long it took to draw: 30 frames
// are half a second on an idle machine and on a loaded one alike.
TEST_F(WindowedGame, OnAFixedStepTheFramesAreTheGameTime) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: DISPLAY is not set";
    ChildOptions options;
    options.env = {{"DISPLAY", display}};
    ChildResult run = RunChild(m_exe, {"--test-screen", "--fixed-step", "--frames", "30"}, m_dir / "out.txt", options);
    ASSERT_TRUE(run.started);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Ran 30 frame(s): 0.50 s of game time"), std::string::npos) << run.output;
}

// A headless run never opens SDL: neither it nor the libraries it pulls in are loaded (the dynamic linker's
// list of the files it opened says so); a window run opens it.
TEST_F(WindowedGame, OnlyAWindowLoadsSdl) {
    ChildOptions options;
    options.env = {{"LD_DEBUG", "files"}};
    ChildResult headless = RunChild(m_exe, {"--headless", "--test-screen", "--frames", "2"}, m_dir / "out.txt", options);
    ASSERT_TRUE(headless.started);
    ASSERT_EQ(headless.exitCode, 0) << headless.output;
    EXPECT_NE(headless.output.find("libc.so"), std::string::npos) << "the linker's list is there";
    EXPECT_EQ(headless.output.find("libSDL2"), std::string::npos) << headless.output;

    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: DISPLAY is not set";
    options.env.push_back({"DISPLAY", display});
    ChildResult window = RunChild(m_exe, {"--test-screen", "--fixed-step", "--frames", "2"}, m_dir / "out.txt", options);
    ASSERT_TRUE(window.started);
    ASSERT_EQ(window.exitCode, 0) << window.output;
    EXPECT_NE(window.output.find("libSDL2"), std::string::npos);
}

TEST_F(WindowedGame, WithoutADisplayTheWindowFailsCleanlyAndSaysWhy) {
    // A display number nothing listens on and no other display server: no window can open.
    ChildOptions options;
    options.env = {{"DISPLAY", ":987"}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}};
    ChildResult run = RunChild(m_exe, {"--frames", "3"}, m_dir / "out.txt", options);
    ASSERT_TRUE(run.started);
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_FALSE(run.signalled) << run.output;
    EXPECT_NE(run.output.find("SdlGlBackend: cannot"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace engine
