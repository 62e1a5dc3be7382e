#pragma once
// The colours of the training dummy's damage effect: the voxel colours met around a hit, as ranges of [0, 1]
// in proportion to how often each occurs, and the recolouring of a particle system's live particles from them.
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
class ParticleSystem;
}

namespace Fighters {

/// One range (start, end) of [0, 1] and the colour it stands for.
struct ColorRange {
    float start = 0.0f;
    float end = 0.0f;
    engine::Color color{0.0f};
};

/// From colours in the order first met, each with its count: consecutive ranges whose widths are the counts'
/// shares of the total. No colours (or a zero total) give no ranges.
std::vector<ColorRange> BuildColorRanges(const std::vector<std::pair<engine::Color, int>>& counts);

/// The colour of the first range with start < r < end (both strict); the first range's colour when none holds;
/// transparent black with no ranges.
engine::Color PickRangeColor(const std::vector<ColorRange>& ranges, float r);

/// Simulates the system 0.1 s, gives each of up to n live particles (n: the whole part of the maximum count of
/// its first timed emission entry) a start colour drawn from the ranges, scaled in all four channels by a
/// factor drawn in `gradientRatio` unless that is (0, 0), writes them back and plays the system.
void SetColorForParticles(engine::ParticleSystem& system, const std::vector<ColorRange>& ranges,
                          engine::Vec2 gradientRatio, engine::Random& random);

}  // namespace Fighters
