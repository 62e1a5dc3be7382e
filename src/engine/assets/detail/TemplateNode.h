#pragma once
// Object-tree nodes shared by templates and scenes: parsed once when the asset loads, built into scene
// objects on each instantiation. Included only from src/engine/assets.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {
class Asset;
class AssetCatalogue;
class Container;
class PlaceableAsset;
class SceneObject;
class SceneWorld;
class TemplateAsset;
class Transform;
class TypeInfo;
}  // namespace engine

namespace engine::detail {

struct ComponentNode {
    const TypeInfo* type = nullptr;
    int id = -1;  ///< -1: none
    bool enabled = true;
    const nlohmann::json* fields = nullptr;  ///< points into the asset's document; nullptr when absent
    std::string path;                        ///< "root.components[0]", for messages
};

struct ObjectNode {
    int id = -1;  ///< -1: none
    // Unset members take the defaults below; on a nested node they keep the other template's values.
    std::optional<std::string> name;
    std::optional<bool> active;
    std::optional<std::string> layerName;
    std::optional<int> layerIndex;
    std::optional<std::string> tag;
    std::optional<Vec3> position;
    std::optional<Vec3> rotation;  ///< Euler degrees
    std::optional<Vec3> scale;
    const TemplateAsset* nested = nullptr;
    const PlaceableAsset* model = nullptr;  ///< {"model": key}: a copy of that model stands here
    const Asset* controller = nullptr;  ///< the model node's "controller", when given
    std::vector<ComponentNode> components;
    std::vector<ObjectNode> children;
    std::vector<ObjectNode> parts;  ///< a model node's "nodes": additions to objects of the copy
    std::string target;             ///< a part's "path" below the model's root
    std::string path;
};

/// Reads a node tree from `j` (under `path`). Problems go to `problem` as "path: message"; the node keeps
/// defaults where the data is bad. `owner` is the asset being read (nested templates and models resolve
/// through its catalogue; a template that contains itself is a problem). `part`: `j` is an entry of a model
/// node's "nodes", which names its object with "path".
void ParseNode(const nlohmann::json& j, const std::string& path, Asset& owner, ObjectNode& out,
               const std::function<void(const std::string&)>& problem, bool part = false);

/// Reports local ids used twice in the tree (objects and components share one numbering); `seen` maps each
/// id to the path that took it first. The subtrees of nested templates have ids of their own.
void CheckIds(const ObjectNode& node, std::unordered_map<int, std::string>& seen,
              const std::function<void(const std::string&)>& problem);

struct BuildOptions {
    Transform* parent = nullptr;
    Container* container = nullptr;
    /// False leaves every root inactive (content checks build trees without waking anything).
    bool activate = true;
    std::vector<std::string>* problems = nullptr;
    /// With a container: runs with the roots after the fields are read, before the container injects them.
    std::function<void(const std::vector<SceneObject*>& roots)> beforeInject;
};

/// Builds each node as a root (or under options.parent), all sharing one local-id space; every tree is
/// complete and injected before any root takes its active flag. Returns the roots in order.
std::vector<SceneObject*> BuildTrees(SceneWorld& world, AssetCatalogue& catalogue,
                                     const std::vector<const ObjectNode*>& nodes, const std::string& file,
                                     const BuildOptions& options);

}  // namespace engine::detail
