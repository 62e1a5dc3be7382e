/*
 * Queries one fixed row of four colliders with rays and spheres and compares the names that come
 * back, order included. Each test builds its own QueryScene, takes the PhysicsWorld from that
 * scene's runtime and queries it without calling Step, so the answers must come from the
 * components and transforms as they stand. The parameterised suite crosses layer masks with
 * trigger choices; the two plain tests cover ray length, zero directions, the global trigger
 * setting and a collider moved between two queries.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/physics/PhysicsTestHelpers.h"

namespace engine {
namespace {

using testing::BodyKind;
using testing::MakeBox;
using testing::Physics;

// Along the x axis: a solid box at x = 2 (layer 0), a trigger at x = 4 (layer 0) on a kinematic body, a solid
// sphere at x = 6 on layer 9, and a box at x = 8 on "Ignore Raycast".
struct QueryScene {
    TestRuntime rt;
    QueryScene() {
        // Must stay the first object created: the overlap test moves it by taking the front of the
        // world's roots.
        MakeBox(rt, "Solid", {2, 0, 0}, {1, 1, 1}, BodyKind::None);
        SceneObject* holder = rt.Create("Holder");
        holder->GetTransform().SetPosition({4, 0, 0});
        holder->AddComponent<Rigidbody>()->SetIsKinematic(true);
        // The position is in world space even with a parent. Its near face therefore lies at x =
        // 3.5, which the short rays from x = 3.2 depend on.
        SceneObject* trigger = MakeBox(rt, "Trigger", {4, 0, 0}, {1, 1, 1}, BodyKind::None, &holder->GetTransform());
        trigger->GetComponent<Collider>()->SetIsTrigger(true);
        SceneObject* ball = rt.Create("Ball");
        ball->GetTransform().SetPosition({6, 0, 0});
        ball->SetLayer(9);
        ball->AddComponent<SphereCollider>();
        SceneObject* hidden = MakeBox(rt, "Hidden", {8, 0, 0}, {1, 1, 1}, BodyKind::None);
        // Layer 2 is outside kDefaultRaycastLayers, so this box turns up only under kAllLayers.
        hidden->SetLayer(2);
    }
};

struct RayCase {
    const char* name;
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    std::vector<std::string> hits;  // nearest first
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class PhysicsRaycast : public ::testing::TestWithParam<RayCase> {};

TEST_P(PhysicsRaycast, HitsWhatTheMaskAndTriggerChoiceAllow) {
    const RayCase& c = GetParam();
    QueryScene scene;
    PhysicsWorld& physics = Physics(scene.rt);
    std::vector<std::string> names;
    // The direction has length 3 here and length 1 in the single cast below; both must find the
    // same nearest collider.
    for (const RaycastHit& h : physics.RaycastAll({-1, 0, 0}, {3, 0, 0}, 100.0f, c.mask, c.triggers))
        names.push_back(h.collider->Object().Name());
    EXPECT_EQ(names, c.hits);

    RaycastHit hit;
    const bool any = physics.Raycast({-1, 0, 0}, {1, 0, 0}, hit, 100.0f, c.mask, c.triggers);
    ASSERT_EQ(any, !c.hits.empty());
    // A miss leaves hit without a collider, so the checks below must not run for an empty list.
    if (!any) return;
    EXPECT_EQ(hit.collider->Object().Name(), c.hits.front());
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    // The ray starts at x = -1, so the distance is point.x + 1: the solid's face at 1.5 gives 2.5.
    EXPECT_NEAR(hit.point.x + 1.0f, hit.distance, 1e-4f);
}

constexpr std::uint32_t kLayer0 = 1u << 0;
// GoogleTest needs test names that are unique and made of letters, digits or underscores, so the
// case names must be too.
INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRaycast,
    ::testing::Values(RayCase{"DefaultMaskHitsTriggersButNotIgnoreRaycast", kDefaultRaycastLayers,
                              QueryTriggerInteraction::UseGlobal, {"Solid", "Trigger", "Ball"}},
                      RayCase{"IgnoringTriggers", kDefaultRaycastLayers, QueryTriggerInteraction::Ignore,
                              {"Solid", "Ball"}},
                      RayCase{"EveryLayer", kAllLayers, QueryTriggerInteraction::Collide,
                              {"Solid", "Trigger", "Ball", "Hidden"}},
                      RayCase{"OneLayer", 1u << 9, QueryTriggerInteraction::UseGlobal, {"Ball"}},
                      RayCase{"NoLayer", 0u, QueryTriggerInteraction::Collide, {}},
                      RayCase{"LayerZeroWithoutTriggers", kLayer0, QueryTriggerInteraction::Ignore, {"Solid"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsQueries, RaysStopAtTheirLengthAndIgnoreZeroDirections) {
    QueryScene scene;
    PhysicsWorld& physics = Physics(scene.rt);
    RaycastHit hit;
    EXPECT_FALSE(physics.Raycast({-1, 0, 0}, {1, 0, 0}, hit, 2.0f));  // the solid's face is 2.5 m away
    // A length of 2.6 ends at x = 1.6, just inside the box; the 2.0 above ends at x = 1, short of
    // it.
    EXPECT_TRUE(physics.Raycast({-1, 0, 0}, {1, 0, 0}, hit, 2.6f));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_FALSE(physics.Raycast({-1, 0, 0}, {0, 0, 0}, hit));
    EXPECT_EQ(hit.collider->Object().Name(), "Solid");  // left as it was
    // The global setting decides when the query does not.
    physics.SetQueriesHitTriggers(false);
    // The segment from x = 3.2 to 4.2 can touch only the trigger, so the trigger setting alone
    // decides between 0 and 1.
    EXPECT_EQ(physics.RaycastAll({3.2f, 0, 0}, {1, 0, 0}, 1.0f).size(), 0u);
    EXPECT_EQ(physics.RaycastAll({3.2f, 0, 0}, {1, 0, 0}, 1.0f, kAllLayers, QueryTriggerInteraction::Collide).size(),
              1u);
}

TEST(PhysicsQueries, SphereOverlapsByLayerMaskWithAndWithoutTriggers) {
    QueryScene scene;
    PhysicsWorld& physics = Physics(scene.rt);
    auto names = [&](const Vec3& centre, float radius, std::uint32_t mask, QueryTriggerInteraction q) {
        std::vector<std::string> out;
        for (Collider* c : physics.OverlapSphere(centre, radius, mask, q)) out.push_back(c->Object().Name());
        return out;
    };
    using V = std::vector<std::string>;
    // The sphere spans x = 2.4 to 3.6 and so reaches 0.1 into the solid, which ends at 2.5, and
    // 0.1 into the trigger, which starts at 3.5.
    EXPECT_EQ(names({3, 0, 0}, 0.6f, kAllLayers, QueryTriggerInteraction::UseGlobal), (V{"Solid", "Trigger"}));
    EXPECT_EQ(names({3, 0, 0}, 0.6f, kAllLayers, QueryTriggerInteraction::Ignore), (V{"Solid"}));
    EXPECT_EQ(names({5, 0, 0}, 10.0f, 1u << 9, QueryTriggerInteraction::Collide), (V{"Ball"}));
    EXPECT_EQ(names({5, 0, 0}, 10.0f, kAllLayers, QueryTriggerInteraction::Collide),
              (V{"Solid", "Trigger", "Ball", "Hidden"}));
    // Empty because the sphere's lowest point is y = 2.5 while the boxes end at y = 0.5.
    EXPECT_EQ(names({3, 3, 0}, 0.5f, kAllLayers, QueryTriggerInteraction::Collide), (V{}));
    // Queries see objects moved this frame, before any step ran.
    SceneObject* solid = scene.rt.World().Roots().front();
    solid->GetTransform().SetPosition({3, 3, 0});
    EXPECT_EQ(names({3, 3, 0}, 0.5f, kAllLayers, QueryTriggerInteraction::Collide), (V{"Solid"}));
}

}  // namespace
}  // namespace engine
