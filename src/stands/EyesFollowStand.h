#pragma once
// The eyes test scene's driver: moves a target on a figure of eight in front of the doll's face, sends the eye
// test component to it every `m_retarget` seconds, and draws the scene's gizmos each frame (those of
// `m_selected` as if it were selected). The game's scenes place none.
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "techart/eyes/EyesMovement.h"

namespace Korvo::TechArt::Tools::Testing {

class EyesFollowStand final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<EyesFollowStand>& t);
    EyesFollowStand();

    void Update() override;
    void LateUpdate() override;

    engine::Handle<Models::Eyes::EyesMovementTest> m_eyes;
    engine::Handle<engine::SceneObject> m_target;
    engine::Vec3 m_centre{0.0f};   ///< world position of the figure's middle
    engine::Vec2 m_extent{0.3f, 0.15f};  ///< half its width (x) and height (y), world units
    float m_period = 4.0f;         ///< seconds of game time per figure
    float m_retarget = 0.25f;      ///< seconds between the eyes' new targets
    engine::Handle<engine::SceneObject> m_selected;

private:
    float m_time = 0.0f;
    float m_sinceTarget = 0.0f;
    bool m_started = false;
};

}  // namespace Korvo::TechArt::Tools::Testing
