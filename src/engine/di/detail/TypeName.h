#pragma once
// Readable class names for log lines: the registered full name, else the demangled C++ name.
#include <string>
#include <typeindex>

#include "engine/core/TypeRegistry.h"

namespace engine::detail {

std::string TypeNameOf(std::type_index type);

/// The registry learns a described class on its first TypeOf; calling this early gives log lines its full name.
template <class T>
void RegisterForNames() {
    if constexpr (Described<T>) (void)TypeOf<T>();
}

}  // namespace engine::detail
