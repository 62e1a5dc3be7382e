// The swipe catcher: one finger at a time, and its inside test on the rectangle's strict edges.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/EngineTypes.h"
#include "engine/di/Container.h"
#include "engine/di/ProjectContext.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "screens/ScreensTypes.h"
#include "screens/widgets/SwipeCatcher.h"

namespace screens_test {
namespace {

using UI::Widgets::SwipeCatcher;

/// A 540 x 960 screen with a catcher of 200 x 100 pixels at its centre: x 170..370, y 430..530.
class CatcherRig {
public:
    CatcherRig() {
        engine::RegisterEngineTypes();
        Screens::RegisterScreensTypes();
        // The screen's centre is at 540 / 2 = 270 and 960 / 2 = 480. Half of the catcher's 200 x
        // 100 to either side gives the edges that the edge points below are measured against.
        rt.Rt().Get<engine::UiSystem>().SetScreenSize(engine::Vec2(540.0f, 960.0f));
        engine::SceneObject* canvas = rt.Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* object = rt.Create("Catcher", &canvas->GetTransform());
        // Kept inactive until the catcher is sized and injected, so that it wakes complete.
        object->SetActive(false);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta(engine::Vec2(200.0f, 100.0f));
        catcher = object->AddComponent<SwipeCatcher>();
        rt.Rt().Get<engine::ProjectContext>().GetContainer().Inject(*catcher);
        object->SetActive(true);
        // The four listeners write the event's kind and the finger's index into one list, so a
        // test that compares the joined text checks order and count together. They capture this
        // rig's address, so the rig must stay where it was made.
        catcher->EventFingerDown.AddListener([this](const engine::Finger& f) { events.push_back("down" + std::to_string(f.index)); });
        catcher->EventFingerUpdate.AddListener([this](const engine::Finger& f) { events.push_back("update" + std::to_string(f.index)); });
        catcher->EventFingerSwipe.AddListener([this](const engine::Finger& f) { events.push_back("swipe" + std::to_string(f.index)); });
        catcher->EventFingerUp.AddListener([this](const engine::Finger& f) { events.push_back("up" + std::to_string(f.index)); });
        rt.Step();
    }
    engine::Input& Input() { return rt.Rt().Get<engine::Input>(); }
    // These helpers queue one pointer event and run one frame, so a down, a move and an up land in
    // three separate frames. The expected texts below count updates on that basis.
    void Down(int id, engine::Vec2 at) { Input().PushPointerDown(id, at); rt.Step(); }
    void Move(int id, engine::Vec2 at) { Input().PushPointerMove(id, at); rt.Step(); }
    void Up(int id, engine::Vec2 at) { Input().PushPointerUp(id, at); rt.Step(); }
    /// The events so far joined by spaces; cleared.
    std::string Take() {
        // The space goes in only before a second or later event. With no events the result is an
        // empty string, which the tests read as "nothing was raised".
        std::string out;
        for (const std::string& e : events) out += (out.empty() ? "" : " ") + e;
        events.clear();
        return out;
    }

    engine::TestRuntime rt;
    SwipeCatcher* catcher = nullptr;
    std::vector<std::string> events;
};

// One case of the inside test. The name becomes part of the test's name, so it must be unique in
// the list and made of letters, digits or underscores.
struct Point {
    const char* name;
    engine::Vec2 at;
    bool inside;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Point.
// Without it a failed case would be printed as raw bytes.
void PrintTo(const Point& p, std::ostream* os) { *os << p.name; }
class CatcherInside : public ::testing::TestWithParam<Point> {};

TEST_P(CatcherInside, IsStrictlyBetweenTheProjectedCorners) {
    CatcherRig rig;
    EXPECT_EQ(rig.catcher->Contains(GetParam().at), GetParam().inside);
}

// A point exactly on an edge counts as outside: x = 170 fails while 170.01 passes. The edge points
// keep the other coordinate at the centre, so a failure points at one comparison.
INSTANTIATE_TEST_SUITE_P(
    Edges, CatcherInside,
    ::testing::Values(Point{"Centre", {270.0f, 480.0f}, true}, Point{"LeftEdge", {170.0f, 480.0f}, false},
                      Point{"JustInsideTheLeftEdge", {170.01f, 480.0f}, true}, Point{"RightEdge", {370.0f, 480.0f}, false},
                      Point{"BottomEdge", {270.0f, 430.0f}, false}, Point{"TopEdge", {270.0f, 530.0f}, false},
                      Point{"LowerLeftCorner", {170.0f, 430.0f}, false},
                      Point{"JustInsideTheUpperRightCorner", {369.99f, 529.99f}, true},
                      Point{"Outside", {60.0f, 480.0f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SwipeCatcher, AFingerDownOutsideIsFollowedItsUpdatesCountOnlyInsideAndItsUpAnywhereFrees) {
    CatcherRig rig;
    // Left of the rectangle (60 < 170) but level with its centre, so x alone puts it outside.
    rig.Down(0, {60.0f, 480.0f});
    EXPECT_EQ(rig.Take(), "down0") << "down is not tested against the rectangle";
    EXPECT_EQ(rig.catcher->FingerIndex(), 0);
    // Still outside at x = 100, so the frame gives no update although the finger is being
    // followed.
    rig.Move(0, {100.0f, 480.0f});
    EXPECT_EQ(rig.Take(), "");
    rig.Move(0, {200.0f, 480.0f});
    EXPECT_EQ(rig.Take(), "update0");
    rig.rt.Step();
    EXPECT_EQ(rig.Take(), "update0") << "a held finger updates every frame while inside";
    // Released outside on both axes. The up must still arrive and reset the index, or the catcher
    // would go on waiting for a finger that has left the screen.
    rig.Up(0, {500.0f, 900.0f});
    EXPECT_EQ(rig.Take(), "up0");
    EXPECT_EQ(rig.catcher->FingerIndex(), SwipeCatcher::FINGER_ID_DEFAULT);
}

TEST(SwipeCatcher, ASwipeCountsOnlyWhenItStartsAndLastStoodInside) {
    CatcherRig rig;
    rig.Down(0, {200.0f, 480.0f});
    rig.Move(0, {360.0f, 480.0f});
    rig.Up(0, {360.0f, 480.0f});
    // The first update belongs to the frame of the down, which was already inside, and the second
    // to the move. The frame of the up gives no update, and the swipe is raised before the up.
    EXPECT_EQ(rig.Take(), "down0 update0 update0 swipe0 up0");

    rig.Down(0, {200.0f, 480.0f});
    // The same start as above, but x = 450 lies past the right edge at 370, so the one update left
    // is that of the down's frame.
    rig.Move(0, {450.0f, 480.0f});
    rig.Up(0, {450.0f, 480.0f});
    EXPECT_EQ(rig.Take(), "down0 update0 up0") << "it ended outside: no swipe";
}

TEST(SwipeCatcher, ASecondFingerIsIgnoredWhileTheFirstIsHeld) {
    CatcherRig rig;
    rig.Down(0, {200.0f, 480.0f});
    rig.Take();
    rig.Down(1, {250.0f, 480.0f});
    rig.Move(1, {300.0f, 480.0f});
    rig.Up(1, {300.0f, 480.0f});
    // The held first finger goes on updating during these frames, so the list is not expected to
    // be empty. The last character of an entry is the finger's index, which works while indices
    // have one digit.
    for (const std::string& e : rig.events) EXPECT_EQ(e.back(), '0') << e;
    rig.Take();
    // The second finger's release must not free the catcher from the first.
    EXPECT_EQ(rig.catcher->FingerIndex(), 0);
    rig.Up(0, {200.0f, 480.0f});
    // The finger was released where it went down, so there is an up but no swipe, even though it
    // stood inside.
    EXPECT_EQ(rig.Take(), "up0");
}

}  // namespace
}  // namespace screens_test
