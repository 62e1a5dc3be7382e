/*
 * Feeds raw pointer presses, moves and releases into Input and checks the finger events and state
 * that come out of it. Pushed input takes effect at the next Step, so each test pushes what
 * happens in one frame and then steps. The fixture records events of four kinds in one list, which
 * makes their order within a frame testable. The last part needs no runtime and checks how a
 * finger's screen position maps to the world through two small cameras.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/UiTestHelpers.h"

namespace engine {
namespace {

// Handed to the test runtime as its frame length, so the ages expected below are whole multiples
// of it.
constexpr float kDt = 1.0f / 60.0f;

/// One gesture event as a listener saw it.
struct Seen {
    std::string kind;
    // A copy taken at the time of the event, so later frames do not change what was recorded.
    Finger finger;
};

struct Gestures : ::testing::Test {
    Gestures() {
        FingerGestures& g = In().Gestures();
        g.OnFingerDown().AddListener([this](const Finger& f) { seen.push_back({"down", f}); });
        g.OnFingerUpdate().AddListener([this](const Finger& f) { seen.push_back({"update", f}); });
        g.OnFingerUp().AddListener([this](const Finger& f) { seen.push_back({"up", f}); });
        g.OnFingerSwipe().AddListener([this](const Finger& f) { seen.push_back({"swipe", f}); });
    }
    Input& In() { return rt.Rt().Get<Input>(); }
    std::vector<std::string> Kinds() const {
        std::vector<std::string> out;
        for (const Seen& s : seen) out.push_back(s.kind + " " + std::to_string(s.finger.index));
        return out;
    }
    TestRuntime rt{kDt};
    std::vector<Seen> seen;
};

// Positions are compared exactly, since whole pixel values are exact in a float. Age gets a
// tolerance because adding up frame times can round differently from a multiplication.
void ExpectFinger(const Finger& f, Vec2 position, Vec2 last, Vec2 delta, float age) {
    EXPECT_EQ(f.screenPosition, position);
    EXPECT_EQ(f.lastScreenPosition, last);
    EXPECT_EQ(f.screenDelta, delta);
    EXPECT_NEAR(f.age, age, 1e-6f);
}

TEST_F(Gestures, ADragReportsPositionsDeltasAndAge) {
    In().PushPointerDown(0, {100, 100});
    rt.Step();
    In().PushPointerMove(0, {110, 100});
    rt.Step();
    In().PushPointerMove(0, {130, 105});
    In().PushPointerMove(0, {150, 110});  // two moves in one frame add up
    rt.Step();
    rt.Step();  // held still
    In().PushPointerUp(0, {160, 110});
    rt.Step();

    // The press frame gives both a down and an update, and the still frame gives an update too.
    // The release frame gives a swipe and then the up, without an update.
    ASSERT_EQ(Kinds(), (std::vector<std::string>{"down 0", "update 0", "update 0", "update 0", "update 0",
                                                 "swipe 0", "up 0"}));
    ExpectFinger(seen[0].finger, {100, 100}, {100, 100}, {0, 0}, 0.0f);
    ExpectFinger(seen[1].finger, {100, 100}, {100, 100}, {0, 0}, 0.0f);
    ExpectFinger(seen[2].finger, {110, 100}, {100, 100}, {10, 0}, kDt);
    // Measured from the previous frame, not the previous move: 150 - 110 = 40 and 110 - 100 = 10.
    ExpectFinger(seen[3].finger, {150, 110}, {110, 100}, {40, 10}, 2 * kDt);
    ExpectFinger(seen[4].finger, {150, 110}, {150, 110}, {0, 0}, 3 * kDt);
    // The release carries a position of its own, and its last 10 pixels count towards the delta
    // and the swipe.
    ExpectFinger(seen[6].finger, {160, 110}, {150, 110}, {10, 0}, 4 * kDt);
    for (const Seen& s : seen) EXPECT_EQ(s.finger.startScreenPosition, Vec2(100, 100));
    EXPECT_EQ(seen[6].finger.SwipeScreenDelta(), Vec2(60, 10));
    EXPECT_TRUE(In().Gestures().Fingers().empty());
}

TEST_F(Gestures, TwoFingersAtOnce) {
    In().PushPointerDown(0, {100, 100});
    In().PushPointerDown(1, {400, 400});
    rt.Step();
    EXPECT_EQ(In().Gestures().Fingers().size(), 2u);
    In().PushPointerMove(1, {420, 390});
    rt.Step();
    ASSERT_NE(In().Gestures().FindFinger(1), nullptr);
    EXPECT_EQ(In().Gestures().FindFinger(1)->screenDelta, Vec2(20, -10));
    EXPECT_EQ(In().Gestures().FindFinger(0)->screenDelta, Vec2(0, 0));
    In().PushPointerUp(0, {100, 100});
    rt.Step();
    In().PushPointerUp(1, {420, 390});
    rt.Step();
    // No swipe appears: finger 0 did not move, and finger 1 moved by (20, -10), about 22 pixels.
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"down 0", "down 1", "update 0", "update 1",  // frame 1
                                                 "update 0", "update 1",                        // frame 2
                                                 "up 0", "update 1",                            // frame 3
                                                 "up 1"}));
    // Entry 5 is the update of finger 1 in frame 2.
    EXPECT_EQ(seen[5].finger.screenPosition, Vec2(420, 390));
    EXPECT_EQ(seen[5].finger.startScreenPosition, Vec2(400, 400));
    EXPECT_EQ(In().Gestures().FindFinger(0), nullptr);
}

struct SwipeCase {
    std::string name;
    std::vector<Vec2> path;  // positions after the start, one frame each
    bool swiped;
};
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class Swipe : public Gestures, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipe, NeedsDistanceWithinTime) {
    const SwipeCase& c = GetParam();
    In().Gestures().SetSwipeMinDistance(50.0f);
    In().Gestures().SetSwipeMaxTime(0.25f);  // 15 frames at 60 per second
    const Vec2 start(500, 500);
    In().PushPointerDown(2, start);
    rt.Step();
    for (const Vec2& step : c.path) {
        In().PushPointerMove(2, start + step);
        rt.Step();
    }
    // Released where the path ended, so letting go adds no movement. An empty path needs its own
    // branch because back() on an empty vector is undefined.
    In().PushPointerUp(2, start + (c.path.empty() ? Vec2(0) : c.path.back()));
    rt.Step();
    int swipes = 0;
    for (const Seen& s : seen)
        if (s.kind == "swipe") {
            ++swipes;
            // The offset from press to release, not the length of the way travelled.
            EXPECT_EQ(s.finger.SwipeScreenDelta(), c.path.back());
        }
    EXPECT_EQ(swipes, c.swiped ? 1 : 0);
}

// The finger jumps to the offset in the first frame and rests there for the others.
std::vector<Vec2> Hold(Vec2 at, int frames) { return std::vector<Vec2>(static_cast<std::size_t>(frames), at); }

// The limits are 50 pixels and 0.25 seconds. (30, 40) is exactly 50 long, so the minimum itself
// counts. Twenty held frames plus the release make 21 / 60 = 0.35 seconds, which is too slow. The
// last case travels 400 pixels but ends with an offset of zero, so it is no swipe.
INSTANTIATE_TEST_SUITE_P(
    Gestures, Swipe,
    ::testing::Values(SwipeCase{"FastAndFar", {{40, 0}, {120, 0}, {200, 0}}, true},
                      SwipeCase{"TooShort", {{10, 0}, {30, 0}}, false},
                      SwipeCase{"ExactlyTheDistance", {{30, 40}}, true},
                      SwipeCase{"Downward", {{0, -80}}, true},
                      SwipeCase{"TooSlow", Hold({200, 0}, 20), false},
                      SwipeCase{"BackWhereItStarted", {{200, 0}, {0, 0}}, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(Gestures, StartedOverGuiFollowsTheUiUnderTheFinger) {
    Canvas* canvas = testui::MakeCanvas(rt, "Canvas");
    // Lies under the first finger at (50, 50) but not under the second at (600, 600).
    testui::MakeImage(rt, "Panel", *canvas, {0, 0}, {300, 300});
    In().PushPointerDown(0, {50, 50});
    In().PushPointerDown(1, {600, 600});
    rt.Step();
    EXPECT_TRUE(In().Gestures().FindFinger(0)->startedOverGui);
    EXPECT_FALSE(In().Gestures().FindFinger(1)->startedOverGui);
    // It stays what it was at the press.
    In().PushPointerMove(1, {50, 50});
    rt.Step();
    EXPECT_FALSE(In().Gestures().FindFinger(1)->startedOverGui);
}

TEST_F(Gestures, ListenersComeAndGoByToken) {
    FingerGestures& g = In().Gestures();
    int downs = 0;
    // Declared ahead of the listener so that the lambda can refer to it. The real token is stored
    // before the first press is delivered.
    ListenerToken once = 0;
    once = g.OnFingerDown().AddListener([&](const Finger&) {
        ++downs;
        // Removes the listener while its own event is being delivered; the second press below then
        // leaves the count at 1.
        g.OnFingerDown().RemoveListener(once);
    });
    int updates = 0;
    const ListenerToken counting = g.OnFingerUpdate().AddListener([&](const Finger&) { ++updates; });
    In().PushPointerDown(0, {1, 1});
    rt.Step();
    EXPECT_TRUE(g.OnFingerUpdate().RemoveListener(counting));
    rt.Step();
    In().PushPointerUp(0, {1, 1});
    In().PushPointerDown(1, {1, 1});
    rt.Step();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(updates, 1);
}

// A pinhole camera at the origin looking along +z, 500 pixels of focal length, centred on (540, 960).
struct PinholeCamera final : ICameraProjection {
    // The ray starts at the origin and tilts with the pixel's offset from the centre.
    ScreenRay ScreenPointToRay(Vec2 p) const override {
        return {Vec3(0.0f), math::Normalized(Vec3(p.x - 540.0f, p.y - 960.0f, 500.0f))};
    }
    Vec3 Forward() const override { return {0.0f, 0.0f, 1.0f}; }
};

// An orthographic camera 10 units back, one world unit per 100 pixels.
struct OrthoCamera final : ICameraProjection {
    // The origin moves with the pixel while the direction stays the same, the opposite of the
    // pinhole camera.
    ScreenRay ScreenPointToRay(Vec2 p) const override {
        return {Vec3((p.x - 540.0f) / 100.0f, (p.y - 960.0f) / 100.0f, -10.0f), Vec3(0.0f, 0.0f, 1.0f)};
    }
    Vec3 Forward() const override { return {0.0f, 0.0f, 1.0f}; }
};

TEST(Finger, WorldPositionAtADepthInFrontOfTheCamera) {
    Finger f;
    f.screenPosition = Vec2(540.0f + 250.0f, 960.0f - 100.0f);
    const Vec3 p = f.GetWorldPosition(4.0f, PinholeCamera{});
    // The pixel is 250 right of the centre and 100 below it, so the ray runs along (250, -100,
    // 500). Scaled by 4 / 500 to reach depth 4, it gives (2, -0.8, 4).
    EXPECT_NEAR(p.z, 4.0f, 1e-5f);  // depth along the forward axis, not distance along the ray
    EXPECT_NEAR(p.x, 2.0f, 1e-5f);
    EXPECT_NEAR(p.y, -0.8f, 1e-5f);
    // Here the ray starts at (2.5, -1, -10), and four units forward change only z, to -6.
    const Vec3 o = f.GetWorldPosition(4.0f, OrthoCamera{});
    EXPECT_NEAR(o.x, 2.5f, 1e-5f);
    EXPECT_NEAR(o.y, -1.0f, 1e-5f);
    EXPECT_NEAR(o.z, -6.0f, 1e-5f);
    const ScreenRay ray = f.GetRay(PinholeCamera{});
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
