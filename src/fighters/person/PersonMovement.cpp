/*
 * Moves a fighter with engine tweens, and needs Init first, because runs take their target, speed
 * and easing from what it stores. Runs and scripted walks both go through PlayPath, which keeps
 * the active path in m_sequence and numbers it with m_run. Jumps and turns build their own tweens:
 * a jump first clears the path and is tracked by m_isLanding, while a turn lives in m_rotateTween
 * and can overlap either. Results reach the caller through the callbacks passed in.
 */
#include "fighters/person/PersonMovement.h"

#include "engine/core/TypeRegistry.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "gameconfig/PersonConfig.h"

namespace Mono::Person::Player {

namespace {
const engine::Vec3 kRight(1.0f, 0.0f, 0.0f);
const engine::Vec3 kUp(0.0f, 1.0f, 0.0f);
}  // namespace

void PersonMovement::Describe(engine::TypeBuilder<PersonMovement>& t) {
    t.Name("Mono.Person.Player.PersonMovement").Base<engine::Component>();
    t.Field("m_moveOxOffset", &PersonMovement::m_moveOxOffset);
}

void PersonMovement::Init(Configs::PersonConfig* personConfig, engine::SceneObject* endPoint) {
    m_personConfig = personConfig;
    m_endPoint = endPoint;
    m_startEulerAngle = GetTransform().EulerAngles();
}

void PersonMovement::RunForward(Callback eventUpdate, Callback eventComplete, float endPointOffsetOy,
                                const std::vector<engine::Vec3>& movePoints) {
    // Besides a missing Init, this also catches an end point destroyed since, as its handle then
    // reads null.
    engine::SceneObject* endPoint = m_endPoint.Get();
    if (!endPoint || !m_personConfig) {
        engine::log::Error("PersonMovement on '" + Object().Name() + "': RunForward before Init (no end point or "
                           "config); the fighter does not run.");
        return;
    }
    const engine::Vec3 endPosition = endPoint->GetTransform().Position();
    const engine::Vec3 end = endPosition + kRight * m_moveOxOffset;
    m_points = movePoints;
    // With end point (10, 0, 0), x offset -2 and endPointOffsetOy 1, the last point is (8, 1, 0)
    // after move points, but (8, 0, 0) on a direct run.
    m_points.push_back(movePoints.empty() ? end : end + kUp * endPointOffsetOy);

    float duration = 0.0f;
    const float speed = m_personConfig->ForwardRawSpeed();
    if (speed > 0.0f) {
        // Only the x distance to the unshifted end point counts: from x 0 to 10 at speed 5 takes 2
        // s, whatever the offset or the path's length.
        duration = std::abs(endPosition.x - GetTransform().Position().x) / speed;
    } else {
        engine::log::Warning("PersonMovement on '" + Object().Name() + "': the run speed is " + std::to_string(speed) +
                             "; the run arrives at once.");
    }
    PlayPath(GetTransform(), m_points, duration, m_personConfig->Ease(), engine::UpdateType::Normal,
             std::move(eventUpdate), std::move(eventComplete));
}

void PersonMovement::PlayPath(engine::Transform& moved, const std::vector<engine::Vec3>& points, float duration,
                              const engine::AnimationCurve& ease, engine::UpdateType updateType, Callback eventUpdate,
                              Callback eventComplete) {
    m_sequence.Kill();
    auto& tweens = engine::Tweens(Rt());
    engine::Sequence sequence = tweens.NewSequence();
    // The inner path stays linear so that the curve set on the sequence is the only easing
    // applied.
    sequence.Append(tweens.PathTo(moved, points, duration).SetEase(engine::Ease::Linear))
        .SetUpdate(updateType)
        .SetEase(ease)
        .SetTarget(this)
        .OnUpdate([eventUpdate] {
            if (eventUpdate) eventUpdate();
        })
        .OnComplete([this, eventComplete, run = ++m_run] {
            // If run 3's callback starts run 4, m_sequence already holds run 4 and m_run is 4, so
            // the captured 3 no longer matches.
            if (eventComplete) eventComplete();
            // The callback may have started the next run or walk: only this one is cleared.
            if (run != m_run) return;
            m_sequence.Kill();
            m_sequence = engine::Sequence();
        });
    m_sequence = sequence;
}

void PersonMovement::Reposition(float duration, const engine::AnimationCurve& easeCurve, Callback eventUpdate,
                                Callback eventComplete, engine::Transform* targetTransform,
                                engine::UpdateType updateType, const std::vector<engine::Vec3>& movePoints) {
    PlayPath(targetTransform ? *targetTransform : GetTransform(), movePoints, duration, easeCurve, updateType,
             std::move(eventUpdate), std::move(eventComplete));
}

void PersonMovement::Jump(const engine::Vec3& jumpPoint, Callback onComplete) {
    m_sequence.Kill();
    m_sequence = engine::Sequence();
    m_isLanding = true;
    const float power = m_personConfig ? m_personConfig->JumpForce() : 0.0f;
    const float duration = m_personConfig ? m_personConfig->JumpDuration() : 1.0f;
    // This tween is not stored in m_sequence, so IsMoving stays false during a jump.
    engine::Tweens(Rt())
        .JumpTo(GetTransform(), jumpPoint, power, 1, duration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .OnComplete([this, onComplete] {
            // Cleared before the callback, so a jump started from there keeps its own raised flag.
            m_isLanding = false;
            if (onComplete) onComplete();
        });
}

void PersonMovement::Rotate(float angle, float duration, engine::Ease ease) {
    // A request made during a turn is dropped, not queued.
    if (m_rotateTween.IsActive()) return;
    const float sign = engine::math::Sign(GetTransform().Forward().x);
    // The sign mirrors the turn by facing: 90 degrees becomes -90 when forward points to negative
    // x.
    m_rotateTween = engine::Tweens(Rt())
                        .RotateBy(GetTransform(), engine::Vec3(0.0f, angle * sign, 0.0f), duration)
                        .SetEase(ease)
                        .SetTarget(this)
                        .OnComplete([this] { m_rotateTween = engine::Tween(); });
}

void PersonMovement::TryDisableRotateTween() {
    m_rotateTween.Kill();
    m_rotateTween = engine::Tween();
}

void PersonMovement::StopMoving() {
    m_sequence.Kill();
    m_sequence = engine::Sequence();
}

}  // namespace Mono::Person::Player
