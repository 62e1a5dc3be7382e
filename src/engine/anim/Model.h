#pragma once
// A model read from a glTF 2.0 file: its node tree (names and rest placements), skinned meshes with their
// bones, clips and humanoid avatar. Shared by every copy made from it.
//
// glTF is right-handed (+z is the model's front, its left side at +x); the engine's frame keeps +y up and +z
// forward with the right side at +x, so reading mirrors x: positions and directions (x, y, z) -> (-x, y, z),
// rotations (x, y, z, w) -> (x, -y, -z, w), matrices S·M·S, and each triangle's winding is reversed so that
// cross(b - a, c - a) still points out of the surface. A model faces +z in both.
//
// What the file may carry for the engine in "extras":
//   the scene:     "humanoid": {"Hips": "<node name>", "LeftUpperArm": "<node name>", ...}   (HumanBones.h
//                  names) and "bodyOffset": [x, y, z] (glTF frame, from the hips to the body centre at rest);
//   a node:        "active": false   (the object starts inactive: clothes not worn, for example);
//   an animation:  "loop": true.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Avatar.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class SceneObject;
class SceneWorld;
class Transform;

struct ModelNode {
    std::string name;
    std::string path;  ///< '/'-separated names below the root; empty for the root
    int parent = -1;   ///< index into the nodes; -1 for the root
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 scale{1.0f};
    bool active = true;
    int mesh = -1;  ///< into Meshes(); -1 for none
    int skin = -1;  ///< into Skins(); -1 for a rigid mesh
};

struct ModelSkin {
    std::vector<int> joints;  ///< node indices, in the order of the bind poses of the meshes that use the skin
    int rootBone = -1;        ///< node index of the skeleton's root
};

class Model {
public:
    const std::string& Name() const { return m_name; }
    /// The file it was read from, for messages.
    const std::string& File() const { return m_file; }

    /// Parents before children; node 0 is the root (the scene's only root node, or an empty root named after
    /// the file holding the scene's root nodes).
    const std::vector<ModelNode>& Nodes() const { return m_nodes; }
    /// One mesh per node that has one, named after that node.
    const std::vector<std::shared_ptr<const Mesh>>& Meshes() const { return m_meshes; }
    const std::vector<ModelSkin>& Skins() const { return m_skins; }
    const std::vector<std::shared_ptr<const AnimationClip>>& Clips() const { return m_clips; }
    /// Null when the file maps no humanoid.
    const std::shared_ptr<const Avatar>& GetAvatar() const { return m_avatar; }
    /// What the copies' renderers draw with: one lit material, white, so the meshes show their vertex colours.
    /// Shared by every copy (a renderer's GetMaterial gives it a copy of its own to change).
    const std::shared_ptr<Material>& SharedMaterial() const { return m_material; }

    /// Null when missing.
    std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
    std::shared_ptr<const Mesh> FindMesh(std::string_view name) const;
    /// The node at `path` below the root ("" for the root); null when missing.
    const ModelNode* FindNode(std::string_view path) const;

    /// Builds the model's objects under `parent` (at the scene root when null): one per node, a
    /// SkinnedMeshRenderer on each node with a mesh (bones bound to the copies of its skin's joints, drawn with
    /// SharedMaterial), and on
    /// the root an Animator with the avatar when the model has clips or an avatar (its controller is the
    /// caller's to give). With `startInactive` the root is made inactive first, so nothing wakes until the
    /// caller activates it. Returns the root.
    SceneObject* Instantiate(SceneWorld& world, Transform* parent, bool startInactive = false) const;

    /// Reads a .gltf or .glb file. Null, with the reason (starting with the file name) in `error`, when it is
    /// missing, malformed or inconsistent (a skin without bones, an index outside its buffer, ...); parts the
    /// engine does not use are left out with a line in `warnings` (may be null). Files the model refers to
    /// are read only from the model's own folder.
    static std::shared_ptr<Model> Load(const std::filesystem::path& file, std::string& error,
                                       std::vector<std::string>* warnings = nullptr);

private:
    friend class GltfReader;
    std::string m_name;
    std::string m_file;
    std::vector<ModelNode> m_nodes;
    std::vector<std::shared_ptr<const Mesh>> m_meshes;
    std::vector<ModelSkin> m_skins;
    std::vector<std::shared_ptr<const AnimationClip>> m_clips;
    std::shared_ptr<const Avatar> m_avatar;
    std::shared_ptr<Material> m_material = std::make_shared<Material>();
};

}  // namespace engine
