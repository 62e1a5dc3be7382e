#pragma once
// Keeps one follower object on a Bezier path and moves it along by a distance, with a sideways offset in the
// pose's own frame. The follower's scale is never touched.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "techart/bezier/BezierData.h"
#include "techart/bezier/BezierTypes.h"

namespace engine {
class SceneObject;
}

namespace Korvo::TechArt::Tools::BezierTool::Base {

class BezierMovementController {
public:
    /// Init(data, follower) with the offset (0, 0, 0) or the given one.
    BezierMovementController(Data::BezierData& data, engine::SceneObject& follower);
    BezierMovementController(Data::BezierData& data, engine::SceneObject& follower, const engine::Vec3& offset);

    /// Puts the follower on the path point nearest to where it stands. False (error in the log, nothing moved)
    /// when the path has no evaluator or is no path.
    bool Init(Data::BezierData& data, engine::SceneObject& follower);
    /// dP.z is the distance to travel (not negative: "Distance (dP.z = {0}) can't be negative!"), dP.x and dP.y
    /// are added to the offset; `step` as BezierTransform::Move takes it. Everything is checked before the
    /// offset or the pose changes.
    bool Move(const engine::Vec3& dP, float step);
    /// Follower position = pose position + pose rotation * offset; follower rotation = pose rotation.
    void ApplyMovement();

    /// The pose's progress along the whole path.
    float Progress() const { return m_movementData.TotalProgress; }
    const Data::MovementData& GetMovementData() const { return m_movementData; }
    const engine::Vec3& Offset() const { return m_offset; }

private:
    engine::Handle<Data::BezierData> m_data;
    engine::Handle<engine::SceneObject> m_t;
    Data::MovementData m_movementData;
    engine::Vec3 m_offset{0.0f};
};

}  // namespace Korvo::TechArt::Tools::BezierTool::Base
