/*
 * Writes gradient keys into numbered shader properties, clearing the whole slot range first so
 * that a material reused for a shorter gradient keeps nothing of the longer one. The key structs
 * describe their fields to the type registry under fixed names. SetMaterial is separate from this:
 * it fetches a material on demand and remembers the attempt, not just the result.
 */
#include "fighters/person/MaterialExtension.h"

#include <algorithm>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/MaterialAsset.h"

namespace Fighters {

void Gradient::ColorKey::Describe(engine::TypeBuilder<ColorKey>& t) {
    t.Name("Fighters.Gradient.ColorKey");
    t.Field("color", &ColorKey::color);
    t.Field("time", &ColorKey::time);
}

void Gradient::AlphaKey::Describe(engine::TypeBuilder<AlphaKey>& t) {
    t.Name("Fighters.Gradient.AlphaKey");
    t.Field("alpha", &AlphaKey::alpha);
    t.Field("time", &AlphaKey::time);
}

void Gradient::Describe(engine::TypeBuilder<Gradient>& t) {
    t.Name("Fighters.Gradient");
    t.Field("colorKeys", &Gradient::colorKeys);
    t.Field("alphaKeys", &Gradient::alphaKeys);
}

void MaterialExtension::SetGradient(engine::Material& material, const Gradient& gradient) {
    // Joins prefix and index: slot("_Color", 3) gives "_Color3".
    auto slot = [](const char* name, int i) { return std::string(name) + std::to_string(i); };
    for (int i = 0; i < kSlots; ++i) {
        material.SetColor(slot("_Color", i), engine::Color(1.0f, 0.0f, 1.0f, 1.0f));
        material.SetFloat(slot("_ColorTime", i), -1.0f);
        material.SetFloat(slot("_Alpha", i), -1.0f);
        material.SetFloat(slot("_AlphaTime", i), -1.0f);
    }
    // Both counts are clamped to the slots, so ten colour keys and two alpha keys give 8 and 2,
    // and the loops below cannot write past "_Color7".
    const int colors = std::min(static_cast<int>(gradient.colorKeys.size()), kSlots);
    const int alphas = std::min(static_cast<int>(gradient.alphaKeys.size()), kSlots);
    if (colors < static_cast<int>(gradient.colorKeys.size()) || alphas < static_cast<int>(gradient.alphaKeys.size()))
        engine::log::Error("SetGradient: a gradient has at most eight keys of a kind; the keys past the eighth are left out.");
    for (int i = 0; i < colors; ++i) {
        material.SetColor(slot("_Color", i), gradient.colorKeys[static_cast<std::size_t>(i)].color);
        material.SetFloat(slot("_ColorTime", i), gradient.colorKeys[static_cast<std::size_t>(i)].time);
    }
    for (int j = 0; j < alphas; ++j) {
        material.SetFloat(slot("_Alpha", j), gradient.alphaKeys[static_cast<std::size_t>(j)].alpha);
        material.SetFloat(slot("_AlphaTime", j), gradient.alphaKeys[static_cast<std::size_t>(j)].time);
    }
    // The clamped counts, matching the slots just filled; a kind without keys gets 0 and its slots
    // keep the cleared values.
    material.SetInt("_Colors", colors);
    material.SetInt("_Alphas", alphas);
}

void SetMaterial::Describe(engine::TypeBuilder<SetMaterial>& t) {
    t.Name("Fighters.SetMaterial").Base<engine::Component>();
    t.Field("_egg", &SetMaterial::_egg);
    t.Field("eggRenderer", &SetMaterial::eggRenderer);
}

const std::shared_ptr<engine::Material>& SetMaterial::Egg() {
    // The flag is set before the load, so after a failure later calls return null without another
    // lookup; a material already in _egg skips the load.
    if (!_egg && !m_eggLoaded) {
        m_eggLoaded = true;
        if (const auto* asset = engine::Resources::Load<engine::MaterialAsset>(Rt(), kEggResourcePath))
            _egg = asset->GetMaterial();
    }
    return _egg;
}

}  // namespace Fighters
