/*
 * Copies a texture's pixels into a byte buffer, bottom row last, and has stb_image_write encode it
 * as a PNG.
 */
#include "techart/textures/detail/PngFile.h"

#include <cstdint>
#include <vector>

#include "engine/render/Texture.h"

// The library's own code is not ours to warn about; static, so it cannot clash with the window backend's copy.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace Korvo::TechArt::Tools::Textures::detail {

bool WritePng(const std::filesystem::path& file, const engine::Texture2D& texture) {
    const int w = texture.Width(), h = texture.Height();
    // Widening before the multiplication keeps the byte count out of int arithmetic.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Color32 c = texture.GetPixel(x, y);
            // Flips the rows: with h = 4, y = 0 lands in row 3 and y = 3 in row 0.
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(h - 1 - y) * w + x) * 4];
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
        }
    // Rows are packed, so the stride is w * 4 bytes; the library returns 0 on failure.
    return stbi_write_png(file.string().c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

}  // namespace Korvo::TechArt::Tools::Textures::detail
