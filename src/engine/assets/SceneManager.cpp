/*
 * Queues scene loads and unloads, carries them out on a later frame, and gives each loaded scene
 * an id and a container. The public load and unload calls resolve an index, name or Scene to a
 * catalogue location and append a Request; ProcessRequests, hooked to the Streams stage, passes
 * the due ones to Load or Unload. Both work on m_loaded, kept in load order, which also answers
 * the Scene methods. An unloaded scene's container waits in m_retired until the Destroy stage has
 * run the world's deferred destroys.
 */
#include "engine/assets/SceneManager.h"

#include <algorithm>
#include <map>

#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/detail/TemplateNode.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "engine/di/ProjectContext.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace engine {

// Held by unique_ptr, so a pointer from FindLoaded stays good while other entries come and go.
// Each load takes a new id, even for a location loaded before.
struct SceneManager::LoadedScene {
    std::uint32_t id = 0;
    const AssetLocation* location = nullptr;
    std::unique_ptr<Container> container;
};

// ---- Scene ------------------------------------------------------------------------------------------

bool Scene::IsLoaded() const { return m_manager && m_manager->FindLoaded(m_location) != nullptr; }

const std::string& Scene::Name() const {
    static const std::string kEmpty;
    return m_location ? m_location->name : kEmpty;
}

int Scene::BuildIndex() const { return m_location ? m_location->buildIndex : -1; }

std::uint32_t Scene::Id() const {
    const auto* loaded = m_manager ? m_manager->FindLoaded(m_location) : nullptr;
    return loaded ? loaded->id : 0;
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    // Id returns 0 without a manager, so a nonzero id also proves that m_manager may be used
    // below.
    const std::uint32_t id = Id();
    return id ? m_manager->m_world.RootsOfScene(id) : std::vector<SceneObject*>{};
}

Container* Scene::GetContainer() const {
    const auto* loaded = m_manager ? m_manager->FindLoaded(m_location) : nullptr;
    return loaded ? loaded->container.get() : nullptr;
}

// ---- SceneManager -----------------------------------------------------------------------------------

SceneManager::SceneManager(Runtime& runtime)
    : m_runtime(runtime), m_world(runtime.Get<SceneWorld>()), m_catalogue(runtime.Get<AssetCatalogue>()) {
    // Made now so that it outlives this service: scene containers are its children.
    runtime.Get<ProjectContext>();
    runtime.AddHook(FrameStage::Streams, [this] { ProcessRequests(); });
    // After the world's deferred destroys, so OnDestroy of an unloaded scene's objects still finds its
    // container's objects.
    runtime.AddHook(FrameStage::Destroy, [this] { m_retired.clear(); });
    runtime.AddShutdownHook([this] { Shutdown(); });
}

// Defined here because the unique_ptr members need LoadedScene and Container complete to destroy
// them, and the header only declares both.
SceneManager::~SceneManager() = default;

// Runs from the shutdown hook set in the constructor. Unlike UnloadNow it fires no unload or
// active-scene events and does not call the sections' unloaded callbacks.
void SceneManager::Shutdown() {
    // Objects first (their OnDestroy may still use what the containers hold), then the containers.
    for (const auto& s : m_loaded)
        for (SceneObject* r : m_world.RootsOfScene(s->id)) m_world.Destroy(r);
    // Destroy is deferred, so the flush makes each OnDestroy run now, while the containers are not
    // yet disposed.
    m_world.FlushDestroyed();
    for (auto it = m_loaded.rbegin(); it != m_loaded.rend(); ++it) (*it)->container->Dispose();
    m_loaded.clear();
    m_retired.clear();
    m_requests.clear();
}

// Rebuilds the list when the catalogue's generation differs from the one last seen, so its errors
// are logged once per generation and not at each query.
void SceneManager::RefreshBuildList() {
    if (m_buildListGeneration == m_catalogue.Generation()) return;
    m_buildListGeneration = m_catalogue.Generation();
    // Keyed by index, so the second pass sees the scenes in ascending order however the catalogue
    // lists them. Of two scenes with the same index, the first listed stays.
    std::map<int, const AssetLocation*> byIndex;
    for (const AssetLocation* loc : m_catalogue.Locations()) {
        if (loc->type != AssetType::Scene || loc->buildIndex < 0) continue;
        auto [it, added] = byIndex.emplace(loc->buildIndex, loc);
        if (!added)
            log::Error("SceneManager: " + loc->file.generic_string() + " has the build index " +
                       std::to_string(loc->buildIndex) + " of " + it->second->file.generic_string() +
                       "; left out of the build list.");
    }
    m_buildList.clear();
    for (const auto& [index, loc] : byIndex) {
        // The list's size is the index expected next. With indices 0, 1 and 3 the size is 2 when 3
        // comes up, so the error names index 2 and the list ends with the scenes 0 and 1. Position
        // and build index therefore stay equal, which GetSceneByBuildIndex relies on.
        if (index != static_cast<int>(m_buildList.size())) {
            log::Error("SceneManager: the build list has no scene at index " + std::to_string(m_buildList.size()) +
                       "; scenes from index " + std::to_string(index) + " on are left out.");
            break;
        }
        m_buildList.push_back(loc);
    }
}

int SceneManager::SceneCountInBuildSettings() {
    RefreshBuildList();
    return static_cast<int>(m_buildList.size());
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    RefreshBuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildList.size())) return Scene(this, nullptr);
    return Scene(this, m_buildList[static_cast<std::size_t>(buildIndex)]);
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (const AssetLocation* loc : m_catalogue.Locations())
        if (loc->type == AssetType::Scene && loc->name == name) return Scene(this, loc);
    return Scene(this, nullptr);
}

Scene SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= SceneCount()) return Scene(this, nullptr);
    return Scene(this, m_loaded[static_cast<std::size_t>(index)]->location);
}

Scene SceneManager::GetActiveScene() const {
    const std::uint32_t active = m_world.ActiveScene();
    for (const auto& s : m_loaded)
        if (s->id == active) return Scene(this, s->location);
    return Scene(this, nullptr);
}

bool SceneManager::SetActiveScene(const Scene& scene) {
    const LoadedScene* loaded = FindLoaded(scene.m_location);
    if (!loaded) {
        log::Error("SceneManager: SetActiveScene('" + scene.Name() + "'): the scene is not loaded.");
        return false;
    }
    MakeActive(loaded->id);
    return true;
}

Scene SceneManager::SceneWithId(std::uint32_t sceneId) const {
    for (const auto& s : m_loaded)
        if (s->id == sceneId) return Scene(this, s->location);
    return Scene(this, nullptr);
}

void SceneManager::MakeActive(std::uint32_t sceneId) {
    const std::uint32_t before = m_world.ActiveScene();
    if (before == sceneId) return;
    // The scene left may be gone already (an unload): its value then reads as not valid.
    const Scene previous = SceneWithId(before);
    m_world.SetActiveScene(sceneId);
    EventActiveSceneChanged.Fire(previous, SceneWithId(sceneId));
}

// Compares locations by address, not by name. At most one entry can match, because Load refuses an
// additive load of a location already loaded and a single load empties the list first.
const SceneManager::LoadedScene* SceneManager::FindLoaded(const AssetLocation* location) const {
    if (!location) return nullptr;
    for (const auto& s : m_loaded)
        if (s->location == location) return s.get();
    return nullptr;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    Scene scene = GetSceneByBuildIndex(buildIndex);
    return Queue(scene.m_location, "build index " + std::to_string(buildIndex), true, mode);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return Queue(GetSceneByName(name).m_location, Quote(name), true, mode);
}

std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode,
                                                             ExtraBindings extraBindings) {
    auto op = Queue(GetSceneByName(name).m_location, Quote(name), true, mode);
    m_requests.back().extraBindings = std::move(extraBindings);
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    Scene scene = GetSceneByBuildIndex(buildIndex);
    return Queue(scene.m_location, "build index " + std::to_string(buildIndex), false, LoadSceneMode::Additive);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return Queue(GetSceneByName(name).m_location, Quote(name), false, LoadSceneMode::Additive);
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const Scene& scene) {
    return Queue(scene.m_location, Quote(scene.Name()), false, LoadSceneMode::Additive);
}

// A null location is queued like any other; Load and Unload report it when the request comes up,
// so an unknown scene still gives the caller an operation. ProcessRequests uses the frame stamp to
// hold the request back until a later frame.
std::shared_ptr<SceneOperation> SceneManager::Queue(const AssetLocation* location, std::string key, bool isLoad,
                                                    LoadSceneMode mode) {
    auto op = std::make_shared<SceneOperation>(Scene(this, location), isLoad);
    m_requests.push_back(Request{op, std::move(key), mode, m_runtime.Time().FrameCount(), {}});
    return op;
}

void SceneManager::ProcessRequests() {
    const std::int64_t frame = m_runtime.Time().FrameCount();
    // In request order; requests made by the callbacks of this pass wait for a later frame.
    std::vector<Request> due;
    // Requests stamped with the current frame stay in front and older ones move behind split, both
    // in their original order. At frame 11, requests from frames 10, 11 and 10 leave the 11 queued
    // and make the two 10s due.
    auto split = std::stable_partition(m_requests.begin(), m_requests.end(),
                                       [frame](const Request& r) { return r.frame >= frame; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(m_requests.end()));
    m_requests.erase(split, m_requests.end());
    // The due requests are in a local list, so a callback that queues another one can grow
    // m_requests without disturbing this loop.
    for (Request& r : due) {
        if (r.op->IsLoad()) Load(r, r.mode);
        else Unload(r);
    }
}

// Loading build index 7 when there is none gives "Error on load scene by key build index 7: no
// such scene in the catalogue", in the log and in the operation.
void SceneManager::Fail(const Request& request, const std::string& reason) {
    std::string error = std::string(request.op->IsLoad() ? "Error on load" : "Error on unload") + " scene by key " +
                        request.key + ": " + reason;
    log::Error(error);
    request.op->Finish(false, std::move(error));
}

namespace {

// The installer components on a scene's root objects install into the scene's container, in ascending Order,
// after the loader's extra bindings and before the scene is injected; each is injected first (and again with
// the rest of the scene, which only sets its members once more).
void RunSceneInstallers(Container& container, const std::vector<SceneObject*>& roots) {
    std::vector<InstallerComponent*> installers;
    for (SceneObject* root : roots)
        if (root)
            for (InstallerComponent* installer : root->GetComponents<InstallerComponent>()) installers.push_back(installer);
    // Stable, so installers of equal Order keep the order in which the roots gave them: Orders 5,
    // 0, 5 run as 0, first 5, second 5.
    std::stable_sort(installers.begin(), installers.end(),
                     [](const InstallerComponent* a, const InstallerComponent* b) { return a->Order() < b->Order(); });
    for (InstallerComponent* installer : installers) {
        // Re-checked: an earlier installer may have destroyed a later one.
        if (!installer->IsAlive()) continue;
        container.Inject(*installer);
        installer->InstallBindings(container);
    }
}

}  // namespace

void SceneManager::Load(const Request& request, LoadSceneMode mode) {
    SceneOperation& op = *request.op;
    const AssetLocation* location = op.m_scene.m_location;
    if (!location) return Fail(request, "no such scene in the catalogue");
    std::string error;
    // Read before the old scenes go, so a single load that fails here leaves them as they were.
    Asset* asset = m_catalogue.LoadNow(*location, &error);
    auto* scene = dynamic_cast<SceneAsset*>(asset);
    if (!scene) return Fail(request, asset ? "the asset is not a scene" : error);
    // Unloading from the back can move the active scene step by step: with ids 3 and 5 loaded and
    // 5 active, the active id goes 5, 3, 0, and the event fires at each step. A single load may
    // name a scene already loaded, as its old entry is gone by then.
    if (mode == LoadSceneMode::Single) {
        while (!m_loaded.empty()) UnloadNow(m_loaded.size() - 1);
    } else if (FindLoaded(location)) {
        return Fail(request, "the scene is already loaded");
    }

    auto loaded = std::make_unique<LoadedScene>();
    loaded->id = m_nextId++;
    loaded->location = location;
    loaded->container = m_runtime.Get<ProjectContext>().CreateSceneContainer();
    LoadedScene& s = *loaded;
    m_loaded.push_back(std::move(loaded));
    // Sections are handed over before MakeActive, so they have seen this id by the time
    // EventActiveSceneChanged fires.
    for (const SceneSection& section : m_catalogue.Kinds().SceneSections())
        if (section.loaded) section.loaded(m_runtime, s.id, scene->Section(section.member));
    // Roots made from here on (the scene's own, and those its components make while waking) join this scene.
    MakeActive(s.id);

    std::vector<const detail::ObjectNode*> nodes;
    for (const auto& n : scene->Roots()) nodes.push_back(&n);
    detail::BuildOptions options;
    options.container = s.container.get();
    Container& container = *s.container;
    // Both references stay good during the BuildTrees call: the request sits in ProcessRequests'
    // local list and the container in the entry just added.
    options.beforeInject = [&request, &container](const std::vector<SceneObject*>& roots) {
        if (request.extraBindings) request.extraBindings(container, roots);
        RunSceneInstallers(container, roots);
    };
    detail::BuildTrees(m_world, m_catalogue, nodes, scene->FileName(), options);
    // Initializables bound in the scene container run once its objects are awake.
    s.container->Start();

    EventSceneLoaded.Fire(location->name, location->buildIndex);
    op.Finish(true);
}

void SceneManager::Unload(const Request& request) {
    const AssetLocation* location = request.op->m_scene.m_location;
    const LoadedScene* loaded = FindLoaded(location);
    if (!loaded) return Fail(request, location ? "the scene is not loaded" : "no such scene in the catalogue");
    for (std::size_t i = 0; i < m_loaded.size(); ++i)
        if (m_loaded[i].get() == loaded) UnloadNow(i);
    request.op->Finish(true);
}

// The entry leaves m_loaded first, so the scene already reads as not loaded to the callbacks and
// listeners called below.
void SceneManager::UnloadNow(std::size_t index) {
    std::unique_ptr<LoadedScene> s = std::move(m_loaded[index]);
    m_loaded.erase(m_loaded.begin() + static_cast<std::ptrdiff_t>(index));
    for (SceneObject* r : m_world.RootsOfScene(s->id)) m_world.Destroy(r);
    s->container->Dispose();
    m_retired.push_back(std::move(s->container));
    // The scene loaded last among those left takes over; 0 means none.
    if (m_world.ActiveScene() == s->id) MakeActive(m_loaded.empty() ? 0 : m_loaded.back()->id);
    // Called after the switch above, so a section is not told to drop a scene that is still the
    // active one.
    for (const SceneSection& section : m_catalogue.Kinds().SceneSections())
        if (section.unloaded) section.unloaded(m_runtime, s->id);
    EventSceneUnloaded.Fire(s->location->name);
}

}  // namespace engine
