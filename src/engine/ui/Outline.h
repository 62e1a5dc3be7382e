#pragma once
// A soft outline around the glyphs of the Text on the same object: copies of the text in one colour, moved a
// little in eight directions, drawn under it. Only a Text reads it; on other objects it does nothing.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Outline final : public Component {
public:
    static void Describe(TypeBuilder<Outline>& t);

    /// Straight-alpha colour of the outline; default black at 55 %. The text's own alpha and the canvas
    /// groups' alpha multiply it.
    const Color& EffectColor() const { return m_effectColor; }
    void SetEffectColor(const Color& color) { m_effectColor = color; }
    /// How far each copy is moved, in canvas units (screen pixels = units x the canvas scale); default 3.
    /// 0 or less draws no outline.
    float EffectDistance() const { return m_effectDistance; }
    void SetEffectDistance(float distance) { m_effectDistance = distance; }

    /// The eight offsets of the copies, in canvas units, in draw order.
    static constexpr int kCopies = 8;
    Vec2 CopyOffset(int index) const;

private:
    Color m_effectColor{0.0f, 0.0f, 0.0f, 0.55f};
    float m_effectDistance = 3.0f;
};

}  // namespace engine
