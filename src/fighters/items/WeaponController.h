#pragma once
// The hand items that are weapons, and the operations the fight calls on every weapon (prepare, use, reset,
// start of the run), which do nothing in a plain weapon. The shooting kinds hold their projectile.
#include "engine/core/Handle.h"
#include "fighters/items/BaseHandItem.h"

class WeaponController : public BaseHandItem {
public:
    /// The point where the second hand holds the weapon; null when the weapon has none.
    engine::SceneObject* HandDummy() const { return m_handDummy.Get(); }

    /// Where a trajectory is drawn from: the weapon's own transform.
    virtual engine::Transform& StartTrajectoryDraw() { return GetTransform(); }
    virtual void PrepareWeapon() {}
    virtual void UseWeapon() {}
    virtual void ResetWeapon() {}
    virtual void OnStartRun() {}

    static void Describe(engine::TypeBuilder<WeaponController>& t);

    engine::Handle<engine::SceneObject> m_handDummy;
};

/// A projectile: a weapon that flies loose once shot.
class DynamicWeaponController : public WeaponController {
public:
    static void Describe(engine::TypeBuilder<DynamicWeaponController>& t);
};

/// A weapon that shoots the projectile it holds as a child.
class ShootWeaponController : public WeaponController {
public:
    DynamicWeaponController* ShootBullet() const { return m_shootBullet.Get(); }

    static void Describe(engine::TypeBuilder<ShootWeaponController>& t);

    engine::Handle<DynamicWeaponController> m_shootBullet;
};
