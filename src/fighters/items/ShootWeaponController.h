#pragma once
// The weapons that act at a distance. A shooter holds its projectile (a DynamicWeaponController) as a child;
// using the weapon plays the shot effect and sends the projectile flying a fixed distance along the weapon's
// right direction, after which it disappears. While it flies, the projectile is a weapon of its own: it takes
// part in the clash rules and, with its own flags, in the kill rule. A bow also snaps its string back; a
// thrown weapon hides its own mesh, so the thrown object seems to leave the hand.
#include "engine/core/Handle.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ListenerList.h"
#include "fighters/items/WeaponController.h"

/// A projectile: a weapon that leaves its shooter and flies on its own.
class DynamicWeaponController : public WeaponController {
public:
    /// Leaves its parent (keeping its world pose) and flies m_flyDistance along `direction` over
    /// m_flyDuration, from where it is now; then it is deactivated. A flight running already is dropped.
    void StartFly(const engine::Vec3& direction);
    /// Stops the flight where it is.
    void TryDisableTween();
    /// Stops the flight, shows the projectile again at the local pose it had on its first frame.
    void ResetWeapon() override;
    /// A projectile that breaks in flight stops where it is.
    void DestroyItem(engine::ParticleSystem* overrideFX, const engine::Vec3& globalFXPosition) override;
    using BaseHandItem::DestroyItem;
    bool IsFlying() const { return m_tween.IsActive(); }

    static void Describe(engine::TypeBuilder<DynamicWeaponController>& t);

    float m_flyDistance = 3.0f;  ///< world units
    float m_flyDuration = 1.0f;  ///< seconds of game time
    engine::Ease m_ease = engine::Ease::Linear;

protected:
    void Start() override;

private:
    engine::Tween m_tween;
    engine::Vec3 m_startLocalPosition{0.0f};
    engine::Quat m_startLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool m_startTaken = false;
};

/// A weapon that shoots the projectile it holds as a child.
class ShootWeaponController : public WeaponController {
public:
    DynamicWeaponController* ShootBullet() const { return m_shootBullet.Get(); }
    /// Raised after each shot.
    engine::ListenerList<>& OnThrowEvent() { return m_onThrowEvent; }

    /// The base set-up, then the projectile's with the same owner; the aim and the trajectory line hidden.
    void Setup(Mono::Person::PersonBase* parentPerson) override;
    /// The base switch, then the projectile's.
    void SwitchToColliderState() override;
    /// The projectile's transform (the weapon's own without a projectile).
    engine::Transform& StartTrajectoryDraw() override;
    /// The shot effect, then the projectile flies along the weapon's right direction, then OnThrowEvent.
    void UseWeapon() override;
    /// The projectile back under the weapon, reset.
    void ResetWeapon() override;
    /// Hides the aim.
    void OnStartRun() override;
    /// Shows the aim (the player's shooters once their set is placed).
    void DrawAimTrajectory();
    /// Shows the trajectory line from StartTrajectoryDraw along the weapon's right direction, m_trajectoryDrawDistance
    /// long (the enemies' shooters once their pose is shown).
    void DrawUiTrajectory();

    static void Describe(engine::TypeBuilder<ShootWeaponController>& t);

    engine::Handle<DynamicWeaponController> m_shootBullet;
    engine::Handle<engine::ParticleSystem> m_shootParticle;
    engine::Handle<engine::LineRenderer> m_trajectoryLine;
    float m_trajectoryDrawDistance = 2.0f;  ///< world units
    engine::Handle<engine::SceneObject> m_aimTrajectory;

protected:
    /// Destroys the projectile's object (it may fly loose, away from the weapon), then the pieces.
    void OnDestroy() override;

private:
    engine::ListenerList<> m_onThrowEvent;
};

/// A shooter whose string (point 1 of a line) is drawn back to the hand and snaps forward on the shot.
class BowWeaponController : public ShootWeaponController {
public:
    engine::LineRenderer* LineRenderer() const { return m_lineRenderer.Get(); }

    /// The shooter's set-up; the string drawn to the hand point when the bow has one.
    void Setup(Mono::Person::PersonBase* parentPerson) override;
    /// Point 1 of the string takes as z the hand point's z in the string's own space (x and y kept).
    void ChangeLineRenderer();
    /// The shot, then point 1's z goes to 0 over m_resetDuration.
    void UseWeapon() override;
    /// The projectile back, the string drawn again.
    void ResetWeapon() override;

    static void Describe(engine::TypeBuilder<BowWeaponController>& t);

    engine::Handle<engine::LineRenderer> m_lineRenderer;
    float m_resetDuration = 0.2f;  ///< seconds of game time
    engine::Ease m_resetEase = engine::Ease::Linear;

protected:
    void OnDestroy() override;

private:
    engine::Tween m_tween;
};

/// A shooter whose own mesh disappears when it throws: the projectile is the thing thrown.
class ThrownWeaponController : public ShootWeaponController {
public:
    /// The shot, then the intact mesh hidden (it stays hidden, also after ResetWeapon).
    void UseWeapon() override;

    static void Describe(engine::TypeBuilder<ThrownWeaponController>& t);
};
