/*
 * Turns the object a small step on each update, scaled by frame time so that the spin rate does
 * not depend on the frame rate.
 */
#include "levels/lighting/RotateTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"

namespace Mono::Lighting {

RotateTransform::RotateTransform() { SetTicks(engine::kTickUpdate); }

void RotateTransform::Describe(engine::TypeBuilder<RotateTransform>& t) {
    t.Name("Mono.Lighting.RotateTransform").Base<engine::Component>();
    t.Field("m_rotationSpeed", &RotateTransform::m_rotationSpeed);
}

void RotateTransform::Update() {
    // At 30 degrees per second, a 0.02 s frame turns it by 0.6 degrees.
    GetTransform().Rotate(engine::Vec3(0.0f, 1.0f, 0.0f), m_rotationSpeed * Rt().Time().DeltaTime(), engine::Space::Self);
}

}  // namespace Mono::Lighting
