/*
 * Turns JSON object trees into live scene objects in two stages. Parsing checks each member,
 * resolves templates, models and controllers through the owner's catalogue, and reports bad data
 * while keeping a usable node. Building walks those nodes with a TreeBuilder: it creates objects
 * and components first, records local ids by scope, and queues the components that have field
 * data. Their fields are read once all trees of the call stand; injection follows if a container
 * is given, and the roots take their active flags last. Nodes point into the JSON document and at
 * loaded assets, so both must outlive every build.
 */
#include "engine/assets/detail/TemplateNode.h"

#include <deque>
#include <limits>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/ContentReading.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFields.h"
#include "engine/di/Container.h"
#include "engine/scene/SceneWorld.h"

namespace engine::detail {

namespace {

using json = nlohmann::json;
using ProblemFn = std::function<void(const std::string&)>;

// Checks all three elements before writing, so a failed read leaves `out` as it was. Whole numbers
// pass too: [1, 2.5, 0] is accepted, while [1, 2] and [1, 2, "0"] are not.
bool ReadVec3(const json& v, Vec3& out) {
    if (!v.is_array() || v.size() != 3) return false;
    for (const auto& c : v)
        if (!c.is_number()) return false;
    out = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    return true;
}

// Accepts 0 up to the largest int and otherwise leaves `out` alone, so a bad id stays at the
// caller's -1. A value of 3.0 fails because it is stored as a floating-point number.
bool ReadId(const json& v, int& out) {
    if (!v.is_number_integer()) return false;
    const auto id = v.get<std::int64_t>();
    // An unsigned value too big for int64 comes out negative from the conversion, so the first
    // test catches it.
    if (id < 0 || id > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(id);
    return true;
}

// Appends the component only once its class is known to derive from Component and to be creatable;
// Fill relies on this and dereferences `type` without a test. A bad value in another member costs
// just that member, not the component.
void ParseComponent(const json& j, const std::string& path, ObjectNode& owner, const ProblemFn& problem) {
    if (!j.is_object()) {
        problem(path + ": a component is a JSON object; left out");
        return;
    }
    ComponentNode c;
    c.path = path;
    auto cls = j.find("class");
    if (cls == j.end() || !cls->is_string()) {
        problem(path + ": 'class' must name a registered component class; the component is left out");
        return;
    }
    const std::string& className = cls->get_ref<const std::string&>();
    c.type = TypeRegistry::Instance().Find(className);
    if (!c.type) {
        problem(path + ": unknown class '" + className + "'; the component is left out");
        return;
    }
    if (!c.type->IsA(TypeOf<Component>()) || !c.type->CanCreate()) {
        problem(path + ": class '" + className + "' is not a component class that can be created; left out");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        if (key == "class") continue;
        if (key == "id") {
            if (!ReadId(v, c.id)) problem(path + ".id: expected an integer from 0; ignored");
        } else if (key == "enabled") {
            if (v.is_boolean()) c.enabled = v.get<bool>();
            else problem(path + ".enabled: expected true or false; kept true");
        } else if (key == "fields") {
            // Keeps the address of the value inside the document instead of a copy, so the
            // document must not be changed or freed while the node is in use.
            if (v.is_object()) c.fields = &v;
            else problem(path + ".fields: expected an object of field values; every field keeps its default");
        } else {
            problem(path + ": unknown member '" + key + "'; ignored");
        }
    }
    owner.components.push_back(std::move(c));
}

// Sets out.nested only at the very end, so each early return leaves a node that Build turns into a
// plain object with whatever other members were read.
void ResolveNested(const json& v, const std::string& path, Asset& owner, ObjectNode& out, const ProblemFn& problem) {
    if (!v.is_string()) {
        problem(path + ".template: expected the GUID or address of a template; left as an empty object");
        return;
    }
    const std::string& key = v.get_ref<const std::string&>();
    AssetCatalogue& catalogue = owner.Catalogue();
    const AssetLocation* location = catalogue.Find(key);
    if (!location) {
        problem(path + ".template: no asset has the key '" + key + "'; left as an empty object");
        return;
    }
    std::string error;
    Asset* asset = catalogue.LoadNow(*location, &error);
    if (!asset) {
        problem(path + ".template: the template '" + key + "' cannot be loaded (" + error + "); left as an empty object");
        return;
    }
    auto* nested = dynamic_cast<TemplateAsset*>(asset);
    if (!nested) {
        problem(path + ".template: '" + key + "' is a " + DescribeAsset(*asset) + ", not a template; left as an empty object");
        return;
    }
    // A template that the catalogue does not list as loaded, or that has no root yet, is taken to
    // be one whose own reading led here, as when A places B and B places A. Build dereferences
    // Root() without a test, so no template without a root may get past this point.
    if (catalogue.FindLoaded(location->guid) != asset || !nested->Root()) {
        problem(path + ".template: the template '" + key + "' contains this one (a cycle); left as an empty object");
        return;
    }
    out.nested = nested;
}

// An asset of the catalogue by key for the member `member` of the node at `path`; null (with a problem) when
// missing or unreadable.
Asset* ResolveAsset(const json& v, const std::string& path, const char* member, Asset& owner,
                    const ProblemFn& problem) {
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
        problem(path + "." + member + ": expected a GUID or address; ignored");
        return nullptr;
    }
    const std::string& key = v.get_ref<const std::string&>();
    AssetCatalogue& catalogue = owner.Catalogue();
    const AssetLocation* location = catalogue.Find(key);
    if (!location) {
        problem(path + "." + member + ": no asset has the key '" + key + "'; ignored");
        return nullptr;
    }
    std::string error;
    Asset* asset = catalogue.LoadNow(*location, &error);
    // This is the one report for a failed load; the callers return quietly on null.
    if (!asset) problem(path + "." + member + ": '" + key + "' cannot be loaded (" + error + "); ignored");
    return asset;
}

// On failure the model stays null and Build makes an empty object in its place, still filled with
// the node's own name, transform, components and children.
void ResolveModel(const json& v, const std::string& path, Asset& owner, ObjectNode& out, const ProblemFn& problem) {
    Asset* asset = ResolveAsset(v, path, "model", owner, problem);
    if (!asset) return;
    auto* model = dynamic_cast<PlaceableAsset*>(asset);
    if (!model) {
        problem(path + ".model: '" + asset->Name() + "' is a " + DescribeAsset(*asset) +
                ", not a model; left as an empty object");
        return;
    }
    out.model = model;
}

void ResolveController(const json& v, const std::string& path, Asset& owner, ObjectNode& out,
                       const ProblemFn& problem) {
    Asset* asset = ResolveAsset(v, path, "controller", owner, problem);
    if (!asset) return;
    // The kind is told by the asset's type tag, not by a cast, and the pointer stays a plain Asset
    // that Build hands to Instantiate. A refused controller leaves null, and the model is still
    // placed.
    if (asset->Type() != AssetType::Animator) {
        problem(path + ".controller: '" + asset->Name() + "' is a " + DescribeAsset(*asset) +
                ", not an animator file; ignored");
        return;
    }
    out.controller = asset;
}

}  // namespace

// A bad member is reported and skipped while the loop goes on with the rest. Paths grow with the
// recursion, as in root.children[1].components[0], and are stored on the nodes so that problems
// found at build time can name the same place. Children are parsed with `part` false, even below a
// part entry.
void ParseNode(const json& j, const std::string& path, Asset& owner, ObjectNode& out, const ProblemFn& problem,
               bool part) {
    out.path = path;
    if (!j.is_object()) {
        problem(path + ": a node is a JSON object; left as an empty object");
        return;
    }
    // These flags are settled before the loop because nlohmann::json visits keys in sorted order:
    // "components" and "controller" come up before the "template" or "model" that decides whether
    // they count. When both are present the template wins and `model` is false.
    const bool nested = j.contains("template");
    const bool model = !nested && j.contains("model") && !part;
    if (nested && j.contains("model"))
        problem(path + ": a node places a template or a model, not both; the model is ignored");
    if (part && (nested || j.contains("model")))
        problem(path + ": an entry of a model's nodes adds to an object of the model and places nothing; ignored");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        const std::string at = path + "." + key;
        if (key == "name") {
            if (v.is_string()) out.name = v.get<std::string>();
            else problem(at + ": expected a string; kept the default");
        } else if (key == "id") {
            if (!ReadId(v, out.id)) problem(at + ": expected an integer from 0; ignored");
        } else if (key == "active") {
            if (v.is_boolean()) out.active = v.get<bool>();
            else problem(at + ": expected true or false; kept the default");
        } else if (key == "layer") {
            // A name stays text until Fill, because it takes a SceneWorld to turn it into a
            // number. An index is checked here: 31 passes, while 32 and 2.0 are refused.
            if (v.is_string()) {
                out.layerName = v.get<std::string>();
            } else if (v.is_number_integer() && v.get<std::int64_t>() >= 0 && v.get<std::int64_t>() <= 31) {
                out.layerIndex = v.get<int>();
            } else {
                problem(at + ": expected a layer name or an index 0..31; kept the default");
            }
        } else if (key == "tag") {
            if (v.is_string()) out.tag = v.get<std::string>();
            else problem(at + ": expected a string; kept the default");
        } else if (key == "position" || key == "rotation" || key == "scale") {
            Vec3 value;
            if (!ReadVec3(v, value)) {
                problem(at + ": expected [x, y, z]; kept the default");
                continue;
            }
            if (key == "position") out.position = value;
            else if (key == "rotation") out.rotation = value;
            else out.scale = value;
        } else if (key == "components" && !nested) {
            if (!v.is_array()) {
                problem(at + ": expected an array of components; none added");
                continue;
            }
            for (std::size_t i = 0; i < v.size(); ++i)
                ParseComponent(v[i], at + "[" + std::to_string(i) + "]", out, problem);
        } else if (key == "children" && !nested) {
            if (!v.is_array()) {
                problem(at + ": expected an array of nodes; none added");
                continue;
            }
            out.children.reserve(v.size());
            for (std::size_t i = 0; i < v.size(); ++i) {
                // The element is added first and parsed in place. The recursion writes to the
                // child's own lists, so this vector does not grow meanwhile and the reference from
                // back() stays valid.
                out.children.emplace_back();
                ParseNode(v[i], at + "[" + std::to_string(i) + "]", owner, out.children.back(), problem);
            }
        } else if (key == "template") {
            if (!part) ResolveNested(v, path, owner, out, problem);
        } else if (key == "model") {
            // The flag is false for a part entry or beside a template; both were reported above,
            // so the key is passed over without a second message.
            if (model) ResolveModel(v, path, owner, out, problem);
        } else if (key == "controller" && model) {
            ResolveController(v, path, owner, out, problem);
        } else if (key == "nodes" && model) {
            if (!v.is_array()) {
                problem(at + ": expected an array of {\"path\": ...} entries; none added");
                continue;
            }
            out.parts.reserve(v.size());
            for (std::size_t i = 0; i < v.size(); ++i) {
                out.parts.emplace_back();
                ParseNode(v[i], at + "[" + std::to_string(i) + "]", owner, out.parts.back(), problem, true);
                // A missing, empty or non-string path leaves `target` empty, and without it Build
                // could not tell which object to fill. The test has to wait until the entry is
                // parsed, so problems in its other members have been reported by then.
                if (out.parts.back().target.empty()) {
                    problem(at + "[" + std::to_string(i) +
                            "].path: expected the path of an object of the model; entry left out");
                    out.parts.pop_back();
                }
            }
        } else if (key == "path" && part) {
            // A wrong type is not reported here: the target stays empty, which makes the caller
            // report and drop the entry.
            if (v.is_string()) out.target = v.get<std::string>();
        } else if (key == "components" || key == "children") {
            problem(at + ": a node that places another template has no " + key + " of its own; ignored");
        } else {
            problem(path + ": unknown member '" + key + "'; ignored");
        }
    }
}

// Walks in the order in which Build and Fill register ids, so the holder named as first is the one
// that keeps the id. If root and root.components[0] both have id 4, the root keeps it and the
// component is reported. Passing one `seen` for several trees checks them as a single numbering.
void CheckIds(const ObjectNode& node, std::unordered_map<int, std::string>& seen, const ProblemFn& problem) {
    auto note = [&](int id, const std::string& where) {
        if (id < 0) return;
        auto [it, added] = seen.emplace(id, where);
        if (!added) problem(where + ": the id " + std::to_string(id) + " is already used by " + it->second + "; ignored");
    };
    note(node.id, node.path);
    for (const auto& c : node.components) note(c.id, c.path);
    for (const auto& child : node.children) CheckIds(child, seen, problem);
    for (const auto& part : node.parts) CheckIds(part, seen, problem);
}

// ---- building ---------------------------------------------------------------------------------------

namespace {

// Serves one BuildTrees call: Build and Fill create objects and queue field jobs, then ReadFields
// runs once at the end. Running it earlier would leave references to objects not yet built
// unresolved.
class TreeBuilder {
public:
    TreeBuilder(SceneWorld& world, AssetCatalogue& catalogue, const BuildOptions& options)
        : m_world(world), m_catalogue(catalogue), m_options(options) {}

    // The ids of one placed file. Each nested placement opens its own scope, so a template placed
    // twice gets two, and id 1 in each leads to its own copy.
    struct Scope {
        std::string file;
        std::unordered_map<int, TrackedObject*> ids;
    };

    // Build holds the returned reference while deeper templates add more scopes; push_back on a
    // deque leaves references to existing elements valid.
    Scope& NewScope(std::string file) {
        m_scopes.push_back(Scope{std::move(file), {}});
        return m_scopes.back();
    }

    /// Builds `node` under `parent`. A root stays inactive; `wantActive` receives the flag it should take.
    SceneObject* Build(const ObjectNode& node, Transform* parent, Scope& scope, bool isRoot, bool& wantActive) {
        SceneObject* o = nullptr;
        if (node.nested) {
            Scope& inner = NewScope(node.nested->FileName());
            // The inner root is built with its own ids, then Fill below lays this node's set
            // members over it. If the inner root has active false and this node says nothing,
            // wantActive stays false; an explicit true here replaces it.
            o = Build(*node.nested->Root(), parent, inner, isRoot, wantActive);
        } else if (node.model) {
            o = node.model->Instantiate(parent, isRoot, node.controller);
            wantActive = true;
        }
        // Null here means a plain node, one whose template or model was refused while parsing, or
        // an Instantiate that gave nothing. Each of them gets a new object, so Fill has something
        // to work on.
        if (!o) {
            o = m_world.Create(node.name.value_or("Object"), parent);
            // The root is switched off before Fill adds components, so that they do not join an
            // active object before their fields are read.
            if (isRoot) o->SetActive(false);
            wantActive = true;
        }
        Fill(node, *o, scope, isRoot, wantActive);
        for (const ObjectNode& part : node.parts) {
            Transform* t = o->GetTransform().Find(part.target);
            if (!t) {
                Problem(scope.file, part.path + ".path: the model has no object '" + part.target + "'; entry left out");
                continue;
            }
            // Starts from the object's present flag, so an entry without "active" leaves it as the
            // model made it. The entry's id goes into the placing file's scope, which gives that
            // file a way to refer to an object inside the copy.
            bool partActive = t->Object().ActiveSelf();
            Fill(part, t->Object(), scope, false, partActive);
        }
        return o;
    }

    /// Gives `o` the node's own values (which replace a nested template's or a model's), id, components and
    /// children.
    void Fill(const ObjectNode& node, SceneObject& object, Scope& scope, bool isRoot, bool& wantActive) {
        SceneObject* o = &object;
        if (node.name) o->SetName(*node.name);
        if (node.active) wantActive = *node.active;
        // A root's flag is only handed back, for BuildTrees to set after fields and injection;
        // other objects take theirs at once.
        if (!isRoot) o->SetActive(wantActive);
        if (node.tag) o->SetTag(*node.tag);
        if (node.layerIndex) o->SetLayer(*node.layerIndex);
        if (node.layerName) {
            const int layer = m_world.LayerFromName(*node.layerName);
            if (layer >= 0) o->SetLayer(layer);
            else Problem(scope.file, node.path + ".layer: no layer is named '" + *node.layerName + "'; kept " +
                                         std::to_string(o->Layer()));
        }
        Transform& t = o->GetTransform();
        if (node.position) t.SetLocalPosition(*node.position);
        if (node.rotation) t.SetLocalEulerAngles(*node.rotation);
        if (node.scale) t.SetLocalScale(*node.scale);
        // emplace keeps the first holder of a repeated id, in line with what CheckIds reports. A
        // nested node's id goes into the outer scope, so the outer file can refer to the placed
        // root while the template's own ids stay apart.
        if (node.id >= 0) scope.ids.emplace(node.id, o);
        // The components and children of a nested node were already made by the inner Build, under
        // the template's own scope.
        if (node.nested) return;

        for (const ComponentNode& cn : node.components) {
            Component* c = o->AddComponent(*cn.type);
            if (!c) {
                Problem(scope.file, cn.path + ": the component could not be created; left out");
                continue;
            }
            if (!cn.enabled) c->SetEnabled(false);
            if (cn.id >= 0) scope.ids.emplace(cn.id, c);
            // The fields are only queued, since they may refer to an id that a later sibling has
            // yet to register.
            if (cn.fields) m_jobs.push_back(FieldJob{Handle<Component>(c), &cn, &scope});
        }
        for (const ObjectNode& child : node.children) {
            // Build needs somewhere to put the flag, but the child's Fill has already applied it,
            // so the value is dropped afterwards.
            bool childActive = true;
            Build(child, &t, scope, false, childActive);
        }
    }

    /// Reads every component's fields, once the whole tree exists (references may point forward).
    void ReadFields() {
        for (const FieldJob& job : m_jobs) {
            Component* c = job.component.Get();
            if (!c) continue;
            // A fresh context for each component keeps its problems apart from the others' and
            // ties asset references to the file the component came from.
            data::ReadContext ctx = MakeReadContext(m_catalogue, job.scope->file);
            const Scope* scope = job.scope;
            // Looks only in the component's own scope. {"ref": 7} gives whatever registered id 7,
            // be it an object or a component; a wrong shape, an unknown id or a second member
            // other than "component" gives null.
            ctx.resolveObject = [scope](const json& j) -> TrackedObject* {
                if (!j.is_object() || j.empty() || j.size() > 2) return nullptr;
                auto ref = j.find("ref");
                int id = -1;
                if (ref == j.end() || !ReadId(*ref, id)) return nullptr;
                auto it = scope->ids.find(id);
                if (it == scope->ids.end()) return nullptr;
                if (j.size() == 1) return it->second;
                // {"ref": id, "component": "Full.Name"}: that object's first component of the class (or derived),
                // for components a model or a nested template made, which carry no id of their own.
                auto component = j.find("component");
                // An id held by a component fails this cast, so the form with "component" works
                // only with the id of an object.
                auto* object = dynamic_cast<SceneObject*>(it->second);
                if (component == j.end() || !component->is_string() || !object) return nullptr;
                const TypeInfo* type = TypeRegistry::Instance().Find(component->get<std::string>());
                if (!type) return nullptr;
                for (Component* c : object->Components())
                    if (c->Type() && c->Type()->IsA(*type)) return c;
                return nullptr;
            };
            data::ReadObject(*job.node->type, c->TypedSelf(), *job.node->fields, ctx, job.node->path + ".fields");
            if (m_options.problems)
                for (const data::ContentProblem& p : ctx.problems.All()) m_options.problems->push_back(p.message);
        }
    }

    // Logs in every case and also hands the line to the caller's list when there is one. Logging
    // comes first because the move gives the string away.
    void Problem(const std::string& file, const std::string& text) {
        std::string line = file + ": " + text;
        log::Error(line);
        if (m_options.problems) m_options.problems->push_back(std::move(line));
    }

private:
    // The node and scope are borrowed, so the parsed trees and m_scopes must stay in place until
    // ReadFields is done.
    struct FieldJob {
        Handle<Component> component;
        const ComponentNode* node;
        const Scope* scope;
    };

    SceneWorld& m_world;
    AssetCatalogue& m_catalogue;
    // Held by reference, so the options must live as long as the builder.
    const BuildOptions& m_options;
    std::deque<Scope> m_scopes;  // stable addresses: field jobs point at them
    std::vector<FieldJob> m_jobs;
};

}  // namespace

std::vector<SceneObject*> BuildTrees(SceneWorld& world, AssetCatalogue& catalogue,
                                     const std::vector<const ObjectNode*>& nodes, const std::string& file,
                                     const BuildOptions& options) {
    TreeBuilder builder(world, catalogue, options);
    // One scope for all roots lets a field in the first tree refer to an id in the last.
    TreeBuilder::Scope& scope = builder.NewScope(file);
    std::vector<SceneObject*> roots;
    std::vector<bool> wantActive;
    roots.reserve(nodes.size());
    for (const ObjectNode* node : nodes) {
        // A local takes the flag because std::vector<bool> packs its elements and cannot supply
        // the bool& that Build needs.
        bool active = true;
        roots.push_back(builder.Build(*node, options.parent, scope, true, active));
        wantActive.push_back(active);
    }
    builder.ReadFields();
    // Everything exists and is filled in; inject before anything wakes.
    if (options.container && options.beforeInject) options.beforeInject(roots);
    if (options.container)
        for (SceneObject* r : roots) options.container->InjectTree(*r);
    // Activating one root can run code that destroys another, so each is tested just before its
    // turn. A dead root is skipped but keeps its place in the returned list.
    if (options.activate)
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (roots[i]->IsAlive()) roots[i]->SetActive(wantActive[i]);
    return roots;
}

}  // namespace engine::detail
