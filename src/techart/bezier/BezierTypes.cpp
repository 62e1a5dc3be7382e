/*
 * Describes the path value records to the type registry under their full names and lists the names
 * of the point roles. MovementData is built from the other two, so its Interpolation and Point
 * fields carry records that have their own descriptions here.
 */
#include "techart/bezier/BezierTypes.h"

#include "engine/core/TypeRegistry.h"

namespace Korvo::TechArt::Tools::BezierTool::Data {

void InterpolationData::Describe(engine::TypeBuilder<InterpolationData>& t) {
    t.Name("Korvo.TechArt.Tools.BezierTool.Data.InterpolationData");
    t.Field("Index", &InterpolationData::Index);
    t.Field("Value", &InterpolationData::Value);
}

void PointData::Describe(engine::TypeBuilder<PointData>& t) {
    t.Name("Korvo.TechArt.Tools.BezierTool.Data.PointData");
    t.Field("Position", &PointData::Position);
    t.Field("Rotation", &PointData::Rotation);
    t.Field("Scale", &PointData::Scale);
}

void MovementData::Describe(engine::TypeBuilder<MovementData>& t) {
    t.Name("Korvo.TechArt.Tools.BezierTool.Data.MovementData");
    t.Field("Interpolation", &MovementData::Interpolation);
    t.Field("Point", &MovementData::Point);
    t.Field("TotalProgress", &MovementData::TotalProgress);
}

}  // namespace Korvo::TechArt::Tools::BezierTool::Data

std::span<const engine::EnumName> engine::EnumNames<Korvo::TechArt::Tools::BezierTool::Data::ControlType>::Get() {
    // Each number must equal its ControlType value, which is also the entry's index modulo 3: 4 %
    // 3 = 1 is ForwardTan.
    static constexpr EnumName kNames[] = {{0, "Position"}, {1, "ForwardTan"}, {2, "BackwardsTan"}};
    return kNames;
}
