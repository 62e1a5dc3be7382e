#pragma once
// The hand items that are weapons, with the weapon rule of the clash: when another item starts touching a
// weapon in a fight level's fight state, the flags of both and their holders' sides decide which of them
// breaks. Also the operations the fight calls on every weapon (prepare, use, reset, start of the run), which do
// nothing in a plain weapon and which the shooting kinds fill.
#include "engine/core/Handle.h"
#include "fighters/items/BaseHandItem.h"

namespace Modules::Core::Modules::Scripts::Model::GameData {
class GameDataModel;
}

class WeaponController : public BaseHandItem {
public:
    using GameDataModel = Modules::Core::Modules::Scripts::Model::GameData::GameDataModel;

    /// The point where the second hand holds the weapon; null when the weapon has none.
    engine::SceneObject* HandDummy() const { return m_handDummy.Get(); }

    /// Where a trajectory is drawn from: the weapon's own transform.
    virtual engine::Transform& StartTrajectoryDraw() { return GetTransform(); }
    virtual void PrepareWeapon() {}
    virtual void UseWeapon() {}
    virtual void ResetWeapon() {}
    virtual void OnStartRun() {}

    /// Held (it has a parent), or a projectile flying loose.
    bool IsInPlay() const;
    /// The weapon rule, for a collider that started touching this weapon.
    void OnTouch(engine::Collider* other);

    static void Describe(engine::TypeBuilder<WeaponController>& t);

    engine::Handle<engine::SceneObject> m_handDummy;

protected:
    void OnTriggerEnter(engine::Collider* other) override { OnTouch(other); }
    void OnCollisionEnter(const engine::Collision& collision) override { OnTouch(collision.collider.Get()); }

    GameDataModel* m_gameData = nullptr;            // injected when bound: the running level
    engine::Handle<engine::Component> m_fightLevelInfo;  // the fight level the rule ran in last
};

namespace Fighters::Clash {

/// True when `item` may break the items held by `holder` (null: an item of nobody, such as a flying
/// projectile or a damaging object of a level).
bool MayBreakItemsOf(const BaseHandItem& item, const Mono::Person::PersonBase* holder);
/// True when `item` is one of the hand items placed on `person`'s model.
bool IsOwnItem(const Mono::Person::PersonBase* person, const BaseHandItem* item);
/// True when `item` is a rewarded-video item and the tuning lets such items break the damaging objects.
bool IsRewardedBreaker(const BaseHandItem& item, const Configs::GameConfig* config);

}  // namespace Fighters::Clash
