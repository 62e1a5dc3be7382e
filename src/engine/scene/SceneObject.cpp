/*
 * Owns an object's components and drives their lifecycle as the object is activated, deactivated
 * or moved in the hierarchy. Attach and ApplyActiveChange are the two paths to Awake and OnEnable,
 * and both set a component's flag before its callback and test the state again after it, because
 * callbacks may disable, deactivate or destroy things. Active state, scene membership and
 * recursive layers pass from parent to children through the transform. Objects without a parent
 * are kept in the world's ordered root list, which the attach and detach hooks maintain.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneWorld.h"
#include "engine/time/Runtime.h"

namespace engine {

SceneObject::SceneObject(SceneWorld& world, std::string name)
    : m_world(&world), m_name(std::move(name)), m_transform(*this) {}

SceneObject::~SceneObject() = default;

Runtime& SceneObject::Rt() const { return m_world->Rt(); }

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::Error("SceneObject: layer " + std::to_string(layer) + " is outside 0..31; kept " + std::to_string(m_layer) + ".");
        return;
    }
    m_layer = layer;
}

void SceneObject::SetLayerRecursively(int layer) {
    // A layer outside 0..31 leaves the whole subtree unchanged and logs an error for each object
    // in it.
    SetLayer(layer);
    for (Transform* c : m_transform.Children()) c->Object().SetLayerRecursively(layer);
}

std::vector<Component*> SceneObject::Components() const {
    // A fresh list, so callers can loop over it while components are added; dead components still
    // held in m_components are left out.
    std::vector<Component*> out;
    for (const auto& c : m_components)
        if (c->IsAlive()) out.push_back(c.get());
    return out;
}

// Takes ownership and fills in the links before any callback, since Awake may already use the
// object, world or type. On an inactive object it stops there, and ApplyActiveChange calls Awake
// on first activation.
void SceneObject::Attach(std::unique_ptr<Component> owned, const TypeInfo* type, void* typedSelf) {
    Component& c = *owned;
    c.m_object = this;
    c.m_type = type;
    c.m_typedSelf = typedSelf;
    c.m_order = m_world->m_nextOrder++;
    m_components.push_back(std::move(owned));
    // A component added to a destroyed object is still owned by it but is dead from the start and
    // gets no callbacks.
    if (!IsAlive()) {
        c.Kill();
        return;
    }
    if (m_activeInHierarchy) {
        c.m_awoken = true;
        m_world->Register(c);
        c.Awake();
        // Awake may have destroyed or disabled the component or deactivated the object. It may
        // also have switched the component off and on, in which case SetEnabled has already called
        // OnEnable.
        if (c.IsAlive() && c.m_enabled && m_activeInHierarchy && !c.m_enableCalled) {
            c.m_enableCalled = true;
            c.OnEnable();
            if (!c.m_started) m_world->QueueStart(c);
        }
    }
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
    const TypeInfo& base = TypeOf<Component>();
    if (!type.IsA(base) || !type.CanCreate()) {
        log::Error("SceneObject: '" + std::string(type.FullName()) + "' cannot be added as a component.");
        return nullptr;
    }
    void* typed = type.Create();
    // Create returns the address of the described class; its Component part may lie at another
    // address, so Upcast must adjust the pointer before the cast from void*. The unadjusted
    // pointer is kept for TypedSelf.
    auto* c = static_cast<Component*>(type.Upcast(typed, base));
    if (!c) {
        // Nothing owns the instance yet, so it is destroyed here through its own type.
        type.Destroy(typed);
        log::Error("SceneObject: '" + std::string(type.FullName()) + "' cannot be added as a component.");
        return nullptr;
    }
    Attach(std::unique_ptr<Component>(c), &type, typed);
    return c;
}

void SceneObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    const bool was = m_activeInHierarchy;
    m_activeSelf = active;
    // Under an inactive parent only m_activeSelf changes: the effective state was false and stays
    // false, so no callback runs until the parent is activated.
    RefreshActiveInHierarchy(was);
}

void SceneObject::OnDetachedFromParent() {
    // Only an object without a parent is in the root list, so one that still has a parent needs no
    // removal.
    if (!m_transform.Parent() && !m_destroyQueued) {
        auto& roots = m_world->m_roots;
        roots.erase(std::remove(roots.begin(), roots.end(), this), roots.end());
    }
}

void SceneObject::OnAttachedToParent() {
    const Transform* parent = m_transform.Parent();
    // A new root goes to the end of the list; a dead object is not listed.
    if (!parent && IsAlive()) m_world->m_roots.push_back(this);
    // Moving under another tree moves into that tree's scene; a tree taken out to the root keeps its own.
    if (parent) {
        const SceneObject& p = parent->Object();
        // The test saves walking the whole subtree when the object moves within one scene.
        if (p.m_sceneId != m_sceneId || p.m_keepAcrossScenes != m_keepAcrossScenes)
            SetSceneMembership(p.m_sceneId, p.m_keepAcrossScenes);
    }
}

void SceneObject::OnReparented() {
    if (m_world->m_reparentListener) m_world->m_reparentListener(*this);
}

void SceneObject::SetSceneMembership(std::uint32_t sceneId, bool keep) {
    m_sceneId = sceneId;
    m_keepAcrossScenes = keep;
    for (Transform* c : m_transform.Children()) c->Object().SetSceneMembership(sceneId, keep);
}

int SceneObject::RootIndex() const {
    // Gives 0 for an object that is not a root as well as for the first root.
    const auto& roots = m_world->m_roots;
    auto it = std::find(roots.begin(), roots.end(), this);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

void SceneObject::SetRootIndex(int index) {
    auto& roots = m_world->m_roots;
    auto it = std::find(roots.begin(), roots.end(), this);
    if (it == roots.end()) return;
    roots.erase(it);
    // Clamped after the removal, so index counts places among the other roots. With A B C D,
    // moving A to 2 leaves B C D and gives B C A D; an index of 10 becomes 3, the end.
    std::size_t i = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, index)), roots.size());
    roots.insert(roots.begin() + static_cast<std::ptrdiff_t>(i), this);
}

// The caller passes the state from before its change, since m_activeSelf or the parent may already
// differ by now.
void SceneObject::RefreshActiveInHierarchy(bool wasActive) {
    const Transform* parent = m_transform.Parent();
    const bool now = m_activeSelf && (!parent || parent->Object().m_activeInHierarchy);
    if (now == wasActive) return;
    ApplyActiveChange(now);
}

void SceneObject::ApplyActiveChange(bool nowActive) {
    // Parent first, then children in order: OnEnable/OnDisable run top-down through the subtree.
    m_activeInHierarchy = nowActive;
    // A dead object's components get no callbacks, but its flag still changes and its children are
    // still updated below.
    if (IsAlive()) {
        // Index loop: a callback may add components to this object.
        for (std::size_t i = 0; i < m_components.size(); ++i) {
            // Refers to the component itself, not to the vector's slot, so it stays valid when a
            // callback makes the vector grow.
            Component& c = *m_components[i];
            if (!c.IsAlive()) continue;
            if (nowActive) {
                // The nested call has already sent the OnDisable calls that were due, so going on
                // would wake components of an inactive object.
                if (!m_activeInHierarchy) break;  // a callback deactivated us again
                if (!c.m_awoken) {
                    c.m_awoken = true;
                    m_world->Register(c);
                    c.Awake();
                }
                if (c.IsAlive() && c.m_enabled && !c.m_enableCalled && m_activeInHierarchy) {
                    c.m_enableCalled = true;
                    c.OnEnable();
                    if (!c.m_started) m_world->QueueStart(c);
                }
            } else {
                if (c.m_enableCalled) {
                    c.m_enableCalled = false;
                    c.OnDisable();
                }
                // Done for disabled components too, because StartRoutine asks only whether the
                // object is active.
                Rt().Tasks().StopAll(&c);
            }
        }
    }
    // A callback may have changed our state; children follow what we are now.
    for (std::size_t i = 0; i < m_transform.Children().size(); ++i) {
        SceneObject& child = m_transform.Children()[i]->Object();
        const bool childNow = child.m_activeSelf && m_activeInHierarchy;
        // Children that a callback has already brought to the right state are skipped, so they do
        // not get their callbacks twice.
        if (childNow != child.m_activeInHierarchy) child.ApplyActiveChange(childNow);
    }
}

}  // namespace engine
