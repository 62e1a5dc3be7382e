/*
 * Walks an object's field table recursively: ForEachObjectRef passes each field to VisitValue,
 * which reports a handle, steps through a list, or re-enters ForEachObjectRef for a nested object
 * or pointee.
 */
#include "engine/core/HandleField.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {
void VisitValue(const FieldType& type, void* value, const std::function<void(const ObjectRefFieldType&, void*)>& fn) {
    switch (type.Kind()) {
        case FieldKind::Custom:
            // Other Custom fields are skipped. The handle's target is not entered, so handles
            // pointing at each other cannot make the walk loop.
            if (auto* ref = dynamic_cast<const ObjectRefFieldType*>(&type)) fn(*ref, value);
            break;
        case FieldKind::List: {
            const FieldType* element = type.Element();
            if (!element) break;
            // Read once before the loop, so fn must not shrink this list.
            const std::size_t n = type.Size(value);
            for (std::size_t i = 0; i < n; ++i) VisitValue(*element, type.At(value, i), fn);
            break;
        }
        case FieldKind::Object:
            if (const TypeInfo* t = type.ObjectType()) ForEachObjectRef(*t, value, fn);
            break;
        case FieldKind::Pointer:
            // A null type or pointee just ends this branch.
            if (const TypeInfo* t = type.PointeeType(value))
                if (void* p = type.GetDynamicPointee(value)) ForEachObjectRef(*t, p, fn);
            break;
        default: break;
    }
}
}  // namespace

void ForEachObjectRef(const TypeInfo& type, void* obj,
                      const std::function<void(const ObjectRefFieldType&, void*)>& fn) {
    for (const FieldInfo& f : type.Fields()) VisitValue(f.Type(), f.Address(obj), fn);
}

}  // namespace engine
