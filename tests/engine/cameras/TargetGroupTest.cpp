// Target groups: the member rules (append, last entry found, last entry removed, a non-member left alone) as a
// table of operations, and the weighted bounds the cameras frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/cameras/TargetGroup.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

using namespace math;

// One step on the group: '+' adds the member with the weight, '-' removes it.
struct Op {
    char kind;
    char member;  // 'A', 'B' or 'C' (C is never added by any case before it is asked for)
    float weight = 1.0f;
};

struct MemberCase {
    const char* name;
    std::vector<Op> ops;
    std::string expected;  // the entries afterwards, "A1 B0.5"
    int findA;             // FindMember(A) afterwards
};

void PrintTo(const MemberCase& c, std::ostream* os) { *os << c.name; }

class TargetGroupMembers : public ::testing::TestWithParam<MemberCase> {};

TEST_P(TargetGroupMembers, FollowTheListRules) {
    TestRuntime rt;
    SceneObject* members[3] = {rt.Create("A"), rt.Create("B"), rt.Create("C")};
    auto* group = rt.Create("Group")->AddComponent<TargetGroup>();
    for (const Op& op : GetParam().ops) {
        Transform& t = members[op.member - 'A']->GetTransform();
        if (op.kind == '+')
            group->AddMember(t, op.weight, 1.0f);
        else
            group->RemoveMember(t);
    }
    std::string entries;
    for (const TargetGroup::Target& t : group->Targets()) {
        if (!entries.empty()) entries += ' ';
        char weight[16];
        std::snprintf(weight, sizeof weight, "%g", t.weight);
        entries += t.target.Get()->Name() + weight;
    }
    EXPECT_EQ(entries, GetParam().expected);
    EXPECT_EQ(group->FindMember(members[0]->GetTransform()), GetParam().findA);
    EXPECT_EQ(group->FindMember(members[2]->GetTransform()), -1) << "C is never a member";
}

INSTANTIATE_TEST_SUITE_P(
    Rules, TargetGroupMembers,
    ::testing::Values(
        MemberCase{"AddAppends", {{'+', 'A', 1}, {'+', 'B', 0.5f}}, "A1 B0.5", 0},
        MemberCase{"AddingAMemberAgainAppendsASecondEntry", {{'+', 'A', 1}, {'+', 'B', 1}, {'+', 'A', 0.25f}},
                   "A1 B1 A0.25", 2},
        MemberCase{"RemoveDropsOnlyTheLastEntry",
                   {{'+', 'A', 1}, {'+', 'B', 1}, {'+', 'A', 0.25f}, {'-', 'A'}}, "A1 B1", 0},
        MemberCase{"RemovingTwiceDropsBothEntries",
                   {{'+', 'A', 1}, {'+', 'B', 1}, {'+', 'A', 0.25f}, {'-', 'A'}, {'-', 'A'}}, "B1", -1},
        MemberCase{"RemovingANonMemberChangesNothing", {{'+', 'A', 1}, {'+', 'B', 1}, {'-', 'C'}}, "A1 B1", 0},
        MemberCase{"RemovingFromAnEmptyGroupChangesNothing", {{'-', 'A'}}, "", -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TargetGroupBounds, WeightsDrawMembersInAndWeightZeroCountsForNothing) {
    TestRuntime rt;
    SceneObject* a = rt.Create("A");
    SceneObject* b = rt.Create("B");
    SceneObject* far = rt.Create("Far");
    a->GetTransform().SetPosition(Vec3(-2, 0, 0));
    b->GetTransform().SetPosition(Vec3(2, 0, 0));
    far->GetTransform().SetPosition(Vec3(100, 0, 0));
    SceneObject* groupObject = rt.Create("Group");
    auto* group = groupObject->AddComponent<TargetGroup>();
    EXPECT_TRUE(group->IsEmpty());
    Vec3 centre;
    float radius = 0.0f;
    EXPECT_FALSE(group->BoundingSphere(centre, radius));

    group->AddMember(a->GetTransform(), 1.0f, 1.0f);
    group->AddMember(b->GetTransform(), 1.0f, 1.0f);
    group->AddMember(far->GetTransform(), 0.0f, 5.0f);
    ASSERT_TRUE(group->BoundingSphere(centre, radius));
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(radius, 3.0f, 1e-5f) << "two unit spheres two units either side of the centre";

    // Half the weight: B is drawn halfway to the weighted mean (2/3 of the way from A), its radius halved.
    group->Targets()[1].weight = 0.5f;
    ASSERT_TRUE(group->BoundingSphere(centre, radius));
    const float mean = (-2.0f + 2.0f * 0.5f) / 1.5f;
    const float bx = mean + (2.0f - mean) * 0.5f;
    EXPECT_NEAR(centre.x, ((-3.0f) + (bx + 0.5f)) * 0.5f, 1e-5f);

    // The group's own object follows the centre in the camera stage.
    rt.Step();
    EXPECT_NEAR(groupObject->GetTransform().Position().x, centre.x, 1e-5f);

    // A destroyed member drops out of the bounds, and the camera stage drops its entry; the others keep theirs.
    rt.World().Destroy(b);
    rt.Step();
    ASSERT_TRUE(group->BoundingSphere(centre, radius));
    EXPECT_NEAR(centre.x, -2.0f, 1e-5f);
    EXPECT_NEAR(radius, 1.0f, 1e-5f);
    ASSERT_EQ(group->Targets().size(), 2u);
    EXPECT_EQ(group->Targets()[0].target.Get(), a);
    EXPECT_EQ(group->Targets()[1].target.Get(), far);
    rt.World().Destroy(a);
    rt.Step();
    EXPECT_TRUE(group->IsEmpty());
    EXPECT_NEAR(groupObject->GetTransform().Position().x, -2.0f, 1e-5f) << "an empty group stays where it was";
}

}  // namespace
}  // namespace engine
