/*
 * Decides which hand items break when weapons and shields of opposing fighters meet. OnTouch
 * judges weapon against weapon, while ShieldController judges weapon against shield through
 * OnOverlap and OnContact. All three filter out pairs that do not count, ask the item's flags
 * whether it may break the other side's things, and then call DestroyItem on one item, both or
 * neither. Each broken item is passed the other item's override effect.
 */
#include "fighters/person/WeaponController.h"

#include <algorithm>

#include "engine/core/HandleField.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "fighters/person/PersonMesh.h"
#include "fighters/person/ShieldController.h"
#include "fighters/person/ShootWeaponController.h"
#include "fighters/person/IFightLevel.h"
#include "fighters/person/PersonBase.h"
#include "gameconfig/GameConfig.h"
#include "modules/model/gamedata/GameDataModel.h"

namespace Fighters::Clash {

// The flags name whose items may be broken. Without a holder either flag is enough, so a loose
// object can be broken by an item that targets only enemies as well as by one that targets only
// the player.
bool MayBreakItemsOf(const BaseHandItem& item, const Mono::Person::PersonBase* holder) {
    const bool player = holder && holder->IsMe();
    return (item.IsDestroyEnemyWeapon() && !player) || (item.IsDestroyPlayerWeapon() && (!holder || player));
}

// A missing person, model or item answers false, meaning "not own", so callers go on with their
// judgement in that case.
bool IsOwnItem(const Mono::Person::PersonBase* person, const BaseHandItem* item) {
    const Fighters::PersonMesh* model = person ? person->PersonMesh() : nullptr;
    if (!model || !item) return false;
    const std::vector<BaseHandItem*> own = model->PersonHandItems();
    return std::find(own.begin(), own.end(), item) != own.end();
}

bool IsRewardedBreaker(const BaseHandItem& item, const Configs::GameConfig* config) {
    return item.IsRV() && config && config->RvWeaponDestroyDamageObjects();
}

}  // namespace Fighters::Clash

void WeaponController::Describe(engine::TypeBuilder<WeaponController>& t) {
    t.Name("WeaponController").Base<BaseHandItem>();
    t.Field("m_handDummy", &WeaponController::m_handDummy);
    t.InjectOptional(&WeaponController::m_gameData);
}

// A parent means the weapon is attached to something; without one, only a DynamicWeaponController
// still counts.
bool WeaponController::IsInPlay() const {
    if (GetTransform().Parent()) return true;
    return dynamic_cast<const DynamicWeaponController*>(this) != nullptr;
}

void WeaponController::OnTouch(engine::Collider* other) {
    using namespace Fighters::Clash;
    Fighters::IFightLevel* level = Fighters::CurrentFightLevel(m_gameData);
    if (!level) return;
    // Stored before the state checks, so a touch outside the fight still refreshes the handle.
    m_fightLevelInfo = engine::Handle<engine::Component>(m_gameData->AbstractCustomLevelInfoComponent());
    if (!IsInPlay() || !level->IsFightState()) return;
    engine::Rigidbody* body = other ? other->AttachedRigidbody() : nullptr;
    if (!body) return;
    // An ownerless weapon (a damaging object of a level) acts only through the rule of the weapon it touches.
    const Mono::Person::PersonBase* owner = ParentPerson();
    if (!owner || !owner->IsBattleStarted()) return;
    engine::SceneObject& touched = body->Object();
    if (const auto* shield = touched.GetComponent<ShieldController>(); shield && IsOwnItem(owner, shield)) return;

    const auto* holder = touched.GetComponentInParent<Mono::Person::PersonBase>(true);
    // Equal IsMe answers mean the same side, so two enemies never break each other's weapons here.
    // A touched object without a holder passes on.
    if (holder && holder->IsMe() == owner->IsMe()) return;
    if (!MayBreakItemsOf(*this, holder)) return;
    WeaponController* otherWeapon = touched.GetComponent<WeaponController>();
    if (!otherWeapon || !otherWeapon->IsInPlay()) return;
    // All three answers are taken before anything breaks, so breaking this weapon first cannot
    // alter the verdict on the other.
    const bool otherMayBreakThis = MayBreakItemsOf(*otherWeapon, owner);
    const bool otherIsRewarded = IsRewardedBreaker(*otherWeapon, m_gameConfig);
    const bool thisIsRewarded = IsRewardedBreaker(*this, m_gameConfig);
    if (IsOwnItem(owner, otherWeapon)) return;
    // Both may break in one judgement; this weapon first. The other weapon's handles stay valid: a break
    // never destroys an object.
    engine::Handle<WeaponController> keep(otherWeapon);
    if (otherMayBreakThis && !thisIsRewarded) DestroyItem(otherWeapon->DestroyOverrideFX());
    otherWeapon = keep.Get();
    if (!otherWeapon) return;
    // Two ordinary held weapons that may break each other both go. A held weapon that is a
    // rewarded breaker survives, and an object nobody holds breaks only when this weapon is a
    // rewarded breaker.
    if ((holder && !otherIsRewarded) || (!holder && thisIsRewarded)) otherWeapon->DestroyItem(DestroyOverrideFX());
}

// ---- the shield rule ----

void ShieldController::Describe(engine::TypeBuilder<ShieldController>& t) {
    t.Name("ShieldController").Base<BaseHandItem>();
}

// Unlike a weapon in OnTouch, a shield without an owner is still judged; the attacker is the one
// that must be known. It is taken from the weapon's owner and otherwise looked up in the hierarchy
// above the touched body.
void ShieldController::OnOverlap(engine::Collider* other) {
    using namespace Fighters::Clash;
    engine::Rigidbody* body = other ? other->AttachedRigidbody() : nullptr;
    WeaponController* weapon = body ? body->Object().GetComponent<WeaponController>() : nullptr;
    if (!weapon || !weapon->IsInPlay()) return;
    const Mono::Person::PersonBase* attacker = weapon->ParentPerson();
    if (!attacker) attacker = body->Object().GetComponentInParent<Mono::Person::PersonBase>(true);
    if (!attacker) return;
    const Mono::Person::PersonBase* owner = ParentPerson();
    if (owner && !owner->IsBattleStarted()) return;
    if (!attacker->IsBattleStarted()) return;
    if (owner && owner->IsMe() == attacker->IsMe()) return;
    const bool allowed = (IsDestroyEnemyWeapon() && !attacker->IsMe()) || (IsDestroyPlayerWeapon() && attacker->IsMe());
    if (!allowed) return;
    if (IsOwnItem(owner, weapon)) return;
    engine::Handle<WeaponController> keep(weapon);
    // Two weapon flags settle the outcome for an owned shield. With neither set both items break;
    // IsDestroyShield alone spares the weapon, IsDestroyableShield alone spares the shield, and
    // with both set nothing breaks. A shield without an owner breaks only against a rewarded
    // breaker.
    if (!weapon->IsDestroyShield()) weapon->DestroyItem(DestroyOverrideFX());
    weapon = keep.Get();
    if (!weapon) return;
    if ((owner || IsRewardedBreaker(*weapon, m_gameConfig)) && !weapon->IsDestroyableShield())
        DestroyItem(weapon->DestroyOverrideFX());
}

void ShieldController::OnContact(const engine::Collision& collision) {
    using namespace Fighters::Clash;
    const Mono::Person::PersonBase* owner = ParentPerson();
    // Each contact is judged by itself, so one that fails a test is skipped and the later ones
    // still count.
    for (const engine::ContactPoint& contact : collision.contacts) {
        engine::Collider* other = contact.otherCollider.Get();
        engine::Rigidbody* body = other ? other->AttachedRigidbody() : nullptr;
        if (!body) continue;
        // The contact rule asks the holder of the other body, not the weapon's owner field.
        const auto* holder = body->Object().GetComponentInParent<Mono::Person::PersonBase>(true);
        // At least one side must belong to a fighter; two ownerless items leave each other alone.
        if (!holder && !owner) continue;
        const bool allowed = (IsDestroyEnemyWeapon() && (!holder || !holder->IsMe())) ||
                             (IsDestroyPlayerWeapon() && (!holder || holder->IsMe()));
        if (!allowed) continue;
        WeaponController* weapon = body->Object().GetComponent<WeaponController>();
        if (!weapon || !weapon->IsInPlay()) continue;
        if (IsOwnItem(owner, weapon)) continue;
        // The contact point goes along with the effect here, which the overlap rule has no
        // position for.
        if (!weapon->IsDestroyShield()) weapon->DestroyItem(DestroyOverrideFX(), contact.point);
        if ((owner || IsRewardedBreaker(*weapon, m_gameConfig)) && !weapon->IsDestroyableShield())
            DestroyItem(weapon->DestroyOverrideFX(), contact.point);
    }
}
