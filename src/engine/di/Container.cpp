/*
 * Finds objects by contract type and id in a tree of containers, makes them on demand, fills their
 * members and tears them down again. Binding calls append records, and the next lookup rebuilds an
 * index from them; a resolve then walks from the asked container toward its parents, and the
 * container holding the matching record reuses or creates the object. Start drains the injection
 * queue, makes the non-lazy objects and then runs Initialize, in that order. Dispose handles child
 * containers first, then disposables, then release functions. Records are held by pointer, so a
 * reference to one stays good while creation adds more bindings.
 */
#include "engine/di/Container.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/di/InjectAll.h"
#include "engine/di/TemplateContext.h"
#include "engine/di/detail/BindingRecord.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneWorld.h"

namespace engine {

namespace {

// An empty id adds nothing to a message, while the id hud gives " (id 'hud')", so unnamed bindings
// log without an empty pair of quotes.
std::string IdSuffix(std::string_view id) { return id.empty() ? std::string() : " (id '" + std::string(id) + "')"; }

}  // namespace

Container::Container() : Container(nullptr) {}

// The parent's child list is not touched here; CreateSubContainer adds the entry once the object
// exists, and the destructor takes it out.
Container::Container(Container* parent) : m_parent(parent) {
    // Every container resolves itself, so classes can inject the container they were created through.
    BindInstance(this);
}

// Dispose returns at once when it already ran. A parent that was disposed earlier has cleared
// m_parent, so a child that outlives it does not reach back into it here.
Container::~Container() {
    Dispose();
    if (m_parent) std::erase(m_parent->m_children, this);
}

// The caller owns the result; the parent keeps a plain pointer to it, which it uses to dispose the
// child along with itself.
std::unique_ptr<Container> Container::CreateSubContainer() {
    if (m_disposed) {
        LogError("DI: CreateSubContainer on a disposed container; the new container has no parent");
        return std::unique_ptr<Container>(new Container(nullptr));
    }
    std::unique_ptr<Container> child(new Container(this));
    m_children.push_back(child.get());
    return child;
}

// The returned reference survives later bindings, because a growing m_records moves the owning
// pointers and not the records. Dispose frees them, so it must not be kept past that.
detail::BindingRecord& Container::AddRecord(std::type_index implType) {
    auto record = std::make_unique<detail::BindingRecord>();
    record->implType = implType;
    if (m_disposed) {
        // Kept so the caller's builder has something to edit, but never indexed or resolved.
        LogError("DI: binding '" + detail::TypeNameOf(implType) + "' into a disposed container is ignored");
        record->removed = true;
    }
    m_records.push_back(std::move(record));
    MarkIndexDirty();
    return *m_records.back();
}

// The cast turns the stored object pointer into a pointer to the contract's type. With several
// bases the two addresses can differ, so callers must be given the cast result and not the raw
// object.
void Container::AddContract(detail::BindingRecord& record, std::type_index contract, detail::Caster cast) {
    record.contracts.push_back({contract, cast});
    MarkIndexDirty();
}

// A record bound as A and B loses A here and still resolves as B; dropping B as well marks it
// removed. It is marked and not erased, so references held by builders and the index loops in
// Start stay valid.
void Container::DropContract(std::type_index contract, std::string_view id) {
    for (auto& record : m_records) {
        if (record->id != id) continue;
        auto& slots = record->contracts;
        const auto before = slots.size();
        std::erase_if(slots, [&](const detail::ContractSlot& s) { return s.type == contract; });
        if (slots.size() != before && slots.empty()) record->removed = true;
    }
    MarkIndexDirty();
}

// Walks the interfaces of `type` depth first, then those of its bases, and `seen` gives an
// interface reached by two routes a single slot. Casts start from `impl`, the object's own class,
// whichever route led to the interface. The lambdas keep the TypeInfo objects by address, so those
// must outlive the record.
void Container::AddInterfaceContracts(const TypeInfo& impl, const TypeInfo& type, std::vector<const TypeInfo*>& seen,
                                      detail::BindingRecord& record) {
    for (const TypeInfo* iface : type.Interfaces()) {
        if (std::find(seen.begin(), seen.end(), iface) != seen.end()) continue;
        seen.push_back(iface);
        record.contracts.push_back({iface->TypeIndex(), [&impl, iface](void* p) { return impl.Upcast(p, *iface); }});
        AddInterfaceContracts(impl, *iface, seen, record);
    }
    for (const TypeInfo* base : type.Bases()) AddInterfaceContracts(impl, *base, seen, record);
}

namespace {
// `type` is null when a component has no type information; the message then shows '?' for the
// class.
std::string DescribeBinding(const TypeInfo* type, const TypeInfo& contract) {
    return "DI: cannot bind an object of class '" + (type ? type->FullName() : std::string("?")) + "' as '" +
           contract.FullName() + "'";
}
}  // namespace

// The check runs before a record is added, so a refused call leaves the bindings as they were.
// With `andInterfaces`, the interfaces come from `contract`, not from the object's full class. No
// release function is registered, so the container does not delete the object.
bool Container::BindObjectAs(void* object, const TypeInfo& type, const TypeInfo& contract, std::string_view id,
                             bool andInterfaces) {
    if (!object || !type.IsA(contract)) {
        LogError(DescribeBinding(&type, contract));
        return false;
    }
    detail::BindingRecord& record = AddRecord(type.TypeIndex());
    const TypeInfo* impl = &type;
    record.contracts.push_back({contract.TypeIndex(), [impl, &contract](void* p) { return impl->Upcast(p, contract); }});
    if (andInterfaces) {
        std::vector<const TypeInfo*> seen;
        AddInterfaceContracts(type, contract, seen, record);
    }
    record.id = id;
    record.kind = detail::ProviderKind::Instance;
    record.create = nullptr;
    record.made = {object, nullptr, LifetimeGuard()};
    record.hasObject = true;
    MarkIndexDirty();
    return true;
}

// Adds to the plain object binding what a component needs: a guard that tells when it was
// destroyed, its IInitializable side for Start and its IDisposable side for Dispose.
bool Container::BindComponentAs(Component& component, const TypeInfo& contract, std::string_view id,
                                bool andInterfaces) {
    const TypeInfo* type = component.Type();
    if (!component.IsAlive() || !type) {
        LogError(DescribeBinding(type, contract));
        return false;
    }
    if (!BindObjectAs(component.TypedSelf(), *type, contract, id, andInterfaces)) return false;
    // BindObjectAs has just appended this record and nothing is bound in between, so the last one
    // is the right one.
    detail::BindingRecord& record = *m_records.back();
    record.made.initializable = dynamic_cast<di::IInitializable*>(&component);
    record.made.guard = LifetimeGuard(&component);
    record.initializable = record.made.initializable != nullptr;
    AddDisposable(dynamic_cast<di::IDisposable*>(&component), LifetimeGuard(&component));
    return true;
}

// The index is rebuilt on the first lookup after a change, so a run of bindings costs one rebuild.
// It is keyed by type alone and callers filter by id. Matches keep binding order, which is what
// makes "the first" binding the oldest. The returned pointer is good until the next rebuild, so
// copy what is needed before creating anything.
const std::vector<Container::Match>* Container::MatchesOf(std::type_index type) const {
    if (m_indexDirty) {
        m_index.clear();
        for (const auto& record : m_records) {
            if (record->removed) continue;
            for (std::size_t i = 0; i < record->contracts.size(); ++i)
                m_index[record->contracts[i].type].push_back({record.get(), i});
        }
        m_indexDirty = false;
    }
    auto it = m_index.find(type);
    return it == m_index.end() ? nullptr : &it->second;
}

// Gives the record's object: the kept one when the scope allows reuse, else a new one from the
// creator. An empty result means nothing could be given. The creator may call back into this
// method for the same record, which the `creating` flag and the early objects handle.
detail::Made Container::Provide(detail::BindingRecord& record) {
    // An instance binding has no creator, so it hands out its object whatever scope was set on it.
    const bool reuse = record.scope != BindingScope::Transient || record.kind == detail::ProviderKind::Instance;
    // Single records that construct the same class share one object within this container. If one
    // record binds class X as A and another binds X as B, resolving A stores X in m_singles and
    // resolving B picks up that same X.
    const bool shared = record.scope == BindingScope::Single && record.kind == detail::ProviderKind::New;
    if (reuse && !record.hasObject && shared) {
        auto it = m_singles.find(record.implType);
        if (it != m_singles.end()) {
            record.made = it->second.made;
            record.hasObject = true;
        }
    }
    // A destroyed object is not made again: the binding keeps giving nothing from then on, instead
    // of a pointer to a dead object.
    if (reuse && record.hasObject) {
        if (record.made.guard.HasOwner() && !record.made.guard.Alive()) {
            LogError("DI: the '" + detail::TypeNameOf(record.implType) +
                     "' object of a binding was destroyed; resolving it gives nothing");
            return {};
        }
        return record.made;
    }
    if (record.kind == detail::ProviderKind::Instance) return {};  // FromInstance(nullptr), reported when bound
    // The second test catches a different record of the same shared class: while A's record is
    // making X, a request through B finds `creating` false on its own record but X in
    // m_singlesCreating.
    if (record.creating || (shared && m_singlesCreating.count(record.implType))) {
        // Member injection of the object being created asked for it again: give out the object itself (its
        // own members are still being filled). Only a transient binding, which would loop, is an error.
        if (reuse && record.hasEarly) return record.early;
        if (shared) {
            auto early = m_singlesEarly.find(record.implType);
            if (early != m_singlesEarly.end()) return early->second;
        }
        LogError("DI: circular dependency while creating '" + detail::TypeNameOf(record.implType) +
                 "'; the inner request gets nothing");
        return {};
    }
    record.creating = true;
    if (shared) m_singlesCreating.insert(record.implType);
    // The stack tells PublishCreated which record an object belongs to; nested creations push on
    // top, so the last entry is the innermost.
    m_creating.push_back(&record);
    detail::Made made = record.create ? record.create(*this) : detail::Made{};
    m_creating.pop_back();
    record.creating = false;
    record.hasEarly = false;
    record.early = {};
    if (shared) {
        m_singlesCreating.erase(record.implType);
        m_singlesEarly.erase(record.implType);
    }
    // A failed creation is not stored, so the next resolve runs the creator again.
    if (!made.object) return {};
    if (reuse) {
        record.made = made;
        record.hasObject = true;
        if (shared) m_singles[record.implType] = {made};
    }
    return made;
}

// The nearest container with a binding for both type and id decides. If that binding yields
// nothing, the result is null and the parents are not asked. `reportMissing` silences just the
// message for a missing binding; the other errors are still logged.
void* Container::ResolveRaw(std::type_index type, std::string_view id, bool reportMissing) {
    if (m_disposed) {
        LogError("DI: resolving '" + detail::TypeNameOf(type) + "'" + IdSuffix(id) + " from a disposed container");
        return nullptr;
    }
    for (Container* c = this; c; c = c->m_parent) {
        const std::vector<Match>* matches = c->MatchesOf(type);
        if (!matches) continue;
        Match first{nullptr, 0};
        std::size_t count = 0;
        for (const Match& m : *matches) {
            if (m.record->id != id) continue;
            if (count++ == 0) first = m;
        }
        // A binding of the right type under another id does not end the search, so the parents are
        // still tried.
        if (count == 0) continue;
        if (count > 1) {
            LogError("DI: '" + detail::TypeNameOf(type) + "'" + IdSuffix(id) + " has " + std::to_string(count) +
                     " bindings in one container; resolving the first (ResolveAll gives every one)");
        }
        // Copied out of the index first: creating the object may bind more and rebuild the index.
        detail::BindingRecord& record = *first.record;
        const std::size_t slot = first.slot;
        // Provide runs on the container that holds the binding, so the creator resolves from
        // there. An object bound in a parent does not pick up bindings of the child that asked for
        // it.
        detail::Made made = c->Provide(record);
        if (!made.object || slot >= record.contracts.size()) return nullptr;
        return record.contracts[slot].cast(made.object);
    }
    if (reportMissing) LogError("DI: Unable to resolve '" + detail::TypeNameOf(type) + "'" + IdSuffix(id));
    return nullptr;
}

// Unlike ResolveRaw, this gathers through all the parents: the asked container's objects come
// first, each container's in binding order. Bindings that yield nothing are left out, and an
// object reachable through two matching records appears twice. Finding none is not an error.
std::vector<void*> Container::ResolveAllRaw(std::type_index type, std::string_view id) {
    std::vector<void*> out;
    if (m_disposed) {
        LogError("DI: resolving every '" + detail::TypeNameOf(type) + "' from a disposed container");
        return out;
    }
    for (Container* c = this; c; c = c->m_parent) {
        const std::vector<Match>* matches = c->MatchesOf(type);
        if (!matches) continue;
        // Picked matches are copied before the first Provide, because creating an object may bind
        // more and rebuild the index under `matches`.
        std::vector<Match> picked;
        for (const Match& m : *matches)
            if (m.record->id == id) picked.push_back(m);
        for (const Match& m : picked) {
            detail::Made made = c->Provide(*m.record);
            if (made.object && m.slot < m.record->contracts.size())
                out.push_back(m.record->contracts[m.slot].cast(made.object));
        }
    }
    return out;
}

// Creates nothing, so true means that a binding exists, not that resolving it will give an object.
bool Container::HasBindingRaw(std::type_index type, std::string_view id) const {
    if (m_disposed) return false;
    for (const Container* c = this; c; c = c->m_parent) {
        if (const std::vector<Match>* matches = c->MatchesOf(type))
            for (const Match& m : *matches)
                if (m.record->id == id) return true;
    }
    return false;
}

// Returns false when a required member was missing. The loop still goes on, so one run logs all
// the missing members and fills the others. Init methods run last, after single members and lists
// are set, and are skipped for an incomplete object. Callers note a false result so that Start
// does not call Initialize on the object.
bool Container::Inject(void* obj, const TypeInfo& type) {
    if (!obj) return true;
    if (m_disposed) {
        LogError("DI: injecting '" + type.FullName() + "' from a disposed container");
        return false;
    }
    bool complete = true;
    for (const InjectionInfo& injection : type.Injections()) {
        // The lookup's own missing message is turned off: optional members stay silent and keep
        // their present value, and required ones get a message naming the class being injected.
        void* value = ResolveRaw(injection.Type(), injection.Id(), false);
        if (value) {
            injection.Set(obj, value);
        } else if (!injection.IsOptional()) {
            LogError("DI: Unable to resolve '" + detail::TypeNameOf(injection.Type()) + "' while injecting '" +
                     type.FullName() + "'" + IdSuffix(injection.Id()));
            complete = false;
        }
    }
    std::vector<const TypeInfo*> seen;
    ApplyListInjections(obj, type, seen);
    if (!complete) {
        LogError("DI: '" + type.FullName() +
                 "' is left uninitialised: a required member could not be resolved, so its init methods do not run");
        return false;
    }
    for (const InitMethod& init : type.InitMethods()) init(obj);
    return true;
}

// Compares both the object and its IInitializable pointer, since one object can be known by
// different addresses through its bases. Entries whose guard is dead are passed over, as a later
// object may occupy the same address.
bool Container::IsUninitialised(const detail::Made& made) const {
    for (const Uninitialised& u : m_uninitialised) {
        if (!u.guard.Alive()) continue;
        if (u.object == made.object || (u.initializable && u.initializable == made.initializable)) return true;
    }
    return false;
}

// Each type sees `obj` cast to itself, because its setters expect a pointer to the type that
// declared the list. `seen` keeps a base shared by two routes from being filled twice. Lists take
// just the bindings with an empty id, and are set to an empty list when there are none.
void Container::ApplyListInjections(void* obj, const TypeInfo& type, std::vector<const TypeInfo*>& seen) {
    if (std::find(seen.begin(), seen.end(), &type) != seen.end()) return;
    seen.push_back(&type);
    // Bases first, as with the registry's own injection table.
    for (const TypeInfo* base : type.Bases()) ApplyListInjections(type.Upcast(obj, *base), *base, seen);
    for (const TypeInfo* iface : type.Interfaces()) ApplyListInjections(type.Upcast(obj, *iface), *iface, seen);
    for (const detail::ListInjection& list : detail::ListInjectionsOf(type.TypeIndex()))
        list.set(obj, ResolveAllRaw(list.element, {}));
}

// A destroyed component, or one without type information, counts as done. A failed one is
// remembered with a guard, for the check Start makes before Initialize.
bool Container::Inject(Component& component) {
    if (!component.IsAlive() || !component.Type()) return true;
    if (Inject(component.TypedSelf(), *component.Type())) return true;
    m_uninitialised.push_back(
        {component.TypedSelf(), dynamic_cast<const di::IInitializable*>(&component), LifetimeGuard(&component)});
    return false;
}

void Container::InjectTree(SceneObject& root) { InjectObjectTree(root, nullptr, false); }

// Injects an object's components, then its children. An object with its own TemplateContext is
// handed over with its whole subtree, so its parts get that context's bindings. `contextRoot` says
// that the context's container is already the one walking, which stops it from handing the object
// to itself again. `skip` applies to this object and not to its children.
void Container::InjectObjectTree(SceneObject& object, const std::vector<const Component*>* skip, bool contextRoot) {
    if (!object.IsAlive()) return;
    if (!contextRoot) {
        if (auto* context = object.GetComponent<TemplateContext>()) {
            if (!context->IsBuilt()) {
                context->Build(*this);
                return;
            }
            if (Container* own = context->GetContainer(); own && own != this) {
                own->InjectObjectTree(object, nullptr, true);
                return;
            }
        }
    }
    for (Component* component : object.Components()) {
        if (skip && std::find(skip->begin(), skip->end(), component) != skip->end()) continue;
        Inject(*component);
    }
    // A copy: injection may add or move children.
    const std::vector<Transform*> children = object.GetTransform().Children();
    for (Transform* child : children) InjectObjectTree(child->Object(), nullptr, false);
}

// Expects an inactive copy, so that its components wake with their members already set. Alive is
// tested again before activation because injection may have destroyed the copy.
SceneObject* Container::InstantiateInjected(SceneObject& copy, bool activate) {
    if (!copy.IsAlive()) {
        LogError("DI: InstantiateInjected was given the destroyed object '" + copy.Name() + "'");
        return nullptr;
    }
    if (copy.ActiveInHierarchy()) {
        log::Warning("DI: '" + copy.Name() +
                     "' was already active when injected; its components woke before their dependencies were set");
    }
    InjectTree(copy);
    if (activate && copy.IsAlive()) copy.SetActive(true);
    return &copy;
}

// The copy takes over the template's own active flag after injection, so an inactive template
// gives an inactive copy.
SceneObject* Container::InstantiateTemplate(const SceneObject& source, Transform* parent) {
    SceneObject* copy = source.World().Instantiate(source, parent, false);
    if (!copy) {
        LogError("DI: copying the template '" + source.Name() + "' failed");
        return nullptr;
    }
    return InstantiateInjected(*copy, source.ActiveSelf());
}

// No guard is kept for a plain object, so it and its TypeInfo must live until Start has drained
// the queue. Anything queued after Start waits for the next Start call.
void Container::QueueForInject(void* obj, const TypeInfo& type) {
    if (obj) m_queue.push_back({obj, &type, nullptr, LifetimeGuard()});
}

void Container::QueueForInject(Component& component) {
    m_queue.push_back({nullptr, nullptr, &component, LifetimeGuard(&component)});
}

// Makes an object available to requests that come in while its own members are still being filled.
// If A needs B and B needs A, B's request finds A here instead of failing as circular. Transient
// records are left out, since each request to them must give a new object.
void Container::PublishCreated(const detail::Made& made) {
    if (m_creating.empty()) return;  // created outside a binding (Instantiate, factories)
    detail::BindingRecord& record = *m_creating.back();
    if (record.scope == BindingScope::Transient) return;
    record.early = made;
    record.hasEarly = true;
    if (record.scope == BindingScope::Single) m_singlesEarly[record.implType] = made;
}

// Lists a release function, a disposable or both for Dispose. A disposable already listed is
// dropped so its Dispose runs once, but the release function that came with it is still kept.
void Container::Own(std::function<void()> release, di::IDisposable* disposable, LifetimeGuard guard) {
    if (disposable) {
        for (Owned& owned : m_owned) {
            if (owned.disposable == disposable) {
                disposable = nullptr;  // already listed (the same object through another binding)
                break;
            }
        }
    }
    if (!release && !disposable) return;
    m_owned.push_back({std::move(release), disposable, std::move(guard)});
}

void Container::AddDisposable(di::IDisposable* disposable, LifetimeGuard guard) {
    if (disposable) Own(nullptr, disposable, std::move(guard));
}

// Can be called again after more bindings: the done flags on the records and m_initialized keep
// earlier work from being repeated.
void Container::Start() {
    if (m_disposed) {
        LogError("DI: Start on a disposed container");
        return;
    }
    m_started = true;
    // Queued objects first: they may be what the initializables below rely on.
    while (!m_queue.empty()) {
        // The batch is moved out before the loop because injecting may queue more objects; the
        // outer loop then takes those in the next round.
        std::vector<Queued> queue = std::move(m_queue);
        m_queue.clear();
        for (Queued& q : queue) {
            if (!q.guard.Alive()) continue;
            if (q.component) {
                Inject(*q.component);
            } else if (!Inject(q.object, *q.type)) {
                m_uninitialised.push_back({q.object, nullptr, LifetimeGuard()});
            }
        }
    }
    // Index loops: creating objects may add bindings (records never move, they are held by pointer).
    for (std::size_t i = 0; i < m_records.size() && !m_disposed; ++i) {
        detail::BindingRecord& record = *m_records[i];
        if (record.removed || !record.nonLazy || record.nonLazyDone) continue;
        record.nonLazyDone = true;
        Provide(record);
    }
    for (std::size_t i = 0; i < m_records.size() && !m_disposed; ++i) {
        detail::BindingRecord& record = *m_records[i];
        if (record.removed || record.initDone || !record.initializable) continue;
        // A transient binding has no kept object, so providing one here would initialise an object
        // nobody holds.
        if (record.kind != detail::ProviderKind::Instance && record.scope == BindingScope::Transient) continue;
        // Marked before the object is provided, so a failure is not tried again by a later Start.
        // Provide also creates the object if it was not resolved yet, which means that
        // initializable bindings are made here even when they are lazy.
        record.initDone = true;
        detail::Made made = Provide(record);
        if (!made.initializable || (made.guard.HasOwner() && !made.guard.Alive())) continue;
        if (IsUninitialised(made)) continue;  // said so when it was injected
        // Two records may lead to the same object; the insert succeeds for the first, so
        // Initialize runs once.
        if (!m_initialized.insert(made.initializable).second) continue;
        made.initializable->Initialize();
    }
}

// The flag is set before anything else, so a nested call returns at once and code run during
// teardown can no longer resolve from this container.
void Container::Dispose() {
    if (m_disposed) return;
    m_disposed = true;
    std::vector<Container*> children = std::move(m_children);
    m_children.clear();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->Dispose();
        (*it)->m_parent = nullptr;
    }
    // Moved to a local, so an entry added during teardown cannot invalidate the pointers gathered
    // in `disposing`.
    std::vector<Owned> owned = std::move(m_owned);
    m_owned.clear();
    // Newest first, lower DisposeOrder() before higher.
    std::vector<const Owned*> disposing;
    // Reverse order plus a stable sort gives newest first among equals. With A (order 0), B (order
    // 5) and C (order 0) added in that order, the list is C, B, A and sorts to C, A, B.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        if (it->disposable && it->guard.Alive()) disposing.push_back(&*it);
    std::stable_sort(disposing.begin(), disposing.end(), [](const Owned* a, const Owned* b) {
        return a->disposable->DisposeOrder() < b->disposable->DisposeOrder();
    });
    for (const Owned* o : disposing)
        if (o->guard.Alive()) o->disposable->Dispose();  // an earlier Dispose may have destroyed it
    // Releases wait until all the Dispose calls are over, so a disposable can still use other
    // objects listed here while it shuts down.
    for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
        if (it->release) it->release();
    }
    owned.clear();
    m_queue.clear();
    m_singles.clear();
    m_index.clear();
    m_initialized.clear();
    m_uninitialised.clear();
    // Records last: they hold the shared instances given to FromInstance.
    m_records.clear();
}

// ---- binding builders -------------------------------------------------------------------------------

void BindingBuilderBase::SetScope(BindingScope scope) { m_record->scope = scope; }

// Acted on by Start, so setting it after Start has run has no effect until Start is called again.
void BindingBuilderBase::SetNonLazy() { m_record->nonLazy = true; }

void BindingBuilderBase::SetId(std::string_view id) {
    m_record->id = id;
    m_container->MarkIndexDirty();
}

namespace {
// The class given here replaces the one the record was added with. Provide shares Single objects
// by this class, so it must name what the creator really makes.
void SetCreator(detail::BindingRecord& record, detail::ProviderKind kind, std::type_index implType, bool initializable,
                detail::Creator create) {
    record.kind = kind;
    record.implType = implType;
    record.initializable = initializable;
    record.create = std::move(create);
}
}  // namespace

void BindingBuilderBase::SetNewCreator(std::type_index implType, bool initializable, detail::Creator create) {
    SetCreator(*m_record, detail::ProviderKind::New, implType, initializable, std::move(create));
}

// Single objects are shared between records for the New kind alone, so two Single method bindings
// for one class each keep their own object.
void BindingBuilderBase::SetMethodCreator(std::type_index implType, bool initializable, detail::Creator create) {
    SetCreator(*m_record, detail::ProviderKind::Method, implType, initializable, std::move(create));
}

void BindingBuilderBase::SetComponentFactoryCreator(std::type_index implType, bool initializable,
                                                    detail::Creator create) {
    SetCreator(*m_record, detail::ProviderKind::ComponentFactory, implType, initializable, std::move(create));
}

// The object's class is used just for the message. Any instance kept alive before is let go. The
// disposable is listed without a release function, so Dispose calls it but does not delete the
// object.
void BindingBuilderBase::SetInstance(std::type_index implType, const detail::Made& made, di::IDisposable* disposable) {
    detail::BindingRecord& record = *m_record;
    record.kind = detail::ProviderKind::Instance;
    record.create = nullptr;
    record.keepAlive.reset();
    record.made = made;
    record.hasObject = made.object != nullptr;
    record.initializable = made.initializable != nullptr;
    if (!made.object) {
        Container::LogError("DI: FromInstance was given no object for '" + detail::TypeNameOf(implType) +
                            "'; the binding resolves to nothing");
    } else {
        m_container->AddDisposable(disposable, made.guard);
    }
}

// Call this after SetInstance, which clears the pointer.
void BindingBuilderBase::KeepAlive(std::shared_ptr<void> instance) { m_record->keepAlive = std::move(instance); }

// Changes the slots present now; a contract added later brings its own cast.
void BindingBuilderBase::SetContractCast(detail::Caster cast) {
    for (detail::ContractSlot& slot : m_record->contracts) slot.cast = cast;
}

void Container::LogCannotCreate(std::type_index type) {
    LogError("DI: '" + detail::TypeNameOf(type) +
             "' cannot be created by the container (abstract, no default constructor, or a component); bind it "
             "FromInstance, FromMethod or FromComponentFactory");
}

void Container::LogError(const std::string& text) { log::Error(text); }

}  // namespace engine
