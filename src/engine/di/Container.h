#pragma once
// Dependency-injection containers: bindings from a contract class (plus an optional id) to an object the
// container creates, is given or gets from a creator; member injection through the type registry; a parent
// chain; start-up (non-lazy objects, queued injection, initializables) and disposal.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/LifecycleContracts.h"
#include "engine/di/detail/Made.h"
#include "engine/di/detail/TypeName.h"
#include "engine/scene/Component.h"

namespace engine {

class Container;
class SceneObject;
class TemplateContext;
class Transform;

/// How often a binding creates its object.
enum class BindingScope : std::uint8_t {
    Transient,  ///< a new object on every resolve (the default)
    Cached,     ///< one object per binding
    Single,     ///< one object per implementation class per container, shared by every binding that creates
                ///< that class with `new`; for methods and component factories the same as Cached
};

namespace detail {
struct BindingRecord;  // engine/di/detail/BindingRecord.h
}  // namespace detail

/// The part of a binding builder that edits the binding (kept out of this header); the templates below only
/// build the creators.
class BindingBuilderBase {
protected:
    BindingBuilderBase(Container& container, detail::BindingRecord& record) : m_container(&container), m_record(&record) {}

    void SetScope(BindingScope scope);
    void SetNonLazy();
    void SetId(std::string_view id);
    /// The binding makes `implType` objects with `create`: with `new` (UseNew), a creation method (FromMethod) or
    /// a component factory (FromComponentFactory). `initializable`: what it makes implements IInitializable.
    void SetNewCreator(std::type_index implType, bool initializable, detail::Creator create);
    void SetMethodCreator(std::type_index implType, bool initializable, detail::Creator create);
    void SetComponentFactoryCreator(std::type_index implType, bool initializable, detail::Creator create);
    /// The binding hands out `made` (FromInstance), which the container neither owns nor injects; nothing made
    /// is an error in the log naming `implType`.
    void SetInstance(std::type_index implType, const detail::Made& made, di::IDisposable* disposable);
    /// Keeps `instance` alive until the container is disposed.
    void KeepAlive(std::shared_ptr<void> instance);
    /// Every contract of the binding reaches its object through `cast` (from the implementation class).
    void SetContractCast(detail::Caster cast);

    Container* m_container;
    detail::BindingRecord* m_record;
};

/// Edits one binding, right after Bind…(); every call returns the builder for chaining. `Impl` is the class
/// the binding provides (its objects are created as, or converted to, an Impl).
template <class Impl>
class BindingBuilder : public BindingBuilderBase {
public:
    BindingBuilder(Container& container, detail::BindingRecord& record) : BindingBuilderBase(container, record) {}

    BindingBuilder AsSingle() { return SetScope(BindingScope::Single); }
    BindingBuilder AsCached() { return SetScope(BindingScope::Cached); }
    BindingBuilder AsTransient() { return SetScope(BindingScope::Transient); }
    /// Created at the container's Start() (in binding order) rather than on first resolve.
    BindingBuilder NonLazy();
    /// Resolved only by asking for this id ("AutoStartWaiters"); an empty id is the plain binding.
    BindingBuilder WithId(std::string_view id);

    /// Provides `instance`, which the container neither owns nor injects (QueueForInject does that). It still
    /// gets Initialize/Dispose when it implements those contracts.
    BindingBuilder FromInstance(Impl* instance);
    /// Provides `instance`; the container keeps a reference until it is disposed.
    BindingBuilder FromInstance(std::shared_ptr<Impl> instance);
    /// `fn(container)` builds the object (it is not injected: use container.Instantiate inside for that). It
    /// may return a U* (not owned), std::unique_ptr<U> (owned by the container) or std::shared_ptr<U>, with U an
    /// Impl. The container passed is the one holding the binding. A null result is an error in the log.
    template <class F>
    BindingBuilder FromMethod(F fn);
    /// `fn(container)` makes a new object tree and returns its component of class Impl, already injected
    /// (instantiate through container.InstantiateInjected / InstantiateTemplate so nothing wakes before).
    /// The scene owns the component; the container only hands it out and never destroys it.
    BindingBuilder FromComponentFactory(std::function<Component*(Container&)> fn);

protected:
    friend class Container;
    template <class>
    friend class BindingBuilder;
    template <class>
    friend class ContractBindingBuilder;

    BindingBuilder SetScope(BindingScope scope) {
        BindingBuilderBase::SetScope(scope);
        return *this;
    }
    /// The default creator: `new Impl()`, then injection.
    void UseNew();
};

/// The builder Bind<Contract>() returns: it can still pick the implementation class.
template <class Contract>
class ContractBindingBuilder : public BindingBuilder<Contract> {
public:
    using BindingBuilder<Contract>::BindingBuilder;

    /// Resolving the contract gives an Impl (created with `new Impl()` unless a From… call says otherwise).
    template <class Impl>
    BindingBuilder<Impl> To();
    /// The contract is its own implementation (what Bind<T>() alone does).
    BindingBuilder<Contract> ToSelf() { return *this; }
};

template <class T, class... Args>
class Factory;

/// A dependency-injection container. Resolution looks in this container first, then in its parent, and so on.
/// Objects the container creates belong to it and are destroyed with it, newest first; failures are errors
/// in the log with a null result, never exceptions.
class Container {
public:
    /// A root container (no parent).
    Container();
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    /// nullptr for a root container, and once this container or its parent has been disposed.
    Container* Parent() const { return m_parent; }
    /// A child that resolves from itself, then from this container. Disposing this container disposes the
    /// child too (before this container's own objects); the caller owns the child.
    std::unique_ptr<Container> CreateSubContainer();

    // ---- Bindings ----

    /// Binds Contract; Contract is also the implementation until To<Impl>() says otherwise.
    template <class Contract>
    ContractBindingBuilder<Contract> Bind();
    /// Drops every earlier binding of Contract under `id` in this container (other contracts of those bindings
    /// stay, and so do Contract's bindings under other ids), then binds it anew under `id`.
    template <class Contract>
    ContractBindingBuilder<Contract> Rebind(std::string_view id = {});
    /// One binding of Impl under every interface the type registry lists for it (Interface<>() entries of Impl,
    /// its bases and those interfaces, transitively). Impl must be described.
    template <class Impl>
    BindingBuilder<Impl> BindInterfacesTo();
    /// BindInterfacesTo plus Impl itself, all sharing the binding's object.
    template <class Impl>
    BindingBuilder<Impl> BindInterfacesAndSelfTo();
    /// Binds an existing object (not owned, not injected).
    template <class T>
    BindingBuilder<T> BindInstance(T* instance) {
        return Bind<T>().FromInstance(instance);
    }
    template <class T>
    BindingBuilder<T> BindInstance(std::shared_ptr<T> instance) {
        return Bind<T>().FromInstance(std::move(instance));
    }
    /// Binds a copy of a plain value held by the container (`BindInstance<bool>(false).WithId("AutoStartWaiters")`);
    /// Resolve<T> gives a pointer to that copy.
    template <class T>
        requires(!std::is_pointer_v<T>)
    BindingBuilder<T> BindInstance(T value) {
        return Bind<T>().FromInstance(std::make_shared<T>(std::move(value)));
    }
    /// Binds `object` (a pointer to registered class `type`, not owned, not injected) under `contract` (`type`
    /// itself or a described base or interface of it), with `id`; with `andInterfaces` also under every
    /// interface of `contract`, transitively. For code that binds by registered class rather than C++ type.
    /// False (error in the log) when `type` is not a `contract`.
    bool BindObjectAs(void* object, const TypeInfo& type, const TypeInfo& contract, std::string_view id = {},
                      bool andInterfaces = false);
    /// The same for a live component of a described class; the binding reads nothing once it is destroyed.
    bool BindComponentAs(Component& component, const TypeInfo& contract, std::string_view id = {},
                         bool andInterfaces = false);
    /// Binds Factory<T, Args...> (cached) so that resolving it gives a factory creating through this container.
    template <class T, class... Args>
    BindingBuilder<Factory<T, Args...>> BindFactory();

    // ---- Resolution ----

    /// The object bound to T (with `id`), from this container or a parent; nullptr with an error in the log
    /// when nothing is bound. With several bindings in one container the first one wins (and it is an error).
    template <class T>
    T* Resolve(std::string_view id = {}) {
        detail::RegisterForNames<T>();
        return static_cast<T*>(ResolveRaw(typeid(T), id, true));
    }
    /// As Resolve, but a missing binding is silent.
    template <class T>
    T* TryResolve(std::string_view id = {}) {
        return static_cast<T*>(ResolveRaw(typeid(T), id, false));
    }
    /// Every binding of T (with `id`): this container's in binding order, then the parent's, and so on up.
    template <class T>
    std::vector<T*> ResolveAll(std::string_view id = {}) {
        std::vector<T*> out;
        for (void* p : ResolveAllRaw(typeid(T), id)) out.push_back(static_cast<T*>(p));
        return out;
    }
    /// True when T (with `id`) is bound here or in a parent.
    template <class T>
    bool HasBinding(std::string_view id = {}) const {
        return HasBindingRaw(typeid(T), id);
    }
    /// The contract pointer (as void*) bound to `type` / `id`; nullptr when none (logged when `reportMissing`).
    void* ResolveRaw(std::type_index type, std::string_view id, bool reportMissing);
    std::vector<void*> ResolveAllRaw(std::type_index type, std::string_view id);
    bool HasBindingRaw(std::type_index type, std::string_view id) const;

    // ---- Creation and injection ----

    /// A new T(args...) (T need not be bound), injected and its init methods run; the caller owns it.
    template <class T, class... Args>
    std::unique_ptr<T> Instantiate(Args&&... args) {
        static_assert(!std::is_base_of_v<Component, T>, "components are created on objects, then injected");
        auto obj = std::make_unique<T>(std::forward<Args>(args)...);
        Inject(*obj);
        return obj;
    }
    /// Fills the injected members of `obj` (an object of class `type`), its list members, then runs its init
    /// methods. A required member without binding logs "Unable to resolve '<type>' while injecting '<class>'"
    /// and stays as it was; the object's init methods are then skipped, with an error saying so, and a container
    /// that holds the object as a binding does not Initialize it either: init code may rely on its required
    /// members. An optional member without binding stays as it was silently. False when a required member was
    /// missing.
    bool Inject(void* obj, const TypeInfo& type);
    /// Injects a component through its registered class; does nothing (true) for undescribed or destroyed ones.
    bool Inject(Component& component);
    /// Injects an object of a described class (components go through their registered class).
    template <class T>
    bool Inject(T& obj) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return Inject(static_cast<Component&>(obj));
        } else if constexpr (Described<T>) {
            return Inject(static_cast<void*>(&obj), TypeOf<T>());
        } else {
            return true;
        }
    }
    /// Injects every component of `root` and below, inactive ones included, in hierarchy order (an object's own
    /// components first, then its children depth first). A TemplateContext on the way builds its own child
    /// container and injects its subtree from there.
    void InjectTree(SceneObject& root);
    /// `copy` is a freshly copied, still inactive tree (SceneWorld::Instantiate with activate false): injects it
    /// and then activates it, so every component is injected before any of them wakes. Returns `copy`.
    SceneObject* InstantiateInjected(SceneObject& copy, bool activate = true);
    /// Copies `source` under `parent` through this container: inactive copy, InjectTree, then active unless
    /// `source` itself is inactive. nullptr (error in the log) when the copy fails.
    SceneObject* InstantiateTemplate(const SceneObject& source, Transform* parent = nullptr);

    /// Injects `obj` at the next Start() (before the initializables); skipped if it is destroyed first.
    void QueueForInject(void* obj, const TypeInfo& type);
    void QueueForInject(Component& component);
    template <class T>
    void QueueForInject(T& obj) {
        if constexpr (std::is_base_of_v<Component, T>) {
            QueueForInject(static_cast<Component&>(obj));
        } else {
            static_assert(Described<T>, "QueueForInject needs a described class");
            QueueForInject(static_cast<void*>(&obj), TypeOf<T>());
        }
    }

    // ---- Lifetime ----

    /// Injects the queued objects, creates the non-lazy bindings (binding order), then calls Initialize on the
    /// initializable objects of the non-transient bindings (binding order, each object once). May run again
    /// after more bindings: each step then covers only what is new.
    void Start();
    bool IsStarted() const { return m_started; }
    /// Disposes the child containers (newest first), calls Dispose on this container's disposables (newest
    /// first), then destroys the objects it owns (newest first) and drops every binding. Later calls do nothing;
    /// resolving afterwards is an error. The destructor disposes too.
    void Dispose();
    bool IsDisposed() const { return m_disposed; }

private:
    template <class>
    friend class BindingBuilder;
    template <class>
    friend class ContractBindingBuilder;
    friend class BindingBuilderBase;
    friend class TemplateContext;

    struct Match {
        detail::BindingRecord* record;
        std::size_t slot;
    };
    struct Owned {
        std::function<void()> release;  // destroys or lets go of the object; empty when not owned
        di::IDisposable* disposable = nullptr;
        LifetimeGuard guard;
    };
    struct Queued {
        void* object;
        const TypeInfo* type;
        Component* component;
        LifetimeGuard guard;
    };
    struct SingleEntry {
        detail::Made made;
    };
    /// An object of this container whose required members were not all resolved: Start() never Initializes it.
    struct Uninitialised {
        const void* object;
        const di::IInitializable* initializable;  // when known (components)
        LifetimeGuard guard;
    };

    explicit Container(Container* parent);

    detail::BindingRecord& AddRecord(std::type_index implType);
    /// The record is also a binding of `contract`, reached through `cast`.
    void AddContract(detail::BindingRecord& record, std::type_index contract, detail::Caster cast);
    /// Takes `contract` out of this container's bindings under `id` (Rebind); a binding left without any
    /// contract is removed.
    void DropContract(std::type_index contract, std::string_view id);
    template <class Impl>
    BindingBuilder<Impl> AddInterfaceBinding(bool includeSelf);
    void AddInterfaceContracts(const TypeInfo& impl, const TypeInfo& type, std::vector<const TypeInfo*>& seen,
                               detail::BindingRecord& record);
    void MarkIndexDirty() { m_indexDirty = true; }
    const std::vector<Match>* MatchesOf(std::type_index type) const;
    detail::Made Provide(detail::BindingRecord& record);
    /// Takes ownership (when `release` is set) and records the disposable, after the object was injected.
    void Own(std::function<void()> release, di::IDisposable* disposable, LifetimeGuard guard);
    /// Called by a creator between making an object and injecting its members: a cached or single binding then
    /// hands that object to members that need it back (objects that member-inject each other).
    void PublishCreated(const detail::Made& made);
    void AddDisposable(di::IDisposable* disposable, LifetimeGuard guard);
    void InjectObjectTree(SceneObject& object, const std::vector<const Component*>* skip, bool contextRoot);
    void ApplyListInjections(void* obj, const TypeInfo& type, std::vector<const TypeInfo*>& seen);
    bool IsUninitialised(const detail::Made& made) const;

    static void LogCannotCreate(std::type_index type);
    static void LogError(const std::string& text);

    Container* m_parent = nullptr;
    std::vector<Container*> m_children;
    std::vector<std::unique_ptr<detail::BindingRecord>> m_records;
    mutable std::unordered_map<std::type_index, std::vector<Match>> m_index;
    mutable bool m_indexDirty = true;
    std::unordered_map<std::type_index, SingleEntry> m_singles;
    std::unordered_set<std::type_index> m_singlesCreating;
    std::unordered_map<std::type_index, detail::Made> m_singlesEarly;
    std::vector<detail::BindingRecord*> m_creating;
    std::vector<Owned> m_owned;
    std::vector<Queued> m_queue;
    std::unordered_set<di::IInitializable*> m_initialized;
    std::vector<Uninitialised> m_uninitialised;
    bool m_started = false;
    bool m_disposed = false;
};

/// Creates T through a container with constructor arguments, then injects its members and runs its init
/// methods. Bind one with Container::BindFactory<T, Args...>() and inject or resolve `Factory<T, Args...>`.
/// Derive from it to create differently (override Create).
template <class T, class... Args>
class Factory {
public:
    explicit Factory(Container& container) : m_container(&container) {}
    virtual ~Factory() = default;
    Factory(const Factory&) = delete;
    Factory& operator=(const Factory&) = delete;

    /// A new `T(args...)`, injected; the caller owns it.
    virtual std::unique_ptr<T> Create(Args... args) {
        return m_container->template Instantiate<T>(std::forward<Args>(args)...);
    }
    /// The container the factory creates through (the one holding its binding).
    Container& GetContainer() const { return *m_container; }

private:
    Container* m_container;
};

// ---- Template definitions ----

template <class Impl>
BindingBuilder<Impl> BindingBuilder<Impl>::NonLazy() {
    SetNonLazy();
    return *this;
}

template <class Impl>
BindingBuilder<Impl> BindingBuilder<Impl>::WithId(std::string_view id) {
    SetId(id);
    return *this;
}

template <class Impl>
void BindingBuilder<Impl>::UseNew() {
    SetNewCreator(typeid(Impl), std::is_base_of_v<di::IInitializable, Impl>, [](Container& c) -> detail::Made {
        if constexpr (detail::kContainerCanCreate<Impl>) {
            auto* obj = new Impl();
            c.PublishCreated(detail::MadeOf(obj));
            const bool complete = c.Inject(*obj);
            c.Own([obj] { delete obj; }, detail::DisposableOf(obj), detail::GuardOf(obj));
            detail::Made made = detail::MadeOf(obj);
            if (!complete) made.initializable = nullptr;  // its init methods were skipped; so is Initialize
            return made;
        } else {
            Container::LogCannotCreate(typeid(Impl));
            return {};
        }
    });
}

template <class Impl>
BindingBuilder<Impl> BindingBuilder<Impl>::FromInstance(Impl* instance) {
    SetInstance(typeid(Impl), detail::MadeOf(instance), detail::DisposableOf(instance));
    return *this;
}

template <class Impl>
BindingBuilder<Impl> BindingBuilder<Impl>::FromInstance(std::shared_ptr<Impl> instance) {
    FromInstance(instance.get());
    KeepAlive(std::move(instance));
    return *this;
}

template <class Impl>
template <class F>
BindingBuilder<Impl> BindingBuilder<Impl>::FromMethod(F fn) {
    using R = std::decay_t<std::invoke_result_t<F&, Container&>>;
    using U = typename detail::MethodResult<R>::Type;
    static_assert(std::is_convertible_v<U*, Impl*>, "FromMethod must return an Impl (or a class derived from it)");
    SetMethodCreator(typeid(Impl), std::is_base_of_v<di::IInitializable, U>, [fn = std::move(fn)](Container& c) mutable -> detail::Made {
        R result = fn(c);
        U* obj = nullptr;
        if constexpr (std::is_pointer_v<R>) {
            obj = result;
            if (obj) c.Own(nullptr, detail::DisposableOf(obj), detail::GuardOf(obj));
        } else if constexpr (std::is_same_v<R, std::shared_ptr<U>>) {
            obj = result.get();
            if (obj) c.Own([keep = std::move(result)]() mutable { keep.reset(); }, detail::DisposableOf(obj),
                           detail::GuardOf(obj));
        } else {
            obj = result.release();
            if (obj) c.Own([obj] { delete obj; }, detail::DisposableOf(obj), detail::GuardOf(obj));
        }
        if (!obj) {
            Container::LogError("DI: the creation method bound for '" + detail::TypeNameOf(typeid(Impl)) +
                                "' returned nothing");
            return {};
        }
        detail::Made made = detail::MadeOf(obj);
        made.object = static_cast<void*>(static_cast<Impl*>(obj));
        return made;
    });
    return *this;
}

template <class Impl>
BindingBuilder<Impl> BindingBuilder<Impl>::FromComponentFactory(std::function<Component*(Container&)> fn) {
    static_assert(std::is_class_v<Impl>, "FromComponentFactory binds a class");
    SetComponentFactoryCreator(typeid(Impl), std::is_base_of_v<di::IInitializable, Impl>, [fn = std::move(fn)](Container& c) -> detail::Made {
        Component* component = fn ? fn(c) : nullptr;
        if (!component || !component->IsAlive()) {
            Container::LogError("DI: the component factory bound for '" + detail::TypeNameOf(typeid(Impl)) +
                                "' returned no live component");
            return {};
        }
        auto* obj = dynamic_cast<Impl*>(component);
        if (!obj) {
            Container::LogError("DI: the component factory bound for '" + detail::TypeNameOf(typeid(Impl)) +
                                "' returned a component of another class");
            return {};
        }
        c.Own(nullptr, detail::DisposableOf(obj), LifetimeGuard(component));
        detail::Made made = detail::MadeOf(obj);
        made.guard = LifetimeGuard(component);
        return made;
    });
    return *this;
}

template <class Contract>
template <class Impl>
BindingBuilder<Impl> ContractBindingBuilder<Contract>::To() {
    static_assert(std::is_convertible_v<Impl*, Contract*>, "To<Impl>() needs Impl to be a Contract");
    detail::RegisterForNames<Impl>();
    this->SetContractCast(&detail::CastTo<Impl, Contract>);
    BindingBuilder<Impl> builder(*this->m_container, *this->m_record);
    builder.UseNew();
    return builder;
}

template <class Contract>
ContractBindingBuilder<Contract> Container::Bind() {
    detail::RegisterForNames<Contract>();
    detail::BindingRecord& record = AddRecord(typeid(Contract));
    AddContract(record, typeid(Contract), &detail::CastTo<Contract, Contract>);
    ContractBindingBuilder<Contract> builder(*this, record);
    builder.UseNew();
    return builder;
}

template <class Contract>
ContractBindingBuilder<Contract> Container::Rebind(std::string_view id) {
    DropContract(typeid(Contract), id);
    ContractBindingBuilder<Contract> builder = Bind<Contract>();
    if (!id.empty()) builder.WithId(id);
    return builder;
}

template <class Impl>
BindingBuilder<Impl> Container::BindInterfacesTo() {
    return AddInterfaceBinding<Impl>(false);
}

template <class Impl>
BindingBuilder<Impl> Container::BindInterfacesAndSelfTo() {
    return AddInterfaceBinding<Impl>(true);
}

template <class Impl>
BindingBuilder<Impl> Container::AddInterfaceBinding(bool includeSelf) {
    static_assert(Described<Impl>, "BindInterfacesTo needs a described class (its interfaces come from Describe)");
    const TypeInfo& impl = TypeOf<Impl>();
    detail::BindingRecord& record = AddRecord(typeid(Impl));
    if (includeSelf) AddContract(record, typeid(Impl), &detail::CastTo<Impl, Impl>);
    std::vector<const TypeInfo*> seen;
    AddInterfaceContracts(impl, impl, seen, record);
    BindingBuilder<Impl> builder(*this, record);
    builder.UseNew();
    return builder;
}

template <class T, class... Args>
BindingBuilder<Factory<T, Args...>> Container::BindFactory() {
    return Bind<Factory<T, Args...>>()
        .FromMethod([](Container& c) { return std::make_unique<Factory<T, Args...>>(c); })
        .AsCached();
}

}  // namespace engine
