/*
 * Keeps a runtime's objects in a flat owning list, the roots in a separate ordered list, and the
 * components that want frame calls in one tick list per kind of update. The constructor hooks the
 * world into the frame: the fixed and normal updates first run waiting Start calls and then walk
 * their tick list, and late update only walks its list. Destroying happens in two steps: Destroy
 * marks things dead and queues them, and FlushDestroyed later runs OnDisable and OnDestroy and
 * frees the memory. Instantiate builds an inactive copy of a tree, redirects its inner references,
 * and only then lets it wake.
 */
#include "engine/scene/SceneWorld.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/time/Runtime.h"

namespace engine {

// The hooks capture this, so the world must stay at its address for as long as the runtime can
// call them. Layer 3 and those from 6 up keep empty names, which LayerFromName skips.
SceneWorld::SceneWorld(Runtime& runtime) : m_runtime(runtime) {
    m_layerNames[0] = "Default";
    m_layerNames[1] = "TransparentFX";
    m_layerNames[2] = "Ignore Raycast";
    m_layerNames[4] = "Water";
    m_layerNames[5] = "UI";
    runtime.AddHook(FrameStage::FixedUpdate, [this] { RunFixedUpdate(); });
    runtime.AddHook(FrameStage::Update, [this] { RunUpdate(); });
    runtime.AddHook(FrameStage::LateUpdate, [this] { RunLateUpdate(); });
    runtime.AddHook(FrameStage::Destroy, [this] { FlushDestroyed(); });
    runtime.AddShutdownHook([this] { DestroyEverything(); });
}

SceneWorld::~SceneWorld() {
    // Normally emptied by the runtime's shutdown hook; free whatever is left without calls.
    m_tearingDown = true;
    // The roots are bare pointers to objects that m_objects owns, so they are dropped before their
    // owners.
    m_roots.clear();
    m_objects.clear();
}

// The object enters the flat list first and remembers its slot in m_worldIndex, which lets Free
// remove it without a search. Creation numbers start at 1 and are not reused.
SceneObject* SceneWorld::Create(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<SceneObject>(new SceneObject(*this, std::move(name)));
    SceneObject* o = owned.get();
    o->m_order = m_nextOrder++;
    o->m_worldIndex = m_objects.size();
    m_objects.push_back(std::move(owned));
    // A child put under a dead parent would be freed along with that tree, so the new object
    // becomes a root instead.
    if (parent && !parent->Object().IsAlive()) {
        log::Error("SceneWorld: parent of '" + o->Name() + "' is destroyed; created at the root.");
        parent = nullptr;
    }
    o->m_transform.AttachTo(parent, parent ? parent->ChildCount() : 0);
    if (!parent) m_roots.push_back(o);
    o->m_activeInHierarchy = !parent || parent->Object().ActiveInHierarchy();
    if (parent) {
        // A child takes its parent's membership, which keeps one value across the whole tree. A
        // new root joins the active scene and is not kept across scene changes.
        o->m_sceneId = parent->Object().m_sceneId;
        o->m_keepAcrossScenes = parent->Object().m_keepAcrossScenes;
    } else {
        o->m_sceneId = m_activeScene;
    }
    return o;
}

// Marking goes through the root, so calling this on a child keeps its parents and siblings as
// well.
void SceneWorld::DontDestroyOnLoad(SceneObject* object) {
    if (!object || !object->IsAlive()) return;
    object->GetTransform().Root()->Object().SetSceneMembership(0, true);
}

std::vector<SceneObject*> SceneWorld::RootsOfScene(std::uint32_t sceneId) const {
    std::vector<SceneObject*> out;
    for (SceneObject* r : m_roots)
        if (r->IsAlive() && r->m_sceneId == sceneId && !r->m_keepAcrossScenes) out.push_back(r);
    return out;
}

// A negative m_tickIndex means the component is not in that list; otherwise it is its slot there.
// That check and m_countedForStay make a second call harmless. The order of kBits must match the
// TickList enum, since l indexes both.
void SceneWorld::Register(Component& c) {
    static constexpr std::uint8_t kBits[3] = {kTickUpdate, kTickFixedUpdate, kTickLateUpdate};
    for (int l = 0; l < 3; ++l) {
        if (!(c.m_ticks & kBits[l]) || c.m_tickIndex[l] >= 0) continue;
        c.m_tickIndex[l] = static_cast<std::int32_t>(m_tick[l].size());
        m_tick[l].push_back(&c);
    }
    if ((c.m_ticks & kTickContactStay) && !c.m_countedForStay) {
        c.m_countedForStay = true;
        ++m_contactStayReceivers;
    }
}

// The slot is set to null instead of erased, because RunTickList may be walking the list by index
// and the other components' stored slots must stay valid. RunTickList closes the holes later.
void SceneWorld::Unregister(Component& c) {
    for (int l = 0; l < 3; ++l) {
        if (c.m_tickIndex[l] < 0) continue;
        m_tick[l][static_cast<std::size_t>(c.m_tickIndex[l])] = nullptr;
        c.m_tickIndex[l] = -1;
        ++m_tickHoles[l];
    }
    if (c.m_countedForStay) {
        c.m_countedForStay = false;
        --m_contactStayReceivers;
    }
}

// m_startQueued keeps a component from being listed twice when it is enabled repeatedly before its
// Start. The queue holds handles, so a component destroyed while waiting is skipped.
void SceneWorld::QueueStart(Component& c) {
    if (c.m_startQueued || c.m_started) return;
    c.m_startQueued = true;
    m_pendingStart.emplace_back(&c);
}

void SceneWorld::RunPendingStarts() {
    // Components enabled by a Start get theirs in the same pass.
    for (int round = 0; round < 64 && !m_pendingStart.empty(); ++round) {
        // The queue is moved out first because Start may call QueueStart, which would otherwise
        // grow the vector being walked. If 64 rounds are not enough, the rest wait for the next
        // call.
        auto pending = std::move(m_pendingStart);
        m_pendingStart.clear();
        for (auto& h : pending) {
            Component* c = h.Get();
            if (!c) continue;
            // Cleared before the test below, so a component that is disabled now can be queued
            // again later.
            c->m_startQueued = false;
            if (c->m_started || !c->m_enableCalled) continue;  // re-queued by its next OnEnable
            // Set before the call, so QueueStart ignores the component if its own Start disables
            // and enables it again.
            c->m_started = true;
            c->Start();
        }
    }
}

// Walks by index, since Register may grow the vector during a call. Components that are disabled
// or not yet started keep their slot and are passed over.
void SceneWorld::RunTickList(TickList list) {
    auto& v = m_tick[list];
    // Components added during the pass are not started yet, so the pass covers only the ones present now.
    const std::size_t count = v.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = v[i];
        if (!c || !c->m_started || !c->m_enableCalled) continue;
        switch (list) {
            case kUpdateList: c->Update(); break;
            case kFixedList: c->FixedUpdate(); break;
            case kLateList: c->LateUpdate(); break;
        }
    }
    // Holes are closed only after the pass, and only when there are more than 64 and they fill
    // over a quarter of the list. With 65 holes, 200 slots are compacted (260 > 200) but 300 are
    // not (260 < 300). The order of the remaining components is kept and each gets its new slot
    // number.
    if (m_tickHoles[list] > 64 && m_tickHoles[list] * 4 > v.size()) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < v.size(); ++r) {
            if (!v[r]) continue;
            v[r]->m_tickIndex[list] = static_cast<std::int32_t>(w);
            v[w++] = v[r];
        }
        v.resize(w);
        m_tickHoles[list] = 0;
    }
}

void SceneWorld::RunFixedUpdate() {
    RunPendingStarts();
    RunTickList(kFixedList);
}

void SceneWorld::RunUpdate() {
    RunPendingStarts();
    RunTickList(kUpdateList);
}

// No waiting Start calls run here, so a component first enabled during Update gets no LateUpdate
// until a later fixed or normal update has started it.
void SceneWorld::RunLateUpdate() { RunTickList(kLateList); }

// Stops ticks and tasks before each component is killed, then goes down the tree. The child links
// stay intact, because DestroySubtreeNow and Free walk them later. Components already destroyed on
// their own are skipped.
void SceneWorld::MarkSubtreeDead(SceneObject& object) {
    object.m_destroyQueued = true;
    for (auto& c : object.m_components) {
        if (!c->IsAlive()) continue;
        Unregister(*c);
        m_runtime.Tasks().StopAll(c.get());
        c->Kill();
    }
    object.MarkDead();
    for (Transform* child : object.m_transform.Children()) MarkSubtreeDead(child->Object());
}

// The alive test makes a repeated call do nothing, so an object is queued once. Only the top of
// the tree is queued; its descendants are reached through it.
void SceneWorld::Destroy(SceneObject* object) {
    if (!object || !object->IsAlive()) return;
    // Detach first so queries through the old parent no longer see it; the subtree stays together.
    if (object->m_transform.Parent()) object->m_transform.DetachFromParent();
    else m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), object), m_roots.end());
    MarkSubtreeDead(*object);
    m_destroyedObjects.push_back(object);
}

void SceneWorld::Destroy(Component* component) {
    if (!component || !component->IsAlive()) return;
    Unregister(*component);
    m_runtime.Tasks().StopAll(component);
    // Tells DestroySubtreeNow that this component's OnDestroy belongs to the component queue, so
    // it does not run twice if the owner is destroyed too.
    component->m_destroyQueued = true;
    component->Kill();
    m_destroyedComponents.push_back(component);
}

// Runs the final calls for a parent before its children and frees nothing. Each flag is changed
// before its call, so a nested pass cannot repeat it. A component that never woke gets no
// OnDestroy.
void SceneWorld::DestroySubtreeNow(SceneObject& object) {
    for (auto& c : object.m_components) {
        if (c->m_enableCalled) {
            c->m_enableCalled = false;
            c->OnDisable();
        }
        if (c->m_awoken && !c->m_destroyQueued) {
            c->m_destroyQueued = true;
            c->OnDestroy();
        }
    }
    // A copy: the calls above may reorder the children.
    const std::vector<Transform*> children = object.m_transform.Children();
    for (Transform* child : children) DestroySubtreeNow(child->Object());
}

void SceneWorld::Free(SceneObject& object) {
    // Children first; each leaves the flat list by swapping with the last entry.
    auto children = object.m_transform.Children();
    for (Transform* child : children) Free(child->Object());
    std::size_t i = object.m_worldIndex;
    // With five objects and slot 1 freed, the object in slot 4 moves to slot 1, its m_worldIndex
    // becomes 1 and the list shrinks to four.
    if (i < m_objects.size() && m_objects[i].get() == &object) {
        std::unique_ptr<SceneObject> dying = std::move(m_objects[i]);
        if (i + 1 != m_objects.size()) {
            m_objects[i] = std::move(m_objects.back());
            m_objects[i]->m_worldIndex = i;
        }
        m_objects.pop_back();
        // The children are already freed, so these pointers are dropped before dying runs the
        // destructor at the end of the block.
        dying->m_transform.m_children.clear();
    }
}

void SceneWorld::FlushDestroyed() {
    // OnDestroy may destroy more; keep going until nothing is queued.
    for (int round = 0; round < 64; ++round) {
        if (m_destroyedComponents.empty() && m_destroyedObjects.empty()) return;
        // Both queues are moved out before their calls run, so new destroys land in fresh queues
        // and are handled in the next round. Components go before objects, because erasing one
        // needs its owner to still exist.
        auto components = std::move(m_destroyedComponents);
        m_destroyedComponents.clear();
        for (Component* c : components) {
            if (c->m_enableCalled) {
                c->m_enableCalled = false;
                c->OnDisable();
            }
            if (c->m_awoken) c->OnDestroy();
            auto& list = c->m_object->m_components;
            auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        auto objects = std::move(m_destroyedObjects);
        m_destroyedObjects.clear();
        // All final calls run before anything in this batch is freed, so an OnDestroy can still
        // reach other objects destroyed with it.
        for (SceneObject* o : objects) DestroySubtreeNow(*o);
        for (SceneObject* o : objects) Free(*o);
    }
    log::Error("SceneWorld: destroys kept queueing more destroys; the rest are freed next frame.");
}

void SceneWorld::DestroyEverything() {
    m_tearingDown = true;
    // A copy, since Destroy erases each root from m_roots.
    auto roots = m_roots;
    for (SceneObject* r : roots) Destroy(r);
    FlushDestroyed();
    m_pendingStart.clear();
}

// Follows the flat list, not the hierarchy. Free swaps entries in it, so which of several matches
// comes first can change after objects are freed.
SceneObject* SceneWorld::FindWithTag(std::string_view tag) const {
    for (const auto& o : m_objects)
        if (o->IsAlive() && o->ActiveInHierarchy() && o->CompareTag(tag)) return o.get();
    return nullptr;
}

namespace {
SceneObject* FindInTree(SceneObject& object, std::string_view name) {
    // Nothing below an inactive object is active in the hierarchy, so the whole branch is skipped.
    if (!object.ActiveInHierarchy()) return nullptr;
    if (object.Name() == name) return &object;
    for (Transform* child : object.GetTransform().Children())
        if (SceneObject* found = FindInTree(child->Object(), name)) return found;
    return nullptr;
}
}  // namespace

SceneObject* SceneWorld::Find(std::string_view name) const {
    for (SceneObject* root : m_roots)
        if (SceneObject* found = FindInTree(*root, name)) return found;
    return nullptr;
}

// The receivers are collected as handles first, because a callback may create objects and grow
// m_objects, or destroy a component still waiting its turn. Components on inactive objects are
// told too, once they have woken.
void SceneWorld::BroadcastApplicationPause(bool paused) {
    std::vector<Handle<Component>> targets;
    for (const auto& o : m_objects)
        for (const auto& c : o->m_components)
            if (c->IsAlive() && c->m_awoken) targets.emplace_back(c.get());
    for (auto& h : targets)
        if (Component* c = h.Get()) c->OnApplicationPause(paused);
}

// Uses the same snapshot of handles as the pause broadcast, so a component destroyed by an earlier
// receiver gets no quit call.
void SceneWorld::BroadcastApplicationQuit() {
    std::vector<Handle<Component>> targets;
    for (const auto& o : m_objects)
        for (const auto& c : o->m_components)
            if (c->IsAlive() && c->m_awoken) targets.emplace_back(c.get());
    for (auto& h : targets)
        if (Component* c = h.Get()) c->OnApplicationQuit();
}

// If two layers share a name, the lower index wins; an empty or unknown name gives -1.
int SceneWorld::LayerFromName(std::string_view name) const {
    for (int i = 0; i < 32; ++i)
        if (!m_layerNames[static_cast<std::size_t>(i)].empty() && m_layerNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

// kEmpty is static so that the reference returned for an index out of range stays valid.
const std::string& SceneWorld::LayerName(int layer) const {
    static const std::string kEmpty;
    return (layer >= 0 && layer < 32) ? m_layerNames[static_cast<std::size_t>(layer)] : kEmpty;
}

void SceneWorld::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) m_layerNames[static_cast<std::size_t>(layer)] = std::move(name);
}

// Works in two passes, because a reference may point to an object that is cloned later than the
// one holding it.
SceneObject* SceneWorld::Instantiate(const SceneObject& source, Transform* parent, bool activate) {
    if (!source.IsAlive()) {
        log::Error("SceneWorld: cannot copy the destroyed object '" + source.Name() + "'.");
        return nullptr;
    }
    std::vector<std::pair<const TrackedObject*, TrackedObject*>> map;
    SceneObject* copy = CloneTree(source, parent, map);
    // References into the source tree now point at the matching objects of the copy.
    std::unordered_map<const TrackedObject*, TrackedObject*> lookup(map.begin(), map.end());
    for (const auto& [from, to] : map) {
        auto* component = dynamic_cast<Component*>(to);
        if (!component || !component->Type()) continue;
        ForEachObjectRef(*component->Type(), component->TypedSelf(), [&](const ObjectRefFieldType& ref, void* value) {
            TrackedObject* target = ref.GetTarget(value);
            if (!target) return;
            auto it = lookup.find(target);
            // A target outside the source tree is not in the lookup, so that reference is left as
            // it was copied.
            if (it != lookup.end()) ref.SetTarget(value, it->second);
        });
    }
    // CloneTree leaves the root inactive, so a source that is itself inactive gives an inactive
    // copy even when activate is true.
    if (activate && source.ActiveSelf()) copy->SetActive(true);
    return copy;
}

SceneObject* SceneWorld::CloneTree(const SceneObject& source, Transform* parent,
                                   std::vector<std::pair<const TrackedObject*, TrackedObject*>>& map) {
    SceneObject* copy = Create(source.Name(), parent);
    // Inactive while it is filled in, so nothing wakes before the whole tree exists.
    copy->SetActive(false);
    copy->m_layer = source.m_layer;
    copy->m_tag = source.m_tag;
    copy->m_transform.m_localPosition = source.m_transform.m_localPosition;
    copy->m_transform.m_localRotation = source.m_transform.m_localRotation;
    copy->m_transform.m_localScale = source.m_transform.m_localScale;
    // The local values were written past the setters, so the cached matrix must be marked stale by
    // hand.
    copy->m_transform.MarkDirty();
    map.emplace_back(&source, copy);
    for (const auto& c : source.m_components) {
        if (!c->IsAlive()) continue;
        // A skipped component is also absent from the map, so references to it are not redirected.
        if (!c->m_type || !c->m_type->CanCreate()) {
            log::Warning("SceneWorld: component without a registered type on '" + source.Name() + "' was not copied.");
            continue;
        }
        Component* cc = copy->AddComponent(*c->m_type);
        if (!cc) continue;
        c->m_type->CopyFields(cc->m_typedSelf, c->m_typedSelf);
        cc->m_enabled = c->m_enabled;
        map.emplace_back(c.get(), cc);
    }
    for (Transform* child : source.m_transform.Children()) {
        // The parent copy is still inactive here, so switching the child on records its own flag
        // without waking it.
        SceneObject* cc = CloneTree(child->Object(), &copy->m_transform, map);
        // Children keep their own flags; only the copy's root waits for the caller.
        if (child->Object().ActiveSelf()) cc->SetActive(true);
    }
    return copy;
}

SceneWorld& WorldOf(Runtime& runtime) { return runtime.Get<SceneWorld>(); }

SceneObject* CreateObject(Runtime& runtime, std::string name, Transform* parent) {
    return WorldOf(runtime).Create(std::move(name), parent);
}

// Reads the world through the object, so the pointer must be null or to an object not freed yet;
// one already marked destroyed is ignored.
void Destroy(SceneObject* object) {
    if (object) object->World().Destroy(object);
}

void Destroy(Component* component) {
    if (component) component->World().Destroy(component);
}

}  // namespace engine
