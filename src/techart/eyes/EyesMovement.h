#pragma once
// Moving the eyes' focus point: the settings asset of durations and curves, the base that fades the rig's
// weight in and out and copies its focus into the rig every frame while moving, a driver that wanders
// randomly inside the rig's cone, one that moves straight to a target, and the test component that starts
// and stops a driver. All frame-stepped on the main thread; the routines end with their component.
#include <functional>

#include "engine/assets/AssetRef.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/AnimationCurve.h"
#include "techart/eyes/EyesHandler.h"

namespace Korvo::TechArt::Tools::Models::Eyes::Movement {

/// A settings asset.
class EyesMovementSettings {
public:
    static void Describe(engine::TypeBuilder<EyesMovementSettings>& t);

    /// Seconds of the weight fade (default 0.5).
    float StartDuration() const { return m_startDuration; }
    /// Seconds of a move of the focus (default 0.3).
    float MovementDuration() const { return m_movementDuration; }
    float EvaluateStart(float t) const { return m_startCurve.Evaluate(t); }
    float EvaluateMovement(float t) const { return m_movementCurve.Evaluate(t); }

    float m_startDuration = 0.5f;
    engine::AnimationCurve m_startCurve;
    float m_movementDuration = 0.3f;
    engine::AnimationCurve m_movementCurve;
};

}  // namespace Korvo::TechArt::Tools::Models::Eyes::Movement

namespace Korvo::TechArt::Tools::Models::Eyes::Movement::Base {

class IEyesMovement {
public:
    virtual ~IEyesMovement() = default;
    virtual void Init(Handler::EyesHandler* handler) = 0;
    virtual void SetTarget(const engine::Vec3& target) = 0;
    virtual void StartMovement() = 0;
    virtual void StopMovement() = 0;
};

/// Idle (not moving, weight 0) until StartMovement, which fades the rig's weight to 1 over the start duration
/// and starts the driver; StopMovement stops the driver, fades the weight to 0 and then stops moving. Each fade
/// starts from the rig's weight as it is. Needs its settings and a rig from Init (it does nothing without).
class BaseEyesMovement : public engine::Component, public IEyesMovement {
public:
    static void Describe(engine::TypeBuilder<BaseEyesMovement>& t);
    BaseEyesMovement();

    /// Not moving, the rig, weight 0.
    void Init(Handler::EyesHandler* handler) override;
    /// The moves start from the rig's focus as it is now and go to `target`.
    void SetTarget(const engine::Vec3& target) override;
    void StartMovement() override;
    void StopMovement() override;
    /// Stops a running fade and fades the rig's weight from `from` to `to` over the start duration along the
    /// start curve; then calls `callback` (may be empty).
    void LerpWeight(float from, float to, std::function<void()> callback);
    void KillLerping();

    bool Moving() const { return m_moving; }
    float LastWeight() const { return m_weight; }
    const engine::Vec3& CurrFocusPos() const { return m_currFocusPos; }
    const engine::Vec3& TargetFocusPos() const { return m_targetFocusPos; }
    const EyesMovementSettings* Settings() const { return m_settings.Get(); }
    Handler::EyesHandler* GetHandler() const { return m_handler.Get(); }

    void Update() override;
    void OnDisable() override;

    engine::AssetRef<EyesMovementSettings> m_settings;

protected:
    /// Each frame while moving: the rig's focus = the current focus.
    virtual void UpdateHandler();
    virtual void OnStart() = 0;
    virtual void OnStop() = 0;
    /// For `duration` seconds of game time, each frame: onProgress(min(1, elapsed / duration)), then a frame.
    /// A duration of 0 or less calls onProgress(1) once and does not wait.
    engine::Routine DoProgress(float duration, std::function<void(float)> onProgress);

    engine::Handle<Handler::EyesHandler> m_handler;
    engine::Vec3 m_currFocusPos{0.0f};
    engine::Vec3 m_targetFocusPos{0.0f};
    engine::RoutineHandle m_lerpingWeight;
    float m_weight = 0.0f;  ///< the last value of the start curve
    bool m_moving = false;

private:
    engine::Routine LerpRoutine(float from, float to, std::function<void()> callback);
};

}  // namespace Korvo::TechArt::Tools::Models::Eyes::Movement::Base

namespace Korvo::TechArt::Tools::Models::Eyes::Movement {

/// Wanders: a first target at random angles inside the rig's cone, then forever: with chance `chanceForChange`
/// a new target, then an idle drift by Perlin noise within `innerConeAngle` round the current angles. The focus
/// follows the moving target quickly (speed 10) during a change and slowly (`idleMovementSpeed`) while idle.
/// Random draws come from the runtime's generator: two angles per new target, then the chance.
class EyesRandomMovement final : public Base::BaseEyesMovement {
public:
    static void Describe(engine::TypeBuilder<EyesRandomMovement>& t);

    void SetCurrSpeed(float speed) { m_currMovementSpeed = speed; }
    void KillMovement();
    float CurrSpeed() const { return m_currMovementSpeed; }
    bool MovementRunning() const;

    float m_innerConeAngle = 10.0f;  ///< degrees
    float m_idleDuration = 2.0f;     ///< seconds
    float m_chanceForChange = 0.5f;  ///< 0..1
    float m_idleMovementSpeed = 0.5f;

protected:
    void UpdateHandler() override;
    void OnStart() override;
    void OnStop() override;

private:
    engine::Routine Movement();
    engine::Vec3 GetNewTarget(engine::Vec2& angles);
    engine::Routine ChangeTarget(engine::Vec3 from, engine::Vec3 to, float duration);
    engine::Routine Idle(engine::Vec2 angles);
    engine::Vec3 GetIdleTarget(const engine::Vec2& angles, float randomX, float randomY) const;
    /// The head-space direction (tan x, tan y, 1) normalised, carried to world by the head's rotation and scale.
    engine::Vec3 HeadDirection(float degreesX, float degreesY) const;

    float m_originalDistance = 0.0f;
    float m_currMovementSpeed = 0.0f;
    engine::RoutineHandle m_routine;
};

/// Moves the focus from where it is to the target over the movement duration along the movement curve.
class EyesStraightMovement final : public Base::BaseEyesMovement {
public:
    static void Describe(engine::TypeBuilder<EyesStraightMovement>& t);

    void KillMovement();
    bool MovementRunning() const;

protected:
    void OnStart() override;
    void OnStop() override;

private:
    engine::Routine Move();

    engine::RoutineHandle m_movement;
};

}  // namespace Korvo::TechArt::Tools::Models::Eyes::Movement

namespace Korvo::TechArt::Tools::Models::Eyes {

/// Initialises its movement with its rig when created (or, made in code, on the first StartMovement);
/// StartMovement sends it to `target`.
class EyesMovementTest final : public engine::Component {
public:
    static void Describe(engine::TypeBuilder<EyesMovementTest>& t);

    void StartMovement();
    void StopMovement();

    void Awake() override;

    engine::Handle<Handler::EyesHandler> m_handler;
    engine::Handle<Movement::Base::BaseEyesMovement> m_movement;
    engine::Vec3 m_target{0.0f};

private:
    /// The movement's Init with the rig, once both are set.
    bool InitMovement();
    bool m_initialised = false;
};

}  // namespace Korvo::TechArt::Tools::Models::Eyes
