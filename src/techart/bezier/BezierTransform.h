#pragma once
// Evaluating a Bezier path (layout in BezierTypes.h): positions, tangents, rotations and scales in the path's
// own space and in world space, the sampled nearest point, and stepping a pose forward by a distance. It works
// on the path component's lists and transform, which BezierData owns (and which outlive it).
//
// Terms: T is the path object's world rotation; L the per-anchor rotation blended along a segment; P the look
// rotation along the curve. A world pose's rotation is T * P * L, and a world rotation R read back into the
// path is P^-1 * T^-1 * R. Every operation checks its indices and the lists first: on bad input it logs an
// error and answers empty (or false) without changing anything.
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "techart/bezier/BezierTypes.h"

namespace engine {
class Transform;
}

namespace Korvo::TechArt::Tools::BezierTool::Base {

class BezierTransform {
public:
    BezierTransform(const engine::Transform& transform, std::vector<engine::Vec3>& points,
                    std::vector<engine::Quat>& rotations, std::vector<engine::Vec3>& scales);

    /// The curve point of segment `from` at t, path space.
    std::optional<engine::Vec3> GetPosition(int from, float t) const;
    std::optional<engine::Vec3> GetWorldPosition(int from, float t) const;
    /// The normalised derivative of segment `from` at the sample nearest to `p` (path space).
    std::optional<engine::Vec3> GetTangent(int from, const engine::Vec3& p) const;
    /// The sampled t of segment `index` nearest to `p` (path space; BezierCurve::CubeInverse).
    std::optional<float> GetT(int index, const engine::Vec3& p) const;
    /// The segment and t of the sample nearest to `p` over the whole path; (0, 0) without a segment.
    Data::InterpolationData GetInterpolation(const engine::Vec3& p) const;
    /// (index / 3 + t) / (Count / 3), both divisions by 3 in integers.
    std::optional<float> GetTotalProgress(int index, float t) const;
    /// The look rotation along the curve (world up), path space; an anchor past the last segment's start reads
    /// the last segment at t = 1.
    std::optional<engine::Quat> GetPathRotation(int index, float t) const;
    std::optional<engine::Quat> GetPathRotation(int index, const engine::Vec3& p) const;
    /// T * Lerp of the anchor rotations of segment `from` at t; the last anchor uses its own rotation twice.
    std::optional<engine::Quat> GetControlRotation(int from, float t) const;
    /// T * P * L at segment `from` (up to the last anchor).
    std::optional<engine::Quat> GetWorldRotation(int from, float t) const;
    std::optional<engine::Quat> GetWorldRotation(int from, const engine::Vec3& p) const;
    /// The anchor scales of segment `from` blended at t (clamped), carried to world by the path object's
    /// rotation and scale.
    std::optional<engine::Vec3> GetWorldScale(int from, float t) const;
    /// P^-1 * T^-1 * rotation, with P at segment `index`, t.
    std::optional<engine::Quat> WorldToLocalRotation(int index, float t, const engine::Quat& rotation) const;
    std::optional<engine::Quat> WorldToLocalRotation(int index, const engine::Vec3& p, const engine::Quat& rotation) const;

    /// Entry `index` placed at `position` (path space) by the setter of its role (ControlPositions.h).
    bool SetControlPosition(int index, const engine::Vec3& position);
    /// The rotation of anchor `index` set from a world rotation.
    bool SetControlRotation(int index, const engine::Quat& rotation);
    /// The scale of anchor `index` set from a world scale.
    bool SetControlScale(int index, const engine::Vec3& scale);

    /// The world pose of the path point nearest to `p` (path space).
    std::optional<Data::MovementData> GetMovementData(const engine::Vec3& p) const;
    /// The pose reached from `data` after `distance` world units along the path, walked in parameter steps of
    /// `step`, which must lie in (0, 1] ("Step is out of it's range (0, 1): {0}!" otherwise). The walk stops at
    /// the first sample whose summed chords reach the distance, or at the last anchor (value 1).
    std::optional<Data::MovementData> Move(const Data::MovementData& data, float distance, float step) const;

    const engine::Transform& GetTransform() const { return m_transform; }

private:
    /// The segment's four points.
    struct Segment {
        const engine::Vec3 *p0, *p1, *p2, *p3;
    };
    Segment At(int from) const;
    /// The sampled nearest t of a checked segment, and its distance.
    float Nearest(int from, const engine::Vec3& p, float& distance) const;
    engine::Quat PathRotationUnchecked(int index, float t) const;
    engine::Quat LocalRotationUnchecked(int from, float t) const;
    engine::Vec3 WorldScaleUnchecked(int from, float t) const;
    bool CheckRotationAnchor(const char* where, int from) const;

    const engine::Transform& m_transform;
    std::vector<engine::Vec3>& m_points;
    std::vector<engine::Quat>& m_rotations;
    std::vector<engine::Vec3>& m_scales;
};

}  // namespace Korvo::TechArt::Tools::BezierTool::Base
