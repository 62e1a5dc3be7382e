#pragma once
// What a fighter asks of its model's pose rig: a single weapon is held with both hands (the left-hand handle
// follows a point of the weapon), a pair lets each hand go its own way, and the handles go back to their start.
// The pose rig implements it on a component of the person model.
#include "engine/core/TypeRegistry.h"

namespace engine {
class Transform;
}

namespace Fighters {

class IPoseRig {
public:
    virtual ~IPoseRig() = default;
    /// Attaches the left-hand handle to `gripPoint`, or to the right-hand handle when `gripPoint` is null.
    /// Does nothing and returns false when the rig lacks the left-hand or the right-hand handle.
    virtual bool AttachLeftHand(engine::Transform* gripPoint) = 0;
    /// Every hand handle drops its attachment.
    virtual void DetachHands() = 0;
    /// Every pose handle back to its start position.
    virtual void SetDefaultDummyPosition() = 0;

    static void Describe(engine::TypeBuilder<IPoseRig>& t) { t.Name("Fighters.IPoseRig"); }
};

}  // namespace Fighters
