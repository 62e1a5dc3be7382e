/*
 * Checks how a person model turns a weapon set into hand items: which anchor and hand view each
 * item gets, what happens when sets overlap, fail to load or are replaced, and how owners are
 * assigned. A test builds a model, gives it a set and waits for the placement event, because
 * templates load over later frames unless they are loaded already. Two tables of cases cover good
 * and faulty sets, and separate tests cover order and lifetime. The placement and the later Setup
 * with a fighter are distinct stages: items have no owner in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FightersTestSupport.h"
#include "fighters/items/ShieldController.h"
#include "fighters/items/ShootWeaponController.h"

namespace fighters_test {
namespace {

// What one placed item should look like. Parent and anchor are separate because they can differ: a
// shooter's projectile hangs from the shooter and has no anchor recorded for it.
struct PlacedItem {
    std::string parent;  ///< the name of the object it hangs from; empty for none
    std::string anchor;  ///< the anchor the model recorded for it; empty for none
    bool destroyEnemy;
    bool destroyPlayer;
    bool destroyEnemyWeapon;
    bool destroyPlayerWeapon;
    bool destroyShield;
    bool rv;
};

// The last two numbers are the fighter's counters after the placement: one item gives 1 and 0, two
// items give 0 and 2. A projectile is not counted, so a shooter with a claw also gives 0 and 2
// although three items are listed.
struct PlacementCase {
    const char* name;
    PersonSpec person;
    std::vector<std::string> set;
    std::vector<PlacedItem> placed;
    std::vector<std::string> shownViews;
    int singles;
    int pairs;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {
protected:
    FightersRig rig;
};

// The i-th item of a set takes the i-th anchor of its kind (weapons among the weapon anchors, shields among the
// shield anchors) and shows the i-th hand view of its kind; the items keep their template's kill and break flags.
TEST_P(PlacementTest, EachItemTakesTheAnchorAndHandViewOfItsKindAtItsIndex) {
    const PlacementCase& c = GetParam();
    PersonMesh* mesh = rig.BuildPerson(c.person);
    TestFighter* fighter = rig.FighterFor(mesh);
    auto set = rig.Set(c.set);
    int raised = 0;
    ASSERT_TRUE(rig.PlaceAndWait(*mesh, *set, &raised));
    // The event must come once for the whole set, not once for each item or each finished load.
    EXPECT_EQ(raised, 1);

    const std::vector<BaseHandItem*> items = mesh->PersonHandItems();
    // The expectations are matched to the items by index, so the counts have to agree before the
    // loop starts.
    ASSERT_EQ(items.size(), c.placed.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(items[i]);
        const PlacedItem& want = c.placed[i];
        engine::Transform* parent = items[i]->GetTransform().Parent();
        EXPECT_EQ(parent ? parent->Object().Name() : std::string(), want.parent);
        EXPECT_EQ(mesh->HandItemParent(items[i]) ? mesh->HandItemParent(items[i])->Name() : std::string(), want.anchor);
        // An item with a parent sits exactly on it, with no offset and a scale of 1. An item
        // without one has no such place to check.
        if (parent) {
            EXPECT_EQ(items[i]->GetTransform().LocalPosition(), engine::Vec3(0.0f));
            EXPECT_EQ(items[i]->GetTransform().LocalScale(), engine::Vec3(1.0f));
        }
        EXPECT_EQ(items[i]->IsDestroyEnemy(), want.destroyEnemy);
        EXPECT_EQ(items[i]->IsDestroyPlayer(), want.destroyPlayer);
        EXPECT_EQ(items[i]->IsDestroyEnemyWeapon(), want.destroyEnemyWeapon);
        EXPECT_EQ(items[i]->IsDestroyPlayerWeapon(), want.destroyPlayerWeapon);
        EXPECT_EQ(items[i]->IsDestroyShield(), want.destroyShield);
        EXPECT_EQ(items[i]->IsRV(), want.rv);
        EXPECT_EQ(items[i]->ParentPerson(), nullptr) << "owners are set by Setup, not by the placement";
    }
    EXPECT_EQ(ShownViews(*mesh), c.shownViews);
    EXPECT_EQ(fighter->singles, c.singles);
    EXPECT_EQ(fighter->pairs, c.pairs);
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), 0u);
}

// A claw hangs from the anchor recorded for it, so the one name fills both fields. Of the flags,
// it has those for the enemy and the enemy's weapon set.
PlacedItem kClawAt(const char* anchor) { return {anchor, anchor, true, false, true, false, false, false}; }
// The bag's flags cover the weapons of both sides and neither fighter.
PlacedItem kBagAt(const char* anchor) { return {anchor, anchor, false, false, true, true, false, false}; }

// The index is the item's place in the whole set, not among its kind: in claw, bag the bag is at
// index 1 and takes Shield_bag_1 and View_3, although it is the first shield. In the banana row
// View_1 is the first view of the banana kind and also the second one of the nails kind, which the
// empty second hand shows, so one name covers both. The third claw of three finds no anchor and is
// dropped without an error.
INSTANTIATE_TEST_SUITE_P(
    Sets, PlacementTest,
    ::testing::Values(
        PlacementCase{"OneWeaponLeavesTheSecondHandEmpty", {}, {kClaw}, {kClawAt("Weapon_nails_0")},
                      {"View_0", "View_1"}, 1, 0},
        PlacementCase{"APairTakesBothHands", {}, {kClaw, kClaw}, {kClawAt("Weapon_nails_0"), kClawAt("Weapon_nails_1")},
                      {"View_0", "View_1"}, 0, 2},
        PlacementCase{"AShieldSecondTakesTheSecondShieldAnchorOfItsKind", {}, {kClaw, kBag},
                      {kClawAt("Weapon_nails_0"), kBagAt("Shield_bag_1")}, {"View_0", "View_3"}, 0, 2},
        PlacementCase{"MoreItemsThanWeaponAnchorsPlacesOnlyAsManyAsThereAreAnchors", {}, {kClaw, kClaw, kClaw},
                      {kClawAt("Weapon_nails_0"), kClawAt("Weapon_nails_1")}, {"View_0", "View_1"}, 0, 2},
        PlacementCase{"AnAnchorOfAnotherKindIsPassedOver",
                      PersonSpec{{Anchor::banana, Anchor::nails}, {}, {{Anchor::nails}, {Anchor::nails, Anchor::banana}}},
                      {kBanana},
                      {{"Weapon_banana_0", "Weapon_banana_0", false, true, false, false, false, true}},
                      {"View_1"}, 1, 0},
        PlacementCase{"AnItemThatIsNeitherWeaponNorShieldGetsNoParent", {}, {kPlain},
                      {{"", "", false, false, false, false, true, false}}, {"View_0", "View_1"}, 1, 0},
        PlacementCase{"AModelWithoutHandViewsShowsNone", PersonSpec{{Anchor::nails, Anchor::nails}, {}, {}}, {kClaw, kClaw},
                      {kClawAt("Weapon_nails_0"), kClawAt("Weapon_nails_1")}, {}, 0, 2},
        PlacementCase{"AShootersProjectileFollowsItInTheList", {}, {kShooter, kClaw},
                      {{"Weapon_nails_0", "Weapon_nails_0", true, false, false, false, false, false},
                       {"Shooter", "", true, false, false, false, false, false},
                       kClawAt("Weapon_nails_1")},
                      {"View_0", "View_1"}, 0, 2}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

class PersonMeshWeaponsTest : public ::testing::Test {
protected:
    FightersRig rig;
};

TEST_F(PersonMeshWeaponsTest, ASecondSetGivenWhileTheFirstLoadsIsTheOnlyOnePlacedAndOnlyOnce) {
    PersonMesh* mesh = rig.BuildPerson({});
    TestFighter* fighter = rig.FighterFor(mesh);
    int raised = 0;
    mesh->EventWeaponInitialized.AddListener([&raised](PersonMesh*) { ++raised; });
    auto first = rig.Set({kClaw, kBag});
    auto second = rig.Set({kClaw});  // shares the claw's load with the first set
    // Both calls come before any step, so the first set is still loading when the second replaces
    // it. The shared claw load must then serve the second set alone.
    mesh->SetupWeapons(first.get());
    mesh->SetupWeapons(second.get());
    rig.rt.Step(5);
    EXPECT_EQ(raised, 1);
    // The model hands back the very pointer it was given, so the set has to outlive its use by the
    // model; the test keeps both sets in locals.
    EXPECT_EQ(mesh->WeaponSet(), second.get());
    ASSERT_EQ(mesh->PersonHandItems().size(), 1u);
    EXPECT_TRUE(dynamic_cast<WeaponController*>(mesh->PersonHandItems()[0]));
    EXPECT_EQ(fighter->singles, 1);
    EXPECT_EQ(fighter->pairs, 0);
    EXPECT_EQ(rig.rt.World().FindObjectsOfType<ShieldController>(true).size(), 0u) << "nothing of the first set";
}

TEST_F(PersonMeshWeaponsTest, ANewSetReplacesTheItemsAndAnEmptyOneOnlyTakesThemOffAtOnce) {
    PersonMesh* mesh = rig.BuildPerson({});
    rig.FighterFor(mesh);
    ASSERT_TRUE(rig.PlaceAndWait(*mesh, *rig.Set({kClaw, kClaw})));
    // The old pointer is used just for comparing addresses and is not read through after the
    // second placement.
    const BaseHandItem* old = mesh->PersonHandItems()[0];
    ASSERT_TRUE(rig.PlaceAndWait(*mesh, *rig.Set({kClaw, kClaw})));  // loaded already: placed inside the call
    EXPECT_NE(mesh->PersonHandItems()[0], old);
    // Two controllers are left and not four, so the items of the replaced set are gone from the
    // world.
    EXPECT_EQ(rig.rt.World().FindObjectsOfType<WeaponController>(true).size(), 2u);

    int raised = 0;
    mesh->EventWeaponInitialized.AddListener([&raised](PersonMesh*) { ++raised; });
    Configs::WeaponSet empty;
    mesh->SetupWeapons(&empty);
    // No step has run since the call: an empty set has nothing to load, so the event comes from
    // inside it. The listener was added after the earlier placements and does not count them.
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(mesh->PersonHandItems().empty());
    EXPECT_EQ(ShownViews(*mesh), std::vector<std::string>{}) << "every hand view is hidden first";
    // The removed items are counted after a step, which leaves room for a removal that ends with
    // the frame.
    rig.rt.Step();
    EXPECT_EQ(rig.rt.World().FindObjectsOfType<WeaponController>(true).size(), 0u);
}

// A broken item gives its hand back: the hand view of its kind goes, the empty hand's view comes.
TEST_F(PersonMeshWeaponsTest, ABrokenItemShowsTheEmptyHandViewAtItsPlace) {
    PersonMesh* mesh = rig.BuildPerson({});
    rig.FighterFor(mesh);
    ASSERT_TRUE(rig.PlaceAndWait(*mesh, *rig.Set({kClaw, kBag})));
    EXPECT_EQ(ShownViews(*mesh), (std::vector<std::string>{"View_0", "View_3"}));
    // The bag is at index 1, so its view View_3 goes and the empty hand's second view, View_1,
    // comes.
    mesh->PersonHandItems()[1]->DestroyItem();
    EXPECT_EQ(ShownViews(*mesh), (std::vector<std::string>{"View_0", "View_1"}));
    // A broken item stays in the model's list, so the same index still reaches it.
    mesh->PersonHandItems()[1]->DestroyItem();  // broken twice: the same views again
    EXPECT_EQ(ShownViews(*mesh), (std::vector<std::string>{"View_0", "View_1"}));
    // The claw's view at index 0 is also the empty hand's first view, so breaking the claw leaves
    // the shown list as it was.
    mesh->PersonHandItems()[0]->DestroyItem();
    EXPECT_EQ(ShownViews(*mesh), (std::vector<std::string>{"View_0", "View_1"}));
}

// A set with a fault in it, the number of items that should still be placed, and the errors that
// should be logged.
struct BadSetCase {
    const char* name;
    PersonSpec person;
    std::vector<std::string> set;
    std::size_t placed;
    std::vector<std::string> errors;
};
void PrintTo(const BadSetCase& c, std::ostream* os) { *os << c.name; }

class BadSetTest : public ::testing::TestWithParam<BadSetCase> {
protected:
    FightersRig rig;
};

// What cannot be placed is left out with an error; the rest of the set is placed and the placement announced.
TEST_P(BadSetTest, LeavesOutWhatCannotBePlacedWithAnErrorAndPlacesTheRest) {
    const BadSetCase& c = GetParam();
    PersonMesh* mesh = rig.BuildPerson(c.person);
    rig.FighterFor(mesh);
    int raised = 0;
    ASSERT_TRUE(rig.PlaceAndWait(*mesh, *rig.Set(c.set), &raised));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(mesh->PersonHandItems().size(), c.placed);
    for (const std::string& e : c.errors) EXPECT_TRUE(rig.rt.Log().Contains(engine::log::Level::Error, e)) << e;
    // The loop finds each expected text, and the equal count rules out further errors, so a new
    // message on one of these paths has to be added to its row.
    EXPECT_EQ(rig.rt.Log().Count(engine::log::Level::Error), c.errors.size());
    EXPECT_EQ(rig.rt.World().FindObjectsOfType<BaseHandItem>(true).size(), c.placed) << "no stray instance";
}

// A failed load logs two errors, one from the loader and one from the model. In the anchor row the
// first bag takes the single bag anchor, and the second, at index 1, is reported as number 2
// because the message counts from one. In the last row just the view is missing, so the claw
// itself is still placed.
INSTANTIATE_TEST_SUITE_P(
    Sets, BadSetTest,
    ::testing::Values(
        BadSetCase{"ATemplateThatDoesNotLoad", {}, {"e4a0000000000000000000000000dead", kClaw}, 1,
                   {"Error on load template by key 'e4a0000000000000000000000000dead'",
                    "PersonMesh on 'Person': the hand item 'e4a0000000000000000000000000dead' did not load; it is "
                    "left out."}},
        BadSetCase{"ATemplateWithoutHandItem", {}, {kNoItem, kClaw}, 1,
                   {"PersonMesh on 'Person': the hand item 'e4a00000000000000000000000000005' carries no "
                    "BaseHandItem; it is left out."}},
        BadSetCase{"TooFewAnchorsOfTheKind", PersonSpec{{Anchor::nails, Anchor::nails}, {Anchor::bag}}, {kBag, kBag},
                   1,
                   {"PersonMesh on 'Person': no shield anchor number 2 of the kind of "
                    "'e4a00000000000000000000000000002'; it is left out."}},
        BadSetCase{"AOneItemSetWithOneEmptyHandView",
                   PersonSpec{{Anchor::nails}, {}, {{Anchor::nails}, {Anchor::bag}}}, {kClaw}, 1,
                   {"PersonMesh on 'Person': fewer than two hand views of the empty hand; the second hand shows "
                    "none."}}),
    [](const ::testing::TestParamInfo<BadSetCase>& info) { return std::string(info.param.name); });

TEST_F(PersonMeshWeaponsTest, SetupHandsEveryPlacedItemItsOwner) {
    PersonMesh* mesh = rig.BuildPerson({});
    TestFighter* fighter = rig.FighterFor(mesh);
    // As the fighters do, in the frame of the placement: the claw and the bag overlap on this model, and a
    // shield of nobody's would break the claw in the next physics step.
    mesh->EventWeaponInitialized.AddListener([fighter](PersonMesh* placed) { placed->Setup(fighter); });
    ASSERT_TRUE(rig.PlaceAndWait(*mesh, *rig.Set({kClaw, kBag})));
    for (BaseHandItem* item : mesh->PersonHandItems()) {
        EXPECT_EQ(item->ParentPerson(), fighter);
        for (const auto& c : item->PhysicsColliders()) EXPECT_FALSE(c->Enabled()) << "the loose body's colliders";
        // After Setup the fighting colliders are on and those for the loose body off, the reverse
        // of what the rag doll does.
        for (const auto& c : item->Colliders()) EXPECT_TRUE(c->Enabled());
    }
}

// A model destroyed while its set loads places nothing when the loads come in, and takes its items with it.
TEST_F(PersonMeshWeaponsTest, AModelDestroyedWhileItsSetLoadsPlacesNothing) {
    PersonMesh* placedOn = rig.BuildPerson({});
    ASSERT_TRUE(rig.PlaceAndWait(*placedOn, *rig.Set({kClaw})));
    // This first model already has its claw, so destroying it tests that placed items go with
    // their model. The second model below tests a load still under way.
    engine::Destroy(&placedOn->Object());
    PersonMesh* mesh = rig.BuildPerson({});
    mesh->SetupWeapons(rig.Set({kBanana}).get());
    engine::Destroy(&mesh->Object());
    // The steps let the banana's load finish after its model is gone. The single count at the end
    // covers both models.
    rig.rt.Step(5);
    EXPECT_EQ(rig.rt.World().FindObjectsOfType<BaseHandItem>(true).size(), 0u);
}

}  // namespace
}  // namespace fighters_test
