/*
 * Turns a font file into glyph bitmaps packed in a texture, and UTF-8 text into the code points
 * that select them. A face keeps the file's bytes and hands out one atlas per pixel size, so it
 * must load successfully before an atlas is requested. Looking up a glyph rasterises it into a
 * page in CPU memory and marks the page dirty; asking for the texture uploads that page. Fetch a
 * text's glyphs first, then the texture, with the GL context current.
 */
#include "engine/backend/sdl_gl/detail/FontAtlas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <epoxy/gl.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace engine::detail {

struct FontFace::Info {
    stbtt_fontinfo font{};
};

FontFace::FontFace() : m_info(std::make_unique<Info>()) {}
FontFace::~FontFace() = default;

bool FontFace::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::Error("Font: cannot open '" + path + "'; its text will not be drawn.");
        return false;
    }
    // The stb font info keeps a pointer into m_data rather than a copy, so these bytes must stay
    // in place as long as atlases rasterise from them.
    m_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    int offset = m_data.empty() ? -1 : stbtt_GetFontOffsetForIndex(m_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&m_info->font, m_data.data(), offset)) {
        log::Error("Font: '" + path + "' is not a TrueType font; its text will not be drawn.");
        m_data.clear();
        return false;
    }
    m_loaded = true;
    return true;
}

FontAtlas& FontFace::AtlasFor(int pixelSize) {
    // Clamping before the lookup makes out-of-range sizes share an atlas: 300 and 256 both use key
    // 256.
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto& slot = m_atlases[pixelSize];
    if (!slot) slot = std::make_unique<FontAtlas>(*this, pixelSize);
    return *slot;
}

FontAtlas::FontAtlas(const FontFace& face, int pixelSize)
    : m_face(face), m_pixelSize(pixelSize), m_pixels(static_cast<std::size_t>(kPageSize) * kPageSize, 0) {
    const stbtt_fontinfo& f = face.m_info->font;
    // Sizes are em sizes, as a UI font size is read; the line is the font's own ascent, descent and gap.
    m_scale = stbtt_ScaleForMappingEmToPixels(&f, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f, &ascent, &descent, &gap);
    m_ascent = ascent * m_scale;
    // stb gives descent as a negative number in font units. With ascent 1600, descent -400, gap 0
    // and scale 0.01, this yields 16 above, 4 below and a line of 20 pixels.
    m_descent = -descent * m_scale;
    m_lineHeight = (ascent - descent + gap) * m_scale;
}

FontAtlas::~FontAtlas() {
    if (m_texture) glDeleteTextures(1, &m_texture);
}

// The returned reference survives later insertions, since unordered_map never moves its elements.
const GlyphInfo& FontAtlas::Glyph(char32_t codepoint) {
    if (auto it = m_glyphs.find(codepoint); it != m_glyphs.end()) return it->second;
    const stbtt_fontinfo& f = m_face.m_info->font;
    GlyphInfo g;
    g.glyphIndex = stbtt_FindGlyphIndex(&f, static_cast<int>(codepoint));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f, g.glyphIndex, &advance, &bearing);
    g.advance = advance * m_scale;
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    stbtt_GetGlyphBitmapBox(&f, g.glyphIndex, m_scale, m_scale, &ix0, &iy0, &ix1, &iy1);
    int w = ix1 - ix0, h = iy1 - iy0;
    if (w > 0 && h > 0) {
        // Shelf packing with a pixel of clear space around each glyph so filtering never bleeds.
        if (m_penX + w + 1 > kPageSize) {
            // Starts a new shelf below the tallest glyph of this one. With the pen at x 1000, a
            // 30-pixel glyph needs 1031 > 1024, so it wraps to x 1.
            m_penX = 1;
            m_penY += m_rowHeight + 1;
            m_rowHeight = 0;
        }
        if (m_penY + h + 1 > kPageSize || w + 2 > kPageSize) {
            if (!m_fullWarned)
                log::Warning("Font: the glyph atlas for size " + std::to_string(m_pixelSize) +
                             " is full; further glyphs are skipped.");
            m_fullWarned = true;
        } else {
            // The stride is the page width, so stb writes the glyph straight into its place in the
            // page.
            stbtt_MakeGlyphBitmap(&f, &m_pixels[static_cast<std::size_t>(m_penY) * kPageSize + m_penX], w, h,
                                  kPageSize, m_scale, m_scale, g.glyphIndex);
            g.x0 = static_cast<float>(ix0);
            g.y0 = static_cast<float>(iy0);
            g.x1 = static_cast<float>(ix1);
            g.y1 = static_cast<float>(iy1);
            g.u0 = static_cast<float>(m_penX) / kPageSize;
            g.v0 = static_cast<float>(m_penY) / kPageSize;
            g.u1 = static_cast<float>(m_penX + w) / kPageSize;
            g.v1 = static_cast<float>(m_penY + h) / kPageSize;
            g.visible = true;
            m_penX += w + 1;
            m_rowHeight = std::max(m_rowHeight, h);
            m_dirty = true;
        }
    }
    // A glyph that did not fit is cached too, invisible but with its advance, so text keeps its
    // spacing.
    return m_glyphs.emplace(codepoint, g).first->second;
}

float FontAtlas::Kerning(const GlyphInfo& left, const GlyphInfo& right) const {
    return stbtt_GetGlyphKernAdvance(&m_face.m_info->font, left.glyphIndex, right.glyphIndex) * m_scale;
}

std::uint32_t FontAtlas::Texture() {
    if (!m_texture) {
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Coverage lives in the red channel; sampled as white with that alpha, like any other texture.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        m_dirty = true;
    }
    // However many glyphs were added, one upload of the whole page covers them.
    if (m_dirty) {
        glBindTexture(GL_TEXTURE_2D, m_texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, m_pixels.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        m_dirty = false;
    }
    return m_texture;
}

// Needs i < text.size(). The bytes E2 82 AC give extra = 2 and lead bits 2, then 0x82, then
// 0x20AC, and i moves by 3.
char32_t NextCodepoint(const std::string& text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) {
            // Skips only the lead byte, so C3 41 yields U+FFFD and then a normal 'A'.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += extra + 1;
    return cp;
}

}  // namespace engine::detail
