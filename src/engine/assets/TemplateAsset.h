#pragma once
// Object trees from content ("type": "template") and their instantiation.
//
//   "root": {"name": "Panel", "id": 1, "active": true, "layer": "UI", "tag": "Untagged",
//            "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//            "components": [{"class": "Game.UI.Panel", "id": 2, "enabled": true,
//                            "fields": {"m_speed": 0.5, "m_background": {"ref": 3}}}],
//            "children": [{"name": "Background", "id": 3}, {"template": "<guid or address>", "id": 4}]}
//
// Local ids number objects and components together; a Handle member reads {"ref": id} as the object or
// component with that id in the same copy, and {"ref": id, "component": "Full.Name"} as the first component of
// that class (or a derived one) on the object with that id: for the components a model or a nested template
// makes, which have no id of their own. "rotation" is Euler degrees; "layer" a layer name or index. A node
// {"template": key} places a copy of another template there; of its own members it may set "id", "name",
// "active", "layer", "tag", "position", "rotation" and "scale", which replace the other template's root values.
// A node {"model": key} places a copy of a model (ModelAsset.h) there, playing its default animator graph or
// the node's "controller"; its own values, "components" and "children" go to the model's root, and "nodes"
// add to objects inside the copy by their path below that root:
//   {"model": "Doll", "id": 1, "controller": "<animator file>", "components": [...],
//    "nodes": [{"path": "Hips/Spine/Chest", "id": 7, "components": [...], "children": [...]},
//              {"path": "Hat_Cap", "active": true}]}
// A "nodes" entry takes the members of an ordinary node except "template" and "model".
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

class Container;
class SceneObject;
class Transform;

namespace detail {
struct ObjectNode;
}

class TemplateAsset final : public Asset {
public:
    static constexpr std::string_view kTypeName = "template";

    TemplateAsset();
    ~TemplateAsset() override;

    /// The root node; nullptr only while the asset is being read.
    const detail::ObjectNode* Root() const { return m_root.get(); }
    /// True when the root object (a nested template's root included) declares a component of class `type`
    /// or of a class derived from it.
    bool RootHasComponent(const TypeInfo& type) const;

protected:
    bool Read(data::JsonDocument& document, std::string& error) override;

private:
    std::unique_ptr<data::JsonDocument> m_document;  // component "fields" are read from it on every instantiation
    std::unique_ptr<detail::ObjectNode> m_root;
};

/// Builds a copy of the template under `parent` (at the root when null) in the template's runtime. The tree
/// is built inactive; every component is created and its fields read; then `container`, when given, injects
/// the whole tree; only then does the root take its own active flag from the template, so Awake and OnEnable
/// run after injection, inside this call. Field problems are logged with the file and the field path (and
/// appended to `problems` when given); an unknown class leaves that component out. Returns the root.
SceneObject* Instantiate(const TemplateAsset& asset, Transform* parent, Container* container = nullptr,
                         std::vector<std::string>* problems = nullptr);

}  // namespace engine
