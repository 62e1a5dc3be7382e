// The game's own person models, hand items and weapon sets, as the fighters use them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FightersTestSupport.h"
#include "engine/LayerSettings.h"
#include "engine/anim/Animator.h"
#include "fighters/person/ShieldController.h"
#include "fighters/person/ShootWeaponController.h"
#include "fighters/pose/IKController.h"
#include "meta/shop/items/ShopItemConfigs.h"
#include "meta/shop/items/ShopItemTypes.h"
#include "modules/ModulesTypes.h"

namespace fighters_test {
namespace {

// Loads the game's own templates and configs through the asset catalogue, puts them on fighters in
// a test rig and compares what comes out with fixed expectations. The fixture's constructor
// registers the module and shop types, indexes the content folder and applies the layer settings
// before a test body runs. From there a test takes a typed asset from Load or a live person from
// Person, gives the person a fighter, places a weapon set, and steps frames until the result can
// be read. Both helpers return null on a miss, so the tests assert on a result before they depend
// on it. Several tests end by requiring that no error was logged.
class ShippedContentTest : public ::testing::Test {
protected:
    ShippedContentTest() {
        // The types go in before the content is indexed and before a test asks Load for one of
        // their configs.
        Modules::Core::RegisterModulesTypes();
        Korvo::Modules::Shop::RegisterShopItemTypes();
        Catalogue().Index(POSEFIGHT_TEST_DATA "/../../content");
        engine::LayerSettings::Apply(rig.rt.Rt());
    }
    engine::AssetCatalogue& Catalogue() { return rig.rt.Rt().Get<engine::AssetCatalogue>(); }
    // An unknown key gives null without trying a load. A known one is loaded at once and cast to
    // T, so the caller must check the pointer. The key may be an address such as
    // "Configs/PersonConfig" or an asset's guid, as the weapon set loop uses.
    template <class T>
    T* Load(const std::string& key) {
        const engine::AssetLocation* location = Catalogue().Find(key);
        return location ? engine::AssetTraits<T>::Cast(Catalogue().LoadNow(*location)) : nullptr;
    }
    // Each call makes a fresh instance in the rig's container, so one test can build several
    // people from the same template. A missing template and a root without a PersonMesh both come
    // back as null.
    PersonMesh* Person(const std::string& name) {
        auto* asset = Load<engine::TemplateAsset>("Fighters/Persons/" + name);
        engine::SceneObject* root = asset ? engine::Instantiate(*asset, nullptr, &rig.Container()) : nullptr;
        return root ? root->GetComponent<PersonMesh>() : nullptr;
    }
    // A null item or one without a parent gives an empty string, so an unplaced item fails the
    // name comparison instead of crashing the test.
    static std::string ParentName(const BaseHandItem* item) {
        const engine::Transform* parent = item ? item->GetTransform().Parent() : nullptr;
        return parent ? parent->Object().Name() : std::string();
    }

    // GoogleTest builds a new fixture for each test, so scene objects and logged errors do not
    // carry over from one test to the next.
    FightersRig rig;
};

TEST_F(ShippedContentTest, APersonModelCarriesItsRigAnchorsHandViewsAndDecorationAndPlaysItsTriggers) {
    PersonMesh* mesh = Person("Person_girl_5");
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->IsInited());
    EXPECT_EQ(mesh->m_weaponAnchors.size(), 6u);
    EXPECT_EQ(mesh->m_shieldAnchors.size(), 2u);
    // The comparison is ordered: the right hand's view comes first, then the left's.
    EXPECT_EQ(ShownViews(*mesh), (std::vector<std::string>{"Hand_Open_R", "Hand_Open_L"}));
    ASSERT_EQ(mesh->DecorationRigidbodies().size(), 1u);
    EXPECT_TRUE(mesh->DecorationRigidbodies()[0]->IsKinematic());
    EXPECT_EQ(mesh->m_decorationSkinnedMeshRenderers.size(), 11u) << "seven body parts and four worn clothes";
    EXPECT_TRUE(mesh->GetTransform().Find("Hat_Crown")->Object().ActiveSelf());
    ASSERT_TRUE(mesh->Controller());
    ASSERT_TRUE(mesh->CollisionDetector());
    engine::Animator* animator = mesh->PlayModelAnimator();
    ASSERT_TRUE(animator);
    EXPECT_EQ(mesh->Controller()->Animator(), animator);

    TestFighter* fighter = rig.FighterFor(mesh);
    // The fighter gets two frames before it is asked to move. After each later trigger, twenty
    // frames let the animator leave the old state before the new one is checked.
    rig.rt.Step(2);
    fighter->StartMoveAnimation();
    rig.rt.Step(20);
    EXPECT_TRUE(animator->IsInState(0, "run"));
    mesh->PlayDanceAnimation();
    rig.rt.Step(20);
    EXPECT_TRUE(animator->IsInState(0, "dance_0"));
    mesh->PlayPoseAnimation();
    rig.rt.Step(20);
    EXPECT_TRUE(animator->IsInState(0, "pose"));
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 0u);
}

// The puff of a newly put-on piece and the fly effect of the rag doll are particle templates; every person model
// names the puff.
TEST_F(ShippedContentTest, ThePersonEffectsAreParticleTemplates) {
    // The component is looked up on the template's root, so the effects are checked without making
    // an instance.
    const engine::TypeInfo& particles = engine::TypeOf<engine::ParticleSystem>();
    for (const char* name : {"Person_girl_0", "Person_girl_3", "PersonEnemy"}) {
        SCOPED_TRACE(name);
        PersonMesh* mesh = Person(name);
        ASSERT_TRUE(mesh);
        const engine::TemplateAsset* poof = mesh->m_poofEffect.Get();
        ASSERT_TRUE(poof);
        EXPECT_TRUE(poof->RootHasComponent(particles));
    }
    const auto* fly = Load<engine::TemplateAsset>("Fighters/Effects/FlyFX");
    ASSERT_TRUE(fly);
    EXPECT_TRUE(fly->RootHasComponent(particles));
}

// Every weapon set of the shop goes onto the player's doll: a weapon in the right hand (the first anchor of its
// kind), a second weapon in the left, a shield on the left hand's bag anchor with the gripping hand.
TEST_F(ShippedContentTest, EveryShopWeaponSetIsPlacedInTheDollsHands) {
    const auto configs = rig.rt.Rt().Get<engine::AssetCatalogue>().Locations();
    int sets = 0;
    for (const engine::AssetLocation* location : configs) {
        // rfind from position 0 can match only at the start, so this is a prefix test:
        // "Shop/WeaponSets/X" stays, while an address with that text further in is skipped.
        if (location->address.rfind("Shop/WeaponSets/", 0) != 0) continue;
        auto* config = Load<WeaponSetShopItemConfig>(location->guid);
        ASSERT_TRUE(config) << location->name;
        SCOPED_TRACE(config->Id());
        ASSERT_TRUE(config->WeaponSet());
        // One hand item is expected per reference, so the number of references is the number of
        // items the doll must hold.
        const auto& refs = config->WeaponSet()->HandItemAssetReferences();
        PersonMesh* mesh = Person("Person_girl_0");
        // Called for its effect only: the mesh must belong to a fighter before the set is placed.
        rig.FighterFor(mesh);
        ASSERT_TRUE(rig.PlaceAndWait(*mesh, *config->WeaponSet()));
        const auto items = mesh->PersonHandItems();
        ASSERT_EQ(items.size(), refs.size());
        EXPECT_EQ(ParentName(items[0]), "Anchor_nails_R");
        EXPECT_TRUE(items[0]->IsDestroyEnemy() && items[0]->IsDestroyPlayer());
        // Both hands are expected open unless the second item is a shield, which changes the left
        // entry alone.
        std::vector<std::string> views = {"Hand_Open_R", "Hand_Open_L"};
        if (items.size() == 2) {
            // The class of the second item picks the expected anchor; a set with a single item
            // skips the whole block.
            if (dynamic_cast<ShieldController*>(items[1])) {
                EXPECT_EQ(ParentName(items[1]), "Anchor_bag_L");
                views = {"Hand_Open_R", "Hand_Grip_L"};
            } else {
                EXPECT_EQ(ParentName(items[1]), "Anchor_nails_L");
            }
        }
        EXPECT_EQ(ShownViews(*mesh), views);
        // The doll is destroyed and a frame is run before the next set, so the dolls do not pile
        // up in the scene.
        engine::Destroy(&mesh->Object());
        rig.rt.Step();
        ++sets;
    }
    // The count keeps the test from passing on nothing: if no address matched, the loop would
    // check no set at all. It has to change whenever a shop weapon set is added or removed.
    EXPECT_EQ(sets, 16);
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 0u);
}

// The shared movement tuning reads its run curve from content: an ease from 0 to 1 over the run.
TEST_F(ShippedContentTest, ThePersonTuningCarriesItsRunCurve) {
    auto* config = Load<Configs::PersonConfig>("Configs/PersonConfig");
    ASSERT_TRUE(config);
    ASSERT_EQ(config->Ease().Length(), 2u);
    EXPECT_EQ(config->Ease().Evaluate(0.0f), 0.0f);
    EXPECT_EQ(config->Ease().Evaluate(1.0f), 1.0f);
    // A straight line from 0 to 1 would give exactly 0.5 here, so the strict comparison rules it
    // out.
    EXPECT_GT(config->Ease().Evaluate(0.5f), 0.5f) << "quick off the mark, easing into the end";
    EXPECT_FLOAT_EQ(config->AngleRotationDuration(), 0.2f);
    EXPECT_FLOAT_EQ(config->JumpDuration(), 1.0f);
    EXPECT_FLOAT_EQ(config->ForwardRawSpeed(), 2.0f) << "not stored: each level sets its own";
}

TEST_F(ShippedContentTest, AHeldItemBreaksIntoItsPiecesAndTheBodyIntoItsLooseParts) {
    PersonMesh* mesh = Person("PersonEnemy");
    ASSERT_TRUE(mesh);
    TestFighter* fighter = rig.FighterFor(mesh);
    auto* config = Load<WeaponSetShopItemConfig>("Shop/WeaponSets/WeaponSetShopItemConfig_Nails_Mace-ShieldBag_1");
    ASSERT_TRUE(config);
    ASSERT_TRUE(rig.PlaceAndWait(*mesh, *config->WeaponSet()));
    // The set is placed first, so the items already exist when the body is set up with its
    // fighter.
    mesh->Setup(fighter);
    rig.rt.Step(5);

    BaseHandItem* mace = mesh->PersonHandItems()[0];
    mace->DestroyItem();
    EXPECT_GE(mace->ChildRigidbodies().size(), 6u);
    ASSERT_TRUE(mace->DestroyFX());
    EXPECT_TRUE(mace->DestroyFX()->IsPlaying()) << "its own break effect";
    // Breaking the mace leaves the hand views alone: the left hand still grips the shield.
    EXPECT_EQ(ShownViews(*mesh), (std::vector<std::string>{"Hand_Open_R", "Hand_Grip_L"}));

    // The release fills the generated parts and bakes the mesh that the checks below read, so they
    // must follow it.
    mesh->ReleaseMesh(true, false, nullptr, true);
    EXPECT_EQ(mesh->GeneratedDecor().size(), 8u) << "seven body parts and the cap";
    ASSERT_TRUE(mesh->GetShapeMeshController()->BakedMesh());
    EXPECT_GT(mesh->GetShapeMeshController()->BakedMesh()->VertexCount(), 1000u);
    // The burst: one of the shipped explosion templates, emitting from the body, in the doll's own colours.
    engine::ParticleSystem* burst = mesh->GetShapeMeshController()->ExplosionEffect();
    ASSERT_TRUE(burst);
    EXPECT_GT(burst->ParticleCount(), 200);
    // The same mesh object is expected, not an equal copy: the particles start from the body's
    // baked shape.
    EXPECT_EQ(burst->Shape().mesh, mesh->GetShapeMeshController()->BakedMesh());
    EXPECT_GE(mesh->GetShapeMeshController()->m_colorsProbabilities.size(), 4u);
    // The last colour range has to end at 1, the top of the 0 to 1 scale the ranges divide.
    EXPECT_FLOAT_EQ(mesh->GetShapeMeshController()->m_colorsProbabilities.back().ProbabilityRange.y, 1.0f);
    rig.rt.Step(30);
    // Each piece needs a Rigidbody of its own, since the result is used unchecked, and it must
    // still be moved by physics after thirty frames.
    for (engine::SceneObject* piece : mesh->GeneratedDecor())
        EXPECT_FALSE(piece->GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 0u);
}

// The shooting weapon sets: each shooter is placed on its anchor with its projectile after it, shows its aim
// and its trajectory line, and shoots the projectile its fly distance along its right; the bow's string is
// drawn to its hand point and the thrown knife's own mesh goes at the throw.
TEST_F(ShippedContentTest, EveryShootingWeaponSetIsPlacedWithItsProjectileAndShootsIt) {
    struct Set {
        const char* address;
        const char* anchor;
        // The full length of the flight in world units, measured once the projectile has stopped.
        float distance;
    };
    for (const Set& set : {Set{"Fighters/WeaponSets/Shoot_Banana_1", "Anchor_banana_R", 3.0f},
                           Set{"Fighters/WeaponSets/Bow_Long_1", "Anchor_banana_R", 3.5f},
                           Set{"Fighters/WeaponSets/Thrown_Knife-Pair", "Anchor_throwWeapon_R", 2.5f}}) {
        SCOPED_TRACE(set.address);
        auto* weapons = Load<Configs::WeaponSet>(set.address);
        ASSERT_TRUE(weapons);
        PersonMesh* mesh = Person("Person_girl_0");
        TestFighter* fighter = rig.FighterFor(mesh);
        ASSERT_TRUE(rig.PlaceAndWait(*mesh, *weapons));
        mesh->Setup(fighter);
        const auto items = mesh->PersonHandItems();
        ASSERT_GE(items.size(), 2u);
        // The order of the items matters: the shooter is at index 0 and its projectile at index 1.
        auto* shooter = dynamic_cast<ShootWeaponController*>(items[0]);
        ASSERT_TRUE(shooter);
        EXPECT_EQ(ParentName(shooter), set.anchor);
        DynamicWeaponController* bullet = shooter->ShootBullet();
        ASSERT_TRUE(bullet);
        EXPECT_EQ(items[1], bullet);
        EXPECT_EQ(bullet->ParentPerson(), fighter);
        EXPECT_TRUE(bullet->IsDestroyEnemy() && bullet->IsDestroyPlayer());
        ASSERT_FALSE(bullet->Colliders().empty());
        ASSERT_TRUE(shooter->m_aimTrajectory.Get());
        EXPECT_FALSE(shooter->m_aimTrajectory->ActiveSelf());
        shooter->DrawAimTrajectory();
        EXPECT_TRUE(shooter->m_aimTrajectory->ActiveSelf());
        shooter->DrawUiTrajectory();
        ASSERT_TRUE(shooter->m_trajectoryLine.Get());
        EXPECT_EQ(shooter->m_trajectoryLine->PositionCount(), 2);
        // The string's points are local to its line, so the hand's world position is brought into
        // that space first. Point 1 is the middle of the string, and only its depth along z is
        // compared.
        if (auto* bow = dynamic_cast<BowWeaponController*>(shooter)) {
            ASSERT_TRUE(bow->LineRenderer() && bow->HandDummy());
            const engine::Vec3 hand =
                bow->LineRenderer()->GetTransform().InverseTransformPoint(bow->HandDummy()->GetTransform().Position());
            EXPECT_NEAR(bow->LineRenderer()->GetPosition(1).z, hand.z, 1e-4f);
        }
        rig.rt.Step();
        // Start and direction are read before the shot, because the projectile moves away as soon
        // as it is fired.
        const engine::Vec3 from = bullet->GetTransform().Position();
        const engine::Vec3 along = shooter->GetTransform().Right();
        shooter->UseWeapon();
        if (dynamic_cast<ThrownWeaponController*>(shooter)) {
            EXPECT_FALSE(shooter->DefaultMesh()->ActiveSelf());
        }
        rig.rt.StepSeconds(0.5);
        // The dot product keeps only the movement along the weapon's right: a shift of (1.5, 0, 0)
        // with right (1, 0, 0) gives 1.5, while a sideways flight gives 0 and a backward one a
        // negative number.
        EXPECT_GT(glm::dot(bullet->GetTransform().Position() - from, along), 0.5f);
        // With the half second before, 1.5 s have passed, enough for each of the three flights to
        // end at its full distance and switch the projectile off.
        rig.rt.StepSeconds(1.0);
        EXPECT_NEAR(engine::math::Magnitude(bullet->GetTransform().Position() - from), set.distance, 1e-3f);
        EXPECT_FALSE(bullet->Object().ActiveSelf());
        engine::Destroy(&mesh->Object());
        rig.rt.Step();
    }
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 0u);
}

}  // namespace
}  // namespace fighters_test
