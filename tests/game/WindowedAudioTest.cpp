// Sound in the game's window: SDL's audio device plays the click of a pressed button, and a machine without an
// audio device falls back to the null device and says so once. SDL's "disk" driver stands in for a sound card:
// it writes the mixed output (48 kHz stereo float) to a file as it plays.
//
// Each run gets an X display of its own: on a shared display another test's window takes the focus, which
// pauses the game (and mutes it) as a focus loss should.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/testing/ChildProcess.h"

namespace GameTests {
namespace {

namespace fs = std::filesystem;
using engine::testing::ChildOptions;
using engine::testing::ChildResult;
using engine::testing::EnvVar;

constexpr const char* kXvfb = "/usr/bin/Xvfb";

/// An Xvfb server of this test's own; Display() is empty when it did not start.
class PrivateDisplay {
public:
    PrivateDisplay() {
        int fds[2];
        if (access(kXvfb, X_OK) != 0 || pipe(fds) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-screen", "0", "640x1024x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number and a line break once it accepts clients.
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        while (m_pid > 0 && poll(&wait, 1, 10000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) m_display = ":" + number;
    }
    ~PrivateDisplay() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

class WindowedAudio : public ::testing::Test {
protected:
    void SetUp() override {
        m_x = std::make_unique<PrivateDisplay>();
        if (m_x->Display().empty()) GTEST_SKIP() << "no display: " << kXvfb << " did not start";
        m_display = m_x->Display();
        m_exe = engine::testing::GameExecutable();
        if (m_exe.empty() || !fs::exists(m_exe)) GTEST_SKIP() << "game executable not found at '" << m_exe << "'";
        m_dir = fs::temp_directory_path() / ("posefight-windowed-audio-" + std::to_string(getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override {
        std::error_code ec;
        if (!m_dir.empty()) fs::remove_all(m_dir, ec);
    }
    ChildResult Run(std::vector<EnvVar> env) {
        env.push_back({"DISPLAY", m_display});
        ChildOptions options;
        options.env = std::move(env);
        options.workingDir = m_dir;
        options.timeout = std::chrono::seconds(120);
        return engine::testing::RunChild(
            m_exe,
            {"--fixed-step", "--script", std::string(POSEFIGHT_TEST_DATA) + "/game/scripts/click_sound_window.script", "--data-dir",
             (m_dir / "data").string()},
            m_dir / "out.txt", options);
    }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    std::unique_ptr<PrivateDisplay> m_x;
    std::string m_display;
    fs::path m_exe;
    fs::path m_dir;
};

TEST_F(WindowedAudio, APressedButtonIsHeardThroughSdlsAudioDevice) {
    const fs::path raw = m_dir / "sound.raw";
    ChildResult run = Run({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw.string()}});
    ASSERT_TRUE(run.started);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Audio: sound goes to SDL (disk)."), std::string::npos) << run.output;

    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    ASSERT_GT(samples.size(), 2u * 48000u) << "less than a second of output";
    // Nothing sounds before the press (start-up plays nothing), and the click is loud when it comes.
    std::size_t first = samples.size();
    float peak = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) > 0.05f && first == samples.size()) first = i;
        peak = std::max(peak, std::abs(samples[i]));
    }
    EXPECT_GT(peak, 0.5f);
    ASSERT_LT(first, samples.size()) << "the output stayed silent";
    EXPECT_GT(first / 2, 48000u / 4) << "sound before the button was pressed";
    // The click is short: a tenth of a second after it starts, the output is quiet again.
    float tail = 0.0f;
    for (std::size_t i = first + 2 * 4800; i < std::min(samples.size(), first + 2 * 48000); ++i)
        tail = std::max(tail, std::abs(samples[i]));
    EXPECT_LT(tail, 0.05f);
}

TEST_F(WindowedAudio, WithoutAnAudioDeviceTheGameSaysSoOnceAndGoesOnSilent) {
    ChildResult run = Run({{"SDL_AUDIODRIVER", "no-such-driver"}});
    ASSERT_TRUE(run.started);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(Count(run.output, "Audio: no audio device could be opened"), 1) << run.output;
    EXPECT_NE(run.output.find("Script: click done"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace GameTests
