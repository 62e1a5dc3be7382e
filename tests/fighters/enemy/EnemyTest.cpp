// The enemies (their skin, nickname and stored pose) and the training dummy (its zones and its wave), on the
// game's own enemy templates.
#include "fighters/enemy/Enemy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighters/ShippedFightersRig.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "fighters/person/InvulnerabilityCollider.h"
#include "fighters/pose/AvatarIKDummy.h"
#include "fighters/pose/DummyController.h"
#include "fighters/pose/HeadDummy.h"
#include "fighters/pose/IKController.h"
#include "fighters/voxel/DummyPersonMesh.h"
#include "fighters/voxel/VoxelBase.h"

namespace fighters_test {
namespace {

using Mono::Person::Enemy::DummyEnemy;
using Mono::Person::Enemy::Enemy;

class EnemyTest : public ::testing::Test {
protected:
    template <class E = Enemy>
    E* Spawn(const std::string& name, bool active = true) {
        auto* asset = rig.Load<engine::TemplateAsset>("Fighters/Enemies/" + name);
        if (!asset) return nullptr;
        engine::SceneObject* root = engine::Instantiate(*asset, nullptr, &rig.Container());
        if (root && !active) root->SetActive(false);
        return root ? root->GetComponent<E>() : nullptr;
    }
    /// Init, then steps until the skin's model is set up.
    bool InitAndSettle(Enemy& enemy) {
        enemy.Init(nullptr);
        return rig.rt.StepUntil([&] { return enemy.IsInited(); }, 10);
    }
    static int SkinOf(const Enemy& enemy) {
        const std::string name = ModelName(enemy.PersonMesh());
        const std::string prefix = "Person_girl_";
        return name.rfind(prefix, 0) == 0 ? name[prefix.size()] - '0' : -1;
    }

    ShippedFightersRig rig;
};

// The enemies of a sub-level take the same skin index, each its own nickname, and keep their stored pose and
// weapon set on the new model.
TEST_F(EnemyTest, EnemiesOfASubLevelShareTheSkinIndexAndNeverANickname) {
    Enemy* a = Spawn("Enemy_guard");
    Enemy* b = Spawn("Enemy_kick");
    ASSERT_TRUE(a && b);
    Configs::WeaponSet* guardSet = a->PositionStorage()->WeaponSet();
    ASSERT_TRUE(guardSet);
    ASSERT_TRUE(InitAndSettle(*a));
    const int index = rig.gameData.EnemyLastSkinIndex;
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 6);
    ASSERT_TRUE(InitAndSettle(*b));
    EXPECT_EQ(rig.gameData.EnemyLastSkinIndex, index);
    EXPECT_EQ(SkinOf(*a), index) << ModelName(a->PersonMesh());
    EXPECT_EQ(SkinOf(*b), index) << ModelName(b->PersonMesh());
    EXPECT_EQ(a->Object().GetComponentsInChildren<Fighters::PersonMesh>(true).size(), 1u) << "the placed model is gone";

    EXPECT_NE(a->Nickname(), b->Nickname());
    EXPECT_FALSE(a->Nickname().empty());
    EXPECT_LE(a->Nickname().size(), 12u);
    EXPECT_TRUE(rig.gameData.IgnoreNames.contains(a->Nickname()));
    EXPECT_TRUE(rig.gameData.IgnoreNames.contains(b->Nickname()));

    Fighters::DummyPositionStorage* storage = a->PositionStorage();
    ASSERT_TRUE(storage);
    EXPECT_EQ(storage->Rig(), a->PersonMesh()->Controller()) << "the stored pose moved to the new model's rig";
    EXPECT_EQ(storage->WeaponSet(), guardSet);
    EXPECT_EQ(a->PersonMesh()->Controller()->IKWeight(), 0.0f);
    EXPECT_FALSE(a->IsMe());
}

struct StoredIndexCase {
    const char* name;
    int stored;
    bool kept;
};
void PrintTo(const StoredIndexCase& c, std::ostream* os) { *os << c.name; }

class EnemyStoredIndexTest : public EnemyTest, public ::testing::WithParamInterface<StoredIndexCase> {};

// A stored index inside the list is taken; one outside it is replaced by a random index, written back.
TEST_P(EnemyStoredIndexTest, TakesTheStoredIndexOnlyWhenItLiesInTheList) {
    rig.gameData.EnemyLastSkinIndex = GetParam().stored;
    Enemy* enemy = Spawn("Enemy_lunge");
    ASSERT_TRUE(enemy);
    ASSERT_TRUE(InitAndSettle(*enemy));
    const int index = rig.gameData.EnemyLastSkinIndex;
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 6);
    if (GetParam().kept) {
        EXPECT_EQ(index, GetParam().stored);
    }
    EXPECT_EQ(SkinOf(*enemy), index);
}

INSTANTIATE_TEST_SUITE_P(Indexes, EnemyStoredIndexTest,
                         ::testing::Values(StoredIndexCase{"Last", 5, true}, StoredIndexCase{"First", 0, true},
                                           StoredIndexCase{"OneBeyond", 6, false},
                                           StoredIndexCase{"FarBeyond", 40, false},
                                           StoredIndexCase{"Reset", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// SetPose on an inactive enemy waits for it; then the stored pose is applied and the IK weight climbs to 1 over
// the set-pose duration, with the weapon set in hand, and the routine reports its end once.
TEST_F(EnemyTest, SetPoseWaitsForTheEnemyThenRampsTheWeightIntoTheStoredPose) {
    rig.gameConfig.m_enemySetPoseDuration = 0.5f;
    Enemy* enemy = Spawn("Enemy_overhead");
    ASSERT_TRUE(enemy);
    ASSERT_TRUE(InitAndSettle(*enemy));
    enemy->Object().SetActive(false);
    int finished = 0;
    int raised = 0;
    enemy->EnemyPoseChangeEvent.AddListener([&] { ++raised; });
    enemy->SetPose(0.0f, [&] { ++finished; });
    rig.rt.Step(5);
    Fighters::IKController* ik = enemy->PersonMesh()->Controller();
    EXPECT_EQ(ik->IKWeight(), 0.0f) << "nothing happens while the enemy is inactive";
    EXPECT_FALSE(enemy->IsSetPoseRunning());

    enemy->Object().SetActive(true);
    std::vector<float> weights;
    rig.rt.StepUntil(
        [&] {
            weights.push_back(ik->IKWeight());
            return finished > 0;
        },
        120);
    ASSERT_EQ(finished, 1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(ik->IKWeight(), 1.0f);
    EXPECT_FALSE(enemy->IsSetPoseRunning());
    ASSERT_GT(weights.size(), 10u) << "a ramp over frames, not a jump";
    for (std::size_t i = 1; i < weights.size(); ++i) EXPECT_GE(weights[i], weights[i - 1]);
    EXPECT_GT(weights[weights.size() / 2], 0.0f);
    EXPECT_LT(weights[weights.size() / 2], 1.0f);

    // The handles stand where the stored pose puts them, but for the left hand and its grip, which ride on the
    // right hand's to hold the one weapon with both hands.
    const Fighters::DummyPositionConfig* pose = enemy->PositionStorage()->GetDummyPositionConfig();
    ASSERT_TRUE(pose);
    for (Fighters::DummyController* handle : ik->DummyControllers()) {
        const auto* item = pose->GetDummyControllerPosition(handle->Object().Name());
        ASSERT_TRUE(item) << handle->Object().Name();
        const bool leftHand = handle->Object().Name() == "LeftHand" || handle->Object().Name() == "LeftWeapon";
        EXPECT_EQ(handle->IsAttached(), leftHand) << handle->Object().Name();
        if (leftHand) continue;
        const engine::Vec3 at = handle->GetTransform().LocalPosition();
        EXPECT_NEAR(at.x, item->Position.x, 1e-4f) << handle->Object().Name();
        EXPECT_NEAR(at.y, item->Position.y, 1e-4f) << handle->Object().Name();
    }
    rig.rt.Step(3);
    EXPECT_EQ(enemy->PersonMesh()->WeaponSet(), enemy->PositionStorage()->WeaponSet());
    EXPECT_FALSE(enemy->PersonMesh()->PersonHandItems().empty());
}

TEST_F(EnemyTest, ASetPoseOfDurationZeroPutsTheWeightToOneAtOnce) {
    rig.gameConfig.m_enemySetPoseDuration = 0.0f;
    Enemy* enemy = Spawn("Enemy_crouch");
    ASSERT_TRUE(enemy);
    ASSERT_TRUE(InitAndSettle(*enemy));
    int finished = 0;
    enemy->SetPose(0.0f, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(enemy->PersonMesh()->Controller()->IKWeight(), 1.0f);
    // A second SetPose replaces the first: one routine at a time, one report each.
    rig.gameConfig.m_enemySetPoseDuration = 0.3f;
    enemy->SetPose(0.2f, [&] { ++finished; });
    enemy->SetPose(0.2f, [&] { ++finished; });
    rig.rt.StepSeconds(1.0);
    EXPECT_EQ(finished, 2);
}

// With no level current (a stand), an enemy posed into its stored pose still has its handles set up in the
// Fight plane: its head handle is off and its look target rides with the head, not at the world origin. The
// player's rig, at weight 0 until a level poses it, waits for the level.
TEST_F(EnemyTest, WithNoLevelCurrentAPosedRigSetsItsHandlesUpInTheFightPlane) {
    ASSERT_EQ(rig.gameData.AbstractCustomLevelInfoComponent(), nullptr);
    rig.gameConfig.m_enemySetPoseDuration = 0.3f;
    Enemy* enemy = Spawn("Enemy_crouch");
    ASSERT_TRUE(enemy);
    enemy->GetTransform().SetPosition(engine::Vec3(4.0f, 0.0f, 3.0f));
    ASSERT_TRUE(InitAndSettle(*enemy));
    int finished = 0;
    enemy->SetPose(0.0f, [&] { ++finished; });
    ASSERT_TRUE(rig.rt.StepUntil([&] { return finished > 0; }, 120));
    rig.rt.Step(10);
    Fighters::IKController* ik = enemy->PersonMesh()->Controller();
    for (Fighters::DummyController* handle : ik->DummyControllers()) {
        EXPECT_TRUE(handle->IsInited()) << handle->Object().Name();
        EXPECT_EQ(handle->MovePlane(), Fighters::DummyController::EMovePlane::Fight) << handle->Object().Name();
    }
    auto* head = enemy->Object().GetComponentInChildren<Fighters::HeadDummy>(true);
    ASSERT_TRUE(head);
    EXPECT_FALSE(head->IsActive());
    const engine::Vec3 headBone = ik->Animator()->GetBoneTransform(engine::HumanBone::Head)->Position();
    EXPECT_LT(engine::math::Distance(head->TargetLookPosition(), headBone), 1.5f)
        << "the look target stays by the head";

    // A rig at weight 0 with no level current is not posed yet: it waits.
    Fighters::IKController* waiting = Spawn("Enemy_guard")->PersonMesh()->Controller();
    waiting->SetIKWeight(0.0f);
    waiting->Init(nullptr);
    rig.rt.Step(5);
    for (Fighters::DummyController* handle : waiting->DummyControllers()) EXPECT_FALSE(handle->IsInited());
    rig.EnterFightLevel();
    rig.rt.Step(5);
    for (Fighters::DummyController* handle : waiting->DummyControllers()) EXPECT_TRUE(handle->IsInited());
}

// At full weight the chest handle turns the body from the enemy's own facing: an enemy placed facing -x (or
// any other way) keeps facing that way in its pose.
struct FacingCase {
    const char* name;
    float yaw;  ///< degrees about y the enemy is placed at
};
void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.name; }

class EnemyFacingTest : public EnemyTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(EnemyFacingTest, ThePosedBodyFacesTheEnemysWay) {
    rig.gameConfig.m_enemySetPoseDuration = 0.3f;
    Enemy* enemy = Spawn("Enemy_guard");
    ASSERT_TRUE(enemy);
    const engine::Quat placed = engine::math::Euler(0.0f, GetParam().yaw, 0.0f);
    enemy->GetTransform().SetRotation(placed);
    ASSERT_TRUE(InitAndSettle(*enemy));
    int finished = 0;
    enemy->SetPose(0.0f, [&] { ++finished; });
    ASSERT_TRUE(rig.rt.StepUntil([&] { return finished > 0; }, 120));
    rig.rt.Step(5);
    const engine::Vec3 facing = placed * engine::Vec3(0.0f, 0.0f, 1.0f);
    const engine::Vec3 body = enemy->PersonMesh()->Controller()->Animator()->BodyRotation() * engine::Vec3(0.0f, 0.0f, 1.0f);
    const engine::Vec3 flat = engine::math::Normalized(engine::Vec3(body.x, 0.0f, body.z));
    EXPECT_GT(engine::math::Dot(flat, facing), 0.9f) << "body forward " << body.x << ", " << body.y << ", " << body.z;
}

INSTANTIATE_TEST_SUITE_P(Facings, EnemyFacingTest,
                         ::testing::Values(FacingCase{"MinusX", -90.0f}, FacingCase{"PlusX", 90.0f},
                                           FacingCase{"TowardsTheCamera", -140.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shipped enemies in their stored poses: one weapon is held with both hands (the left hand on the right
// hand), a pair or a weapon with a shield in a hand each.
struct GripCase {
    const char* name;
    bool bothHands;
};
void PrintTo(const GripCase& c, std::ostream* os) { *os << c.name; }

class EnemyGripTest : public EnemyTest, public ::testing::WithParamInterface<GripCase> {};

TEST_P(EnemyGripTest, ASingleWeaponIsHeldWithBothHandsInThePose) {
    rig.gameConfig.m_enemySetPoseDuration = 0.3f;
    Enemy* enemy = Spawn(std::string("Enemy_") + GetParam().name);
    ASSERT_TRUE(enemy);
    ASSERT_TRUE(InitAndSettle(*enemy));
    int finished = 0;
    enemy->SetPose(0.0f, [&] { ++finished; });
    ASSERT_TRUE(rig.rt.StepUntil([&] { return finished > 0; }, 120));
    rig.rt.Step(3);
    Fighters::IKController* ik = enemy->PersonMesh()->Controller();
    Fighters::HandIKDummy* left = ik->HandDummy(engine::AvatarIKGoal::LeftHand);
    Fighters::HandIKDummy* right = ik->HandDummy(engine::AvatarIKGoal::RightHand);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->IsAttached(), GetParam().bothHands);
    EXPECT_FALSE(right->IsAttached());
    engine::Animator* animator = ik->Animator();
    const float apart = engine::math::Distance(animator->GetBoneTransform(engine::HumanBone::LeftHand)->Position(),
                                               animator->GetBoneTransform(engine::HumanBone::RightHand)->Position());
    if (GetParam().bothHands) {
        EXPECT_LT(engine::math::Distance(left->GetTransform().Position(), right->GetTransform().Position()), 1e-3f)
            << "the left hand's handle rides on the right hand's";
        EXPECT_LT(apart, 0.2f) << "both hands on the one weapon, as far as the arms reach";
    } else {
        EXPECT_GT(apart, 0.3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, EnemyGripTest,
                         ::testing::Values(GripCase{"kick", true}, GripCase{"lunge", true},
                                           GripCase{"overhead", true}, GripCase{"crouch", false},
                                           GripCase{"leanback", false}, GripCase{"guard", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the training dummy ----

struct ZoneCase {
    const char* name;
    bool invulnerable;  ///< the zone hit is marked invulnerable
    bool byHandItem;    ///< the other collider belongs to a hand item
    bool killed;
};
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class DummyEnemyTest : public EnemyTest {
protected:
    DummyEnemy* SpawnDummy() {
        DummyEnemy* dummy = Spawn<DummyEnemy>("DummyEnemy_Training");
        if (!dummy) return nullptr;
        dummy->Init(nullptr);
        rig.rt.Step(2);
        rig.Bus().Fire(Levels::Signals::kOnPush, 0);
        return dummy;
    }
    /// A contact on `zone` from a collider on a new object (a hand item's when asked).
    engine::Collision Hit(Fighters::InvulnerabilityCollider& zone, bool byHandItem) {
        engine::SceneObject* other = rig.rt.Create(byHandItem ? "Nails" : "Fist");
        other->GetTransform().SetPosition(engine::Vec3(0.0f, -20.0f, 0.0f));  // the contact is made up: out of reach
        if (byHandItem) other->AddComponent<BaseHandItem>();
        auto* collider = other->AddComponent<engine::BoxCollider>();
        engine::Collision collision;
        collision.collider = collider;
        collision.thisCollider = zone.Colliders().empty() ? engine::Handle<engine::Collider>() : zone.Colliders()[0];
        engine::ContactPoint contact;
        contact.point = zone.GetTransform().Position();
        contact.otherCollider = collider;
        contact.thisCollider = collision.thisCollider;
        collision.contacts.push_back(contact);
        return collision;
    }
};

class DummyEnemyZoneTest : public DummyEnemyTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(DummyEnemyZoneTest, AnInvulnerableZoneIsKilledOnlyByAHandItem) {
    // The damage effect's sound, with no sound player in the rig.
    if (GetParam().killed) rig.rt.ExpectError("ERROR: AudioManager: Instance is NULL!");
    DummyEnemy* dummy = SpawnDummy();
    ASSERT_TRUE(dummy);
    ASSERT_TRUE(dummy->DummyPersonMesh());
    const auto zones = dummy->DummyPersonMesh()->InvulnerabilityColliders();
    ASSERT_FALSE(zones.empty());
    Fighters::InvulnerabilityCollider* zone = zones.front();
    zone->SetIsInvulnerable(GetParam().invulnerable);
    const engine::Collision collision = Hit(*zone, GetParam().byHandItem);
    zone->EventInvulnerabilityCollisionEntered.Invoke(zone, collision);
    EXPECT_EQ(dummy->PersonState() == PersonBase::EPersonState::dead, GetParam().killed);
    EXPECT_TRUE(dummy->PersonMesh()) << "the dummy keeps its body";
    rig.rt.Step(2);  // the damage effect of a kill plays a frame later
}

INSTANTIATE_TEST_SUITE_P(Zones, DummyEnemyZoneTest,
                         ::testing::Values(ZoneCase{"BodyPartOnInvulnerableZone", true, false, false},
                                           ZoneCase{"HandItemOnInvulnerableZone", true, true, true},
                                           ZoneCase{"BodyPartOnOtherZone", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shipped dummy is hit through the physics, as a fighter's weapon reaches it after the push: a blade driven
// into any part of it kills it, the invulnerable head included (the blade is a hand item).
struct BladeHitCase {
    const char* name;
    engine::HumanBone bone;
};
void PrintTo(const BladeHitCase& c, std::ostream* os) { *os << c.name; }

class DummyBladeHitTest : public DummyEnemyTest, public ::testing::WithParamInterface<BladeHitCase> {};

TEST_P(DummyBladeHitTest, ABladeDrivenIntoTheDummyKillsIt) {
    rig.rt.ExpectError("ERROR: AudioManager: Instance is NULL!");  // the damage effect's sound, no sound player
    rig.EnterFightLevel();
    DummyEnemy* dummy = SpawnDummy();
    ASSERT_TRUE(dummy);
    rig.rt.StepSeconds(0.7);  // the voxels are built and the pose is frozen
    ASSERT_EQ(dummy->PersonState(), PersonBase::EPersonState::alive);

    auto* asset = rig.Load<engine::TemplateAsset>("Fighters/Items/Nails_Long");
    ASSERT_TRUE(asset);
    engine::SceneObject* blade = engine::Instantiate(*asset, nullptr, &rig.Container());
    ASSERT_TRUE(blade);
    ASSERT_TRUE(blade->GetComponent<BaseHandItem>()->IsDestroyEnemy());
    engine::Transform* bone = dummy->PersonMesh()->PlayModelAnimator()->GetBoneTransform(GetParam().bone);
    ASSERT_TRUE(bone);
    const engine::Vec3 target = bone->Position();
    blade->GetTransform().SetPosition(target + engine::Vec3(0.0f, 0.0f, -1.5f));
    rig.rt.StepSeconds(0.1);
    EXPECT_EQ(dummy->PersonState(), PersonBase::EPersonState::alive) << "nothing touches it yet";
    for (int i = 1; i <= 15 && dummy->IsAlive(); ++i) {
        blade->GetTransform().SetPosition(target + engine::Vec3(0.0f, 0.0f, -1.5f + 0.1f * static_cast<float>(i)));
        rig.rt.Step();
    }
    EXPECT_EQ(dummy->PersonState(), PersonBase::EPersonState::dead);
    EXPECT_TRUE(dummy->PersonMesh()) << "the dummy keeps its body";
    rig.rt.Step(2);
}

INSTANTIATE_TEST_SUITE_P(Bones, DummyBladeHitTest,
                         ::testing::Values(BladeHitCase{"Chest", engine::HumanBone::Chest},
                                           BladeHitCase{"Head", engine::HumanBone::Head},
                                           BladeHitCase{"LeftLowerLeg", engine::HumanBone::LeftLowerLeg}),
                         [](const auto& info) { return std::string(info.param.name); });

// A kill releases the voxels in their z plane and sends the wave: it grows with the physics steps and is gone
// after 0.1 s.
TEST_F(DummyEnemyTest, TheKillsWaveGrowsAndIsGoneAfterATenthOfASecond) {
    rig.rt.ExpectError("ERROR: AudioManager: Instance is NULL!");
    DummyEnemy* dummy = SpawnDummy();
    ASSERT_TRUE(dummy);
    Fighters::InvulnerabilityCollider* zone = dummy->DummyPersonMesh()->InvulnerabilityColliders().front();
    zone->EventInvulnerabilityCollisionEntered.Invoke(zone, Hit(*zone, true));
    ASSERT_EQ(dummy->PersonState(), PersonBase::EPersonState::dead);
    engine::Handle<engine::SceneObject> wave(dummy->Wave());
    ASSERT_TRUE(wave.Get());
    EXPECT_EQ(wave->Name(), "collision_voxel_wave");
    EXPECT_EQ(wave->Layer(), rig.rt.World().LayerFromName("Voxel"));
    auto* body = wave->GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    auto* capsule = wave->GetComponent<engine::CapsuleCollider>();
    ASSERT_TRUE(capsule);
    EXPECT_FLOAT_EQ(capsule->Radius(), 0.1f);
    EXPECT_FLOAT_EQ(capsule->Height(), 5.0f);
    EXPECT_EQ(capsule->Direction(), 2);
    EXPECT_EQ(wave->GetTransform().Position(), zone->GetTransform().Position());

    rig.rt.StepSeconds(0.05);
    ASSERT_TRUE(wave.Get());
    EXPECT_GT(capsule->Radius(), 0.3f);
    EXPECT_LT(capsule->Radius(), 1.3f + 1e-4f);
    rig.rt.StepSeconds(0.1);
    EXPECT_FALSE(wave.Get());
    int frozen = 0;
    for (const auto& voxels : dummy->DummyPersonMesh()->VoxelMeshes())
        if (voxels.Get())
            for (const auto& voxel : voxels->VoxelList())
                if (engine::Rigidbody* rb = voxel.Get() ? voxel->Rigidbody() : nullptr) {
                    EXPECT_EQ(rb->Constraints(), engine::kFreezePositionZ);
                    ++frozen;
                }
    EXPECT_GT(frozen, 0) << "the voxels fly loose, kept in their z plane";
}

}  // namespace
}  // namespace fighters_test
