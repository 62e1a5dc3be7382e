/*
 * Registers the weapon and shield types by name and base type, so that the registry follows the
 * C++ inheritance.
 */
#include "fighters/items/WeaponController.h"

#include "engine/core/HandleField.h"
#include "engine/scene/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include "fighters/items/ShieldController.h"

void WeaponController::Describe(engine::TypeBuilder<WeaponController>& t) {
    t.Name("WeaponController").Base<BaseHandItem>();
    t.Field("m_handDummy", &WeaponController::m_handDummy);
}

void DynamicWeaponController::Describe(engine::TypeBuilder<DynamicWeaponController>& t) {
    t.Name("DynamicWeaponController").Base<WeaponController>();
}

void ShootWeaponController::Describe(engine::TypeBuilder<ShootWeaponController>& t) {
    t.Name("ShootWeaponController").Base<WeaponController>();
    t.Field("m_shootBullet", &ShootWeaponController::m_shootBullet);
}

// A shield derives from BaseHandItem directly, so it has neither the second hand's point nor the
// use and reset operations that WeaponController adds.
void ShieldController::Describe(engine::TypeBuilder<ShieldController>& t) {
    t.Name("ShieldController").Base<BaseHandItem>();
}
