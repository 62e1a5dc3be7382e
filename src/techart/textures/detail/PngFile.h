#pragma once
// PNG files from 2D textures. Private to techart/textures.
#include <filesystem>

namespace engine {
class Texture2D;
}

namespace Korvo::TechArt::Tools::Textures::detail {

/// Writes `texture` (its row 0 at the bottom) as an RGBA PNG with the top row first. False when the file cannot
/// be written.
bool WritePng(const std::filesystem::path& file, const engine::Texture2D& texture);

}  // namespace Korvo::TechArt::Tools::Textures::detail
