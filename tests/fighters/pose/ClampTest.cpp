// The two handle clamps, edge by edge, and the move rule (plane, clamp, minimum height) of a bare handle.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/testing/TestRuntime.h"
#include "fighters/FightersTypes.h"
#include "fighters/pose/AbstractClamp.h"
#include "fighters/pose/DummyController.h"

namespace pose_test {
namespace {

using namespace Fighters;
using engine::Vec2;
using engine::Vec3;
using Plane = DummyController::EMovePlane;

// The member rt is constructed before the constructor body runs, so both type registrations happen
// after the runtime exists but before a test adds its first component. Each test builds its own
// fixture, so no scene object carries over from one case to the next.
class ClampFixture {
public:
    ClampFixture() {
        engine::RegisterEngineTypes();
        Fighters::RegisterFightersTypes();
    }
    engine::TestRuntime rt;
};

struct SquareCase {
    std::string name;
    Plane plane;
    // Read as (x, y) in the Fight plane but as (z, y) in the Bonus plane. The Bonus offset {2, 1}
    // moves the centre (10, 2, 5) to z = 7, y = 3, so the point (10, 0, 0) ends at z = 6, y = 2.5
    // and keeps its x.
    Vec2 offset;  // the offset of the plane in use
    Vec3 in, out;
};
// GoogleTest finds this overload through the parameter's namespace and prints the case name in a
// failure instead of the raw bytes of the struct, so it has to stay in the same namespace as
// SquareCase.
void PrintTo(const SquareCase& c, std::ostream* os) { *os << c.name; }

class SquareClampEdges : public ::testing::TestWithParam<SquareCase> {};

// Half sizes 1 (x or z) and 0.5 (y) around a centre at (10, 2, 5).
TEST_P(SquareClampEdges, KeepsThePointInsideTheRectangleOfItsPlane) {
    ClampFixture f;
    auto* clamp = f.rt.World().Create("Clamp")->AddComponent<SquareClamp>();
    // Both planes get the same half sizes, so one set-up serves all the cases. Without an offset
    // the Fight range is x 9 to 11 and y 1.5 to 2.5, and the Bonus range is z 4 to 6 with the same
    // y.
    clamp->m_OxClamp = clamp->m_OzBonusClamp = 1.0f;
    clamp->m_OyClamp = clamp->m_OyBonusClamp = 0.5f;
    const SquareCase& c = GetParam();
    (c.plane == Plane::Fight ? clamp->m_centerOffset : clamp->m_centerBonusOffset) = c.offset;
    // The offset is already stored when Setup receives the centre. With {1, -1} in the Fight plane
    // the centre (10, 2) becomes (11, 1), so x may run from 10 to 12 and y from 0.5 to 1.5, and
    // (13, 0) is pulled to (12, 0.5).
    clamp->Setup(Vec3(10.0f, 2.0f, 5.0f), c.plane);
    const Vec3 got = clamp->ClampPosition(c.in);
    EXPECT_NEAR(got.x, c.out.x, 1e-5f);
    EXPECT_NEAR(got.y, c.out.y, 1e-5f);
    EXPECT_NEAR(got.z, c.out.z, 1e-5f);
}

// The closing lambda turns each case's name into part of the test name, so names must be
// non-empty, unique within this list and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Pose, SquareClampEdges,
    ::testing::Values(SquareCase{"FightInsideUnchanged", Plane::Fight, {}, {10.5f, 2.2f, 7.0f}, {10.5f, 2.2f, 7.0f}},
                      SquareCase{"FightRightEdge", Plane::Fight, {}, {13.0f, 2.0f, 7.0f}, {11.0f, 2.0f, 7.0f}},
                      SquareCase{"FightLeftAndBottomCorner", Plane::Fight, {}, {0.0f, -4.0f, 7.0f}, {9.0f, 1.5f, 7.0f}},
                      SquareCase{"FightTopEdgeKeepsZ", Plane::Fight, {}, {10.0f, 9.0f, -3.0f}, {10.0f, 2.5f, -3.0f}},
                      SquareCase{"FightOffsetMovesTheCentre", Plane::Fight, {1.0f, -1.0f}, {13.0f, 0.0f, 0.0f},
                                 {12.0f, 0.5f, 0.0f}},
                      SquareCase{"BonusClampsZAndYKeepsX", Plane::Bonus, {}, {-8.0f, 9.0f, 9.0f}, {-8.0f, 2.5f, 6.0f}},
                      SquareCase{"BonusOffsetIsZThenY", Plane::Bonus, {2.0f, 1.0f}, {10.0f, 0.0f, 0.0f},
                                 {10.0f, 2.5f, 6.0f}}),
    [](const auto& info) { return info.param.name; });

struct CircleCase {
    std::string name;
    Vec3 in, out;
    // Degrees from straight up, positive towards +x and negative towards -x.
    float angle;
};
void PrintTo(const CircleCase& c, std::ostream* os) { *os << c.name; }

class CircleClampEdges : public ::testing::TestWithParam<CircleCase> {};

// Radius 0.5 around the given point (1, 1, 0), the reference direction up.
TEST_P(CircleClampEdges, PutsThePointOnTheCircleAroundTheGivenPoint) {
    ClampFixture f;
    // No radius is set here, so the expected points rest on the component's default of 0.5 and
    // shift if that default changes.
    auto* clamp = f.rt.World().Create("Clamp")->AddComponent<CircleClamp>();
    clamp->Setup(Vec3(1.0f, 1.0f, 0.0f), Plane::Fight);
    const CircleCase& c = GetParam();
    // The call also records the angle that Angle() returns below, so it has to come first. For (4,
    // 1, 0) the direction from the centre is (3, 0), which is 90 degrees, and the result is (1 +
    // 0.5, 1). The z of the input passes through.
    const Vec3 got = clamp->ClampPosition(c.in);
    EXPECT_NEAR(got.x, c.out.x, 1e-4f);
    EXPECT_NEAR(got.y, c.out.y, 1e-4f);
    EXPECT_NEAR(got.z, c.out.z, 1e-4f);
    EXPECT_NEAR(clamp->Angle(), c.angle, 1e-3f);
}

// The left case starts only 0.1 from the centre and is still pushed out to 0.5: the clamp puts
// points on the rim, not merely inside it. A point on the centre has no direction, so it takes
// angle 0 and lands at the top. Straight down reports +180, not -180.
INSTANTIATE_TEST_SUITE_P(
    Pose, CircleClampEdges,
    ::testing::Values(CircleCase{"StraightUpIsTheTop", {1.0f, 5.0f, 2.0f}, {1.0f, 1.5f, 2.0f}, 0.0f},
                      CircleCase{"RightIsPlusNinety", {4.0f, 1.0f, 0.0f}, {1.5f, 1.0f, 0.0f}, 90.0f},
                      CircleCase{"LeftIsMinusNinety", {0.9f, 1.0f, 0.0f}, {0.5f, 1.0f, 0.0f}, -90.0f},
                      CircleCase{"OppositeIsTheBottomAt180", {1.0f, -3.0f, 0.0f}, {1.0f, 0.5f, 0.0f}, 180.0f},
                      CircleCase{"ItsOwnCentreGivesAngleZero", {1.0f, 1.0f, 3.0f}, {1.0f, 1.5f, 3.0f}, 0.0f}),
    [](const auto& info) { return info.param.name; });

TEST(CircleClamp, RotatingAboutAPivotTurnsTheCentreAndPlacesTheHandle) {
    ClampFixture f;
    engine::SceneObject* object = f.rt.World().Create("Handle");
    auto* clamp = object->AddComponent<CircleClamp>();
    clamp->Setup(Vec3(0.0f, 1.0f, 0.0f), Plane::Fight);
    // Called for the angle it stores; the returned position is not needed.
    clamp->ClampPosition(Vec3(0.0f, 5.0f, 0.0f));  // angle 0
    // Only the z of this position survives. RotateDummyAround replaces x and y with a point on the
    // turned circle and leaves z at 2.
    object->GetTransform().SetPosition(Vec3(0.0f, 0.0f, 2.0f));
    clamp->RotateDummyAround(Vec3(0.0f), 90.0f);  // the centre turns from straight up to +x about -z
    EXPECT_NEAR(clamp->StartClampPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(clamp->StartClampPosition().y, 0.0f, 1e-5f);
    // The turned centre is (1, 0) and the stored angle grows from 0 to 90, so the handle sits at
    // (1 + 0.5, 0). Turning the centre alone would leave it at (1, 0.5).
    const Vec3 at = object->GetTransform().Position();
    EXPECT_NEAR(at.x, 1.5f, 1e-5f) << "the handle at angle 0 + 90 on the turned circle";
    EXPECT_NEAR(at.y, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(at.z, 2.0f);
}

struct MoveCase {
    std::string name;
    Plane plane;
    Vec3 target, out;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class HandleMoveRule : public ::testing::TestWithParam<MoveCase> {};

// A handle at (1, 1, 1), minimum height 0.2, without a clamp or a rig (its set-up waits, the plane is set at once).
TEST_P(HandleMoveRule, KeepsThePlaneAndTheMinimumHeight) {
    ClampFixture f;
    engine::SceneObject* object = f.rt.World().Create("Handle");
    // The coordinate a plane holds fixed comes from the handle's own position, which is why each
    // expected result has a 1 in z (Fight) or x (Bonus), whatever the target says.
    object->GetTransform().SetPosition(Vec3(1.0f));
    auto* handle = object->AddComponent<DummyController>();
    const MoveCase& c = GetParam();
    handle->Init(c.plane);
    const Vec3 got = handle->CalculateMovePosition(c.target);
    EXPECT_FLOAT_EQ(got.x, c.out.x);
    EXPECT_FLOAT_EQ(got.y, c.out.y);
    EXPECT_FLOAT_EQ(got.z, c.out.z);
}

INSTANTIATE_TEST_SUITE_P(
    Pose, HandleMoveRule,
    ::testing::Values(MoveCase{"FightKeepsZ", Plane::Fight, {3.0f, 2.0f, -7.0f}, {3.0f, 2.0f, 1.0f}},
                      MoveCase{"FightBelowMinimumIsRaised", Plane::Fight, {3.0f, -1.0f, 9.0f}, {3.0f, 0.2f, 1.0f}},
                      MoveCase{"BonusKeepsX", Plane::Bonus, {-4.0f, 2.0f, 5.0f}, {1.0f, 2.0f, 5.0f}},
                      MoveCase{"BonusBelowMinimumIsRaised", Plane::Bonus, {-4.0f, 0.1f, 5.0f}, {1.0f, 0.2f, 5.0f}}),
    [](const auto& info) { return info.param.name; });

TEST(HandleMoveRule, AClampRunsBeforeTheMinimumHeight) {
    ClampFixture f;
    engine::SceneObject* object = f.rt.World().Create("Handle");
    auto* clamp = object->AddComponent<SquareClamp>();
    clamp->Setup(Vec3(0.0f), Plane::Fight);  // x and y within +-1 of the origin
    auto* handle = object->AddComponent<DummyController>();
    // The clamp is attached by hand because Init is not called here. The handle therefore works in
    // its default plane, which keeps its own z of 0 and drops the target's 3.
    handle->m_clamp = engine::Handle<AbstractClamp>(clamp);
    const Vec3 got = handle->CalculateMovePosition(Vec3(5.0f, -5.0f, 3.0f));
    EXPECT_FLOAT_EQ(got.x, 1.0f);
    EXPECT_FLOAT_EQ(got.y, 0.2f) << "the clamp lets -1 through; the minimum height then raises it";
    EXPECT_FLOAT_EQ(got.z, 0.0f);
}

}  // namespace
}  // namespace pose_test
