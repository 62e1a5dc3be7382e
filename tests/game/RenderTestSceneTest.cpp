// The render test scene (tests/data/render/scene) in the game's window: the picture is checked by colour
// facts of its content (the palette of the sky, floor, dolls, weapon, coin, particles and silhouette card),
// so the checks hold across small changes of placement.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/testing/ChildProcess.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace GameTests {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

class Shot {
public:
    explicit Shot(const fs::path& file) { m_pixels.reset(stbi_load(file.c_str(), &m_w, &m_h, &m_n, 3)); }
    bool Loaded() const { return m_pixels != nullptr; }
    int Width() const { return m_w; }
    int Height() const { return m_h; }
    const unsigned char* At(int x, int y) const { return m_pixels.get() + (static_cast<std::size_t>(y) * m_w + x) * 3; }
    /// Pixels within `tolerance` of `c` in [x0, x1) x [y0, y1), from the top-left.
    int Count(Rgb c, int tolerance, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = At(x, y);
                if (std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
                    std::abs(p[2] - c.b) <= tolerance)
                    ++n;
            }
        return n;
    }
    /// Pixels whose red stands out from green and blue by `margin` (the red particles and accents).
    int Reddish(int margin, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = At(x, y);
                if (p[0] - p[1] > margin && p[0] - p[2] > margin) ++n;
            }
        return n;
    }

private:
    struct Free {
        void operator()(unsigned char* p) const { stbi_image_free(p); }
    };
    std::unique_ptr<unsigned char, Free> m_pixels;
    int m_w = 0, m_h = 0, m_n = 0;
};

TEST(RenderTestScene, ShowsTheLitFoggedSceneWithItsOverlayAndSilhouette) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display: DISPLAY is not set";
    const fs::path exe = engine::testing::GameExecutable();
    if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "game executable not found at '" << exe << "'";
    const fs::path dir = fs::temp_directory_path() / ("posefight-render-scene-" + std::to_string(getpid()));
    fs::create_directories(dir);
    engine::testing::ChildOptions options;
    options.env = {{"DISPLAY", display}};
    options.timeout = std::chrono::seconds(120);
    const fs::path shot = dir / "scene.png";
    engine::testing::ChildResult run = engine::testing::RunChild(
        exe,
        {"--content", std::string(POSEFIGHT_TEST_DATA) + "/render/scene", "--data-dir", (dir / "data").string(),
         "--frames", "40", "--screenshot", shot.string()},
        dir / "out.txt", options);
    ASSERT_TRUE(run.started);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[warning] /"), std::string::npos) << "a content problem:\n" << run.output;
    Shot s(shot);
    ASSERT_TRUE(s.Loaded());
    const int w = s.Width(), h = s.Height();
    ASSERT_EQ(w, 540);
    ASSERT_EQ(h, 960);

    // The sky gradient above the runway's far end, the floor's cream in front, and the far floor lost in the
    // fog's horizon colour.
    EXPECT_GT(s.Count({0x7E, 0xC8, 0xF8}, 40, 150, 120, 390, 200), 4000) << "sky";
    EXPECT_GT(s.Count({0xF4, 0xE9, 0xD8}, 20, 0, 780, w, h), 50000) << "floor";
    EXPECT_GT(s.Count({0xDD, 0xF1, 0xFF}, 16, 200, 240, 340, 270), 1000) << "fogged far floor";
    // The dolls: white bodies with the player's blue and the enemy's red accents, and the mace's wood.
    EXPECT_GT(s.Count({0xF0, 0xF4, 0xF8}, 24, 60, 380, 300, 720), 5000) << "white doll";
    EXPECT_GT(s.Count({0x2F, 0x80, 0xED}, 70, 60, 380, 300, 720), 150) << "blue accent";
    EXPECT_GT(s.Count({0x8B, 0x5A, 0x2B}, 45, 0, 0, w, h), 60) << "wooden handle";
    // The particle burst in flight between the fighters.
    EXPECT_GT(s.Reddish(60, 150, 250, 480, 560), 300) << "particles";
    // The 3D coin in the UI (overlay camera), top left.
    EXPECT_GT(s.Count({0xF2, 0xC9, 0x4C}, 50, 0, 0, 150, 150), 1500) << "coin";
    // The silhouette card, top right: a light card with the enemy as a flat dark figure on it.
    EXPECT_GT(s.Count({255, 255, 255}, 12, 390, 70, 520, 260), 8000) << "card";
    EXPECT_GT(s.Count({0x2B, 0x33, 0x45}, 30, 390, 70, 520, 260), 1500) << "silhouette";

    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace GameTests
