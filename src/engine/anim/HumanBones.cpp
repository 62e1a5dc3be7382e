/*
 * Fixed lookups between humanoid bone ids, their text names and the bones of each limb. One table
 * per enum serves both directions, number to name and name to number, and the EnumNames
 * specialisations hand out the same tables. The functions keep no state of their own.
 */
#include "engine/anim/HumanBones.h"

#include <array>

namespace engine {

namespace {

// Row i must hold id i: HumanBoneName indexes by position, while ParseHumanBone returns the stored
// number, so a misplaced row would make the two disagree.
constexpr std::array<EnumName, kHumanBoneCount> kBoneNames{{
    {0, "Hips"},           {1, "Spine"},          {2, "Chest"},          {3, "UpperChest"},   {4, "Neck"},
    {5, "Head"},           {6, "LeftShoulder"},   {7, "RightShoulder"},  {8, "LeftUpperArm"}, {9, "RightUpperArm"},
    {10, "LeftLowerArm"},  {11, "RightLowerArm"}, {12, "LeftHand"},      {13, "RightHand"},   {14, "LeftUpperLeg"},
    {15, "RightUpperLeg"}, {16, "LeftLowerLeg"},  {17, "RightLowerLeg"}, {18, "LeftFoot"},    {19, "RightFoot"},
    {20, "LeftToes"},      {21, "RightToes"},
}};

constexpr std::array<EnumName, 4> kGoalNames{{{0, "LeftFoot"}, {1, "RightFoot"}, {2, "LeftHand"}, {3, "RightHand"}}};
constexpr std::array<EnumName, 4> kHintNames{{{0, "LeftKnee"}, {1, "RightKnee"}, {2, "LeftElbow"}, {3, "RightElbow"}}};

}  // namespace

std::string_view HumanBoneName(HumanBone bone) {
    const int i = static_cast<int>(bone);
    // Count is 22, one past the last row, so it yields the empty view just as a negative number
    // does.
    return i >= 0 && i < kHumanBoneCount ? kBoneNames[static_cast<std::size_t>(i)].name : std::string_view{};
}

std::optional<HumanBone> ParseHumanBone(std::string_view name) {
    // Count has no row, so the text "Count" parses to none.
    for (const EnumName& e : kBoneNames)
        if (e.name == name) return static_cast<HumanBone>(e.value);
    return std::nullopt;
}

bool IsRequiredHumanBone(HumanBone bone) {
    switch (bone) {
        case HumanBone::Chest:
        case HumanBone::UpperChest:
        case HumanBone::Neck:
        case HumanBone::LeftShoulder:
        case HumanBone::RightShoulder:
        case HumanBone::LeftToes:
        case HumanBone::RightToes:
        case HumanBone::Count: return false;
        default: return true;
    }
}

HumanLimb LimbOf(AvatarIKGoal goal) {
    switch (goal) {
        case AvatarIKGoal::LeftFoot: return {HumanBone::LeftUpperLeg, HumanBone::LeftLowerLeg, HumanBone::LeftFoot};
        case AvatarIKGoal::RightFoot: return {HumanBone::RightUpperLeg, HumanBone::RightLowerLeg, HumanBone::RightFoot};
        case AvatarIKGoal::LeftHand: return {HumanBone::LeftUpperArm, HumanBone::LeftLowerArm, HumanBone::LeftHand};
        // Leaves the switch for the return below, so that every path yields a limb.
        case AvatarIKGoal::RightHand: break;
    }
    return {HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::RightHand};
}

// The spans point into constexpr tables of static lifetime, so callers may keep them.
std::span<const EnumName> EnumNames<HumanBone>::Get() { return kBoneNames; }
std::span<const EnumName> EnumNames<AvatarIKGoal>::Get() { return kGoalNames; }
std::span<const EnumName> EnumNames<AvatarIKHint>::Get() { return kHintNames; }

}  // namespace engine
