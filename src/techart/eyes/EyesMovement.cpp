/*
 * Drives the rig's focus point and weight over time. StartMovement fades the weight up and lets
 * the subclass start its routine in OnStart; that routine changes the current or the target focus,
 * and Update passes the focus to the handler while m_moving is set. StopMovement ends the routine
 * first and clears m_moving once the fade down is over. Timed steps run through DoProgress, whose
 * progress is fed to the settings' curves. Init has to come before StartMovement, and for the
 * straight driver so does SetTarget.
 */
#include "techart/eyes/EyesMovement.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/HandleField.h"
#include "engine/core/Log.h"
#include "engine/core/Noise.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Runtime.h"

namespace Korvo::TechArt::Tools::Models::Eyes::Movement {

void EyesMovementSettings::Describe(engine::TypeBuilder<EyesMovementSettings>& t) {
    t.Name("Korvo.TechArt.Tools.Models.Eyes.Movement.EyesMovementSettings");
    t.Field("startDuration", &EyesMovementSettings::m_startDuration);
    t.Field("startCurve", &EyesMovementSettings::m_startCurve);
    t.Field("movementDuration", &EyesMovementSettings::m_movementDuration);
    t.Field("movementCurve", &EyesMovementSettings::m_movementCurve);
}

}  // namespace Korvo::TechArt::Tools::Models::Eyes::Movement

namespace Korvo::TechArt::Tools::Models::Eyes::Movement::Base {

using engine::Vec3;

void BaseEyesMovement::Describe(engine::TypeBuilder<BaseEyesMovement>& t) {
    t.Name("Korvo.TechArt.Tools.Models.Eyes.Movement.Base.BaseEyesMovement").Base<engine::Component>();
    t.Field("settings", &BaseEyesMovement::m_settings);
}

BaseEyesMovement::BaseEyesMovement() { SetTicks(engine::kTickUpdate); }

void BaseEyesMovement::Init(Handler::EyesHandler* handler) {
    m_moving = false;
    m_handler = engine::Handle<Handler::EyesHandler>(handler);
    m_weight = 0.0f;
}

void BaseEyesMovement::SetTarget(const Vec3& target) {
    // Taking over the rig's focus keeps the next Update of a running move from jumping back to an
    // older m_currFocusPos.
    if (const Handler::EyesHandler* handler = m_handler.Get()) m_currFocusPos = handler->FocusPos();
    m_targetFocusPos = target;
}

void BaseEyesMovement::StartMovement() {
    Handler::EyesHandler* handler = m_handler.Get();
    if (!handler || !Settings()) {
        engine::log::Error("BaseEyesMovement -> StartMovement: '" + Object().Name() + "' has no " +
                           (handler ? "settings" : "handler (Init first)") + "!");
        return;
    }
    m_moving = true;
    // From the weight the rig has now: a fade cut short goes on from where it stopped.
    LerpWeight(handler->Weight(), 1.0f, nullptr);
    OnStart();
}

void BaseEyesMovement::StopMovement() {
    Handler::EyesHandler* handler = m_handler.Get();
    if (!handler || !Settings()) return;
    OnStop();
    // m_moving stays set during the fade, so Update still runs UpdateHandler while the weight
    // drops. A StartMovement in the middle kills this fade together with its callback, which
    // therefore cannot clear m_moving under the new move.
    LerpWeight(handler->Weight(), 0.0f, [this] { m_moving = false; });
}

void BaseEyesMovement::KillLerping() { StopRoutine(&m_lerpingWeight); }

void BaseEyesMovement::LerpWeight(float from, float to, std::function<void()> callback) {
    KillLerping();
    if (!Object().ActiveInHierarchy()) return;
    const engine::RoutineHandle started = StartRoutine(LerpRoutine(from, to, std::move(callback)));
    // A fade of no duration has ended inside the call already.
    if (Rt().Tasks().IsRunning(started)) m_lerpingWeight = started;
}

engine::Routine BaseEyesMovement::LerpRoutine(float from, float to, std::function<void()> callback) {
    const float duration = Settings() ? Settings()->StartDuration() : 0.0f;
    co_await DoProgress(duration, [this, from, to](float t) {
        const EyesMovementSettings* settings = Settings();
        m_weight = settings ? settings->EvaluateStart(t) : t;
        // The curve gives the share of the way, not the weight itself: from 0.4 to 1, a curve
        // value of 0.5 sets the rig to 0.7.
        if (Handler::EyesHandler* handler = m_handler.Get()) handler->SetWeight(from + (to - from) * m_weight);
    });
    m_lerpingWeight = {};
    if (callback) callback();
}

engine::Routine BaseEyesMovement::DoProgress(float duration, std::function<void(float)> onProgress) {
    // Written as a negation so that a NaN duration also lands here; the loop below would end at
    // once without a single onProgress.
    if (!(duration > 0.0f)) {
        onProgress(1.0f);
        co_return;
    }
    float timer = 0.0f;
    while (timer < duration) {
        // Time is added before the call, so the first progress already includes a frame and the
        // last is exactly 1: with a duration of 1 and frames of 0.4 the calls get 0.4, 0.8 and 1.
        // One more frame passes before the routine ends.
        timer += Rt().Time().DeltaTime();
        onProgress(std::min(1.0f, timer / duration));
        co_await engine::NextFrame{};
    }
}

void BaseEyesMovement::Update() {
    if (m_moving) UpdateHandler();
}

void BaseEyesMovement::UpdateHandler() {
    if (Handler::EyesHandler* handler = m_handler.Get()) handler->SetFocusTarget(m_currFocusPos);
}

void BaseEyesMovement::OnDisable() {
    StopAllRoutines();
    m_lerpingWeight = {};
}

}  // namespace Korvo::TechArt::Tools::Models::Eyes::Movement::Base

namespace Korvo::TechArt::Tools::Models::Eyes::Movement {

using engine::Vec2;
using engine::Vec3;

// ---- random ----

void EyesRandomMovement::Describe(engine::TypeBuilder<EyesRandomMovement>& t) {
    t.Name("Korvo.TechArt.Tools.Models.Eyes.Movement.EyesRandomMovement").Base<Base::BaseEyesMovement>();
    t.Field("innerConeAngle", &EyesRandomMovement::m_innerConeAngle);
    t.Field("idleDuration", &EyesRandomMovement::m_idleDuration);
    t.Field("chanceForChange", &EyesRandomMovement::m_chanceForChange);
    t.Field("idleMovementSpeed", &EyesRandomMovement::m_idleMovementSpeed);
}

bool EyesRandomMovement::MovementRunning() const { return Rt().Tasks().IsRunning(m_routine); }

void EyesRandomMovement::KillMovement() { StopRoutine(&m_routine); }

void EyesRandomMovement::OnStart() {
    KillMovement();
    // Movement loops forever, so unlike in the straight driver there is no need to check for a
    // routine that has already finished. On an inactive object nothing starts, and UpdateHandler
    // then leaves the rig's focus alone.
    if (Object().ActiveInHierarchy()) m_routine = StartRoutine(Movement());
}

void EyesRandomMovement::OnStop() { KillMovement(); }

Vec3 EyesRandomMovement::HeadDirection(float degreesX, float degreesY) const {
    const Handler::EyesHandler* handler = m_handler.Get();
    const engine::Transform* head = handler ? handler->Transform() : nullptr;
    const Vec3 local = engine::math::Normalized(Vec3(std::tan(degreesX * engine::math::kDeg2Rad),
                                                     std::tan(degreesY * engine::math::kDeg2Rad), 1.0f));
    return head ? head->TransformVector(local) : local;
}

Vec3 EyesRandomMovement::GetNewTarget(Vec2& angles) {
    const Handler::EyesHandler* handler = m_handler.Get();
    const float c = handler ? handler->Constraint() : 0.0f;
    engine::Random& random = Rt().Rng();
    // Both angles go back to the caller so that Idle can drift round them. They are drawn
    // independently, so with c = 20 the corner (20, 20) lies about 27 degrees off the axis; the
    // rig's clamp then brings the gaze back to the cone.
    angles.x = random.Range(-c, c);
    angles.y = random.Range(-c, c);
    return (handler ? handler->EyesPos() : Vec3(0.0f)) + HeadDirection(angles.x, angles.y) * m_originalDistance;
}

Vec3 EyesRandomMovement::GetIdleTarget(const Vec2& angles, float randomX, float randomY) const {
    // Random values of 0 to 1 become offsets of -1 to 1 times the inner angle: with 10 degrees,
    // 0.75 adds 5 and 0.5 adds nothing.
    const Handler::EyesHandler* handler = m_handler.Get();
    const Vec3 direction = HeadDirection(angles.x + (2.0f * randomX - 1.0f) * m_innerConeAngle,
                                         angles.y + (2.0f * randomY - 1.0f) * m_innerConeAngle);
    return (handler ? handler->EyesPos() : Vec3(0.0f)) + direction * m_originalDistance;
}

// from and to have to be copies: Movement passes m_currFocusPos and m_targetFocusPos, and both
// change while this runs. The curve moves the target only; UpdateHandler makes the focus chase it.
engine::Routine EyesRandomMovement::ChangeTarget(Vec3 from, Vec3 to, float duration) {
    m_currMovementSpeed = 10.0f;
    co_await DoProgress(duration, [this, from, to](float p) {
        const EyesMovementSettings* settings = Settings();
        const float k = engine::math::Clamp01(settings ? settings->EvaluateMovement(p) : p);
        m_targetFocusPos = from + (to - from) * k;
    });
}

engine::Routine EyesRandomMovement::Idle(Vec2 angles) {
    m_currMovementSpeed = m_idleMovementSpeed;
    co_await DoProgress(m_idleDuration, [this, angles](float p) {
        const float t = static_cast<float>(Rt().Time().RealtimeSinceStartup());
        // One noise value for both offsets: the idle drift runs along the cone's diagonal.
        const float q = engine::math::PerlinNoise((p + t) * m_idleMovementSpeed, (t - p) * m_idleMovementSpeed);
        m_targetFocusPos = GetIdleTarget(angles, q, q);
    });
}

engine::Routine EyesRandomMovement::Movement() {
    Vec2 angles(0.0f);
    const float changeDuration = Settings() ? Settings()->MovementDuration() : 0.0f;
    if (const Handler::EyesHandler* handler = m_handler.Get()) {
        m_currFocusPos = handler->FocusPos();
        // Held for the whole run, because UpdateTargets measures the handler's distance anew on
        // every focus change and the wandering targets would otherwise creep nearer or further.
        m_originalDistance = handler->FocusDistance();
    }
    m_targetFocusPos = GetNewTarget(angles);
    co_await ChangeTarget(m_currFocusPos, m_targetFocusPos, changeDuration);
    auto& clock = Rt().Time();
    while (true) {
        const std::int64_t frame = clock.FrameCount();
        if (Rt().Rng().Value() < m_chanceForChange) {
            const Vec3 next = GetNewTarget(angles);
            co_await ChangeTarget(m_currFocusPos, next, changeDuration);
        }
        co_await Idle(angles);
        // Durations of 0 end both steps at once: wait a frame rather than loop on within this one.
        if (clock.FrameCount() == frame) co_await engine::NextFrame{};
    }
}

void EyesRandomMovement::UpdateHandler() {
    if (!MovementRunning()) return;
    // The share of the remaining gap closed in this frame: speed 10 at 0.02 s gives 0.2, idle
    // speed 0.5 gives 0.01. Without the clamp, a frame longer than 0.1 s at speed 10 would
    // overshoot the target.
    const float k = engine::math::Clamp01(m_currMovementSpeed * Rt().Time().DeltaTime());
    m_currFocusPos += (m_targetFocusPos - m_currFocusPos) * k;
    if (Handler::EyesHandler* handler = m_handler.Get()) handler->SetFocusTarget(m_currFocusPos);
}

// ---- straight ----

void EyesStraightMovement::Describe(engine::TypeBuilder<EyesStraightMovement>& t) {
    t.Name("Korvo.TechArt.Tools.Models.Eyes.Movement.EyesStraightMovement").Base<Base::BaseEyesMovement>();
}

bool EyesStraightMovement::MovementRunning() const { return Rt().Tasks().IsRunning(m_movement); }

void EyesStraightMovement::KillMovement() { StopRoutine(&m_movement); }

void EyesStraightMovement::OnStart() {
    KillMovement();
    if (!Object().ActiveInHierarchy()) return;
    const engine::RoutineHandle started = StartRoutine(Move());
    // With a duration of 0, Move has finished and cleared m_movement inside StartRoutine; storing
    // the handle then would bring back a dead one.
    if (Rt().Tasks().IsRunning(started)) m_movement = started;
}

void EyesStraightMovement::OnStop() { KillMovement(); }

engine::Routine EyesStraightMovement::Move() {
    const Handler::EyesHandler* handler = m_handler.Get();
    const Vec3 start = handler ? handler->FocusPos() : m_currFocusPos;
    const float duration = Settings() ? Settings()->MovementDuration() : 0.0f;
    co_await DoProgress(duration, [this, start](float t) {
        const EyesMovementSettings* settings = Settings();
        const float k = engine::math::Clamp01(settings ? settings->EvaluateMovement(t) : t);
        // The start is fixed but the target is read on every step, so a SetTarget during the move
        // redirects the rest of it. After the last step Update goes on sending this focus, which
        // keeps the eyes aimed at the point while the head moves.
        m_currFocusPos = start + (m_targetFocusPos - start) * k;
    });
    m_movement = {};
}

}  // namespace Korvo::TechArt::Tools::Models::Eyes::Movement

namespace Korvo::TechArt::Tools::Models::Eyes {

void EyesMovementTest::Describe(engine::TypeBuilder<EyesMovementTest>& t) {
    t.Name("Korvo.TechArt.Tools.Models.Eyes.EyesMovementTest").Base<engine::Component>();
    t.Field("handler", &EyesMovementTest::m_handler);
    t.Field("movement", &EyesMovementTest::m_movement);
    t.Field("target", &EyesMovementTest::m_target);
}

// Init runs only once, as it clears m_moving and the weight and would cut into a movement under
// way.
bool EyesMovementTest::InitMovement() {
    if (m_initialised) return true;
    Movement::Base::BaseEyesMovement* movement = m_movement.Get();
    Handler::EyesHandler* handler = m_handler.Get();
    if (!movement || !handler) return false;
    movement->Init(handler);
    m_initialised = true;
    return true;
}

void EyesMovementTest::Awake() { InitMovement(); }

void EyesMovementTest::StartMovement() {
    if (!InitMovement()) {
        engine::log::Error("EyesMovementTest -> StartMovement: '" + Object().Name() + "' needs a handler and a movement!");
        return;
    }
    // The target goes first: with a movement duration of 0, StartMovement makes the whole move
    // before it returns.
    m_movement.Get()->SetTarget(m_target);
    m_movement.Get()->StartMovement();
}

void EyesMovementTest::StopMovement() {
    if (Movement::Base::BaseEyesMovement* movement = m_movement.Get(); movement && m_initialised) movement->StopMovement();
}

}  // namespace Korvo::TechArt::Tools::Models::Eyes
