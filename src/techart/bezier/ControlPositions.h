#pragma once
// Placing one entry of a path's point list (layout in BezierTypes.h) so the path stays smooth through its
// anchor: an anchor moves with its controls; a control turns its anchor's other control to the opposite side,
// keeping that control's length.
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "techart/bezier/BezierTypes.h"

namespace Korvo::TechArt::Tools::BezierTool::ControlPositions {

/// Every Set checks first that `index` has the setter's role in `controls` and that the entries it reads exist;
/// otherwise it logs an error, changes nothing and returns false.
class IPositionSetter {
public:
    virtual ~IPositionSetter() = default;
    /// Puts entry `index` of `controls` (edited in place, path space) at `pos`.
    virtual bool Set(std::vector<engine::Vec3>& controls, int index, const engine::Vec3& pos) const = 0;
};

/// An anchor: its backward control (when it has one) and forward control (when it has one) move with it.
class PivotSetter final : public IPositionSetter {
public:
    bool Set(std::vector<engine::Vec3>& controls, int index, const engine::Vec3& pos) const override;
};

/// A forward control: the anchor's backward control (when it has one) keeps its length and turns opposite.
class ForwardSetter final : public IPositionSetter {
public:
    bool Set(std::vector<engine::Vec3>& controls, int index, const engine::Vec3& pos) const override;
};

/// A backward control: the anchor's forward control (when it has one) keeps its length and turns opposite.
class BackwardsSetter final : public IPositionSetter {
public:
    bool Set(std::vector<engine::Vec3>& controls, int index, const engine::Vec3& pos) const override;
};

struct ControlPositionSetter {
    /// The setter of `type` (from the table below) applied to `controls`; false (error in the log) for a type
    /// the table lacks or when the setter refuses.
    static bool Set(std::vector<engine::Vec3>& controls, int index, Data::ControlType type, const engine::Vec3& pos);
    /// ForwardTan -> ForwardSetter, BackwardsTan -> BackwardsSetter, Position -> PivotSetter; filled on first use.
    static const std::map<Data::ControlType, const IPositionSetter*>& Setters();
};

/// A point of the list with its distance from something; for the setters' callers.
struct PositionData {
    int Index = 0;
    float Distance = 0.0f;
    engine::Vec3 Position{0.0f};
};

}  // namespace Korvo::TechArt::Tools::BezierTool::ControlPositions
