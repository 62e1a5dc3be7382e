/*
 * Checks that a pixel buffer is large enough for the picture's size, then has stb_image_write
 * encode it to a file. The library's implementation is compiled here, so the macro must stay
 * defined in one source file only.
 */
#include "engine/backend/sdl_gl/detail/PngWriter.h"

// The library's own code is not ours to warn about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine::detail {

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb) {
    // The cast comes first so that the product is computed in size_t; a larger buffer passes and
    // its surplus is ignored.
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width) * height * 3) return false;
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

}  // namespace engine::detail
