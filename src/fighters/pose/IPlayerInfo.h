#pragma once
// What the pose rig and its handles need of the person that owns the model. The fighters implement it (the
// player's fighter, the enemies, the game event's ghost); the rig never reaches the fighter classes directly,
// which live in a library above this one.
#include "engine/core/Math.h"

namespace Fighters {

class IPlayerInfo {
public:
    virtual ~IPlayerInfo() = default;
    /// The person's landing flag (a hand attached to the other hand keeps its goal while it lands).
    virtual bool IsLanding() const = 0;
    /// The rig plays "idle_actions" once its handles are ready when this is set.
    virtual bool NeedStartPose() const = 0;
    virtual void SetNeedStartPose(bool value) = 0;
    /// The rotation the chest handle turns the body from (world): the way the person's body faces at rest.
    virtual engine::Quat ChestRotation() const = 0;
    /// World position of the person's model, the centre its handles' clamps are set up around.
    virtual engine::Vec3 PersonMeshPosition() const = 0;
    /// True for the player's fighter, whose handles follow the pose signals.
    virtual bool IsPlayer() const = 0;
};

}  // namespace Fighters
