/*
 * Evaluates a path given as flat lists: a segment starting at anchor i uses points i to i + 3, and
 * anchor i has its rotation and scale at i / 3. Points and tangents are computed in path space,
 * and the object's transform is applied once at the end to reach world space. Public getters check
 * the index and return empty on refusal, while the Unchecked helpers leave that to their callers.
 * GetMovementData turns a point into a full pose, and Move steps such a pose along the curve; the
 * setters convert world rotations and scales back into what the lists store.
 */
#include "techart/bezier/BezierTransform.h"

#include <limits>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "techart/bezier/BezierCurve.h"
#include "techart/bezier/ControlPositions.h"
#include "techart/bezier/detail/PathChecks.h"

namespace Korvo::TechArt::Tools::BezierTool::Base {

namespace {

using Data::InterpolationData;
using Data::MovementData;
using detail::Refuse;
using engine::Quat;
using engine::Vec3;
using Extensions::Math::BezierCurve;

/// Count >= 4 and `index` an anchor at or after 0 (indices past the last segment's start are clamped later).
bool CheckPathRotation(const char* where, int index, std::size_t count) {
    if (count < 4) return Refuse(where, std::to_string(count) + " points make no segment!");
    if (index < 0 || index % 3 != 0)
        return Refuse(where, "index " + std::to_string(index) + " is not an anchor of the " + std::to_string(count) +
                                 " points!");
    return true;
}

}  // namespace

BezierTransform::BezierTransform(const engine::Transform& transform, std::vector<Vec3>& points,
                                 std::vector<Quat>& rotations, std::vector<Vec3>& scales)
    : m_transform(transform), m_points(points), m_rotations(rotations), m_scales(scales) {}

// Needs from + 3 to be inside the list. The pointers go straight into it and are valid only until
// points are inserted or removed.
BezierTransform::Segment BezierTransform::At(int from) const {
    const auto i = static_cast<std::size_t>(from);
    return {&m_points[i], &m_points[i + 1], &m_points[i + 2], &m_points[i + 3]};
}

// The parameter comes from sampling in steps of 0.01, so it is only that fine and stays below 1;
// the distance is in path space.
float BezierTransform::Nearest(int from, const Vec3& p, float& distance) const {
    const Segment s = At(from);
    return BezierCurve::CubeInverse(*s.p0, *s.p1, *s.p2, *s.p3, p, distance);
}

std::optional<Vec3> BezierTransform::GetPosition(int from, float t) const {
    if (!detail::CheckSegment("BezierTransform -> GetPosition", from, m_points.size())) return std::nullopt;
    const Segment s = At(from);
    return BezierCurve::Cube(*s.p0, *s.p1, *s.p2, *s.p3, t);
}

std::optional<Vec3> BezierTransform::GetWorldPosition(int from, float t) const {
    if (!detail::CheckSegment("BezierTransform -> GetWorldPosition", from, m_points.size())) return std::nullopt;
    const Segment s = At(from);
    return m_transform.TransformPoint(BezierCurve::Cube(*s.p0, *s.p1, *s.p2, *s.p3, t));
}

// The direction is taken at the sample nearest to p, not at p itself, which need not lie on the
// curve. It stays in path space, as AddControlPoint needs it for placing controls.
std::optional<Vec3> BezierTransform::GetTangent(int from, const Vec3& p) const {
    if (!detail::CheckSegment("BezierTransform -> GetTangent", from, m_points.size())) return std::nullopt;
    float distance = 0.0f;
    const float t = Nearest(from, p, distance);
    const Segment s = At(from);
    return engine::math::Normalized(BezierCurve::Tangent(*s.p0, *s.p1, *s.p2, *s.p3, t));
}

std::optional<float> BezierTransform::GetT(int index, const Vec3& p) const {
    if (!detail::CheckSegment("BezierTransform -> GetT", index, m_points.size())) return std::nullopt;
    float distance = 0.0f;
    return Nearest(index, p, distance);
}

// With fewer than four points the loop does not run and the default InterpolationData comes back,
// so GetMovementData checks the path before calling this.
InterpolationData BezierTransform::GetInterpolation(const Vec3& p) const {
    InterpolationData best;
    float bestDistance = std::numeric_limits<float>::max();
    const int count = static_cast<int>(m_points.size());
    for (int from = 0; from < count - 3; from += 3) {
        // Within a segment the sampled search keeps its first nearest sample; across segments a later one
        // wins only when strictly nearer, so the result is the first overall nearest sample.
        float distance = 0.0f;
        const float t = Nearest(from, p, distance);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = {from, t};
        }
    }
    return best;
}

std::optional<float> BezierTransform::GetTotalProgress(int index, float t) const {
    if (m_points.size() < 4 || index < 0) {
        Refuse("BezierTransform -> GetTotalProgress",
               "index " + std::to_string(index) + " on " + std::to_string(m_points.size()) + " points!");
        return std::nullopt;
    }
    // Integer division gives the segment count: 7 / 3 = 2. Each segment has an equal share of the
    // progress whatever its length, so index 3 with t = 0.5 gives (1 + 0.5) / 2 = 0.75, and the
    // last anchor, 6, with t = 0 gives 1.
    const int segments = static_cast<int>(m_points.size()) / 3;
    return (static_cast<float>(index / 3) + t) * (1.0f / static_cast<float>(segments));
}

// Needs at least four points and an anchor index from 0 up.
Quat BezierTransform::PathRotationUnchecked(int index, float t) const {
    // No segment starts at the last anchor, so it takes the direction at the end of the segment
    // before it. With 7 points last is 3, and index 6 becomes index 3 with t = 1.
    const int last = static_cast<int>(m_points.size()) - 4;
    if (index > last) {
        index = last;
        t = 1.0f;
    }
    const Segment s = At(index);
    const Vec3 direction = engine::math::Normalized(BezierCurve::Tangent(*s.p0, *s.p1, *s.p2, *s.p3, t));
    // The up direction is the path's own y axis, as the object's rotation has not been applied
    // yet.
    return engine::math::LookRotation(direction, Vec3(0.0f, 1.0f, 0.0f));
}

std::optional<Quat> BezierTransform::GetPathRotation(int index, float t) const {
    if (!CheckPathRotation("BezierTransform -> GetPathRotation", index, m_points.size())) return std::nullopt;
    return PathRotationUnchecked(index, t);
}

// Goes through GetT, so the index has to pass CheckSegment here, whereas the overload taking t
// uses CheckPathRotation and also takes the last anchor.
std::optional<Quat> BezierTransform::GetPathRotation(int index, const Vec3& p) const {
    const std::optional<float> t = GetT(index, p);
    if (!t) return std::nullopt;
    return PathRotationUnchecked(index, *t);
}

// Tests against the rotation list, not the points: with three rotations, 6 / 3 = 2 passes and 9 /
// 3 = 3 is refused.
bool BezierTransform::CheckRotationAnchor(const char* where, int from) const {
    if (from >= 0 && from % 3 == 0 && static_cast<std::size_t>(from / 3) < m_rotations.size()) return true;
    return Refuse(where, "index " + std::to_string(from) + " is not an anchor with a rotation (" +
                             std::to_string(m_rotations.size()) + " rotations)!");
}

Quat BezierTransform::LocalRotationUnchecked(int from, float t) const {
    const auto k = static_cast<std::size_t>(from / 3);
    const Quat& a = m_rotations[k];
    // The last rotation has no successor and is blended with itself, so t makes no difference
    // there.
    const Quat& b = k + 1 == m_rotations.size() ? m_rotations[k] : m_rotations[k + 1];
    return engine::math::Lerp(a, b, t);
}

// Leaves the path's direction out: this is T * L, while GetWorldRotation gives T * P * L.
std::optional<Quat> BezierTransform::GetControlRotation(int from, float t) const {
    if (!CheckRotationAnchor("BezierTransform -> GetControlRotation", from)) return std::nullopt;
    return m_transform.Rotation() * LocalRotationUnchecked(from, t);
}

std::optional<Quat> BezierTransform::GetWorldRotation(int from, float t) const {
    const char* where = "BezierTransform -> GetWorldRotation";
    // Both checks are needed, because P is read from the points and L from the rotations, and the
    // two lists are separate.
    if (!CheckPathRotation(where, from, m_points.size()) || !CheckRotationAnchor(where, from)) return std::nullopt;
    // The object's rotation applies once: T * P * L.
    return m_transform.Rotation() * PathRotationUnchecked(from, t) * LocalRotationUnchecked(from, t);
}

std::optional<Quat> BezierTransform::GetWorldRotation(int from, const Vec3& p) const {
    const std::optional<float> t = GetT(from, p);
    if (!t) return std::nullopt;
    return GetWorldRotation(from, *t);
}

// Reads scale k + 1 without a test, so it must not be called for the last anchor. GetWorldScale
// checks this itself; GetMovementData and Move call CheckPath first.
Vec3 BezierTransform::WorldScaleUnchecked(int from, float t) const {
    const auto k = static_cast<std::size_t>(from / 3);
    return m_transform.TransformVector(engine::math::Lerp(m_scales[k], m_scales[k + 1], t));
}

std::optional<Vec3> BezierTransform::GetWorldScale(int from, float t) const {
    // Unlike a rotation, a scale needs a following entry: with three scales, index 3 passes (1 + 1
    // < 3) and index 6 is refused (2 + 1 = 3).
    if (from < 0 || from % 3 != 0 || static_cast<std::size_t>(from / 3) + 1 >= m_scales.size()) {
        Refuse("BezierTransform -> GetWorldScale", "index " + std::to_string(from) +
                                                       " is not the first anchor of a segment with two scales (" +
                                                       std::to_string(m_scales.size()) + " scales)!");
        return std::nullopt;
    }
    return WorldScaleUnchecked(from, t);
}

// Solves W = T * P * L for L, giving P^-1 * T^-1 * W. The inverses stand in reverse order because
// rotations do not commute. The stored rotation is thus relative to the path's direction and
// follows when the path bends.
std::optional<Quat> BezierTransform::WorldToLocalRotation(int index, float t, const Quat& rotation) const {
    if (!CheckPathRotation("BezierTransform -> WorldToLocalRotation", index, m_points.size())) return std::nullopt;
    // The inverse of T * P * L.
    return engine::math::Inverse(PathRotationUnchecked(index, t)) * engine::math::Inverse(m_transform.Rotation()) *
           rotation;
}

std::optional<Quat> BezierTransform::WorldToLocalRotation(int index, const Vec3& p, const Quat& rotation) const {
    const std::optional<float> t = GetT(index, p);
    if (!t) return std::nullopt;
    return WorldToLocalRotation(index, *t, rotation);
}

bool BezierTransform::SetControlPosition(int index, const Vec3& position) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_points.size())
        return Refuse("BezierTransform -> SetControlPosition",
                      "index " + std::to_string(index) + " is outside the " + std::to_string(m_points.size()) +
                          " points!");
    // The remainder tells the point's place in the layout: 3 gives 0, an anchor; 4 gives 1, the
    // control after it; 5 gives 2, the control before the next anchor. The values of ControlType
    // have to match this.
    return ControlPositions::ControlPositionSetter::Set(m_points, index, static_cast<Data::ControlType>(index % 3),
                                                        position);
}

bool BezierTransform::SetControlRotation(int index, const Quat& rotation) {
    const char* where = "BezierTransform -> SetControlRotation";
    if (!detail::CheckAnchor(where, index, m_points.size()) || !CheckRotationAnchor(where, index) ||
        !CheckPathRotation(where, index, m_points.size()))
        return false;
    // At t = 0 the blend in LocalRotationUnchecked is the anchor's own entry, so
    // GetWorldRotation(index, 0) reads back the rotation given here, also at the last anchor,
    // where both sides use the end of the last segment. The checks above make the dereference
    // valid.
    m_rotations[static_cast<std::size_t>(index / 3)] = *WorldToLocalRotation(index, 0.0f, rotation);
    return true;
}

bool BezierTransform::SetControlScale(int index, const Vec3& scale) {
    const char* where = "BezierTransform -> SetControlScale";
    if (!detail::CheckAnchor(where, index, m_points.size())) return false;
    const auto k = static_cast<std::size_t>(index / 3);
    if (k >= m_scales.size())
        return Refuse(where, "anchor " + std::to_string(index) + " has no scale (" + std::to_string(m_scales.size()) +
                                 " scales)!");
    // Callers pass a world scale; this is the counterpart of the TransformVector call in
    // WorldScaleUnchecked.
    m_scales[k] = m_transform.InverseTransformVector(scale);
    return true;
}

// Takes p in path space and returns a pose in world space. The path check comes first because the
// dereferences and the unchecked scale below depend on it.
std::optional<MovementData> BezierTransform::GetMovementData(const Vec3& p) const {
    if (!detail::CheckPath("BezierTransform -> GetMovementData", m_points, m_rotations, m_scales)) return std::nullopt;
    const InterpolationData at = GetInterpolation(p);
    MovementData out;
    out.Interpolation = at;
    out.Point.Position = *GetWorldPosition(at.Index, at.Value);
    out.Point.Rotation = *GetWorldRotation(at.Index, at.Value);
    // The pose's scale is already in world space: the object's transform applies once.
    out.Point.Scale = WorldScaleUnchecked(at.Index, at.Value);
    out.TotalProgress = *GetTotalProgress(at.Index, at.Value);
    return out;
}

// Walks the parameter in increments of `step`, subtracting the straight world-space distance
// between successive samples, and stops at the first sample that uses the distance up. It can
// therefore go too far by part of a sample gap: with samples 2 apart and a distance of 3, it stops
// after 4. A smaller step lands closer but takes more iterations.
std::optional<MovementData> BezierTransform::Move(const MovementData& data, float distance, float step) const {
    const char* where = "BezierTransform -> Move";
    // A step too small to move the parameter past 1 would never end the walk.
    if (!(step > 0.0f && step <= 1.0f) || !(1.0f + step > 1.0f)) {
        engine::log::Error(engine::Format("Step is out of it's range (0, 1): {0}!", step));
        return std::nullopt;
    }
    // The index is checked again because the path may have been edited since the pose was made.
    if (!detail::CheckPath(where, m_points, m_rotations, m_scales) ||
        !detail::CheckSegment(where, data.Interpolation.Index, m_points.size()))
        return std::nullopt;
    const int count = static_cast<int>(m_points.size());
    int index = data.Interpolation.Index;
    float value = data.Interpolation.Value;
    // The first pass measures from the stored position to the same parameter on the current path.
    // On an unchanged path that is 0, so a distance of 0 ends the loop at once and keeps the pose;
    // if the path or its object has moved, the shift counts as distance.
    Vec3 previous = data.Point.Position;
    Vec3 position;
    while (true) {
        // A value above 1 reads the segment's end: the curve clamps its parameter.
        position = *GetWorldPosition(index, value);
        const float d = glm::distance(position, previous);
        // A parameter above 1 means the segment is used up, so the walk goes on to the next
        // anchor.
        if (value > 1.0f) index += 3;
        // Past the last segment the pose is pinned to its end and the remaining distance is
        // dropped. With 7 points, index 3 becomes 6, which is at least 4, so the result is index 3
        // with value 1, a total progress of 1.
        if (index >= count - 3) {
            index = count - 4;
            value = 1.0f;
            break;
        }
        distance -= d;
        if (value > 1.0f) value = step;  // the next segment starts at t = step, not 0
        if (distance <= 0.0f) break;
        previous = position;
        value += step;
    }
    MovementData out;
    out.Interpolation = {index, value};
    out.Point.Position = position;
    // Here the value is at most 1, as both ways past a segment's end have replaced it. That
    // matters because Tangent, unlike Cube, does not clamp, and a larger value would turn the
    // rotation beyond the segment's end.
    out.Point.Rotation = *GetWorldRotation(index, value);
    out.Point.Scale = WorldScaleUnchecked(index, value);
    out.TotalProgress = *GetTotalProgress(index, value);
    return out;
}

}  // namespace Korvo::TechArt::Tools::BezierTool::Base
