#pragma once
// Class names for logs and object names: the registered dotted full name when the class is described,
// otherwise the C++ name with "::" written as ".".
#include <string>
#include <typeinfo>

#include "engine/core/TypeRegistry.h"

namespace Korvo::Core::Utils {

/// "Korvo.Core.Platform.Commands.SequenceCommand" for a registered class, else the demangled C++ name in
/// dotted form ("Tests.Slow" for Tests::Slow).
std::string FullTypeName(const std::type_info& type);

/// The part of `fullName` after its last '.' (the whole text when it has none).
std::string ShortTypeName(const std::string& fullName);

/// The short name of T ("SequenceCommand"); registers T first when it is described.
template <class T>
std::string ShortTypeName() {
    if constexpr (engine::Described<T>) {
        return ShortTypeName(engine::TypeOf<T>().FullName());
    } else {
        return ShortTypeName(FullTypeName(typeid(T)));
    }
}

}  // namespace Korvo::Core::Utils
