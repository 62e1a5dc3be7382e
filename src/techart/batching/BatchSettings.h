#pragma once
// What merged meshes carry, and which sub-mesh of which source goes into one.
#include "engine/core/FieldType.h"
#include "engine/core/Handle.h"

namespace engine {
class MeshFilter;
}

namespace Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching::Settings {

/// Each source object's origin written into a texture channel of its merged vertices.
struct PivotsSettings {
    bool Write = false;
    int UVIndex = 0;  ///< the channel that receives them: the one after the copied channels
    static void Describe(engine::TypeBuilder<PivotsSettings>& t);
};

struct BatchSettings {
    bool Colors = false;  ///< copy vertex colours (white for a source without any)
    bool UV0 = false;     ///< copy texture channel 0
    bool UV1 = false;     ///< copy texture channel 1 (needs UV0: channels are made in order)
    PivotsSettings Pivots;

    /// The texture channels a merged mesh gets: the copied ones, then the pivots'.
    int ChannelCount() const;
    /// True when the channels come out in order: UV1 only with UV0, pivots into the next free channel (not one
    /// that is also copied), within the engine's channels. Otherwise false with an error naming `where`.
    bool Check(const char* where) const;
    static void Describe(engine::TypeBuilder<BatchSettings>& t);
};

}  // namespace Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching::Settings

namespace Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching {

struct MeshFilterData {
    MeshFilterData() = default;
    MeshFilterData(engine::MeshFilter* filter, int submeshIndex);

    engine::Handle<engine::MeshFilter> Filter;
    int SubmeshIndex = 0;
};

}  // namespace Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching
