/*
 * Paints square textures in one colour or a gradient and writes textures as PNG files under a
 * content folder. Generate checks the size, allocates the texture and hands it to one of the two
 * painters, which test its dimensions again themselves. Save is a separate step that takes the
 * texture the caller passes and checks the path, not the texture's size. The tables at the end
 * give the names for the colour mode and the gradient direction.
 */
#include "techart/textures/TextureGenerator.h"

#include <cmath>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "techart/textures/detail/PngFile.h"

namespace Korvo::TechArt::Tools::Textures::Generator {

void TextureGenerator::Describe(engine::TypeBuilder<TextureGenerator>& t) {
    t.Name("Korvo.TechArt.Tools.Textures.Generator.TextureGenerator").Base<engine::Component>();
    t.Field("textureSize", &TextureGenerator::m_textureSize);
    t.Field("litColor", &TextureGenerator::m_litColor);
    t.Field("colorMode", &TextureGenerator::m_colorMode);
    t.Field("gradientDirection", &TextureGenerator::m_gradientDirection);
    t.Field("savePath", &TextureGenerator::m_savePath);
}

std::shared_ptr<engine::Texture2D> TextureGenerator::Generate() const {
    if (m_textureSize <= 0 || m_textureSize > kMaxTextureSize) {
        engine::log::Error("TextureGenerator -> Generate: '" + Object().Name() + "': a texture size of " +
                           std::to_string(m_textureSize) + " is refused; it must lie in 1.." +
                           std::to_string(kMaxTextureSize) + "!");
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture2D>(m_textureSize, m_textureSize);
    if (m_colorMode == ColorMode::Gradient)
        LitWithGradient(*texture);
    else
        LitWithColor(*texture);
    return texture;
}

bool TextureGenerator::CheckTexture(const char* where, const engine::Texture2D& texture) const {
    // The painters loop up to m_textureSize, not to the texture's own width and height, so a
    // mismatch would address pixels outside it or leave some unpainted.
    if (m_textureSize > 0 && texture.Width() == m_textureSize && texture.Height() == m_textureSize) return true;
    engine::log::Error(std::string("TextureGenerator -> ") + where + ": the texture is " + std::to_string(texture.Width()) +
                       " x " + std::to_string(texture.Height()) + ", not " + std::to_string(m_textureSize) +
                       " square!");
    return false;
}

bool TextureGenerator::LitWithColor(engine::Texture2D& texture) const {
    if (!CheckTexture("LitWithColor", texture)) return false;
    const engine::Color32 c = engine::Color32::From(m_litColor);
    for (int y = 0; y < m_textureSize; ++y)
        for (int x = 0; x < m_textureSize; ++x) texture.SetPixel(x, y, c);
    return true;
}

engine::Color TextureGenerator::GradientColor(int x, int y) const {
    const float n = static_cast<float>(m_textureSize);
    const float h = n * 0.5f;
    // For size 4, h is 2: pixel (2, 2) is at distance 0 and (0, 0) at about 1.41, which the cases
    // below clamp to 1.
    auto distance = [&] { return glm::length(engine::Vec2(h - static_cast<float>(x), h - static_cast<float>(y))) / h; };
    switch (m_gradientDirection) {
        // With size 4 the factor runs 1, 0.75, 0.5, 0.25 from x = 0 to 3 and does not reach 0;
        // RightToLeft gives the same steps reversed.
        case GradientDirection::LeftToRight: return m_litColor * ((n - static_cast<float>(x)) / n);
        case GradientDirection::RightToLeft: return m_litColor * ((static_cast<float>(x) + 1.0f) / n);
        case GradientDirection::CenterToEdge: return m_litColor * (1.0f - engine::math::Clamp01(distance()));
        case GradientDirection::EdgeToCenter: return m_litColor * engine::math::Clamp01(distance());
    }
    // Reached for a direction value outside the four cases, which then paints the plain colour.
    return m_litColor;
}

bool TextureGenerator::LitWithGradient(engine::Texture2D& texture) const {
    if (!CheckTexture("LitWithGradient", texture)) return false;
    for (int y = 0; y < m_textureSize; ++y)
        for (int x = 0; x < m_textureSize; ++x) texture.SetPixel(x, y, engine::Color32::From(GradientColor(x, y)));
    return true;
}

bool TextureGenerator::Save(const engine::Texture2D& texture, const std::filesystem::path& contentFolder) const {
    const char* where = "TextureGenerator -> Save";
    const std::filesystem::path relative(m_savePath);
    auto refuse = [&](const std::string& why) {
        engine::log::Error(std::string(where) + ": savePath '" + m_savePath + "' " + why + "!");
        return false;
    };
    // A path ending in a separator, such as 'a/', has no file name and stops here.
    if (m_savePath.empty() || !relative.has_filename()) return refuse("names no file");
    // Joining with / discards the content folder when the right side is absolute; on Windows a
    // drive name or a leading slash alone is not absolute yet can still replace it, hence three
    // tests.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
        return refuse("is absolute; it must lie inside the content folder");
    // This goes purely by the text: 'a/../b.png' is refused too, although it would stay inside.
    for (const auto& part : relative)
        if (part == "..") return refuse("steps out of the content folder");
    const std::filesystem::path file = contentFolder / relative;
    // With an error code, create_directories reports failure here instead of throwing a filesystem
    // error; folders that already exist are no failure.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error || !detail::WritePng(file, texture)) {
        engine::log::Error(std::string(where) + ": cannot write '" + file.string() + "'!");
        return false;
    }
    return true;
}

}  // namespace Korvo::TechArt::Tools::Textures::Generator

std::span<const engine::EnumName> engine::EnumNames<Korvo::TechArt::Tools::Textures::Generator::ColorMode>::Get() {
    // Static, so the span returned from it stays valid after the call.
    static constexpr EnumName kNames[] = {{0, "Solid"}, {1, "Gradient"}};
    return kNames;
}

std::span<const engine::EnumName>
engine::EnumNames<Korvo::TechArt::Tools::Textures::Generator::GradientDirection>::Get() {
    static constexpr EnumName kNames[] = {{0, "LeftToRight"}, {1, "RightToLeft"}, {2, "CenterToEdge"}, {3, "EdgeToCenter"}};
    return kNames;
}
