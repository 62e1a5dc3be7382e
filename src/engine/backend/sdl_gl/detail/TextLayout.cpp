/*
 * Turns text runs into quads in two stages. The first walks the code points, placing glyphs and
 * sprites as pieces on lines with a running pen and wrapping at spaces. The second measures the
 * lines, drops those that do not fit, aligns the block and hands each visible piece to the
 * renderer. Measuring has to wait until the lines are final, since a wrap can move pieces, and
 * with them their heights, to the next line.
 */
#include "engine/backend/sdl_gl/detail/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl_gl/detail/FontAtlas.h"
#include "engine/backend/sdl_gl/detail/GlRenderer.h"

namespace engine::detail {

namespace {

// Italic runs lean by this much of their height: DejaVu's own slant.
constexpr float kItalicSlant = 0.2f;

// One glyph or sprite on a line. The atlas is set for sprites too, as its metrics size the line.
// With neither glyph nor sprite, the piece only takes up room.
struct Piece {
    FontAtlas* atlas = nullptr;     // glyph pieces
    const GlyphInfo* glyph = nullptr;
    std::optional<InlineSprite> sprite;  // inline sprite pieces
    float spriteHeight = 0.0f;
    Color color{1.0f};
    float x = 0.0f;  // pen position from the line start
    float advance = 0.0f;
    bool italic = false;
    bool space = false;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0.0f;
    float ascent = 0.0f;
    float descent = 0.0f;
    float height = 0.0f;
};

// Falls back to the other weight when the wanted face is absent or not loaded. Null makes the
// caller skip the whole run, its line breaks included.
FontFace* FaceFor(const TextFonts& fonts, bool bold) {
    FontFace* wanted = bold ? fonts.bold : fonts.regular;
    FontFace* other = bold ? fonts.regular : fonts.bold;
    if (wanted && wanted->Loaded()) return wanted;
    if (other && other->Loaded()) return other;
    return nullptr;
}

}  // namespace

void AddText(GlRenderer& renderer, const std::vector<TextRun>& runs, const TextFonts& fonts, const TextBox& box,
             const BoxToScreen& toScreen, const InlineSpriteLookup& sprites) {
    std::vector<Line> lines(1);
    float pen = 0.0f;
    const GlyphInfo* previousGlyph = nullptr;  // for kerning, within one atlas
    const FontAtlas* previousAtlas = nullptr;
    // Reset to -1 on each new line, so a single word wider than the box is not broken and runs
    // past the edge.
    int lastSpace = -1;  // index in the current line of the last space: where it may break
    FontAtlas* lastAtlas = nullptr;
    auto newLine = [&] {
        lines.push_back({});
        pen = 0.0f;
        previousGlyph = nullptr;
        lastSpace = -1;
    };
    auto place = [&](Piece p) {
        Line* line = &lines.back();
        // A space never starts a wrap, so it may hang over the edge; the half pixel absorbs
        // rounding in the advances.
        if (box.wrap && !p.space && lastSpace >= 0 && pen + p.advance > box.size.x + 0.5f) {
            // The word after the last space moves to a new line.
            std::vector<Piece> word(line->pieces.begin() + lastSpace + 1, line->pieces.end());
            // Drops the breaking space along with the word after it.
            line->pieces.resize(lastSpace);
            // Rebases the moved word to start at 0: if it began at 60 and the pen was at 95, the
            // pen continues at 35. With no word yet, the shift is the pen itself and the new piece
            // starts at 0.
            const float shift = word.empty() ? pen : word.front().x;
            const float carried = pen - shift;
            newLine();
            line = &lines.back();
            for (Piece& w : word) {
                w.x -= shift;
                line->pieces.push_back(w);
            }
            pen = carried;
            p.x = pen;
        }
        if (p.space) lastSpace = static_cast<int>(line->pieces.size());
        line->pieces.push_back(p);
        pen += p.advance;
        previousGlyph = p.glyph;
        previousAtlas = p.atlas;
    };

    for (const TextRun& run : runs) {
        FontFace* face = FaceFor(fonts, run.bold);
        if (!face) continue;
        // Pieces hold pointers to this atlas and its glyphs until the drawing loop, so both must
        // stay in place while later runs fetch more.
        FontAtlas& atlas = face->AtlasFor(static_cast<int>(std::lround(run.fontSize * box.scale)));
        lastAtlas = &atlas;
        if (run.IsSprite()) {
            Piece p;
            p.atlas = &atlas;
            // Without a texture the piece still advances by a square of the font's pixel size.
            p.sprite = sprites ? sprites(run) : std::nullopt;
            p.spriteHeight = static_cast<float>(atlas.PixelSize());
            p.advance = p.spriteHeight * (p.sprite ? p.sprite->aspect : 1.0f);
            p.color = run.color;
            p.x = pen;
            place(p);
            continue;
        }
        for (std::size_t i = 0; i < run.text.size();) {
            // The loop has no increment of its own and relies on this call to move i forward.
            char32_t cp = NextCodepoint(run.text, i);
            if (cp == '\r') continue;
            if (cp == '\n') {
                // An empty line still takes the height of the text it is in.
                lines.back().ascent = std::max(lines.back().ascent, atlas.Ascent());
                lines.back().descent = std::max(lines.back().descent, atlas.Descent());
                lines.back().height = std::max(lines.back().height, atlas.LineHeight());
                newLine();
                continue;
            }
            Piece p;
            p.atlas = &atlas;
            p.glyph = &atlas.Glyph(cp == '\t' ? U' ' : cp);
            // Kerning applies only within one atlas. It moves the pen before x is taken, and a
            // sprite or a new line clears the previous glyph, so no pair spans them.
            if (previousGlyph && previousAtlas == &atlas) pen += atlas.Kerning(*previousGlyph, *p.glyph);
            p.advance = p.glyph->advance;
            p.color = run.color;
            p.italic = run.italic;
            p.space = cp == ' ' || cp == '\t';
            p.x = pen;
            place(p);
        }
    }
    if (!lastAtlas) return;

    for (Line& line : lines) {
        // Trailing spaces take no room when the line is aligned.
        while (!line.pieces.empty() && line.pieces.back().space) line.pieces.pop_back();
        line.width = line.pieces.empty() ? 0.0f : line.pieces.back().x + line.pieces.back().advance;
        for (const Piece& p : line.pieces) {
            line.ascent = std::max(line.ascent, p.atlas->Ascent());
            line.descent = std::max(line.descent, p.atlas->Descent());
            line.height = std::max(line.height, p.atlas->LineHeight());
        }
        // Reached by lines with no pieces left and no height from a line break, such as one of
        // spaces only.
        if (line.height <= 0.0f) {
            line.ascent = lastAtlas->Ascent();
            line.descent = lastAtlas->Descent();
            line.height = lastAtlas->LineHeight();
        }
    }
    // The block runs from the first line's top to the last line's bottom.
    auto blockHeight = [&](std::size_t count) {
        // The last line counts ascent plus descent, without its gap: three lines of height 20,
        // ascent 15 and descent 4 make 20 + 20 + 19 = 59. The count must be at least 1.
        float h = 0.0f;
        for (std::size_t i = 0; i + 1 < count; ++i) h += lines[i].height;
        return h + lines[count - 1].ascent + lines[count - 1].descent;
    };
    std::size_t shown = lines.size();
    if (box.truncate)
        while (shown > 1 && blockHeight(shown) > box.size.y + 0.5f) --shown;

    // When the block is taller than the box the difference is negative, and alignY decides how
    // much sticks out at the top.
    float baseline = (box.size.y - blockHeight(shown)) * box.alignY + lines[0].ascent;
    for (std::size_t li = 0; li < shown; ++li) {
        const Line& line = lines[li];
        // Steps from the previous line's top by its height, then down by this line's ascent, so
        // mixed sizes do not overlap. The unrounded baseline is carried on, which keeps rounding
        // errors from adding up.
        if (li > 0) baseline += lines[li - 1].height - lines[li - 1].ascent + line.ascent;
        // Whole pixels keep the glyphs as sharp as they were rasterised.
        const float y = std::round(baseline);
        const float x0 = std::round((box.size.x - line.width) * box.alignX);
        for (const Piece& p : line.pieces) {
            const float gx = x0 + std::round(p.x);
            QuadCorners q;
            std::uint32_t texture = 0;
            if (p.glyph) {
                const GlyphInfo& g = *p.glyph;
                if (!g.visible) continue;
                const float lean = p.italic ? kItalicSlant : 0.0f;
                // Corners leaning right above the baseline and left below it.
                q.pos[0] = {gx + g.x0 - lean * g.y0, y + g.y0};
                q.pos[1] = {gx + g.x1 - lean * g.y0, y + g.y0};
                q.pos[2] = {gx + g.x1 - lean * g.y1, y + g.y1};
                q.pos[3] = {gx + g.x0 - lean * g.y1, y + g.y1};
                q.uv[0] = {g.u0, g.v0};
                q.uv[1] = {g.u1, g.v0};
                q.uv[2] = {g.u1, g.v1};
                q.uv[3] = {g.u0, g.v1};
                texture = p.atlas->Texture();
            } else if (p.sprite) {
                // Sits on the baseline, reaching a little below it like the letters do.
                const float bottom = y + p.atlas->Descent() * 0.35f;
                const float top = bottom - p.spriteHeight;
                q.pos[0] = {gx, top};
                q.pos[1] = {gx + p.advance, top};
                q.pos[2] = {gx + p.advance, bottom};
                q.pos[3] = {gx, bottom};
                q.uv[0] = {0.0f, 0.0f};
                q.uv[1] = {1.0f, 0.0f};
                q.uv[2] = {1.0f, 1.0f};
                q.uv[3] = {0.0f, 1.0f};
                texture = p.sprite->texture;
            } else {
                continue;
            }
            for (int k = 0; k < 4; ++k) {
                // Mapped last, so the rounding above is in layout pixels, before any transform to
                // the screen.
                q.pos[k] = toScreen(q.pos[k]);
                q.color[k] = p.color;
            }
            renderer.Add(q, texture);
        }
    }
}

}  // namespace engine::detail
