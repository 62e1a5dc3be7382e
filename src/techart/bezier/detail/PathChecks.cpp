/*
 * Validates path lists and indices for the Bezier operations, sending each failure through Refuse
 * so that a caller can log and return false in one statement. CheckPath tests the shape of the
 * three lists, while the other two test one index against a point count.
 */
#include "techart/bezier/detail/PathChecks.h"

#include "engine/core/Log.h"

namespace Korvo::TechArt::Tools::BezierTool::detail {

bool Refuse(std::string_view where, const std::string& what) {
    engine::log::Error(std::string(where) + ": " + what);
    return false;
}

bool CheckPath(std::string_view where, const std::vector<engine::Vec3>& points,
               const std::vector<engine::Quat>& rotations, const std::vector<engine::Vec3>& scales) {
    const std::size_t n = points.size();
    // The test for fewer than 4 comes first because n - 1 wraps round for an empty list, and a
    // single point would pass the remainder test.
    if (n < 4 || (n - 1) % 3 != 0)
        return Refuse(where, std::to_string(n) + " points are not a path of whole segments (4, 7, 10, ... points)!");
    // 7 points make 2 segments, so (7 - 1) / 3 + 1 = 3 anchors.
    const std::size_t anchors = (n - 1) / 3 + 1;
    if (rotations.size() != anchors || scales.size() != anchors)
        return Refuse(where, std::to_string(rotations.size()) + " rotations and " + std::to_string(scales.size()) +
                                 " scales for " + std::to_string(anchors) + " anchors!");
    return true;
}

bool CheckSegment(std::string_view where, int from, std::size_t count) {
    // With 7 points, 0 and 3 start segments; 6 is refused here though CheckAnchor accepts it.
    if (IsSegmentStart(from, count)) return true;
    return Refuse(where, "index " + std::to_string(from) + " is not the first anchor of a segment of the " +
                             std::to_string(count) + " points!");
}

bool CheckAnchor(std::string_view where, int index, std::size_t count) {
    if (IsAnchor(index, count)) return true;
    return Refuse(where, "index " + std::to_string(index) + " is not an anchor of the " + std::to_string(count) +
                             " points!");
}

}  // namespace Korvo::TechArt::Tools::BezierTool::detail
