#pragma once
// A decoration that turns at a constant speed about the world axes while it is allowed to (scene and
// animation events allow it).
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Mono {

class RotationLogic final : public engine::Component {
public:
    RotationLogic();

    static void Describe(engine::TypeBuilder<RotationLogic>& t);

    void SetRotationAllowed(bool isAllow) { m_isRotationAllowed = isAllow; }
    bool IsRotationAllowed() const { return m_isRotationAllowed; }

    engine::Vec3 m_rotationSpeed{0.0f};  ///< degrees per second about the world x, y and z axes

protected:
    void Update() override;

private:
    bool m_isRotationAllowed = false;
};

}  // namespace Mono
