#pragma once
// Turns the UI draw list into renderer quads: sprites (generated at start, by name), images with tint and fill,
// and text. Private to the window backend; needs the GL context current.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {
class Runtime;
}

namespace engine::detail {

class FontFace;
class GlRenderer;

class UiPainter {
public:
    /// Makes every generated sprite's texture and loads the two UI fonts (errors logged, text skipped).
    explicit UiPainter(GlRenderer& renderer);
    ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    /// Adds one item (screen height `screenHeight` turns the UI's y-up pixels into the renderer's y-down ones).
    void PaintItem(const UiDrawItem& item, float screenHeight);
    /// Finds the GL texture of a RawImage's texture id (0 when there is none) and whether its row 0 is the
    /// bottom of the picture.
    using TextureResolver = std::function<std::uint32_t(std::uint64_t id, bool& bottomUp)>;
    void SetTextureResolver(TextureResolver resolver) { m_resolveTexture = std::move(resolver); }

private:
    struct SpriteTexture {
        std::uint32_t texture = 0;
        int width = 0, height = 0;
        Vec4 border{0.0f};  // left, bottom, right, top in texture pixels
    };
    const SpriteTexture* FindSprite(const std::string& name);
    void PaintImage(const UiDrawItem& item, const std::array<Vec2, 4>& quad, Vec2 layoutSize, float scale);
    void PaintText(const UiDrawItem& item, const std::array<Vec2, 4>& quad, Vec2 layoutSize, float scale);
    void WarnOnce(const std::string& key, const std::string& text);

    GlRenderer& m_renderer;
    std::unordered_map<std::string, SpriteTexture> m_sprites;
    std::unique_ptr<FontFace> m_regular;
    std::unique_ptr<FontFace> m_bold;
    std::unordered_set<std::string> m_warned;
    TextureResolver m_resolveTexture;
};

}  // namespace engine::detail
