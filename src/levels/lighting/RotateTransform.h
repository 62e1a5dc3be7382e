#pragma once
// Spins its object about its own up axis, m_rotationSpeed degrees per second of game time.
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Mono::Lighting {

class RotateTransform final : public engine::Component {
public:
    RotateTransform();

    static void Describe(engine::TypeBuilder<RotateTransform>& t);

    float m_rotationSpeed = 30.0f;  ///< degrees per second

protected:
    void Update() override;
};

}  // namespace Mono::Lighting
