#pragma once
// TrueType fonts rasterised into glyph atlases, one atlas per font and pixel size, glyphs added on demand.
// Private to the window backend.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine::detail {

/// Where one glyph sits in its atlas and how it is placed relative to the pen (pixels, y down).
struct GlyphInfo {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< quad relative to the pen on the baseline
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  ///< atlas texture coordinates
    float advance = 0;                     ///< pen advance in pixels
    int glyphIndex = 0;                    ///< the font's glyph (kerning); 0 for a missing glyph
    bool visible = false;                  ///< false for blanks (space) and glyphs that did not fit
};

class FontFace;

/// The glyphs of one font at one pixel size, in a single-channel texture page of kPageSize squared.
class FontAtlas {
public:
    static constexpr int kPageSize = 1024;

    FontAtlas(const FontFace& face, int pixelSize);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    /// The glyph of a code point, rasterised on first use; a missing one maps to the font's fallback glyph.
    const GlyphInfo& Glyph(char32_t codepoint);
    /// Extra pen advance between two glyphs in pixels.
    float Kerning(const GlyphInfo& left, const GlyphInfo& right) const;
    float Ascent() const { return m_ascent; }    ///< pixels above the baseline
    float Descent() const { return m_descent; }  ///< pixels below the baseline (positive)
    float LineHeight() const { return m_lineHeight; }
    int PixelSize() const { return m_pixelSize; }

    /// Uploads new glyphs to the GL texture (creating it on first use) and returns its name.
    std::uint32_t Texture();

private:
    const FontFace& m_face;
    int m_pixelSize;
    float m_scale;
    float m_ascent, m_descent, m_lineHeight;
    std::vector<std::uint8_t> m_pixels;
    std::unordered_map<char32_t, GlyphInfo> m_glyphs;
    int m_penX = 1, m_penY = 1, m_rowHeight = 0;
    bool m_dirty = true;
    bool m_fullWarned = false;
    std::uint32_t m_texture = 0;
};

/// One loaded TrueType file.
class FontFace {
public:
    FontFace();
    ~FontFace();
    /// Reads and parses the file; false (error in the log) when it is missing or not a font.
    bool Load(const std::string& path);
    bool Loaded() const { return m_loaded; }
    /// The atlas for this pixel size (clamped to 4..256), created on first use.
    FontAtlas& AtlasFor(int pixelSize);

private:
    friend class FontAtlas;
    struct Info;
    std::vector<std::uint8_t> m_data;
    std::unique_ptr<Info> m_info;
    std::map<int, std::unique_ptr<FontAtlas>> m_atlases;
    bool m_loaded = false;
};

/// Decodes one UTF-8 code point at `i` and moves `i` past it; invalid bytes decode as U+FFFD.
char32_t NextCodepoint(const std::string& text, std::size_t& i);

}  // namespace engine::detail
