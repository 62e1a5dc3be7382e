#pragma once
// PNG files from RGB pixel rows. Private to the window backend.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::detail {

/// Writes `rgb` (width * height * 3 bytes, top row first) as a PNG. False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace engine::detail
