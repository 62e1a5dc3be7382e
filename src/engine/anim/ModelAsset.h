#pragma once
// "type": "model": a glTF 2.0 model (Model.h) beside this file, and the animator graph its copies play.
//
//   {"guid": "...", "name": "Doll", "type": "model",
//    "source": "Doll.glb",                     required: a .glb or .gltf file, relative to this one, below its folder
//    "controller": "<guid or address>"}        optional: an animator file; its states' "clip" strings name clips
//                                              of the model (or, failing that, clip files of the catalogue)
//
// Templates and scenes place a copy with a node {"model": "<key>"}: see TemplateAsset.h.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/anim/Model.h"
#include "engine/assets/Asset.h"

namespace engine {

class AnimatorController;
class AssetKinds;
class SceneObject;
class Transform;

class ModelAsset final : public PlaceableAsset {
public:
    static constexpr std::string_view kTypeName = "model";

    ModelAsset();
    ~ModelAsset() override;

    /// Never null once the asset has loaded.
    const std::shared_ptr<const Model>& GetModel() const { return m_model; }
    /// The animator file named by "controller"; null when none.
    const Asset* DefaultController() const { return m_controller; }

    /// The graph of the animator file `controller` with its clip names resolved against this model (made
    /// once per file, problems logged then). Null when `controller` is null or not an animator file.
    std::shared_ptr<const AnimatorController> ControllerFor(const Asset* controller) const;

    /// Places a copy under `parent` (Model::Instantiate) whose animator plays `controller`, or the default one
    /// when it is null.
    SceneObject* Instantiate(Transform* parent, bool startInactive = false,
                             const Asset* controller = nullptr) const override;

    /// Lets the catalogue load "model" files as ModelAsset, and content give a mesh field
    /// (std::shared_ptr<const Mesh>) a primitive's name ("Cube") or a mesh of a model
    /// ({"model": "<key>", "mesh": "<node name>"}).
    static void RegisterKind(AssetKinds& kinds);

protected:
    bool Read(data::JsonDocument& document, std::string& error) override;

private:
    std::shared_ptr<const AnimatorController> Resolve(const Asset* controller,
                                                      std::vector<std::string>& problems) const;

    std::shared_ptr<const Model> m_model;
    const Asset* m_controller = nullptr;
    mutable std::map<const Asset*, std::shared_ptr<const AnimatorController>> m_controllers;
};

}  // namespace engine
