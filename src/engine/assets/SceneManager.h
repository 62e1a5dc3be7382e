#pragma once
// Scenes: the build list from the catalogue (index 0 the start scene, 1 the game scene), asynchronous loads
// (single or additive) and unloads, loaded and unloaded events, and a container per loaded scene.
//
// A load or unload completes on a later frame (a Streams-stage hook). A loaded scene's root objects belong to
// it (SceneObject::SceneId); root objects made while a scene is active join the active scene, which is the
// scene loaded last unless SetActiveScene says otherwise. Each loaded scene has its own container, a child of
// the project container, which injects the scene's components before any of them wakes and is disposed when
// the scene unloads. Installer components on the scene's root objects install into that container first (after
// a loader's extra bindings), in ascending Order. Objects passed to SceneWorld::DontDestroyOnLoad survive every scene change.
//
// Each loaded scene brings what its file's sections hold (AssetKinds.h: the render settings, fog, ambient light
// and skybox of engine/render/RenderSettings.h); the active scene's are the ones in use. Scenes never have a physics world of their own: every scene shares
// the runtime's PhysicsWorld, so an additive load is always one "without its own physics".
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/AsyncOperation.h"

namespace engine {

class AssetCatalogue;
class Container;
class Runtime;
class SceneAsset;
class SceneManager;
class SceneObject;
class SceneWorld;
struct AssetLocation;

enum class LoadSceneMode : std::uint8_t {
    Single,    ///< unloads every loaded scene first (objects kept across scene changes stay)
    Additive,  ///< loads beside the scenes already loaded
};

/// A scene asset as the scene manager sees it; a small value that stays usable after loads and unloads.
class Scene {
public:
    Scene() = default;

    /// True when it names a scene of the catalogue (listed in the build or not).
    bool IsValid() const { return m_location != nullptr; }
    bool IsLoaded() const;
    /// Empty when not valid.
    const std::string& Name() const;
    /// -1 when not in the build list (or not valid).
    int BuildIndex() const;
    /// The scene's membership id while it is loaded (SceneObject::SceneId); 0 otherwise.
    std::uint32_t Id() const;
    /// The live root objects of the loaded scene, in sibling order; empty when not loaded.
    std::vector<SceneObject*> GetRootObjects() const;
    /// The scene's container while it is loaded; nullptr otherwise.
    Container* GetContainer() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.m_location == b.m_location; }

private:
    friend class SceneManager;
    Scene(const SceneManager* manager, const AssetLocation* location) : m_manager(manager), m_location(location) {}

    const SceneManager* m_manager = nullptr;
    const AssetLocation* m_location = nullptr;
};

/// A scene load or unload in progress; await it with `co_await WaitFor{op}`.
class SceneOperation final : public AsyncOperation {
public:
    SceneOperation(Scene scene, bool isLoad) : m_scene(scene), m_isLoad(isLoad) {}

    const Scene& GetScene() const { return m_scene; }
    bool IsLoad() const { return m_isLoad; }
    /// Runs `fn` on completion, or inside this call when already done. Dropped if `owner` dies first.
    CallbackId OnCompleted(std::function<void(SceneOperation&)> fn, const TrackedObject* owner = nullptr) {
        if (!fn) return AddCallback(nullptr, owner);
        return AddCallback([this, fn = std::move(fn)] { fn(*this); }, owner);
    }

private:
    friend class SceneManager;
    Scene m_scene;
    bool m_isLoad;
};

/// A list of listeners; Add returns an id for Remove. Listeners may add or remove listeners while called
/// (added ones wait for the next call).
template <class... Args>
class SceneEvent {
public:
    using ListenerId = std::uint32_t;
    ListenerId Add(std::function<void(Args...)> fn) {
        m_listeners.push_back({m_next, std::move(fn)});
        return m_next++;
    }
    void Remove(ListenerId id) {
        for (auto& l : m_listeners)
            if (l.first == id) l.second = nullptr;
    }
    void Fire(Args... args) {
        const std::size_t count = m_listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            auto fn = m_listeners[i].second;  // a copy: the listener may remove itself
            if (fn) fn(args...);
        }
        std::erase_if(m_listeners, [](const auto& l) { return !l.second; });
    }

private:
    std::vector<std::pair<ListenerId, std::function<void(Args...)>>> m_listeners;
    ListenerId m_next = 1;
};

class SceneManager {
public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// Scenes with "build" indices 0..n-1 (a duplicate index or a gap is an error; those scenes are left out).
    int SceneCountInBuildSettings();
    /// Not valid when the index is outside the build list.
    Scene GetSceneByBuildIndex(int buildIndex);
    /// Any scene of the catalogue by its name; not valid when there is none.
    Scene GetSceneByName(std::string_view name);
    /// Loaded scenes, in load order.
    int SceneCount() const { return static_cast<int>(m_loaded.size()); }
    Scene GetSceneAt(int index) const;
    /// The scene new root objects join; not valid when no scene is loaded.
    Scene GetActiveScene() const;
    /// False (nothing changes) when the scene is not loaded. A change fires EventActiveSceneChanged.
    bool SetActiveScene(const Scene& scene);

    /// Completes on a later frame: the scene's objects exist, are injected and awake, EventSceneLoaded has
    /// fired, and the scene is the active one. Fails (error in the log) for an unknown scene, or an additive
    /// load of a scene that is already loaded.
    std::shared_ptr<SceneOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Runs on the new scene's container once its objects exist (fields read, nothing injected or awake yet),
    /// with the scene's root objects, so a loader can bind some of them before the scene is injected.
    using ExtraBindings = std::function<void(Container& container, const std::vector<SceneObject*>& roots)>;
    std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode,
                                                   ExtraBindings extraBindings);
    /// Completes on a later frame: the scene's root objects are destroyed (kept objects excepted), its
    /// container disposed, and EventSceneUnloaded has fired. Fails when the scene is not loaded then.
    std::shared_ptr<SceneOperation> UnloadSceneAsync(int buildIndex);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(const Scene& scene);

    /// (scene name, build index or -1) after a scene's objects are awake.
    SceneEvent<const std::string&, int> EventSceneLoaded;
    /// (scene name) after a scene's objects were destroyed and its container disposed.
    SceneEvent<const std::string&> EventSceneUnloaded;
    /// (the scene active before, the scene active now; either may be not valid) whenever the active scene
    /// changes: SetActiveScene, a load (the new scene becomes active before its objects are built) and an
    /// unload of the active scene. The render settings already follow the new scene when it fires.
    SceneEvent<const Scene&, const Scene&> EventActiveSceneChanged;

private:
    friend class Scene;
    struct LoadedScene;
    struct Request {
        std::shared_ptr<SceneOperation> op;
        std::string key;  // for messages
        LoadSceneMode mode;
        std::int64_t frame;
        ExtraBindings extraBindings;
    };

    void RefreshBuildList();
    const LoadedScene* FindLoaded(const AssetLocation* location) const;
    std::shared_ptr<SceneOperation> Queue(const AssetLocation* location, std::string key, bool isLoad,
                                          LoadSceneMode mode);
    void ProcessRequests();
    void Load(const Request& request, LoadSceneMode mode);
    void Unload(const Request& request);
    void UnloadNow(std::size_t index);
    /// Makes `sceneId` (0: none) the world's active scene and fires EventActiveSceneChanged when it changed.
    void MakeActive(std::uint32_t sceneId);
    Scene SceneWithId(std::uint32_t sceneId) const;
    void Fail(const Request& request, const std::string& reason);
    void Shutdown();

    Runtime& m_runtime;
    SceneWorld& m_world;
    AssetCatalogue& m_catalogue;
    std::vector<const AssetLocation*> m_buildList;
    std::uint32_t m_buildListGeneration = ~0u;
    std::vector<std::unique_ptr<LoadedScene>> m_loaded;
    std::vector<Request> m_requests;
    std::vector<std::unique_ptr<Container>> m_retired;  // disposed; freed after the frame's destroys
    std::uint32_t m_nextId = 1;
};

}  // namespace engine
