#pragma once
// A Bezier path as a scene component: the point, rotation and scale lists (layout in BezierTypes.h, path space),
// the evaluator and smoother made over them by Init, and a change notification.
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "techart/bezier/BezierButificator.h"
#include "techart/bezier/BezierTransform.h"
#include "techart/bezier/BezierTypes.h"

namespace Korvo::TechArt::Tools::BezierTool::Data {

class BezierData final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<BezierData>& t);

    /// Called with (segment index, position in path space, world rotation, world scale).
    using MoveHandler = std::function<void(int, const engine::Vec3&, const engine::Quat&, const engine::Vec3&)>;

    std::vector<engine::Vec3>& Points() { return m_points; }
    const std::vector<engine::Vec3>& Points() const { return m_points; }
    std::vector<engine::Quat>& Rotations() { return m_rotations; }
    std::vector<engine::Vec3>& Scales() { return m_scales; }
    /// The first point (path space); empty, with an error, when the list is empty.
    std::optional<engine::Vec3> Start() const;
    /// Null before Init.
    Base::BezierTransform* BezierTransform() const { return m_bezierTransform.get(); }
    Base::BezierButificator* BezierButificator() const { return m_bezierButificator.get(); }

    /// Makes the evaluator and the smoother over this component's lists and transform (when its object is
    /// created, and again whenever called). They edit the lists in place, so a change made through any of the
    /// three shows in the others at once, also after Reset.
    void Init();
    /// The editor's reset: two straight segments along +z with anchors at z = -1, 4 and 9, identity rotations,
    /// unit scales.
    void Reset();

    /// Calls every change listener, in the order they subscribed.
    void PushChanges();
    /// Returns the id that UnsubscribeOnChanges takes.
    int SubscribeOnChanges(std::function<void()> listener);
    void UnsubscribeOnChanges(int id);

    /// For each segment, for t = step, 2 step, ... while t <= 1 (single-precision sums; t = 0 never, t = 1 only
    /// when the sums hit it): handler(segment, GetPosition, GetWorldRotation, GetWorldScale). False (error, no
    /// call) for a step that is not above 0 or too small to advance, or for lists that are not a path.
    bool MoveThrough(float step, const MoveHandler& handler) const;
    /// Splits segment `leftIndex` with a new anchor at the curve sample nearest to `worldPoint`, its controls
    /// along the tangent a quarter of the segment's chord apart, its rotation and scale from its neighbours';
    /// then notifies.
    bool AddControlPoint(int leftIndex, const engine::Vec3& worldPoint);
    /// Removes anchor `index` with its controls. An inner anchor takes its two controls and the controls round
    /// the next anchor are rebuilt (skipped when that anchor is the last); an end anchor takes its one control
    /// and the neighbour's control facing it. Refused on a path of one segment. Notifies.
    bool RemoveControlPoint(int index);
    /// BezierButificator::Butify(index), then notifies.
    bool Butify(int index);

    void Awake() override;

private:
    std::vector<engine::Vec3> m_points;
    std::vector<engine::Quat> m_rotations;
    std::vector<engine::Vec3> m_scales;
    std::unique_ptr<Base::BezierTransform> m_bezierTransform;
    std::unique_ptr<Base::BezierButificator> m_bezierButificator;
    std::vector<std::pair<int, std::function<void()>>> m_onChanged;
    int m_nextListener = 1;
};

}  // namespace Korvo::TechArt::Tools::BezierTool::Data
