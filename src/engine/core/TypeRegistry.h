#pragma once
// The closed type registry: per described class its full name, assembly, bases and interfaces, factory,
// serialized fields and injection table. Stored text can only name, create and cast registered classes.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ConsoleEntries.h"
#include "engine/core/FieldType.h"
#include "engine/core/Handle.h"

namespace engine {

/// One serialized member of a class, under its stored name.
class FieldInfo {
public:
    /// The stored name ("m_speed").
    const std::string& Name() const { return m_name; }
    const FieldType& Type() const { return *m_type; }
    /// The member inside `obj`, which points at the class whose Fields() listed this entry (for an inherited
    /// entry that is the derived class; the adjustment to the declaring base is built in).
    void* Address(void* obj) const { return m_address(obj); }
    const void* Address(const void* obj) const { return m_address(const_cast<void*>(obj)); }
    /// True for entries declared with Property(); writers emit fields before properties.
    bool IsProperty() const { return m_isProperty; }
    /// The remote-config key bound to this field; empty when none.
    const std::string& RemoteKey() const { return m_remoteKey; }

private:
    friend class TypeInfo;
    template <class T>
    friend class TypeBuilder;
    friend class FieldOptions;

    std::string m_name;
    const FieldType* m_type = nullptr;
    std::function<void*(void*)> m_address;
    bool m_isProperty = false;
    std::string m_remoteKey;
};

/// A pointer or handle member that a DI container fills.
class InjectionInfo {
public:
    /// The pointee type X of the member `X* T::*` or `Handle<X> T::*`.
    std::type_index Type() const { return m_type; }
    /// The binding id; empty when none.
    const std::string& Id() const { return m_id; }
    /// Optional members stay null when the container has no binding.
    bool IsOptional() const { return m_optional; }
    /// Stores `value` (which already points at an X) into the member of `obj` (the listing class).
    void Set(void* obj, void* value) const { m_set(obj, value); }

private:
    friend class TypeInfo;
    template <class T>
    friend class TypeBuilder;

    std::type_index m_type = typeid(void);
    std::string m_id;
    bool m_optional = false;
    std::function<void(void*, void*)> m_set;
};

/// Runs an init method on `obj` (the listing class).
using InitMethod = std::function<void(void* obj)>;

class Asset;
/// Runs an asset-read method on `obj` (the listing class) with the config asset that created it.
using AssetReadMethod = std::function<void(void* obj, const Asset& asset)>;

namespace detail {
template <class T>
struct TypeHolder;
}

/// Immutable metadata of one described class; get it with TypeOf<T>() or TypeRegistry::Find.
class TypeInfo {
public:
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    /// Dotted, namespace included ("Korvo.Core.UI.LoadingPanel").
    const std::string& FullName() const { return m_fullName; }
    /// Empty when none was given.
    const std::string& AssemblyName() const { return m_assemblyName; }
    /// "Full.Name, Assembly", or just the full name when there is no assembly (the "$type" text).
    const std::string& QualifiedName() const { return m_qualifiedName; }
    std::type_index TypeIndex() const { return m_typeIndex; }

    /// True for this class itself and for every base and interface, transitively.
    bool IsA(const TypeInfo& other) const;
    /// The classes named with Base<>() and Interface<>() in Describe, in that order.
    const std::vector<const TypeInfo*>& Bases() const { return m_bases; }
    const std::vector<const TypeInfo*>& Interfaces() const { return m_interfaces; }

    /// Serialized fields and properties: the bases' entries first (root base down), then this class's own, each
    /// group in declaration order.
    const std::vector<FieldInfo>& Fields() const { return m_fields; }
    /// nullptr when no entry has that stored name.
    const FieldInfo* FindField(std::string_view name) const;
    /// Members to inject, the bases' first.
    const std::vector<InjectionInfo>& Injections() const { return m_injections; }
    /// The debug console's entries the class itself declares (not its bases'), in declaration order.
    const std::vector<ConsoleEntryInfo>& ConsoleEntries() const { return m_consoleEntries; }
    /// Init methods to run after member injection, the bases' first.
    const std::vector<InitMethod>& InitMethods() const { return m_initMethods; }
    /// Methods run when a config asset creates an object of this class from its file, the bases' first.
    const std::vector<AssetReadMethod>& AssetReadMethods() const { return m_assetReadMethods; }

    /// False for abstract classes and classes without a public default constructor.
    bool CanCreate() const { return m_create != nullptr; }
    /// A new default-constructed object (as a pointer to this class); nullptr when !CanCreate().
    void* Create() const { return m_create ? m_create() : nullptr; }
    /// Deletes `obj`, a pointer to this class (as Create returned it or as Upcast adjusted it to this class).
    void Destroy(void* obj) const;
    /// `obj` points at this class; returns it adjusted to base `to`, or nullptr when this class is not a `to`.
    void* Upcast(void* obj, const TypeInfo& to) const;
    const void* Upcast(const void* obj, const TypeInfo& to) const { return Upcast(const_cast<void*>(obj), to); }

    /// Copies every field from `src` to `dst` (both of this class) through FieldType::Copy.
    void CopyFields(void* dst, const void* src) const;

private:
    template <class T>
    friend class TypeBuilder;
    template <class T>
    friend struct detail::TypeHolder;

    using Upcaster = void* (*)(void*);
    struct Ancestor {
        const TypeInfo* type;
        std::vector<Upcaster> path;  // applied in order, from this class towards `type`
    };

    explicit TypeInfo(std::type_index typeIndex) : m_typeIndex(typeIndex) {}
    void Inherit(const TypeInfo& base, Upcaster upcast, bool isInterface);
    void Finish(std::vector<FieldInfo> ownFields, std::vector<InjectionInfo> ownInjections,
                std::vector<InitMethod> ownInits, std::vector<AssetReadMethod> ownAssetReads);

    std::string m_fullName;
    std::string m_assemblyName;
    std::string m_qualifiedName;
    std::type_index m_typeIndex;
    std::vector<const TypeInfo*> m_bases;
    std::vector<const TypeInfo*> m_interfaces;
    std::vector<Ancestor> m_ancestors;
    std::vector<FieldInfo> m_fields;
    std::vector<InjectionInfo> m_injections;
    std::vector<InitMethod> m_initMethods;
    std::vector<AssetReadMethod> m_assetReadMethods;
    std::vector<ConsoleEntryInfo> m_consoleEntries;
    void* (*m_create)() = nullptr;
    void (*m_destroy)(void*) = nullptr;
};

/// Returned by TypeBuilder::Field and Property to attach attributes to the entry just added.
class FieldOptions {
public:
    /// Binds the field to a remote-config key ("interstitial_timeout").
    FieldOptions& RemoteKey(std::string_view key);

private:
    template <class T>
    friend class TypeBuilder;
    FieldOptions(std::vector<FieldInfo>& fields, std::size_t index) : m_fields(&fields), m_index(index) {}

    std::vector<FieldInfo>* m_fields;
    std::size_t m_index;
};

namespace detail {
template <class D, class B>
void* UpcastTo(void* obj) {
    return static_cast<B*>(static_cast<D*>(obj));
}
}  // namespace detail

/// Passed to T::Describe. Inherited entries (from Base and Interface) always come before T's own.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(const TypeBuilder&) = delete;
    TypeBuilder& operator=(const TypeBuilder&) = delete;

    /// The dotted full name, namespace included. Required.
    TypeBuilder& Name(std::string_view fullName) {
        m_info.m_fullName = fullName;
        return *this;
    }
    /// The assembly written after the name in "$type" texts.
    TypeBuilder& Assembly(std::string_view assemblyName) {
        m_info.m_assemblyName = assemblyName;
        return *this;
    }
    /// A described base class: T inherits its bases, fields, injections and init methods.
    template <class B>
    TypeBuilder& Base() {
        AddBase<B>(false);
        return *this;
    }
    /// A described interface class; behaves as Base but is listed under Interfaces().
    template <class I>
    TypeBuilder& Interface() {
        AddBase<I>(true);
        return *this;
    }

    /// A serialized field under its stored name.
    template <class V, class C>
    FieldOptions Field(std::string_view name, V C::* member) {
        return AddField(name, member, false);
    }
    /// A serialized property: stored like a field, written after the fields.
    template <class V, class C>
    FieldOptions Property(std::string_view name, V C::* member) {
        return AddField(name, member, true);
    }

    /// A required injected member.
    template <class X, class C>
    TypeBuilder& Inject(X* C::* member) {
        return AddInjection(member, {}, false);
    }
    /// An injected member left null when the container has no binding.
    template <class X, class C>
    TypeBuilder& InjectOptional(X* C::* member) {
        return AddInjection(member, {}, true);
    }
    /// A required injected member resolved by binding id.
    template <class X, class C>
    TypeBuilder& InjectId(X* C::* member, std::string_view id) {
        return AddInjection(member, id, false);
    }
    /// An injected member resolved by binding id, left null when the container has no such binding.
    template <class X, class C>
    TypeBuilder& InjectOptionalId(X* C::* member, std::string_view id) {
        return AddInjection(member, id, true);
    }
    /// The same four for a handle member: how a class holds an injected component (or other tracked object), so
    /// that it reads null once that object is destroyed.
    template <class X, class C>
    TypeBuilder& Inject(Handle<X> C::* member) {
        return AddHandleInjection(member, {}, false);
    }
    template <class X, class C>
    TypeBuilder& InjectOptional(Handle<X> C::* member) {
        return AddHandleInjection(member, {}, true);
    }
    template <class X, class C>
    TypeBuilder& InjectId(Handle<X> C::* member, std::string_view id) {
        return AddHandleInjection(member, id, false);
    }
    template <class X, class C>
    TypeBuilder& InjectOptionalId(Handle<X> C::* member, std::string_view id) {
        return AddHandleInjection(member, id, true);
    }
    /// A `void()` method run after member injection (after the bases' init methods). Make it non-virtual, or
    /// an override would run once per level that declares it.
    template <class M>
        requires std::is_member_function_pointer_v<M>
    TypeBuilder& Init(M method) {
        using C = MemberClass<M>;
        static_assert(std::is_base_of_v<C, T>, "Init method must belong to the class or one of its bases");
        m_inits.push_back([method](void* obj) { (static_cast<C*>(static_cast<T*>(obj))->*method)(); });
        return *this;
    }
    /// A `void(const Asset&)` method run when a config asset creates an object of the class from its file, before
    /// the fields are read: for objects that take something of their asset, such as its name (after the bases'
    /// methods; make it non-virtual, as an Init method). Objects made in code never get the call.
    template <class M>
        requires std::is_member_function_pointer_v<M>
    TypeBuilder& OnAssetRead(M method) {
        using C = MemberClass<M>;
        static_assert(std::is_base_of_v<C, T>, "OnAssetRead method must belong to the class or one of its bases");
        m_assetReads.push_back([method](void* obj, const Asset& asset) {
            (static_cast<C*>(static_cast<T*>(obj))->*method)(asset);
        });
        return *this;
    }

    /// A debug-console option read through `getter` (`R (C::*)() const`, R a bool, number, text or enumeration)
    /// and written through `setter` (`void (C::*)(V)`).
    template <class G, class S>
    ConsoleEntryOptions Option(std::string_view name, G getter, S setter) {
        ConsoleEntryOptions options = Option(name, getter);
        ConsoleEntryInfo& entry = m_info.m_consoleEntries.back();
        using C = MemberClass<S>;
        static_assert(std::is_base_of_v<C, T>, "the setter must belong to the class or one of its bases");
        using R = std::decay_t<decltype((std::declval<const C&>().*getter)())>;
        entry.m_set = [setter](void* obj, const ConsoleValue& value) {
            C* self = static_cast<C*>(static_cast<T*>(obj));
            if constexpr (std::is_same_v<R, bool>) {
                (self->*setter)(std::get<bool>(value));
            } else if constexpr (std::is_same_v<R, std::string>) {
                (self->*setter)(std::get<std::string>(value));
            } else if constexpr (std::is_enum_v<R> || std::is_integral_v<R>) {
                (self->*setter)(static_cast<R>(std::get<long long>(value)));
            } else {
                (self->*setter)(static_cast<R>(std::get<double>(value)));
            }
        };
        return options;
    }
    /// A read-only debug-console option.
    template <class G>
    ConsoleEntryOptions Option(std::string_view name, G getter) {
        using C = MemberClass<G>;
        static_assert(std::is_base_of_v<C, T>, "the getter must belong to the class or one of its bases");
        using R = std::decay_t<decltype((std::declval<const C&>().*getter)())>;
        ConsoleEntryInfo entry;
        entry.m_name = name;
        if constexpr (std::is_same_v<R, bool>) {
            entry.m_kind = ConsoleEntryKind::Bool;
        } else if constexpr (std::is_same_v<R, std::string>) {
            entry.m_kind = ConsoleEntryKind::Text;
        } else if constexpr (std::is_enum_v<R>) {
            entry.m_kind = ConsoleEntryKind::Enum;
        } else if constexpr (std::is_integral_v<R>) {
            entry.m_kind = ConsoleEntryKind::Int;
        } else {
            static_assert(std::is_floating_point_v<R>, "console options are bools, numbers, texts or enumerations");
            entry.m_kind = ConsoleEntryKind::Double;
        }
        entry.m_get = [getter](void* obj) -> ConsoleValue {
            const C* self = static_cast<C*>(static_cast<T*>(obj));
            const R value = (self->*getter)();
            if constexpr (std::is_same_v<R, bool> || std::is_same_v<R, std::string>) {
                return value;
            } else if constexpr (std::is_enum_v<R> || std::is_integral_v<R>) {
                return static_cast<long long>(value);
            } else {
                return static_cast<double>(value);
            }
        };
        m_info.m_consoleEntries.push_back(std::move(entry));
        return ConsoleEntryOptions(m_info.m_consoleEntries, m_info.m_consoleEntries.size() - 1);
    }
    /// A debug-console action: an argument-less method.
    template <class M>
    ConsoleEntryOptions Action(std::string_view name, M method) {
        using C = MemberClass<M>;
        static_assert(std::is_base_of_v<C, T>, "the action must belong to the class or one of its bases");
        ConsoleEntryInfo entry;
        entry.m_name = name;
        entry.m_kind = ConsoleEntryKind::Action;
        entry.m_invoke = [method](void* obj) { (static_cast<C*>(static_cast<T*>(obj))->*method)(); };
        m_info.m_consoleEntries.push_back(std::move(entry));
        return ConsoleEntryOptions(m_info.m_consoleEntries, m_info.m_consoleEntries.size() - 1);
    }

private:
    friend struct detail::TypeHolder<T>;

    explicit TypeBuilder(TypeInfo& info) : m_info(info) {}

    template <class M>
    struct MemberClassOf;
    template <class R, class C>
    struct MemberClassOf<R C::*> {
        using Type = C;
    };
    template <class M>
    using MemberClass = typename MemberClassOf<M>::Type;

    template <class B>
    void AddBase(bool isInterface) {
        static_assert(!std::is_same_v<B, T>, "a class cannot be its own base");
        static_assert(std::is_base_of_v<B, T>, "Base<B>() and Interface<B>() need B to be a base class of T");
        static_assert(Described<B>, "Base<B>() and Interface<B>() need B to be described too");
        m_info.Inherit(TypeOf<B>(), &detail::UpcastTo<T, B>, isInterface);
    }

    template <class V, class C>
    FieldOptions AddField(std::string_view name, V C::* member, bool isProperty) {
        static_assert(!std::is_function_v<V>, "Field() takes a data member; use Init() for methods");
        static_assert(std::is_base_of_v<C, T>, "Field() member must belong to the class or one of its bases");
        FieldInfo field;
        field.m_name = name;
        field.m_type = &FieldTypeOf<V>();
        // Going through C* also reaches members of a virtual base, which a `V T::*` conversion cannot.
        field.m_address = [member](void* obj) -> void* { return &(static_cast<C*>(static_cast<T*>(obj))->*member); };
        field.m_isProperty = isProperty;
        m_fields.push_back(std::move(field));
        return FieldOptions(m_fields, m_fields.size() - 1);
    }

    template <class X, class C>
    TypeBuilder& AddInjection(X* C::* member, std::string_view id, bool optional) {
        static_assert(std::is_base_of_v<C, T>, "injected member must belong to the class or one of its bases");
        InjectionInfo injection;
        injection.m_type = typeid(X);
        injection.m_id = id;
        injection.m_optional = optional;
        injection.m_set = [member](void* obj, void* value) {
            static_cast<C*>(static_cast<T*>(obj))->*member = static_cast<X*>(value);
        };
        m_injections.push_back(std::move(injection));
        return *this;
    }

    template <class X, class C>
    TypeBuilder& AddHandleInjection(Handle<X> C::* member, std::string_view id, bool optional) {
        static_assert(std::is_base_of_v<C, T>, "injected member must belong to the class or one of its bases");
        static_assert(std::is_base_of_v<TrackedObject, X>, "a Handle member holds a tracked object (a component)");
        InjectionInfo injection;
        injection.m_type = typeid(X);
        injection.m_id = id;
        injection.m_optional = optional;
        injection.m_set = [member](void* obj, void* value) {
            static_cast<C*>(static_cast<T*>(obj))->*member = Handle<X>(static_cast<X*>(value));
        };
        m_injections.push_back(std::move(injection));
        return *this;
    }

    TypeInfo& m_info;
    std::vector<FieldInfo> m_fields;
    std::vector<InjectionInfo> m_injections;
    std::vector<InitMethod> m_inits;
    std::vector<AssetReadMethod> m_assetReads;
};

/// The process-wide map from full names and C++ types to registered classes. Type metadata never changes
/// after it is built, so sharing it between runtimes is safe. Lookups and registration may come from any
/// thread.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    /// nullptr when no registered class has that full name (no assembly part).
    const TypeInfo* Find(std::string_view fullName) const;
    /// nullptr when the class was never registered; a described class registers on its first TypeOf call.
    const TypeInfo* Find(std::type_index type) const;
    /// Every registered class, in registration order (a class's bases come before it).
    std::vector<const TypeInfo*> All() const;

    /// Called by TypeOf. Adding the same TypeInfo again does nothing. A nameless class, or a name already taken
    /// by another class, logs an error and is not added (the first class keeps the name); returns false then.
    bool Add(const TypeInfo& info);

private:
    TypeRegistry() = default;

    mutable std::mutex m_mutex;
    std::map<std::string, const TypeInfo*, std::less<>> m_byName;
    std::unordered_map<std::type_index, const TypeInfo*> m_byType;
    std::vector<const TypeInfo*> m_all;
};

namespace detail {

template <class T>
struct TypeHolder {
    TypeInfo info{typeid(T)};

    TypeHolder() {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.m_create = []() -> void* { return new T(); };
        }
        if constexpr (std::is_destructible_v<T>) {
            info.m_destroy = [](void* obj) { delete static_cast<T*>(obj); };
        }
        TypeBuilder<T> builder(info);
        T::Describe(builder);
        info.Finish(std::move(builder.m_fields), std::move(builder.m_injections), std::move(builder.m_inits),
                    std::move(builder.m_assetReads));
        TypeRegistry::Instance().Add(info);
    }
};

}  // namespace detail

/// T's TypeInfo, built from T::Describe and registered on the first call.
template <class T>
const TypeInfo& TypeOf() {
    static_assert(Described<T>, "TypeOf<T> needs `static void Describe(engine::TypeBuilder<T>&)` in T");
    static const detail::TypeHolder<T> holder;
    return holder.info;
}

/// `obj` points at an object of class `type`; returns it as a T*, or nullptr when `type` is not a T.
template <class T>
T* Cast(void* obj, const TypeInfo& type) {
    return static_cast<T*>(type.Upcast(obj, TypeOf<T>()));
}

/// A new `derived` object owned as a T (what a "$type" reader uses); nullptr when `derived` is not a T, cannot
/// be created, or T has no virtual destructor to delete it through.
template <class T>
std::unique_ptr<T> CreateAs(const TypeInfo& derived) {
    const TypeInfo& target = TypeOf<T>();
    if (!derived.CanCreate() || !derived.IsA(target)) return nullptr;
    if (&derived != &target && !std::has_virtual_destructor_v<T>) return nullptr;
    void* obj = derived.Create();
    return std::unique_ptr<T>(static_cast<T*>(derived.Upcast(obj, target)));
}

}  // namespace engine
