// The floating name labels: which fighters get and keep a label, labels following their fighters, the label
// template's load, and the pop-up messages' round trip through their pool.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/scene/SceneWorld.h"
#include "engine/ui/Text.h"
#include "fighters/stats/LabelsTestSupport.h"
#include "fighters/stats/UIStatsMessage.h"

namespace labels_test {
namespace {

using Mono::Stats::StatsManager;
using Mono::Stats::UIStatsController;
using Mono::Stats::UIStatsMessage;

constexpr engine::Vec3 kInside{0.5f, 0.5f, 5.0f};

struct VisibilityCase {
    const char* name;
    bool hadLabel;          ///< the fighter was labelled (inside the view) the frame before
    engine::Vec3 viewport;  ///< then it stands here
    bool alive;
    bool active;
    bool expectLabel;
};

void PrintTo(const VisibilityCase& c, std::ostream* os) { *os << c.name; }

class LabelVisibility : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(LabelVisibility, FollowsTheViewBounds) {
    const VisibilityCase& c = GetParam();
    LabelsRig rig;
    StatsManager* manager = rig.MakeManager();
    LabelTarget* fighter = rig.MakeFighter("Bob", engine::Vec3(0.0f));
    // Labelled inside the view, or unlabelled out of it.
    fighter->viewport = c.hadLabel ? kInside : engine::Vec3(3.0f, 0.5f, 5.0f);
    manager->Setup({fighter}, rig.uiCamera);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return manager->LoadHandler() && manager->LoadHandler()->IsDone(); }, 10));
    rig.rt.Step();
    ASSERT_EQ(manager->LabelOf(fighter) != nullptr, c.hadLabel);

    fighter->viewport = c.viewport;
    fighter->alive = c.alive;
    fighter->active = c.active;
    rig.rt.Step();
    EXPECT_EQ(manager->LabelOf(fighter) != nullptr, c.expectLabel);
    EXPECT_EQ(manager->VisiblePlayers().size(), c.expectLabel ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Labels, LabelVisibility,
    ::testing::Values(
        VisibilityCase{"NewInside", false, kInside, true, true, true},
        VisibilityCase{"KeepsAtRightEdge", true, {1.1f, 0.5f, 5.0f}, true, true, true},
        VisibilityCase{"NoNewAtRightEdge", false, {1.1f, 0.5f, 5.0f}, true, true, false},
        VisibilityCase{"KeepsAtLeftEdge", true, {-0.1f, 0.5f, 5.0f}, true, true, true},
        VisibilityCase{"NoNewAtLeftEdge", false, {-0.1f, 0.5f, 5.0f}, true, true, false},
        VisibilityCase{"KeepsAtTopEdge", true, {0.5f, 1.1f, 5.0f}, true, true, true},
        VisibilityCase{"NoNewAtBottomEdge", false, {0.5f, -0.1f, 5.0f}, true, true, false},
        VisibilityCase{"KeepsAtDepthZero", true, {0.5f, 0.5f, 0.0f}, true, true, true},
        VisibilityCase{"NoNewAtDepthZero", false, {0.5f, 0.5f, 0.0f}, true, true, false},
        VisibilityCase{"LosesPastTheRight", true, {1.2f, 0.5f, 5.0f}, true, true, false},
        VisibilityCase{"LosesBehindTheCamera", true, {0.5f, 0.5f, -1.0f}, true, true, false},
        VisibilityCase{"DeadLosesIt", true, kInside, false, true, false},
        VisibilityCase{"DeadGetsNone", false, kInside, false, true, false},
        VisibilityCase{"InactiveKeepsItOutside", true, {2.0f, 0.5f, 5.0f}, true, false, true},
        VisibilityCase{"InactiveGetsNone", false, kInside, true, false, false}),
    [](const ::testing::TestParamInfo<VisibilityCase>& info) { return std::string(info.param.name); });

// A fighter taken out of the list loses its label on the next frame; so does one that is destroyed.
TEST(Labels, FightersRemovedOrDestroyedLoseTheirLabels) {
    LabelsRig rig;
    StatsManager* manager = rig.MakeManager();
    LabelTarget* a = rig.MakeFighter("A", engine::Vec3(0.0f));
    LabelTarget* b = rig.MakeFighter("B", engine::Vec3(0.0f));
    LabelTarget* c = rig.MakeFighter("C", engine::Vec3(0.0f));
    for (LabelTarget* f : {a, b, c}) f->viewport = kInside;
    manager->Setup({a, b, c}, rig.uiCamera);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return manager->VisiblePlayers().size() == 3; }, 10));
    engine::Handle<UIStatsController> labelOfB(manager->LabelOf(b));

    manager->Setup({a, c}, rig.uiCamera);
    rig.rt.Step();
    EXPECT_EQ(manager->LabelOf(b), nullptr);
    EXPECT_EQ(labelOfB.Get(), nullptr);  // destroyed, not just forgotten

    engine::Destroy(&c->Object());
    rig.rt.Step();
    ASSERT_EQ(manager->VisiblePlayers().size(), 1u);
    EXPECT_NE(manager->LabelOf(a), nullptr);

    manager->SetStatsAlpha(0.25f);
    EXPECT_FLOAT_EQ(rig.group->Alpha(), 0.25f);
    manager->Dispose();
    EXPECT_TRUE(manager->VisiblePlayers().empty());
}

// The label follows its fighter on screen in the physics step, and a farther fighter's label is smaller.
TEST(Labels, LabelsFollowTheirFightersAndShrinkWithDistance) {
    LabelsRig rig;
    StatsManager* manager = rig.MakeManager();
    LabelTarget* near = rig.MakeFighter("Near", engine::Vec3(-1.0f, 0.0f, 0.0f));
    LabelTarget* far = rig.MakeFighter("Far", engine::Vec3(1.0f, 0.0f, 6.0f));
    manager->Setup({near, far}, rig.uiCamera);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return manager->VisiblePlayers().size() == 2; }, 10));
    UIStatsController* label = manager->LabelOf(near);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->m_nicknameText->GetText(), "Near");

    // Placed on the anchor at once, in the parent's space.
    const engine::Vec2 start = rig.ExpectedLocal(*near);
    EXPECT_NEAR(label->GetTransform().LocalPosition().x, start.x, 0.01f);
    EXPECT_NEAR(label->GetTransform().LocalPosition().y, start.y, 0.01f);
    EXPECT_FLOAT_EQ(label->GetTransform().LocalPosition().z, 0.0f);

    // Moved: the target moves at once, the label converges on it over the following steps.
    near->GetTransform().SetPosition(engine::Vec3(1.5f, 0.5f, 0.0f));
    const engine::Vec2 moved = rig.ExpectedLocal(*near);
    ASSERT_GT(glm::length(moved - start), 100.0f);
    rig.rt.StepSeconds(0.5);
    EXPECT_NEAR(label->TargetLocalPosition().x, moved.x, 0.01f);
    EXPECT_NEAR(label->GetTransform().LocalPosition().x, moved.x, 0.5f);
    EXPECT_NEAR(label->GetTransform().LocalPosition().y, moved.y, 0.5f);

    const float nearDepth = near->GetViewportPosition().z;
    const float farDepth = far->GetViewportPosition().z;
    const float nearScale = label->m_contentRectTransform->GetTransform().LocalScale().x;
    const float farScale = manager->LabelOf(far)->m_contentRectTransform->GetTransform().LocalScale().x;
    EXPECT_NEAR(nearScale, label->m_playerViewportPositionZ / nearDepth, 1e-4f);
    EXPECT_NEAR(farScale, label->m_playerViewportPositionZ / farDepth, 1e-4f);
    EXPECT_LT(farScale, nearScale);
}

// A fighter whose anchor is the world's origin shows no nickname (the anchor data is missing).
TEST(Labels, NicknameHiddenWhileTheAnchorIsZero) {
    LabelsRig rig;
    StatsManager* manager = rig.MakeManager();
    LabelTarget* fighter = rig.MakeFighter("Origin", engine::Vec3(0.0f));
    fighter->statsHeight = 0.0f;
    manager->Setup({fighter}, rig.uiCamera);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return manager->LabelOf(fighter) != nullptr; }, 10));
    engine::Text* text = manager->LabelOf(fighter)->m_nicknameText.Get();
    EXPECT_FALSE(text->Enabled());
    fighter->GetTransform().SetPosition(engine::Vec3(0.0f, 0.5f, 0.0f));
    rig.rt.Step(3);
    EXPECT_TRUE(text->Enabled());
}

// The template loads once, on the first Setup (or frame), and labels are made only when it has arrived.
TEST(Labels, TemplateLoadsOnceAndLabelsComeAfterIt) {
    LabelsRig rig;
    StatsManager* manager = rig.MakeManager();
    LabelTarget* fighter = rig.MakeFighter("Bob", engine::Vec3(0.0f));
    fighter->viewport = kInside;
    manager->Setup({fighter}, rig.uiCamera);
    const auto load = manager->LoadHandler();
    ASSERT_NE(load, nullptr);
    if (!load->IsDone()) {
        EXPECT_TRUE(manager->VisiblePlayers().empty());
    }
    manager->Setup({fighter}, rig.uiCamera);
    EXPECT_EQ(manager->LoadHandler(), load);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return load->IsDone(); }, 10));
    rig.rt.Step();
    EXPECT_EQ(manager->LoadHandler(), load);
    EXPECT_EQ(manager->VisiblePlayers().size(), 1u);
    // Set up again once loaded: checked at once, still one label; no camera given keeps the one it has.
    manager->Setup({fighter}, nullptr);
    EXPECT_EQ(manager->VisiblePlayers().size(), 1u);
    EXPECT_EQ(manager->m_uiCamera.Get(), rig.uiCamera);
}

TEST(Labels, TemplateThatFailsToLoadLeavesTheLabelsOff) {
    LabelsRig rig;
    rig.rt.ExpectError("Error on load");
    StatsManager* manager = rig.MakeManager("Fighters/Stats/NoSuchLabel");
    LabelTarget* fighter = rig.MakeFighter("Bob", engine::Vec3(0.0f));
    fighter->viewport = kInside;
    manager->Setup({fighter}, rig.uiCamera);
    rig.rt.Step(5);
    EXPECT_TRUE(manager->VisiblePlayers().empty());
}

// ShowMessage pops a message up at the label; the show animation's end event sends it back into the pool,
// and the next message reuses it.
TEST(Labels, MessagePopsUpAndReturnsToThePoolAfterItsAnimation) {
    LabelsRig rig;
    StatsManager* manager = rig.MakeManager();
    LabelTarget* fighter = rig.MakeFighter("Bob", engine::Vec3(0.0f));
    manager->Setup({fighter}, rig.uiCamera);
    ASSERT_TRUE(rig.rt.StepUntil([&] { return manager->LabelOf(fighter) != nullptr; }, 10));
    UIStatsController* label = manager->LabelOf(fighter);

    label->ShowMessage("Nice!");
    UIStatsMessage* popup = nullptr;
    for (engine::Transform* child : rig.parent->GetTransform().Children())
        if (auto* m = child->Object().GetComponent<UIStatsMessage>()) popup = m;
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->Object().ActiveSelf());
    EXPECT_EQ(popup->m_statsMessageText->GetText(), "Nice!");
    EXPECT_NEAR(popup->GetTransform().Position().x, label->GetTransform().Position().x, 1e-3f);

    rig.rt.StepSeconds(0.6);
    EXPECT_TRUE(popup->Object().ActiveSelf());
    rig.rt.StepSeconds(1.0);
    EXPECT_FALSE(popup->Object().ActiveSelf());

    label->ShowMessage("Again");
    int popups = 0;
    for (engine::Transform* child : rig.parent->GetTransform().Children())
        if (child->Object().GetComponent<UIStatsMessage>()) ++popups;
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(popup->Object().ActiveSelf());
    EXPECT_EQ(popup->m_statsMessageText->GetText(), "Again");
    rig.rt.StepSeconds(1.6);
    EXPECT_FALSE(popup->Object().ActiveSelf());
}

}  // namespace
}  // namespace labels_test
