#pragma once
// Owns every scene object of a runtime, runs the component calls of the frame and the deferred destroys.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine {

class Runtime;

class SceneWorld {
public:
    explicit SceneWorld(Runtime& runtime);
    ~SceneWorld();
    SceneWorld(const SceneWorld&) = delete;
    SceneWorld& operator=(const SceneWorld&) = delete;

    Runtime& Rt() const { return m_runtime; }

    /// A new active object at the origin, under `parent` (local values zero) or at the root.
    SceneObject* Create(std::string name, Transform* parent = nullptr);
    /// Marks the object and its subtree destroyed at once (handles read null, no more calls, detached from
    /// its parent); OnDisable and OnDestroy run and memory is freed at the end of the frame.
    void Destroy(SceneObject* object);
    /// The same for one component.
    void Destroy(Component* component);
    /// Copies an object tree (names, layers, tags, active flags, local placement, and every described
    /// component with its fields; handles inside the tree point into the copy). The copy is placed under
    /// `parent` keeping its local values. With `activate` false the copy's root stays inactive, so nothing in
    /// it wakes until SetActive(true): callers inject dependencies in between.
    SceneObject* Instantiate(const SceneObject& source, Transform* parent = nullptr, bool activate = true);

    /// Root objects in sibling order.
    const std::vector<SceneObject*>& Roots() const { return m_roots; }
    std::size_t ObjectCount() const { return m_objects.size(); }
    /// The first live component of type T in any root's tree, in hierarchy order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (SceneObject* r : m_roots)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (SceneObject* r : m_roots) {
            auto part = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    /// First active object with this tag, or nullptr.
    SceneObject* FindWithTag(std::string_view tag) const;
    /// First active object with this exact name in hierarchy order (roots in sibling order, each tree depth
    /// first), or nullptr.
    SceneObject* Find(std::string_view name) const;

    /// Sends OnApplicationPause / OnApplicationQuit to every live, awake component.
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    /// The 32 layer names; unnamed layers are empty. Index 0 is "Default".
    int LayerFromName(std::string_view name) const;
    const std::string& LayerName(int layer) const;
    void SetLayerName(int layer, std::string name);

    /// The scene that new root objects join (0: none). The scene manager sets it to the scene loaded last.
    std::uint32_t ActiveScene() const { return m_activeScene; }
    void SetActiveScene(std::uint32_t sceneId) { m_activeScene = sceneId; }
    /// Keeps the object's whole tree (from its root) across scene changes: it leaves its scene, and neither
    /// a single-mode load nor an unload destroys it.
    void DontDestroyOnLoad(SceneObject* object);
    /// Live root objects that belong to `sceneId`, in sibling order (kept objects belong to none).
    std::vector<SceneObject*> RootsOfScene(std::uint32_t sceneId) const;

    /// Live components that asked for kTickContactStay (the physics skips stay contacts while there are none).
    std::size_t ContactStayReceivers() const { return m_contactStayReceivers; }

    /// Objects and components destroyed and not freed yet (none: every live-looking component is alive).
    std::size_t PendingDestroys() const { return m_destroyedObjects.size() + m_destroyedComponents.size(); }
    /// Deferred destroys of this frame (called by the frame; tests may call it directly).
    void FlushDestroyed();

    /// Told, with the moved object, right after an object's transform was given another parent (the physics
    /// world re-reads which body the colliders below it belong to). One listener; an empty function removes it.
    void SetReparentListener(std::function<void(SceneObject&)> listener) { m_reparentListener = std::move(listener); }

private:
    friend class SceneObject;
    friend class Component;
    enum TickList { kUpdateList = 0, kFixedList = 1, kLateList = 2 };

    void RunPendingStarts();
    void RunUpdate();
    void RunFixedUpdate();
    void RunLateUpdate();
    void RunTickList(TickList list);
    void Register(Component& c);
    void Unregister(Component& c);
    void QueueStart(Component& c);
    void MarkSubtreeDead(SceneObject& object);
    void DestroySubtreeNow(SceneObject& object);
    void Free(SceneObject& object);
    void DestroyEverything();
    SceneObject* CloneTree(const SceneObject& source, Transform* parent,
                           std::vector<std::pair<const TrackedObject*, TrackedObject*>>& map);

    Runtime& m_runtime;
    std::vector<std::unique_ptr<SceneObject>> m_objects;
    std::vector<SceneObject*> m_roots;
    std::array<std::vector<Component*>, 3> m_tick;
    std::array<std::size_t, 3> m_tickHoles{};
    std::vector<Handle<Component>> m_pendingStart;
    std::vector<SceneObject*> m_destroyedObjects;
    std::vector<Component*> m_destroyedComponents;
    std::array<std::string, 32> m_layerNames;
    std::uint64_t m_nextOrder = 1;
    std::size_t m_contactStayReceivers = 0;
    std::uint32_t m_activeScene = 0;
    std::function<void(SceneObject&)> m_reparentListener;
    bool m_tearingDown = false;
};

/// Shorthands on the runtime's world.
SceneWorld& WorldOf(Runtime& runtime);
SceneObject* CreateObject(Runtime& runtime, std::string name, Transform* parent = nullptr);
void Destroy(SceneObject* object);
void Destroy(Component* component);

}  // namespace engine
