#pragma once
// Smoothing a Bezier path around an anchor: re-placing the four controls around it from its neighbours, or
// re-scaling them, and averaging the anchor's rotation and scale from its neighbours'. Edits the path's lists
// in place (BezierData owns them; layout in BezierTypes.h). Every operation checks the indices and list sizes
// it needs first and refuses (false, error in the log, nothing changed).
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace Korvo::TechArt::Tools::BezierTool::Base {

class BezierButificator {
public:
    BezierButificator(std::vector<engine::Vec3>& points, std::vector<engine::Quat>& rotations,
                      std::vector<engine::Vec3>& scales);

    /// `index` must be an anchor: the first one rebuilds the controls round anchor 3, the last one those round
    /// the anchor before it (both need three anchors), any other one re-places the controls round itself.
    bool Butify(int index);
    /// With P, M, N the anchors middle - 3, middle, middle + 3: P's forward and N's backward control go to
    /// P + m and N + m (m = ((M - P) + (M - N)) / 4), M's controls along (M - P) - (M - N); P's and N's other
    /// controls are mirrored where they exist; then the rotation and scale of M are averaged.
    bool ButifySegments(int middle);
    /// Keeps the directions of the four controls round `middle` and sets each length to half the projection of
    /// the control facing it; then averages the rotation and scale of `middle`.
    bool RebuildControls(int middle);
    /// The first two steps of RebuildControls (the neighbours' controls facing `middle`), then the average.
    bool ButifyEdges(int middle);
    /// Rotation k = Lerp(k - 1, k + 1, 0.5) and scale k = the mean of its neighbours', k = `controlIndex`.
    bool ButifyRotationAndScale(int controlIndex);
    /// `direction` +1 or -1: control `index` keeps its length and turns opposite the anchor's other control
    /// (anchor at index + direction, the other control at index + 2 direction).
    bool MirrorTangent(int index, int direction);

private:
    /// `middle` is an anchor with an anchor on each side, and its rotation and scale have neighbours.
    bool CheckMiddle(const char* where, int middle) const;
    /// The neighbours' controls facing anchor `mid` and, with `middleToo`, the anchor's own two.
    void RescaleControls(std::size_t mid, bool middleToo);

    std::vector<engine::Vec3>& m_points;
    std::vector<engine::Quat>& m_rotations;
    std::vector<engine::Vec3>& m_scales;
};

}  // namespace Korvo::TechArt::Tools::BezierTool::Base
