/*
 * Each update advances two clocks, puts the target on a closed curve around m_centre and, once
 * m_retarget seconds have passed since the last hand-over, copies that position into the eyes
 * component and starts its movement. Nothing moves and no clock runs until both handles resolve.
 * Gizmos are drawn in the late update, after the target has its position for the frame.
 */
#include "stands/EyesFollowStand.h"

#include <cmath>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DebugDraw.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"
#include "techart/debug/Gizmos.h"

namespace Korvo::TechArt::Tools::Testing {

void EyesFollowStand::Describe(engine::TypeBuilder<EyesFollowStand>& t) {
    t.Name("Korvo.TechArt.Tools.Testing.EyesFollowStand").Base<engine::Component>();
    t.Field("m_eyes", &EyesFollowStand::m_eyes);
    t.Field("m_target", &EyesFollowStand::m_target);
    t.Field("m_centre", &EyesFollowStand::m_centre);
    t.Field("m_extent", &EyesFollowStand::m_extent);
    t.Field("m_period", &EyesFollowStand::m_period);
    t.Field("m_retarget", &EyesFollowStand::m_retarget);
    t.Field("m_selected", &EyesFollowStand::m_selected);
}

EyesFollowStand::EyesFollowStand() { SetTicks(engine::kTickUpdate | engine::kTickLateUpdate); }

void EyesFollowStand::Update() {
    Models::Eyes::EyesMovementTest* eyes = m_eyes.Get();
    engine::SceneObject* target = m_target.Get();
    if (!eyes || !target) return;
    const float dt = Rt().Time().DeltaTime();
    m_time += dt;
    m_sinceTarget += dt;
    // x runs one sine per period and y two, which makes the eight: with a period of 4 s, at 1 s x
    // is at its full extent and y is back at the middle. A period of 0 or less holds the target at
    // m_centre.
    const float phase = m_period > 0.0f ? 6.2831855f * m_time / m_period : 0.0f;
    const engine::Vec3 at = m_centre + engine::Vec3(std::sin(phase) * m_extent.x, std::sin(2.0f * phase) * m_extent.y, 0.0f);
    target->GetTransform().SetPosition(at);
    // The first pass with both handles set skips the wait, so the eyes get a target at once.
    if (m_started && m_sinceTarget < m_retarget) return;
    m_sinceTarget = 0.0f;
    eyes->m_target = at;
    eyes->StartMovement();
    if (!m_started) engine::log::Info("EyesFollowStand: the eyes follow the target.");
    m_started = true;
}

void EyesFollowStand::LateUpdate() { DrawGizmos(World(), Rt().Get<engine::DebugDraw>(), m_selected.Get()); }

}  // namespace Korvo::TechArt::Tools::Testing
