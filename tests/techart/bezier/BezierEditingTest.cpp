// Editing a path: the control-position setters, the beautifier, and adding and removing anchors, each with the
// index checks that refuse bad input before anything changes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "techart/bezier/BezierFixture.h"
#include "techart/bezier/ControlPositions.h"

namespace TechArtTests {
namespace {

using Korvo::TechArt::Tools::BezierTool::ControlPositions::ControlPositionSetter;
using Korvo::TechArt::Tools::BezierTool::Data::ControlType;
using engine::Quat;
using engine::Vec3;

// Anchors sit at indices 0, 3 and 6. An index with remainder 1 by three is the forward control of
// the anchor before it, and one with remainder 2 the backward control of the anchor after it.
const std::vector<Vec3> kDefault = {Vec3(0, 0, -1), Vec3(0, 0, 1), Vec3(0, 0, 2), Vec3(0, 0, 4),
                                    Vec3(0, 0, 6),  Vec3(0, 0, 7), Vec3(0, 0, 9)};

struct SetterCase {
    const char* name;
    int index;
    Vec3 pos;
    // Entries not listed must keep their default value, since the test compares the whole list.
    std::vector<std::pair<int, Vec3>> expected;  // the entries that change
};
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

class Setters : public ::testing::TestWithParam<SetterCase> {};

TEST_P(Setters, MoveTheEntryAndItsPartners) {
    const SetterCase& c = GetParam();
    std::vector<Vec3> points = kDefault;
    // The role is derived from the index, so these cases always pass a matching pair. Mismatches
    // are tested separately below.
    ASSERT_TRUE(ControlPositionSetter::Set(points, c.index, static_cast<ControlType>(c.index % 3), c.pos));
    std::vector<Vec3> expected = kDefault;
    for (const auto& [i, p] : c.expected) expected[static_cast<std::size_t>(i)] = p;
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_TRUE(Near(points[i], expected[i])) << "entry " << i;
}

// An anchor carries its controls along by the same offset: moving point 3 by (1, 0, 0) moves 2 and
// 4 by that too. Moving a control turns its partner to the opposite side of the anchor but keeps
// the partner's own length: with point 4 at (1, 0, 4), one unit from the anchor at (0, 0, 4),
// point 2 stays two units away and lands at (-2, 0, 4). The outermost controls have no partner to
// turn.
INSTANTIATE_TEST_SUITE_P(
    ControlPositions, Setters,
    ::testing::Values(
        SetterCase{"AnInnerAnchorTakesBothControls", 3, Vec3(1, 0, 4),
                   {{2, Vec3(1, 0, 2)}, {3, Vec3(1, 0, 4)}, {4, Vec3(1, 0, 6)}}},
        SetterCase{"TheFirstAnchorTakesItsForwardControl", 0, Vec3(1, 0, -1), {{0, Vec3(1, 0, -1)}, {1, Vec3(1, 0, 1)}}},
        SetterCase{"TheLastAnchorTakesItsBackwardControl", 6, Vec3(0, 2, 9), {{5, Vec3(0, 2, 7)}, {6, Vec3(0, 2, 9)}}},
        SetterCase{"AForwardControlAlongTheLineKeepsTheOther", 4, Vec3(0, 0, 6), {}},
        SetterCase{"AForwardControlTurnsTheBackwardOpposite", 4, Vec3(1, 0, 4), {{2, Vec3(-2, 0, 4)}, {4, Vec3(1, 0, 4)}}},
        SetterCase{"ABackwardControlTurnsTheForwardOpposite", 2, Vec3(0, 1, 4), {{2, Vec3(0, 1, 4)}, {4, Vec3(0, -2, 4)}}},
        SetterCase{"TheFirstForwardControlHasNoPartner", 1, Vec3(5, 5, 5), {{1, Vec3(5, 5, 5)}}},
        SetterCase{"TheLastBackwardControlHasNoPartner", 5, Vec3(5, 5, 5), {{5, Vec3(5, 5, 5)}}}),
    [](const ::testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.name); });

// Three separate checks: index 3 exists but has another role, index 9 has an anchor's remainder
// but lies past the 7 points, and type 7 has no setter at all. After all three the list must be as
// it was.
TEST(ControlPositionSetter, AnEntryOfTheWrongRoleOrOutsideTheListIsRefused) {
    engine::TestRuntime rt;
    std::vector<Vec3> points = kDefault;
    rt.ExpectError("ForwardSetter -> Set: index 3 is not a forward control of the 7 points!");
    EXPECT_FALSE(ControlPositionSetter::Set(points, 3, ControlType::ForwardTan, Vec3(1.0f)));
    rt.ExpectError("PivotSetter -> Set: index 9 is not an anchor of the 7 points!");
    EXPECT_FALSE(ControlPositionSetter::Set(points, 9, ControlType::Position, Vec3(1.0f)));
    rt.ExpectError("ControlPositionSetter -> Set: no setter for control type 7!");
    EXPECT_FALSE(ControlPositionSetter::Set(points, 1, static_cast<ControlType>(7), Vec3(1.0f)));
    EXPECT_EQ(points, kDefault);
}

TEST_F(BezierPath, ButifySegmentsOfAStraightRunKeepsEveryControlOnTheLine) {
    // The controls are spaced unevenly on purpose, so that the results below can't be mistaken for
    // values left in place.
    path->Points() = {Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, 3), Vec3(0, 0, 4),
                      Vec3(0, 0, 5), Vec3(0, 0, 7), Vec3(0, 0, 8)};
    path->Rotations() = {Quat(1, 0, 0, 0), Quat(1, 0, 0, 0), engine::math::AngleAxis(90.0f, Vec3(0, 1, 0))};
    path->Scales() = {Vec3(1.0f), Vec3(5.0f), Vec3(3.0f)};
    int notified = 0;
    path->SubscribeOnChanges([&] { ++notified; });
    ASSERT_TRUE(path->Butify(3));
    const auto& p = path->Points();
    // The outer controls fall onto the end anchors at 0 and 8, while those of the middle anchor at
    // 4 end up halfway to its neighbours, at 2 and 6.
    EXPECT_TRUE(Near(p[1], Vec3(0, 0, 0)));
    EXPECT_TRUE(Near(p[5], Vec3(0, 0, 8)));
    EXPECT_TRUE(Near(p[4], Vec3(0, 0, 6)));
    EXPECT_TRUE(Near(p[2], Vec3(0, 0, 2)));
    // The anchor's own scale of 5 is replaced by the average of its neighbours, (1 + 3) / 2 = 2.
    // Its rotation becomes the one halfway between 0 and 90 degrees.
    EXPECT_TRUE(Near(path->Scales()[1], Vec3(2.0f)));
    EXPECT_TRUE(SameRotation(path->Rotations()[1], engine::math::AngleAxis(45.0f, Vec3(0, 1, 0))));
    EXPECT_EQ(notified, 1);
}

// An end anchor has a neighbour on one side only, so the work is done round the next anchor
// inwards, here point 3 at z = 4.
TEST_F(BezierPath, ButifyOfAnEndAnchorRebuildsTheControlsRoundTheMiddleAnchor) {
    ASSERT_TRUE(path->Butify(0));
    const auto& p = path->Points();
    // Directions kept; each length half the projection of the facing control: P's forward control faces M's
    // backward control (3 units out), so it lies 1.5 out.
    EXPECT_TRUE(Near(p[1], Vec3(0, 0, 0.5f)));
    EXPECT_TRUE(Near(p[5], Vec3(0, 0, 7.5f)));
    // Point 4 faces point 5, which was at 7, three units from the anchor at 4, giving 4 + 1.5 =
    // 5.5. The lengths must come from the positions before the call: measured to the new point 5
    // at 7.5 the result would be 5.75. The same holds for point 2, measured to the old point 1.
    EXPECT_TRUE(Near(p[4], Vec3(0, 0, 5.5f)));
    EXPECT_TRUE(Near(p[2], Vec3(0, 0, 2.5f)));
    ASSERT_TRUE(path->Butify(6)) << "the last anchor rebuilds round the same middle anchor";
}

// `prepare` brings the path into the state the case needs and may be null for the default path.
// `call` makes the edit and passes on its result.
struct EditCase {
    const char* name;
    std::function<void(Korvo::TechArt::Tools::BezierTool::Data::BezierData&)> prepare;
    std::function<bool(Korvo::TechArt::Tools::BezierTool::Data::BezierData&)> call;
    const char* error;
};
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class RefusedEdits : public BezierPath, public ::testing::WithParamInterface<EditCase> {};

TEST_P(RefusedEdits, ChangeNothingAndNotifyNobody) {
    const EditCase& c = GetParam();
    if (c.prepare) c.prepare(*path);
    // These are copies, taken after the preparation. References would compare the lists with
    // themselves, and copies made earlier would count the preparation as a change.
    const auto points = path->Points();
    const auto rotations = path->Rotations();
    const auto scales = path->Scales();
    int notified = 0;
    path->SubscribeOnChanges([&] { ++notified; });
    rt.ExpectError(c.error);
    EXPECT_FALSE(c.call(*path));
    EXPECT_EQ(path->Points(), points);
    EXPECT_EQ(path->Rotations(), rotations);
    EXPECT_EQ(path->Scales(), scales);
    EXPECT_EQ(notified, 0);
}

using Data = Korvo::TechArt::Tools::BezierTool::Data::BezierData;
// The smallest path that still has a segment: four points and two anchors, so rotations and scales
// are cut to two to match.
void OneSegment(Data& d) {
    d.Points() = {Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 0, 2), Vec3(0, 0, 3)};
    d.Rotations().resize(2);
    d.Scales().resize(2);
}

// Index 6 is a valid anchor, but no segment begins there, so a point can't be added after it. With
// one segment, beautifying anchor 0 turns to anchor 3, which has no anchor behind it. Removal also
// compares the rotations and scales with the anchor count, (7 - 1) / 3 + 1 = 3, before it erases
// from any list.
INSTANTIATE_TEST_SUITE_P(
    Edits, RefusedEdits,
    ::testing::Values(
        EditCase{"ButifyOfAControl", nullptr, [](Data& d) { return d.Butify(1); },
                 "BezierButificator -> Butify: index 1 is not an anchor of the 7 points!"},
        EditCase{"ButifyPastTheList", nullptr, [](Data& d) { return d.Butify(9); }, "BezierButificator -> Butify: index 9"},
        EditCase{"ButifyOfAnEndOfOneSegment", &OneSegment, [](Data& d) { return d.Butify(0); },
                 "BezierButificator -> RebuildControls: anchor 3 needs an anchor on each side (4 points)!"},
        EditCase{"AddingInAControl", nullptr, [](Data& d) { return d.AddControlPoint(2, Vec3(0.0f)); },
                 "BezierData -> AddControlPoint: index 2 is not the first anchor of a segment of the 7 points!"},
        EditCase{"AddingAfterTheLastAnchor", nullptr, [](Data& d) { return d.AddControlPoint(6, Vec3(0.0f)); },
                 "BezierData -> AddControlPoint: index 6"},
        EditCase{"RemovingAControl", nullptr, [](Data& d) { return d.RemoveControlPoint(4); },
                 "BezierData -> RemoveControlPoint: index 4 is not an anchor of the 7 points!"},
        EditCase{"RemovingFromOneSegment", &OneSegment, [](Data& d) { return d.RemoveControlPoint(0); },
                 "BezierData -> RemoveControlPoint: the path has one segment only; it keeps both anchors!"},
        EditCase{"RemovingWithTooFewRotations", [](Data& d) { d.Rotations().pop_back(); },
                 [](Data& d) { return d.RemoveControlPoint(3); },
                 "BezierData -> RemoveControlPoint: 2 rotations and 3 scales for 3 anchors!"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// A new anchor comes with both its controls, so the points grow from 7 to 10 and the rotations and
// scales by one each.
TEST_F(BezierPath, AddingAPointSplitsTheSegmentAtTheNearestSample) {
    path->Scales()[0] = Vec3(1.0f);
    path->Scales()[1] = Vec3(3.0f);
    int notified = 0;
    path->SubscribeOnChanges([&] { ++notified; });
    ASSERT_TRUE(path->AddControlPoint(0, Vec3(0, 0, 1.5f)));
    EXPECT_EQ(notified, 1);
    ASSERT_EQ(path->Points().size(), 10u);
    EXPECT_EQ(path->Rotations().size(), 4u);
    EXPECT_EQ(path->Scales().size(), 4u);
    const auto& p = path->Points();
    // At t = 0.5 the segment passes z = (-1 + 3 + 6 + 4) / 8 = 1.5. The tolerance allows for the
    // anchor landing on a sample near that parameter instead of on the requested point itself.
    EXPECT_NEAR(p[3].z, 1.5f, 0.05f) << "the new anchor";
    EXPECT_LT(p[2].z, p[3].z) << "its backward control before it";
    EXPECT_GT(p[4].z, p[3].z) << "its forward control after it";
    EXPECT_TRUE(Near(p[6], Vec3(0, 0, 4))) << "the old anchor moved up by three";
    EXPECT_TRUE(Near(path->Scales()[1], Vec3(2.0f))) << "the average of its neighbours";
}

TEST_F(BezierPath, RemovingAnchorsKeepsAWholePath) {
    // Removing an inner anchor takes its two controls with it, points 2 to 4, so the remaining
    // controls at 1 and 7 become the pair of the joined segment.
    ASSERT_TRUE(path->RemoveControlPoint(3));
    EXPECT_EQ(path->Points(), (std::vector<Vec3>{Vec3(0, 0, -1), Vec3(0, 0, 1), Vec3(0, 0, 7), Vec3(0, 0, 9)}));
    EXPECT_EQ(path->Rotations().size(), 2u);

    path->Reset();
    // An end anchor has one control of its own, so the neighbour's facing control goes as well:
    // points 0 to 2 here, and 4 to 6 for the last anchor. Each removal takes three points and
    // keeps the count at 3n + 1.
    ASSERT_TRUE(path->RemoveControlPoint(0));
    EXPECT_EQ(path->Points(), (std::vector<Vec3>{Vec3(0, 0, 4), Vec3(0, 0, 6), Vec3(0, 0, 7), Vec3(0, 0, 9)}));
    EXPECT_EQ(path->Scales().size(), 2u);

    path->Reset();
    ASSERT_TRUE(path->RemoveControlPoint(6));
    EXPECT_EQ(path->Points(), (std::vector<Vec3>{Vec3(0, 0, -1), Vec3(0, 0, 1), Vec3(0, 0, 2), Vec3(0, 0, 4)}));
    EXPECT_EQ(path->Rotations().size(), 2u);
}

// With three segments, the anchor that follows the removed one still has an anchor on each side,
// which rebuilding its controls requires. On the default path of two segments it would have become
// the end.
TEST_F(BezierPath, RemovingAnInnerAnchorRebuildsTheControlsRoundTheNext) {
    ASSERT_TRUE(path->AddControlPoint(3, Vec3(0, 0, 6)));  // three segments: anchors -1, 4, ~6, 9
    ASSERT_EQ(path->Points().size(), 10u);
    ASSERT_TRUE(path->RemoveControlPoint(3));
    // The exact z of the rebuilt controls depends on where the added anchor landed, so the check
    // below looks at x and y alone: nothing may leave the axis.
    ASSERT_EQ(path->Points().size(), 7u);
    EXPECT_EQ(path->Rotations().size(), 3u);
    // The anchor after the removed one now sits at index 3, its controls on the line through its neighbours.
    for (const Vec3& q : path->Points()) EXPECT_TRUE(Near(Vec3(q.x, q.y, 0), Vec3(0.0f)));
}

}  // namespace
}  // namespace TechArtTests
