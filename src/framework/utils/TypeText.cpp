/*
 * Looks a type up in the registry and falls back to its demangled C++ name, rewritten with dots so
 * that names from both sources can be cut at the last '.' in the same way.
 */
#include "framework/utils/TypeText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Korvo::Core::Utils {

std::string FullTypeName(const std::type_info& type) {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Instance().Find(std::type_index(type))) {
        if (!info->FullName().empty()) return info->FullName();
    }
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer that the caller owns, hence std::free as the
    // deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    // When demangling fails the raw type.name() is used, so a name is still returned.
    std::string name = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
    // Anonymous namespaces add nothing a reader can use.
    for (std::string anon = "(anonymous namespace)::"; name.find(anon) != std::string::npos;)
        name.erase(name.find(anon), anon.size());
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

std::string ShortTypeName(const std::string& fullName) {
    const auto dot = fullName.rfind('.');
    return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace Korvo::Core::Utils
