#pragma once
// The field type of a std::shared_ptr<const T> member that content never spells out (an animator's graph or
// avatar, a renderer's mesh): copying an object shares the pointee, nothing deep-copies it.
#include <memory>

#include "engine/core/FieldType.h"

namespace engine {

template <class T>
class SharedFieldType final : public FieldType {
public:
    SharedFieldType() : FieldType(FieldKind::Custom, sizeof(std::shared_ptr<const T>)) {}
    static const std::shared_ptr<const T>& Get(const void* value) {
        return *static_cast<const std::shared_ptr<const T>*>(value);
    }
    static void Set(void* value, std::shared_ptr<const T> pointee) {
        *static_cast<std::shared_ptr<const T>*>(value) = std::move(pointee);
    }
    void Copy(void* dst, const void* src) const override { Set(dst, Get(src)); }
};

/// Derive a FieldTypeTrait specialisation from this to use SharedFieldType<T>.
template <class T>
struct SharedFieldTrait {
    static const FieldType& Get() {
        static const SharedFieldType<T> type;
        return type;
    }
};

}  // namespace engine
