#include "engine/backend/sdl_gl/detail/UiPainter.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "engine/backend/SpriteGenerator.h"
#include "engine/backend/sdl_gl/detail/FontAtlas.h"
#include "engine/backend/sdl_gl/detail/GlRenderer.h"
#include "engine/backend/sdl_gl/detail/TextLayout.h"
#include "engine/core/Log.h"
#include "engine/time/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::detail {

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// "<sprite index=N>" in text picks the N-th of these.
const std::vector<std::string> kInlineSpriteSheet = {"icn-coin"};
constexpr float kPi = 3.14159265358979f;

/// A part of the rect (fractions, y down from the top) and the part of the texture drawn there.
struct Cell {
    float fx0, fy0, fx1, fy1;
    float u0, v0, u1, v1;
};

bool Clip(Cell& c, float x0, float y0, float x1, float y1) {
    const float nx0 = std::max(c.fx0, x0), nx1 = std::min(c.fx1, x1);
    const float ny0 = std::max(c.fy0, y0), ny1 = std::min(c.fy1, y1);
    if (nx1 <= nx0 || ny1 <= ny0) return false;
    auto u = [&](float f) { return c.u0 + (f - c.fx0) / (c.fx1 - c.fx0) * (c.u1 - c.u0); };
    auto v = [&](float f) { return c.v0 + (f - c.fy0) / (c.fy1 - c.fy0) * (c.v1 - c.v0); };
    c = {nx0, ny0, nx1, ny1, u(nx0), v(ny0), u(nx1), v(ny1)};
    return true;
}

/// Bilinear position inside the quad (top left, top right, bottom right, bottom left) at fractions fx, fy.
Vec2 At(const std::array<Vec2, 4>& q, float fx, float fy) {
    const Vec2 top = q[0] + (q[1] - q[0]) * fx;
    const Vec2 bottom = q[3] + (q[2] - q[3]) * fx;
    return top + (bottom - top) * fy;
}

/// Where the pie of a radial fill meets the rect's edge at `angle` (radians clockwise from the top).
Vec2 EdgePoint(float angle) {
    const Vec2 dir(std::sin(angle), -std::cos(angle));
    const float t = 0.5f / std::max(std::abs(dir.x), std::abs(dir.y));
    return Vec2(0.5f) + dir * t;
}

}  // namespace

UiPainter::UiPainter(GlRenderer& renderer)
    : m_renderer(renderer), m_regular(std::make_unique<FontFace>()), m_bold(std::make_unique<FontFace>()) {
    m_regular->Load(kRegularFont);
    m_bold->Load(kBoldFont);
}

UiPainter::~UiPainter() {
    for (auto& [name, sprite] : m_sprites) glDeleteTextures(1, &sprite.texture);
}

const UiPainter::SpriteTexture* UiPainter::FindSprite(const std::string& name) {
    if (auto it = m_sprites.find(name); it != m_sprites.end()) return &it->second;
    // Painted when first drawn, not all at the window's start: a screen pays only for the sprites it shows.
    if (!m_listed) {
        for (const std::string& generated : GeneratedSpriteNames()) m_unpainted.insert(generated);
        m_listed = true;
    }
    if (m_unpainted.erase(name) == 0) return nullptr;
    std::optional<SpriteImage> img = GenerateSprite(name);
    if (!img) return nullptr;
    auto [it, added] = m_sprites.emplace(name, SpriteTexture{GlRenderer::CreateTexture(img->width, img->height, img->rgba.data()),
                                                             img->width, img->height, img->border});
    return &it->second;
}

void UiPainter::WarnOnce(const std::string& key, const std::string& text) {
    if (m_warned.insert(key).second) log::Warning(text);
}

void UiPainter::PaintItem(const UiDrawItem& item, float screenHeight) {
    // The UI's corners run bottom-left, top-left, top-right, bottom-right with y up; the renderer wants top
    // left, top right, bottom right, bottom left with y down.
    auto flip = [&](Vec2 p) { return Vec2(p.x, screenHeight - p.y); };
    const std::array<Vec2, 4> quad = {flip(item.corners[1]), flip(item.corners[2]), flip(item.corners[3]),
                                      flip(item.corners[0])};
    const float scale = item.scaleFactor > 0.0f ? item.scaleFactor : 1.0f;
    // Layout happens at the element's own size before any local scale or turn: canvas units times the
    // canvas scale. The quad then carries the element's scale and rotation.
    Vec2 layoutSize(glm::length(quad[1] - quad[0]), glm::length(quad[3] - quad[0]));
    if (item.graphic)
        if (const RectTransform* rect = item.graphic->GetRectTransform()) layoutSize = rect->Size() * scale;
    if (!(layoutSize.x > 0.0f) || !(layoutSize.y > 0.0f)) return;
    // A mask's rect, like the corners, is y up: the renderer's pixels run y down.
    if (item.clipped) m_renderer.SetClip(flip(item.clip.Min()), flip(item.clip.Max()));
    if (item.kind == UiDrawKind::Text) PaintText(item, quad, layoutSize, scale);
    else PaintImage(item, quad, layoutSize, scale);
    m_renderer.ClearClip();
}

void UiPainter::PaintImage(const UiDrawItem& item, const std::array<Vec2, 4>& quad, Vec2 layoutSize, float scale) {
    if (item.kind == UiDrawKind::Image && item.sprite.empty() && item.hasCornerColors) {
        // The quad runs top left, top right, bottom right, bottom left: the item's corners 1, 2, 3, 0.
        QuadCorners q;
        constexpr std::size_t kFromItem[4] = {1, 2, 3, 0};
        for (std::size_t i = 0; i < 4; ++i) {
            q.pos[i] = quad[i];
            q.uv[i] = Vec2(0.5f);
            q.color[i] = item.cornerColors[kFromItem[i]];
        }
        m_renderer.Add(q, m_renderer.WhiteTexture());
        return;
    }
    if (item.color.a <= 0.0f) return;
    const SpriteTexture* sprite = nullptr;
    if (item.kind == UiDrawKind::RawImage) {
        bool bottomUp = true;
        const std::uint32_t gl = item.texture != 0 && m_resolveTexture ? m_resolveTexture(item.texture, bottomUp) : 0;
        if (gl != 0) {
            // The uv rect runs from the texture's bottom-left; the quad's first corner is its top left.
            const UiRect& r = item.uvRect;
            const float top = bottomUp ? r.y + r.height : 1.0f - (r.y + r.height);
            const float bottom = bottomUp ? r.y : 1.0f - r.y;
            QuadCorners q;
            for (int i = 0; i < 4; ++i) {
                q.pos[i] = quad[static_cast<std::size_t>(i)];
                q.color[i] = item.color;
            }
            q.uv[0] = {r.x, top};
            q.uv[1] = {r.x + r.width, top};
            q.uv[2] = {r.x + r.width, bottom};
            q.uv[3] = {r.x, bottom};
            m_renderer.Add(q, gl);
            return;
        }
        if (item.texture != 0)
            WarnOnce("raw:" + std::to_string(item.texture),
                     "UiPainter: texture " + std::to_string(item.texture) +
                         " is not known to the window backend; its RawImage is drawn as its colour.");
    } else if (!item.sprite.empty()) {
        sprite = FindSprite(item.sprite);
        if (!sprite)
            WarnOnce("sprite:" + item.sprite,
                     "UiPainter: unknown sprite '" + item.sprite + "'; drawn as a plain tinted rectangle.");
    }
    const std::uint32_t texture = sprite ? sprite->texture : m_renderer.WhiteTexture();

    // The drawn area inside the rect: all of it, or the sprite's proportions fitted and centred.
    float ax0 = 0.0f, ay0 = 0.0f, ax1 = 1.0f, ay1 = 1.0f;
    if (sprite && item.preserveAspect && sprite->height > 0) {
        const float spriteAspect = static_cast<float>(sprite->width) / sprite->height;
        const float rectAspect = layoutSize.x / layoutSize.y;
        if (rectAspect > spriteAspect) {
            const float w = spriteAspect / rectAspect;
            ax0 = 0.5f - w * 0.5f, ax1 = 0.5f + w * 0.5f;
        } else {
            const float h = rectAspect / spriteAspect;
            ay0 = 0.5f - h * 0.5f, ay1 = 0.5f + h * 0.5f;
        }
    }
    const Vec2 areaSize(layoutSize.x * (ax1 - ax0), layoutSize.y * (ay1 - ay0));
    auto toQuad = [&](float fx, float fy) { return At(quad, ax0 + fx * (ax1 - ax0), ay0 + fy * (ay1 - ay0)); };

    const bool filled = item.imageType == ImageType::Filled;
    const float amount = filled ? math::Clamp01(item.fillAmount) : 1.0f;
    if (amount <= 0.0f) return;

    if (filled && item.fillMethod == FillMethod::Radial360 && amount < 1.0f) {
        // A pie clockwise from the top: one triangle per eighth of a turn, each against one straight edge.
        const float end = amount * 2.0f * kPi;
        for (int k = 0; k < 8; ++k) {
            const float a0 = k * kPi / 4.0f;
            if (a0 >= end) break;
            const float a1 = std::min(end, (k + 1) * kPi / 4.0f);
            const Vec2 f[3] = {Vec2(0.5f), EdgePoint(a0), EdgePoint(a1)};
            QuadCorners q;
            for (int i = 0; i < 4; ++i) {
                const Vec2 fi = f[std::min(i, 2)];
                q.pos[i] = toQuad(fi.x, fi.y);
                q.uv[i] = fi;
                q.color[i] = item.color;
            }
            m_renderer.Add(q, texture);
        }
        return;
    }

    std::vector<Cell> cells;
    const Vec4 border = sprite ? sprite->border : Vec4(0.0f);
    if (sprite && (border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0)) {
        // Nine slices: the corners keep their size in reference pixels, the edges and middle stretch.
        float l = border.x * scale, b = border.y * scale, r = border.z * scale, t = border.w * scale;
        if (l + r > areaSize.x) {
            const float k = areaSize.x / (l + r);
            l *= k, r *= k;
        }
        if (t + b > areaSize.y) {
            const float k = areaSize.y / (t + b);
            t *= k, b *= k;
        }
        const float xs[4] = {0.0f, l / areaSize.x, 1.0f - r / areaSize.x, 1.0f};
        const float ys[4] = {0.0f, t / areaSize.y, 1.0f - b / areaSize.y, 1.0f};
        const float us[4] = {0.0f, border.x / sprite->width, 1.0f - border.z / sprite->width, 1.0f};
        const float vs[4] = {0.0f, border.w / sprite->height, 1.0f - border.y / sprite->height, 1.0f};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                    cells.push_back({xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]});
    } else {
        cells.push_back({0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f});
    }

    for (Cell c : cells) {
        if (filled && amount < 1.0f) {
            // Radial fills at less than full are drawn above; the others clip from the left or the bottom.
            const bool kept = item.fillMethod == FillMethod::Vertical ? Clip(c, 0.0f, 1.0f - amount, 1.0f, 1.0f)
                                                                      : Clip(c, 0.0f, 0.0f, amount, 1.0f);
            if (!kept) continue;
        }
        QuadCorners q;
        q.pos[0] = toQuad(c.fx0, c.fy0);
        q.pos[1] = toQuad(c.fx1, c.fy0);
        q.pos[2] = toQuad(c.fx1, c.fy1);
        q.pos[3] = toQuad(c.fx0, c.fy1);
        q.uv[0] = {c.u0, c.v0};
        q.uv[1] = {c.u1, c.v0};
        q.uv[2] = {c.u1, c.v1};
        q.uv[3] = {c.u0, c.v1};
        for (Color& col : q.color) col = item.color;
        m_renderer.Add(q, texture);
    }
}

void UiPainter::PaintText(const UiDrawItem& item, const std::array<Vec2, 4>& quad, Vec2 layoutSize, float scale) {
    TextBox box;
    box.size = layoutSize;
    box.scale = scale;
    box.alignX = HorizontalFraction(item.alignment);
    box.alignY = VerticalFractionFromTop(item.alignment);
    box.wrap = item.horizontalOverflow == HorizontalWrapMode::Wrap;
    box.truncate = item.verticalOverflow == VerticalWrapMode::Truncate;
    const TextFonts fonts{m_regular.get(), m_bold.get()};
    auto toScreen = [&](Vec2 p) { return At(quad, p.x / layoutSize.x, p.y / layoutSize.y); };
    auto sprites = [&](const TextRun& run) -> std::optional<InlineSprite> {
        std::string name = run.spriteName;
        if (name.empty()) {
            if (run.spriteIndex < 0 || run.spriteIndex >= static_cast<int>(kInlineSpriteSheet.size())) {
                WarnOnce("inline:" + std::to_string(run.spriteIndex),
                         "UiPainter: no inline sprite with index " + std::to_string(run.spriteIndex) +
                             "; its place in the text is left empty.");
                return std::nullopt;
            }
            name = kInlineSpriteSheet[run.spriteIndex];
        }
        const SpriteTexture* s = FindSprite(name);
        if (!s) {
            WarnOnce("inline:" + name, "UiPainter: unknown inline sprite '" + name + "'; its place is left empty.");
            return std::nullopt;
        }
        return InlineSprite{s->texture, s->height > 0 ? static_cast<float>(s->width) / s->height : 1.0f};
    };
    AddText(m_renderer, item.runs, fonts, box, toScreen, sprites);
}

}  // namespace engine::detail
