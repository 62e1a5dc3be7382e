// The fighter base's kill rule as a truth table (who holds the item, its side flags, its state, the fighter's
// state, the kind of level), the kill's effects, one kill for several contacts of one step, the set-up of a
// sub-level clearing the last one's battle, and the pose-weight change that replaces a running one.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "FightersTestSupport.h"
#include "engine/platform/Haptics.h"
#include "engine/physics/PhysicsWorld.h"
#include "fighters/person/CollisionDetector.h"
#include "fighters/person/ShootWeaponController.h"
#include "fighters/pose/AvatarIKDummy.h"
#include "fighters/pose/IKController.h"

namespace fighters_test {
namespace {

using State = PersonBase::EPersonState;

/// Four fighters with one claw each: the player, two enemies of one class and a fighter of another class.
class KillArena {
public:
    // The kill subscription captures this, so an arena must stay at the address where it was
    // built; the tests keep it as a local and never copy it. Nobody else writes to killed, so its
    // size is the number of kill signals fired.
    KillArena() {
        player = rig.Armed<TestPlayer>("Player", {kClaw});
        enemy = rig.Armed<TestFighter>("Enemy", {kClaw});
        ally = rig.Armed<TestFighter>("Ally", {kClaw});
        other = rig.Armed<OtherFighter>("Other", {kClaw});
        rig.Bus().Subscribe<Levels::Signals::PersonKilledPayload>(
            nullptr, Levels::Signals::kPersonKilled, [this](PersonBase* const& p) { killed.push_back(p); });
    }

    // Needs a fighter that still has its model and at least one item. A kill takes the model away,
    // so look the item up before the contact is delivered.
    static BaseHandItem* ItemOf(PersonBase* fighter) { return fighter->PersonMesh()->PersonHandItems()[0]; }
    // Fills in nothing but the collider; every other field of the collision keeps its default. The
    // kill decision under test therefore has to follow from the collider alone.
    static engine::Collision Touch(engine::Collider* collider) {
        engine::Collision c;
        c.collider = collider;
        return c;
    }
    /// A claw of nobody's (a damaging object of a level), held by a scene object.
    BaseHandItem* Ownerless() {
        // The load is asynchronous, so the rig is stepped until it finishes, for at most 10 steps,
        // before the result is dereferenced.
        auto load = rig.rt.Rt().Get<engine::AssetCatalogue>().LoadAsync<engine::TemplateAsset>(kClaw);
        rig.rt.StepUntil([&] { return load->IsDone(); }, 10);
        engine::SceneObject* holder = rig.rt.Create("Obstacle");
        // The copy hangs under a plain scene object with no fighter above it, which is what leaves
        // the item without an owner.
        engine::SceneObject* copy = engine::Instantiate(*load->Result(), &holder->GetTransform(), &rig.Container());
        return copy->GetComponent<BaseHandItem>();
    }

    FightersRig rig;
    TestPlayer* player = nullptr;
    TestFighter* enemy = nullptr;
    TestFighter* ally = nullptr;
    OtherFighter* other = nullptr;
    std::vector<PersonBase*> killed;
};

// Enemy and the ally are both TestFighter, while Other is an OtherFighter. That difference lets
// the table tell a weapon of the same class from one of another class.
enum class Target { Player, Enemy, Other };
enum class Source { PlayersWeapon, EnemysWeapon, AllysWeapon, OwnWeapon, Ownerless, BodyPart };

// One row of the truth table. Rows are filled by position, so a field added or moved in the middle
// shifts the values of every row after it, and neighbouring bools would still compile. kills is
// the expected outcome; the fields before it are the set-up.
struct KillCase {
    const char* name;
    Target target;
    Source source;
    bool destroyEnemy = true, destroyPlayer = true;
    // ownerDead is applied to the ally alone, so it has a meaning only together with
    // Source::AllysWeapon. pushed says whether the push signal is fired before the contact.
    bool broken = false, ownerDead = false, pushed = true, canDie = true;
    State state = State::alive;
    bool fightLevel = true;
    bool kills = false;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.name; }

class KillRule : public ::testing::TestWithParam<KillCase> {};

// Builds the situation of one row, delivers the same contact twice by calling the collision
// handler directly, then compares with the expected outcome. No physics step is involved, so a
// result depends only on the rule and not on whether shapes overlap.
TEST_P(KillRule, DecidesByTheItemItsHolderAndTheFightersState) {
    const KillCase& c = GetParam();
    KillArena arena;
    // The test bodies carry no explosion effect: a kill's burst says so.
    if (c.kills) arena.rig.rt.ExpectError("Person: no explosion effect to play; the body bursts without particles.");
    if (c.fightLevel) arena.rig.EnterFightLevel();
    PersonBase* target = c.target == Target::Player ? static_cast<PersonBase*>(arena.player)
                         : c.target == Target::Enemy ? static_cast<PersonBase*>(arena.enemy)
                                                     : static_cast<PersonBase*>(arena.other);
    if (c.pushed) arena.rig.Bus().Fire(Levels::Signals::kOnPush, 0);
    // Written after the push signal, so the row's value is the one in force at the contact,
    // whatever the handlers of the signal did to the flag.
    target->IsCanDie = c.canDie;
    // The state is set through the concrete test classes, because target is only a PersonBase
    // pointer here. Alive is skipped, as a fighter already starts in that state.
    if (c.state != State::alive) {
        if (auto* p = dynamic_cast<TestPlayer*>(target)) p->SetState(c.state);
        if (auto* p = dynamic_cast<TestFighter*>(target)) p->SetState(c.state);
        if (auto* p = dynamic_cast<OtherFighter*>(target)) p->SetState(c.state);
    }

    engine::Collider* collider = nullptr;
    BaseHandItem* item = nullptr;
    switch (c.source) {
        case Source::PlayersWeapon: item = KillArena::ItemOf(arena.player); break;
        case Source::EnemysWeapon: item = KillArena::ItemOf(arena.enemy); break;
        case Source::AllysWeapon: item = KillArena::ItemOf(arena.ally); break;
        case Source::OwnWeapon: item = KillArena::ItemOf(target); break;
        case Source::Ownerless: item = arena.Ownerless(); break;
        // A bare bone under the ally's model: its collider belongs to another fighter but to no
        // hand item. item stays null, so the row's two side flags have no effect for this source.
        case Source::BodyPart: {
            engine::SceneObject* bone = arena.rig.rt.Create("Bone", &arena.ally->PersonMesh()->GetTransform());
            collider = bone->AddComponent<engine::BoxCollider>();
            break;
        }
    }
    // The flags are written on the item itself, replacing what its template brought along. The
    // collider is read after the item may have been broken, so a broken weapon still touches with
    // its own first collider.
    if (item) {
        item->m_isDestroyEnemy = c.destroyEnemy;
        item->m_isDestroyPlayer = c.destroyPlayer;
        if (c.broken) item->DestroyItem();
        collider = item->Colliders()[0].Get();
    }
    // Done after the weapon has been picked from the living ally, so only the owner's state
    // differs from an ordinary hit. The row expects an empty kill list, so this change of state
    // must not itself be reported as a kill.
    if (c.ownerDead) arena.ally->SetState(State::dead);
    // Taken just before the contact, so the check below measures the one impact added by the kill
    // and not whatever the set-up may have caused.
    const int heavy = arena.rig.rt.Rt().Get<engine::Haptics>().Count(engine::HapticImpact::Heavy);

    target->CheckWeaponCollision(KillArena::Touch(collider));
    // After a kill this call meets a dead fighter without a model, so the handler has to turn it
    // away before it reaches for the body. A repeat that got through would show as a second entry
    // in killed and a second heavy impact.
    target->CheckWeaponCollision(KillArena::Touch(collider));  // a second contact of the same instant

    if (c.kills) {
        // An ASSERT and not an EXPECT, because the next line indexes the list and must not run on
        // an empty one.
        ASSERT_EQ(arena.killed.size(), 1u);
        EXPECT_EQ(arena.killed[0], target);
        EXPECT_EQ(target->PersonState(), State::dead);
        EXPECT_FALSE(target->IsCanDie);
        // The fighter remembers the collider that killed it. When its own weapon does so outside a
        // fight level, the collider must still resolve here although the body is already
        // destroyed.
        EXPECT_EQ(target->CollisionedCollider.Get(), collider);
        EXPECT_EQ(target->PersonMesh(), nullptr) << "the body is released and destroyed";
        EXPECT_EQ(arena.rig.rt.Rt().Get<engine::Haptics>().Count(engine::HapticImpact::Heavy), heavy + 1);
    } else {
        // A contact that does not kill must leave no trace: no signal, the state exactly as the
        // row set it, and the model still in place.
        EXPECT_TRUE(arena.killed.empty());
        EXPECT_EQ(target->PersonState(), c.state);
        EXPECT_NE(target->PersonMesh(), nullptr);
    }
}

// The bools after the source read: enemy flag, player flag, broken, owner dead, pushed, may die;
// then come the state, the fight level and the expected kill. Rows come in contrasting pairs: the
// player's claw with flags true, false kills the enemy, with false, true it does not. The ally's
// claw spares the enemy, of its own class, but kills Other. The last two rows show that outside
// fight levels even the fighter's own weapon or a mere body part kills.
INSTANTIATE_TEST_SUITE_P(
    Cases, KillRule,
    ::testing::Values(
        KillCase{"EnemyByPlayersWeapon", Target::Enemy, Source::PlayersWeapon, true, false, false, false, true, true, State::alive, true, true},
        KillCase{"EnemyByPlayersWeaponWithoutTheEnemyFlag", Target::Enemy, Source::PlayersWeapon, false, true, false, false, true, true, State::alive, true, false},
        KillCase{"PlayerByEnemysWeapon", Target::Player, Source::EnemysWeapon, false, true, false, false, true, true, State::alive, true, true},
        KillCase{"PlayerByEnemysWeaponWithOnlyTheEnemyFlag", Target::Player, Source::EnemysWeapon, true, false, false, false, true, true, State::alive, true, false},
        KillCase{"OwnWeapon", Target::Enemy, Source::OwnWeapon, true, true, false, false, true, true, State::alive, true, false},
        KillCase{"EnemyByAnotherEnemysWeapon", Target::Enemy, Source::AllysWeapon, true, true, false, false, true, true, State::alive, true, false},
        KillCase{"OtherClassByAnEnemysWeapon", Target::Other, Source::AllysWeapon, true, false, false, false, true, true, State::alive, true, true},
        KillCase{"ABodyPartOfAnother", Target::Enemy, Source::BodyPart, true, true, false, false, true, true, State::alive, true, false},
        KillCase{"ABrokenWeapon", Target::Enemy, Source::PlayersWeapon, true, true, true, false, true, true, State::alive, true, false},
        KillCase{"AWeaponWhoseOwnerIsDead", Target::Other, Source::AllysWeapon, true, true, false, true, true, true, State::alive, true, false},
        KillCase{"PlayerByOwnerlessWithThePlayerFlag", Target::Player, Source::Ownerless, false, true, false, false, true, true, State::alive, true, true},
        KillCase{"PlayerByOwnerlessWithOnlyTheEnemyFlag", Target::Player, Source::Ownerless, true, false, false, false, true, true, State::alive, true, false},
        KillCase{"EnemyByOwnerlessWithTheEnemyFlag", Target::Enemy, Source::Ownerless, true, false, false, false, true, true, State::alive, true, true},
        KillCase{"BeforeOnPush", Target::Enemy, Source::PlayersWeapon, true, true, false, false, false, true, State::alive, true, false},
        KillCase{"WhileItMayNotDie", Target::Enemy, Source::PlayersWeapon, true, true, false, false, true, false, State::alive, true, false},
        KillCase{"ADeadFighter", Target::Enemy, Source::PlayersWeapon, true, true, false, false, true, true, State::dead, true, false},
        KillCase{"AWinner", Target::Enemy, Source::PlayersWeapon, true, true, false, false, true, true, State::winner, true, false},
        KillCase{"OutsideFightLevelsItsOwnWeapon", Target::Enemy, Source::OwnWeapon, true, true, false, false, true, true, State::alive, false, true},
        KillCase{"OutsideFightLevelsABodyPart", Target::Player, Source::BodyPart, true, true, false, false, true, true, State::alive, false, true}),
    [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

// Unlike the truth table, the contacts here come from the physics step through the relays on the
// bones, so several of them can reach the fighter before its state has been looked at again.
TEST(KillRuleContacts, ABodyIsKilledOnceWhenSeveralPartsAreHitInOneStep) {
    KillArena arena;
    arena.rig.rt.ExpectError("Person: no explosion effect to play; the body bursts without particles.");
    arena.rig.EnterFightLevel();
    // Two more parts of the enemy's body, each with its own relay, both overlapping the player's claw.
    PersonMesh* body = arena.enemy->PersonMesh();
    for (int i = 0; i < 2; ++i) {
        engine::SceneObject* bone = arena.rig.rt.Create("Bone_" + std::to_string(i), &body->GetTransform());
        // The bones stand at y 1.00 and 1.05 with boxes 0.2 high, so they span 0.90 to 1.10 and
        // 0.95 to 1.15. The claw is placed at 1.02, inside both.
        bone->GetTransform().SetPosition(engine::Vec3(5.0f, 1.0f + 0.05f * i, 0.0f));
        auto* rb = bone->AddComponent<engine::Rigidbody>();
        // Kinematic, so gravity does not pull the bones away from the claw during the steps.
        rb->SetIsKinematic(true);
        bone->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(0.2f));
        bone->AddComponent<Mono::CollisionDetector>();
    }
    // Called once the bones exist, so that this pass over the model can take in their relays as
    // well.
    arena.enemy->OnMeshReady();
    BaseHandItem* claw = KillArena::ItemOf(arena.player);
    claw->GetTransform().SetPosition(engine::Vec3(5.0f, 1.02f, 0.0f));
    // The fighter must be able to die before the first step, or the contacts of that step would be
    // refused. The push comes first, and the flag is then set directly, as in the truth table.
    arena.rig.Bus().Fire(Levels::Signals::kOnPush, 0);
    arena.enemy->IsCanDie = true;
    // Three steps also give the overlap time to report again, so a kill repeated in a later step
    // would be counted too.
    arena.rig.rt.Step(3);
    ASSERT_EQ(arena.killed.size(), 1u);
    EXPECT_EQ(arena.killed[0], arena.enemy);
}

TEST(FighterSetUp, EachSubLevelStartsWithTheBattleNotStartedAndTheFighterUnableToDie) {
    KillArena arena;
    arena.rig.EnterFightLevel();
    arena.rig.Bus().Fire(Levels::Signals::kOnPush, 0);
    arena.enemy->PrepareWeapons();
    // Both flags are asserted to be up first. Otherwise the checks after Init would pass even if
    // nothing had been cleared.
    ASSERT_TRUE(arena.enemy->IsBattleStarted());
    ASSERT_TRUE(arena.enemy->IsCanDie);

    arena.enemy->DeInit();
    // The same fighter object is used again, so whatever the last battle left in it has to be
    // cleared by this DeInit and Init pair.
    arena.enemy->Init(nullptr);  // the next sub-level: the walk-in and the posing
    EXPECT_FALSE(arena.enemy->IsBattleStarted());
    EXPECT_FALSE(arena.enemy->IsCanDie);
    EXPECT_EQ(arena.enemy->CollisionedCollider.Get(), nullptr);
}

TEST(FighterWeapons, UseMakesTheFighterMortalAndReachesEveryWeaponOfItsModel) {
    FightersRig rig;
    TestFighter* fighter = rig.Armed<TestFighter>("Shooter", {kShooter});
    auto* shooter = dynamic_cast<ShootWeaponController*>(fighter->PersonMesh()->PersonHandItems()[0]);
    ASSERT_NE(shooter, nullptr);
    // The bullet is created up front and stays with the shooter; it starts to fly only when the
    // fighter uses its weapons.
    DynamicWeaponController* bullet = shooter->ShootBullet();
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(bullet->ParentPerson(), fighter) << "the shooter owns its projectile";
    fighter->UseWeapons();
    EXPECT_TRUE(fighter->IsCanDie);
    EXPECT_TRUE(bullet->IsFlying());
    // In flight the bullet has no parent, so it no longer follows the hand that moves the shooter.
    // ResetWeapons stops it and hangs it back under the same shooter, ready for another use.
    EXPECT_EQ(bullet->GetTransform().Parent(), nullptr);
    fighter->ResetWeapons();
    EXPECT_FALSE(bullet->IsFlying());
    EXPECT_EQ(bullet->GetTransform().Parent(), &shooter->GetTransform());

    TestFighter* bare = rig.FighterFor(nullptr, "Bare");
    bare->UseWeapons();
    EXPECT_FALSE(bare->IsCanDie) << "without a model, using the weapons does nothing";
}

// ---- the released body ----

TEST(ReleasedBody, ItsLoosePiecesFallAsDebrisAfterTheBodyIsDestroyedThenGo) {
    FightersRig rig;
    rig.rt.ExpectError("Person: no explosion effect to play; the body bursts without particles.");
    PersonSpec spec;
    // Two decoration bodies and one decoration mesh make three loose pieces in all. The bodies
    // exist before the release, while the mesh's piece is looked up only afterwards.
    spec.decorationBodies = 2;
    spec.decorationMeshes = 1;
    PersonMesh* mesh = rig.BuildPerson(spec);
    TestFighter* fighter = rig.FighterFor(mesh);
    mesh->Setup(fighter);
    // Handles and not raw pointers, because the pieces are destroyed during the test and a handle
    // then yields null. They are gathered now, since the list belongs to the model that the
    // release destroys.
    std::vector<engine::Handle<engine::SceneObject>> pieces;
    for (const auto& body : mesh->DecorationRigidbodies()) pieces.emplace_back(&body->Object());
    engine::Handle<PersonMesh> model(mesh);

    fighter->ReleaseMesh(true);
    EXPECT_EQ(model.Get(), nullptr) << "the body is destroyed";
    rig.rt.Step();
    // The mesh's piece is recognised by its MeshCollider, the only one expected in the world at
    // this point. The ASSERT guards the index that follows.
    const auto loose = rig.rt.World().FindObjectsOfType<engine::MeshCollider>(true);
    ASSERT_EQ(loose.size(), 1u) << "the decoration mesh's loose piece";
    pieces.emplace_back(&loose[0]->Object());
    EXPECT_NE(loose[0]->Object().GetComponent<engine::MeshRenderer>(), nullptr) << "drawn";
    const float y = pieces[0]->GetTransform().Position().y;
    rig.rt.StepSeconds(1.0);
    // Checked with ASSERT, as the next line reads the position of the first piece and needs it
    // alive.
    for (const auto& piece : pieces) ASSERT_NE(piece.Get(), nullptr) << "still falling a second later";
    EXPECT_LT(pieces[0]->GetTransform().Position().y, y - 1.0f);
    // Brings the time since the release to a little over 4.2 seconds. The pieces must therefore
    // live longer than 1 second and be gone by then.
    rig.rt.StepSeconds(3.2);
    for (const auto& piece : pieces) EXPECT_EQ(piece.Get(), nullptr);
}

// ---- the two-handed grip ----

/// A rig with the two hand handles on a fighter's model: each hand's handle under "Dummies" at its own place.
struct HandsRig {
    // The controller has to exist before the hands are made, because Hand stores it in each of
    // them. The list of handles is filled last, once both are there.
    explicit HandsRig(FightersRig& rig, PersonMesh& mesh) {
        ik = mesh.Object().AddComponent<Fighters::IKController>();
        mesh.m_controller = ik;
        engine::SceneObject* dummies = rig.rt.Create("Dummies", &mesh.GetTransform());
        right = Hand(rig, *dummies, "RightHand", engine::AvatarIKGoal::RightHand, engine::Vec3(0.3f, 1.0f, 0.0f));
        left = Hand(rig, *dummies, "LeftHand", engine::AvatarIKGoal::LeftHand, engine::Vec3(-0.3f, 0.9f, 0.0f));
        ik->m_controllers = {engine::Handle<Fighters::DummyController>(right),
                             engine::Handle<Fighters::DummyController>(left)};
    }
    // The position is local to the "Dummies" object. It is the place to which a hand is expected
    // to return when a grip ends.
    Fighters::HandIKDummy* Hand(FightersRig& rig, engine::SceneObject& parent, const char* name,
                                engine::AvatarIKGoal goal, const engine::Vec3& at) {
        engine::SceneObject* object = rig.rt.Create(name, &parent.GetTransform());
        object->GetTransform().SetLocalPosition(at);
        auto* hand = object->AddComponent<Fighters::HandIKDummy>();
        hand->m_goal = goal;
        hand->m_ikController = ik;
        return hand;
    }
    Fighters::IKController* ik = nullptr;
    Fighters::HandIKDummy* right = nullptr;
    Fighters::HandIKDummy* left = nullptr;
};

TEST(TwoHandedGrip, ASingleWeaponIsHeldAtItsHandPointOrTheRightHandAndAPairFreesTheHands) {
    FightersRig rig;
    OtherFighter* fighter = rig.Armed<OtherFighter>("Fighter", {kClaw});
    HandsRig hands(rig, *fighter->PersonMesh());
    hands.ik->SetIKWeight(1.0f);  // at full weight an attached hand stands on its point
    auto* weapon = dynamic_cast<WeaponController*>(fighter->PersonMesh()->PersonHandItems()[0]);
    ASSERT_NE(weapon, nullptr);
    // Read anew at each use, since the handle moves between the checks.
    const auto leftAt = [&] { return hands.left->GetTransform().Position(); };

    fighter->OnSingleWeapon(weapon);  // no hand point: the right-hand handle
    EXPECT_TRUE(hands.left->IsAttached());
    EXPECT_FALSE(hands.right->IsAttached());
    // Attaching only records the target; the handle is compared with it after a step, which gives
    // it the update in which to follow.
    rig.rt.Step();
    EXPECT_TRUE(engine::math::Approximately(leftAt(), hands.right->GetTransform().Position()));

    // No step follows here, so both the release and the return to the old local position have to
    // happen within the call.
    fighter->OnTwoWeapons();
    EXPECT_FALSE(hands.left->IsAttached()) << "a pair frees the hands";
    EXPECT_TRUE(engine::math::Approximately(hands.left->GetTransform().LocalPosition(), engine::Vec3(-0.3f, 0.9f, 0.0f)))
        << "the hand goes back to where it was before the grip";

    // The grip is a child of the weapon, so it moves along with it; this is why world positions
    // are compared, not local ones.
    engine::SceneObject* grip = rig.rt.Create("Grip", &weapon->GetTransform());
    grip->GetTransform().SetLocalPosition(engine::Vec3(0.1f, 0.05f, 0.0f));
    weapon->m_handDummy = grip;
    fighter->OnSingleWeapon(weapon);
    rig.rt.Step();
    EXPECT_TRUE(engine::math::Approximately(leftAt(), grip->GetTransform().Position())) << "the weapon's hand point";

    // Freeing the hands first makes the next call start from an unattached hand, so the old grip
    // point cannot linger as the target.
    fighter->OnTwoWeapons();
    fighter->OnSingleWeapon(nullptr);  // a shield alone: the right hand again
    rig.rt.Step();
    EXPECT_TRUE(engine::math::Approximately(leftAt(), hands.right->GetTransform().Position()));
}

TEST(TwoHandedGrip, WithoutBothHandHandlesNothingIsAttached) {
    FightersRig rig;
    OtherFighter* fighter = rig.Armed<OtherFighter>("Fighter", {kClaw});
    HandsRig hands(rig, *fighter->PersonMesh());
    // Only the left handle stays on the list. Without a right one a null hand point has nothing to
    // fall back on, so attaching reports false and the fighter's call leaves the hand free.
    hands.ik->m_controllers = {engine::Handle<Fighters::DummyController>(hands.left)};
    EXPECT_FALSE(hands.ik->AttachLeftHand(nullptr));
    fighter->OnSingleWeapon(nullptr);
    EXPECT_FALSE(hands.left->IsAttached());
}

TEST(TwoHandedGrip, TheHandlesGlideHomeAndTheWeightEndsAtZero) {
    FightersRig rig;
    OtherFighter* fighter = rig.Armed<OtherFighter>("Fighter", {kClaw});
    HandsRig hands(rig, *fighter->PersonMesh());
    rig.rt.Step();  // the rig keeps its handles' places at its start
    hands.ik->SetIKWeight(1.0f);
    hands.right->GetTransform().SetLocalPosition(engine::Vec3(0.5f, 1.4f, 0.0f));
    // One call does both: the right handle travels from (0.5, 1.4) back to (0.3, 1.0) and the
    // weight goes from 1 to 0. Both must be finished within 0.3 seconds.
    fighter->SetDefaultDummyPosition();
    rig.rt.StepSeconds(0.3);
    EXPECT_TRUE(engine::math::Approximately(hands.right->GetTransform().LocalPosition(), engine::Vec3(0.3f, 1.0f, 0.0f)));
    EXPECT_FLOAT_EQ(hands.ik->IKWeight(), 0.0f);
}

// ---- the model and the labels ----

TEST(FighterModel, ATemplateWithoutAPersonMeshLeavesTheFighterWithoutAModel) {
    FightersRig rig;
    rig.rt.ExpectError("PersonBase on 'Fighter': the model template carries no PersonMesh.");
    TestFighter* fighter = rig.FighterFor(nullptr, "Fighter");
    // The claw template is a hand item, so it loads without trouble but has no PersonMesh. The
    // steps below let the load finish; only then can the error appear.
    fighter->LoadMesh(engine::AssetRef<engine::TemplateAsset>(kClaw));
    rig.rt.Step(5);
    EXPECT_EQ(fighter->PersonMesh(), nullptr);
    EXPECT_TRUE(rig.rt.Log().Contains("PersonBase on 'Fighter': the model template carries no PersonMesh."));
    EXPECT_TRUE(fighter->GetTransform().Children().empty()) << "the copy is not kept";
}

TEST(FighterLabels, TheCountryCodeIsDrawnOnceFromTheTableAndTheAnchorRisesByTheStatsHeight) {
    FightersRig rig;
    TestFighter* fighter = rig.FighterFor(nullptr);
    fighter->m_statsHeight = 2.5f;
    fighter->GetTransform().SetPosition(engine::Vec3(1.0f, 0.5f, 0.0f));
    const std::string code = fighter->GetCountryCode();
    EXPECT_NE(std::find(Mono::Person::kCountryCodes.begin(), Mono::Person::kCountryCodes.end(), code),
              Mono::Person::kCountryCodes.end());
    // The code is drawn from a table, so one equal repeat could be luck; five of them make a fresh
    // draw on each call very unlikely to pass.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(fighter->GetCountryCode(), code);
    // The anchor keeps x and z and adds the height to y: 0.5 + 2.5 = 3.0.
    EXPECT_EQ(fighter->GetGlobalPosition(), engine::Vec3(1.0f, 3.0f, 0.0f));
    EXPECT_EQ(fighter->GetViewportPosition(), engine::Vec3(0.0f)) << "no main camera";
    EXPECT_TRUE(fighter->GetIsActive());
    fighter->DeInit();
    EXPECT_FALSE(fighter->GetIsActive());
}

// ---- the pose-weight change ----

TEST(ChangeIKWeight, ANewChangeCompletesTheRunningOneThenTweensFromTheWeightThen) {
    FightersRig rig;
    PersonMesh* mesh = rig.BuildPerson(PersonSpec{});
    auto* rigController = mesh->Object().AddComponent<Fighters::IKController>();
    mesh->m_controller = rigController;
    TestFighter* fighter = rig.FighterFor(mesh);
    rigController->SetIKWeight(1.0f);

    int firstDone = 0, secondDone = 0;
    // The arguments are the target weight, the delay, the duration, the ease and the callback.
    // From 1 to 0 in one second without delay gives 0.5 after half a second.
    fighter->ChangeIKWeight(0.0f, 0.0f, 1.0f, engine::Ease::Linear, [&] { ++firstDone; });
    rig.rt.StepSeconds(0.5f);
    EXPECT_NEAR(rigController->IKWeight(), 0.5f, 0.05f);

    fighter->ChangeIKWeight(1.0f, 0.5f, 1.0f, engine::Ease::Linear, [&] { ++secondDone; });
    EXPECT_EQ(firstDone, 1) << "the running change is completed at once";
    // The interrupted change jumps to its target 0 and does not stop at 0.5, so the new one starts
    // from 0.
    EXPECT_FLOAT_EQ(rigController->IKWeight(), 0.0f);
    rig.rt.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(rigController->IKWeight(), 0.0f) << "the delay holds the weight";
    rig.rt.StepSeconds(0.6f);
    // One second after the second call, 0.5 went on the delay and 0.5 on a tween of 1 second from
    // 0 to 1, so the weight is half way. At 1.6 seconds it is past its end at 1.5.
    EXPECT_NEAR(rigController->IKWeight(), 0.5f, 0.05f);
    rig.rt.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(rigController->IKWeight(), 1.0f);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(firstDone, 1);
}

}  // namespace
}  // namespace fighters_test
