#pragma once
// The doll's skeletal clips, authored as poses over time and sampled into keys: every clip keys every bone's
// rotation and the hips' position, so a cross-fade never leaves a bone in another clip's pose.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace dollgen {

using engine::Quat;
using engine::Vec3;

struct ClipDef {
    std::string name;
    float length = 1.0f;  ///< seconds
    bool loop = false;
    std::vector<float> times;
    std::vector<std::vector<Quat>> rotations;  ///< [key][bone of Bones()], local, engine frame
    std::vector<Vec3> hips;                    ///< [key] the hips' local position
};

/// "idle", "pose", "run", "dance_0".."dance_3", "jump", "sit", "idle_action".
std::vector<ClipDef> Clips();

}  // namespace dollgen
