#pragma once
// The field type of a std::shared_ptr member whose pointee is shared, never deep-copied (an animator's graph or
// avatar, a renderer's mesh or materials, a camera's target texture): copying an object shares the pointee.
// Content readers that know the pointee's type fill such members (a mesh by primitive name, a material by
// its asset key: engine/assets/detail/ContentReading.cpp); other readers leave them alone.
#include <memory>
#include <type_traits>

#include "engine/core/FieldType.h"

namespace engine {

/// A std::shared_ptr<E> member; E may be const (read-only data shared by every copy).
template <class E>
class SharedPtrFieldType final : public FieldType {
public:
    SharedPtrFieldType() : FieldType(FieldKind::Custom, sizeof(std::shared_ptr<E>)) {}
    static const std::shared_ptr<E>& Get(const void* value) { return *static_cast<const std::shared_ptr<E>*>(value); }
    static void Set(void* value, std::shared_ptr<E> pointee) {
        *static_cast<std::shared_ptr<E>*>(value) = std::move(pointee);
    }
    void Copy(void* dst, const void* src) const override { Set(dst, Get(src)); }
};

/// The read-only flavour: std::shared_ptr<const T>.
template <class T>
using SharedFieldType = SharedPtrFieldType<const T>;

/// Derive a FieldTypeTrait specialisation from this to use SharedPtrFieldType<E>.
template <class E>
struct SharedPtrFieldTrait {
    static const FieldType& Get() {
        static const SharedPtrFieldType<E> type;
        return type;
    }
};

/// For std::shared_ptr<const T> members.
template <class T>
using SharedFieldTrait = SharedPtrFieldTrait<const T>;

}  // namespace engine
