/*
 * Loads a JSON description that names a glTF file and, optionally, a default animator file, and
 * makes scene objects from the result. Read loads the model first and then resolves the default
 * controller, because a state's clip is looked up in the model before the catalogue. Resolve keeps
 * each finished graph in m_controllers, which Read, ControllerFor and Instantiate share.
 * RegisterKind also installs a reader that lets mesh fields name a primitive or a mesh inside a
 * model.
 */
#include "engine/anim/ModelAsset.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/ContentReading.h"
#include "engine/core/Log.h"
#include "engine/core/SharedFieldType.h"
#include "engine/data/ContentProblems.h"
#include "engine/data/JsonFields.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace engine {

namespace {

// A mesh member: a primitive's name, or {"model": "<key>", "mesh": "<node name>"} for a mesh of a model.
bool ReadMesh(AssetCatalogue& catalogue, void* value, const nlohmann::json& j, const std::string& path,
              data::ReadContext& ctx) {
    using Field = SharedFieldType<Mesh>;
    // Cleared first, so that each failure below leaves the field empty rather than holding its
    // former mesh.
    Field::Set(value, nullptr);
    if (j.is_null()) return true;
    if (j.is_string()) {
        if (auto mesh = FindPrimitiveMesh(j.get<std::string>())) {
            Field::Set(value, std::move(mesh));
        } else {
            ctx.Problem(path, "no primitive mesh is called '" + j.get<std::string>() +
                                  "' (Cube, Sphere, Capsule, Cylinder, Plane, Quad); left empty");
        }
        // True means the field was dealt with, not that a mesh was found; a wrong name has been
        // reported as a problem by then.
        return true;
    }
    // The size must be exactly 2, so an object with an extra member falls through to the message
    // at the end.
    if (j.is_object() && j.size() == 2 && j.contains("model") && j["model"].is_string() && j.contains("mesh") &&
        j["mesh"].is_string()) {
        auto* model = dynamic_cast<ModelAsset*>(
            LoadKeyedAsset(catalogue, j["model"].get<std::string>(), AssetType::Model, path, ctx));
        if (!model) return true;
        if (auto mesh = model->GetModel()->FindMesh(j["mesh"].get<std::string>()))
            Field::Set(value, std::move(mesh));
        else
            ctx.Problem(path, "the model '" + model->Name() + "' has no mesh '" + j["mesh"].get<std::string>() +
                                  "'; left empty");
        return true;
    }
    ctx.Problem(path, "a mesh is a primitive's name or {\"model\": \"<key>\", \"mesh\": \"<name>\"}; left empty");
    return true;
}

}  // namespace

ModelAsset::ModelAsset() = default;
ModelAsset::~ModelAsset() = default;

void ModelAsset::RegisterKind(AssetKinds& kinds) {
    kinds.RegisterAssetClass(AssetType::Model, []() -> std::unique_ptr<Asset> { return std::make_unique<ModelAsset>(); });
    kinds.AddFieldReader([](AssetCatalogue& catalogue, const FieldType& type, void* value, const data::JsonValue& json,
                            const std::string& path, data::ReadContext& ctx) {
        // False declines the field; only fields that hold a shared Mesh are taken here.
        if (!dynamic_cast<const SharedFieldType<Mesh>*>(&type)) return false;
        return ReadMesh(catalogue, value, json.Get(), path, ctx);
    });
}

bool ModelAsset::Read(data::JsonDocument& content, std::string& error) {
    nlohmann::json& document = content.Root();
    std::string source;
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string& key = it.key();
        // Members common to asset files, passed over so that they are not reported as unknown.
        if (key == "guid" || key == "name" || key == "address" || key == "labels" || key == "type") continue;
        if (key == "source") {
            // A source that is not a string leaves `source` empty, which the path check after the
            // loop turns into an error.
            if (it->is_string()) source = it->get<std::string>();
        } else if (key == "controller") {
            if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
                AddProblem("'controller' must be the GUID or address of an animator file; none used");
                continue;
            }
            const std::string& ref = it->get_ref<const std::string&>();
            // A bad controller is only a problem and the model still loads, whereas a bad source
            // fails the whole read. `why` stays empty when the catalogue has no such entry, and
            // the message then drops its bracketed part.
            const AssetLocation* location = Catalogue().Find(ref);
            std::string why;
            Asset* asset = location ? Catalogue().LoadNow(*location, &why) : nullptr;
            if (!asset || asset->Type() != AssetType::Animator)
                AddProblem("'controller': '" + ref + "' is not an animator file of the catalogue" +
                           (why.empty() ? std::string() : " (" + why + ")") + "; none used");
            else
                m_controller = asset;
        } else {
            AddProblem("unknown member '" + key + "'; ignored");
        }
    }
    // Normalising first brings any climb out of the folder to the front, where the first component
    // shows it: "sub/../m.glb" becomes "m.glb" and passes, while "sub/../../m.glb" becomes
    // "../m.glb" and is refused.
    const std::filesystem::path relative = std::filesystem::path(source).lexically_normal();
    if (source.empty() || relative.is_absolute() || relative.empty() || *relative.begin() == "..") {
        error = "'source' must name the model's glTF file relative to this one, below its folder";
        return false;
    }
    std::vector<std::string> warnings;
    // The path is taken from the folder of this asset's own file, not from the working directory.
    // On failure Load has filled `error`, which goes back to the caller as it is.
    m_model = Model::Load(Location().file.parent_path() / relative, error, &warnings);
    // Done before the null check, so the warnings are recorded even when the load fails.
    for (const std::string& w : warnings) AddProblem(w);
    if (!m_model) return false;
    // The default graph is resolved now, so a clip name the model lacks shows among the file's problems.
    std::vector<std::string> problems;
    Resolve(m_controller, problems);
    // Logged before the texts are moved away on the next line.
    for (auto& p : problems) log::Error(p);
    KeepProblems(std::move(problems));
    return true;
}

// Problems are logged only when the graph is first resolved, since a cached one adds none; a
// default controller that Read has resolved is therefore silent here.
std::shared_ptr<const AnimatorController> ModelAsset::ControllerFor(const Asset* controller) const {
    std::vector<std::string> problems;
    auto graph = Resolve(controller, problems);
    for (const auto& p : problems) log::Error(p);
    return graph;
}

// Turns an animator file into a graph whose states hold their clips, once per controller asset.
// The cache belongs to this model because the same file can bind differently elsewhere: a state
// that plays "Run" gets this model's "Run" here and another model's there.
std::shared_ptr<const AnimatorController> ModelAsset::Resolve(const Asset* controller,
                                                              std::vector<std::string>& out) const {
    if (!controller) return nullptr;
    // A null graph is cached too, so a controller that failed is not tried again.
    if (auto it = m_controllers.find(controller); it != m_controllers.end()) return it->second;
    auto* document = dynamic_cast<const DocumentAsset*>(controller);
    std::shared_ptr<AnimatorController> graph;
    if (!document || controller->Type() != AssetType::Animator) {
        out.push_back(FileName() + ": '" + controller->FileName() +
                      "' is not an animator file; the model plays no graph");
    } else {
        // Not logged here: the caller logs what `out` gathers.
        data::ContentProblems problems(controller->FileName(), std::nullopt);
        graph = AnimatorController::FromJson(document->Document(), &problems);
        for (std::string& p : problems.Texts()) out.push_back(std::move(p));
    }
    if (graph) {
        for (std::size_t l = 0; l < graph->layers.size(); ++l) {
            AnimatorLayer& layer = graph->layers[l];
            for (AnimatorState& state : layer.states) {
                // States that already have a clip keep it, and a state that names none is valid
                // and stays without one.
                if (state.clip || state.clipRef.empty()) continue;
                // The model's clips come first, so one named "Run" wins over a catalogue entry
                // found by the same reference.
                state.clip = m_model->FindClip(state.clipRef);
                if (state.clip) continue;
                // Not the model's: a clip file of the catalogue.
                const AssetLocation* location = Catalogue().Find(state.clipRef);
                // The type is checked before loading, so an entry of another kind is not loaded
                // just to be rejected.
                Asset* asset = location && location->type == AssetType::Clip ? Catalogue().LoadNow(*location) : nullptr;
                if (auto* clipFile = dynamic_cast<DocumentAsset*>(asset)) {
                    data::ContentProblems problems(clipFile->FileName(), std::nullopt);
                    state.clip = AnimationClip::FromJson(clipFile->Document(), &problems);
                    for (std::string& p : problems.Texts()) out.push_back(std::move(p));
                }
                // Reached when the entry is missing, is of another kind, or does not give a clip.
                // The state stays in the graph without one.
                if (!state.clip)
                    out.push_back(controller->FileName() + ": state '" + state.name + "' of layer '" + layer.name +
                                  "' plays '" + state.clipRef + "', which is neither a clip of the model '" + Name() +
                                  "' nor a clip file; it animates nothing");
            }
        }
    }
    // Stored only after the clips are filled in; later copies with this controller share the same
    // graph object.
    m_controllers.emplace(controller, graph);
    return graph;
}

// Needs the model that a successful Read leaves in m_model. A controller passed in replaces the
// default for this copy only.
SceneObject* ModelAsset::Instantiate(Transform* parent, bool startInactive, const Asset* controller) const {
    SceneObject* root = m_model->Instantiate(Catalogue().Rt().Get<SceneWorld>(), parent, startInactive);
    if (!root) return nullptr;
    // If the given controller gives no graph, the default is not tried in its place and no
    // controller is set.
    if (auto graph = ControllerFor(controller ? controller : m_controller)) {
        Animator* animator = root->GetComponent<Animator>();
        // Model::Instantiate adds an Animator only for a model with clips or an avatar; a model
        // with neither can still play clip files from the catalogue, so it gets one here.
        if (!animator) animator = root->AddComponent<Animator>();
        animator->SetController(std::move(graph));
    }
    return root;
}

}  // namespace engine
