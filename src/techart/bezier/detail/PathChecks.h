#pragma once
// Index and list checks shared by the Bezier operations: each refuses bad input with one error line before it
// changes anything. Private to techart/bezier.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Korvo::TechArt::Tools::BezierTool::detail {

/// Logs "<where>: <what>" as an error; returns false.
bool Refuse(std::string_view where, const std::string& what);

/// True when `index` is an anchor of a list of `count` points.
inline bool IsAnchor(int index, std::size_t count) {
    return index >= 0 && index % 3 == 0 && static_cast<std::size_t>(index) < count;
}
/// True when `from` is the first anchor of a segment of a list of `count` points.
inline bool IsSegmentStart(int from, std::size_t count) {
    return from >= 0 && from % 3 == 0 && static_cast<std::size_t>(from) + 3 < count;
}

/// Refuses (false, error at `where`) unless the lists form a path: 3n + 1 points with n >= 1 and n + 1
/// rotations and scales.
bool CheckPath(std::string_view where, const std::vector<engine::Vec3>& points,
               const std::vector<engine::Quat>& rotations, const std::vector<engine::Vec3>& scales);
/// Refuses unless `from` starts a segment of `points`.
bool CheckSegment(std::string_view where, int from, std::size_t count);
/// Refuses unless `index` is an anchor of `points`.
bool CheckAnchor(std::string_view where, int index, std::size_t count);

}  // namespace Korvo::TechArt::Tools::BezierTool::detail
