#pragma once
// The hand items that are shields, with the shield rule of the clash: a weapon that overlaps a shield (trigger
// colliders) or collides with it (one judgement per contact point) breaks on it unless it is made to survive
// shields, and the shield breaks unless the weapon is made to leave shields whole.
#include "fighters/items/BaseHandItem.h"

class WeaponController;

class ShieldController : public BaseHandItem {
public:
    /// The shield rule for an overlap with `other`.
    void OnOverlap(engine::Collider* other);
    /// The shield rule for a collision, once for each of its contact points.
    void OnContact(const engine::Collision& collision);

    static void Describe(engine::TypeBuilder<ShieldController>& t);

protected:
    void OnTriggerEnter(engine::Collider* other) override { OnOverlap(other); }
    void OnCollisionEnter(const engine::Collision& collision) override { OnContact(collision); }
};
