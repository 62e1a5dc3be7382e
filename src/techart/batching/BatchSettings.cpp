/*
 * Lists the settings' fields for the type registry and rules on the texture channels a merged mesh
 * gets. Copied channels come first and the pivots take the next one, so the channels are numbered
 * from 0 without a gap. Check holds the caller to that numbering and stops at the first rule
 * broken, so one call logs at most one error.
 */
#include "techart/batching/BatchSettings.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching::Settings {

void PivotsSettings::Describe(engine::TypeBuilder<PivotsSettings>& t) {
    t.Name("Korvo.TechArt.Tools.Geometry.Batcher.Scripts.MeshHelpers.Batching.Settings.PivotsSettings");
    t.Field("Write", &PivotsSettings::Write);
    t.Field("UVIndex", &PivotsSettings::UVIndex);
}

void BatchSettings::Describe(engine::TypeBuilder<BatchSettings>& t) {
    t.Name("Korvo.TechArt.Tools.Geometry.Batcher.Scripts.MeshHelpers.Batching.Settings.BatchSettings");
    t.Field("Colors", &BatchSettings::Colors);
    t.Field("UV0", &BatchSettings::UV0);
    t.Field("UV1", &BatchSettings::UV1);
    t.Field("Pivots", &BatchSettings::Pivots);
}

int BatchSettings::ChannelCount() const { return (UV0 ? 1 : 0) + (UV1 ? 1 : 0) + (Pivots.Write ? 1 : 0); }

bool BatchSettings::Check(const char* where) const {
    auto refuse = [where](const std::string& what) {
        engine::log::Error(std::string(where) + ": " + what + "!");
        return false;
    };
    if (UV1 && !UV0) return refuse("UV1 is copied without UV0; texture channels are made in order");
    // Once the test above has passed, the copied channels fill 0 upwards, so their number is also
    // the first free index. With UV0 and UV1 on, the pivots must name channel 2; with nothing
    // copied, channel 0. UVIndex does not matter while Write is off.
    const int copied = (UV0 ? 1 : 0) + (UV1 ? 1 : 0);
    if (Pivots.Write && Pivots.UVIndex != copied)
        return refuse("the pivots go to texture channel " + std::to_string(Pivots.UVIndex) +
                      "; the next free channel is " + std::to_string(copied));
    if (ChannelCount() > engine::Mesh::kMaxUVChannels) return refuse("too many texture channels");
    return true;
}

}  // namespace Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching::Settings

namespace Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching {

MeshFilterData::MeshFilterData(engine::MeshFilter* filter, int submeshIndex) : Filter(filter), SubmeshIndex(submeshIndex) {}

}  // namespace Korvo::TechArt::Tools::Geometry::Batcher::Scripts::MeshHelpers::Batching
