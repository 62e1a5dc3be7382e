#pragma once
// The triangulated flat cross-section of a profile, which the path builder extrudes.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "techart/geometry/ProfileData.h"
#include "techart/geometry/SimpleMesh.h"

namespace Korvo::TechArt::Tools::Editor::Generators {

struct InitialSectorGenerator {
    /// The profile's sector triangulated (absolute indices) with GenerateUV as channel 0. Empty (error) when
    /// the profile is inconsistent.
    static std::optional<Geometry::Data::SimpleMesh> GenerateSmooth(const Geometry::Data::ProfileData& profile);
    /// u = (x - smallest x) / (largest x - smallest x) per vertex, v = 0; u = 0 for all when every x is the same.
    static std::vector<engine::Vec4> GenerateUV(const std::vector<engine::Vec3>& vertices);
};

}  // namespace Korvo::TechArt::Tools::Editor::Generators
