#pragma once
// The humanoid bone ids an avatar maps to a model's bones, and the ids of the IK pass's goals and hints.
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/FieldType.h"

namespace engine {

enum class HumanBone : int {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    LeftToes,
    RightToes,
    Count
};

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBone::Count);

/// "Hips", "LeftUpperArm", ...; empty for Count or a value out of range.
std::string_view HumanBoneName(HumanBone bone);
/// The id of a name HumanBoneName gives (exact spelling); none otherwise.
std::optional<HumanBone> ParseHumanBone(std::string_view name);
/// True for the bones every avatar must map: hips, spine, head, and the upper, lower and end bone of each
/// limb. Chest, upper chest, neck, shoulders and toes may be left out.
bool IsRequiredHumanBone(HumanBone bone);

/// The end effectors the IK pass moves.
enum class AvatarIKGoal : int { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
/// The middle joints that choose each limb's bend plane.
enum class AvatarIKHint : int { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };

/// A limb's three bones: upper, lower and end; hint i belongs to goal i.
struct HumanLimb {
    HumanBone upper;
    HumanBone lower;
    HumanBone end;
};
HumanLimb LimbOf(AvatarIKGoal goal);

template <>
struct EnumNames<HumanBone> {
    static std::span<const EnumName> Get();
};
template <>
struct EnumNames<AvatarIKGoal> {
    static std::span<const EnumName> Get();
};
template <>
struct EnumNames<AvatarIKHint> {
    static std::span<const EnumName> Get();
};

}  // namespace engine
