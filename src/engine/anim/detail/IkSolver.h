#pragma once
// The humanoid IK pass: what the IK callback sets (goals, hints, look-at, body) and the solve that follows it.
#include <array>

#include "engine/anim/HumanBones.h"
#include "engine/anim/detail/PoseBuffer.h"

namespace engine {
class Avatar;
}

namespace engine::anim_detail {

/// Pose-buffer node of each humanoid bone, or -1.
using HumanNodes = std::array<int, kHumanBoneCount>;

struct IkGoal {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< humanoid frame: the end bone's rotation over its rest rotation
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
};

struct IkHint {
    Vec3 position{0.0f};
    float weight = 0.0f;
};

struct IkState {
    std::array<IkGoal, 4> goals;
    std::array<IkHint, 4> hints;
    Vec3 lookAt{0.0f};
    float lookWeight = 0.0f, lookBody = 0.0f, lookHead = 1.0f, lookEyes = 0.0f, lookClamp = 0.5f;
    Vec3 bodyPosition{0.0f};
    Quat bodyRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool bodyMoved = false;  ///< the callback set the body position or rotation
};

/// The body position and rotation of the pose now (hips plus the avatar's rest offset, humanoid frame).
void ReadBody(const PoseBuffer& pose, const Avatar& avatar, const HumanNodes& nodes, Vec3& position, Quat& rotation);

/// Starts a pass: goals and hints at the animated pose with weight 0, the look-at weight 0, the body as
/// animated. The look-at position is kept.
void BeginPass(const PoseBuffer& pose, const Avatar& avatar, const HumanNodes& nodes, IkState& state);

/// Body, then look-at, then each limb (two bones bent in the hint's plane), then the end rotations.
void Solve(PoseBuffer& pose, const Avatar& avatar, const HumanNodes& nodes, const IkState& state);

}  // namespace engine::anim_detail
