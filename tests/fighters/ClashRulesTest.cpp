// The clash rules as truth tables: weapon against weapon (both rules run, as the engine runs them on a touching
// pair), weapon against an item of nobody's, weapon against shield (the contact rule and the overlap rule);
// pairs through the physics step, each rule order of one contact; and the break effects an item plays.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "FightersTestSupport.h"
#include "engine/render/ParticleSystem.h"
#include "fighters/person/ShieldController.h"
#include "fighters/person/ShootWeaponController.h"

namespace fighters_test {
namespace {

// Checks which of two touching items breaks, from flags set on each item and from the state of the
// fight. An arena builds armed fighters in a fight level; a test then sets flags, optionally fires
// OnPush, brings two items together and reads what was destroyed. Most tables call the rule
// methods directly, which fixes the order of the calls, while others move the items together and
// step the physics. Weapon clashes need both the fight state and a fired OnPush, so a test that
// expects a break has to set these up first.
struct Flags {
    // The first two say whose weapons the item may break. All default to false, so an empty Flags
    // breaks nothing.
    bool enemyWeapon = false, playerWeapon = false, rv = false;
};

// Writes all three fields, false ones too, so nothing set on the item before leaks into a case.
void Apply(BaseHandItem& item, const Flags& f) {
    item.m_isDestroyEnemyWeapon = f.enemyWeapon;
    item.m_isDestroyPlayerWeapon = f.playerWeapon;
    item.m_isRV = f.rv;
}

/// The player and an enemy with a claw each, another enemy with a bag, in a fight level's fight state.
class ClashArena {
public:
    // The level is entered before anyone is armed. The claws and the bag go in as the only listed
    // item of each fighter, which the accessors below rely on.
    ClashArena() {
        level = rig.EnterFightLevel();
        player = rig.Armed<TestPlayer>("Player", {kClaw});
        enemy = rig.Armed<TestFighter>("Enemy", {kClaw});
        ally = rig.Armed<TestFighter>("Ally", {kClaw});
        guard = rig.Armed<TestFighter>("Guard", {kBag});
    }
    // Takes the first hand item, so the fighter must hold at least one; the result is null when
    // that item is not a WeaponController.
    static WeaponController* WeaponOf(PersonBase* f) {
        return dynamic_cast<WeaponController*>(f->PersonMesh()->PersonHandItems()[0]);
    }
    // The rules are handed colliders, not items, and find the other item from them; the item must
    // have at least one collider.
    static engine::Collider* ColliderOf(BaseHandItem* item) { return item->Colliders()[0].Get(); }
    ShieldController* Shield() { return dynamic_cast<ShieldController*>(guard->PersonMesh()->PersonHandItems()[0]); }
    // Marks the start of the battle; until it has fired, weapons do not break each other.
    void Push() { rig.Bus().Fire(Levels::Signals::kOnPush, 0); }
    /// A claw of nobody's (a damaging object of a level), held by a scene object.
    template <class T>
    T* Ownerless(const char* key) {
        // The load finishes only as the runtime steps, so it has to be waited for before the
        // result is read.
        auto load = rig.rt.Rt().Get<engine::AssetCatalogue>().LoadAsync<engine::TemplateAsset>(key);
        rig.rt.StepUntil([&] { return load->IsDone(); }, 10);
        engine::SceneObject* holder = rig.rt.Create("Obstacle");
        holder->GetTransform().SetPosition(engine::Vec3(-20.0f, 0.0f, 0.0f));
        // Its parent is a plain scene object and no fighter, which is what makes the item
        // nobody's.
        return engine::Instantiate(*load->Result(), &holder->GetTransform(), &rig.Container())->GetComponent<T>();
    }

    FightersRig rig;
    // These pointers refer to objects made through the rig; the arena does not delete them.
    FightLevelStub* level = nullptr;
    TestPlayer* player = nullptr;
    TestFighter* enemy = nullptr;
    TestFighter* ally = nullptr;
    TestFighter* guard = nullptr;
};

// ---- weapon against weapon ----

struct WeaponCase {
    const char* name;
    Flags players;  ///< the player's weapon (or, with twoEnemies, the ally's)
    Flags others;   ///< the enemy's weapon, or the item of nobody's
    // switchOn goes to m_rvWeaponDestroyDamageObjects, fighting to the level's state, and pushed
    // says whether OnPush fires. twoEnemies swaps the player's weapon for the ally's; ownerless
    // swaps the enemy's for an item of nobody's.
    bool switchOn, fighting, pushed, twoEnemies, ownerless;
    bool playersBreaks, othersBreaks;
};

void PrintTo(const WeaponCase& c, std::ostream* os) { *os << c.name; }

class WeaponRule : public ::testing::TestWithParam<WeaponCase> {};

// Each case gets a fresh arena, as a destroyed item or a fired OnPush would carry over into the
// next one.
TEST_P(WeaponRule, BreaksWhatTheOtherSidesFlagsAllow) {
    const WeaponCase& c = GetParam();
    ClashArena arena;
    arena.rig.gameConfig.m_rvWeaponDestroyDamageObjects = c.switchOn;
    arena.level->fighting = c.fighting;
    if (c.pushed) arena.Push();
    // The casts give both branches one type, which the conditional operator needs, as TestFighter
    // and TestPlayer are different classes.
    WeaponController* first = ClashArena::WeaponOf(c.twoEnemies ? static_cast<PersonBase*>(arena.ally)
                                                                 : static_cast<PersonBase*>(arena.player));
    WeaponController* second = c.ownerless ? arena.Ownerless<WeaponController>(kClaw) : ClashArena::WeaponOf(arena.enemy);
    Apply(*first, c.players);
    Apply(*second, c.others);

    // Both items get their turn even if the first call has already broken something; the expected
    // result is the sum of the two calls.
    first->OnTouch(ClashArena::ColliderOf(second));
    second->OnTouch(ClashArena::ColliderOf(first));

    EXPECT_EQ(first->IsDestroyed(), c.playersBreaks);
    EXPECT_EQ(second->IsDestroyed(), c.othersBreaks);
}

// Field order is enemyWeapon, playerWeapon, rv.
constexpr Flags kBoth{true, true, false};
constexpr Flags kNone{};
constexpr Flags kEnemyOnly{true, false, false};
constexpr Flags kPlayerOnly{false, true, false};
constexpr Flags kBothRV{true, true, true};

// A weapon breaks when the other one carries the flag for its side: with the player's weapon on
// kEnemyOnly and the enemy's on kNone, only the enemy's breaks. With the switch on, m_isRV on the
// enemy's weapon keeps it whole while the player's still breaks; with the switch off both break.
// Against an item of nobody's an ordinary weapon breaks and the item stays, and m_isRV with the
// switch on turns that round. Two weapons of one side leave each other whole whatever their flags.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponRule,
    ::testing::Values(
        WeaponCase{"EachMayBreakTheOther", kBoth, kBoth, true, true, true, false, false, true, true},
        WeaponCase{"OnlyThePlayersMayBreakEnemies", kEnemyOnly, kNone, true, true, true, false, false, false, true},
        WeaponCase{"OnlyTheEnemysMayBreakThePlayers", kNone, kPlayerOnly, true, true, true, false, false, true, false},
        WeaponCase{"FlagsOfTheWrongSides", kPlayerOnly, kEnemyOnly, true, true, true, false, false, false, false},
        WeaponCase{"ARewardedEnemyWeaponWithTheSwitchOn", kBoth, kBothRV, true, true, true, false, false, true, false},
        WeaponCase{"ARewardedEnemyWeaponWithTheSwitchOff", kBoth, kBothRV, false, true, true, false, false, true, true},
        WeaponCase{"BeforeTheFightState", kBoth, kBoth, true, false, true, false, false, false, false},
        WeaponCase{"BeforeOnPush", kBoth, kBoth, true, true, false, false, false, false, false},
        WeaponCase{"TwoEnemies", kBoth, kBoth, true, true, true, true, false, false, false},
        WeaponCase{"AnOrdinaryWeaponOnAnItemOfNobodys", kEnemyOnly, kPlayerOnly, true, true, true, false, true, true,
                   false},
        WeaponCase{"ARewardedWeaponOnAnItemOfNobodys", {true, false, true}, kPlayerOnly, true, true, true, false, true,
                   false, true},
        WeaponCase{"ARewardedWeaponWithTheSwitchOffOnAnItemOfNobodys", {true, false, true}, kPlayerOnly, false, true,
                   true, false, true, true, false}),
    [](const ::testing::TestParamInfo<WeaponCase>& info) { return std::string(info.param.name); });

TEST(WeaponRuleOutsideFightLevels, NothingBreaks) {
    ClashArena arena;
    // Takes the level info away after the arena is built, so the missing level is the one thing
    // that differs from a case where both weapons break.
    arena.rig.gameData.SetAbstractCustomLevelInfo(nullptr);
    arena.Push();
    WeaponController* a = ClashArena::WeaponOf(arena.player);
    WeaponController* b = ClashArena::WeaponOf(arena.enemy);
    // Flags that would break both weapons in a fight level, so the checks below cannot pass for
    // want of a flag.
    Apply(*a, kBoth);
    Apply(*b, kBoth);
    a->OnTouch(ClashArena::ColliderOf(b));
    b->OnTouch(ClashArena::ColliderOf(a));
    EXPECT_FALSE(a->IsDestroyed());
    EXPECT_FALSE(b->IsDestroyed());
}

TEST(WeaponRuleInThePhysicsStep, TwoHeldWeaponsOfOppositeSidesBreakEachOther) {
    ClashArena arena;
    // Has to come before the step, or the contact is met while the battle has not begun.
    arena.Push();
    WeaponController* a = ClashArena::WeaponOf(arena.player);
    WeaponController* b = ClashArena::WeaponOf(arena.enemy);
    Apply(*a, kBoth);
    Apply(*b, kBoth);
    a->GetTransform().SetPosition(engine::Vec3(8.0f, 1.0f, 0.0f));
    // Only 0.05 apart, so the colliders overlap and the step itself reports the touch; no rule is
    // called by hand here.
    b->GetTransform().SetPosition(engine::Vec3(8.05f, 1.0f, 0.0f));
    arena.rig.rt.Step(3);
    EXPECT_TRUE(a->IsDestroyed());
    EXPECT_TRUE(b->IsDestroyed());
}

// ---- both rules of one contact, in either order ----

// The player's item (a held claw, or the projectile of a shooter flying loose) touches the enemy's claw in one
// physics step. Whichever item's rule the delivery runs first, the other's rule sees both items as the step
// left them: each is broken once in each rule whose conditions hold.
struct DeliveryCase {
    const char* name;
    bool projectile;    ///< the player's item is a flying projectile (may break the enemy's items only)
    bool playersFirst;  ///< the player's item's rule runs first
    // How often each item's EventDestroyed fires, not whether it broke: 2 means that both rules of
    // the contact broke it.
    int playersBreaks, enemysBreaks;
};

void PrintTo(const DeliveryCase& c, std::ostream* os) { *os << c.name; }

class OneContactBothRules : public ::testing::TestWithParam<DeliveryCase> {};

TEST_P(OneContactBothRules, BreakTheItemsAsEachRuleSaysWhicheverRunsFirst) {
    const DeliveryCase& c = GetParam();
    ClashArena arena;
    WeaponController* enemys = ClashArena::WeaponOf(arena.enemy);
    Apply(*enemys, kBoth);
    // A projectile case replaces this claw below; it then plays no part in the contact.
    WeaponController* players = ClashArena::WeaponOf(arena.player);
    Apply(*players, kBoth);
    if (c.projectile) {
        // A second player with a shooter, so that the projectile belongs to the player's side.
        auto* shooter = dynamic_cast<ShootWeaponController*>(
            ClashArena::WeaponOf(arena.rig.Armed<TestPlayer>("Shooter", {kShooter})));
        ASSERT_NE(shooter, nullptr);
        DynamicWeaponController* bullet = shooter->ShootBullet();
        engine::SceneObject& o = bullet->Object();
        // The projectile is given by hand what the contact needs: an intact-mesh transform, a body
        // and a collider.
        bullet->m_defaultMeshTransform = arena.rig.rt.Create("BulletIntact", &o.GetTransform());
        bullet->m_rigidbody = o.AddComponent<engine::Rigidbody>();
        // A kinematic body is not moved by gravity or contact forces, so it stays where the test
        // puts it.
        bullet->m_rigidbody->SetIsKinematic(true);
        auto* box = o.AddComponent<engine::BoxCollider>();
        box->SetSize(engine::Vec3(0.1f));
        // Adding the component alone is not enough: ColliderOf reads the item's own list, and the
        // rule order below is set through that collider.
        bullet->m_colliders.emplace_back(box);
        Apply(*bullet, kEnemyOnly);
        o.GetTransform().SetParent(nullptr, true);  // in flight
        // From here on the projectile stands for the player's item in the listeners, the placing
        // and the checks.
        players = bullet;
    }
    arena.Push();
    // The delivery goes by collider registration: the one registered again last runs its rule second.
    engine::Collider* second = ClashArena::ColliderOf(c.playersFirst ? static_cast<BaseHandItem*>(enemys) : players);
    // Switching off and on again is what renews the registration; it must be done before the items
    // meet.
    second->SetEnabled(false);
    second->SetEnabled(true);
    // Counters are needed because IsDestroyed could not tell one break from two.
    int playersBreaks = 0, enemysBreaks = 0;
    players->EventDestroyed.AddListener([&](BaseHandItem*) { ++playersBreaks; });
    enemys->EventDestroyed.AddListener([&](BaseHandItem*) { ++enemysBreaks; });

    // The items are brought together only after the flags, the order and the listeners are in
    // place, so no break goes uncounted.
    players->GetTransform().SetPosition(engine::Vec3(8.0f, 1.0f, 0.0f));
    enemys->GetTransform().SetPosition(engine::Vec3(8.05f, 1.0f, 0.0f));
    arena.rig.rt.Step(3);

    EXPECT_EQ(playersBreaks, c.playersBreaks);
    EXPECT_EQ(enemysBreaks, c.enemysBreaks);
    EXPECT_EQ(players->Body(), nullptr) << "its body goes after the delivery";
    EXPECT_EQ(enemys->Body(), nullptr);
}

// Two held claws with both flags are each broken by both rules, hence 2 and 2. With the
// projectile, the claw is still broken twice but the projectile once, so one of the rules passes
// it over. Each pair of rows differs only in the order and expects the same counts.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneContactBothRules,
    ::testing::Values(DeliveryCase{"TwoHeldWeaponsThePlayersFirst", false, true, 2, 2},
                      DeliveryCase{"TwoHeldWeaponsTheEnemysFirst", false, false, 2, 2},
                      DeliveryCase{"AProjectileOnAHeldWeaponTheProjectilesRuleFirst", true, true, 1, 2},
                      DeliveryCase{"AProjectileOnAHeldWeaponTheHeldWeaponsRuleFirst", true, false, 1, 2}),
    [](const ::testing::TestParamInfo<DeliveryCase>& info) { return std::string(info.param.name); });

// ---- weapon against shield ----

struct ShieldCase {
    const char* name;
    // These are named for their effect in the table, which is not what the fields they are copied
    // to suggest.
    bool survivesShields, leavesShieldsWhole, rv;  ///< the weapon's
    // The first two are the shield's flags against the weapons of each side; the player's weapon
    // is used throughout, so the second one decides.
    bool shieldEnemyWeapon, shieldPlayerWeapon, ownerlessShield, switchOn;
    bool weaponBreaks, shieldBreaks;
};

void PrintTo(const ShieldCase& c, std::ostream* os) { *os << c.name; }

class ShieldContactRule : public ::testing::TestWithParam<ShieldCase> {};

TEST_P(ShieldContactRule, BreaksByTheFlagsOfEachContact) {
    const ShieldCase& c = GetParam();
    ClashArena arena;
    arena.rig.gameConfig.m_rvWeaponDestroyDamageObjects = c.switchOn;
    arena.level->fighting = false;  // the contact rule asks neither the fight state nor the battle start
    WeaponController* weapon = ClashArena::WeaponOf(arena.player);
    // When set, the weapon stays whole on a shield, while the shield still breaks.
    weapon->m_isDestroyShield = c.survivesShields;
    // When set, the shield stays whole, while the weapon still breaks.
    weapon->m_isDestroyableShield = c.leavesShieldsWhole;
    weapon->m_isRV = c.rv;
    // Both kinds of shield are made from the bag; only the holder differs.
    ShieldController* shield = c.ownerlessShield ? arena.Ownerless<ShieldController>(kBag) : arena.Shield();
    shield->m_isDestroyEnemyWeapon = c.shieldEnemyWeapon;
    shield->m_isDestroyPlayerWeapon = c.shieldPlayerWeapon;

    // The contact is put together by hand and names the weapon's collider both as the collision's
    // collider and in its one contact point, so no physics step is needed.
    engine::Collision collision;
    collision.collider = ClashArena::ColliderOf(weapon);
    engine::ContactPoint contact;
    contact.point = engine::Vec3(1.0f, 1.0f, 1.0f);
    contact.otherCollider = ClashArena::ColliderOf(weapon);
    collision.contacts.push_back(contact);
    shield->OnContact(collision);

    EXPECT_EQ(weapon->IsDestroyed(), c.weaponBreaks);
    EXPECT_EQ(shield->IsDestroyed(), c.shieldBreaks);
}

// The first row breaks both items, and each later row changes what spares one. Without the
// player-side flag neither breaks, so that flag guards the shield too. A shield of nobody's stays
// whole while the weapon breaks, unless the weapon has m_isRV and the switch is on; then both
// break.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShieldContactRule,
    ::testing::Values(
        ShieldCase{"AWeaponOnAShield", false, false, false, false, true, false, true, true, true},
        ShieldCase{"AWeaponThatSurvivesShields", true, false, false, false, true, false, true, false, true},
        ShieldCase{"AWeaponThatLeavesShieldsWhole", false, true, false, false, true, false, true, true, false},
        ShieldCase{"AShieldWithoutThePlayerSidesFlag", false, false, false, true, false, false, true, false, false},
        ShieldCase{"AShieldOfNobodys", false, false, false, false, true, true, true, true, false},
        ShieldCase{"AShieldOfNobodysUnderARewardedWeapon", false, false, true, false, true, true, true, true, true},
        ShieldCase{"AShieldOfNobodysUnderARewardedWeaponWithTheSwitchOff", false, false, true, false, true, true,
                   false, true, false}),
    [](const ::testing::TestParamInfo<ShieldCase>& info) { return std::string(info.param.name); });

TEST(ShieldOverlapRule, WaitsForBothBattlesThenBreaksByTheSides) {
    ClashArena arena;
    WeaponController* weapon = ClashArena::WeaponOf(arena.player);
    ShieldController* shield = arena.Shield();
    // The same call comes again after OnPush and then breaks both items, so the battle start is
    // all that holds it back here.
    shield->OnOverlap(ClashArena::ColliderOf(weapon));
    EXPECT_FALSE(weapon->IsDestroyed()) << "before OnPush";
    EXPECT_FALSE(shield->IsDestroyed());

    arena.Push();
    // The ally and the guard are both enemies of the player, so this overlap must change nothing
    // even though the battle has begun.
    shield->OnOverlap(ClashArena::ColliderOf(ClashArena::WeaponOf(arena.ally)));
    EXPECT_FALSE(ClashArena::WeaponOf(arena.ally)->IsDestroyed()) << "a weapon of the shield's own side";

    shield->OnOverlap(ClashArena::ColliderOf(weapon));
    EXPECT_TRUE(weapon->IsDestroyed());
    EXPECT_TRUE(shield->IsDestroyed());
}

// ---- break effects ----

TEST(BreakEffect, TheBreakersOverrideEffectPlaysInThePlaceOfTheItemsOwnThenGoes) {
    ClashArena arena;
    WeaponController* broken = ClashArena::WeaponOf(arena.enemy);
    WeaponController* breaker = ClashArena::WeaponOf(arena.player);
    engine::SceneObject* own = arena.rig.rt.Create("DestroyFX", &broken->GetTransform());
    // A place off the origin, so the check on the copy's position fails if the copy is merely left
    // at the parent's centre.
    own->GetTransform().SetLocalPosition(engine::Vec3(0.1f, 0.2f, 0.0f));
    broken->m_destroyFX = own->AddComponent<engine::ParticleSystem>();
    // Stopped beforehand, so that finding it playing later could only come from the break.
    broken->m_destroyFX->Stop(true, true);
    engine::SceneObject* overrideObject = arena.rig.rt.Create("OverrideFX", &breaker->GetTransform());
    auto* overrideFX = overrideObject->AddComponent<engine::ParticleSystem>();
    // Sets how long the copy may live: it must be gone by the 0.6 s stepped below.
    overrideFX->Main().duration = 0.5f;
    breaker->m_destroyOverrideFX = overrideFX;

    broken->DestroyItem(breaker->DestroyOverrideFX());
    engine::ParticleSystem* copy = nullptr;
    // The copy is looked for among the broken item's children, as any child with a particle system
    // that does not bear the name of the item's own effect.
    for (engine::Transform* child : broken->GetTransform().Children())
        if (child->Object().Name() != "DestroyFX")
            if (auto* p = child->Object().GetComponent<engine::ParticleSystem>()) copy = p;
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsPlaying());
    EXPECT_FALSE(broken->DestroyFX()->IsPlaying()) << "the override plays instead of the item's own";
    EXPECT_EQ(copy->GetTransform().LocalPosition(), engine::Vec3(0.1f, 0.2f, 0.0f));
    // A handle gives null once its object is destroyed, where the raw pointer would dangle.
    engine::Handle<engine::ParticleSystem> watch(copy);
    arena.rig.rt.StepSeconds(0.6);
    EXPECT_EQ(watch.Get(), nullptr) << "gone after its main duration";

    // An item without an own effect plays nothing, also with an override.
    WeaponController* plain = ClashArena::WeaponOf(arena.ally);
    // A played effect would show as one more child, so an unchanged count means that none was
    // made.
    const std::size_t children = plain->GetTransform().Children().size();
    // The breaker's effect can be passed again because the first break played a copy and left the
    // original in place.
    plain->DestroyItem(overrideFX);
    EXPECT_EQ(plain->GetTransform().Children().size(), children);
}

}  // namespace
}  // namespace fighters_test
