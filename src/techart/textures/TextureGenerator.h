#pragma once
// Square textures filled with a colour or with one of four linear or radial fades of it, and saving one as a
// PNG inside the project's content folder.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/core/FieldType.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Texture2D;
}

namespace Korvo::TechArt::Tools::Textures {

/// The offered edge lengths, pixels.
enum class TextureSize : std::int32_t { Small = 256, Medium = 512, High = 1024, VeryHigh = 2048 };

}  // namespace Korvo::TechArt::Tools::Textures

namespace Korvo::TechArt::Tools::Textures::Generator {

enum class ColorMode : std::int32_t { Solid = 0, Gradient = 1 };
enum class GradientDirection : std::int32_t { LeftToRight = 0, RightToLeft = 1, CenterToEdge = 2, EdgeToCenter = 3 };

class TextureGenerator final : public engine::Component {
public:
    /// The largest edge a texture is made with (four times the largest offered size).
    static constexpr int kMaxTextureSize = 8192;

    static void Describe(engine::TypeBuilder<TextureGenerator>& t);

    /// "Generate": a new textureSize x textureSize texture, solid or filled by LitWithGradient. Null, with an
    /// error, for a size of 0 or less (or above kMaxTextureSize). The pixels are not applied: that is the
    /// caller's (Texture2D::Apply).
    std::shared_ptr<engine::Texture2D> Generate() const;
    /// Every pixel set to litColor. False (error) when the texture is not textureSize square.
    bool LitWithColor(engine::Texture2D& texture) const;
    /// With N = textureSize, pixel (x, y) (row 0 at the bottom) is litColor times: (N - x) / N for LeftToRight,
    /// (x + 1) / N for RightToLeft, 1 - clamp01(d) for CenterToEdge and clamp01(d) for EdgeToCenter, d being the
    /// distance of (x, y) from (N / 2, N / 2) over N / 2; all four channels scale, alpha included. False (error)
    /// when the texture is not textureSize square.
    bool LitWithGradient(engine::Texture2D& texture) const;
    /// The colour LitWithGradient gives pixel (x, y), before the conversion to bytes.
    engine::Color GradientColor(int x, int y) const;
    /// Writes `texture` as a PNG to savePath inside `contentFolder`. The path must be relative and must not
    /// step out ("..") of the folder; missing folders inside it are made. False (error) otherwise or when the
    /// file cannot be written.
    bool Save(const engine::Texture2D& texture, const std::filesystem::path& contentFolder) const;

    int m_textureSize = 0;
    engine::Color m_litColor{0.0f};
    ColorMode m_colorMode = ColorMode::Solid;
    GradientDirection m_gradientDirection = GradientDirection::LeftToRight;
    std::string m_savePath;

private:
    bool CheckTexture(const char* where, const engine::Texture2D& texture) const;
};

}  // namespace Korvo::TechArt::Tools::Textures::Generator

template <>
struct engine::EnumNames<Korvo::TechArt::Tools::Textures::Generator::ColorMode> {
    static std::span<const EnumName> Get();
};
template <>
struct engine::EnumNames<Korvo::TechArt::Tools::Textures::Generator::GradientDirection> {
    static std::span<const EnumName> Get();
};
