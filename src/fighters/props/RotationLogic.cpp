/*
 * Turns the object a little each frame, but stays still until SetRotationAllowed(true) arrives
 * from code or an animation event.
 */
#include "fighters/props/RotationLogic.h"

#include "engine/anim/AnimationEventMethods.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/time/Runtime.h"

namespace Mono {

RotationLogic::RotationLogic() { SetTicks(engine::kTickUpdate); }

void RotationLogic::Describe(engine::TypeBuilder<RotationLogic>& t) {
    t.Name("Mono.RotationLogic").Base<engine::Component>();
    t.Field("m_rotationSpeed", &RotationLogic::m_rotationSpeed);
    engine::AnimationEventMethods::Add(t, "SetRotationAllowed", &RotationLogic::SetRotationAllowed);
}

void RotationLogic::Update() {
    if (!m_isRotationAllowed) return;
    // Scaling by the frame time keeps the speed independent of frame rate: 90 degrees per second
    // over 0.02 s turns 1.8 degrees.
    GetTransform().Rotate(m_rotationSpeed * Rt().Time().DeltaTime(), engine::Space::World);
}

}  // namespace Mono
