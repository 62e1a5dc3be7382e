/*
 * Turns a string and its style fields into runs of uniformly styled text, then into draw items for
 * the backend. Setters merely store fields; Runs compares them with a snapshot of what it last
 * parsed and parses again on a difference, which also catches fields written without a setter.
 * AppendDrawItems works on copies of those runs and puts shifted copies underneath when the object
 * has an outline.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Outline.h"

namespace engine {

std::span<const EnumName> EnumNames<FontStyle>::Get() {
    static constexpr EnumName kNames[] = {{0, "Normal"}, {1, "Bold"}, {2, "Italic"}, {3, "BoldItalic"}};
    return kNames;
}

void Text::Describe(TypeBuilder<Text>& t) {
    t.Name("Engine.UI.Text").Base<Graphic>();
    t.Field("m_text", &Text::m_text);
    t.Field("m_fontSize", &Text::m_fontSize);
    t.Field("m_fontStyle", &Text::m_fontStyle);
    t.Field("m_alignment", &Text::m_alignment);
    t.Field("m_horizontalOverflow", &Text::m_horizontalOverflow);
    t.Field("m_verticalOverflow", &Text::m_verticalOverflow);
    t.Field("m_richText", &Text::m_richText);
}

void Text::SetText(std::string text) { m_text = std::move(text); }

void Text::SetFontSize(float size) {
    // Written as a negated comparison so that NaN, which fails every ordering test, is refused
    // too.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        log::Warning("Text: font size of '" + Object().Name() + "' must be a positive number; kept " +
                     ToString(m_fontSize) + ".");
        return;
    }
    m_fontSize = size;
}

void Text::SetStyle(FontStyle style) { m_fontStyle = style; }

void Text::SetRichText(bool on) { m_richText = on; }

TextStyle Text::BaseStyle() const {
    TextStyle s;
    s.color = m_color;
    // A bad size from content draws at the default rather than at nothing.
    s.fontSize = (m_fontSize > 0.0f && std::isfinite(m_fontSize)) ? m_fontSize : 32.0f;
    s.bold = m_fontStyle == FontStyle::Bold || m_fontStyle == FontStyle::BoldItalic;
    s.italic = m_fontStyle == FontStyle::Italic || m_fontStyle == FontStyle::BoldItalic;
    return s;
}

const std::vector<TextRun>& Text::Runs() const {
    const TextStyle style = BaseStyle();
    // Each style field copied into a run belongs in this key; one left out would keep showing
    // stale runs after a change. m_parsed covers the first call, when the snapshot holds nothing
    // yet.
    const bool same = m_parsed && m_parsedRich == m_richText && m_parsedText == m_text &&
                      m_parsedStyle.color == style.color && m_parsedStyle.fontSize == style.fontSize &&
                      m_parsedStyle.bold == style.bold && m_parsedStyle.italic == style.italic;
    if (same) return m_runs;
    m_parsed = true;
    m_parsedRich = m_richText;
    m_parsedText = m_text;
    m_parsedStyle = style;
    if (m_richText) {
        m_runs = ParseRichText(m_text, style, Object().Name());
    } else {
        // With tags off the whole string becomes one run, and an empty string none, which
        // AppendDrawItems takes as nothing to draw.
        m_runs.clear();
        if (!m_text.empty()) {
            TextRun run;
            run.text = m_text;
            run.color = style.color;
            run.fontSize = style.fontSize;
            run.bold = style.bold;
            run.italic = style.italic;
            m_runs.push_back(std::move(run));
        }
    }
    return m_runs;
}

void Text::AppendDrawItems(const UiDrawContext& context, std::vector<UiDrawItem>& out) const {
    const auto& runs = Runs();
    if (runs.empty()) return;
    UiDrawItem item = MakeItem(context, UiDrawKind::Text);
    item.runs = runs;
    // Fades the item's own copy. Doing this to the cached runs would multiply the alpha in again
    // on each frame.
    for (TextRun& run : item.runs) run.color.a *= context.groupAlpha;
    item.fontSize = BaseStyle().fontSize;
    item.alignment = m_alignment;
    item.horizontalOverflow = m_horizontalOverflow;
    item.verticalOverflow = m_verticalOverflow;
    const Outline* outline = Object().GetComponent<Outline>();
    if (outline && outline->Enabled() && outline->EffectDistance() > 0.0f && outline->EffectColor().a > 0.0f) {
        // The copies come first, so the text is drawn over its outline.
        for (int i = 0; i < Outline::kCopies; ++i) {
            UiDrawItem copy = item;
            // Brings the offset from canvas units to those of the corners: 2 at a scale of 1.5
            // becomes 3.
            const Vec2 offset = outline->CopyOffset(i) * context.scaleFactor;
            for (Vec2& corner : copy.corners) corner += offset;
            for (TextRun& run : copy.runs) {
                // The run's alpha already holds the group alpha, so the outline fades with the
                // text: 0.8 under a group of 0.5 is 0.4, and an outline alpha of 0.5 makes it 0.2.
                const float alpha = run.color.a * outline->EffectColor().a;
                run.color = outline->EffectColor();
                run.color.a = alpha;
            }
            out.push_back(std::move(copy));
        }
    }
    out.push_back(std::move(item));
}

}  // namespace engine
