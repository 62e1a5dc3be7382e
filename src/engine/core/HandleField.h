#pragma once
// Handle<T> members in field tables: references to other objects, resolved when content is loaded and
// re-pointed when an object tree is copied.
#include <functional>

#include "engine/core/FieldType.h"
#include "engine/core/Handle.h"

namespace engine {

class TypeInfo;

/// The descriptor of a Handle<T> member (kind Custom).
class ObjectRefFieldType : public FieldType {
public:
    /// The object the handle points at, or nullptr when empty or dead.
    virtual TrackedObject* GetTarget(const void* value) const = 0;
    /// Points the handle at `target` (nullptr clears it). Returns false, leaving the handle as it was, when the
    /// target is not of the handle's class.
    virtual bool SetTarget(void* value, TrackedObject* target) const = 0;

protected:
    explicit ObjectRefFieldType(std::size_t size) : FieldType(FieldKind::Custom, size) {}
};

namespace detail {
template <class T>
class HandleFieldType final : public ObjectRefFieldType {
public:
    HandleFieldType() : ObjectRefFieldType(sizeof(Handle<T>)) {}
    TrackedObject* GetTarget(const void* value) const override {
        T* t = static_cast<const Handle<T>*>(value)->Get();
        return t ? static_cast<TrackedObject*>(t) : nullptr;
    }
    bool SetTarget(void* value, TrackedObject* target) const override {
        auto& h = *static_cast<Handle<T>*>(value);
        if (!target) {
            h.Reset();
            return true;
        }
        T* typed = dynamic_cast<T*>(target);
        if (!typed) return false;
        h = Handle<T>(typed);
        return true;
    }
    void Copy(void* dst, const void* src) const override {
        *static_cast<Handle<T>*>(dst) = *static_cast<const Handle<T>*>(src);
    }
};
}  // namespace detail

template <class T>
struct FieldTypeTrait<Handle<T>> {
    static const FieldType& Get() {
        static const detail::HandleFieldType<T> type;
        return type;
    }
};

/// Calls `fn(refType, handleAddress)` for every Handle member inside the object `obj` of class `type`, through
/// lists, nested objects and owned pointees.
void ForEachObjectRef(const TypeInfo& type, void* obj,
                      const std::function<void(const ObjectRefFieldType&, void*)>& fn);

}  // namespace engine
