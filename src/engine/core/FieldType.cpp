/*
 * Supplies the fallback behaviour of the field descriptors and the deep copy behind owning-pointer
 * fields. A descriptor overrides the operations of its own kind, and calls meant for another kind
 * land on the defaults here. ClonePointee finds the descriptor of the object's run-time class,
 * creates an object through it, copies the fields and converts the result to the declared class.
 */
#include "engine/core/FieldType.h"

#include <cstdlib>
#include <memory>
#include <string>

#include <cxxabi.h>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Operations for another kind are harmless no-ops so that a walker that trusts Kind() never needs a check.
std::int64_t FieldType::GetInt64(const void*) const { return 0; }
void FieldType::SetInt64(void*, std::int64_t) const {}
double FieldType::GetDouble(const void*) const { return 0.0; }
void FieldType::SetDouble(void*, double) const {}
bool FieldType::GetBool(const void*) const { return false; }
void FieldType::SetBool(void*, bool) const {}
std::string_view FieldType::GetString(const void*) const { return {}; }
void FieldType::SetString(void*, std::string_view) const {}
std::span<const EnumName> FieldType::EnumNames() const { return {}; }
const FieldType* FieldType::Element() const { return nullptr; }
std::size_t FieldType::Size(const void*) const { return 0; }
void FieldType::Resize(void*, std::size_t) const {}
const TypeInfo* FieldType::ObjectType() const { return nullptr; }
const TypeInfo* FieldType::PointeeType(const void*) const { return nullptr; }
void FieldType::Reset(void*, void*) const {}
const void* FieldType::ElementAt(const void*, std::size_t) const { return nullptr; }
const void* FieldType::Pointee(const void*) const { return nullptr; }
const void* FieldType::DynamicPointee(const void*) const { return nullptr; }

namespace detail {

namespace {

std::string ReadableName(std::type_index type) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it is released with free. If it fails, the
    // raw name is used and the log message still names the class.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

void CopyObjectFields(const TypeInfo& type, void* dst, const void* src) { type.CopyFields(dst, src); }

// `src` must point at the complete object, not at its declared base part, because CopyFields reads
// it as `dynamicType`. The caller owns the result.
void* ClonePointee(const TypeInfo& declared, std::type_index dynamicType, const void* src) {
    const TypeInfo* type = dynamicType == declared.TypeIndex() ? &declared : FindRegisteredType(dynamicType);
    if (!type) {
        log::Error("TypeRegistry: cannot copy a pointer to " + declared.FullName() + ": the object's class " +
                   ReadableName(dynamicType) + " is not registered");
        return nullptr;
    }
    if (!type->CanCreate()) {
        log::Error("TypeRegistry: cannot copy a pointer to " + type->FullName() + ": it has no default constructor");
        return nullptr;
    }
    void* copy = type->Create();
    type->CopyFields(copy, src);
    // A base part can sit at another address than the whole object, so the pointer is adjusted
    // before it is handed out as a `declared` pointer.
    void* asDeclared = type->Upcast(copy, declared);
    if (!asDeclared) {
        // The C++ class derives from the declared one but its Describe does not say so.
        log::Error("TypeRegistry: cannot copy " + type->FullName() + " as " + declared.FullName() +
                   ": its Describe does not name that base");
        // Destroyed through the descriptor that created it; the null `asDeclared` then tells the
        // caller that there is no copy.
        type->Destroy(copy);
    }
    return asDeclared;
}

const TypeInfo* FindRegisteredType(std::type_index type) { return TypeRegistry::Instance().Find(type); }

}  // namespace detail
}  // namespace engine
