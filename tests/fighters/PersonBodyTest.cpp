/*
 * Checks a person's body model in a small engine world: its release into loose decoration pieces,
 * its rag doll flight, its interface state, and the rig, bone and collider components that go with
 * it. The fixture owns one rig, and a test builds a model with it, attaches a fighter where the
 * case needs an owner, calls the model and reads the resulting scene. Calls that load a template
 * or rely on physics need steps of the runtime before their result can be read, so where the
 * checks stand relative to the steps is part of what is tested. Expected error logs are announced
 * before the call that causes them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FightersTestSupport.h"
#include "engine/anim/RotationConstraint.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "fighters/person/BonesDuplicator.h"
#include "fighters/person/InvulnerabilityCollider.h"
#include "fighters/pose/IKController.h"

namespace fighters_test {
namespace {

// Googletest builds a new fixture for each test, so the rig and its world start empty and nothing
// carries over from one test to the next.
class PersonBodyTest : public ::testing::Test {
protected:
    FightersRig rig;
};

TEST_F(PersonBodyTest, ANewBodyHoldsItsDecorationStillAndShowsTheEmptyHandViews) {
    // The spec names just the fields that matter to the test; the others keep their defaults.
    PersonMesh* mesh = rig.BuildPerson(PersonSpec{.decorationBodies = 2});
    EXPECT_TRUE(mesh->IsInited());
    for (const auto& body : mesh->DecorationRigidbodies()) EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(ShownViews(*mesh), (std::vector<std::string>{"View_0", "View_1"}));
    // Thirty steps give gravity time to act. A kinematic body ignores it, so the second decoration
    // body must still be at its local height of 1.3; a dynamic one would have dropped by then.
    rig.rt.Step(30);
    EXPECT_FLOAT_EQ(mesh->DecorationRigidbodies()[1]->GetTransform().LocalPosition().y, 1.3f) << "nothing fell";
}

// The release, once: the decoration bodies fall loose from the scene's root, each decoration mesh becomes a
// loose convex piece as it is posed now, drawn with its renderer's materials, and its renderer goes off.
TEST_F(PersonBodyTest, TheReleaseLetsTheDecorationFallAsLoosePiecesOnce) {
    engine::SceneObject* stand = rig.rt.Create("Stand");
    // The model stands off the origin so that world and local places differ. Unparenting a body
    // while keeping its local values would move it by the stand's 3 units in x, which the
    // comparison with the place saved below would show.
    stand->GetTransform().SetPosition(engine::Vec3(3, 0, 0));
    PersonMesh* mesh = rig.BuildPerson(PersonSpec{.decorationBodies = 2, .decorationMeshes = 2}, &stand->GetTransform());
    TestFighter* fighter = rig.FighterFor(mesh);
    fighter->GetTransform().SetParent(&stand->GetTransform(), false);
    const engine::Vec3 decoAt = mesh->DecorationRigidbodies()[0]->GetTransform().Position();
    // The second renderer gets a material of its own, so a piece that took the other renderer's
    // materials would fail the comparison of the material lists below.
    mesh->m_decorationSkinnedMeshRenderers[1]->SetSharedMaterial(std::make_shared<engine::Material>());

    // The first argument asks for particles; it is false here, so this release makes the loose
    // pieces without the burst.
    mesh->ReleaseMesh(false, false, nullptr, true);
    EXPECT_TRUE(mesh->IsReleased());
    for (const auto& body : mesh->DecorationRigidbodies()) {
        EXPECT_EQ(body->GetTransform().Parent(), nullptr);
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_TRUE(body->UseGravity());
    }
    EXPECT_EQ(mesh->DecorationRigidbodies()[0]->GetTransform().Position(), decoAt) << "keeping its world place";
    // This is a copy of the list, not a view into the model, so it can show after the second
    // release that the same objects are still there and none were added.
    const std::vector<engine::SceneObject*> pieces = mesh->GeneratedDecor();
    // The loop below indexes the pieces and the source renderers together, so a wrong count has to
    // stop the test here.
    ASSERT_EQ(pieces.size(), 2u);
    const int voxel = rig.rt.World().LayerFromName("Voxel");
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        engine::SceneObject* piece = pieces[i];
        EXPECT_EQ(piece->Name(), "Skin_" + std::to_string(i) + "_generated_mesh");
        EXPECT_EQ(piece->Layer(), voxel);
        EXPECT_EQ(piece->GetTransform().Parent(), nullptr);
        const engine::SkinnedMeshRenderer* source = mesh->m_decorationSkinnedMeshRenderers[i].Get();
        // The piece has no parent while its source still hangs in the model, so the two are
        // compared by world position.
        EXPECT_EQ(piece->GetTransform().Position(), source->GetTransform().Position());
        EXPECT_FALSE(source->Enabled());
        // It draws as its source did, with the source's materials, in the pose it had.
        auto* filter = piece->GetComponent<engine::MeshFilter>();
        auto* drawn = piece->GetComponent<engine::MeshRenderer>();
        ASSERT_TRUE(filter && filter->SharedMesh() && drawn);
        EXPECT_EQ(drawn->SharedMaterials(), source->SharedMaterials());
        // The drawn mesh and the collider are each expected to have the 8 corners of one
        // decoration part, so the loose piece collides with the shape it shows.
        EXPECT_EQ(filter->SharedMesh()->VertexCount(), 8u);
        auto* collider = piece->GetComponent<engine::MeshCollider>();
        ASSERT_TRUE(collider);
        EXPECT_EQ(collider->Vertices().size(), 8u);
        auto* body = piece->GetComponent<engine::Rigidbody>();
        ASSERT_TRUE(body);
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_TRUE(body->UseGravity());
    }

    mesh->ReleaseMesh(true, false, nullptr, true);  // a second release does nothing
    EXPECT_EQ(mesh->GeneratedDecor(), pieces);
    // The second call asked for particles where the first had not, so a release that ran again
    // could leave a baked burst shape behind; there must be none.
    EXPECT_FALSE(mesh->GetShapeMeshController()->BakedMesh());

    rig.rt.Step(30);
    EXPECT_LT(pieces[0]->GetTransform().Position().y, 0.5f) << "the pieces fall";
}

// One row of the burst table. A burst is expected when particles are asked for, an owner exists
// and that owner is alive; the other rows each change one of these conditions. The owner state has
// no effect in a row without an owner.
struct BurstCase {
    const char* name;
    bool useParticle;
    bool withOwner;
    PersonBase::EPersonState ownerState;
    bool burst;
};
// Googletest finds this overload through the argument's namespace and prints the row's name on a
// failure instead of the raw bytes of the struct.
void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }

// The base fixture is already a test class, so the parameter comes in through the interface class;
// the combined parameter fixture would add a second test base.
class ReleaseBurstTest : public PersonBodyTest, public ::testing::WithParamInterface<BurstCase> {};

// The body-shaped burst comes only from a release with particles while the owner is alive: its shape is every
// decoration mesh as posed, combined in the model's own frame.
TEST_P(ReleaseBurstTest, TheBurstComesOnlyWithParticlesWhileTheOwnerLives) {
    const BurstCase& c = GetParam();
    // The test body carries no explosion effect: a burst says so.
    if (c.burst) rig.rt.ExpectError("Person: no explosion effect to play; the body bursts without particles.");
    PersonMesh* mesh = rig.BuildPerson(PersonSpec{.decorationMeshes = 2});
    // Without this call the model has no fighter, which is the row where particles are asked for
    // but nobody owns the body.
    if (c.withOwner) rig.FighterFor(mesh)->SetState(c.ownerState);
    mesh->ReleaseMesh(c.useParticle, false, nullptr, true);
    const auto& shape = mesh->GetShapeMeshController()->BakedMesh();
    // Presence of the shape must match the row exactly. Rows without a burst end after this check,
    // since there is no mesh to inspect.
    ASSERT_EQ(shape != nullptr, c.burst);
    if (!shape) return;
    // Two decoration parts of 8 vertices and 36 indices (12 triangles) each give 16 vertices and
    // 72 indices once combined.
    EXPECT_EQ(shape->VertexCount(), 16u);
    EXPECT_EQ(shape->indices.size(), 72u);
    // The parts are merged into a single sub-mesh that spans all 72 indices, rather than one
    // sub-mesh for each part.
    ASSERT_EQ(shape->subMeshes.size(), 1u);
    EXPECT_EQ(shape->subMeshes[0].indexCount, 72u);
    EXPECT_EQ(shape->Validate(), "");
    // The second part stands 0.5 to the side at half a unit's height and is 0.15 wide each way.
    EXPECT_NEAR(shape->bounds.Max().x, 0.65f, 1e-5f);
    // The part's centre is at height 0.5 and it reaches 0.15 down, so the lowest point is 0.5 -
    // 0.15 = 0.35; the side bound above is 0.5 + 0.15 = 0.65.
    EXPECT_NEAR(shape->bounds.Min().y, 0.35f, 1e-5f);
}

// The last argument turns the row's name into the test's suffix. Googletest needs these names to
// be unique and made of letters, digits or underscores, so new rows must keep to that.
INSTANTIATE_TEST_SUITE_P(
    Releases, ReleaseBurstTest,
    ::testing::Values(BurstCase{"KilledWhileAlive", true, true, PersonBase::EPersonState::alive, true},
                      BurstCase{"OwnerAlreadyDead", true, true, PersonBase::EPersonState::dead, false},
                      BurstCase{"ReleasedWithoutParticles", false, true, PersonBase::EPersonState::alive, false},
                      BurstCase{"NoOwner", true, false, PersonBase::EPersonState::alive, false}),
    [](const ::testing::TestParamInfo<BurstCase>& info) { return std::string(info.param.name); });

TEST_F(PersonBodyTest, TheFightersReleaseBreaksTheBodyUpAndDestroysIt) {
    rig.rt.ExpectError("Person: no explosion effect to play; the body bursts without particles.");
    PersonMesh* mesh = rig.BuildPerson(PersonSpec{.decorationBodies = 1, .decorationMeshes = 1});
    TestFighter* fighter = rig.FighterFor(mesh);
    // The claw is placed first so that the release has a hand item to take along; the count after
    // the step shows that it did not outlive the body.
    ASSERT_TRUE(rig.PlaceAndWait(*mesh, *rig.Set({kClaw})));
    fighter->ReleaseMesh(true);
    // The fighter must drop its pointer in the same call that destroys the model, because the next
    // release relies on finding none and doing nothing.
    EXPECT_EQ(fighter->PersonMesh(), nullptr);
    EXPECT_FALSE(mesh->IsAlive());
    fighter->ReleaseMesh(true);  // without a model: nothing
    rig.rt.Step();
    EXPECT_EQ(rig.rt.World().FindObjectsOfType<BaseHandItem>(true).size(), 0u);

    PersonMesh* kept = rig.BuildPerson({});
    TestFighter* other = rig.FighterFor(kept);
    // With this flag off the fighter's release leaves the model alone: it stays attached and is
    // not marked as released, even though particles were asked for.
    other->IsDestroyMeshOnRelease = false;
    other->ReleaseMesh(true);
    EXPECT_EQ(other->PersonMesh(), kept);
    EXPECT_FALSE(kept->IsReleased());
}

TEST_F(PersonBodyTest, TheCatapultStateTakesTheDecorationBackToItsPlace) {
    PersonMesh* mesh = rig.BuildPerson(PersonSpec{.decorationBodies = 1, .decorationMeshes = 1});
    rig.FighterFor(mesh);
    engine::Rigidbody* deco = mesh->DecorationRigidbodies()[0].Get();
    // The place is saved before the release, because the release takes the body out of the model
    // and the steps after it let it fall.
    const engine::Vec3 local = deco->GetTransform().LocalPosition();
    mesh->ReleaseMesh(false, false, nullptr, true);
    // The fall moves the body away from its place, so finding it there again after ReInit proves
    // that its parent and its local position were both put back.
    rig.rt.Step(10);
    mesh->ReInit();
    EXPECT_FALSE(mesh->IsReleased());
    EXPECT_EQ(deco->GetTransform().Parent(), &mesh->GetTransform());
    EXPECT_EQ(deco->GetTransform().LocalPosition(), local);
    EXPECT_TRUE(deco->IsKinematic());
    EXPECT_TRUE(mesh->m_decorationSkinnedMeshRenderers[0]->Enabled());
    // The generated pieces are looked at after a step, so ReInit may leave their removal to the
    // end of the frame.
    rig.rt.Step();
    EXPECT_TRUE(mesh->GeneratedDecor().empty());
}

// ---- the rag doll ----

constexpr const char* kStream = "e4a00000000000000000000000000103";  // a particle template (tests/data/fighters)

/// The live copies of the fly-effect fixture in the world.
int FlyEffects(engine::TestRuntime& rt) {
    // Matching on a part of the name also counts an instance whose name has something added before
    // or after it.
    int n = 0;
    for (engine::ParticleSystem* system : rt.World().FindObjectsOfType<engine::ParticleSystem>(true))
        if (system->Object().Name().find("Stream") != std::string::npos) ++n;
    return n;
}

// The rag doll lets the root body fly and spin with gravity, stills every jointed body, takes the hand items
// out of the fight, and plays the fly effect on the root body once it has loaded; the catapult state takes all
// of it back and destroys the effect.
TEST_F(PersonBodyTest, TheRagDollFliesWithItsEffectUntilTheCatapultStateTakesItBack) {
    PersonMesh* mesh = rig.BuildPerson(PersonSpec{.rig = true});
    rig.FighterFor(mesh);
    ASSERT_TRUE(rig.PlaceAndWait(*mesh, *rig.Set({kClaw})));
    ASSERT_EQ(mesh->PersonHandItems().size(), 1u);
    ASSERT_FALSE(mesh->PersonHandItems()[0]->IsDestroyed());
    Fighters::IKController* poseRig = mesh->Controller();
    engine::Rigidbody* root = poseRig->RootRigidbody();
    // The limb is the first child of the root body. It is given speed and spin below, because a
    // body already at rest could not show that the switch stills it.
    auto* limb = root->GetTransform().GetChild(0)->Object().GetComponent<engine::Rigidbody>();
    limb->SetVelocity(engine::Vec3(1.0f, 2.0f, 3.0f));
    limb->SetAngularVelocity(engine::Vec3(0.0f, 4.0f, 0.0f));

    mesh->SwitchToRagDoll(engine::AssetRef<engine::TemplateAsset>(kStream));
    // The pose controller is switched off for the flight, and the return to the catapult state
    // switches it on again.
    EXPECT_FALSE(poseRig->Enabled());
    EXPECT_EQ(limb->Velocity(), engine::Vec3(0.0f));
    EXPECT_EQ(limb->AngularVelocity(), engine::Vec3(0.0f));
    EXPECT_FALSE(root->IsKinematic());
    EXPECT_TRUE(root->UseGravity());
    // The spin is read before any step, so it is still exactly the value the switch gave: 200
    // about the negative z axis.
    EXPECT_EQ(root->AngularVelocity(), engine::Vec3(0.0f, 0.0f, -200.0f));
    for (BaseHandItem* item : mesh->PersonHandItems()) {
        SCOPED_TRACE(item->Object().Name());
        // Each hand item swaps its collider sets: the first fighting collider goes off and the
        // first physics collider on, while its body stays kinematic.
        EXPECT_FALSE(item->Colliders()[0]->Enabled());
        EXPECT_TRUE(item->PhysicsColliders()[0]->Enabled());
        EXPECT_TRUE(item->Body()->IsKinematic());
    }
    EXPECT_EQ(mesh->FlyFx(), nullptr) << "the effect's template loads on a later frame";
    // The effect appears once its template has loaded, so the test steps until it is there, up to
    // the limit of 10. The checks that follow use the pointer, hence the assertion.
    ASSERT_TRUE(rig.rt.StepUntil([&] { return mesh->FlyFx() != nullptr; }, 10));
    engine::ParticleSystem* effect = mesh->FlyFx();
    EXPECT_EQ(effect->GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(effect->GetTransform().LocalPosition(), engine::Vec3(0.0f));
    EXPECT_TRUE(effect->IsPlaying());
    // Joint forces have passed part of the spin to the limb by now, so the check is a loose bound
    // well short of -200 instead of an exact value.
    EXPECT_LT(root->AngularVelocity().z, -10.0f) << "the body spins as it flies (its limb shares the spin)";
    EXPECT_LT(root->GetTransform().Position().y, 2.0f) << "and falls";

    mesh->SwitchToCatapultState();
    EXPECT_EQ(mesh->FlyFx(), nullptr);
    // The effect is hidden within the call itself, so it is out of sight even before the step
    // after which no copy may be left in the world.
    EXPECT_FALSE(effect->Object().ActiveSelf());
    EXPECT_TRUE(poseRig->Enabled());
    EXPECT_TRUE(root->IsKinematic());
    EXPECT_FALSE(root->UseGravity());
    EXPECT_EQ(root->AngularVelocity(), engine::Vec3(0.0f));
    for (BaseHandItem* item : mesh->PersonHandItems()) {
        SCOPED_TRACE(item->Object().Name());
        EXPECT_TRUE(item->Colliders()[0]->Enabled());
        EXPECT_FALSE(item->PhysicsColliders()[0]->Enabled());
        // The parent is compared with the anchor recorded for the item, so the item must be
        // hanging from its anchor again.
        EXPECT_EQ(item->GetTransform().Parent(), &mesh->HandItemParent(item)->GetTransform());
    }
    rig.rt.Step();
    EXPECT_EQ(FlyEffects(rig.rt), 0);

    // The template is loaded now: a second flight has its effect at once, and only that one.
    mesh->SwitchToRagDoll(engine::AssetRef<engine::TemplateAsset>(kStream));
    ASSERT_NE(mesh->FlyFx(), nullptr);
    // This call comes while the first effect of the flight is still there. Had the model kept that
    // one and added another, the count after the step would be 2.
    mesh->SwitchToRagDoll(engine::AssetRef<engine::TemplateAsset>(kStream));
    rig.rt.Step();
    EXPECT_EQ(FlyEffects(rig.rt), 1);
}

// One way for a flight to end or change before its effect has loaded. The action is a plain
// function pointer, so the lambdas in the table cannot capture and get the rig and the model as
// arguments.
struct LateFlyCase {
    const char* name;
    void (*meanwhile)(FightersRig& rig, PersonMesh& mesh);
};
void PrintTo(const LateFlyCase& c, std::ostream* os) { *os << c.name; }

class LateFlyEffectTest : public PersonBodyTest, public ::testing::WithParamInterface<LateFlyCase> {};

// A fly effect that finishes loading when it is no longer wanted makes nothing.
TEST_P(LateFlyEffectTest, ALoadThatCompletesWhenTheFlightIsOverLeavesNoEffect) {
    PersonMesh* mesh = rig.BuildPerson(PersonSpec{.rig = true});
    rig.FighterFor(mesh);
    mesh->SwitchToRagDoll(engine::AssetRef<engine::TemplateAsset>(kStream));
    // The action runs in the frame of the request, with no step in between, so the load is still
    // pending. It may destroy the model, so the test reads only the world afterwards.
    GetParam().meanwhile(rig, *mesh);
    rig.rt.Step(5);
    EXPECT_EQ(FlyEffects(rig.rt), 0);
}

// In the third row the body is flying when the load comes in, but its latest flight asked for no
// effect. A check for flying alone would wrongly attach the older request's effect.
INSTANTIATE_TEST_SUITE_P(
    Flights, LateFlyEffectTest,
    ::testing::Values(LateFlyCase{"BackInTheCatapultState", [](FightersRig&, PersonMesh& m) { m.SwitchToCatapultState(); }},
                      LateFlyCase{"BodyDestroyed", [](FightersRig&, PersonMesh& m) { engine::Destroy(&m.Object()); }},
                      LateFlyCase{"FlownAgainWithoutAnEffect",
                                  [](FightersRig&, PersonMesh& m) { m.SwitchToRagDoll({}); }},
                      LateFlyCase{"ReInitialised", [](FightersRig&, PersonMesh& m) { m.ReInit(); }}),
    [](const ::testing::TestParamInfo<LateFlyCase>& info) { return std::string(info.param.name); });

// One reason for an effect not to play, with the exact error expected. The boolean says whether
// the model is built with a root rigid body.
struct BadFlyCase {
    const char* name;
    const char* key;
    bool rig;
    const char* error;
};
void PrintTo(const BadFlyCase& c, std::ostream* os) { *os << c.name; }

class BadFlyEffectTest : public PersonBodyTest, public ::testing::WithParamInterface<BadFlyCase> {};

// A fly effect that cannot play is an error, and the flight goes on without one.
TEST_P(BadFlyEffectTest, TheFlightGoesOnWithoutTheEffect) {
    const BadFlyCase& c = GetParam();
    rig.rt.ExpectError(c.error);
    PersonMesh* mesh = rig.BuildPerson(PersonSpec{.rig = c.rig});
    mesh->SwitchToRagDoll(engine::AssetRef<engine::TemplateAsset>(c.key));
    rig.rt.Step(5);
    EXPECT_EQ(mesh->FlyFx(), nullptr);
    // No particle system at all may exist, which also covers a copy that was made and then not
    // attached to the model.
    EXPECT_EQ(rig.rt.World().FindObjectsOfType<engine::ParticleSystem>(true).size(), 0u);
}

// The rows fail at different points: the key is not found, the template loads but has no particle
// system at its root, or a good template meets a model with no body to carry it. The last row uses
// the same key as the successful flight, so the missing body is the cause.
INSTANTIATE_TEST_SUITE_P(
    Effects, BadFlyEffectTest,
    ::testing::Values(BadFlyCase{"UnknownKey", "Fighters/Test/NoSuchEffect", true,
                                 "PersonMesh on 'Person': the fly effect 'Fighters/Test/NoSuchEffect' is not in the content"},
                      BadFlyCase{"NotAParticleTemplate", kPlain, true,
                                 "PersonMesh on 'Person': the fly effect 'Plain' has no particle system at its root"},
                      BadFlyCase{"NoRootBody", kStream, false,
                                 "PersonMesh on 'Person': the rig has no root rigid body to carry the fly effect"}),
    [](const ::testing::TestParamInfo<BadFlyCase>& info) { return std::string(info.param.name); });

TEST_F(PersonBodyTest, TheInterfaceStatePutsTheModelOnTheUiLayerAndTheShieldAnchorsInTheirPreviewPose) {
    PersonMesh* mesh = rig.BuildPerson({});
    HandItemAnchor* shield = mesh->m_shieldAnchors[1].Get();
    // Both values differ from the anchor's resting pose, so finding them in its transform shows
    // that the switch copied them there.
    shield->m_uiLocalPosition = engine::Vec3(0.1f, 0.2f, 0.3f);
    shield->m_uiLocalEulerAngles = engine::Vec3(0.0f, 90.0f, 0.0f);
    mesh->SwitchToUIState();
    EXPECT_EQ(mesh->Object().Layer(), rig.rt.World().LayerFromName("UI"));
    EXPECT_EQ(shield->Object().Layer(), rig.rt.World().LayerFromName("UI"));
    EXPECT_EQ(shield->GetTransform().LocalPosition(), engine::Vec3(0.1f, 0.2f, 0.3f));
    // The angle is compared with a tolerance, since reading Euler angles back from a stored
    // rotation can bring rounding.
    EXPECT_NEAR(shield->GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    // The weapon anchor stays at its local origin: the preview pose is applied to the shield
    // anchor and not to this one.
    EXPECT_EQ(mesh->m_weaponAnchors[0]->GetTransform().LocalPosition(), engine::Vec3(0.0f));
}

TEST(IKController, TheWeightMovesEveryRotationConstraintOfTheRig) {
    engine::TestRuntime rt;
    engine::SceneObject* o = rt.Create("Rig");
    auto* rig = o->AddComponent<Fighters::IKController>();
    auto* a = rt.Create("A", &o->GetTransform())->AddComponent<engine::RotationConstraint>();
    auto* b = rt.Create("B", &o->GetTransform())->AddComponent<engine::RotationConstraint>();
    rig->m_rotationConstraints = {a, b};
    // The controller counts as being in IK before a weight is set, and no longer does at a weight
    // of 0.25.
    EXPECT_TRUE(rig->IsIK());
    rig->SetIKWeight(0.25f);
    EXPECT_FALSE(rig->IsIK());
    // 0.25 has an exact binary form, so the weights can be compared without a tolerance.
    EXPECT_EQ(a->Weight(), 0.25f);
    EXPECT_EQ(b->Weight(), 0.25f);
}

// ---- bone rebinding ----

TEST(BonesDuplicator, RebindsAPieceSlotForSlotByBoneNameAndLeavesEmptyAndUnknownSlotsEmpty) {
    engine::TestRuntime rt;
    rt.ExpectError("failed to get bone: Tail");
    // Creates the named bones side by side under one new object and returns their transforms in
    // the order of the names, so an index into the result is an index into the list.
    auto bones = [&rt](const char* root, std::vector<std::string> names) {
        std::vector<engine::Transform*> out;
        engine::SceneObject* parent = rt.Create(root);
        for (const auto& n : names) out.push_back(&rt.Create(n, &parent->GetTransform())->GetTransform());
        return out;
    };
    // The person's skeleton; a later bone of a name wins over an earlier one.
    std::vector<engine::Transform*> person = bones("Person", {"Hips", "Spine", "Head", "Spine"});
    std::vector<engine::Transform*> piece = bones("Piece", {"Spine", "Head", "Tail"});
    // The piece's slots are now Spine, empty, Head, Tail. The gap in the middle shows that slots
    // keep their positions and are not closed up.
    piece.insert(piece.begin() + 1, nullptr);

    engine::SceneObject* o = rt.Create("Shirt");
    auto* source = o->AddComponent<engine::SkinnedMeshRenderer>();
    source->SetBones(person);
    auto* destination = o->AddComponent<engine::SkinnedMeshRenderer>();
    destination->SetBones(piece);
    auto* duplicator = o->AddComponent<Fighters::BonesDuplicator>();
    duplicator->m_destinationMeshRenderer = destination;
    duplicator->CopyBonesWithDictionary(*source);
    // Spine takes person[3], the later of the two bones of that name, and Head takes person[2].
    // The empty slot stays empty, and Tail, which the person lacks, becomes empty.
    EXPECT_EQ(destination->Bones(), (std::vector<engine::Transform*>{person[3], nullptr, person[2], nullptr}));
    EXPECT_EQ(rt.Log().Count(engine::log::Level::Error), 0u) << "nothing is logged at run time";

    // The first call overwrote the destination's bones, so the piece's own list has to be set
    // again before the second call can look up its names.
    destination->SetBones(piece);
    duplicator->m_sourceMeshRenderer = source;
    // Without an argument the source is the renderer stored in the component, and this form
    // reports the missing bone. The single error shows that the empty slot is not reported.
    duplicator->CopyBonesWithDictionary();
    EXPECT_TRUE(rt.Log().Contains(engine::log::Level::Error, "failed to get bone: Tail"));
    EXPECT_EQ(rt.Log().Count(engine::log::Level::Error), 1u);
}

// ---- invulnerable zones ----

TEST(InvulnerabilityCollider, SwitchesItsCollidersAndTakesTheirNamesAsBoneNames) {
    engine::TestRuntime rt;
    engine::SceneObject* zone = rt.Create("Zone");
    auto* invulnerable = zone->AddComponent<Fighters::InvulnerabilityCollider>();
    auto* head = rt.Create("Head", &zone->GetTransform())->AddComponent<engine::SphereCollider>();
    auto* neck = rt.Create("Neck", &zone->GetTransform())->AddComponent<engine::SphereCollider>();
    invulnerable->m_colliders = {head, neck};
    invulnerable->Release();
    // Release switches the listed colliders off and Init switches them on again, so the component
    // controls whether the zone can be hit.
    EXPECT_FALSE(head->Enabled());
    EXPECT_FALSE(neck->Enabled());
    invulnerable->Init();
    EXPECT_TRUE(head->Enabled());
    invulnerable->CopyBoneNamesFromColliders();
    // The names come from the objects that carry the colliders, in the order of the collider list.
    EXPECT_EQ(invulnerable->BonesNames(), (std::vector<std::string>{"Head", "Neck"}));
}

TEST(InvulnerabilityCollider, ReportsEveryContactOfItsObjectWithItself) {
    engine::TestRuntime rt;
    engine::SceneObject* zone = rt.Create("Zone");
    // A kinematic zone stays where it is while the ball comes down on it; a dynamic one would fall
    // along with the ball.
    zone->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    zone->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
    auto* invulnerable = zone->AddComponent<Fighters::InvulnerabilityCollider>();
    int contacts = 0;
    invulnerable->EventInvulnerabilityCollisionEntered.AddListener(
        [&](Fighters::InvulnerabilityCollider* who, const engine::Collision& collision) {
            ++contacts;
            EXPECT_EQ(who, invulnerable);
            EXPECT_TRUE(collision.collider);
        });
    engine::SceneObject* ball = rt.Create("Ball");
    // The spheres touch when their centres are 0.5 + 0.25 = 0.75 apart, so from a height of 2 the
    // ball falls 1.25 before the contact.
    ball->GetTransform().SetPosition(engine::Vec3(0.0f, 2.0f, 0.0f));
    ball->AddComponent<engine::Rigidbody>();
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
    rt.Step(60);
    // The event marks the start of a contact, so a ball that goes on touching the zone is counted
    // once, not once for each step.
    EXPECT_EQ(contacts, 1);
}

}  // namespace
}  // namespace fighters_test
