/*
 * Smooths a path around one anchor at a time. The points run anchor, control, control, anchor, so
 * anchors sit at multiples of three and anchor i has its rotation and scale at i / 3. Butify picks
 * the route: an inner anchor gets new controls from the anchors' positions, while an end anchor
 * has the controls around its neighbour rescaled along their present lines. Both routes finish by
 * averaging the middle anchor's rotation and scale.
 */
#include "techart/bezier/BezierButificator.h"

#include <string>

#include "techart/bezier/detail/PathChecks.h"

namespace Korvo::TechArt::Tools::BezierTool::Base {

namespace {
using detail::Refuse;
using engine::Vec3;
using engine::math::Normalized;
}  // namespace

BezierButificator::BezierButificator(std::vector<Vec3>& points, std::vector<engine::Quat>& rotations,
                                     std::vector<Vec3>& scales)
    : m_points(points), m_rotations(rotations), m_scales(scales) {}

bool BezierButificator::CheckMiddle(const char* where, int middle) const {
    const std::size_t count = m_points.size();
    if (!detail::CheckAnchor(where, middle, count)) return false;
    // With 7 points only anchor 3 passes, as it needs points 0 to 6; with 4 points none does. The
    // rotations and scales are tested below as well, so the averaging cannot fail once points have
    // moved.
    if (middle < 3 || static_cast<std::size_t>(middle) + 3 >= count)
        return Refuse(where, "anchor " + std::to_string(middle) + " needs an anchor on each side (" +
                                 std::to_string(count) + " points)!");
    const auto k = static_cast<std::size_t>(middle / 3);
    if (k + 1 >= m_rotations.size() || k + 1 >= m_scales.size())
        return Refuse(where, "anchor " + std::to_string(middle) + " has no rotation and scale after it (" +
                                 std::to_string(m_rotations.size()) + " rotations, " +
                                 std::to_string(m_scales.size()) + " scales)!");
    return true;
}

bool BezierButificator::Butify(int index) {
    const char* where = "BezierButificator -> Butify";
    if (!detail::CheckAnchor(where, index, m_points.size())) return false;
    const int count = static_cast<int>(m_points.size());
    // An end anchor has a segment on one side only, so the work moves to the anchor next to it:
    // with 10 points, 0 goes to 3 and 9 goes to 6.
    if (index == 0) return RebuildControls(3);
    if (index == count - 1) return RebuildControls(count - 4);
    return ButifySegments(index);
}

bool BezierButificator::ButifySegments(int middle) {
    if (!CheckMiddle("BezierButificator -> ButifySegments", middle)) return false;
    const auto mid = static_cast<std::size_t>(middle);
    const Vec3 p = m_points[mid - 3], m = m_points[mid], n = m_points[mid + 3];
    // For p (0, 0, 0), m (4, 4, 0) and n (8, 0, 0), half is (0, 2, 0) and the outer controls
    // become (0, 2, 0) and (8, 2, 0). The inner ones, (6, 4, 0) and (2, 4, 0), lie opposite each
    // other about m, so the path has no kink there.
    const Vec3 half = ((m - p) + (m - n)) * 0.25f;
    m_points[mid - 2] = p + half;
    m_points[mid + 2] = n + half;
    m_points[mid + 1] = m + ((m - p) - (m - n)) * 0.25f;
    m_points[mid - 1] = m + ((m - n) - (m - p)) * 0.25f;
    // Where the path goes on beyond p or n, the outer control just placed keeps its length but is
    // turned into line with the control across that anchor, which stays put.
    if (middle - 4 >= 0) MirrorTangent(middle - 2, -1);
    if (mid + 4 < m_points.size()) MirrorTangent(middle + 2, +1);
    return ButifyRotationAndScale(middle / 3);
}

bool BezierButificator::RebuildControls(int middle) {
    if (!CheckMiddle("BezierButificator -> RebuildControls", middle)) return false;
    RescaleControls(static_cast<std::size_t>(middle), true);
    return ButifyRotationAndScale(middle / 3);
}

bool BezierButificator::ButifyEdges(int middle) {
    if (!CheckMiddle("BezierButificator -> ButifyEdges", middle)) return false;
    RescaleControls(static_cast<std::size_t>(middle), false);
    return ButifyRotationAndScale(middle / 3);
}

void BezierButificator::RescaleControls(std::size_t mid, bool middleToo) {
    // Every control is read before any is written: each new length comes from the facing control as it was.
    const Vec3 p = m_points[mid - 3], m = m_points[mid], n = m_points[mid + 3];
    const Vec3 fp = m_points[mid - 2], bm = m_points[mid - 1], fm = m_points[mid + 1], bn = m_points[mid + 2];
    auto place = [](const Vec3& anchor, const Vec3& control, const Vec3& facing) {
        // The control stays on its line, at half the facing control's reach along it: anchor (0,
        // 0, 0), control (1, 0, 0) and facing (6, 3, 0) give (3, 0, 0).
        const Vec3 d = Normalized(control - anchor);
        return anchor + d * (0.5f * glm::dot(facing - anchor, d));
    };
    m_points[mid - 2] = place(p, fp, bm);
    m_points[mid + 2] = place(n, bn, fm);
    if (!middleToo) return;
    m_points[mid + 1] = place(m, fm, bn);
    m_points[mid - 1] = place(m, bm, fp);
}

bool BezierButificator::ButifyRotationAndScale(int controlIndex) {
    const char* where = "BezierButificator -> ButifyRotationAndScale";
    if (controlIndex < 1 || static_cast<std::size_t>(controlIndex) + 1 >= m_rotations.size() ||
        static_cast<std::size_t>(controlIndex) + 1 >= m_scales.size())
        return Refuse(where, "anchor " + std::to_string(controlIndex) + " has no neighbour on each side (" +
                                 std::to_string(m_rotations.size()) + " rotations, " +
                                 std::to_string(m_scales.size()) + " scales)!");
    const auto k = static_cast<std::size_t>(controlIndex);
    // The anchor's own former values are dropped: between scales 1 and 3 it gets 2.
    m_rotations[k] = engine::math::Lerp(m_rotations[k - 1], m_rotations[k + 1], 0.5f);
    m_scales[k] = (m_scales[k - 1] + m_scales[k + 1]) * 0.5f;
    return true;
}

bool BezierButificator::MirrorTangent(int index, int direction) {
    const char* where = "BezierButificator -> MirrorTangent";
    const int anchor = index + direction, other = index + 2 * direction;
    const int count = static_cast<int>(m_points.size());
    if ((direction != 1 && direction != -1) || index < 0 || index >= count || other < 0 || other >= count)
        return Refuse(where, "control " + std::to_string(index) + " with direction " + std::to_string(direction) +
                                 " reaches outside the " + std::to_string(count) + " points!");
    const auto i = static_cast<std::size_t>(index);
    const Vec3 a = m_points[static_cast<std::size_t>(anchor)], o = m_points[static_cast<std::size_t>(other)];
    // The length is taken before the point is overwritten. With the anchor at (0, 0, 0), the other
    // control at (-2, 0, 0) and a length of 3, the point moves to (3, 0, 0).
    const float length = glm::distance(m_points[i], a);
    m_points[i] = a + Normalized(a - o) * length;
    return true;
}

}  // namespace Korvo::TechArt::Tools::BezierTool::Base
