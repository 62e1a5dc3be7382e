#pragma once
// The colours of the training dummy's damage effect: the voxel colours met around a hit, as ranges of [0, 1]
// in proportion to how often each occurs. The particles are recoloured from them by SetColorForParticles.
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "fighters/person/ShapeMeshController.h"

namespace Fighters {

/// From colours in the order first met, each with its count: consecutive ranges whose widths are the counts'
/// shares of the total. No colours (or a zero total) give no ranges.
ColorRanges BuildColorRanges(const std::vector<std::pair<engine::Color, int>>& counts);

}  // namespace Fighters
