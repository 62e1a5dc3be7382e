/*
 * Handles ownership of a record's type-erased object and picks the default save key of a
 * persistence: its registered full name, or else its C++ name with an error logged.
 */
#include "framework/storage/IPersistence.h"

#include <cstdlib>
#include <typeinfo>

#include <cxxabi.h>

#include "engine/core/Log.h"

namespace Korvo::Storage {

PersistenceRecord& PersistenceRecord::operator=(PersistenceRecord&& other) noexcept {
    if (this != &other) {
        Reset();
        // Emptying the source leaves one owner, so the object is not destroyed twice.
        m_type = std::exchange(other.m_type, nullptr);
        m_object = std::exchange(other.m_object, nullptr);
    }
    return *this;
}

void PersistenceRecord::Reset() {
    // The type must still be set here, as it destroys the object.
    if (m_object) m_type->Destroy(m_object);
    m_type = nullptr;
    m_object = nullptr;
}

std::string IPersistenceExtensions::GetDefaultSaveKey(const IPersistence& persistence) {
    const std::type_info& type = typeid(persistence);
    if (const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(type)) return info->FullName();
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates this buffer with malloc; `name` already holds a copy.
    std::free(demangled);
    engine::log::Error("IPersistenceExtensions: GetDefaultSaveKey: the class " + name +
                       " is not registered; its C++ name is used as the key");
    return name;
}

}  // namespace Korvo::Storage
