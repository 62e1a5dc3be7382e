// The training dummy's voxel bodies: building one voxel per vertex with its colour and bone, following the
// pose, the invulnerable-zone materials, the release, the freeze after set-up and the damage effect's colours.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "fighters/FightersTestSupport.h"
#include "fighters/voxel/DummyColorRanges.h"
#include "fighters/voxel/DummyPersonMesh.h"
#include "fighters/voxel/VoxelBase.h"
#include "fighters/voxel/VoxelMeshController.h"
#include "fighters/person/WeaponController.h"

namespace fighters_test {
namespace {

using Fighters::ColorRanges;
using Fighters::DummyPersonMesh;
using Fighters::InvulnerabilityCollider;
using Fighters::VoxelBase;
using Fighters::VoxelMeshController;

// Tests the share-based colour ranges on plain data first, then the voxel bodies on a training
// dummy assembled in code. Build makes the dummy with two bones and one skinned row of vertices
// per body, and WaitBuilt steps frames until each body has loaded its voxel template. While
// attached, the voxels follow the bones; ReleaseMesh hands them to physics or destroys them, and
// after that the bones no longer move them. Materials, the freeze and the damage effect settle
// some frames after loading, so those tests step further before they look.
constexpr const char* kColoredVoxel = "e4b00000000000000000000000000111";
constexpr const char* kPlainVoxel = "e4b00000000000000000000000000112";
// The voxel template test repeats this key inside the error text it expects, so the two must
// change together.
constexpr const char* kNotAVoxel = "e4b00000000000000000000000000113";

const engine::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
// One value fills all four channels, alpha included: this is opaque white, and Color(0.0f) further
// down is transparent black.
const engine::Color kWhite(1.0f);
const engine::Color kBlue(0.0f, 0.0f, 1.0f, 1.0f);

// ---- colour ranges ----

struct RangesCase {
    std::string name;
    // Each colour with its number of voxels, in the order the colours were first met; the order
    // decides which range comes first.
    std::vector<std::pair<engine::Color, int>> counts;
    // In each pair the first part is a range, from x to y, and the second is the colour it stands
    // for.
    ColorRanges expected;
};
// GoogleTest finds this by its name and prints the case's name in a failure instead of its raw
// bytes.
void PrintTo(const RangesCase& c, std::ostream* os) { *os << c.name; }

class ColorRangesTest : public ::testing::TestWithParam<RangesCase> {};

TEST_P(ColorRangesTest, RangesAreTheColoursSharesInTheOrderFirstMet) {
    // A range is as wide as its colour's share and starts where the one before it ends. With 10
    // red and 30 white voxels, red takes 10 / 40 = 0.25 and covers 0 to 0.25, and white covers the
    // rest up to 1.
    const auto ranges = Fighters::BuildColorRanges(GetParam().counts);
    // Stops the test on a wrong size, so the loop can index both lists with the same i.
    ASSERT_EQ(ranges.size(), GetParam().expected.size());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        EXPECT_NEAR(ranges[i].first.x, GetParam().expected[i].first.x, 1e-6f) << i;
        EXPECT_NEAR(ranges[i].first.y, GetParam().expected[i].first.y, 1e-6f) << i;
        EXPECT_EQ(ranges[i].second, GetParam().expected[i].second) << i;
    }
}

// The name of each case becomes part of a test name, so it must be unique and made of letters,
// digits or underscores. The last case asks for no ranges at all when there are no voxels.
INSTANTIATE_TEST_SUITE_P(
    DummyDamage, ColorRangesTest,
    ::testing::Values(RangesCase{"TenRedThenThirtyWhite", {{kRed, 10}, {kWhite, 30}}, {{{0.0f, 0.25f}, kRed}, {{0.25f, 1.0f}, kWhite}}},
                      RangesCase{"OneColour", {{kBlue, 7}}, {{{0.0f, 1.0f}, kBlue}}},
                      RangesCase{"ThreeEqual", {{kWhite, 1}, {kRed, 1}, {kBlue, 2}},
                                 {{{0.0f, 0.25f}, kWhite}, {{0.25f, 0.5f}, kRed}, {{0.5f, 1.0f}, kBlue}}},
                      RangesCase{"NoVoxels", {}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(ColorRanges, ALookupOnABoundaryOrOutsideTakesTheFirstColourAndNoRangesGiveTransparentBlack) {
    const ColorRanges ranges{{{0.0f, 0.5f}, kRed}, {{0.5f, 1.0f}, kBlue}};
    EXPECT_EQ(Fighters::PickRangeColor(ranges, 0.25f), kRed);
    EXPECT_EQ(Fighters::PickRangeColor(ranges, 0.75f), kBlue);
    EXPECT_EQ(Fighters::PickRangeColor(ranges, 0.5f), kRed);
    // The upper end does not belong to its range: 1.0 closes the blue range, yet the lookup falls
    // back to the first colour, red.
    EXPECT_EQ(Fighters::PickRangeColor(ranges, 1.0f), kRed);
    EXPECT_EQ(Fighters::PickRangeColor(ColorRanges{}, 0.3f), engine::Color(0.0f));
}

TEST(ColorRanges, ParticlesTakeRangeColoursScaledByTheGradientRatio) {
    FightersRig rig;
    auto* fx = rig.rt.Create("FX")->AddComponent<engine::ParticleSystem>();
    // No steady emission, one burst of 200 at time 0 and a life of 5 s, so the number of particles
    // is fixed while the test looks at them.
    fx->Emission().rateOverTime = {0.0f, 0.0f};
    fx->Emission().bursts = {engine::ParticleBurst{0.0f, 200, 200}};
    fx->Main().startLifetime = {5.0f, 5.0f};
    const ColorRanges ranges{{{0.0f, 0.5f}, kRed}, {{0.5f, 1.0f}, kBlue}};
    Fighters::SetColorForParticles(*fx, ranges, engine::Vec2(0.0f), rig.rt.Rt().Rng());
    // No frame is stepped before this check, so the call itself has to bring out the burst.
    ASSERT_EQ(fx->ParticleCount(), 200);
    int red = 0;
    for (const auto& p : fx->Particles()) {
        EXPECT_TRUE(p.startColor == engine::Color32::From(kRed) || p.startColor == engine::Color32::From(kBlue));
        red += p.startColor == engine::Color32::From(kRed) ? 1 : 0;
    }
    // Two equal ranges should give about 100 red out of 200. The spread of such a draw is about 7,
    // so limits 40 away from the middle leave room for chance but still catch a one-sided pick.
    EXPECT_GT(red, 60);
    EXPECT_LT(red, 140);
    EXPECT_TRUE(fx->IsPlaying());

    // With a ratio between 0.5 and 1, white is scaled down to no less than half: 255 * 0.5 =
    // 127.5, hence the limit of 127. All channels take the same factor, so red stays equal to
    // alpha.
    Fighters::SetColorForParticles(*fx, {{{0.0f, 1.0f}, kWhite}}, engine::Vec2(0.5f, 1.0f), rig.rt.Rt().Rng());
    for (const auto& p : fx->Particles()) {
        EXPECT_GE(p.startColor.a, 127);
        EXPECT_EQ(p.startColor.r, p.startColor.a);
    }
}

// ---- a dummy assembled in code ----

/// A skinned mesh of `vertices` vertices in a row along x, the first half on bone "Hips", the rest on "Head";
/// `colors` of them coloured red.
std::shared_ptr<engine::Mesh> RowMesh(int vertices, int colors) {
    auto mesh = std::make_shared<engine::Mesh>();
    for (int i = 0; i < vertices; ++i) {
        // Vertex i stands at x = 0.1 * i and y = 1, so a test can work out a voxel's place from
        // its index alone.
        mesh->vertices.emplace_back(0.1f * static_cast<float>(i), 1.0f, 0.0f);
        engine::BoneWeight w;
        // Index 0 is "Hips" and 1 is "Head", in the order Build hands the bones over. The halving
        // is a whole-number division: 6 vertices split 3 and 3, while 5 split 2 and 3. The full
        // weight on one bone means no vertex is blended between the two.
        w.boneIndex = {i < vertices / 2 ? 0 : 1, 0, 0, 0};
        w.weight = {1.0f, 0.0f, 0.0f, 0.0f};
        mesh->boneWeights.push_back(w);
    }
    // The colour list may be shorter than the vertex list. With 6 vertices and 4 colours, the last
    // two vertices have no colour entry.
    for (int i = 0; i < colors; ++i) mesh->colors.push_back(engine::Color32{255, 0, 0, 255});
    // With identity bind poses and both bones at the origin, a skinned vertex stays at its stored
    // position; moving a bone shifts its vertices by the same amount.
    mesh->bindposes = {engine::Mat4(1.0f), engine::Mat4(1.0f)};
    mesh->RecalculateBounds();
    return mesh;
}

// Plain pointers into the rig's scene: the struct owns nothing, so they hold only as long as the
// scene objects live.
struct Dummy {
    engine::SceneObject* root = nullptr;
    DummyPersonMesh* body = nullptr;
    engine::Animator* animator = nullptr;
    engine::SceneObject* hips = nullptr;
    engine::SceneObject* head = nullptr;
    // In the order of the meshes given to Build, so index 0 is the first body.
    std::vector<VoxelMeshController*> voxelBodies;
    InvulnerabilityCollider* zone = nullptr;
};

class VoxelBodyTest : public ::testing::Test {
protected:
    /// A dummy with one voxel body per entry of `meshes` (vertex count, coloured count), all on `voxelKey`.
    Dummy Build(std::vector<std::pair<int, int>> meshes, const char* voxelKey, bool headInvulnerable = true) {
        Dummy d;
        d.root = rig.rt.Create("Dummy");
        // Stays off until the bones, zone and voxel bodies are connected and injected, so that no
        // component starts on a half-built dummy.
        d.root->SetActive(false);
        d.body = d.root->AddComponent<DummyPersonMesh>();
        engine::SceneObject* model = rig.rt.Create("Model", &d.root->GetTransform());
        d.animator = model->AddComponent<engine::Animator>();
        d.body->m_playModelAnimator = d.animator;
        d.hips = rig.rt.Create("Hips", &model->GetTransform());
        d.head = rig.rt.Create("Head", &d.hips->GetTransform());
        d.zone = d.head->AddComponent<InvulnerabilityCollider>();
        d.zone->m_isInvulnerable = headInvulnerable;
        // The zone names the bones it covers by text, so this must match the name of the head
        // object above.
        d.zone->m_bonesNames = {"Head"};
        for (std::size_t m = 0; m < meshes.size(); ++m) {
            engine::SceneObject* part = rig.rt.Create("Body_" + std::to_string(m), &model->GetTransform());
            auto* renderer = part->AddComponent<engine::SkinnedMeshRenderer>();
            renderer->SetSharedMesh(RowMesh(meshes[m].first, meshes[m].second));
            // This order gives meaning to the bone indices in RowMesh; swapping the two would swap
            // the halves of the row.
            renderer->SetBones({&d.hips->GetTransform(), &d.head->GetTransform()});
            renderer->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Find("Engine/Lit")));
            auto* voxels = part->AddComponent<VoxelMeshController>();
            // Only the reference is set here. The template is loaded later, which is why the tests
            // wait for the bodies before they read voxels.
            voxels->m_voxelAssetReference = engine::AssetRef<engine::TemplateAsset>(voxelKey);
            d.body->m_voxelMeshes.emplace_back(voxels);
            d.voxelBodies.push_back(voxels);
        }
        rig.Container().InjectTree(*d.root);
        d.root->SetActive(true);
        // The animator gets its controller after the dummy is switched on. One layer with one
        // state is enough for it to run.
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddLayer("Base Layer").AddState("Idle");
        d.animator->SetController(controller);
        return d;
    }

    // Polls between frames until each body reports that it is loaded, and gives false if the limit
    // of 20 is reached first. A body whose template held no voxel counts as loaded too, so the
    // caller still has to check the list.
    bool WaitBuilt(const Dummy& d) {
        return rig.rt.StepUntil([&] {
            for (auto* v : d.voxelBodies)
                if (!v->IsLoaded()) return false;
            return true;
        }, 20);
    }

    FightersRig rig;
};

TEST_F(VoxelBodyTest, EveryVertexGetsAVoxelOnItsPositionWithItsColourOrOpaqueBlack) {
    Dummy d = Build({{6, 4}}, kPlainVoxel);
    ASSERT_TRUE(WaitBuilt(d));
    const auto& voxels = d.voxelBodies[0]->VoxelList();
    ASSERT_EQ(voxels.size(), 6u);
    ASSERT_EQ(d.voxelBodies[0]->VertexList().size(), 6u);
    rig.rt.Step(2);
    for (std::size_t i = 0; i < voxels.size(); ++i) {
        const engine::Vec3 p = voxels[i]->GetTransform().Position();
        EXPECT_NEAR(p.x, 0.1f * static_cast<float>(i), 1e-4f) << i;
        EXPECT_NEAR(p.y, 1.0f, 1e-4f) << i;
        // Vertices 0 to 3 have a red entry. Vertices 4 and 5 lie past the end of the colour list
        // and fall back to opaque black.
        const engine::Color32 expected = i < 4 ? engine::Color32{255, 0, 0, 255} : engine::Color32{0, 0, 0, 255};
        EXPECT_EQ(voxels[i]->Color(), expected) << i;
    }
    // The mesh itself is hidden: only the voxels are seen.
    EXPECT_EQ(d.voxelBodies[0]->SkinnedMeshRenderer()->GetMaterial()->GetColor("_BaseColor"), engine::Color(0.0f));
    // Hidden colliders until release.
    EXPECT_FALSE(voxels[0]->Collider()->Object().ActiveSelf());
}

TEST_F(VoxelBodyTest, TheVoxelsFollowThePoseEachFrameUntilReleasedAndThenFall) {
    Dummy d = Build({{8, 8}}, kPlainVoxel);
    ASSERT_TRUE(WaitBuilt(d));
    rig.rt.Step(1);
    d.head->GetTransform().SetPosition(engine::Vec3(0.0f, 2.0f, 0.0f));  // the upper half moves one unit up
    rig.rt.Step(1);
    const auto& voxels = d.voxelBodies[0]->VoxelList();
    EXPECT_NEAR(voxels[1]->GetTransform().Position().y, 1.0f, 1e-4f);
    // Eight vertices split four and four, so voxel 6 hangs on the head and voxel 1 on the hips.
    // With the head at y = 2, voxel 6 goes from 1 to 1 + 2 = 3, while voxel 1 stays at 1.
    EXPECT_NEAR(voxels[6]->GetTransform().Position().y, 3.0f, 1e-4f);
    EXPECT_EQ(voxels[6]->BoneName(), "Head");
    EXPECT_EQ(voxels[1]->BoneName(), "Hips");

    // The last argument decides what becomes of the voxels: false lets them fall as loose bodies,
    // true destroys them.
    d.body->ReleaseMesh(true, true, nullptr, false);
    // The switched-off controller no longer writes positions, which would otherwise pull against
    // the physics.
    EXPECT_FALSE(d.voxelBodies[0]->Enabled());
    for (const auto& v : voxels) {
        ASSERT_TRUE(v.Get());
        ASSERT_NE(v->Rigidbody(), nullptr);
        EXPECT_TRUE(v->Rigidbody()->UseGravity());
        EXPECT_FALSE(v->Rigidbody()->IsKinematic());
        // Without a parent, the voxels are not carried along when the dummy or its bones move.
        EXPECT_EQ(v->GetTransform().Parent(), nullptr);
        EXPECT_TRUE(v->Collider()->Object().ActiveSelf());
    }
    // Set on the body after the release, the constraints still have to reach voxels that are no
    // longer its children.
    d.body->SetConstraints(8);
    EXPECT_EQ(voxels[0]->Rigidbody()->Constraints(), 8);
    const float before = voxels[6]->GetTransform().Position().y;
    // The bone goes up while gravity pulls down, so a voxel that still followed the pose would end
    // above its old height.
    d.head->GetTransform().SetPosition(engine::Vec3(0.0f, 5.0f, 0.0f));
    rig.rt.Step(30);
    EXPECT_LT(voxels[6]->GetTransform().Position().y, before);  // falling, not following the bone up
    EXPECT_FALSE(rig.rt.Log().Contains(engine::log::Level::Error, ""));
}

// Spent voxels cost nothing: each rests by the speed of its own surface (a small ball turns fast while its
// surface barely moves) and sleeps a moment after it lands, where a body of the defaults stays awake 2 s.
TEST_F(VoxelBodyTest, ReleasedVoxelsSleepSoonAfterTheyLand) {
    engine::SceneObject* floor = rig.rt.Create("Floor");
    // The box is 1 thick and centred at -0.5, so its top lies at y = 0.
    floor->GetTransform().SetPosition(engine::Vec3(0.0f, -0.5f, 0.0f));
    floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(20.0f, 1.0f, 20.0f));
    Dummy d = Build({{6, 6}}, kPlainVoxel);
    ASSERT_TRUE(WaitBuilt(d));
    rig.rt.Step(1);
    d.body->ReleaseMesh(true, true, nullptr, false);
    // A body for comparison with untouched sleep settings and a small radius. It falls from the
    // same height of 1, at x = -3, clear of the voxels that start between 0 and 0.5.
    engine::SceneObject* ball = rig.rt.Create("Ball");
    ball->GetTransform().SetPosition(engine::Vec3(-3.0f, 1.0f, 0.0f));
    auto* ballBody = ball->AddComponent<engine::Rigidbody>();
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.02f);
    rig.rt.StepSeconds(1.2);  // about 0.45 s to fall 1 m, then a little rolling
    for (const auto& v : d.voxelBodies[0]->VoxelList()) {
        ASSERT_TRUE(v.Get());
        // A ball at rest has its centre one radius above the floor; the tolerance accepts heights
        // from 0 to 0.04.
        EXPECT_NEAR(v->GetTransform().Position().y, 0.02f, 0.02f) << "on the floor";
        EXPECT_TRUE(v->Rigidbody()->IsSleeping());
    }
    EXPECT_FALSE(ballBody->IsSleeping()) << "a body of the defaults rests 2 s first";
    // This makes 3.2 s in all. The ball lands at about 0.45 s and needs 2 s of rest, so it should
    // be asleep from about 2.5 s on, while at 1.2 s it had rested for less than a second.
    rig.rt.StepSeconds(2.0);
    EXPECT_TRUE(ballBody->IsSleeping());
}

TEST_F(VoxelBodyTest, ReleasingWithDestroyRemovesEveryVoxelAndASecondReleaseDoesNothing) {
    Dummy d = Build({{5, 5}, {3, 3}}, kPlainVoxel);
    ASSERT_TRUE(WaitBuilt(d));
    // Handles are copied before the release because the voxels are looked at after their
    // destruction, when plain pointers would be invalid.
    std::vector<engine::Handle<VoxelBase>> all;
    for (auto* v : d.voxelBodies) all.insert(all.end(), v->VoxelList().begin(), v->VoxelList().end());
    ASSERT_EQ(all.size(), 8u);
    d.body->ReleaseMesh(true, true, nullptr, true);
    EXPECT_TRUE(d.body->IsReleased());
    // The destroyed objects are checked after one more frame, once the destruction has taken
    // effect.
    rig.rt.Step(1);
    for (const auto& v : all) EXPECT_EQ(v.Get(), nullptr);
    d.body->ReleaseMesh(true, true, nullptr, false);  // nothing left to release, nothing happens
    // The list keeps its five entries although the voxels are gone, so its size says nothing about
    // how many are alive; a reader has to test each handle.
    EXPECT_TRUE(d.voxelBodies[0]->VoxelList().size() == 5u);
}

TEST_F(VoxelBodyTest, ATemplateWithoutAVoxelBuildsNothingAndLeavesNoStrayObjects) {
    rig.rt.ExpectError("VoxelMeshController: the voxel template 'e4b00000000000000000000000000113' has no Fighters.VoxelBase; no voxel is made.");
    Dummy d = Build({{4, 4}}, kNotAVoxel);
    // A body reports itself loaded even when its template was of no use, so waiting on it ends
    // instead of running into the limit.
    ASSERT_TRUE(WaitBuilt(d));
    rig.rt.Step(1);
    EXPECT_TRUE(d.voxelBodies[0]->VoxelList().empty());
    // The object made from the template has to be removed again when it turns out to have no
    // voxel.
    EXPECT_EQ(rig.rt.World().Find("NotAVoxel"), nullptr);
    EXPECT_TRUE(rig.rt.Log().Contains("has no Fighters.VoxelBase; no voxel is made."));
}

TEST_F(VoxelBodyTest, TheFirstBuiltBodyRaisesTheEventOnceAndThePoseFreezesHalfASecondLater) {
    Dummy d = Build({{4, 4}, {4, 4}}, kPlainVoxel);
    int raised = 0;
    // The listener is added before the wait, since the event is raised while the bodies are being
    // built.
    d.body->EventVoxelsInited.AddListener([&](Fighters::PersonMesh* body, VoxelMeshController* first) {
        ++raised;
        EXPECT_EQ(body, d.body);
        // Both bodies have the same size, and the first in the dummy's list is the one expected to
        // be reported.
        EXPECT_EQ(first, d.voxelBodies[0]);
    });
    ASSERT_TRUE(WaitBuilt(d));
    rig.rt.Step(2);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(d.body->IsFrozen());
    EXPECT_TRUE(d.animator->Enabled());
    // Just past the half second. The freeze switches the animator off and must not raise the event
    // again.
    rig.rt.StepSeconds(0.6);
    EXPECT_TRUE(d.body->IsFrozen());
    EXPECT_FALSE(d.animator->Enabled());
    EXPECT_EQ(raised, 1);
}

TEST_F(VoxelBodyTest, AWeaponTouchingAFlyingVoxelWidensItsColliderForOneSecond) {
    Dummy d = Build({{2, 2}}, kPlainVoxel);
    ASSERT_TRUE(WaitBuilt(d));
    // The release comes first, because the colliders are inactive while the voxels still belong to
    // the body.
    d.body->ReleaseMesh(true, true, nullptr, false);
    VoxelBase* voxel = d.voxelBodies[0]->VoxelList()[0].Get();
    const float rest = voxel->Collider()->Radius();
    EXPECT_NEAR(rest, voxel->m_defaultRadius, 1e-6f);
    engine::SceneObject* weaponObject = rig.rt.Create("Weapon");
    auto* weaponBody = weaponObject->AddComponent<engine::Rigidbody>();
    weaponObject->AddComponent<WeaponController>();
    // The contact is filled in by hand and passed straight to the handler, so the test needs no
    // real collision and depends on no physics timing.
    engine::Collision touch;
    touch.rigidbody = weaponBody;
    voxel->OnCollisionEnter(touch);
    // The radius grows by 1.2 / 0.4 = 3 times. Comparing the ratio keeps the check independent of
    // the template's own size.
    EXPECT_NEAR(voxel->Collider()->Radius() / rest, 1.2f / 0.4f, 1e-5f);
    // The checks sit on both sides of one second: still wide at 0.9 s, back to the resting radius
    // at 1.1 s.
    rig.rt.StepSeconds(0.9);
    EXPECT_NEAR(voxel->Collider()->Radius() / rest, 1.2f / 0.4f, 1e-5f);
    rig.rt.StepSeconds(0.2);
    EXPECT_NEAR(voxel->Collider()->Radius(), rest, 1e-6f);

    // Something that is not a weapon changes nothing.
    engine::Collision bump;
    // This body has no WeaponController, so the handler has to tell the two contacts apart by the
    // object behind the rigidbody.
    bump.rigidbody = rig.rt.Create("Crate")->AddComponent<engine::Rigidbody>();
    voxel->OnCollisionEnter(bump);
    EXPECT_NEAR(voxel->Collider()->Radius(), rest, 1e-6f);
}

// ---- invulnerable zones ----

struct ZoneCase {
    std::string name;
    // Picks the plain or the coloured voxel template; the mesh has a red entry for each vertex
    // either way.
    const char* voxelKey;
    bool headInvulnerable;
    std::size_t voxel;          ///< 0 is on "Hips", 3 on "Head"
    std::string material;       ///< "default", "invulnerable" or "colour"
};
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in that base a second time.
class InvulnerableZoneTest : public VoxelBodyTest, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(InvulnerableZoneTest, AVoxelOnAnInvulnerableBoneTakesTheInvulnerabilityMaterialUnlessColoured) {
    const ZoneCase& c = GetParam();
    // Four vertices, all red: voxels 0 and 1 are on the hips, 2 and 3 on the head.
    Dummy d = Build({{4, 4}}, c.voxelKey, c.headInvulnerable);
    ASSERT_TRUE(WaitBuilt(d));
    rig.rt.Step(3);  // the set-up routine waits for the animator
    VoxelBase* voxel = d.voxelBodies[0]->VoxelList()[c.voxel].Get();
    ASSERT_NE(voxel, nullptr);
    const std::shared_ptr<engine::Material> m = voxel->Renderer()->SharedMaterial();
    ASSERT_NE(m, nullptr);
    // The case's text selects the check, and any word other than these two ends in the colour
    // branch.
    if (c.material == "default") {
        EXPECT_EQ(m, voxel->m_defaultMaterial);
    } else if (c.material == "invulnerable") {
        EXPECT_EQ(m, voxel->m_invulnerabilityMaterial);
    } else {
        // The material's start colour comes from the vertex. The pointer comparison further down
        // shows the sharing: voxels 0 and 3 are on different bones yet use the same material
        // object.
        EXPECT_EQ(m->GetColor("ColorStart"), kRed);
        // One shared material per colour for the whole body.
        EXPECT_EQ(d.voxelBodies[0]->ColorMaterials().size(), 1u);
        EXPECT_EQ(d.voxelBodies[0]->VoxelList()[0]->Renderer()->SharedMaterial(), m);
    }
}

// The first three rows show that a plain voxel changes material only when its bone is in a zone
// and the zone is switched on. The last two show that a coloured voxel keeps its colour on either
// bone.
INSTANTIATE_TEST_SUITE_P(
    Voxels, InvulnerableZoneTest,
    ::testing::Values(ZoneCase{"PlainOnAnOrdinaryBone", kPlainVoxel, true, 0, "default"},
                      ZoneCase{"PlainOnAnInvulnerableBone", kPlainVoxel, true, 3, "invulnerable"},
                      ZoneCase{"PlainOnABoneOfAZoneThatIsNotInvulnerable", kPlainVoxel, false, 3, "default"},
                      ZoneCase{"ColouredOnAnInvulnerableBone", kColoredVoxel, true, 3, "colour"},
                      ZoneCase{"ColouredOnAnOrdinaryBone", kColoredVoxel, true, 0, "colour"}),
    [](const auto& info) { return info.param.name; });

TEST_F(VoxelBodyTest, AVoxelSetUpWithoutADummyBodyLogsItsError) {
    rig.rt.ExpectError("ERROR: VoxelBase: SetupInvulnerabilityMaterial: m_personMesh is NULL! (PlainVoxel)");
    Dummy d = Build({{2, 2}}, kPlainVoxel);
    ASSERT_TRUE(WaitBuilt(d));
    VoxelBase* voxel = d.voxelBodies[0]->VoxelList()[0].Get();
    // Sets up a finished voxel again, this time without a body. The error is logged and the voxel
    // ends on its default material instead of failing.
    voxel->Setup(nullptr, "Hips", nullptr);
    EXPECT_EQ(voxel->Renderer()->SharedMaterial(), voxel->m_defaultMaterial);
    EXPECT_TRUE(rig.rt.Log().Contains("ERROR: VoxelBase: SetupInvulnerabilityMaterial: m_personMesh is NULL!"));
}

// ---- damage effect ----

TEST_F(VoxelBodyTest, TheDamageEffectTakesTheColoursAroundTheHitAndPlaysOnce) {
    rig.rt.ExpectError("ERROR: AudioManager: Instance is NULL!");
    Dummy d = Build({{8, 2}}, kColoredVoxel);
    engine::SceneObject* fxObject = rig.rt.Create("DamageFX", &d.root->GetTransform());
    auto* fx = fxObject->AddComponent<engine::ParticleSystem>();
    fx->Emission().rateOverTime = {0.0f, 0.0f};
    // One burst of 20 with a life of 5 s leaves particles to count a few frames after the effect
    // is shown.
    fx->Emission().bursts = {engine::ParticleBurst{0.0f, 20, 20}};
    fx->Main().startLifetime = {5.0f, 5.0f};
    d.body->m_damageFX = fx;
    // The row is only 0.7 long, so a radius of 10 takes in all eight voxels and the shares do not
    // depend on the exact point of the hit.
    d.body->m_pickerColorRadius = 10.0f;
    ASSERT_TRUE(WaitBuilt(d));
    rig.rt.Step(3);
    d.body->ReleaseMesh(true, true, nullptr, false);
    rig.rt.Step(1);
    const engine::Vec3 hit(0.3f, 1.0f, 0.0f);
    d.body->ShowDamageFX(hit);
    // Right after the call the effect is still a child of the dummy. It is detached and moved to
    // the hit during the frames that follow, hence the two steps.
    EXPECT_NE(fx->GetTransform().Parent(), nullptr);  // a frame later
    rig.rt.Step(2);
    EXPECT_EQ(fx->GetTransform().Parent(), nullptr);
    EXPECT_NEAR(glm::distance(fx->GetTransform().Position(), hit), 0.0f, 1e-4f);
    const auto& ranges = d.body->LastDamageColorRanges();
    ASSERT_EQ(ranges.size(), 2u);  // two red voxels met first, six black ones
    // Two red voxels out of eight give 2 / 8 = 0.25 as the end of the first range; the six black
    // ones fill the rest.
    EXPECT_NEAR(ranges[0].first.y, 0.25f, 1e-5f);
    EXPECT_EQ(ranges[1].second, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_GT(fx->ParticleCount(), 0);
    // No sound player in this scene: the hit sound's request is refused in the log (declared above).
    // A second hit shows nothing more: the effect stays where it was shown.
    d.body->ShowDamageFX(hit + engine::Vec3(1.0f));
    // As many frames as the first showing needed, so a second one would have moved the effect by
    // now.
    rig.rt.Step(2);
    EXPECT_NEAR(glm::distance(fx->GetTransform().Position(), hit), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace fighters_test
