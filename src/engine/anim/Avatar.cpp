/*
 * Checks a mapping of humanoid bones to model nodes and works out each bone's rest placement in
 * the model's frame. Both factories meet in Build, which asks a lookup for the chain of local
 * placements behind each path, composes it, then tests required bones and limb order.
 * FromHierarchy only supplies a lookup that reads live transforms. A caller gets a fully checked
 * avatar or null with the reason, not a partial one.
 */
#include "engine/anim/Avatar.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// The length test comes first, so child[parent.size()] is in range and a name follows the slash.
// The slash test stops a shared prefix from counting: "Hips/Spine" is below "Hips", "Hips2/Spine"
// is not, and no path is below itself.
bool Below(const std::string& child, const std::string& parent) {
    return child.size() > parent.size() + 1 && child.compare(0, parent.size(), parent) == 0 &&
           child[parent.size()] == '/';
}

}  // namespace

std::shared_ptr<Avatar> Avatar::Build(const BoneMap& map, const RestLookup& lookup, const Vec3& bodyOffset,
                                      std::string& error) {
    auto avatar = std::make_shared<Avatar>();
    avatar->m_bodyOffset = bodyOffset;
    std::vector<RestNode> chain;
    for (const auto& [bone, path] : map) {
        const int i = static_cast<int>(bone);
        if (i < 0 || i >= kHumanBoneCount) {
            error = "an avatar entry has no humanoid bone id";
            return nullptr;
        }
        Bone& b = avatar->m_bones[static_cast<std::size_t>(i)];
        // A non-empty path doubles as the mapped mark. This works because empty paths are refused
        // below and the path is stored only after its lookup succeeded.
        if (!b.path.empty()) {
            error = "the humanoid bone " + std::string(HumanBoneName(bone)) + " is mapped twice";
            return nullptr;
        }
        chain.clear();
        if (path.empty() || !lookup(path, chain) || chain.empty()) {
            error = "the humanoid bone " + std::string(HumanBoneName(bone)) + " names '" + path +
                    "', which is not a node of the model";
            return nullptr;
        }
        b.path = path;
        // Rest placement in the model's frame: the chain composed from the root's child down.
        Vec3 position(0.0f);
        Quat rotation = math::Identity();
        Vec3 scale(1.0f);
        for (const RestNode& n : chain) {
            // A node's position is placed by its ancestors' rotation and scale, so it must be
            // added before the node's own are multiplied in. A parent at y = 1 with scale 2 and a
            // child at y = 0.5 give 1 + 2 * 0.5 = 2.
            position += rotation * (scale * n.position);
            rotation = rotation * n.rotation;
            scale *= n.scale;
        }
        b.modelRotation = glm::normalize(rotation);
        b.modelPosition = position;
    }
    for (int i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        if (IsRequiredHumanBone(bone) && !avatar->IsMapped(bone)) {
            error = "the required humanoid bone " + std::string(HumanBoneName(bone)) + " is not mapped";
            return nullptr;
        }
    }
    auto path = [&](HumanBone b) -> const std::string& { return avatar->Get(b).path; };
    auto expectBelow = [&](HumanBone child, HumanBone parent) {
        // A pair with an unmapped bone passes, so optional bones may be missing.
        if (!avatar->IsMapped(child) || !avatar->IsMapped(parent) || Below(path(child), path(parent))) return true;
        error = "the humanoid bone " + std::string(HumanBoneName(child)) + " ('" + path(child) + "') is not below " +
                std::string(HumanBoneName(parent)) + " ('" + path(parent) + "')";
        return false;
    };
    for (AvatarIKGoal goal :
         {AvatarIKGoal::LeftFoot, AvatarIKGoal::RightFoot, AvatarIKGoal::LeftHand, AvatarIKGoal::RightHand}) {
        const HumanLimb limb = LimbOf(goal);
        if (!expectBelow(limb.lower, limb.upper) || !expectBelow(limb.end, limb.lower)) return nullptr;
    }
    if (!expectBelow(HumanBone::Spine, HumanBone::Hips) || !expectBelow(HumanBone::Head, HumanBone::Spine) ||
        !expectBelow(HumanBone::LeftUpperLeg, HumanBone::Hips) ||
        !expectBelow(HumanBone::RightUpperLeg, HumanBone::Hips) ||
        !expectBelow(HumanBone::LeftUpperArm, HumanBone::Spine) ||
        !expectBelow(HumanBone::RightUpperArm, HumanBone::Spine))
        return nullptr;
    return avatar;
}

std::shared_ptr<Avatar> Avatar::FromHierarchy(const Transform& root, const BoneMap& map, const Vec3& bodyOffset,
                                              std::string& error) {
    RestLookup lookup = [&root](std::string_view path, std::vector<RestNode>& chain) {
        const Transform* node = root.Find(path);
        if (!node) return false;
        // Climbing while inserting at the front yields root-first order. The root itself is
        // excluded; if the path leads to it, the chain stays empty and Build refuses the bone.
        for (const Transform* t = node; t && t != &root; t = t->Parent())
            chain.insert(chain.begin(), RestNode{t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
        return true;
    };
    return Build(map, lookup, bodyOffset, error);
}

bool Avatar::IsMapped(HumanBone bone) const { return !Get(bone).path.empty(); }

const Avatar::Bone& Avatar::Get(HumanBone bone) const {
    // Static, so the reference returned for an out-of-range bone stays valid.
    static const Bone kNone;
    const int i = static_cast<int>(bone);
    return i >= 0 && i < kHumanBoneCount ? m_bones[static_cast<std::size_t>(i)] : kNone;
}

Avatar::BoneMap Avatar::Map() const {
    BoneMap out;
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (!m_bones[static_cast<std::size_t>(i)].path.empty())
            out.emplace_back(static_cast<HumanBone>(i), m_bones[static_cast<std::size_t>(i)].path);
    return out;
}

}  // namespace engine
