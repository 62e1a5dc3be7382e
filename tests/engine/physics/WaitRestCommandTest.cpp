/*
 * Runs short text scripts against a live physics scene and checks that wait-rest holds a script
 * until the named body sleeps, or fails it with a stated reason. Each test sets up a floor and a
 * crate and loads a script; RunScript then steps frames, ticking the runner at the end of each,
 * until it finishes or the limit is reached.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestHelpers.h"
#include "engine/script/ScriptRunner.h"

namespace engine {
namespace {

using testing::MakeBox;
using testing::MakeFloor;

int RunScript(TestRuntime& rt, ScriptRunner& runner, int maxFrames) {
    int frames = 0;
    // The hook holds the runner by reference and stays on the runtime: call this once per runtime,
    // and do not step it after the runner is gone.
    rt.Rt().AddHook(FrameStage::EndOfFrame, [&] { runner.Tick(); });
    while (!runner.Finished() && frames++ < maxFrames) rt.Step();
    // Equals the frames stepped when the script finished, but maxFrames + 1 when the limit ended
    // the loop.
    return frames;
}

TEST(WaitRestCommand, WaitsUntilTheNamedBodyIsAtRest) {
    TestRuntime rt;
    MakeFloor(rt);
    SceneObject* box = MakeBox(rt, "Crate", {0, 2, 0}, {1, 1, 1});
    ScriptRunner runner(rt);
    ASSERT_TRUE(runner.Load("colliders on\nwait-rest Crate 900\n"));
    const int frames = RunScript(rt, runner, 1000);
    EXPECT_FALSE(runner.Failed()) << runner.FailureText();
    EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_GT(frames, 60);  // it had to fall and settle first
    EXPECT_TRUE(rt.Rt().Get<PhysicsWorld>().DebugDrawEnabled());
}

TEST(WaitRestCommand, FailsWithTheReason) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"wait-rest Nobody 5\n", "no active object 'Nobody' within 5 frames"},
        {"wait-rest Floor 5\n", "'Floor' has no rigid body"},
        {"wait-rest Crate 5\n", "'Crate' did not come to rest within 5 frames"},
        {"colliders maybe\n", "colliders takes on|off: 'maybe' is not on or off"},
    };
    for (const Case& c : cases) {
        TestRuntime rt;
        rt.ExpectError(c.error);
        MakeFloor(rt);
        MakeBox(rt, "Crate", {0, 2, 0}, {1, 1, 1});
        ScriptRunner runner(rt);
        // A line whose words do not fit fails as it is read; the others as they run.
        if (runner.Load(c.script)) RunScript(rt, runner, 20);
        EXPECT_TRUE(runner.Failed()) << c.script;
        EXPECT_TRUE(rt.Log().Contains(log::Level::Error, c.error)) << runner.FailureText();
    }
}

}  // namespace
}  // namespace engine
