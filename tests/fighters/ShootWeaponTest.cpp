// The shooting weapons: the projectile's flight (distance, time, constant speed, restart, reset), its hits by
// layer (a kill through the fighter's kill rule, nothing on a layer weapons ignore), the aim and the drawn
// trajectory, the bow's string and the thrown weapon's hidden mesh.
#include <gtest/gtest.h>

#include "FightersTestSupport.h"
#include "engine/physics/PhysicsWorld.h"
#include "fighters/person/CollisionDetector.h"
#include "fighters/person/ShootWeaponController.h"

namespace fighters_test {
namespace {

// Fires weapons that are assembled in code and follows their projectiles by stepping time. ShotRig
// builds the shooter, the projectile, the aim and the trajectory line; a test then calls
// UseWeapon, advances the clock and compares positions along x. In these tests a shot covers 3
// units in 1 s, so 1.1 s is enough to finish it. kEps suits positions that are settled, while
// checks in the middle of a flight allow 0.06 units.
constexpr float kEps = 1e-3f;

/// A shooter of class S made in code, held by an anchor at the origin (its right is +x), with its projectile
/// as a child: each a kinematic body with one held box on the layer "Weapon" and an intact mesh.
class ShotRig {
public:
    // Builds the whole weapon while it is inactive, injects it, switches it on and runs one frame.
    // The scene of this rig holds the result, so the returned pointer must not outlive the
    // ShotRig. A second call would overwrite aim and line.
    template <class S>
    S* Make() {
        const int weapon = rig.rt.World().LayerFromName("Weapon");
        engine::SceneObject* anchor = rig.rt.Create("Anchor");
        engine::SceneObject* o = rig.rt.Create("Shooter", &anchor->GetTransform());
        // Inactive until the fields, children and injected services are in place, so the
        // components do not start on a half-built weapon.
        o->SetActive(false);
        o->SetLayer(weapon);
        auto* shooter = o->AddComponent<S>();
        shooter->m_defaultMeshTransform = rig.rt.Create("Intact", &o->GetTransform());
        engine::SceneObject* b = rig.rt.Create("Bullet", &o->GetTransform());
        b->SetLayer(weapon);
        // This offset comes back in later checks: the trajectory starts at x = 0.2, and a reset
        // must return the projectile to it.
        b->GetTransform().SetLocalPosition(engine::Vec3(0.2f, 0.0f, 0.0f));
        auto* bullet = b->AddComponent<DynamicWeaponController>();
        bullet->m_defaultMeshTransform = rig.rt.Create("BulletIntact", &b->GetTransform());
        bullet->m_rigidbody = b->AddComponent<engine::Rigidbody>();
        // Gravity does not act on a kinematic body, so the flight stays on the x axis the tests
        // measure.
        bullet->m_rigidbody->SetIsKinematic(true);
        auto* box = b->AddComponent<engine::BoxCollider>();
        box->SetSize(engine::Vec3(0.1f));
        bullet->m_colliders.emplace_back(box);
        bullet->m_isDestroyEnemy = true;
        shooter->m_shootBullet = bullet;
        aim = rig.rt.Create("Aim", &o->GetTransform());
        shooter->m_aimTrajectory = aim;
        line = rig.rt.Create("Trajectory", &o->GetTransform())->AddComponent<engine::LineRenderer>();
        // In world space the line's points can be compared directly with world positions.
        line->SetUseWorldSpace(true);
        shooter->m_trajectoryLine = line;
        rig.Container().InjectTree(*o);
        o->SetActive(true);
        rig.rt.Step();  // the projectile's first frame: it takes its start pose
        return shooter;
    }

    FightersRig rig;
    // Both pointers are null until Make fills them.
    engine::SceneObject* aim = nullptr;
    engine::LineRenderer* line = nullptr;
};

TEST(Projectile, FliesItsDistanceAtConstantSpeedThenGoesAndASecondShotStartsWhereItIs) {
    ShotRig s;
    auto* shooter = s.Make<ShootWeaponController>();
    DynamicWeaponController* bullet = shooter->ShootBullet();
    int shots = 0;
    shooter->OnThrowEvent().AddListener([&] { ++shots; });
    // Taken before the shot, while the projectile still sits on the weapon.
    const engine::Vec3 start = bullet->GetTransform().Position();

    shooter->UseWeapon();
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(bullet->GetTransform().Parent(), nullptr) << "it leaves the weapon";
    s.rig.rt.StepSeconds(0.5);
    // At 3 units per second, half a second gives 1.5 and three quarters give 2.25. The tolerance
    // of 0.06 units equals 0.02 s of flight.
    EXPECT_NEAR(bullet->GetTransform().Position().x - start.x, 1.5f, 0.06f);
    s.rig.rt.StepSeconds(0.25);
    EXPECT_NEAR(bullet->GetTransform().Position().x - start.x, 2.25f, 0.06f);
    // The second shot comes about 2.25 units into the first and starts a whole new flight: it
    // covers 3 units from here, not the 0.75 that were left.
    shooter->UseWeapon();  // from where it is now
    const float from = bullet->GetTransform().Position().x;
    s.rig.rt.StepSeconds(1.1);
    EXPECT_NEAR(bullet->GetTransform().Position().x - from, 3.0f, kEps);
    EXPECT_FALSE(bullet->Object().ActiveSelf()) << "gone at the end of the flight";
    EXPECT_FALSE(bullet->IsFlying());
    EXPECT_EQ(shots, 2);

    // A reset after a finished flight has to undo three things: the projectile is active again, a
    // child of the shooter again, and back at its local offset.
    shooter->ResetWeapon();
    EXPECT_TRUE(bullet->Object().ActiveSelf());
    EXPECT_EQ(bullet->GetTransform().Parent(), &shooter->GetTransform());
    EXPECT_NEAR(bullet->GetTransform().LocalPosition().x, 0.2f, kEps);
}

TEST(Projectile, ABreakInFlightStopsItWhereItIs) {
    ShotRig s;
    auto* shooter = s.Make<ShootWeaponController>();
    DynamicWeaponController* bullet = shooter->ShootBullet();
    shooter->UseWeapon();
    s.rig.rt.StepSeconds(0.5);
    bullet->DestroyItem();
    // Read after the break with half of the flight still to go, so a flight that went on would
    // show as a clear change in x.
    const float at = bullet->GetTransform().Position().x;
    s.rig.rt.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(bullet->GetTransform().Position().x, at);
    EXPECT_TRUE(bullet->IsDestroyed());
}

// The parameter is true when the enemy's body is on the layer that weapons ignore.
class ProjectileHit : public ::testing::TestWithParam<bool> {};

TEST_P(ProjectileHit, KillsAnEnemyOnItsWayUnlessTheBodyIsOnALayerWeaponsIgnore) {
    const bool ignoredLayer = GetParam();
    ShotRig s;
    // The test body carries no explosion effect: the kill's burst says so.
    if (!ignoredLayer) s.rig.rt.ExpectError("Person: no explosion effect to play; the body bursts without particles.");
    s.rig.rt.Rt().Get<engine::PhysicsWorld>().IgnoreLayerCollision(13, 14);  // "Weapon" and "Voxel"
    s.rig.EnterFightLevel();
    auto* shooter = s.Make<ShootWeaponController>();
    TestPlayer* player = s.rig.FighterFor<TestPlayer>(nullptr, "Player");
    shooter->Setup(player);
    EXPECT_EQ(shooter->ShootBullet()->ParentPerson(), player);
    EXPECT_FALSE(s.aim->ActiveSelf()) << "the set-up hides the aim";

    TestFighter* enemy = s.rig.Armed<TestFighter>("Enemy", {});  // unarmed: a shield would stop the shot
    // The projectile flies from x = 0.2 to 3.2, so a body at 2 lies on its way. The chest's box is
    // 0.3 wide and spans 1.85 to 2.15, which the shot reaches in a little over half a second.
    enemy->GetTransform().SetPosition(engine::Vec3(2.0f, 0.0f, 0.0f));
    engine::SceneObject* chest = s.rig.rt.Create("Chest", &enemy->PersonMesh()->GetTransform());
    chest->SetLayer(ignoredLayer ? 14 : 0);
    chest->GetTransform().SetPosition(engine::Vec3(2.0f, 0.0f, 0.0f));
    chest->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    chest->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(0.3f));
    chest->AddComponent<Mono::CollisionDetector>();
    // The chest, with its collider and detector, is already under the mesh when the fighter is
    // told that the mesh is ready.
    enemy->OnMeshReady();
    int kills = 0;
    s.rig.Bus().Subscribe<Levels::Signals::PersonKilledPayload>(nullptr, Levels::Signals::kPersonKilled,
                                                                  [&](PersonBase* const&) { ++kills; });
    // The push is fired and dying is allowed in both cases, so the layer of the chest is what
    // decides between a kill and a miss.
    s.rig.Bus().Fire(Levels::Signals::kOnPush, 0);
    enemy->IsCanDie = true;

    shooter->UseWeapon();
    s.rig.rt.StepSeconds(1.1);
    EXPECT_EQ(kills, ignoredLayer ? 0 : 1);
    EXPECT_EQ(enemy->PersonState(), ignoredLayer ? PersonBase::EPersonState::alive : PersonBase::EPersonState::dead);
}

INSTANTIATE_TEST_SUITE_P(Layers, ProjectileHit, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // GoogleTest puts this text into the test's name, so it may hold only
                             // letters, digits and underscores and must differ for each parameter.
                             return info.param ? std::string("OnAnIgnoredLayer") : std::string("OnTheDefaultLayer");
                         });

TEST(ShooterAim, ShownForThePlayerHiddenAtThePushAndTheTrajectoryDrawnAlongTheWeapon) {
    ShotRig s;
    auto* shooter = s.Make<ShootWeaponController>();
    // The set-up is also called without a fighter and still has to hide both the aim and the line.
    shooter->Setup(nullptr);
    EXPECT_FALSE(s.aim->ActiveSelf());
    EXPECT_FALSE(s.line->Object().ActiveSelf());
    shooter->DrawAimTrajectory();
    EXPECT_TRUE(s.aim->ActiveSelf());
    shooter->OnStartRun();
    EXPECT_FALSE(s.aim->ActiveSelf());

    shooter->DrawUiTrajectory();
    ASSERT_TRUE(s.line->Object().ActiveSelf());
    ASSERT_EQ(s.line->PositionCount(), 2);
    EXPECT_NEAR(s.line->GetPosition(0).x, 0.2f, kEps) << "from the projectile";
    EXPECT_NEAR(s.line->GetPosition(1).x, 2.2f, kEps) << "2 units along the weapon's right";
}

TEST(Bow, TheStringIsDrawnToTheHandAndSnapsBackOnTheShot) {
    ShotRig s;
    auto* bow = s.Make<BowWeaponController>();
    auto* string = s.rig.rt.Create("String", &bow->GetTransform())->AddComponent<engine::LineRenderer>();
    // Upper end, middle and lower end of the string. The checks below read index 1, the point that
    // is drawn back.
    string->SetPositions({engine::Vec3(0.0f, 0.3f, 0.0f), engine::Vec3(0.0f, 0.0f, -0.05f), engine::Vec3(0.0f, -0.3f, 0.0f)});
    bow->m_lineRenderer = string;

    bow->Setup(nullptr);  // no hand point: the template's string stays
    EXPECT_FLOAT_EQ(string->GetPosition(1).z, -0.05f);
    bow->UseWeapon();
    s.rig.rt.StepSeconds(0.1);
    // After 0.1 s the middle has covered half of its way from -0.05 to 0, so the whole snap takes
    // about 0.2 s. The next check, at 0.25 s, can therefore ask for exactly 0.
    EXPECT_NEAR(string->GetPosition(1).z, -0.025f, 0.005f);
    s.rig.rt.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(string->GetPosition(1).z, 0.0f);

    // The hand point appears only now, so the reset is what has to pick it up. Hand and string
    // share the bow as parent and the string has no offset, so the hand's local z of -0.2 is also
    // the string's.
    engine::SceneObject* hand = s.rig.rt.Create("Hand", &bow->GetTransform());
    hand->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, -0.2f));
    bow->m_handDummy = hand;
    bow->ResetWeapon();
    EXPECT_NEAR(string->GetPosition(1).z, -0.2f, kEps) << "drawn back to the hand";
    EXPECT_FLOAT_EQ(string->GetPosition(1).y, 0.0f);
}

TEST(ThrownWeapon, ItsOwnMeshStaysHiddenAfterTheThrowAndAfterAReset) {
    ShotRig s;
    auto* thrown = s.Make<ThrownWeaponController>();
    thrown->UseWeapon();
    EXPECT_FALSE(thrown->DefaultMesh()->ActiveSelf());
    EXPECT_TRUE(thrown->ShootBullet()->IsFlying());
    // The reset brings the projectile back but not the weapon's own mesh, unlike a reset that
    // restores everything to view.
    thrown->ResetWeapon();
    EXPECT_FALSE(thrown->DefaultMesh()->ActiveSelf());
    EXPECT_TRUE(thrown->ShootBullet()->Object().ActiveSelf());
}

TEST(Shooter, DestroyingItTakesItsProjectileAlongAlsoWhenItFliesLoose) {
    ShotRig s;
    auto* shooter = s.Make<ShootWeaponController>();
    // A handle reads as null once its object is destroyed, where a plain pointer would dangle.
    engine::Handle<DynamicWeaponController> bullet(shooter->ShootBullet());
    shooter->UseWeapon();
    // By now the projectile has left the shooter's hierarchy, so destroying the shooter's children
    // alone would miss it.
    s.rig.rt.Step();
    engine::Destroy(&shooter->Object());
    s.rig.rt.Step();
    EXPECT_EQ(bullet.Get(), nullptr);
}

}  // namespace
}  // namespace fighters_test
