/*
 * Turns colour counts into consecutive ranges over 0..1, each as wide as its share: counts 3 and 1
 * give 0..0.75 and 0.75..1.
 */
#include "fighters/voxel/DummyColorRanges.h"

namespace Fighters {

ColorRanges BuildColorRanges(const std::vector<std::pair<engine::Color, int>>& counts) {
    int total = 0;
    for (const auto& [color, count] : counts) total += count;
    ColorRanges ranges;
    // Avoids dividing by zero; empty input gives no ranges.
    if (total <= 0) return ranges;
    float s = 0.0f;
    for (const auto& [color, count] : counts) {
        const float e = s + static_cast<float>(count) / static_cast<float>(total);
        ranges.emplace_back(engine::Vec2(s, e), color);
        s = e;
    }
    return ranges;
}

}  // namespace Fighters
