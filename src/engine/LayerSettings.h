#pragma once
// The project's layer names beyond the engine's built-in ones (the built-in resource "LayerSettings"): read
// once at start-up, after the content is indexed and before anything is instantiated.
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace engine {

class Runtime;

class LayerSettings {
public:
    struct Entry {
        int m_index = -1;  ///< 0..31
        std::string m_name;

        static void Describe(TypeBuilder<Entry>& t);
    };

    static constexpr const char* kResourcePath = "LayerSettings";

    std::vector<Entry> m_layers;

    /// Names the world's layers from the resource when it exists (none: the built-in names stay). An index
    /// outside 0..31, an empty name or a name already given to another layer is an error and skipped.
    static void Apply(Runtime& runtime);

    static void Describe(TypeBuilder<LayerSettings>& t);
};

}  // namespace engine
