#pragma once
// A text label: a string (rich text by default) drawn in its rect with a font size, colour and alignment.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace engine {

enum class FontStyle : std::uint8_t { Normal, Bold, Italic, BoldItalic };

template <>
struct EnumNames<FontStyle> {
    static std::span<const EnumName> Get();
};

class Text : public Graphic {
public:
    static void Describe(TypeBuilder<Text>& t);

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    /// SetText(Format(format, args...)): numbers in the game's formats ("{0:0.00}", "x{0}").
    template <class... A>
    void SetTextFormat(std::string_view format, const A&... args) {
        SetText(Format(format, args...));
    }

    /// Pixels in canvas units; default 32. Sizes of 0 or less are refused with a warning.
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size);
    FontStyle Style() const { return m_fontStyle; }
    void SetStyle(FontStyle style);
    UiAnchor Alignment() const { return m_alignment; }
    void SetAlignment(UiAnchor alignment) { m_alignment = alignment; }
    HorizontalWrapMode HorizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) { m_horizontalOverflow = mode; }
    VerticalWrapMode VerticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode) { m_verticalOverflow = mode; }
    /// Parse tags (see RichText.h); when off the string is shown as written. Default on.
    bool RichText() const { return m_richText; }
    void SetRichText(bool on);

    /// The text as runs of one style, parsed on first use after a change.
    const std::vector<TextRun>& Runs() const;

    void AppendDrawItems(const UiDrawContext& context, std::vector<UiDrawItem>& out) const override;

private:
    TextStyle BaseStyle() const;

    std::string m_text;
    float m_fontSize = 32.0f;
    FontStyle m_fontStyle = FontStyle::Normal;
    UiAnchor m_alignment = UiAnchor::UpperLeft;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    bool m_richText = true;

    // Parsed runs and what they were parsed from (fields may also be written by content loading).
    mutable std::vector<TextRun> m_runs;
    mutable std::string m_parsedText;
    mutable TextStyle m_parsedStyle;
    mutable bool m_parsedRich = true;
    mutable bool m_parsed = false;
};

}  // namespace engine
