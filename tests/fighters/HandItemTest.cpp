/*
 * Checks the life of a hand item made from a fixture template: held by an owner, let loose as a
 * physics body, and broken into pieces. The states are told apart by two collider sets, one
 * enabled while the item is held and the other while it is loose, together with the body's
 * kinematic and gravity flags. Breaking swaps the intact mesh for the broken one, throws the
 * pieces and raises an event, and tests count these effects through a listener and the haptics
 * service. A last test covers the text of a weapon set and needs no engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FightersTestSupport.h"
#include "engine/platform/Haptics.h"
#include "fighters/items/ShootWeaponController.h"

namespace fighters_test {
namespace {

class HandItemTest : public ::testing::Test {
protected:
    /// A fresh item from a fixture template, injected.
    BaseHandItem* Make(const char* guid) {
        // Loads at once instead of over later frames, so the item can be used without stepping.
        // The guid must belong to an indexed fixture, since the lookup's result is dereferenced
        // directly. A template that can't be cast or instantiated, or whose root has no hand item,
        // gives null.
        auto& catalogue = rig.rt.Rt().Get<engine::AssetCatalogue>();
        auto* asset = engine::AssetTraits<engine::TemplateAsset>::Cast(catalogue.LoadNow(*catalogue.FindByGuid(guid)));
        engine::SceneObject* root = asset ? engine::Instantiate(*asset, nullptr, &rig.Container()) : nullptr;
        return root ? root->GetComponent<BaseHandItem>() : nullptr;
    }
    // The count belongs to this fixture's runtime, so it starts afresh in each test but adds up
    // over all items broken within one.
    engine::Haptics& Haptics() { return rig.rt.Rt().Get<engine::Haptics>(); }

    FightersRig rig;
};

TEST_F(HandItemTest, ANewItemShowsItsIntactMeshOnTheWeaponLayerAndTheStatesSwitchItsColliderSets) {
    BaseHandItem* item = Make(kClaw);
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->DefaultMesh()->ActiveSelf());
    EXPECT_FALSE(item->DestroyMesh()->ActiveSelf());
    EXPECT_EQ(item->Object().Layer(), rig.rt.World().LayerFromName("Weapon"));

    // An anchor away from the origin makes the later position check meaningful: a detached item
    // that lost its world position would not be at (1, 2, 3).
    engine::SceneObject* anchor = rig.rt.Create("Anchor");
    anchor->GetTransform().SetPosition(engine::Vec3(1, 2, 3));
    item->GetTransform().SetParent(&anchor->GetTransform(), false);
    // No owner is needed for the held state: the trigger colliders are on and the physics ones
    // off.
    item->Setup(nullptr);
    EXPECT_FALSE(item->PhysicsColliders()[0]->Enabled());
    EXPECT_TRUE(item->Colliders()[0]->Enabled());

    item->SwitchToColliderState();  // its owner was killed: a loose body where it was
    EXPECT_FALSE(item->Body()->IsKinematic());
    EXPECT_TRUE(item->Body()->UseGravity());
    EXPECT_FALSE(item->Colliders()[0]->Enabled());
    EXPECT_TRUE(item->PhysicsColliders()[0]->Enabled());
    EXPECT_EQ(item->GetTransform().Parent(), nullptr);
    EXPECT_EQ(item->GetTransform().Position(), engine::Vec3(1, 2, 3));

    item->SwitchToTriggerState();
    EXPECT_TRUE(item->Body()->IsKinematic());
    EXPECT_FALSE(item->Body()->UseGravity());
    EXPECT_TRUE(item->Colliders()[0]->Enabled());
    EXPECT_FALSE(item->PhysicsColliders()[0]->Enabled());

    // The trigger state left the body kinematic, so it is made dynamic first; otherwise the check
    // below would pass even if the switch didn't touch the flag.
    item->Body()->SetIsKinematic(false);
    item->SwitchToPhysicsState();
    EXPECT_TRUE(item->Body()->IsKinematic());
    EXPECT_FALSE(item->Colliders()[0]->Enabled());
    EXPECT_TRUE(item->PhysicsColliders()[0]->Enabled());
}

// The break-up: the broken mesh with its pieces thrown, each by an impulse from the item's range in a random
// direction, the item's own body gone, its held colliders silent, a light haptic and the event.
TEST_F(HandItemTest, BreakingThrowsEveryPieceOnceAndSilencesTheItem) {
    BaseHandItem* item = Make(kBag);
    ASSERT_TRUE(item);
    int events = 0;
    // Runs inside DestroyItem, so it also proves that the item already counts as destroyed when
    // listeners hear of it.
    item->EventDestroyed.AddListener([&events, item](BaseHandItem* broken) {
        ++events;
        EXPECT_EQ(broken, item);
        EXPECT_TRUE(broken->IsDestroyed());
    });
    item->DestroyItem();
    EXPECT_FALSE(item->DefaultMesh()->ActiveSelf());
    EXPECT_TRUE(item->DestroyMesh()->ActiveSelf());
    EXPECT_FALSE(item->Body()) << "the item's own body is removed";
    EXPECT_FALSE(item->Colliders()[0]->Enabled());
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Haptics().Count(engine::HapticImpact::Light), 1);

    const std::vector<engine::Handle<engine::Rigidbody>> pieces = item->ChildRigidbodies();  // a copy: outlives the item
    // Stops here on a wrong count, because the checks below index the first two pieces.
    ASSERT_EQ(pieces.size(), 3u);
    std::vector<engine::Vec3> thrown;
    // A piece starts at rest, so its speed times its mass is the impulse it got, whatever its
    // mass. No frame has run yet, so gravity has not changed the velocity.
    for (const auto& piece : pieces) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->GetTransform().Parent(), nullptr) << "each piece leaves the item";
        EXPECT_FALSE(piece->IsKinematic());
        EXPECT_TRUE(piece->UseGravity());
        // A range of (2, 2) gives every piece (1, 1, 1) turned at random, times 2: 2 * sqrt(3) N·s.
        EXPECT_NEAR(glm::length(piece->Velocity()) * piece->Mass(), 2.0f * std::sqrt(3.0f), 1e-4f);
        thrown.push_back(piece->Velocity());
    }
    EXPECT_NE(thrown[0], thrown[1]) << "each piece its own direction";

    item->DestroyItem();  // again: the same meshes, the event and the haptic again, the pieces left alone
    EXPECT_EQ(events, 2);
    EXPECT_EQ(Haptics().Count(engine::HapticImpact::Light), 2);
    EXPECT_EQ(item->ChildRigidbodies().size(), 3u);
    // A second impulse would have changed this velocity, as no step lies between the two calls.
    EXPECT_EQ(pieces[0]->Velocity(), thrown[0]);

    const engine::Vec3 before = pieces[0]->GetTransform().Position();
    rig.rt.Step(10);
    const engine::Vec3 moved = pieces[0]->GetTransform().Position() - before;
    EXPECT_GT(glm::length(moved), 0.2f) << "thrown, not only falling: 1/6 s of fall alone is 0.14 m";

    // The pieces were detached from the item, so removing its hierarchy alone would not take them;
    // the item has to destroy them itself. The handles are checked after a step, when the removal
    // has been carried out.
    engine::Destroy(&item->Object());
    rig.rt.Step();
    for (const auto& piece : pieces) EXPECT_FALSE(piece) << "the pieces go with the item";
}

TEST_F(HandItemTest, AnItemWithoutBrokenMeshOnlyHidesItsIntactOneAndAnItemWithoutIntactMeshNothing) {
    BaseHandItem* banana = Make(kBanana);
    ASSERT_TRUE(banana);
    banana->DestroyItem();
    EXPECT_FALSE(banana->DefaultMesh()->ActiveSelf());
    EXPECT_FALSE(banana->Colliders()[0]->Enabled());
    EXPECT_TRUE(banana->IsDestroyed());
    EXPECT_TRUE(banana->ChildRigidbodies().empty());

    BaseHandItem* claw = Make(kClaw);
    // With its intact mesh gone, the claw can't break: it is not marked destroyed and its held
    // collider stays on. The light haptic count of 1 below is the banana's alone.
    engine::Destroy(claw->DefaultMesh());
    claw->DestroyItem();
    EXPECT_FALSE(claw->IsDestroyed());
    EXPECT_TRUE(claw->Colliders()[0]->Enabled());
    EXPECT_EQ(Haptics().Count(engine::HapticImpact::Light), 1);
}

// References are listed by the text they were made from, in order and separated by a comma and a
// space. Nothing is loaded, so the paths need not exist in any catalogue.
TEST(WeaponSet, ItsTextListsItsReferences) {
    Configs::WeaponSet set;
    EXPECT_EQ(set.ToString(), "[WeaponSet HandItemAssetReferences=[]]");
    set.m_handItemAssetReferences = {engine::AssetRef<engine::TemplateAsset>("Items/Claw"),
                                     engine::AssetRef<engine::TemplateAsset>("Items/Bag")};
    EXPECT_EQ(set.ToString(), "[WeaponSet HandItemAssetReferences=[Items/Claw, Items/Bag]]");
}

}  // namespace
}  // namespace fighters_test
