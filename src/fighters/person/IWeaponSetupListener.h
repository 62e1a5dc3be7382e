#pragma once
// Told by a person model how many weapons it placed (its fighter).
#include "engine/core/TypeRegistry.h"

class WeaponController;

namespace Mono::Person {

class IWeaponSetupListener {
public:
    virtual ~IWeaponSetupListener() = default;
    /// A one-item set was placed; `weapon` is null when that item is no weapon (a shield).
    virtual void OnSingleWeapon(WeaponController* weapon) = 0;
    /// An item of a set of two or more was placed (once per item).
    virtual void OnTwoWeapons() = 0;

    static void Describe(engine::TypeBuilder<IWeaponSetupListener>& t) {
        t.Name("Mono.Person.IWeaponSetupListener");
    }
};

}  // namespace Mono::Person
