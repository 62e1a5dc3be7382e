#pragma once
// A humanoid avatar: which bone of a model plays each humanoid bone, and that bone's rest placement in the
// model's own frame. One avatar is shared by every animator that plays the model.
//
// The model's frame is the animator's object: at rest a humanoid stands upright in it, facing its +z, with
// its left side at -x. Rest placements relative to that frame let the IK pass speak of rotations in the
// humanoid body frame (identity: upright, facing the model's +z), whatever axes the model's bones use.
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/HumanBones.h"
#include "engine/core/SharedFieldType.h"
#include "engine/core/Math.h"

namespace engine {

class Transform;

class Avatar {
public:
    struct Bone {
        std::string path;  ///< '/'-separated names below the animator's object; empty when not mapped
        Quat modelRotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< rest rotation in the model's frame
        Vec3 modelPosition{0.0f};                    ///< rest position in the model's frame, unscaled
    };
    /// The rest placement of one node relative to its parent.
    struct RestNode {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
    };
    /// Fills `chain` with the rest placements of the nodes along `path`, from the first name below the model
    /// root down to the node itself; false when no node has that path.
    using RestLookup = std::function<bool(std::string_view path, std::vector<RestNode>& chain)>;
    using BoneMap = std::vector<std::pair<HumanBone, std::string>>;

    /// An avatar for `map` (each humanoid bone at most once); `bodyOffset` runs from the hips to the body
    /// centre at rest, in the model's frame. Null, with the reason in `error`, when a required bone is
    /// missing, a path names no node, or a limb's bones do not hang below one another.
    static std::shared_ptr<Avatar> Build(const BoneMap& map, const RestLookup& lookup, const Vec3& bodyOffset,
                                         std::string& error);
    /// The same, taking the present placement of the objects below `root` as their rest pose.
    static std::shared_ptr<Avatar> FromHierarchy(const Transform& root, const BoneMap& map, const Vec3& bodyOffset,
                                                 std::string& error);

    bool IsMapped(HumanBone bone) const;
    /// The bone's entry (an empty path when it is not mapped, or for Count).
    const Bone& Get(HumanBone bone) const;
    const Vec3& BodyOffset() const { return m_bodyOffset; }
    /// Every mapped bone with its path.
    BoneMap Map() const;

private:
    std::array<Bone, kHumanBoneCount> m_bones;
    Vec3 m_bodyOffset{0.0f};
};

/// An animator's avatar is shared by its copies; model instantiation sets it, content fields do not.
template <>
struct FieldTypeTrait<std::shared_ptr<const Avatar>> : SharedFieldTrait<Avatar> {};

}  // namespace engine
