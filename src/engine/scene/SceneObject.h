#pragma once
// An object of the scene: a name, layer, tag, active flags, a Transform and components.
#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Runtime;
class SceneWorld;

class SceneObject final : public TrackedObject {
public:
    ~SceneObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    /// Layer index 0..31.
    int Layer() const { return m_layer; }
    void SetLayer(int layer);
    /// Sets the layer on this object and every descendant, inactive ones included.
    void SetLayerRecursively(int layer);
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    bool ActiveSelf() const { return m_activeSelf; }
    /// Active itself and every parent active.
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// OnEnable / OnDisable run at once on the components whose state changes, through the subtree.
    void SetActive(bool active);

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }
    Runtime& Rt() const;
    SceneWorld& World() const { return *m_world; }

    /// Adds a component; Awake and OnEnable run inside this call when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        const TypeInfo* type = nullptr;
        if constexpr (Described<T>) type = &TypeOf<T>();
        Attach(std::move(owned), type, static_cast<void*>(raw));
        return raw;
    }
    /// Adds a component of a registered type; nullptr (error in the log) when it cannot be created as one.
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    /// First T on this object or below, depth first in child order; skips inactive objects unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : m_transform.Children())
            if (T* t = c->Object().template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    /// Every T on this object and below, in hierarchy order (self first, then children depth first).
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    /// First T on this object or a parent (nearest first).
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = &m_transform; t; t = t->Parent()) {
            const SceneObject& o = t->Object();
            if (!includeInactive && !o.m_activeInHierarchy) continue;
            if (T* found = o.GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const Transform* t = &m_transform; t; t = t->Parent()) {
            const SceneObject& o = t->Object();
            if (!includeInactive && !o.m_activeInHierarchy) continue;
            o.AppendComponents(out);
        }
        return out;
    }
    /// Every live component, in the order added.
    std::vector<Component*> Components() const;

    /// Creation order across the world; Update runs in this order.
    std::uint64_t CreationOrder() const { return m_order; }

    /// The loaded scene this object's tree belongs to (SceneWorld::ActiveScene when its root was made); 0 when
    /// none: made while no scene was loaded, or kept across scene changes.
    std::uint32_t SceneId() const { return m_sceneId; }
    /// True when the tree is marked with SceneWorld::DontDestroyOnLoad: scene changes never destroy it.
    bool IsKeptAcrossSceneChanges() const { return m_keepAcrossScenes; }

private:
    friend class SceneWorld;
    friend class Transform;
    friend class Component;
    SceneObject(SceneWorld& world, std::string name);

    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (const auto& c : m_components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) return;
        AppendComponents(out);
        for (Transform* c : m_transform.Children()) c->Object().CollectInChildren(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component, const TypeInfo* type, void* typedSelf);
    void OnDetachedFromParent();
    void OnAttachedToParent();
    void OnReparented();
    void RefreshActiveInHierarchy(bool wasActive);
    void ApplyActiveChange(bool nowActive);
    int RootIndex() const;
    void SetRootIndex(int index);
    /// Sets the scene membership on this object and its subtree.
    void SetSceneMembership(std::uint32_t sceneId, bool keep);

    SceneWorld* m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyQueued = false;
    std::uint64_t m_order = 0;
    std::size_t m_worldIndex = 0;
    // Every object of a tree carries its root's membership, so a child taken out to the root keeps its scene.
    std::uint32_t m_sceneId = 0;
    bool m_keepAcrossScenes = false;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace engine
