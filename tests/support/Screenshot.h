#pragma once
// Shared pieces of the tests that run the game in a window and read its screenshots: why such a run cannot
// happen here, the run itself, and a screenshot loaded as RGB pixels.
//
// stb_image is header-only: exactly one source file of each test program defines STB_IMAGE_IMPLEMENTATION
// before it includes this header.
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/ChildProcess.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace test_support {

struct Rgb {
    int r, g, b;
};

/// A screenshot (any PNG), RGB; (x, y) from the top-left corner. Loaded() is false when the file cannot be read.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file) { m_pixels.reset(stbi_load(file.c_str(), &m_w, &m_h, &m_n, 3)); }

    bool Loaded() const { return m_pixels != nullptr; }
    int Width() const { return m_w; }
    int Height() const { return m_h; }
    /// The three channels of pixel (x, y).
    const unsigned char* At(int x, int y) const { return m_pixels.get() + (static_cast<std::size_t>(y) * m_w + x) * 3; }
    /// True when every channel of (x, y) is within `tolerance` of `c`.
    bool Near(int x, int y, Rgb c, int tolerance) const {
        const unsigned char* p = At(x, y);
        return std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
               std::abs(p[2] - c.b) <= tolerance;
    }
    /// Pixels within `tolerance` of `c` in the box [x0, x1) x [y0, y1), clipped to the picture.
    int Count(Rgb c, int tolerance, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1 && y < m_h; ++y)
            for (int x = x0; x < x1 && x < m_w; ++x)
                if (Near(x, y, c, tolerance)) ++n;
        return n;
    }
    int Count(Rgb c, int tolerance) const { return Count(c, tolerance, 0, 0, m_w, m_h); }
    /// Pixels of the box, clipped to the picture, for which `test(channels)` holds.
    template <class Test>
    int CountIf(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1 && y < m_h; ++y)
            for (int x = x0; x < x1 && x < m_w; ++x)
                if (test(At(x, y))) ++n;
        return n;
    }
    /// Mean of the three channels over the whole picture, 0 to 255.
    double Brightness() const {
        double sum = 0;
        for (int i = 0; i < m_w * m_h * 3; ++i) sum += m_pixels.get()[i];
        return sum / (m_w * m_h * 3.0);
    }

private:
    struct Free {
        void operator()(unsigned char* p) const { stbi_image_free(p); }
    };
    std::unique_ptr<unsigned char, Free> m_pixels;
    int m_w = 0, m_h = 0, m_n = 0;
};

/// Why the game cannot run in a window here: no display, or no game executable; empty when it can.
inline std::string WhyNoWindowedGame() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return "no display: DISPLAY is not set";
    const std::filesystem::path exe = engine::testing::GameExecutable();
    if (exe.empty() || !std::filesystem::exists(exe)) return "game executable not found at '" + exe.string() + "'";
    return {};
}

/// Runs the game executable in a window on this DISPLAY with `args`, from the folder `dir` (made when missing;
/// a script's screenshots land there), its output in `dir`/out.txt. The window runs on a fixed step
/// (--fixed-step), so a frame number means the same game time however loaded the machine is.
inline engine::testing::ChildResult RunWindowedGame(std::vector<std::string> args,
                                                     const std::filesystem::path& dir,
                                                     std::chrono::seconds timeout = std::chrono::seconds(120)) {
    std::filesystem::create_directories(dir);
    engine::testing::ChildOptions options;
    const char* display = std::getenv("DISPLAY");
    options.env = {{"DISPLAY", display ? display : ""}};
    options.workingDir = dir;
    options.timeout = timeout;
    args.insert(args.begin(), "--fixed-step");
    return engine::testing::RunChild(engine::testing::GameExecutable(), args, dir / "out.txt", options);
}

}  // namespace test_support
