/*
 * Checks the headless backend's contract: screen size, rendering through a hook in the runtime's
 * frame, quitting and the refusal to save a screenshot. Attach ties the backend to one runtime at
 * a time, and FramesRendered shows whether that tie holds as runtimes are stepped, swapped,
 * detached or destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/backend/NullBackend.h"
#include "engine/testing/TestRuntime.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// One window size request; a row with a zero or negative side expects the 540 x 960 default and a
// warning.
struct SizeCase {
    const char* name;
    int width, height;
    Vec2 expected;
    bool warns;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class NullBackendSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(NullBackendSize, ComesFromTheOptionsAndReachesTheUi) {
    const SizeCase& c = GetParam();
    TestRuntime rt;
    NullBackend backend;
    // Attached before opening, so the 1280 x 720 row passes only if the size given to Open still
    // reaches the UiSystem of a runtime already attached.
    backend.Attach(rt);
    BackendOptions options;
    options.width = c.width;
    options.height = c.height;
    EXPECT_TRUE(backend.Open(options));
    EXPECT_EQ(backend.ScreenSize(), c.expected);
    EXPECT_EQ(rt.Rt().Get<UiSystem>().ScreenSize(), c.expected);
    // Compared with the flag rather than just expected, so a valid size must also log no such
    // warning.
    EXPECT_EQ(rt.Log().Contains(log::Level::Warning, "window size must be positive"), c.warns);
}

INSTANTIATE_TEST_SUITE_P(Cases, NullBackendSize,
                         ::testing::Values(SizeCase{"Default", 540, 960, {540.0f, 960.0f}, false},
                                           SizeCase{"Landscape", 1280, 720, {1280.0f, 720.0f}, false},
                                           SizeCase{"ZeroWidth", 0, 960, {540.0f, 960.0f}, true},
                                           SizeCase{"NegativeHeight", 540, -1, {540.0f, 960.0f}, true}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST(NullBackend, AttachedItRendersOncePerFrameInTheRenderStage) {
    TestRuntime rt;
    NullBackend backend;
    ASSERT_TRUE(backend.Open({}));
    // Starts at a value the hook never writes, so finding Destroy later proves that the hook ran.
    FrameStage seen = FrameStage::Count;
    rt.Rt().AddHook(FrameStage::Destroy, [&] { seen = FrameStage::Destroy; });
    backend.Attach(rt);
    EXPECT_EQ(backend.Attached(), &rt.Rt());
    rt.Step(3);
    EXPECT_EQ(backend.FramesRendered(), 3);
    EXPECT_EQ(seen, FrameStage::Destroy);  // the frame's earlier stages ran first
    backend.Detach();
    EXPECT_EQ(backend.Attached(), nullptr);
    rt.Step(2);
    EXPECT_EQ(backend.FramesRendered(), 3);
}

TEST(NullBackend, AttachingElsewhereMovesTheHook) {
    TestRuntime a, b;
    NullBackend backend;
    backend.Open({});
    backend.Attach(a);
    backend.Attach(a);  // again: still one hook
    a.Step();
    EXPECT_EQ(backend.FramesRendered(), 1);
    backend.Attach(b);
    a.Step(2);
    b.Step();
    // One frame from the first step of a and one from b. Had the hook stayed on a, its two further
    // steps would have made this 4.
    EXPECT_EQ(backend.FramesRendered(), 2);
    EXPECT_EQ(backend.Attached(), &b.Rt());
}

TEST(NullBackend, EitherMayGoFirst) {
    {
        auto backend = std::make_unique<NullBackend>();
        TestRuntime rt;
        backend->Attach(rt);
        rt.Step();
        backend.reset();  // the hook goes with the backend
        // Nothing is asserted here: a hook left behind would call into the destroyed backend
        // during these steps.
        rt.Step(2);
    }
    {
        NullBackend backend;
        {
            TestRuntime rt;
            backend.Attach(rt);
            rt.Step();
        }  // the runtime goes first: the backend lets go of it
        EXPECT_EQ(backend.Attached(), nullptr);
        // Detaching again with the runtime already gone must do nothing, and the count of frames
        // rendered is kept.
        backend.Detach();
        EXPECT_EQ(backend.FramesRendered(), 1);
    }
}

TEST(NullBackend, PumpsUntilTheGameAsksToQuit) {
    TestRuntime rt;
    NullBackend backend;
    backend.Open({});
    EXPECT_TRUE(backend.PumpEvents(rt));
    rt.Rt().RequestQuit();
    EXPECT_FALSE(backend.PumpEvents(rt));
}

TEST(NullBackend, HasNoScreenshotToSave) {
    TestRuntime rt;
    // Declared before the call that logs it. The text starts partway through the path, so it
    // matches a part of the message.
    rt.ExpectError("never-written.png': a headless run draws no pixels.");
    NullBackend backend;
    backend.Open({});
    backend.Attach(rt);
    rt.Step();
    EXPECT_FALSE(backend.SaveScreenshot("/tmp/never-written.png"));
    EXPECT_TRUE(rt.Log().Contains(log::Level::Error, "NullBackend: cannot save a screenshot"));
}

}  // namespace
}  // namespace engine
