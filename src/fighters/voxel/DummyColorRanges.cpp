#include "fighters/voxel/DummyColorRanges.h"

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"

namespace Fighters {

namespace {
/// Seconds a damage effect is simulated before its particles are recoloured.
constexpr float kPreSimulateSeconds = 0.1f;
}  // namespace

std::vector<ColorRange> BuildColorRanges(const std::vector<std::pair<engine::Color, int>>& counts) {
    int total = 0;
    for (const auto& [color, count] : counts) total += count;
    std::vector<ColorRange> ranges;
    if (total <= 0) return ranges;
    float s = 0.0f;
    for (const auto& [color, count] : counts) {
        const float e = s + static_cast<float>(count) / static_cast<float>(total);
        ranges.push_back({s, e, color});
        s = e;
    }
    return ranges;
}

engine::Color PickRangeColor(const std::vector<ColorRange>& ranges, float r) {
    for (const ColorRange& range : ranges)
        if (range.start < r && r < range.end) return range.color;
    return ranges.empty() ? engine::Color(0.0f) : ranges.front().color;
}

void SetColorForParticles(engine::ParticleSystem& system, const std::vector<ColorRange>& ranges,
                          engine::Vec2 gradientRatio, engine::Random& random) {
    system.Simulate(kPreSimulateSeconds, false);
    const auto& bursts = system.Emission().bursts;
    const int n = bursts.empty() ? 0 : bursts.front().maxCount;
    std::vector<engine::Particle> particles(static_cast<std::size_t>(std::max(n, 0)));
    const int live = system.GetParticles(particles);
    const bool scaled = gradientRatio != engine::Vec2(0.0f);
    for (int i = 0; i < live; ++i) {
        engine::Color c = PickRangeColor(ranges, random.Value());
        if (scaled) c *= random.Range(gradientRatio.x, gradientRatio.y);
        particles[static_cast<std::size_t>(i)].startColor = engine::Color32::From(c);
    }
    system.SetParticles(particles, live);
    system.Play(false);
}

}  // namespace Fighters
