// ShapeMeshController's particle side: the explosion template, its mesh shape and the particles' colours.
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"
#include "fighters/person/ShapeMeshController.h"
#include "publisher/audio/AudioManager.h"
#include "publisher/singletons/StaticInstance.h"

namespace Fighters {

void ShapeMeshController::ColorItem::Describe(engine::TypeBuilder<ColorItem>& t) {
    t.Name("Fighters.ShapeMeshController.ColorItem");
    t.Field("Color", &ColorItem::Color);
    t.Field("ProbabilityRange", &ColorItem::ProbabilityRange);
}

ColorRanges ShapeMeshController::ToDictionary(const std::vector<ColorItem>& colorItems) {
    ColorRanges out;
    for (const ColorItem& item : colorItems) {
        // Ranges are matched by exact equality, so (0, 0.5) red followed by (0, 0.5) blue gives
        // one blue entry, while ranges that merely overlap both stay.
        auto same = std::find_if(out.begin(), out.end(),
                                 [&](const auto& entry) { return entry.first == item.ProbabilityRange; });
        if (same != out.end())
            same->second = item.Color;
        else
            out.emplace_back(item.ProbabilityRange, item.Color);
    }
    return out;
}

std::vector<ShapeMeshController::ColorItem> ShapeMeshController::FromDictionary(const ColorRanges& colorsProbabilities) {
    std::vector<ColorItem> out;
    out.reserve(colorsProbabilities.size());
    for (const auto& [range, color] : colorsProbabilities) out.push_back(ColorItem{color, range});
    return out;
}

// Both ends are exclusive, so with (0, 0.25) red and (0.25, 1) blue a draw of 0.6 gives blue, but
// a draw of exactly 0.25 fits neither and falls back to red, the first entry. Where ranges
// overlap, the earlier one wins.
engine::Color PickRangeColor(const ColorRanges& ranges, float r) {
    if (ranges.empty()) return engine::Color(0.0f);
    for (const auto& [range, color] : ranges)
        if (range.x < r && r < range.y) return color;
    return ranges.front().second;
}

void SetColorForParticles(engine::ParticleSystem& system, const ColorRanges& colorsProbabilities,
                          engine::Vec2 colorGradientRatio, engine::Random& rng, bool withChildren) {
    // Simulating comes first because the count and the copy below cover only particles that
    // already exist.
    system.Simulate(0.1f, withChildren);
    const auto& bursts = system.Emission().bursts;
    // A system that only emits over time has no count to go by: every live particle is recoloured.
    const int live = system.ParticleCount();
    // A burst maximum of 30 with 12 live particles recolours 12; with 50 live it recolours 30. A
    // negative maximum counts as zero, which keeps the loop inside the array.
    const int n = bursts.empty() ? live : std::min(live, std::max(0, bursts.front().maxCount));
    std::vector<engine::Particle> particles(static_cast<std::size_t>(live));
    system.GetParticles(particles);
    const bool scaled = colorGradientRatio != engine::Vec2(0.0f);
    for (int i = 0; i < n; ++i) {
        engine::Color color = PickRangeColor(colorsProbabilities, rng.Value());
        if (scaled) color *= rng.Range(colorGradientRatio.x, colorGradientRatio.y);
        particles[static_cast<std::size_t>(i)].startColor = engine::Color32::From(color);
    }
    // All live particles are written back, not just the first n, so those past n keep the colour
    // they had.
    system.SetParticles(particles, live);
    system.Play(withChildren);
}

// The order matters: the mesh must exist before the particle system can take it as its shape, and
// the system must exist before its particles can be recoloured. The zero ratio passed on means the
// list's colours are used unscaled.
void ShapeMeshController::PlayEffect() {
    GenerateMesh();
    SetParticleSystemMesh();
    engine::ParticleSystem* effect = m_explosionEffect.Get();
    if (!effect) return;
    SetColorForParticles(*effect, ToDictionary(m_colorsProbabilities), engine::Vec2(0.0f), Rt().Rng());
    engine::SceneObject* object = &effect->Object();
    // Particles emitted at the very end of the duration still need their full lifetime: a duration
    // of 1 s with lifetimes from 0.5 to 2 s gives 3 s. Taking the larger of the two values works
    // whichever way round they are set.
    const float life = effect->Main().duration + std::max(effect->Main().startLifetime.min, effect->Main().startLifetime.max);
    engine::TimerOptions options;
    // The callback captures a raw pointer, so the timer must not outlive the object; that same
    // object is named as its owner.
    options.owner = object;
    Rt().Tasks().Delay(life, [object] { engine::Destroy(object); }, options);
}

void ShapeMeshController::SetParticleSystemMesh() {
    if (!m_bakedMesh) return;
    const Configs::ExplosionEffects* effects = m_explosionEffects.Get();
    const engine::TemplateAsset* effectTemplate = effects ? effects->GetRandomExplosionEffect(Rt().Rng()) : nullptr;
    if (!effectTemplate) {
        engine::log::Error(Object().Name() + ": no explosion effect to play; the body bursts without particles.");
        return;
    }
    engine::SceneObject* copy = engine::Instantiate(*effectTemplate, GetTransform().Parent());
    engine::ParticleSystem* effect = copy ? copy->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
    if (!effect) {
        engine::log::Error(Object().Name() + ": the explosion effect has no particle system; it is left out.");
        if (copy) engine::Destroy(copy);
        return;
    }
    m_explosionEffect = effect;
    // The hit sound plays through the game's sound player; a scene without one (a test scene) bursts silently
    // rather than reporting the missing player.
    if (const Publisher::StaticInstances* instances = m_instances.Get())
        if (auto* player = Publisher::StaticInstance<ZORIDE::AudioManager>::Get(*instances))
            player->OpenAudio(ZORIDE::AudioType::GAME_HIT);
    // Once detached, the explosion no longer depends on the parent it was created under and can
    // finish after the body is gone.
    copy->GetTransform().SetParent(nullptr, true);
    m_bakedMesh->name = "Combined_mesh";
    engine::ParticleShapeModule& shape = effect->Shape();
    shape.enabled = true;
    shape.shapeType = engine::ParticleShapeType::Mesh;
    // The shape is given the current mesh itself. GenerateMesh builds a new mesh each time instead
    // of refilling this one, so a later bake does not change a burst that is already running.
    shape.mesh = m_bakedMesh;
    if (shape.useMeshColors) shape.texture = m_meshTexture;
}

// The combined mesh is only a working copy here and is dropped on both ways out, so BakedMesh() is
// null afterwards. The bake also leaves the parts' transforms moved.
void ShapeMeshController::GenerateColorsList() {
    GenerateMesh();
    const engine::Texture2D* texture = m_meshTexture.get();
    const engine::Mesh& mesh = *m_bakedMesh;
    // CombineInto drops the texture coordinates of the whole mesh when one part lacks them, so a
    // single such part is enough to end up here.
    if (!texture || mesh.vertices.empty() || mesh.uv.size() != mesh.vertices.size()) {
        engine::log::Error(Object().Name() + ": no texture or no textured vertices to take the colour list from.");
        m_bakedMesh.reset();
        return;
    }
    // Two decimals, ties to even (nearbyint under the default rounding mode).
    auto round2 = [](float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v) * 100.0) / 100.0); };
    std::vector<std::pair<engine::Color, int>> counts;
    for (const engine::Vec2& uv : mesh.uv) {
        const engine::Color c = texture->GetPixelBilinear(uv.x, uv.y);
        // Rounding first is what lets the exact comparison below group near shades: 0.118 and
        // 0.123 both become 0.12. Alpha is fixed at 1, so differences in transparency do not split
        // a colour.
        const engine::Color key(round2(c.r), round2(c.g), round2(c.b), 1.0f);
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& e) { return e.first == key; });
        if (it != counts.end())
            ++it->second;
        else
            counts.emplace_back(key, 1);
    }
    ColorRanges ranges;
    float start = 0.0f;
    const auto total = static_cast<float>(mesh.vertices.size());
    for (const auto& [color, count] : counts) {
        // Each range starts where the last one ended: of 200 vertices, 50 red and 150 blue give
        // (0, 0.25) and (0.25, 1). A uniform draw therefore hits a colour about as often as it
        // occurs among the vertices.
        const float end = start + static_cast<float>(count) / total;
        ranges.emplace_back(engine::Vec2(start, end), color);
        start = end;
    }
    m_colorsProbabilities = FromDictionary(ranges);
    m_bakedMesh.reset();
}

}  // namespace Fighters
