/*
 * Checks how polling watchers turn changes of screen size and orientation into events. A watcher
 * compares the screen service with the last recorded values and publishes through the shared
 * DeviceChangeState, which is what the tests subscribe to. Observers are therefore not tied to a
 * particular watcher. A watcher has to be injected before its first step, and that step records
 * the starting values without reporting them.
 */
#include "framework/utils/DeviceChange.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/reactive/Disposable.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/UiSystem.h"
#include "framework/FrameworkTestSupport.h"
#include "framework/platform/DeviceScreen.h"

namespace FrameworkTests {
namespace {

using Korvo::Core::Platform::DeviceOrientation;
using Korvo::Core::Platform::DeviceScreen;
using Korvo::Core::Platform::IDeviceScreen;
using Korvo::Core::Utils::DeviceChange;
using Korvo::Core::Utils::DeviceChangeState;
using framework_test::Project;
using framework_test::Service;

/// A watcher injected through the project container, as content places it.
DeviceChange* AddWatcher(engine::TestRuntime& rt) {
    // AddComponent alone leaves the watcher without its services, so it is injected right away,
    // before a step can start it.
    auto* watcher = rt.Create("Watcher")->AddComponent<DeviceChange>();
    Project(rt).Inject(*watcher);
    return watcher;
}

// A screen whose values the tests change directly between polls; it starts as an upright 1080 x
// 1920 display.
class FakeScreen final : public IDeviceScreen {
public:
    int Width() const override { return width; }
    int Height() const override { return height; }
    DeviceOrientation Orientation() const override { return orientation; }
    int width = 1080;
    int height = 1920;
    DeviceOrientation orientation = DeviceOrientation::Portrait;
};

// Replaces the screen service and records both event streams. With steps of 0.25 s, the two steps
// in Poll cover a poll period of 0.5 s.
struct Fixture {
    engine::TestRuntime rt{0.25f};
    std::shared_ptr<FakeScreen> screen = std::make_shared<FakeScreen>();
    std::vector<engine::Vec2> sizes;
    std::vector<DeviceOrientation> orientations;
    engine::Disposable sizeSub;
    engine::Disposable orientationSub;

    Fixture() {
        // Set before a watcher exists, so the starting values a watcher records come from the
        // fake.
        Service<DeviceScreen>(rt).SetScreen(screen);
        const DeviceChangeState& state = Service<DeviceChangeState>(rt);
        sizeSub =
            DeviceChange::OnResolutionChange(state).Subscribe([this](const engine::Vec2& s) { sizes.push_back(s); });
        orientationSub = DeviceChange::OnOrientationChange(state).Subscribe(
            [this](const DeviceOrientation& o) { orientations.push_back(o); });
    }
    // The callbacks capture this and write to the vectors, so both subscriptions end before the
    // members are destroyed.
    ~Fixture() {
        sizeSub.Dispose();
        orientationSub.Dispose();
    }
    // The qualified name is needed: inside the struct, the unqualified one would find this member
    // and not the free function.
    DeviceChange* AddWatcher() { return FrameworkTests::AddWatcher(rt); }
    /// One poll period of game time.
    void Poll() { rt.Step(2); }
};

TEST(DeviceChange, ReportsANewScreenSizeOnTheNextPoll) {
    Fixture f;
    f.AddWatcher();
    f.rt.Step();  // Start records the current size and orientation
    f.Poll();
    EXPECT_TRUE(f.sizes.empty());
    f.screen->width = 1920;
    f.screen->height = 1080;
    // Half a poll period: the new size is already there but has not been looked at yet.
    f.rt.Step();
    EXPECT_TRUE(f.sizes.empty());  // not polled yet
    f.rt.Step();
    ASSERT_EQ(f.sizes.size(), 1u);
    EXPECT_EQ(f.sizes[0], engine::Vec2(1920.0f, 1080.0f));
    // Another poll with the same size adds nothing, because the reported size has become the new
    // reference.
    f.Poll();
    EXPECT_EQ(f.sizes.size(), 1u);
}

// One orientation reached from Portrait, and whether the watcher should report it.
struct OrientationCase {
    const char* name;
    DeviceOrientation next;
    bool reported;
};
void PrintTo(const OrientationCase& c, std::ostream* os) { *os << c.name; }

class DeviceOrientationChange : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(DeviceOrientationChange, CountsOnlyPortraitAndLandscape) {
    Fixture f;
    f.AddWatcher();
    f.rt.Step();
    f.screen->orientation = GetParam().next;
    f.Poll();
    if (GetParam().reported) {
        EXPECT_EQ(f.orientations, (std::vector<DeviceOrientation>{GetParam().next}));
    } else {
        EXPECT_TRUE(f.orientations.empty());
    }
    // Turning the device without changing width or height must not raise a resolution event.
    EXPECT_TRUE(f.sizes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Orientations, DeviceOrientationChange,
    ::testing::Values(OrientationCase{"LandscapeLeft", DeviceOrientation::LandscapeLeft, true},
                      OrientationCase{"LandscapeRight", DeviceOrientation::LandscapeRight, true},
                      OrientationCase{"UpsideDown", DeviceOrientation::PortraitUpsideDown, true},
                      OrientationCase{"SamePortrait", DeviceOrientation::Portrait, false},
                      OrientationCase{"FaceUp", DeviceOrientation::FaceUp, false},
                      OrientationCase{"FaceDown", DeviceOrientation::FaceDown, false},
                      OrientationCase{"Unknown", DeviceOrientation::Unknown, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The flat position is skipped and not stored, so Portrait stays the reference. Returning to
// Portrait is then no change, and LandscapeLeft is the single event. Had FaceUp been stored, the
// return to Portrait would be reported as well.
TEST(DeviceChange, FlatPhoneDoesNotHideTheNextRealTurn) {
    Fixture f;
    f.AddWatcher();
    f.rt.Step();
    f.screen->orientation = DeviceOrientation::FaceUp;
    f.Poll();
    f.screen->orientation = DeviceOrientation::Portrait;  // back as it was: no change
    f.Poll();
    f.screen->orientation = DeviceOrientation::LandscapeLeft;
    f.Poll();
    EXPECT_EQ(f.orientations, (std::vector<DeviceOrientation>{DeviceOrientation::LandscapeLeft}));
}

// Two watchers share the same state; after one is destroyed, the other must still report the new
// width, and exactly once.
TEST(DeviceChange, DestroyingOneWatcherLeavesTheOthersPolling) {
    Fixture f;
    DeviceChange* first = f.AddWatcher();
    f.AddWatcher();
    f.rt.Step();
    engine::Destroy(first);
    f.rt.Step();
    f.screen->width = 720;
    f.Poll();
    ASSERT_EQ(f.sizes.size(), 1u);
    EXPECT_EQ(f.sizes[0], engine::Vec2(720.0f, 1920.0f));

    // A watcher made after the destroy polls as well.
    f.AddWatcher();
    f.rt.Step();
    f.screen->height = 1280;
    f.Poll();
    // Two watchers are polling again here, so the test does not fix the number of events and
    // checks the latest size instead.
    EXPECT_GE(f.sizes.size(), 2u);
    EXPECT_EQ(f.sizes.back(), engine::Vec2(720.0f, 1280.0f));
}

// No fake is set here, so the default screen service is in use. The first step records the
// original size, which leaves 800 x 600 as the single reported value.
TEST(DeviceChange, DefaultScreenFollowsTheUiScreenSize) {
    engine::TestRuntime rt(0.25f);
    std::vector<engine::Vec2> sizes;
    engine::Disposable sub = DeviceChange::OnResolutionChange(Service<DeviceChangeState>(rt)).Subscribe(
        [&](const engine::Vec2& s) { sizes.push_back(s); });
    AddWatcher(rt);
    rt.Step();
    rt.Rt().Get<engine::UiSystem>().SetScreenSize(engine::Vec2(800.0f, 600.0f));
    rt.Step(2);
    EXPECT_EQ(sizes, (std::vector<engine::Vec2>{engine::Vec2(800.0f, 600.0f)}));
    sub.Dispose();
}

// Three steps make 0.75 s, longer than one poll period, so a watcher that polled without its
// services would have had its turn.
TEST(DeviceChange, AWatcherThatWasNotInjectedDoesNotPoll) {
    engine::TestRuntime rt(0.25f);
    rt.ExpectError("DeviceChange: 'Loose' was not injected through a container; it does not poll.");
    rt.Create("Loose")->AddComponent<DeviceChange>();
    rt.Step(3);
}

}  // namespace
}  // namespace FrameworkTests
