/*
 * Reads a gradient back from a material's numbered shader properties and draws it as side-by-side
 * quads with coloured corners. MaterialGradient decides the path: when it yields no colour keys,
 * AppendDrawItems falls back to the plain image. Otherwise the key times become sorted stops, and
 * each neighbouring pair gives one strip. The keys are read again on each AppendDrawItems call, so
 * a change to the material needs no notice to the image.
 */
#include "screens/zones/GradientMaterialImage.h"

#include <algorithm>
#include <string>

#include "engine/render/Shader.h"

namespace Korvo::Modules::LevelsZone::UI {

namespace {

// Joins a property name and a slot number: "_ColorTime" and 2 give "_ColorTime2".
std::string KeySlot(const char* name, int i) { return std::string(name) + std::to_string(i); }

engine::Vec2 Lerp(const engine::Vec2& a, const engine::Vec2& b, float t) { return a + (b - a) * t; }

}  // namespace

void GradientMaterialImage::Describe(engine::TypeBuilder<GradientMaterialImage>& t) {
    t.Name("Korvo.Modules.LevelsZone.UI.GradientMaterialImage").Base<engine::Image>();
    t.Field("m_material", &GradientMaterialImage::m_material);
}

void GradientMaterialImage::SetMaterial(std::shared_ptr<engine::Material> material, bool own) {
    m_material = std::move(material);
    // Ownership needs a material, so passing null with `own` set still leaves the flag false.
    m_ownMaterial = own && m_material;
}

engine::Gradient GradientMaterialImage::MaterialGradient() const {
    engine::Gradient gradient;
    const engine::Material* material = m_material.get();
    if (!material || !material->GetShader() || material->GetShader()->Kind() != engine::ShaderKind::Gradient)
        return gradient;
    // A time below 0 marks a slot the keys do not use.
    const int colors = std::clamp(material->GetInt("_Colors"), 0, 8);
    for (int i = 0; i < colors; ++i) {
        const float time = material->GetFloat(KeySlot("_ColorTime", i));
        if (time >= 0.0f) gradient.colorKeys.push_back({material->GetColor(KeySlot("_Color", i)), time});
    }
    // Clamped like the colour count, so no slot beyond 7 is read whatever number the material
    // holds.
    const int alphas = std::clamp(material->GetInt("_Alphas"), 0, 8);
    for (int i = 0; i < alphas; ++i) {
        const float time = material->GetFloat(KeySlot("_AlphaTime", i));
        if (time >= 0.0f) gradient.alphaKeys.push_back({material->GetFloat(KeySlot("_Alpha", i)), time});
    }
    return gradient;
}

void GradientMaterialImage::AppendDrawItems(const engine::UiDrawContext& context,
                                            std::vector<engine::UiDrawItem>& out) const {
    const engine::Gradient gradient = MaterialGradient();
    if (gradient.colorKeys.empty()) {
        Image::AppendDrawItems(context, out);
        return;
    }
    // Both ends are stops from the start, so the strips span the whole width even if the keys do
    // not. Colour keys at 0 and 0.5 with alpha keys at 0 and 1 give the stops 0, 0.5 and 1, hence
    // two strips.
    std::vector<float> stops{0.0f, 1.0f};
    for (const auto& key : gradient.colorKeys) stops.push_back(std::clamp(key.time, 0.0f, 1.0f));
    for (const auto& key : gradient.alphaKeys) stops.push_back(std::clamp(key.time, 0.0f, 1.0f));
    std::sort(stops.begin(), stops.end());
    // std::unique removes only neighbouring equals, so it relies on the sort; a repeated time
    // would otherwise add a strip of no width.
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());

    // Corners run bottom-left, top-left, top-right, bottom-right; the gradient runs from the left edge (0) to
    // the right edge (1).
    const auto& c = context.corners;
    // The group's alpha scales only the alpha channel: gradient alpha 0.5, image alpha 1 and group
    // alpha 0.5 give 0.25.
    auto tint = [&](float t) {
        engine::Color colour = gradient.Evaluate(t) * m_color;
        colour.a *= context.groupAlpha;
        return colour;
    };
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
        const float a = stops[i], b = stops[i + 1];
        engine::UiDrawItem item = MakeItem(context, engine::UiDrawKind::Image);
        item.sprite.clear();
        // The points are interpolated along the bottom edge (c[0] to c[3]) and the top edge (c[1]
        // to c[2]), so a rotated rect keeps its shape. They keep the corner order of the context,
        // and the colours below must match it: two for the left side, then two for the right.
        item.corners = {Lerp(c[0], c[3], a), Lerp(c[1], c[2], a), Lerp(c[1], c[2], b), Lerp(c[0], c[3], b)};
        item.hasCornerColors = true;
        item.cornerColors = {tint(a), tint(a), tint(b), tint(b)};
        out.push_back(std::move(item));
    }
}

}  // namespace Korvo::Modules::LevelsZone::UI
