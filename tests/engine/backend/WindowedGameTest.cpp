// End-to-end checks of the window backend through the game executable, run as a child process: the test
// program itself never links the window libraries.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

namespace fs = std::filesystem;

/// POSEFIGHT_GAME_EXE when set, else the game beside this test program's build folder.
fs::path GameExecutable() {
    if (const char* env = std::getenv("POSEFIGHT_GAME_EXE"); env && *env) return env;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self.parent_path().parent_path() / "app" / "posefight";
}

struct ChildResult {
    bool started = false;
    bool timedOut = false;
    bool signalled = false;
    int exitCode = -1;
    std::string output;
};

struct EnvVar {
    std::string name;
    std::string value;  ///< empty unsets it
};

/// Runs `exe args...` with the environment changed by `env`, output to a file; killed after `timeout`.
ChildResult RunChild(const fs::path& exe, const std::vector<std::string>& args, const std::vector<EnvVar>& env,
                     const fs::path& outputFile, std::chrono::seconds timeout) {
    ChildResult r;
    std::vector<std::string> argv{exe.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        for (const EnvVar& v : env) {
            if (v.value.empty()) unsetenv(v.name.c_str());
            else setenv(v.name.c_str(), v.value.c_str(), 1);
        }
        // In a sanitizer build the window's system libraries (the GL driver, D-Bus) keep allocations for the
        // life of the process; the leak check is for our code, which the in-process tests cover.
        std::string asan = getenv("ASAN_OPTIONS") ? getenv("ASAN_OPTIONS") : "";
        setenv("ASAN_OPTIONS", (asan.empty() ? std::string("detect_leaks=0") : asan + ":detect_leaks=0").c_str(), 1);
        execv(cargv[0], cargv.data());
        _exit(127);
    }
    r.started = true;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (true) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            r.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
    r.signalled = WIFSIGNALED(status) && !r.timedOut;
    std::ifstream in(outputFile);
    std::stringstream ss;
    ss << in.rdbuf();
    r.output = ss.str();
    return r;
}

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

struct Rgb {
    int r, g, b;
};

bool Near(const unsigned char* px, Rgb c, int tolerance) {
    return std::abs(px[0] - c.r) <= tolerance && std::abs(px[1] - c.g) <= tolerance &&
           std::abs(px[2] - c.b) <= tolerance;
}

TEST_F(WindowedGame, DrawsTheTestScreenIntoAScreenshot) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: DISPLAY is not set";
    const fs::path shot = m_dir / "shot.png";
    ChildResult run = RunChild(m_exe, {"--test-screen", "--frames", "20", "--screenshot", shot.string()},
                               {{"DISPLAY", display}}, m_dir / "out.txt", std::chrono::seconds(60));
    ASSERT_TRUE(run.started);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_TRUE(fs::exists(shot)) << run.output;

    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &n, 3);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    std::unique_ptr<unsigned char, void (*)(void*)> hold(pixels, stbi_image_free);
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);
    auto at = [&](int x, int y) { return pixels + (static_cast<std::size_t>(y) * w + x) * 3; };

    // The sky: light blue at the top, paler at the bottom, where the test screen leaves it clear.
    EXPECT_TRUE(Near(at(4, 2), {0x7E, 0xC8, 0xF8}, 10));
    EXPECT_TRUE(Near(at(4, h - 3), {0xDD, 0xF1, 0xFF}, 10));

    // The green button, with white text on it, and dark title text somewhere above.
    int green = 0, minX = w, maxX = 0, minY = h, maxY = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (Near(at(x, y), {0x27, 0xAE, 0x60}, 12)) {
                ++green;
                minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    ASSERT_GT(green, 4000) << "no green button in the screenshot";
    int white = 0;
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x)
            if (Near(at(x, y), {255, 255, 255}, 30)) ++white;
    EXPECT_GT(white, 150) << "no label on the button";
    // Rounded corners: the button's bounding-box corner shows what is behind it, not green.
    EXPECT_FALSE(Near(at(minX, minY), {0x27, 0xAE, 0x60}, 12));
    int dark = 0;
    for (int y = 0; y < minY; ++y)
        for (int x = 0; x < w; ++x)
            if (at(x, y)[0] < 90 && at(x, y)[1] < 90 && at(x, y)[2] < 120) ++dark;
    EXPECT_GT(dark, 300) << "no title text above the button";
}

TEST_F(WindowedGame, WithoutADisplayTheWindowFailsCleanlyAndSaysWhy) {
    // A display number nothing listens on and no other display server: no window can open.
    ChildResult run = RunChild(m_exe, {"--frames", "3"},
                               {{"DISPLAY", ":987"}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
                               m_dir / "out.txt", std::chrono::seconds(60));
    ASSERT_TRUE(run.started);
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_FALSE(run.signalled) << run.output;
    EXPECT_NE(run.output.find("SdlGlBackend: cannot"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace engine
