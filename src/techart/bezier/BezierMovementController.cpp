/*
 * Carries a follower along a path by storing a world-space pose and asking the path's evaluator
 * for the next one. Init finds the first pose from where the follower stands, Move advances it,
 * and both end in ApplyMovement, which adds the offset and writes the transform.
 */
#include "techart/bezier/BezierMovementController.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Korvo::TechArt::Tools::BezierTool::Base {

BezierMovementController::BezierMovementController(Data::BezierData& data, engine::SceneObject& follower) {
    Init(data, follower);
}

// The offset is set before Init runs, because Init already applies it.
BezierMovementController::BezierMovementController(Data::BezierData& data, engine::SceneObject& follower,
                                                   const engine::Vec3& offset)
    : m_offset(offset) {
    Init(data, follower);
}

bool BezierMovementController::Init(Data::BezierData& data, engine::SceneObject& follower) {
    m_data = engine::Handle<Data::BezierData>(&data);
    m_t = engine::Handle<engine::SceneObject>(&follower);
    const BezierTransform* path = data.BezierTransform();
    if (!path) {
        engine::log::Error("BezierMovementController -> Init: the path's Init has not run!");
        return false;
    }
    // The nearest-point search works in path space, while the follower's position is in world
    // space.
    const engine::Vec3 local = data.GetTransform().InverseTransformPoint(follower.GetTransform().Position());
    const std::optional<Data::MovementData> pose = path->GetMovementData(local);
    if (!pose) return false;
    m_movementData = *pose;
    ApplyMovement();
    return true;
}

bool BezierMovementController::Move(const engine::Vec3& dP, float step) {
    // The negated comparison refuses NaN as well as negative distances.
    if (!(dP.z >= 0.0f)) {
        engine::log::Error(engine::Format("Distance (dP.z = {0}) can't be negative!", dP.z));
        return false;
    }
    // The evaluator is fetched anew for each move, since BezierData::Init replaces it.
    Data::BezierData* data = m_data.Get();
    const BezierTransform* path = data ? data->BezierTransform() : nullptr;
    if (!path) {
        engine::log::Error("BezierMovementController -> Move: the path is gone or its Init has not run!");
        return false;
    }
    const std::optional<Data::MovementData> next = path->Move(m_movementData, dP.z, step);
    if (!next) return false;
    // Offsets add up: from 0, two moves with dP.x = 0.5 give 1.
    m_offset.x += dP.x;
    m_offset.y += dP.y;
    m_movementData = *next;
    ApplyMovement();
    return true;
}

void BezierMovementController::ApplyMovement() {
    engine::SceneObject* follower = m_t.Get();
    if (!follower) return;
    const Data::PointData& p = m_movementData.Point;
    // The offset turns with the pose: under a quarter turn about y, (1, 0, 0) becomes (0, 0, -1).
    follower->GetTransform().SetPositionAndRotation(p.Position + p.Rotation * m_offset, p.Rotation);
}

}  // namespace Korvo::TechArt::Tools::BezierTool::Base
