#pragma once
// The value records of Bezier paths and the role of a point-list entry.
//
// Point layout (every Bezier operation uses it): one list in the path's own space where entry 3k is an anchor
// (the curve passes through it), 3k + 1 the anchor's forward control and 3k + 2 the backward control of anchor
// 3k + 3. A path of n segments (n >= 1) holds 3n + 1 points and n + 1 rotations and scales (entry k belongs to
// anchor 3k). Segment s runs from anchor 3s to anchor 3s + 3 and is addressed by its first anchor's index.
#include <cstdint>
#include <span>

#include "engine/core/FieldType.h"
#include "engine/core/Math.h"

namespace Korvo::TechArt::Tools::BezierTool::Data {

/// An entry's role, by its index modulo 3.
enum class ControlType : std::int32_t {
    Position = 0,      ///< an anchor
    ForwardTan = 1,    ///< an anchor's forward control
    BackwardsTan = 2,  ///< the backward control of the next anchor
};

/// A place within a segment.
struct InterpolationData {
    int Index = 0;      ///< the segment's first anchor (a multiple of 3)
    float Value = 0.0f; ///< the curve parameter within it
    static void Describe(engine::TypeBuilder<InterpolationData>& t);
};

struct PointData {
    engine::Vec3 Position{0.0f};
    engine::Quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 Scale{0.0f};
    static void Describe(engine::TypeBuilder<PointData>& t);
};

/// A world-space pose on a path.
struct MovementData {
    InterpolationData Interpolation;
    PointData Point;
    float TotalProgress = 0.0f;  ///< progress along the whole path (BezierTransform::GetTotalProgress)
    static void Describe(engine::TypeBuilder<MovementData>& t);
};

}  // namespace Korvo::TechArt::Tools::BezierTool::Data

template <>
struct engine::EnumNames<Korvo::TechArt::Tools::BezierTool::Data::ControlType> {
    static std::span<const EnumName> Get();
};
