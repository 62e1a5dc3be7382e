#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/testing/TestRuntime.h"

namespace engine {
namespace {

struct InputScene : ::testing::Test {
    Input& In() { return rt.Rt().Get<Input>(); }
    TestRuntime rt;
};

/// What GetPointerDown / GetPointerUp read in each frame of a script.
struct FrameStep {
    std::vector<std::string> events;  // "down id", "up id" pushed before the frame
    bool down, up;
};

struct PrimaryCase {
    std::string name;
    std::vector<FrameStep> frames;
};

class PrimaryPointer : public InputScene, public ::testing::WithParamInterface<PrimaryCase> {};

TEST_P(PrimaryPointer, DownAndUpReadTrueOnlyInTheirFrame) {
    int frame = 0;
    for (const FrameStep& f : GetParam().frames) {
        for (const std::string& e : f.events) {
            const int id = std::stoi(e.substr(e.find(' ') + 1));
            if (e.rfind("down", 0) == 0) In().PushPointerDown(id, {10.0f * id, 20.0f});
            else In().PushPointerUp(id, {10.0f * id, 20.0f});
        }
        rt.Step();
        SCOPED_TRACE("frame " + std::to_string(frame++));
        EXPECT_EQ(In().GetPointerDown(0), f.down);
        EXPECT_EQ(In().GetPointerUp(0), f.up);
        EXPECT_FALSE(In().GetPointerDown(1));  // only the primary pointer is asked for
    }
}

INSTANTIATE_TEST_SUITE_P(
    Input, PrimaryPointer,
    ::testing::Values(
        PrimaryCase{"PressHoldRelease",
                    {{{"down 0"}, true, false}, {{}, false, false}, {{}, false, false}, {{"up 0"}, false, true},
                     {{}, false, false}}},
        PrimaryCase{"TapInOneFrame", {{{"down 0", "up 0"}, true, true}, {{}, false, false}}},
        // A second finger is not the primary one; the primary is the first down while none is held.
        PrimaryCase{"SecondFingerIsNotPrimary",
                    {{{"down 0"}, true, false}, {{"down 1"}, false, false}, {{"up 1"}, false, false},
                     {{"up 0"}, false, true}}},
        PrimaryCase{"PrimaryPassesOnOnlyWhenAllAreUp",
                    {{{"down 0", "down 1"}, true, false}, {{"up 0"}, false, true}, {{"down 2"}, false, false},
                     {{"up 1", "up 2"}, false, false}, {{"down 3"}, true, false}}},
        PrimaryCase{"MouseIsAPointerToo", {{{"down -1"}, true, false}, {{"up -1"}, false, true}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(InputScene, PositionsFollowEveryPointer) {
    In().PushPointerMove(Input::kMousePointerId, {5.0f, 6.0f});  // a hovering mouse
    In().PushPointerDown(0, {100.0f, 200.0f});
    In().PushPointerDown(3, {300.0f, 400.0f});
    rt.Step();
    EXPECT_EQ(In().PointerPosition(Input::kMousePointerId), Vec2(5.0f, 6.0f));
    EXPECT_FALSE(In().IsPointerHeld(Input::kMousePointerId));
    EXPECT_TRUE(In().IsPointerHeld(0));
    EXPECT_TRUE(In().IsPointerHeld(3));
    In().PushPointerMove(0, {110.0f, 190.0f});
    In().PushPointerMove(0, {120.0f, 180.0f});
    In().PushPointerUp(3, {310.0f, 400.0f});
    // Nothing changes until the next Input stage.
    EXPECT_EQ(In().PointerPosition(0), Vec2(100.0f, 200.0f));
    rt.Step();
    EXPECT_EQ(In().PointerPosition(0), Vec2(120.0f, 180.0f));
    EXPECT_EQ(In().PointerPosition(3), Vec2(310.0f, 400.0f));  // last known after release
    EXPECT_FALSE(In().IsPointerHeld(3));
    EXPECT_EQ(In().PointerPosition(42), Vec2(0.0f));
}

TEST_F(InputScene, BackIsTrueOnlyInItsFrame) {
    In().PushBack();
    rt.Step();
    EXPECT_TRUE(In().BackPressedThisFrame());
    rt.Step();
    EXPECT_FALSE(In().BackPressedThisFrame());
}

TEST_F(InputScene, LetterKeysGoDownAndUpInTheirFramesAndAreHeldBetween) {
    In().PushKey('F', true);  // either case is the same key
    rt.Step();
    EXPECT_TRUE(In().GetKeyDown('f'));
    EXPECT_TRUE(In().GetKey('f'));
    EXPECT_FALSE(In().GetKeyDown('b'));
    In().PushKey('f', true);  // a repeat while held is no new press
    rt.Step();
    EXPECT_FALSE(In().GetKeyDown('f'));
    EXPECT_TRUE(In().GetKey('f'));
    In().PushKey('f', false);
    In().PushKey('n', false);  // up without down: nothing
    rt.Step();
    EXPECT_TRUE(In().GetKeyUp('f'));
    EXPECT_FALSE(In().GetKey('f'));
    EXPECT_FALSE(In().GetKeyUp('n'));
    rt.Step();
    EXPECT_FALSE(In().GetKeyUp('f'));
    In().PushKey('3', true);
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, "Input: key event for '3', which is not a letter, dropped."));
}

TEST_F(InputScene, InconsistentEventsAreLoggedAndSurvived) {
    In().PushPointerUp(5, {1.0f, 1.0f});
    In().PushPointerDown(0, {1.0f, 1.0f});
    In().PushPointerDown(0, {2.0f, 2.0f});
    In().PushPointerDown(1, {NAN, 1.0f});
    rt.Step();
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, "Input: pointer 5 went up without going down; ignored."));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Warning, "Input: pointer 0 went down while already down"));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "Input: pointer 1 event at a non-finite position dropped."));
    EXPECT_TRUE(In().IsPointerHeld(0));
    EXPECT_FALSE(In().IsPointerHeld(1));
    EXPECT_EQ(In().PointerPosition(0), Vec2(2.0f, 2.0f));
    // The repeated down ended the first press, so the primary pointer went up and down again.
    EXPECT_TRUE(In().GetPointerDown(0));
    EXPECT_TRUE(In().GetPointerUp(0));
}

}  // namespace
}  // namespace engine
