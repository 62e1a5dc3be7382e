/*
 * Turns a runtime type into readable text, trying the type registry first, then a fixed spelling
 * for std::string, then the ABI demangler.
 */
#include "engine/di/detail/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/TypeRegistry.h"

namespace engine::detail {

std::string TypeNameOf(std::type_index type) {
    if (const TypeInfo* info = TypeRegistry::Instance().Find(type)) return info->FullName();
    if (type == std::type_index(typeid(std::string))) return "std::string";
    int status = 0;
    // __cxa_demangle hands back a malloc'd buffer that the caller owns, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace engine::detail
