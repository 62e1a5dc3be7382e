/*
 * Keeps run-time descriptions of classes and finds them by name or C++ type. Inherit flattens a
 * base's ancestors, fields, injections and methods into the derived TypeInfo, so later queries
 * need no walk up the hierarchy; Finish then appends the class's own entries. A base must
 * therefore be complete before it is inherited, because its lists are copied as they stand. The
 * registry stores addresses, not copies, so a registered TypeInfo has to outlive its use there.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Each step converts to the next base up and may shift the address, so its result must feed the
// following one.
void* ApplyPath(void* obj, const std::vector<void* (*)(void*)>& path) {
    for (auto* step : path) obj = step(obj);
    return obj;
}

}  // namespace

bool TypeInfo::IsA(const TypeInfo& other) const {
    // Types are compared by address, which relies on one TypeInfo object per class.
    if (&other == this) return true;
    return std::any_of(m_ancestors.begin(), m_ancestors.end(), [&](const Ancestor& a) { return a.type == &other; });
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const FieldInfo& field : m_fields) {
        if (field.Name() == name) return &field;
    }
    return nullptr;
}

// A null object, or a type with no destroy function, is quietly ignored.
void TypeInfo::Destroy(void* obj) const {
    if (obj && m_destroy) m_destroy(obj);
}

void* TypeInfo::Upcast(void* obj, const TypeInfo& to) const {
    if (&to == this) return obj;
    for (const Ancestor& a : m_ancestors) {
        // The conversion steps never see a null object. A null result can thus mean either a null
        // input or an unrelated type.
        if (a.type == &to) return obj ? ApplyPath(obj, a.path) : nullptr;
    }
    return nullptr;
}

void TypeInfo::CopyFields(void* dst, const void* src) const {
    if (dst == src) return;
    // Both pointers must already point to this class, not to one of its bases, since the field
    // addresses are computed from them. Inherited fields are in the same list, and each field type
    // decides what copying means; SharedPtrFieldType, for one, shares the pointee.
    for (const FieldInfo& field : m_fields) field.Type().Copy(field.Address(dst), field.Address(src));
}

// Call this before Finish, so that base entries precede the class's own: inherited init methods
// then come first in the list, and Finish can detect a field name the base already uses.
void TypeInfo::Inherit(const TypeInfo& base, Upcaster upcast, bool isInterface) {
    (isInterface ? m_interfaces : m_bases).push_back(&base);

    // A class reached twice (an interface implemented along two branches) keeps its first path, as an
    // ambiguous C++ conversion would need one chosen anyway.
    auto addAncestor = [&](const TypeInfo* type, std::vector<Upcaster> path) {
        for (const Ancestor& a : m_ancestors) {
            if (a.type == type) return;
        }
        m_ancestors.push_back({type, std::move(path)});
    };
    // The direct base goes in ahead of its own ancestors, with a path of one step.
    addAncestor(&base, {upcast});
    for (const Ancestor& a : base.m_ancestors) {
        // For C deriving from B and B from A, the path from C to A becomes {C to B, B to A}: this
        // class's step, then the base's stored path.
        std::vector<Upcaster> path{upcast};
        path.insert(path.end(), a.path.begin(), a.path.end());
        addAncestor(a.type, std::move(path));
    }

    // The base's entries take a pointer to the base; ours take a pointer to this class.
    for (const FieldInfo& inherited : base.m_fields) {
        FieldInfo field = inherited;
        // The base's accessor is captured by value and wrapped once per level, so a field of A
        // seen from C converts C to B, then B to A, before A's own accessor runs.
        field.m_address = [upcast, inner = inherited.m_address](void* obj) { return inner(upcast(obj)); };
        m_fields.push_back(std::move(field));
    }
    for (const InjectionInfo& inherited : base.m_injections) {
        InjectionInfo injection = inherited;
        injection.m_set = [upcast, inner = inherited.m_set](void* obj, void* value) { inner(upcast(obj), value); };
        m_injections.push_back(std::move(injection));
    }
    for (const InitMethod& inherited : base.m_initMethods) {
        m_initMethods.push_back([upcast, inner = inherited](void* obj) { inner(upcast(obj)); });
    }
    for (const AssetReadMethod& inherited : base.m_assetReadMethods) {
        m_assetReadMethods.push_back(
            [upcast, inner = inherited](void* obj, const Asset& asset) { inner(upcast(obj), asset); });
    }
}

void TypeInfo::Finish(std::vector<FieldInfo> ownFields, std::vector<InjectionInfo> ownInjections,
                      std::vector<InitMethod> ownInits, std::vector<AssetReadMethod> ownAssetReads) {
    // Full name "N.C" with assembly "A" gives "N.C, A".
    m_qualifiedName = m_assemblyName.empty() ? m_fullName : m_fullName + ", " + m_assemblyName;
    for (FieldInfo& field : ownFields) {
        // The search covers inherited fields and those added earlier in this loop. A clash is only
        // logged: the field is still appended, so CopyFields handles it while FindField returns
        // the earlier one.
        if (FindField(field.Name())) {
            log::Error("TypeRegistry: " + m_fullName + " declares the field '" + field.Name() +
                       "' twice; readers will only see the first");
        }
        m_fields.push_back(std::move(field));
    }
    for (InjectionInfo& injection : ownInjections) m_injections.push_back(std::move(injection));
    for (InitMethod& init : ownInits) m_initMethods.push_back(std::move(init));
    for (AssetReadMethod& read : ownAssetReads) m_assetReadMethods.push_back(std::move(read));
}

// Reaches the field by index on each call, so it does not depend on the element staying at one
// address while the list grows.
FieldOptions& FieldOptions::RemoteKey(std::string_view key) {
    (*m_fields)[m_index].m_remoteKey = key;
    return *this;
}

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view fullName) const {
    std::lock_guard lock(m_mutex);
    auto it = m_byName.find(fullName);
    return it == m_byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    std::lock_guard lock(m_mutex);
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::lock_guard lock(m_mutex);
    // Returns a copy made under the lock, in registration order, so callers can iterate while
    // other types are being added.
    return m_all;
}

bool TypeRegistry::Add(const TypeInfo& info) {
    std::string error;
    {
        std::lock_guard lock(m_mutex);
        auto byType = m_byType.find(info.TypeIndex());
        // Adding the same object again succeeds. This has to precede the name check, which would
        // otherwise report the type as a duplicate of itself.
        if (byType != m_byType.end() && byType->second == &info) return true;
        if (info.FullName().empty()) {
            error = std::string("TypeRegistry: the class ") + info.TypeIndex().name() +
                    " has no name (call Name() in its Describe); it is not registered";
        } else if (m_byName.count(info.FullName()) != 0) {
            error = "TypeRegistry: duplicate type name '" + info.FullName() +
                    "' used by two classes; keeping the first registration";
        } else {
            // All three containers are updated under one lock, so a lookup cannot find a type by
            // name but miss it by type. A refused type enters none of them.
            m_byName.emplace(info.FullName(), &info);
            m_byType.emplace(info.TypeIndex(), &info);
            m_all.push_back(&info);
            return true;
        }
    }
    // Logged outside the lock: a log capture or sink must never be able to dead-lock the registry.
    log::Error(error);
    return false;
}

}  // namespace engine
